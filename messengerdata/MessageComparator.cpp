#include "messengerdata/MessageComparator.h"

#include "objects/model/SmartMember.h"
#include "objects/model/SmartObject.h"
#include "session/Message.h"

MessageComparator::MessageComparator(PTime const& time) : referenceTime(time) {}

MessageComparator::MessageComparator(char const* name) : referenceName(name) {}

MessageComparator::~MessageComparator() = default;

int MessageComparator::findAnnouncedAfter(xcptref<SmartObject> item, void const*)
{
  if (!IsAnnouncedKind(item))
    return -1;
  XString name;
  item->getName(name);
  return sortsAfter(name.getConst()) ? 0 : -1;
}

bool MessageComparator::sortsAfter(char const* name) const
{
  return SmartMember::CompareElementNames(name, referenceName) > 0;
}

bool MessageComparator::IsAnnouncedKind(xcptref<SmartObject> const& item)
{
  uint8_t const kind = item->getUint8(Message::kMessageType, Message::kStandardMessage);
  return kind == Message::kStandardMessage || kind == Message::kQuickSendMessage || kind == Message::kChatStart;
}

int MessageComparator::findDeletedBefore(xcptref<SmartObject> item, void const*)
{
  uint64_t const deleted = item->getUint64(Message::kDateDeleted, uint64_t(0));
  if (deleted == 0)
    return 1;
  return deleted < referenceTime.getDateTime() ? 0 : 1;
}

int MessageComparator::FindAnnouncedAfter(xcptref<SmartObject> item, void const* comparator)
{
  return static_cast<MessageComparator*>(const_cast<void*>(comparator))->findAnnouncedAfter(item, nullptr);
}

int MessageComparator::FindDeletedBefore(xcptref<SmartObject> item, void const* comparator)
{
  return static_cast<MessageComparator*>(const_cast<void*>(comparator))->findDeletedBefore(item, nullptr);
}
