#include "support/SupportChatWnd.h"

#include "messenger/ChatDlgs.h"

#include "controls/QtTextEditControl.h"
#include "session/Message.h"

char const* const SupportChatWnd::kSupportMarker = "&SupportStationMsg=1";

SupportChatWnd::SupportChatWnd(char const* member, char const* buddy, SmartVFS& vfs, QWidget* parent,
                               char const* name, Qt::WindowFlags f)
  : ChatWnd(member, buddy, vfs, parent, name, f)
{
  setWindowTitle(tr("Support Chat [%1]").arg(QString::fromUtf8(buddy ? buddy : "")));
}

ChatWnd* SupportChatWnd::AcceptChat(char const* member, char const* buddy, SmartVFS& vfs, char const* firstMessage)
{
  ChatDlgs& chats = ChatDlgs::Get();
  ChatWnd* window = chats.getForMember(buddy);
  if (!window) {
    window = new SupportChatWnd(member, buddy, vfs);
    chats.addLast(window);
  }
  window->show();
  window->activateWindow();
  window->raise();
  if (firstMessage)
    window->appendMessage(buddy, firstMessage, true);
  window->enableChatControls();
  return window;
}

QByteArray SupportChatWnd::EscapedLine(QByteArray line)
{
  // "&" first, so that the entities written for the brackets stay as they are.
  return line.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
}

void SupportChatWnd::chatSendBtnClicked()
{
  QByteArray const typed = mChatEditRE->toPlainText().toUtf8();
  if (typed.isEmpty())
    return;
  queueMessage(Message::kChatLine, EscapedLine(typed).constData());
  // The transcript shows lines in the chat window's own form, in which only "<" is written as an
  // entity; it shows what the member typed.
  QByteArray shown(typed);
  appendMessage(mOwnName, shown.replace("<", "&lt;").constData(), false);
  mChatEditRE->clear();
  mChatEditRE->setFocus();
}

void SupportChatWnd::stampMessage(Message& message) const
{
  message.setAppendToURL(kSupportMarker);
}
