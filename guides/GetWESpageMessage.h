#pragma once
// Fetches one page of the member's private client web site and hands its text to a window: the
// window makes the message with itself as target and an event number of its choice, sets the
// page's path and queues it in the outbox. On the outbox worker the message opens a private-site
// session ("beginSession"), takes the session identifier out of the answer and asks for the page
// in that session. The window receives a QtAVevent of its event number with the one value
// "page", or an error event (1000) with the failure's text when either answer fails or lacks
// "200 OK".
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

class GetWESpageMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetWESpageMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(GetWESpageMessage)

public:
  static constexpr char const* kPagePath = "PagePath";
  static constexpr char const* kPage = "page";

  void setPagePath(char const* path) { pagePath.set(path); }
  XString getPagePath() const;

  // The session identifier in a "beginSession" answer: what follows the first "sessionID=" (the
  // whole answer without one), less trailing blanks and '~'.
  static XString SessionIDof(XString const& answer);

  void performRequest() override;

private:
  SmartString pagePath;
};
