#include "officedata/documents/DigitalFileAPI.h"

#include "messengerdata/Outbox.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartValue.h"
#include "officedata/documents/CustomSort.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/HandleDigitalItemEncryptionMessage.h"
#include "officedata/documents/Padlock.h"
#include "utility/Buffer.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

char const* const DigitalFileAPI::kServerSystem = "DigitalFile";
char const* const DigitalFileAPI::kVendor = "Tormix";
char const* const DigitalFileAPI::kPallowServer = "Pallow";
unsigned long DigitalFileAPI::kRetryTimeout = 3;

char const* const DigitalFileAPI::kFormsFolderError = "The forms folder of a project cannot be changed here.";
char const* const DigitalFileAPI::kNoKeyError =
  "You cannot add a digital item to this digital file without your Vesk Key plugged in.";
char const* const DigitalFileAPI::kPrivateSiteShareError =
  "A Private Client Site item can only be shared within the Private Client Site itself.";
char const* const DigitalFileAPI::kIllegalSubFoldersCall =
  "ILLEGAL call to getDigitalFileSubFolders: contactID == DefaultContact and node.isEmpty() !!!";

namespace {

std::atomic<bool> accountHasEncryptionKey{false};

// The text made URL-safe; empty for null.
XString dfURL(char const* text)
{
  XString safe(text ? text : "");
  Stringer::MakeURLsafe(safe);
  return safe;
}

char const* dfFlag(bool set)
{
  return set ? "1" : "0";
}

XString dfContactAndPath(char const* contactID, char const* path)
{
  XString keys("&contactID=");
  keys << dfURL(contactID).getConst() << "&path=" << dfURL(path).getConst();
  return keys;
}

XString dfTrimmed(char const* text)
{
  XString trimmed(text ? text : "");
  trimmed.trim();
  return trimmed;
}

bool dfIsStatus(HTTPexception const& e, char const* status)
{
  char const* const code = e.getHTTPerrorCode();
  return code && std::strcmp(code, status) == 0;
}

// The names of the path's folders followed by its document's name.
std::vector<XString> dfBranches(DigitalFilePath const& path)
{
  std::vector<XString> branches;
  DigitalFilePath rest(path);
  while (rest.getNumFolderNames() > 0) {
    branches.push_back(rest.getFirstFolderName());
    rest.removeFirstFolder();
  }
  if (path.hasItemName())
    branches.push_back(path.getItemName());
  return branches;
}

// Drops "DataFile" from every item of an answer: a local path that the store names is no file of
// ours, and must never be read, uploaded or deleted for it.
void dfDropDataFiles(xcptref<SmartObject> const& answer)
{
  std::vector<xcptref<SmartObject>> pending{answer};
  while (!pending.empty()) {
    xcptref<SmartObject> const node = pending.back();
    pending.pop_back();
    if (node->isDerivedFrom(DigitalItem::GetType())) {
      while (modify(node)->deleteChild(DigitalItem::kDataFile)) {
      }
    }
    for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();)
      pending.push_back(it.next(nullptr));
  }
}

} // namespace

void DigitalFileAPI::AccountHasEncryptionKey(bool hasKey)
{
  accountHasEncryptionKey.store(hasKey);
}

bool DigitalFileAPI::DoesAccountHaveEncryptionKey()
{
  return accountHasEncryptionKey.load();
}

DigitalFileAPI::DigitalFileAPI(SmartManager& db, char const* member, char const* password)
  : VeskserverComm(db, member, password, kServerSystem, kVendor)
{
}

DigitalFileAPI::~DigitalFileAPI() = default;

bool DigitalFileAPI::shouldEncrypt(DigitalFilePath const& from, DigitalFilePath const& to) const
{
  return DoesAccountHaveEncryptionKey() && !from.isEncryptedFolder() && to.isEncryptedFolder();
}

bool DigitalFileAPI::shouldDecrypt(DigitalFilePath const& from, DigitalFilePath const& to) const
{
  return DoesAccountHaveEncryptionKey() && from.isEncryptedFolder() && !to.isEncryptedFolder();
}

void DigitalFileAPI::checkFormEdit(DigitalFilePath const& path) const
{
  std::vector<XString> const branches = dfBranches(path);
  if (branches.size() >= 3 && branches[0] == DigitalItem::kProjects && branches[2] == DigitalItem::kForms)
    throw XException(kFormsFolderError);
}

void DigitalFileAPI::checkKeyToAdd(DigitalFilePath const& path) const
{
  if (DoesAccountHaveEncryptionKey() && path.isEncryptedFolder() && !DigitalItem::HasEncryptionKey())
    throw XException(kNoKeyError);
}

void DigitalFileAPI::callChecked(XString const& query)
{
  XString answer;
  callServerFunction(query, answer);
  VerifyIsOK(answer);
}

xcptref<SmartObject> DigitalFileAPI::retrieveAnswer(XString const& query)
{
  xcptref<SmartObject> const answer = retrieveSmartObjects(query, nullptr);
  dfDropDataFiles(answer);
  return answer;
}

XString DigitalFileAPI::putItem(XString const& query, xcptref<DigitalItem> const& item, bool retryBusy)
{
  XString body;
  {
    xcptref<DigitalItem>::WriteAccess const write(item);
    XString const dataFile = write->getXString(DigitalItem::kDataFile, "");
    bool const hasDataFile = write->isDataInTempFile();
    if (hasDataFile)
      write->removeFirstMemberNamed(DigitalItem::kDataFile);
    try {
      write->exportTo(body);
    } catch (...) {
      if (hasDataFile)
        write->setValue(DigitalItem::kDataFile, dataFile.getConst());
      throw;
    }
    if (hasDataFile)
      write->setValue(DigitalItem::kDataFile, dataFile.getConst());
  }
  XString answer;
  try {
    callServerPutFunction(query, body, body.getLength(), answer);
  } catch (HTTPexception const& e) {
    if (!retryBusy || !dfIsStatus(e, PConnection::k205resetContent))
      throw;
    std::this_thread::sleep_for(std::chrono::seconds(kRetryTimeout));
    answer = XString();
    callServerPutFunction(query, body, body.getLength(), answer);
  }
  VerifyIsOK(answer);
  return answer;
}

void DigitalFileAPI::uploadDataChunks(DigitalFilePath const& path, xcptref<DigitalItem> const& item, bool unlock)
{
  if (!uploadChunks || !item->isDataInTempFile())
    return;
  uint64_t const size = item->getItemSize();
  uint64_t const chunks = (size + DigitalItem::kChunkSize - 1) / DigitalItem::kChunkSize;
  for (uint64_t n = 0; n < chunks; ++n)
    updateChunk(static_cast<unsigned long>(n), path, item);
  if (unlock)
    unlockDigitalItem(path);
  modify(item)->releaseItemData();
}

void DigitalFileAPI::addDigitalItem(DigitalFilePath& path, xcptref<DigitalItem> item, bool noUpdate,
                                    bool makeUnique, bool overwrite)
{
  checkFormEdit(path);
  checkKeyToAdd(path);
  XString query("&function=addDigitalItem");
  query << dfContactAndPath(path.getContactID(), path.getDigitalPath(false)).getConst()
        << "&unlock=1&createFolder=TRUE";
  if (noUpdate)
    query << "&noUpdate=TRUE";
  if (makeUnique)
    query << "&makeUnique=TRUE";
  if (overwrite)
    query << "&overwrite=TRUE";
  XString const answer = putItem(query, item, true);

  int32_t const lineEnd = answer.find('\n');
  if (lineEnd >= 0) {
    XString stored = answer.mid(uint32_t(lineEnd + 1), answer.getLength() - uint32_t(lineEnd + 1));
    stored.trim();
    if (!stored.isEmpty())
      path = DigitalFilePath::FromPath(path.getContactID(), stored);
  }
  uploadDataChunks(path, item, true);
}

DigitalFilePath DigitalFileAPI::addDigitalItem(char const* contactID, char const* path, xcptref<DigitalItem> item,
                                               bool noUpdate, bool makeUnique, bool overwrite)
{
  DigitalFilePath stored = DigitalFilePath::FromPath(contactID, path);
  addDigitalItem(stored, item, noUpdate, makeUnique, overwrite);
  return stored;
}

void DigitalFileAPI::changeDigitalItem(char const* contactID, char const* path, xcptref<DigitalItem> item,
                                       bool unlock, bool encryptOnly)
{
  DigitalFilePath const target = DigitalFilePath::FromPath(contactID, path);
  checkFormEdit(target);
  XString query("&function=changeDigitalItem");
  query << dfContactAndPath(contactID, path).getConst() << "&unlock=" << dfFlag(unlock)
        << "&encryptOnly=" << dfFlag(encryptOnly);
  putItem(query, item, false);
  uploadDataChunks(target, item, unlock);
}

void DigitalFileAPI::updateDigitalItem(char const* contactID, char const* path, xcptref<DigitalItem> item,
                                       bool unlock)
{
  DigitalFilePath const target = DigitalFilePath::FromPath(contactID, path);
  checkFormEdit(target);
  checkKeyToAdd(target);
  XString query("&function=updateDigitalItem");
  query << dfContactAndPath(contactID, path).getConst() << "&unlock=" << dfFlag(unlock) << "&createFolder=TRUE";
  putItem(query, item, false);
  uploadDataChunks(target, item, unlock);
}

void DigitalFileAPI::queueEncryptionChange(DigitalFilePath const& path) const
{
  if (!Outbox::IsInstantiated())
    return;
  xcptref<HandleDigitalItemEncryptionMessage> const message(new HandleDigitalItemEncryptionMessage());
  {
    xcptref<HandleDigitalItemEncryptionMessage>::WriteAccess const write(message);
    XString member;
    copyIdentity(&member, nullptr);
    write->setSender(member);
    write->setRecipient(member);
    write->setDigitalPath(path);
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

XString DigitalFileAPI::copyDigitalItem(char const* srcContactID, char const* srcPath, char const* destContactID,
                                        char const* destPath, bool noUpdate)
{
  XString const destination = dfTrimmed(destPath);
  DigitalFilePath const from = DigitalFilePath::FromPath(srcContactID, srcPath);
  DigitalFilePath const to = DigitalFilePath::FromPath(destContactID, destination);
  checkFormEdit(to);
  if (DigitalFilePath::NeedsEncryptionKey(from, to) && !DigitalItem::HasEncryptionKey())
    throw XException(kNoKeyError);
  XString query("&function=copyDigitalItem&srcContactID=");
  query << dfURL(srcContactID).getConst() << "&srcPath=" << dfURL(srcPath).getConst()
        << "&destContactID=" << dfURL(destContactID).getConst() << "&destPath=" << dfURL(destination).getConst();
  if (noUpdate)
    query << "&noUpdate=1";
  callChecked(query);
  XString copy;
  getParameter(0, copy);
  if (shouldEncrypt(from, to) || shouldDecrypt(from, to))
    queueEncryptionChange(DigitalFilePath::FromPath(destContactID, copy.isEmpty() ? destination : copy));
  return copy;
}

void DigitalFileAPI::renameDigitalItem(char const* oldContactID, char const* oldPath, char const* newContactID,
                                       char const* newPath, bool noUpdate)
{
  XString const oldContact(oldContactID ? oldContactID : "");
  XString const newContact(newContactID ? newContactID : "");
  XString const oldText(oldPath ? oldPath : "");
  XString const newText(newPath ? newPath : "");
  DigitalFilePath const from = DigitalFilePath::FromPath(oldContact, oldText);
  DigitalFilePath const to = DigitalFilePath::FromPath(newContact, newText);
  if (oldContact == newContact) {
    if (oldText == newText)
      return;
    XString lastBranch = newText;
    int32_t const separator = newText.findLast("~");
    if (separator >= 0)
      lastBranch = newText.mid(uint32_t(separator + 1), newText.getLength() - uint32_t(separator + 1));
    XString within(oldText);
    within << "~" << lastBranch.getConst();
    if (within == newText)
      return;
  }
  checkFormEdit(from);
  checkFormEdit(to);
  XString query("&function=renameDigitalItem&oldContactID=");
  query << dfURL(oldContact).getConst() << "&oldPath=" << dfURL(oldText).getConst()
        << "&newContactID=" << dfURL(newContact).getConst() << "&newPath=" << dfURL(newText).getConst();
  if (noUpdate)
    query << "&noUpdate=1";
  callChecked(query);
  if (shouldEncrypt(from, to) || shouldDecrypt(from, to))
    queueEncryptionChange(to);
}

void DigitalFileAPI::shareDigitalObject(char const* oldContactID, char const* oldPath, char const* newContactID,
                                        char const* newPath)
{
  DigitalFilePath const from = DigitalFilePath::FromPath(oldContactID, oldPath);
  DigitalFilePath const to = DigitalFilePath::FromPath(newContactID, newPath);
  checkFormEdit(from);
  checkFormEdit(to);
  if (shouldEncrypt(from, to) || shouldDecrypt(from, to))
    throw XException(kPrivateSiteShareError);
  XString query("&function=shareDigitalObject&oldContactID=");
  query << dfURL(oldContactID).getConst() << "&oldPath=" << dfURL(oldPath).getConst()
        << "&newContactID=" << dfURL(newContactID).getConst() << "&newPath=" << dfURL(newPath).getConst();
  callChecked(query);
}

void DigitalFileAPI::createDigitalFileFolder(char const* contactID, char const* path, unsigned long type)
{
  XString const folder = dfTrimmed(path);
  checkFormEdit(DigitalFilePath::FromPath(contactID, folder));
  XString query("&function=createDigitalFileFolder");
  query << dfContactAndPath(contactID, folder).getConst() << "&type=" << uint64_t(type);
  callChecked(query);
}

void DigitalFileAPI::deleteDigitalItem(DigitalFilePath const& path)
{
  deleteDigitalItem(path.getContactID(), path.getDigitalPath(false));
}

void DigitalFileAPI::deleteDigitalItem(char const* contactID, char const* path)
{
  checkFormEdit(DigitalFilePath::FromPath(contactID, path));
  XString query("&function=deleteDigitalObject");
  query << dfContactAndPath(contactID, path).getConst();
  callChecked(query);
}

void DigitalFileAPI::moveToRecycleBin(char const* contactID, char const* path, XString& value0, XString& value1,
                                      XString& binID)
{
  checkFormEdit(DigitalFilePath::FromPath(contactID, path));
  XString query("&function=moveToRecycleBin");
  query << dfContactAndPath(contactID, path).getConst();
  callChecked(query);
  value0 = XString();
  value1 = XString();
  binID = XString();
  getParameter(0, value0);
  getParameter(1, value1);
  getParameter(2, binID);
}

void DigitalFileAPI::restoreFromBin(char const* contactID, char const* binID)
{
  XString query("&function=restoreFromBin&contactID=");
  query << dfURL(contactID).getConst() << "&itemID=" << dfURL(binID).getConst();
  callChecked(query);
}

void DigitalFileAPI::deleteFromRecycleBin(char const* contactID, char const* binID)
{
  XString query("&function=delFromRecycleBin&contactID=");
  query << dfURL(contactID).getConst() << "&itemID=" << dfURL(binID).getConst();
  callChecked(query);
}

void DigitalFileAPI::emptyRecycleBin(char const* contactID)
{
  XString query("&function=emptyRecycleBin&contactID=");
  query << dfURL(contactID).getConst();
  callChecked(query);
}

void DigitalFileAPI::removeProject(char const* contactID, char const* name)
{
  XString query("&function=removeProject&contactID=");
  query << dfURL(contactID).getConst() << "&name=" << dfURL(name).getConst();
  callChecked(query);
}

xcptref<SmartObject> DigitalFileAPI::getDigitalFileSubFolders(char const* contactID, char const* node)
{
  if (contactID && std::strcmp(contactID, "DefaultContact") == 0 && (!node || !*node))
    throw XException(kIllegalSubFoldersCall);
  XString query("&function=getDigitalFileSubFolders&contactID=");
  query << dfURL(contactID).getConst() << "&node=" << dfURL(node).getConst();
  return retrieveAnswer(query);
}

xcptref<SmartObject> DigitalFileAPI::summarizeDigitalFoldersItems(char const* contactID, char const* path,
                                                                  bool customSort)
{
  XString query("&function=summarizeDigitalFoldersItems");
  query << dfContactAndPath(contactID, path).getConst();
  if (customSort)
    query << "&customSort=1";
  return retrieveAnswer(query);
}

xcptref<SmartObject> DigitalFileAPI::getDigitalItem(char const* contactID, char const* path, bool lock, bool logView)
{
  XString query("&function=getDigitalItem");
  query << dfContactAndPath(contactID, path).getConst();
  if (lock)
    query << "&lock=TRUE";
  if (!logView)
    query << "&logView=FALSE";
  return retrieveAnswer(query);
}

xcptref<SmartObject> DigitalFileAPI::getItemSummary(DigitalFilePath const& path, bool lockForEdit, bool logView)
{
  XString query("&function=summarizeItem&path=");
  query << path.getDigitalPathURL(true).getConst();
  if (lockForEdit)
    query << "&lockForEdit=1";
  if (logView)
    query << "&logView=1";
  return retrieveAnswer(query);
}

void DigitalFileAPI::getNextChunk(DigitalFilePath const& path, xcptref<DigitalItem> item)
{
  if (item->getUint32(DigitalItem::kNumChunks, 0) == 0)
    return;
  uint32_t const n = item->getNumChunks();
  XString query("&function=getDigitalItemChunk&path=");
  query << path.getDigitalPathURL(true).getConst() << "&chunk=" << n;
  xcptref<SmartObject> const chunk = retrieveSmartObjects(query, nullptr);
  if (!chunk->isOfType(SmartStringValue::GetType())) {
    XString const type(chunk->getType());
    modify(chunk)->shatter();
    throw XException("The digital-file store answered a ") << type.getConst() << " where a chunk was due.";
  }
  xcptref<DigitalItem>::WriteAccess const write(item);
  xcptref<SmartObject> data = write->getChildWithName(DigitalItem::kData);
  if (!data) {
    data = xcptref<SmartObject>(new SmartObject());
    write->addChild(DigitalItem::kData, data);
  }
  modify(data)->addChild(DigitalItem::GetChunkName(n), chunk);
}

void DigitalFileAPI::updateChunk(unsigned long n, DigitalFilePath const& path, xcptref<DigitalItem> item)
{
  bool const encrypted = item->isEncrypted();
  if (encrypted && !DigitalItem::HasEncryptionKey())
    throw XException(kNoKeyError);
  XString const file = item->getOwnDataFile();
  if (file.isEmpty())
    throw XException(DigitalItem::kDamagedError);
  Buffer bytes;
  {
    std::unique_ptr<FILE, int (*)(FILE*)> const source(std::fopen(file, "rb"), &std::fclose);
    if (!source)
      throw XException(DigitalItem::kDamagedError);
    uint64_t const offset = uint64_t(n) * DigitalItem::kChunkSize;
    if (fseeko(source.get(), 0, SEEK_END) != 0)
      throw XException(DigitalItem::kDamagedError);
    off_t const length = ftello(source.get());
    if (length < 0 || uint64_t(length) <= offset || fseeko(source.get(), off_t(offset), SEEK_SET) != 0)
      throw XException(DigitalItem::kDamagedError);
    uint64_t const count = std::min<uint64_t>(DigitalItem::kChunkSize, uint64_t(length) - offset);
    bytes.setCapacity(uint32_t(count));
    if (std::fread(bytes.get(), 1, size_t(count), source.get()) != count)
      throw XException(DigitalItem::kDamagedError);
  }
  bool compressed = false;
  XString const text = DigitalItem::EncodeChunk(bytes, item->getEncryption(), false, item->getChunkPlace(uint32_t(n)), compressed);
  XString body = ChunkBody(text);

  XString query("&function=updateChunk&path=");
  query << path.getDigitalPathURL(true).getConst() << "&chunk=" << uint64_t(n);
  XString answer;
  callServerPutFunction(query, body, body.getLength(), answer);
  VerifyIsOK(answer);
}

XString DigitalFileAPI::ChunkBody(XString const& encoded)
{
  xcptref<SmartObject> const holder(new SmartObject());
  XString body;
  try {
    modify(holder)->setValue("Chunk", encoded.getConst());
    holder->getChildWithName("Chunk")->exportTo(body);
  } catch (...) {
    modify(holder)->shatter();
    throw;
  }
  modify(holder)->shatter();
  return body;
}

void DigitalFileAPI::unlockDigitalItem(DigitalFilePath const& path)
{
  unlockDigitalItem(path.getContactID(), path.getDigitalPath(false));
}

void DigitalFileAPI::unlockDigitalItem(char const* contactID, char const* path)
{
  XString query("&function=unlockDigitalItem");
  query << dfContactAndPath(contactID, path).getConst();
  callChecked(query);
}

void DigitalFileAPI::setMaster(char const* contactID, char const* path, bool isMaster)
{
  checkFormEdit(DigitalFilePath::FromPath(contactID, path));
  XString query("&function=setMaster");
  query << dfContactAndPath(contactID, path).getConst();
  if (isMaster)
    query << "&isMaster=1";
  callChecked(query);
}

XString DigitalFileAPI::getPrivateSiteURL(char const* contactID)
{
  XString member;
  XString password;
  copyIdentity(&member, &password);
  ServerComm site(member, password, kPallowServer, kVendor);
  site.setSessionType(ServerComm::kBeginSession);
  XString query("&function=getPrivateSiteURL&contactID=");
  query << dfURL(contactID).getConst();
  XString answer;
  site.callServerFunction(query, answer);
  VerifyIsOK(answer);
  XString address;
  site.getParameter(0, address);
  return address;
}

void DigitalFileAPI::updateCustomSortOrder(char const* contactID, char const* folderPath, CustomSort& order)
{
  XString query("&function=updateCustomSortOrder");
  query << dfContactAndPath(contactID, folderPath).getConst();
  XString body;
  order.exportTo(body);
  XString answer;
  callServerPutFunction(query, body, body.getLength(), answer);
  VerifyIsOK(answer);
}

xcptref<SmartObject> DigitalFileAPI::getDigitalItemAccessLog(char const* contactID, char const* path)
{
  XString query("&function=getDigitalItemAccessLog");
  query << dfContactAndPath(contactID, path).getConst() << getPreferredNameFormatURL().getConst();
  try {
    return retrieveSmartObjects(query, nullptr);
  } catch (HTTPexception const& e) {
    if (dfIsStatus(e, "204 No Content"))
      return nullptr;
    throw;
  }
}

void DigitalFileAPI::applyPadlockTo(char const* contactID, char const* path, unsigned long padlockID)
{
  checkFormEdit(DigitalFilePath::FromPath(contactID, path));
  XString query("&function=applyPadlockTo");
  query << dfContactAndPath(contactID, path).getConst() << "&pid=" << uint64_t(padlockID);
  callChecked(query);
}

void DigitalFileAPI::updateFolderPadlocks(char const* contactID, char const* path, xcptref<SmartObject>& padlocks)
{
  checkFormEdit(DigitalFilePath::FromPath(contactID, path));
  XString query("&function=updateFolderPadlocks");
  query << dfContactAndPath(contactID, path).getConst();
  XString body;
  padlocks->exportTo(body);
  XString answer;
  callServerPutFunction(query, body, body.getLength(), answer);
  VerifyIsOK(answer);
}

xcptref<Padlock> DigitalFileAPI::createPadlock()
{
  XString member;
  copyIdentity(&member, nullptr);
  xcptref<Padlock> const padlock(new Padlock());
  xcptref<Padlock>::WriteAccess const write(padlock);
  write->setPadlockID(0);
  write->setValue(Padlock::kActive, uint8_t(1));
  write->setOwnerID(member);
  return padlock;
}

uint32_t DigitalFileAPI::updatePadlock(xcptref<Padlock>& padlock)
{
  XString body;
  padlock->exportTo(body);
  XString answer;
  callServerPutFunction("&function=updatePadlock", body, body.getLength(), answer);
  VerifyIsOK(answer);
  // Without the identifier a padlock made here could not be applied or changed again.
  std::string const text(answer.getConst());
  size_t const lineEnd = text.find('\n');
  if (lineEnd != std::string::npos) {
    std::string const digits = text.substr(lineEnd + 1, text.find_first_of("\r\n", lineEnd + 1) - lineEnd - 1);
    if (!digits.empty() && digits.size() <= 10 && digits.find_first_not_of("0123456789") == std::string::npos) {
      uint64_t const id = std::stoull(digits);
      if (id > 0 && id <= UINT32_MAX)
        return uint32_t(id);
    }
  }
  return padlock->getPadlockID();
}

void DigitalFileAPI::deletePadlock(unsigned long padlockID)
{
  XString query("&function=deletePadlock&pid=");
  query << uint64_t(padlockID);
  callChecked(query);
}
