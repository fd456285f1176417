#pragma once
// The numbers of the custom events that the messenger's panes post to the messenger page (the
// nearest ancestor named "MessengerDlgBase", reached through QtObjectFinder), and of the event that
// hands a chat line to its chat window. A page event's data, when it has any, is an XString on the
// heap that the page deletes; the exceptions are RefreshViews from the chat router, a ChatMessageEvent
// that owns its record (the page does not read it), BeginChat, whose data is the skill set's chat
// request, and MessageSent, whose data is the outbox's delivery flag.

namespace MessengerPageEvent
{
enum Type : unsigned long
{
  NewMessage = 1000,
  ConnectStatusChanged = 1002,
  RequestsChanged = 1003,
  BuddyListChanged = 1004,
  ShowReadTab = 1010,
  BeginChat = 1011,
  Forward = 1013,
  Reply = 1014,
  RefreshViews = 1016,
  MessageSent = 1017,
  ResendMessage = 1018,
  ResendQuickMessage = 1019,
  MessagesSeen = 1020
};
// The object name of the messenger page.
inline constexpr char const* kPageName = "MessengerDlgBase";
} // namespace MessengerPageEvent

namespace ChatWndEvent
{
enum Type : unsigned long
{
  ChatRecord = 1012
};
} // namespace ChatWndEvent
