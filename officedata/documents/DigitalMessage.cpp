#include "officedata/documents/DigitalMessage.h"

#include "session/Message.h"

SMART_REGISTER_CLASS(DigitalMessage)

bool DigitalMessage::write(char const*, GOODSinOut&)
{
  return true;
}

xcptref<Message> DigitalMessage::getMessage() const
{
  xcptref<SmartObject> const child = getChildWithName(kMessage);
  if (!child || !child->isDerivedFrom(Message::GetType()))
    return xcptref<Message>();
  return xcptref<Message>(child);
}

PTime DigitalMessage::getDateTimeSent() const
{
  if (xcptref<Message> const message = getMessage())
    return message->getDateTimeSent();
  PTime sent;
  sent.setUTC(getUint32(Message::kDateTimeSent, 0));
  return sent;
}

XString DigitalMessage::getSender() const
{
  if (xcptref<Message> const message = getMessage())
    return message->getSender();
  return getXString(Message::kFrom, "");
}

XString DigitalMessage::getSubject() const
{
  if (xcptref<Message> const message = getMessage())
    return message->getSubject();
  return getXString(Message::kSubject, "");
}

XString DigitalMessage::getRecipient() const
{
  if (xcptref<Message> const message = getMessage())
    return message->getRecipient();
  return getXString(Message::kTo, "");
}
