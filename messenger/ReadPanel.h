#pragma once
// The Read tab: one stored message of the Messages tab's list at a time, its header summary and text
// as HTML and its attachments as icons, with its position in the list and the steps to the next and
// previous rows. The Messages tab tells it the folder viewed and the selected row.
#include "messenger/ReadPanelBase.h"

#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <memory>

#include "utility/BufferName.h"
class LegacyListViewItem;
class Message;
class MessagesPanel;
class PMailAttachments;
class QPainter;
class QPrinter;
class QTextEdit;
class SmartListViewItem;

class ReadPanel : public ReadPanelBase
{
public:
  // The empty page the body shows without a message.
  static char const* const kEmptyPage;

  ReadPanel(char const* member, QWidget* parent = nullptr, char const* name = nullptr, unsigned flags = 0);
  ~ReadPanel() override;

  void updateGUI();
  void updateMessageCounters();
  // Rebuilds the tool bar for the member's choice of big or small buttons.
  void updateToolbar();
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

  // The attachment of the item that the view has current: its file name and its decoded bytes. False
  // when no item was picked, the view has no current item or the item has no attachment. Throws
  // XException for content its encoding cannot decode.
  static bool GetSelectedAttachment(XString& name, Buffer& content, PMailAttachments& list,
                                    LegacyIconViewItem*& item, LegacyIconView*& view);
  // Opens the attachment with the desktop's program from a private copy that lives until the program
  // ends; programs, scripts and launchers are refused. Failures show the "Attachment Open" box.
  static void AttachmentOpen(PMailAttachments& list, LegacyIconViewItem*& item, LegacyIconView*& view,
                             QWidget* parent);
  // Saves the attachment where the member chooses, proposing its bare name in the folder of the last
  // save; an existing file is replaced only after the member agreed.
  static void AttachmentSave(PMailAttachments& list, LegacyIconViewItem*& item, LegacyIconView*& view,
                             QWidget* parent);
  // Removes the copies AttachmentOpen made; run when the program ends.
  static void RemoveAttachmentCopies();

  // What a printing thread owns: the HTML text, the printer and the painter already begun on it; the
  // widget lends its palette and the edit its font and style sheet.
  struct PrintJob
  {
    QWidget* widget = nullptr;
    QString* html = nullptr;
    QPrinter* printer = nullptr;
    QPainter* painter = nullptr;
    QTextEdit* edit = nullptr;
  };
  // Prints the HTML page after page within one-inch margins, each page numbered below its text at
  // the right; nothing without a widget or an edit.
  static void PrintMessage(QWidget* widget, QPrinter& printer, QPainter& painter, QString& html, QTextEdit* edit);
  // Runs a PrintJob (a null job does nothing) and deletes it with its painter, printer and text.
  static void PrintThreadExecute(void* job);

  // The message in a window of its own, captioned with its subject.
  static ReadPanel* ShowMessage(xcptref<Message> message);

public:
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
  void readAttachmentViewContextMenuRequested(LegacyIconViewItem* item, QPoint const& globalPos) override;
  void readAttachmentViewDoubleClicked(LegacyIconViewItem* item) override;
  void attachmentOpen() override;
  void attachmentSave() override;
  void printButtonClicked() override;
  void startWizardClicked() override;

protected:
  // The one-message window.
  ReadPanel(QWidget* parent, xcptref<Message>& message, unsigned flags);
  // Shown (also as the current tab) and hidden, it tells the main window which edit commands it offers.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void initialize();
  void hideStatusBar();
  // The held message, or in the Trash Can the message its wrapper keeps (null without one).
  xcptref<Message> shownMessage() const;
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
  LegacyIconViewItem* mSelectedAttachmentItem = nullptr;
};
