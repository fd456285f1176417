#pragma once
// The chat window of a talk with the support station: the messenger's chat window whose messages
// carry the support marker, whose lines go out with "&", "<" and ">" escaped, and which sends
// without waiting for the other side to accept the session.
#include "messenger/ChatWnd.h"

class SupportChatWnd : public ChatWnd
{
public:
  static char const* const kSupportMarker;

  SupportChatWnd(char const* member, char const* buddy, SmartVFS& vfs, QWidget* parent = nullptr,
                 char const* name = nullptr, Qt::WindowFlags f = Qt::Window);

  // The buddy's open chat window (of whichever kind), else a new support window added to the
  // collection; shown, with the first message when there is one, and ready to write.
  static ChatWnd* AcceptChat(char const* member, char const* buddy, SmartVFS& vfs, char const* firstMessage);
  // A line as it travels to the support station.
  static QByteArray EscapedLine(QByteArray line);

  void chatSendBtnClicked() override;

protected:
  void stampMessage(Message& message) const override;
};
