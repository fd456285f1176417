#include "messengerdata/Messages.h"

#include "messengerdata/Messenger.h"
#include "messengerdata/ProfilePlace.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "session/Message.h"
#include "session/RefreshMessage.h"
#include "utility/PTime.h"

#include <charconv>

SMART_REGISTER_CLASS(Messages)

char const* const Messages::kLastAdditionID = "LastAdditionID";
char const* const Messages::kMessages = "Messages";
char const* const Messages::kSystem = "PostOffice";

namespace {

constexpr uint32_t kMessageNameDigits = 14;

// The number of a name of fourteen digits; false for any other name.
bool numberOfMessageName(XString const& name, uint64_t& number)
{
  if (name.getLength() != kMessageNameDigits)
    return false;
  char const* text = name.getConst();
  auto const [end, error] = std::from_chars(text, text + kMessageNameDigits, number);
  return error == std::errc() && end == text + kMessageNameDigits;
}

} // namespace

bool Messages::write(char const*, GOODSinOut& out)
{
  return out.write(kLastAdditionID, lastAdditionID);
}

void Messages::GetMessagesPath(char const* member, SmartPath& path)
{
  Messenger::GetPostOfficePath(member, path);
  path << kMessages;
}

xcptref<SmartObject> Messages::GetMessagesFor(char const* member, SmartManager& db)
{
  SmartPath path;
  GetMessagesPath(member, path);
  xcptref<SmartObject> found = MadeBelowProfile(db, path, &Messages::Constructor);
  if (found->isOfType(GetType()))
    return found;

  // Looked at again with the parent locked, so that two tasks replace it only once.
  SmartPath parentPath(path);
  parentPath.removeLastBranch(nullptr);
  xcptref<SmartObject> const parent = db.getObject(parentPath);
  xcptref<SmartObject>::WriteAccess lockedParent(parent);
  found = lockedParent->getChildWithName(kMessages);
  if (found && found->isOfType(GetType()))
    return found;
  xcptref<Messages> const folder(new Messages());
  // The new folder takes over the children of the object it replaces.
  lockedParent->setNode(kMessages, folder);
  uint64_t const highest = folder->highestNumberedChild();
  modify(folder)->lastAdditionID = highest;
  return folder;
}

XString Messages::addUniqueChild(char const*, xcptref<SmartObject> child)
{
  critical_section locked(additionLock);
  modify(child)->setValue(Message::kDateTimeSent, static_cast<uint32_t>(PTime().getUTC()));
  ++lastAdditionID;
  XString name;
  name << lastAdditionID;
  name.padTo(kMessageNameDigits, '0', false);
  SmartObject::addChild(name, child);
  return name;
}

uint64_t Messages::highestNumberedChild() const
{
  uint64_t highest = 0;
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    uint64_t number = 0;
    if (numberOfMessageName(name, number) && number > highest)
      highest = number;
  }
  return highest;
}

uint32_t Messages::getNumMessages(char const* type) const
{
  if (!type)
    return getNumAbstractChildren();
  uint32_t count = 0;
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull();)
    if (it.next(nullptr)->isOfType(type))
      ++count;
  return count;
}

bool Messages::hasMessageOfType(char const* type) const
{
  SmartIterator it = getIterToFirstAbstractChild();
  return HasMessageOfType(it, type);
}

bool Messages::HasMessageOfType(SmartIterator& it, char const* type)
{
  for (; !it.isNull(); it.next(nullptr))
    if (it.get(nullptr)->isOfType(type))
      return true;
  return false;
}

bool Messages::hasDuplicateOf(xcptref<Message> message) const
{
  SmartIterator it = getIterToFirstAbstractChild();
  return HasDuplicateOf(it, message);
}

bool Messages::HasDuplicateOf(SmartIterator& it, xcptref<Message> message)
{
  if (!message->isDerivedFrom(RefreshMessage::GetType()))
    return false;
  xcptref<RefreshMessage> const refresh(message);
  while (!it.isNull()) {
    xcptref<SmartObject> const queued = it.next(nullptr);
    if (IsWaitingDuplicateOf(queued, refresh))
      return true;
  }
  return false;
}

bool Messages::IsWaitingDuplicateOf(xcptref<SmartObject> const& queued, xcptref<RefreshMessage> const& refresh)
{
  // A refresh already sent, still in the folder until it is filed, can no longer carry this one:
  // its answer may have been taken before this was asked for.
  return queued->getXString(Message::kSendStatus, Message::kWaitingToBeSent) == Message::kWaitingToBeSent &&
         refresh->isDuplicate(queued);
}
