// The reader form: its three rows, the actions and the tool bar in order, the start state, and the
// connections that reach one slot from two places or two receivers from one action.
#include "messenger/ReadPanelBase.h"
#include "messenger/ReadBodyBrowser.h"
#include "messenger/tests/FormTable.h"

#include "controls/LegacyIconView.h"
#include "controls/QtListViewCombo.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QWhatsThis>

namespace
{
class ReadPanelBaseTest : public FormTest
{
};

class RecordingReadPanel : public ReadPanelBase
{
public:
  QStringList calls;
  void mHelpButton_activated() override { calls << "help"; }
  // What the clipboard held when the reader was told of the copy.
  void copySelectedToClipboard() override { calls << "copy " + QApplication::clipboard()->text(); }
  void openLink(QString const& link) override { calls << "link " + link; }
  void readAttachmentViewDoubleClicked(LegacyIconViewItem* item) override { calls << "open " + item->text(); }
  void readAttachmentViewContextMenuRequested(LegacyIconViewItem* item, QPoint const&) override
  {
    calls << "menu " + (item ? item->text() : QStringLiteral("none"));
  }
};

} // namespace

TEST_F(ReadPanelBaseTest, IsBuiltAsDesigned)
{
  ReadPanelBase form;
  ExpectFormIdentity(form, "ReadPanelBase");
  EXPECT_EQ(form.windowTitle(), "Read");
  EXPECT_TRUE(form.isWindow());
  EXPECT_NE(form.findChild<QStatusBar*>(), nullptr);
  EXPECT_EQ(form.centralWidget()->objectName(), "qt_central_widget");
  EXPECT_EQ(form.size(), QSize(651, 512).expandedTo(form.minimumSizeHint()));
  EXPECT_GE(form.width(), 651);
  EXPECT_GE(form.height(), 512);

  char const* const central = "qt_central_widget";
  char const* const panel = "ReadPanelBase";
  ExpectFormTable(
    form,
    {{"TextLabel13", "QLabel", central, "Folder:"},
     {"mListCombo", "QtListViewCombo", central, nullptr, "",
      "Use the drop-down list to change the folder from which you are viewing."},
     {"mMessageCountText", "QLabel", central, "0 of 0"},
     {"mPreviousButton", "QPushButton", central, "", "Previous Message",
      "Click here to view the previous message in the folder from which you are viewing."},
     {"mNextButton", "QPushButton", central, "", "Next Message",
      "Click here to view the next message in the folder from which you are viewing."},
     {"Splitter5", "QSplitter", central},
     {"mReadBody", "ReadBodyBrowser", "Splitter5"},
     {"mReadAttachmentView", "LegacyIconView", "Splitter5"},
     {"mCloseButton", "QPushButton", central, "Cl&ose"},
     {"mHelpPushButton", "QPushButton", central, "&Help"},
     {"mReplyButton", "QAction", panel, "&Reply", "Reply", "Click this button to reply to the sender."},
     {"mForwardButton", "QAction", panel, "&Forward", "Forward", "Click on this button to forward this message."},
     {"mChatButton", "QAction", panel, "C&hat", "Chat", "Click on this button to request a chat."},
     {"mReadSaveButton", "QAction", panel, "&Save", "Save", "Click on this button to save the message."},
     {"mReadDeleteButton", "QAction", panel, "&Delete", "Delete", "Click on this button to delete this message."},
     {"mPrintButton", "QAction", panel, "&Print", "Print", "Click on this button to print the message."},
     {"mWhatsThisButton", "QAction", panel, "What's This", "What's This",
      "Click here to put the cursor in \"What's This\" help mode. You will be given specific help on the next input "
      "item you click on."},
     {"mHelpButton", "QAction", panel, "&Help", "On-line Help",
      "Click here to access the on-line user's guide.  You can search the index to locate the topic on which you "
      "need help, or browse the Table of Contents."},
     {"mCopyButton", "QAction", panel, "Copy", "Copy ",
      "Click here to copy the highlighted text you have selected below.  The copied text will be placed on the "
      "program's clipboard.  You may access the copied text and place it in an additional location using the paste "
      "function."},
     {"mPasteButton", "QAction", panel, "Paste", "Paste (Ctrl+V)",
      "Click here to paste the text you placed on the clipboard using either the cut or copy functions."},
     {"mCutButton", "QAction", panel, "Cut", "Cut (Ctrl+X)",
      "Click here to \"cut\" the highlighted text you have selected below.  The \"cut\" text will be removed from "
      "the screen and placed on the program's clipboard.  You may access the cut text and place it in a different "
      "location using the paste function."},
     {"mUndoButton", "QAction", panel, "Undo", "Undo", ""},
     {"mStartWizardAction", "QAction", panel, "Start Personal Assistant", "Start Personal Assistant (Ctrl+Shift+W)",
      "Click this button to start a personal assistant for the selected message.  This button will be disabled if "
      "no message is selected."}});

  struct ActionKeys
  {
    QAction* action;
    char const* iconText;
    char const* shortcut;
    bool enabled;
  };
  for (ActionKeys const& expected : std::vector<ActionKeys>{{form.mReplyButton, "&Reply", "Ctrl+R", true},
                                                            {form.mForwardButton, "&Forward", "Ctrl+F", true},
                                                            {form.mChatButton, "C&hat", "Ctrl+H", true},
                                                            {form.mReadSaveButton, "&Save", "Ctrl+S", true},
                                                            {form.mReadDeleteButton, "&Delete", "Ctrl+D", true},
                                                            {form.mPrintButton, "&Print", "", true},
                                                            {form.mWhatsThisButton, "What's This", "", true},
                                                            {form.mHelpButton, "Help", "", true},
                                                            {form.mCopyButton, "Copy", "Ctrl+C", false},
                                                            {form.mPasteButton, "Paste", "", false},
                                                            {form.mCutButton, "Cut", "", false},
                                                            {form.mUndoButton, "Undo", "", false},
                                                            {form.mStartWizardAction, "Assistant", "Ctrl+Shift+W", true}}) {
    SCOPED_TRACE(expected.action->objectName().toStdString());
    EXPECT_EQ(expected.action->iconText(), expected.iconText);
    EXPECT_EQ(expected.action->shortcut(), QKeySequence(QString::fromLatin1(expected.shortcut)));
    EXPECT_EQ(expected.action->isEnabled(), expected.enabled);
    EXPECT_FALSE(expected.action->isCheckable());
    EXPECT_FALSE(expected.action->icon().isNull());
  }
  ASSERT_NE(form.toolBar, nullptr);
  EXPECT_TRUE(form.toolBar->objectName().isEmpty());
  EXPECT_EQ(form.toolBar->windowTitle(), "Tools");
  EXPECT_EQ(form.toolBarArea(form.toolBar), Qt::TopToolBarArea);
  EXPECT_EQ(ToolBarContents(form.toolBar),
            (QStringList{"mReplyButton", "mForwardButton", "mChatButton", "mReadSaveButton", "mReadDeleteButton",
                         "mPrintButton", "|", "mCutButton", "mCopyButton", "mPasteButton", "mUndoButton", "|",
                         "mStartWizardAction", "|", "mWhatsThisButton", "mHelpButton"}));
  EXPECT_EQ(form.menuWidget(), nullptr);

  EXPECT_EQ(DescribeLayout(form, "ReadPanelBaseLayout"), "V 11 6: Layout11 Splitter5 mCloseAndHelpLayout");
  EXPECT_EQ(DescribeLayout(form, "Layout11"), "H 0 6: TextLabel13 mListCombo mMessageCountText mPreviousButton mNextButton");
  EXPECT_EQ(DescribeLayout(form, "mCloseAndHelpLayout"), "H 0 6: ~ mCloseButton mHelpPushButton");
  EXPECT_EQ(form.Splitter5->orientation(), Qt::Vertical);
  EXPECT_EQ(form.Splitter5->widget(0), form.mReadBody);
  EXPECT_EQ(form.Splitter5->widget(1), form.mReadAttachmentView);
  for (QPushButton* step : {form.mPreviousButton, form.mNextButton}) {
    EXPECT_TRUE(step->isFlat());
    EXPECT_EQ(step->maximumSize(), QSize(25, 23));
    EXPECT_FALSE(step->icon().isNull());
  }
  EXPECT_EQ(form.mCloseButton->maximumSize(), QSize(70, 25));
  EXPECT_TRUE(form.mReadBody->isReadOnly());
  EXPECT_EQ(form.mReadBody->lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_EQ(form.mReadBody->palette().color(QPalette::Active, QPalette::Base), QColor(220, 216, 208));
  EXPECT_EQ(form.mReadBody->palette().color(QPalette::Disabled, QPalette::Base), QColor(185, 182, 175));
  EXPECT_EQ(form.mReadBody->palette().color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
  EXPECT_EQ(form.mReadBody->palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::black));
  EXPECT_EQ(form.mReadAttachmentView->palette().color(QPalette::Active, QPalette::Base), QColor(212, 208, 200));
  EXPECT_EQ(form.mReadAttachmentView->palette().color(QPalette::Disabled, QPalette::Text), QColor(128, 128, 128));
  EXPECT_EQ(form.mReadAttachmentView->itemTextPos(), LegacyIconView::Right);
  EXPECT_EQ(form.mReadAttachmentView->arrangement(), LegacyIconView::TopToBottom);
  EXPECT_EQ(form.mReadAttachmentView->count(), 0);
  EXPECT_TRUE(form.mReadBody->toPlainText().isEmpty());

  EXPECT_EQ(DeclaredMethods(form),
            (QStringList{"signal enableEditRedo(bool)", "signal enableEditCut(bool)", "signal enableEditCopy(bool)",
                         "signal enableEditUndo(bool)", "public slot chatButtonClicked()",
                         "public slot forwardButtonClicked()", "public slot nextButtonClicked()",
                         "public slot prevButtonClicked()", "public slot printButtonClicked()",
                         "public slot readAttachmentViewContextMenuRequested(LegacyIconViewItem*,QPoint)",
                         "public slot readAttachmentViewDoubleClicked(LegacyIconViewItem*)",
                         "public slot readDeleteButtonClicked()", "public slot replyButtonClicked()",
                         "public slot attachmentOpen()", "public slot attachmentSave()",
                         "public slot saveButtonActivated()", "public slot folderSelected()",
                         "public slot loadFoldersReq()", "public slot copySelectedToClipboard()",
                         "public slot copyAvailableReadBody(bool)", "public slot mWhatsThisButton_activated()",
                         "public slot mHelpButton_activated()", "public slot openLink(QString)",
                         "public slot startWizardClicked()", "protected slot languageChange()"}));
  ExpectLanguageChangeKeepsTexts(form);
  ShowAndSave(form, "read-panel");

  ExpectConnections(
    form, {{"mReadAttachmentView", "doubleClicked(LegacyIconViewItem*)", "", "readAttachmentViewDoubleClicked(LegacyIconViewItem*)"},
           {"mReadAttachmentView", "contextMenuRequested(LegacyIconViewItem*,const QPoint&)", "",
            "readAttachmentViewContextMenuRequested(LegacyIconViewItem*,const QPoint&)"},
           {"mPreviousButton", "clicked()", "", "prevButtonClicked()"},
           {"mNextButton", "clicked()", "", "nextButtonClicked()"},
           {"mChatButton", "triggered()", "", "chatButtonClicked()"},
           {"mReadDeleteButton", "triggered()", "", "readDeleteButtonClicked()"},
           {"mCloseButton", "clicked()", "", "close()"},
           {"mForwardButton", "triggered()", "", "forwardButtonClicked()"},
           {"mReplyButton", "triggered()", "", "replyButtonClicked()"},
           {"mPrintButton", "triggered()", "", "printButtonClicked()"},
           {"mReadSaveButton", "triggered()", "", "saveButtonActivated()"},
           {"mListCombo", "sPathChanged()", "", "folderSelected()"},
           {"mListCombo", "sLoadFolders()", "", "loadFoldersReq()"},
           {"mCopyButton", "triggered()", "mReadBody", "copy()"},
           {"mCopyButton", "triggered()", "", "copySelectedToClipboard()"},
           {"mReadBody", "copyAvailable(bool)", "", "copyAvailableReadBody(bool)"},
           {"mWhatsThisButton", "triggered()", "", "mWhatsThisButton_activated()"},
           {"mHelpButton", "triggered()", "", "mHelpButton_activated()"},
           {"mHelpPushButton", "clicked()", "", "mHelpButton_activated()"},
           {"mReadBody", "linkClicked(const QString&)", "", "openLink(const QString&)"},
           {"mStartWizardAction", "triggered()", "", "startWizardClicked()"}});
}

TEST_F(ReadPanelBaseTest, CopyCopiesTheBodyFirstAndBothHelpsReachOneSlot)
{
  RecordingReadPanel form;
  EXPECT_STREQ(form.metaObject()->className(), "ReadPanelBase");
  form.show();
  QApplication::clipboard()->setText("before");
  form.mReadBody->setPlainText("Meeting moved to Thursday");
  QTextCursor cursor = form.mReadBody->textCursor();
  cursor.setPosition(0);
  cursor.setPosition(7, QTextCursor::KeepAnchor);
  form.mReadBody->setTextCursor(cursor);
  form.mCopyButton->setEnabled(true);
  form.mCopyButton->trigger();
  form.mHelpButton->trigger();
  form.mHelpPushButton->click();
  EXPECT_EQ(form.calls, (QStringList{"copy Meeting", "help", "help"}));

  // The close button closes the panel.
  form.mCloseButton->click();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ReadPanelBaseTest, LinksAndAttachmentsReachTheReaderAndTheBodyStays)
{
  RecordingReadPanel form;
  form.show();
  QApplication::processEvents();
  form.mReadBody->setHtml("<p><a href=\"vesk://contact/17\">the contact</a> and more text</p>");
  QString const body = form.mReadBody->toPlainText();
  emit form.mReadBody->anchorClicked(QUrl("vesk://contact/17"));
  EXPECT_EQ(form.mReadBody->toPlainText(), body);

  auto* const attachment = new LegacyIconViewItem(form.mReadAttachmentView, "minutes.pdf");
  emit form.mReadAttachmentView->doubleClicked(attachment);
  emit form.mReadAttachmentView->contextMenuRequested(nullptr, QPoint(3, 4));
  EXPECT_EQ(form.calls, (QStringList{"link vesk://contact/17", "open minutes.pdf", "menu none"}));
  EXPECT_EQ(form.mMessageCountText->text(), "0 of 0");
  QSignalSpy copyStates(&form, &ReadPanelBase::enableEditCopy);
  EXPECT_TRUE(copyStates.isEmpty());
}

TEST_F(ReadPanelBaseTest, WhatsThisPutsTheApplicationIntoHelpMode)
{
  ReadPanelBase form(nullptr, "reader");
  EXPECT_EQ(form.objectName(), "reader");
  form.show();
  form.mWhatsThisButton->trigger();
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  QWhatsThis::leaveWhatsThisMode();
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
}

TEST_F(ReadPanelBaseTest, ALargerMinimumSizeHintWinsInItsDirection)
{
  QFont const usual = QApplication::font();
  QFont large = usual;
  large.setPointSize(120);
  QApplication::setFont(large);
  ReadPanelBase form;
  QApplication::setFont(usual);
  QSize const hint = form.minimumSizeHint();
  ASSERT_GT(hint.width(), 651);
  EXPECT_EQ(form.width(), hint.width());
  EXPECT_EQ(form.height(), std::max(512, hint.height()));
}
