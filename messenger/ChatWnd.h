#pragma once
// One chat window: the conversation with one other member, carried by messages through the
// outbox. The inviting side's input stays read-only until the partner's first line arrives; the
// invited side's is writable from the start. Lines travel with each "<" written "&lt;"; the
// transcript shows names and lines as text, whatever bytes they hold. Closing always tells the
// partner (a message of kind 5); the window then leaves the collection and is deleted once its
// close event has been handled.
#include "messenger/ChatWndBase.h"

#include "utility/XString.h"

#include <cstdint>

class Message;
class QTextEdit;
class SmartVFS;

class ChatWnd : public ChatWndBase
{
public:
  static char const* const kChatRequestReceived;
  static char const* const kRequestSent;
  static char const* const kSessionTerminated;

  // The folder store is not kept.
  ChatWnd(char const* member, char const* partner, SmartVFS& vfs, QWidget* parent = nullptr, char const* name = nullptr,
          Qt::WindowFlags f = Qt::Window);
  // Asks whether to save an active chat.
  ~ChatWnd() override;

  // The inviting side: the partner's window (new ones invite the partner), shown with the request
  // line.
  static ChatWnd* startSession(char const* member, char const* partner, SmartVFS& vfs, char const* message);
  // The invited side: the partner's window, shown with the invitation's text and ready to write.
  static ChatWnd* acceptChat(char const* member, char const* partner, SmartVFS& vfs, char const* text);
  // The subject of an invitation, with the inviter's text when there is one.
  static XString InvitationSubject(char const* message);

  // One transcript entry: a line of the sender (in the partner's colour when incoming), or a
  // notice without one (null sender).
  void appendMessage(char const* sender, char const* text, bool incoming);
  void enableChatControls();
  bool isForMember(char const* name) const;
  bool isSessionActive() const { return mSessionActive; }

public:
  void chatSendBtnClicked() override;
  void cutActivated() override;
  void chatTileCascade() override;
  void chatTileVertically() override;
  void chatTileHorizontally() override;
  void copyActivated() override;
  void pasteActivated() override;
  void historySelChanged() override;
  void editorSelChange() override;
  void chatSaveChat() override;
  void mHelpButton_activated() override;
  virtual void chatCloseBtnClicked();

protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

  // Shown, activated and raised.
  void bringUp();
  // A new message from the member to the partner, queued in the outbox.
  void queueMessage(uint8_t type, char const* subject) const;
  // What a derived window adds to each message it queues, inside the message's making.
  virtual void stampMessage(Message& message) const;

  XString mPartnerName;
  XString mOwnName;

private:
  // The partner's window in the collection, made and added at its end when there is none; true
  // in `made` when it was made.
  static ChatWnd* windowFor(char const* member, char const* partner, SmartVFS& vfs, bool& made);
  void setEditActions(QTextEdit* source, bool cut);

  bool mSessionActive = false;
  QTextEdit* mSelectionSource = nullptr;
};
