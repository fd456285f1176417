/*
 * Hands the base event a raw pointer to a record that the event itself owns, and copies that
 * record for each clone.
 */
#include "messenger/ChatMessageData.h"

ChatMessageData::~ChatMessageData() = default;

// The base is initialised before mRecord, so record.get() is read while the parameter still holds
// the record.
ChatMessageEvent::ChatMessageEvent(int type, std::unique_ptr<ChatMessageData> record)
  : LegacyCustomEvent(type, record.get())
  , mRecord(std::move(record))
{
}

ChatMessageEvent::~ChatMessageEvent() = default;

ChatMessageEvent* ChatMessageEvent::clone() const
{
  return new ChatMessageEvent(int(type()), std::make_unique<ChatMessageData>(*mRecord));
}
