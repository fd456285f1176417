// Where a message goes once it has been sent or answered: the sent folder, a folder per
// recipient or a folder per sender; the messenger options that decide it.
#include "messengerdata/Aliases.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "session/Message.h"
#include "utility/XException.h"

namespace {

// Joins two path steps with "~", the separator of the file system's paths: "Outbox" and "m" give
// "Outbox~m". The first step may be a path itself, which is how a message gets into a folder below
// the saved messages.
XString VfsPath(char const* folder, char const* name)
{
  return XString(folder) << "~" << name;
}

// The recipient list freed of the blanks and separators around it.
void TrimRecipients(XString& list)
{
  list.trim();
  list.trimTrailing(Outbox::kSeparator);
}

} // namespace

Outbox::SaveSent Outbox::getSaveSentMsgOption()
{
  SmartPath path;
  Messenger::GetOptionsPath(memberName(), path);
  path.addBranch(kSaveSent);
  // With no option stored the read falls back to kDontSave, so nothing is kept unless the member
  // chose it.
  return SaveSent(getDB().getUint8(path, kDontSave));
}

bool Outbox::getSaveAutoOption()
{
  SmartPath path;
  Messenger::GetOptionsPath(memberName(), path);
  path.addBranch(kSaveAutomaticaly);
  return getDB().getBoolean(path, false);
}

// With replaceAliases the list is rewritten through the member's aliases; without it the text
// stays as the sender wrote it. moveToRecipientsFolder compares the two forms to see whether an
// alias was used.
XString Outbox::getRecipientFrom(xcptref<Message> message, bool replaceAliases)
{
  XString list = message->getRecipient();
  list.trimLeft();
  list.trimTrailing(kSeparator);
  if (replaceAliases)
    Aliases::ReplaceAlias(list, memberName(), getDB());
  return list;
}

bool Outbox::IsVisibleOutboxMessage(xcptref<Message> message)
{
  if (!message->isOfType(Message::GetType()))
    return false;
  switch (message->getMessageType()) {
  case Message::kStandardMessage:
  case Message::kQuickSendMessage:
  case Message::kChatLine:
  case Message::kWaitingAfterAnswer:
  case Message::kStandardNotAccepted:
  case Message::kQuickSendNotAccepted:
    return true;
  // A message type not listed above counts as invisible, so a new one has to be added here to be
  // shown.
  default:
    return false;
  }
}

XString Outbox::freeItemPath(char const* folder, char const* name)
{
  // The number is added to the original name each time: with "m" and "m_1" taken the result ends
  // in "m_2", not "m_1_1". The path is only free as long as the caller keeps vfsLock until the
  // item is in place.
  XString path = VfsPath(folder, name);
  // A name taken in the folder (a message of the same second filed earlier) gets a number.
  for (int n = 1; vfs->isItemExist(path); ++n)
    path = VfsPath(folder, XString(name) << "_" << n);
  return path;
}

void Outbox::copyInto(char const* source, char const* folder, char const* name)
{
  // The throw keeps the caller from reaching its deleteItem, so the source is not removed after a
  // failed copy.
  if (!vfs->copyItemTo(source, freeItemPath(folder, name)))
    throw XException("The folder ") << folder << " did not take the message " << name << ".";
}

bool Outbox::fileInto(char const* folder, char const* name, xcptref<Message> const& message)
{
  std::lock_guard<std::recursive_mutex> guard(vfsLock);
  return vfs->addItem(freeItemPath(folder, name), xcptref<SmartVFSItem>(message), false, true);
}

void Outbox::moveToSentFolder(xcptref<Message> message, xcptref<SmartObject> outbox)
{
  XString name;
  // Read before filing, because the sent folder may take the message under a numbered name while
  // the deletion below needs the outbox one.
  message->getName(name);
  SmartTransaction moving(getDB());
  // The message leaves the outbox only when the sent folder took it.
  if (!fileInto(Messenger::kSentMessages, name, message))
    throw XException("The sent folder did not take the message ") << name.getConst() << ".";
  modify(outbox)->deleteChild(name);
}

void Outbox::moveToRecipientsFolder(xcptref<Message> message)
{
  moveToRecipientsFolder(message, kOutbox);
}

// Files a copy per target folder, then removes the source. An alias "team" for "ann,bob" gives the
// folders "team", "ann" and "bob"; a plain "ann" is the same in both forms and gives one.
void Outbox::moveToRecipientsFolder(xcptref<Message> message, char const* folder)
{
  XString raw = getRecipientFrom(message, false);
  TrimRecipients(raw);
  XString const resolved = getRecipientFrom(message, true);
  XString name;
  message->getName(name);
  XString const source = VfsPath(folder, name);

  bool made = false;
  {
    // Taken before the transaction, so the transaction ends while the lock is still held.
    // lockItemsOf takes the same mutex again, which works because it is recursive.
    std::lock_guard<std::recursive_mutex> guard(vfsLock);
    SmartTransaction moving(getDB());
    lockItemsOf(folder);
    XStringList targets;
    if (!(raw == resolved.getConst()))
      targets.addLast(raw);
    XStringList parts;
    parts.split(resolved, kSeparator);
    for (MeatIter it = parts.getFirstHook(); !it.isNull();) {
      XString part(parts.getNext(it));
      part.trim();
      if (!part.isEmpty())
        targets.addLast(part);
    }
    for (MeatIter it = targets.getFirstHook(); !it.isNull();) {
      XString const target = VfsPath(Messenger::kSavedMessages, targets.getNext(it));
      if (vfs->createFolder(target, nullptr, 0))
        made = true;
      copyInto(source, target, name);
    }
    // Deleted only after the last copy, since each copy reads from this path.
    vfs->deleteItem(source);
  }
  // The block above has given up its lock and ended its transaction before the handlers run. They
  // run once, however many folders were made.
  if (made) {
    CallBacks added(folderAddedCBs);
    added.execute();
  }
}

// Returns whether the sender's folder was made. It runs no folder callbacks itself, unlike
// moveToRecipientsFolder, so telling of the new folder is left to the caller.
bool Outbox::moveToSendersFolder(xcptref<Message> message, char const* folder)
{
  XString sender = message->getSender();
  sender.trim();
  XString name;
  message->getName(name);
  XString const source = VfsPath(folder, name);
  XString const target = VfsPath(Messenger::kSavedMessages, sender);
  std::lock_guard<std::recursive_mutex> guard(vfsLock);
  SmartTransaction moving(getDB());
  lockItemsOf(folder);
  bool const made = vfs->createFolder(target, nullptr, 0);
  copyInto(source, target, name);
  vfs->deleteItem(source);
  return made;
}
