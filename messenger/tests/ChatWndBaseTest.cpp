// The chat window form: its widgets and actions, the transcript's colours, the tool bar and the
// menus titled through their identifiers, Return in the editor, and the connections.
#include "messenger/ChatWndBase.h"
#include "messenger/tests/FormTable.h"

#include "controls/QtTextEditControl.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

namespace
{
// Holds the chat window form against literal tables of its widgets, actions, colours, tool bar and
// menus, then drives it with keys and actions. Each menu bar entry carries a number in its data,
// and languageChange() finds the entries to title by that number; the second test changes the
// numbers to show it. A subclass counts calls of chatSendBtnClicked(), the slot where both mSend
// and Return in mChatEditRE end up.
class ChatWndBaseTest : public FormTest
{
};

// The using-declaration makes languageChange() callable from a test, which needs it on a form
// whose menu entries were changed first.
class RecordingChatWnd : public ChatWndBase
{
public:
  int sends = 0;
  void chatSendBtnClicked() override { ++sends; }
  using ChatWndBase::languageChange;
};

// Gives one line per menu: the entry's number, its text, then the object names of its actions,
// with a bar for a separator. Number 2, text "&Edit" and three actions give "2 &Edit: mCut mCopy
// mPaste". Each entry must have a menu, since menu() is used without a test; an entry without data
// reads as 0.
QStringList menuTitles(QMenuBar* bar)
{
  QStringList titles;
  for (QAction* entry : bar->actions())
  {
    QStringList names;
    for (QAction const* item : entry->menu()->actions())
      names << (item->isSeparator() ? QStringLiteral("|") : item->objectName());
    titles << QString::number(entry->data().toInt()) + " " + entry->text() + ": " + names.join(' ');
  }
  return titles;
}
} // namespace

TEST_F(ChatWndBaseTest, WidgetsActionsAndTheTranscriptsColours)
{
  ChatWndBase form;
  ExpectFormIdentity(form, "ChatWndBase");
  EXPECT_EQ(form.windowTitle(), "Chat");
  EXPECT_GE(form.width(), 373);
  EXPECT_GE(form.height(), 390);
  char const* const central = "qt_central_widget";
  ExpectFormTable(
    form,
    {{"Splitter1", "QSplitter", central},
     {"mTranscriptRE", "QTextEdit", "Splitter1", nullptr, "",
      "The dialog of your chat session will appear here, including any new message received from the person with "
      "whom you are chatting."},
     {"mChatEditRE", "QtTextEditControl", "Splitter1", nullptr, "", "Type your response to the chat session here."},
     {"mSave", "QAction", "mChat", "S&ave", "Save Chat (Alt + A)",
      "Click here to save your chat session.  A \"Select Folder\" dialog box will appear.  Select the Folder to "
      "which you want to save the chat and click \"Save\"."},
     {"mSend", "QAction", "mChat", "&Send", "Send Message (Alt + S)", "Click here to send your message."},
     {"mClose", "QAction", "mChat", "&Close", "Close Chat (Alt + X)", "Click here to close the chat session."},
     {"mCopy", "QAction", "mEdit", "C&opy (Ctrl + C)", "Copy (Ctrl + C)",
      "Click here to copy the highlighted text you have selected below.  The copied text will be placed on the "
      "program's clipboard.  You may access the copied text and place it in an additional location using the paste "
      "function."},
     {"mCut", "QAction", "mEdit", "C&ut (Ctrl + X)", "Cut (Ctrl + X)",
      "Click here to \"cut\" the highlighted text you have selected below.  The \"cut\" text will be removed from "
      "the screen and placed on the program's clipboard.  You may access the cut text and place it in a different "
      "location using the paste function."},
     {"mPaste", "QAction", "mEdit", "&Paste (Ctrl + V)", "Paste (Ctrl + V)",
      "Click here to paste the text you placed on the clipboard using either the cut or copy functions."},
     {"mCascade", "QAction", "mWindows", "&Cascade", "Cascade Chat Windows"},
     {"mTileHorizontaly", "QAction", "mWindows", "Tile &Horizontaly", "Tile Chat Windows horizontaly"},
     {"mTileVerticaly", "QAction", "mWindows", "Tile &Verticaly", "Tile Chat Windows Verticaly"},
     {"mHelpButton", "QAction", "ChatWndBase", "&Help", "On-line Help", "Click here to view on-line help for this screen."}});
  EXPECT_EQ(form.mSave->shortcut(), QKeySequence("Alt+A"));
  EXPECT_EQ(form.mSend->shortcut(), QKeySequence("Alt+S"));
  EXPECT_EQ(form.mClose->shortcut(), QKeySequence("Alt+X"));
  // The "(Ctrl + C)" in its text is a label: the action itself holds no shortcut.
  EXPECT_TRUE(form.mCopy->shortcut().isEmpty());
  EXPECT_EQ(form.mSend->statusTip(), "Send Message");
  EXPECT_EQ(form.mSend->iconText(), "Send");
  EXPECT_EQ(form.Splitter1->orientation(), Qt::Vertical);
  EXPECT_TRUE(form.mTranscriptRE->isReadOnly());
  EXPECT_TRUE(form.mChatEditRE->catchReturn());

  QPalette const colours = form.mTranscriptRE->palette();
  // A QPalette keeps its colours per group, so a background set for the active group alone would
  // change when the window loses focus.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    EXPECT_EQ(colours.color(group, QPalette::Base), QColor(238, 234, 225));
  // Midlight differs between the active and the inactive group, so one group's values cannot stand
  // in for the other's.
  EXPECT_EQ(colours.color(QPalette::Active, QPalette::Midlight), QColor(233, 231, 227));
  EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::Midlight), QColor(243, 239, 230));
  EXPECT_EQ(colours.color(QPalette::Disabled, QPalette::WindowText), QColor(128, 128, 128));
  EXPECT_EQ(colours.color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));

  QToolBar* const bar = form.findChild<QToolBar*>();
  // Stops the test before a null pointer would be used below.
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->windowTitle(), "Toolbar");
  // mWhatsThisButton is checked here and among the connections but has no row in the widget table.
  EXPECT_EQ(ToolBarContents(bar), (QStringList{"mSend", "mSave", "mClose", "|", "mCut", "mCopy", "mPaste", "|",
                                               "mWhatsThisButton", "mHelpButton"}));
  EXPECT_EQ(form.menuBar()->objectName(), "menubar");
  EXPECT_EQ(menuTitles(form.menuBar()),
            (QStringList{"1 C&hat: mSave mSend | mClose", "2 &Edit: mCut mCopy mPaste",
                         "3 &Windows: mCascade mTileHorizontaly mTileVerticaly"}));
  ShowAndSave(form, "chat-window-form");
}

TEST_F(ChatWndBaseTest, MenusAreTitledByIdentifierAndReturnSendsWithoutALineBreak)
{
  RecordingChatWnd form;
  // Without the entries 1 to 3 the menu bar is left as it is.
  QList<QAction*> const entries = form.menuBar()->actions();
  // The numbers 1, 2 and 3 become 11, 12 and 13, so languageChange() finds none of the entries it
  // titles.
  for (QAction* entry : entries)
    entry->setData(entry->data().toInt() + 10);
  // If titles went by position, this text would turn back into "C&hat".
  form.menuBar()->actions().first()->setText("kept");
  form.languageChange();
  EXPECT_EQ(form.menuBar()->actions().first()->text(), "kept");

  ShowActive(form);
  form.mChatEditRE->setFocus();
  TypeText(form.mChatEditRE, QStringLiteral("hello"));
  // The editor catches Return and emits QtReturnKeyPressed() in place of inserting a line break;
  // the form connects that signal to chatSendBtnClicked().
  QTest::keyClick(form.mChatEditRE, Qt::Key_Return);
  EXPECT_EQ(form.sends, 1);
  // The counting slot does not clear the editor, so the text shows exactly what the keys put in:
  // five letters and no line break.
  EXPECT_EQ(form.mChatEditRE->toPlainText(), "hello");
  form.mSend->trigger();
  EXPECT_EQ(form.sends, 2);

  // chatSendBtnClicked() stands in two rows, for mSend and for Return in the editor, while mClose
  // goes straight to close().
  ExpectConnections(form, {{"mSend", "triggered()", "", "chatSendBtnClicked()"},
                           {"mCopy", "triggered()", "", "copyActivated()"},
                           {"mPaste", "triggered()", "", "pasteActivated()"},
                           {"mClose", "triggered()", "", "close()"},
                           {"mCut", "triggered()", "", "cutActivated()"},
                           {"mTranscriptRE", "selectionChanged()", "", "historySelChanged()"},
                           {"mTileVerticaly", "triggered()", "", "chatTileVertically()"},
                           {"mTileHorizontaly", "triggered()", "", "chatTileHorizontally()"},
                           {"mCascade", "triggered()", "", "chatTileCascade()"},
                           {"mSave", "triggered()", "", "chatSaveChat()"},
                           {"mChatEditRE", "selectionChanged()", "", "editorSelChange()"},
                           {"mChatEditRE", "QtReturnKeyPressed()", "", "chatSendBtnClicked()"},
                           {"mWhatsThisButton", "triggered()", "", "mWhatsThisButton_activated()"},
                           {"mHelpButton", "triggered()", "", "mHelpButton_activated()"}});
}
