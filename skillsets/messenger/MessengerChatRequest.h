#pragma once
// A chat that the messenger page is to begin: posted by the skill set as the data of the page's
// BeginChat event; the page starts the chat and deletes it.
#include "utility/XString.h"

class MessengerChatRequest
{
public:
  MessengerChatRequest(char const* member, char const* recipients, char const* question)
    : member(member), recipients(recipients), question(question)
  {
  }
  virtual ~MessengerChatRequest() = default;

  XString member;      // the member's own name
  XString recipients;  // one name, names separated by commas, or an alias
  XString question;    // the opening line of the chat
};
