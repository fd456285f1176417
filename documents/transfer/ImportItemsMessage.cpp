/*
 * Uploads a list of local files one step per run: an add, or one chunk of an item whose data sits
 * in a temporary file. importFirstItem builds a successor message carrying the remaining list, the
 * current item and the next chunk's number, and performRequest posts it to the target, which has
 * to queue it again for the chain to go on. "Chunk" is present between an item's add and its last
 * chunk. A name conflict or a busy answer becomes state in the successor; other failures leave as
 * exceptions.
 */
#include "documents/transfer/ImportItemsMessage.h"

#include "documents/transfer/MemberIdentity.h"
#include "documents/transfer/TransferRetry.h"
#include "documents/transfer/TransferWanted.h"
#include "messengerdata/Outbox.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "network/ServerComm.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <QUuid>

#include <algorithm>
#include <cstring>
#include <optional>

SMART_REGISTER_CLASS(ImportItemsMessage)

char const* const ImportItemsMessage::kMode = "Mode";
char const* const ImportItemsMessage::kState = "State";
char const* const ImportItemsMessage::kItems = "Items";
char const* const ImportItemsMessage::kItem = "Item";
char const* const ImportItemsMessage::kChunk = "Chunk";
char const* const ImportItemsMessage::kRetry = "Retry";
char const* const ImportItemsMessage::kPath = "Path";
char const* const ImportItemsMessage::kCanceledError = "Import canceled.";
char const* const ImportItemsMessage::kPartStored = "PartStored";
char const* const ImportItemsMessage::kAddKey = "AddKey";
char const* const ImportItemsMessage::kNotAnswered = "NotAnswered";
char const* const ImportItemsMessage::kNotAnsweredText =
  "The service has not answered yet: the import goes on as soon as it does.";

namespace
{
// The local path an entry of "Items" stands for.
XString entryFilePath(xcptref<SmartObject> const& entry, XString const& name)
{
  // An entry is keyed by its path unless add had to alter it; the real path is then in its "Path"
  // value.
  return entry->getXString(ImportItemsMessage::kPath, name.getConst());
}

bool wantsTransfer(QObject const* target)
{
  return TransferWanted::IsWanted(target);
}
} // namespace

ImportItemsMessage::ImportItemsMessage() : QtRequestMessage(self_class)
{
}

ImportItemsMessage::ImportItemsMessage(class_descriptor& descriptor) : QtRequestMessage(descriptor)
{
}

ImportItemsMessage::ImportItemsMessage(QObject* target, int eventNumber)
    : QtRequestMessage(self_class, target, eventNumber)
{
}

ImportItemsMessage::ImportItemsMessage(class_descriptor& descriptor, QObject* target, int eventNumber)
    : QtRequestMessage(descriptor, target, eventNumber)
{
}

ImportItemsMessage::ImportItemsMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
    : QtRequestMessage(handle, descriptor, n)
{
}

bool ImportItemsMessage::write(char const*, GOODSinOut& out)
{
  if (!(out.writeEnum(kMode, mode) && out.writeEnum(kState, state)))
    return false;
  out.addEnumValue(kMode, kPromptUser, "kPromptUser");
  out.addEnumValue(kMode, kAutoRename, "kAutoRename");
  out.addEnumValue(kMode, kAutoReplace, "kAutoReplace");
  out.addEnumValue(kState, kOK, "kOK");
  out.addEnumValue(kState, kDestExists, "kDestExists");
  out.addEnumValue(kState, kReplaceDest, "kReplaceDest");
  return true;
}

void ImportItemsMessage::add(char const* filePath, DigitalFilePath const& destination)
{
  XString base(filePath);
  base.replace("~", "-");
  xcptref<SmartObject> const items = getChildWithNameNoFail(kItems, nullptr);
  // Paths that differ only in "~" against "-" share a name: the later one gets a name of its
  // own, so that no file is dropped.
  XString name = base;
  // "a~1.txt" is filed as "a-1.txt" with its real path beside it; a later "a-1.txt" finds that
  // name taken by another file and becomes "a-1.txt (2)". Adding the same path again stops at its
  // own entry, whose destination is then set anew.
  for (uint32_t n = 2;; ++n) {
    xcptref<SmartObject> const entry = items->getChildWithName(name);
    if (!entry || entryFilePath(entry, name) == filePath)
      break;
    name = base;
    name << " (" << n << ")";
  }
  modify(items)->setValue(name, destination.getDigitalPath(true).getConst());
  if (name != filePath)
    modify(items->getChildWithName(name))->setValue(kPath, filePath);
}

xcptref<SmartObject> ImportItemsMessage::firstEntry() const
{
  xcptref<SmartObject> const items = getChildWithName(kItems);
  if (!items)
    return xcptref<SmartObject>();
  return items->getIterToFirstAbstractChild().get(nullptr);
}

// Ends the current item: its entry, its data object and its add key go together, since a key left
// behind would be used for the next file's add.
void ImportItemsMessage::skipFirstItem()
{
  xcptref<SmartObject> const entry = firstEntry();
  if (entry)
    modify(getChildWithName(kItems))->deleteChild(entry);
  deleteChild(kItem);
  deleteChild(kAddKey);
  state = kOK;
}

void ImportItemsMessage::skipAllItems()
{
  xcptref<SmartObject> const items = getChildWithName(kItems);
  if (items) {
    modify(items)->shatter();
    deleteChild(kItems);
  }
  deleteChild(kAddKey);
  state = kOK;
}

bool ImportItemsMessage::isDone() const
{
  return getNumItems() == 0;
}

unsigned long ImportItemsMessage::getNumItems() const
{
  xcptref<SmartObject> const items = getChildWithName(kItems);
  return items ? items->getNumChildren() : 0;
}

// An empty result means that the list is missing or empty; destination is then left as it was.
XString ImportItemsMessage::getFirstItemsFilePath(DigitalFilePath* destination) const
{
  SmartIterator first;
  if (xcptref<SmartObject> const items = getChildWithName(kItems))
    first = items->getIterToFirstAbstractChild();
  if (first.isNull())
    return XString();
  XString name;
  xcptref<SmartObject> const entry = first.get(&name);
  if (destination)
    destination->setDigitalPath(getChildWithName(kItems)->getXString(name, ""));
  return entryFilePath(entry, name);
}

unsigned char ImportItemsMessage::getCurrentItemPercentDone() const
{
  xcptref<SmartObject> const child = getChildWithName(kItem);
  if (!child || !child->isDerivedFrom(DigitalItem::GetType()))
    return 0;
  uint64_t const size = xcptref<DigitalItem>(child)->getItemSize();
  if (size == 0)
    return 0;
  // "Chunk" is the next chunk to send, so it equals the number already stored: at 3 a 1000000-byte
  // item is 75 percent done.
  uint64_t const done = uint64_t(getUint32(kChunk, 0)) * DigitalItem::kChunkSize * 100 / size;
  return static_cast<unsigned char>(std::min<uint64_t>(done, 100));
}

bool ImportItemsMessage::isPartStored() const
{
  return getUint8(kPartStored, 0) != 0;
}

bool ImportItemsMessage::isAddNext() const
{
  return !isDone() && !getChildWithName(kChunk);
}

void ImportItemsMessage::keyNextAdd()
{
  // A key already there is kept, so a repeated add goes out under the key of the first attempt.
  // Chunk steps get none here.
  if (!isAddNext() || !getAddKey().isEmpty())
    return;
  setAddKey(("add-" + QUuid::createUuid().toString(QUuid::WithoutBraces)).toUtf8().constData());
}

XString ImportItemsMessage::getAddKey() const
{
  return getXString(kAddKey, "");
}

void ImportItemsMessage::setAddKey(char const* key)
{
  setValue(kAddKey, key);
}

std::vector<std::pair<XString, XString>> ImportItemsMessage::getEntries() const
{
  std::vector<std::pair<XString, XString>> entries;
  xcptref<SmartObject> const items = getChildWithName(kItems);
  if (!items)
    return entries;
  XString name;
  for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const entry = it.next(&name);
    entries.emplace_back(entryFilePath(entry, name), items->getXString(name.getConst(), ""));
  }
  return entries;
}

void ImportItemsMessage::releaseItemData()
{
  xcptref<SmartObject> const item = getChildWithName(kItem);
  if (item && item->isDerivedFrom(DigitalItem::GetType()))
    modify(xcptref<DigitalItem>(item))->releaseItemData();
}

void ImportItemsMessage::performRequest()
{
  TransferRetry::WaitIfAsked(*this);
  try {
    // Throwing puts a cancellation on the same path as other failures, so the item's data is
    // released and the target gets the error.
    if (!testTarget(&wantsTransfer))
      throw XException(kCanceledError);
    xcptref<ImportItemsMessage> const successor = importFirstItem();
    // A successor nobody received ends the chain, so the data is let go here.
    if (!sendObjectToTarget(successor))
      releaseItemData();
  } catch (XException const& error) {
    // The step may have been carried out: the outbox asks it again under the same keys, which
    // the service answers as the first time, so the member is told that it has not answered yet
    // rather than that the import failed.
    if (Outbox::IsTransientFailure(error)) {
      notifyTarget(kNotAnswered, kNotAnsweredText);
      // The item's data is kept on this path, because the repeated step needs it.
      throw;
    }
    // Nobody will queue the chain again: the item's temporary file would stay behind.
    releaseItemData();
    reportError(error.what(), nullptr, -1);
  }
}

void ImportItemsMessage::handleAutoRename(DigitalFilePath const& destination)
{
  DigitalFilePath first;
  getFirstItemsFilePath(&first);
  // The destination differs when the add renamed the item, or when the entry named just a folder
  // and the file's name was filled in. Storing it makes later chunk steps address the item under
  // the name it was added with.
  if (first == destination)
    return;
  XString name;
  getChildWithName(kItems)->getIterToFirstAbstractChild().get(&name);
  modify(getChildWithName(kItems))->setValue(name, destination.getDigitalPath(true).getConst());
}

void ImportItemsMessage::addDigitalItem(DigitalFileAPI& api, DigitalFilePath& destination, xcptref<DigitalItem> item,
                                        bool replace)
{
  api.addDigitalItem(destination, item, false, mode == kAutoRename, replace);
  handleAutoRename(destination);
}

bool ImportItemsMessage::importNextChunk(xcptref<DigitalItem> item, DigitalFilePath const& destination,
                                         DigitalFileAPI& api, xcptref<ImportItemsMessage> successor)
{
  uint32_t const n = getUint32(kChunk, 0);
  api.updateChunk(n, destination, item);
  // n counts from 0, so n + 1 chunks are stored by now. At 600000 bytes and 250000 a chunk, n = 2
  // gives 750000 and is the last; at exactly 500000 bytes n = 1 is, with no empty chunk after it.
  // Widening before the addition keeps it from wrapping.
  if ((uint64_t(n) + 1) * DigitalItem::kChunkSize >= item->getItemSize()) {
    api.unlockDigitalItem(destination);
    // This has to come before skipFirstItem, which removes the "Item" child that releaseItemData
    // looks up.
    releaseItemData();
    modify(successor)->deleteChild(kChunk);
    skipFirstItem();
    return true;
  }
  modify(successor)->setValue(kChunk, uint32_t(n + 1));
  return false;
}

xcptref<ImportItemsMessage> ImportItemsMessage::importFirstItem()
{
  xcptref<ImportItemsMessage> const successor(clone());
  handTargetTo(*modify(successor));
  // What follows an answered step is other work, with a key of its own.
  modify(successor)->deleteChild(kAddKey);
  // The hammer holds the successor while exceptions can still leave the method, and is cleared
  // before the return.
  SmartHammer hammer{xcptref<SmartObject>(successor)};

  DigitalFilePath destination;
  XString const file = getFirstItemsFilePath(&destination);
  if (file.isEmpty())
    throw XException("There is no file left to import.");
  if (!destination.hasItemName())
    destination.setItemName(FileFP::FindFilename(file.getConst()));

  MemberIdentity const me;
  DigitalFileAPI api(me.db, me.member, me.password);

  bool finished = false;
  try {
    // A chunk step or a repeat finds the item the message brought along, so the file is not read
    // again.
    xcptref<SmartObject> found = getChildWithName(kItem);
    if (!found) {
      xcptref<DigitalItem> const made(new DigitalItem());
      modify(made)->readDataFromFile(file, DigitalFileAPI::DoesAccountHaveEncryptionKey() &&
                                             destination.isEncryptedFolder());
      found = made;
      addChild(kItem, found);
    }
    xcptref<DigitalItem> const item(found);
    if (!getChildWithName(kChunk)) {
      bool const replace = addReplaces();
      // Data held in memory goes up with the add itself; data in a temporary file follows chunk by
      // chunk in later runs.
      api.shouldUploadDataChunks(!item->isDataInTempFile());
      // Declared outside the if so that the key still exists during the add below; without an add
      // key the call goes out unkeyed.
      std::optional<ServerComm::IdempotencyKey> keyed;
      if (XString const key = getAddKey(); !key.isEmpty())
        keyed.emplace(key.getConst());
      addDigitalItem(api, destination, item, replace);
      if (item->isDataInTempFile()) {
        // 0 means added with nothing sent yet, which differs from a missing number.
        modify(successor)->setValue(kChunk, uint32_t(0));
      } else {
        skipFirstItem();
        finished = true;
      }
    } else {
      finished = importNextChunk(item, destination, api, successor);
    }
  } catch (HTTPexception const& error) {
    if (TransferRetry::IsBusy(error)) {
      TransferRetry::CountBusyAnswer(*this, successor);
      modify(successor)->setValue(kRetry, true);
      // The item starts over from its add, which must replace the part it already stored
      // instead of finding its own name taken.
      modify(successor)->deleteChild(kChunk);
      // This message's own chunk number is tested, as the successor's was just removed. If the add
      // itself was busy, the state stays as it was.
      if (getChildWithName(kChunk))
        modify(successor)->state = kReplaceDest;
    } else if (std::strcmp(error.getHTTPerrorCode() ? error.getHTTPerrorCode() : "", PConnection::k409conflict) == 0) {
      // A conflict is not reported as an error: the entry stays first in the list and the state
      // tells the target that its name is taken.
      modify(successor)->state = kDestExists;
    } else {
      throw;
    }
  }

  hammer.setTarget(xcptref<SmartObject>());
  // After skipFirstItem there is no "Item" here any more and "Items" lacks the finished entry, so
  // the successor goes on with the next file.
  if (xcptref<SmartObject> const item = getChildWithName(kItem))
    modify(successor)->addChild(kItem, item);
  if (xcptref<SmartObject> const items = getChildWithName(kItems))
    modify(successor)->addChild(kItems, items);
  // skipFirstItem reset the state of this message alone; the successor was cloned earlier and may
  // still say kReplaceDest.
  if (finished)
    modify(successor)->state = kOK;
  return successor;
}
