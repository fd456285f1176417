#pragma once
// The composer of internal mail: it turns the recipients, subject, rich-text body, attachments and the
// member's signature into one outgoing message (body 0 the plain rendition, then the attachments, then
// the HTML rendition "originalMessage.html") and queues it in the outbox. It serves as the Send tab of
// the messenger page, as a free-standing send window, and as the base of other senders.
//
// The body keeps what the member typed: the signature and the conversions of a send work on copies,
// so that a refused send followed by another carries the signature once.
#include "messenger/SendPanelBase.h"

#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <memory>

class Message;
class PMailAttachments;
class QComboBox;
class QMenu;
class QTextEdit;
class SmartManager;
class SmartObject;

class SendPanel : public SendPanelBase
{
  Q_OBJECT

public:
  // The event the panel posts to itself to follow the body's formatting once it has settled.
  static constexpr int kFontSpecsEvent = 1000;
  // The body's alignments as the formatting state reads and sets them.
  static constexpr int kAlignLeft = 0x1;
  static constexpr int kAlignRight = 0x2;
  static constexpr int kAlignCenter = 0x44;

  // For derived senders: nothing is filled and initialize is left to them.
  SendPanel(QWidget* parent, char const* name, unsigned flags);
  // Null texts count as empty. With a preference, its box decides whether the body is filled.
  SendPanel(char const* recipients, char const* subject, char const* body, bool selectBody, char const* preference,
            QWidget* parent = nullptr, char const* name = nullptr, unsigned flags = 0);
  ~SendPanel() override;

  void initialize();

  // The message of the form; null when validation refused it.
  xcptref<Message> createMessage();
  // A standard message, or null when the recipients or subject are refused; the plain body and the
  // attachments may be null.
  static xcptref<Message> CreateMessage(char const* sender, XString recipients, XString subject, char const* plainBody,
                                        PMailAttachments* attachments);
  // Shows the reason and returns false when the recipients or the subject are empty.
  static bool ValidateMessage(XString recipients, XString subject);
  // Builds and queues the message; true when one was queued.
  bool commitMessage();
  static void SendMessageA(xcptref<SmartObject> message);

  // Fill the form from a stored message at a path of the outbox's folder tree; a path that names no
  // message changes nothing.
  void setToForwardReply(XString& path, bool forward);
  void setToSendMessage(XString& path);

  void clearSendPanel();
  void showBody();
  void updateAttachments();
  void updateToList();
  // The member's aliases and buddies, one entry per name regardless of letter case (a buddy's spelling
  // wins), in the order of their lower-case forms; the typed text stays.
  static void UpdateToList(SmartManager& db, QComboBox* box, char const* member);
  bool isNewMessageInProgress();
  XString memberName();
  SmartManager& db();

  PMailAttachments& attachments() { return *mAttachments; }

public slots:
  void attachButtonActivated() override;
  void cancelButtonClicked() override;
  void changeAlignment(QAction* align) override;
  void changeFontColor() override;
  void clearButtonActivated() override;
  bool event(QEvent* e) override;
  void helpButtonActivated() override;
  void helpPushButtonClicked() override;
  void okButtonClicked() override;
  void sendAttachmentViewContextMenuRequested(LegacyIconViewItem* item, QPoint const& globalPos) override;
  void sendButtonActivated() override;
  void copySendPanelAvailable(bool available) override;
  void redoSendPanelAvailable(bool available) override;
  void undoSendPanelAvailable(bool available) override;
  void copySelectedToClipboard() override;
  void cutToClipboard() override;
  void undoEditing() override;
  void pasteFromClipboard() override;
  void redoButtonActivated() override;
  void mSendAttachmentView_doubleClicked(LegacyIconViewItem* item) override;
  void attachmentOpen() override;
  void attachmentDelete() override;
  void updateFontSpecs() override;
  // The form's slot; what a show brings happens in showEvent, which Qt also runs for a tab change.
  void show();

protected:
  // Shown (also as the current tab) and hidden, it tells the main window which edit commands it
  // offers; shown, the recipient field takes the focus.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void refreshSendBody();
  void updateFontList();
  void updateSelectedFont();

private:
  // The member's messenger option of that name.
  SmartPath optionPath(char const* name);
  // The after-reply option applied to the answered message, once a reply to its sender was queued.
  void fileAnsweredMessage(xcptref<Message> const& reply);
  // The stored message at the path, or null.
  xcptref<Message> storedMessage(XString const& path);
  // The message's attachments without its HTML rendition become the panel's, and are shown.
  void takeAttachmentsOf(xcptref<Message> const& message);
  // Runs one edit command on the body when its action is on and the body has the focus.
  void editBody(QAction* action, void (QTextEdit::*command)());
  void emitEditStates(bool copy, bool cut, bool redo, bool undo);

  XString mBodyText;
  XString mPreferenceText;
  XString mInitialRecipients;
  XString mInitialSubject;
  std::unique_ptr<PMailAttachments> mAttachments;
  LegacyIconViewItem* mSelectedItem = nullptr;
  bool mReplying = false;
  SmartPath mSourcePath;
  XString mSourceSender;
  bool mSelectBody = false;
  QMenu* mAttachmentMenu = nullptr;
};
