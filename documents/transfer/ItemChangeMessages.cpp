/*
 * Holds the paths and modes of changes to stored items as plain fields, and carries them out when
 * the outbox worker calls performRequest. The setters store paths in text form with their contact;
 * performRequest parses them back, opens the file API as the current member and makes the server
 * calls. The notification comes last in the guarded part, so an earlier failure sends an error in
 * its place. RemoveAddedItemMessage differs: it answers no target, and either throws a failure on
 * or logs it.
 */
#include "documents/transfer/ItemChangeMessages.h"

#include "documents/transfer/ExportUpload.h"
#include "documents/transfer/MemberIdentity.h"
#include "messengerdata/Outbox.h"
#include "network/Log.h"
#include "network/ServerComm.h"
#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/DigitalFilePaths.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XString.h"

SMART_REGISTER_CLASS(ChangeItemMessage)
SMART_REGISTER_CLASS(ChangeItemsMessage)
SMART_REGISTER_CLASS(DeleteDigitalObjectMessage)
SMART_REGISTER_CLASS(RemoveAddedItemMessage)
SMART_REGISTER_CLASS(GetPropertiesMessage)

char const* const ChangeItemMessage::kMode = "Mode";
char const* const ChangeItemMessage::kNewPath = "NewPath";
char const* const ChangeItemMessage::kOldPath = "OldPath";
char const* const ChangeItemsMessage::kMode = "Mode";
char const* const ChangeItemsMessage::kPaths = "Paths";
char const* const DeleteDigitalObjectMessage::kDigitalPath = "DigitalPath";
char const* const RemoveAddedItemMessage::kDigitalPath = "DigitalPath";
char const* const RemoveAddedItemMessage::kAddKey = "AddKey";
char const* const GetPropertiesMessage::kPath = "Path";

namespace
{
DigitalFilePath parsedPath(SmartString const& stored)
{
  DigitalFilePath path;
  path.setDigitalPath(ContactText::Of(stored));
  return path;
}
} // namespace

bool ChangeItemMessage::write(char const*, GOODSinOut& out)
{
  // The output gets the mode as a number, and the lines below name its values. A mode added to the
  // enum needs its name here too.
  if (!(out.writeEnum(kMode, mode) && out.write(kNewPath, newPath) && out.write(kOldPath, oldPath)))
    return false;
  out.addEnumValue(kMode, kNone, "kNone");
  out.addEnumValue(kMode, kAbortItemLock, "kAbortItemLock");
  out.addEnumValue(kMode, kCopyItem, "kCopyItem");
  out.addEnumValue(kMode, kMoveItem, "kMoveItem");
  out.addEnumValue(kMode, kShareItem, "kShareItem");
  return true;
}

void ChangeItemMessage::setPaths(Mode newMode, DigitalFilePath const& from, DigitalFilePath const& to)
{
  mode = newMode;
  // Both paths keep their contact, because source and destination may belong to different ones.
  // performRequest takes each apart again: for "c1:Projects~Audit~a.doc" the contact is "c1".
  oldPath.set(from.getDigitalPath(true));
  newPath.set(to.getDigitalPath(true));
}

void ChangeItemMessage::abortItemLock(DigitalFilePath const& item)
{
  // The item is given as the new path as well, since performRequest goes on to the encryption step
  // with that path after giving up the lock.
  setPaths(kAbortItemLock, item, item);
}

void ChangeItemMessage::copyItem(DigitalFilePath const& from, DigitalFilePath const& to)
{
  setPaths(kCopyItem, from, to);
}

void ChangeItemMessage::moveItem(DigitalFilePath const& from, DigitalFilePath const& to)
{
  setPaths(kMoveItem, from, to);
}

void ChangeItemMessage::shareItem(DigitalFilePath const& from, DigitalFilePath const& to)
{
  setPaths(kShareItem, from, to);
}

void ChangeItemMessage::performRequest()
{
  try {
    MemberIdentity const me;
    DigitalFileAPI api(me.db, me.member, me.password);
    DigitalFilePath const to = parsedPath(newPath);
    DigitalFilePath const from = parsedPath(oldPath);
    XString const fromContact = from.getContactID();
    XString const fromPath = from.getDigitalPath(false);
    XString const toContact = to.getContactID();
    XString const toPath = to.getDigitalPath(false);
    switch (mode) {
    case kAbortItemLock:
      performAbort(api, from);
      break;
    case kCopyItem:
      api.copyDigitalItem(fromContact, fromPath, toContact, toPath, false);
      break;
    case kMoveItem:
      api.renameDigitalItem(fromContact, fromPath, toContact, toPath, false);
      break;
    case kShareItem:
      api.shareDigitalObject(fromContact, fromPath, toContact, toPath);
      break;
    // A message whose mode was never set makes no change call, but still passes through the
    // encryption step and notifies its target.
    default:
      break;
    }
    // Has to follow the switch, as a copied or moved item is at its new path only then. A failure
    // here is reported like any other, although the copy or move has already been made.
    if (mode != kShareItem)
      api.handleDeEncryption(to);
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

void ChangeItemMessage::performAbort(DigitalFileAPI& api, DigitalFilePath const& item)
{
  XString query("&function=abortItemLock&path=");
  // The path becomes part of a query string, hence its URL form, with the contact included.
  query << item.getDigitalPathURL(true).getConst();
  XString answer;
  api.callServerFunction(query, answer);
  // Nothing is returned from here, so a refused answer can reach performRequest, and through it
  // the target, only as an exception.
  ServerComm::VerifyIsOK(answer);
}

bool ChangeItemsMessage::write(char const*, GOODSinOut& out)
{
  if (!(out.writeEnum(kMode, mode) && out.write(kPaths, paths)))
    return false;
  out.addEnumValue(kMode, kNone, "kNone");
  out.addEnumValue(kMode, kUnlockItems, "kUnlockItems");
  return true;
}

void ChangeItemsMessage::unlockItems(DigitalFilePaths const& items)
{
  mode = kUnlockItems;
  XString joined;
  // One field holds the whole list, one path to a line. A second call replaces the list instead of
  // adding to it.
  items.cat(joined, '\n');
  paths.set(joined);
}

void ChangeItemsMessage::performRequest()
{
  try {
    MemberIdentity const me;
    DigitalFileAPI api(me.db, me.member, me.password);
    if (mode == kUnlockItems)
      performUnlock(api);
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

void ChangeItemsMessage::performUnlock(DigitalFileAPI& api)
{
  // The list is passed as a text of its own, not appended to the query, so its paths are not put
  // into URL form here.
  ExportUpload::SendText(api, "&function=unlockDigitalItems", ContactText::Of(paths));
}

bool DeleteDigitalObjectMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kDigitalPath, digitalPath);
}

void DeleteDigitalObjectMessage::setDigitalPath(DigitalFilePath const& path)
{
  digitalPath.set(path.getDigitalPath(true));
}

DigitalFilePath DeleteDigitalObjectMessage::getDigitalPath() const
{
  return parsedPath(digitalPath);
}

void DeleteDigitalObjectMessage::performRequest()
{
  // HTTPexception is an XException: one handler serves both.
  try {
    MemberIdentity const me;
    DigitalFileAPI api(me.db, me.member, me.password);
    api.deleteDigitalItem(getDigitalPath());
    notifyTarget();
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

bool RemoveAddedItemMessage::write(char const*, GOODSinOut& out)
{
  // The key is written along with the path because a request taken up again from the outbox can
  // learn which item the add made only by repeating the add under that same key.
  return out.write(kDigitalPath, digitalPath) && out.write(kAddKey, addKey);
}

void RemoveAddedItemMessage::setAdd(DigitalFilePath const& path, char const* key)
{
  digitalPath.set(path.getDigitalPath(true));
  addKey.set(key);
}

void RemoveAddedItemMessage::performRequest()
{
  try {
    MemberIdentity const me;
    DigitalFileAPI api(me.db, me.member, me.password);
    // Not const, as the add may put the path the item really got here. If another item already
    // holds the requested path, the new one is stored under a different name, and deleting by
    // digitalPath would remove the wrong item.
    DigitalFilePath made = parsedPath(digitalPath);
    {
      // The body matters only to an add the service never got, whose item goes at once.
      ServerComm::IdempotencyKey const keyed(ContactText::Of(addKey).getConst());
      api.addDigitalItem(made, xcptref<DigitalItem>(new DigitalItem()), false, true, false);
    }
    // The block above has ended the key's scope, so the deletion is not sent under the add's key.
    api.deleteDigitalItem(made);
  } catch (XException const& error) {
    // Thrown on, the failure leaves the request to run again from the add. The stored path and key
    // are unchanged by this method, so the repeat asks for the same add.
    if (Outbox::IsTransientFailure(error))
      throw;
    // The log line is the only trace of a final failure, as no target is told.
    Log() << "What an unanswered add may have stored could not be removed: " << error.what();
  }
}

bool GetPropertiesMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kPath, path);
}

void GetPropertiesMessage::setPath(DigitalFilePath const& item)
{
  path.set(item.getDigitalPath(true));
}

void GetPropertiesMessage::performRequest()
{
  try {
    MemberIdentity const me;
    DigitalFileAPI api(me.db, me.member, me.password);
    XString safePath = ContactText::Of(path);
    // Changes the text in place, so it works on a local copy and the stored path stays as it was
    // set for a later run.
    Stringer::MakeURLsafe(safePath);
    XString query("&function=getProperties&path=");
    query << safePath.getConst();
    // The answered object is itself the event's content, so no separate notifyTarget follows.
    sendObjectToTarget(api.retrieveSmartObjects(query, nullptr));
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
