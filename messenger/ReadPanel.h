#pragma once
// The Read tab: one stored message of the Messages tab's list at a time, its header summary and text
// as HTML and its attachments as icons, with its position in the list and the steps to the next and
// previous rows. The Messages tab tells it the folder viewed and the selected row.
#include "messenger/ReadPanelBase.h"

#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <memory>

class LegacyListViewItem;
class Message;
class MessagesPanel;
class PMailAttachments;
class QTextEdit;
class SmartListViewItem;

class ReadPanel : public ReadPanelBase
{
  Q_OBJECT

public:
  // The empty page the body shows without a message.
  static char const* const kEmptyPage;

  ReadPanel(char const* member, QWidget* parent = nullptr, char const* name = nullptr, unsigned flags = 0);
  ~ReadPanel() override;

  void updateGUI();
  void updateMessageCounters();
  void displayMessageContents();
  void enableWidgets();

  void setMessagesPanel(MessagesPanel* panel) { mMessagesPanel = panel; }
  void setPath(SmartPath& path);
  void setSelectedMessage(SmartListViewItem* row);
  xcptref<Message> getMessage() const { return mMessage; }
  // The messenger page among the ancestors of the parent, the parent included; null when none.
  QObject* getMessagesDlg() const;

  // Fills the body and the attachment view from the message (when not null) and its attachments.
  static void DisplayMessageContents(xcptref<Message> message, PMailAttachments& list, QTextEdit* body,
                                     LegacyIconView* view);

  // The message in a window of its own, captioned with its subject.
  static ReadPanel* ShowMessage(xcptref<Message> message);

public slots:
  void show();
  void chatButtonClicked() override;
  void forwardButtonClicked() override;
  void nextButtonClicked() override;
  void prevButtonClicked() override;
  void readDeleteButtonClicked() override;
  void replyButtonClicked() override;
  void saveButtonActivated() override;
  void folderSelected() override;
  void loadFoldersReq() override;
  void copySelectedToClipboard() override;
  void copyAvailableReadBody(bool available) override;
  void mHelpButton_activated() override;
  void openLink(QString const& link) override;

protected:
  // The one-message window.
  ReadPanel(QWidget* parent, xcptref<Message>& message, unsigned flags);
  void hideEvent(QHideEvent* event) override;

private:
  void initialize();
  // Posts the path of the held message to the messenger page as a reply or a forward.
  void postMessagePath(unsigned long type);
  void wizardEnabled(void const* data);
  // Moves to the row, clearing the list's selection; no row only clears it.
  void stepTo(LegacyListViewItem* row);

  LegacyListViewItem* mSelectedRow = nullptr;
  SmartPath mFolderPath;
  std::unique_ptr<PMailAttachments> mAttachments;
  bool mSingleMessage = false;
  XString mMember;
  xcptref<Message> mMessage;
  MessagesPanel* mMessagesPanel = nullptr;
};
