#pragma once
// The numbers of the custom events that the messenger's panes post to the messenger page (the
// nearest ancestor named "MessengerDlgBase", reached through QtObjectFinder), and of the event that
// hands a chat line to its chat window. A page event's data, when it has any, is an XString on the
// heap that the page deletes; the exception is RefreshViews from the chat router, a ChatMessageEvent
// that owns its record (the page does not read it).

namespace MessengerPageEvent
{
enum Type : unsigned long
{
  ShowReadTab = 1010,
  Forward = 1013,
  Reply = 1014,
  RefreshViews = 1016,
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
