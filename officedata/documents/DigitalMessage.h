#pragma once
// DigitalMessage: an e-mail filed in a digital file. The filed message is its child "Message";
// the store's listings leave that out and carry the sender, recipient, subject and sending time
// as values of the item itself ("From", "To", "Subject", "DateTimeSent"), which the getters read
// when there is no child message.
#include "officedata/documents/DigitalItem.h"
#include "utility/PTime.h"

class Message;

class DigitalMessage : public DigitalItem
{
  SMART_CLASS(DigitalMessage, DigitalItem)

public:
  // Its "MIMEtype".
  static constexpr char const* kMIMEdigitalMessage = "application/VeskdigitalMessage";
  // The child that holds the filed message.
  static constexpr char const* kMessage = "Message";

  // The child "Message"; null when absent (as in listings) or when it is no Message.
  xcptref<Message> getMessage() const;
  // From the child message, else from the item's own values (0 / empty when absent).
  PTime getDateTimeSent() const;
  XString getSender() const;
  XString getSubject() const;
  XString getRecipient() const;
};
