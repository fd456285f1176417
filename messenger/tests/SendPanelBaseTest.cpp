// The composer form: its three rows, the three tool bars with the font list and size inside the
// formatting one, the exclusive alignment group, the connections and tab order, the start state, and
// the form's four edge cases.
#include "messenger/SendPanelBase.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/tests/FormTable.h"

#include "controls/LegacyIconView.h"
#include "controls/QtComboBox.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWhatsThis>

namespace
{
// Builds a composer form, reads its widgets, actions, layouts and connections back, and then
// drives it with clicks and key strokes. The first test compares a new form with tables of
// expected values, so a change to the form's texts, order or wiring needs the same change in the
// tables. The second swaps in a subclass that logs two of the slots, which shows where a click
// ends up and in what order. The third runs the form's own slot for help mode and turns that mode
// off again. The tests share no form: each builds its own as a local variable.
class SendPanelBaseTest : public FormTest
{
};

// Stands in for the form where a test needs to see slots being called. The form's connections
// reach these overrides because both slots are virtual; the logged slots no longer do the base
// class's work.
class RecordingSendPanel : public SendPanelBase
{
public:
  // Both slots write to this one list, so it also records the order between sends and alignment
  // changes.
  QStringList calls;
  void sendButtonActivated() override { calls << "send"; }
  // Logs the name of the action that was passed in, so an entry such as "align mAlignRightButton"
  // proves which button was reported.
  void changeAlignment(QAction* align) override { calls << "align " + align->objectName(); }
};

// Collects the titles of the three tool bars and checks their area on the way. The bars carry no
// object name, so they are reached through the form's members and told apart by title. The checks
// inside are EXPECTs: a failure is reported and the list is still returned.
QStringList toolBarTitles(SendPanelBase const& form)
{
  QStringList titles;
  for (QToolBar const* bar : {form.toolBar, form.formattingToolBar, form.helpToolBar}) {
    EXPECT_TRUE(bar->objectName().isEmpty());
    // The loop variable points to a const tool bar, and the cast takes that const off for a call
    // that just looks up the area.
    EXPECT_EQ(form.toolBarArea(const_cast<QToolBar*>(bar)), Qt::TopToolBarArea);
    titles << bar->windowTitle();
  }
  return titles;
}
} // namespace

// Reads the start state before the form is shown and before anything is typed, so the values come
// from construction alone.
TEST_F(SendPanelBaseTest, IsBuiltAsDesigned)
{
  SendPanelBase form;
  ExpectFormIdentity(form, "SendPanelBase");
  EXPECT_EQ(form.windowTitle(), "Send");
  // Looks for an existing child on purpose: QMainWindow::statusBar() would create a status bar
  // when there is none, and the check could then never fail.
  EXPECT_NE(form.findChild<QStatusBar*>(), nullptr);
  EXPECT_EQ(form.centralWidget()->objectName(), "qt_central_widget");
  // expandedTo takes the larger value for width and height separately, because fonts and style can
  // push the minimum above the design size. A hint of 640 by 400 would make the expected size 640
  // by 529.
  EXPECT_EQ(form.size(), QSize(629, 529).expandedTo(form.minimumSizeHint()));

  // These three are the parent names used in the table: input widgets sit in the central widget,
  // and most actions belong to the form. The three alignment actions are children of their action
  // group instead.
  char const* const central = "qt_central_widget";
  char const* const panel = "SendPanelBase";
  char const* const group = "mAlignTextActionGroup";
  char const* const alignHelp = "Click here to switch the alignment of the message.  If you already have a message "
                                "typed, you will have to highlight the text you want to change.";
  // A row gives object name, class and parent name, then the texts where the row has them. The
  // font list and the size box have an empty parent name because the formatting bar that holds
  // them is unnamed; the parentWidget checks further down tie them to that bar.
  ExpectFormTable(
    form,
    {{"mToEditableCombo", "QtComboBox", central, nullptr, "",
      "Type the Vesk member name of the individual to whom you wish to send a message.  You can also use the "
      "drop-down list of Vesk member names."},
     {"mBigSendButton", "QPushButton", central, "&Send"},
     {"mSubjectEdit", "QLineEdit", central, "", "", "Type a brief statement regarding the subject of the message here."},
     {"mToText", "QLabel", central, "To:"},
     {"TextLabel7", "QLabel", central, "Subject:"},
     {"Splitter2", "QSplitter", central},
     {"mSendBody", "RovivevuRichTextEditControl", "Splitter2", nullptr, "", "Type the text of your message here."},
     {"mSendAttachmentView", "LegacyIconView", "Splitter2"},
     {"mPreferenceCheckBox", "QCheckBox", central, "Preference Check Box"},
     {"mOkButton", "QPushButton", central, "&OK", "", "Click here to send the message above."},
     {"mCancelButton", "QPushButton", central, "Ca&ncel", "", "Click here to close the message without saving or sending."},
     {"mHelpPushButton", "QPushButton", central, "&Help", "", "Click here to view on-line help for this screen."},
     {"mSendButton", "QAction", panel, "&Send", "Send",
      "Click here to send the message to the recipient in the \"To\" field."},
     {"mClearButton", "QAction", panel, "&Clear", "Clear", "Click here to clear all of the text written in the message."},
     {"mAttachButton", "QAction", panel, "&Attach", "Attach",
      "Click here to select a file to attach to your message.  A browse dialog box will appear for you to select the "
      "location of the item you wish to attach."},
     {"mBoldButton", "QAction", panel, "Make the hilited text boldface.", "Make the hilited text boldface.",
      "Click here to boldface the hilited text."},
     {"mItalicButton", "QAction", panel, "Make the hilited text italicized.", "Make the hilited text italicized.",
      "Click here to italicize the hilited text."},
     {"mUnderlineButton", "QAction", panel, "Make the hilited text underlined.", "Make the hilited text underlined.",
      "Click here to underline the hilited text."},
     {"mWhatsThisButton", "QAction", panel, "Context-Sensitive Help", "Context-Sensitive Help",
      "Click here to put the cursor in \"What's This\" help mode. You will be given specific help on the next input "
      "item you click on."},
     {"mHelpButton", "QAction", panel, "&Help", "On-line Help", "Click here to view on-line help for this screen."},
     {"mCopyButton", "QAction", panel, "Copy", "Copy (Ctrl+C)",
      "Click here to copy the highlighted text you have selected below.  The copied text will be placed on the "
      "program's clipboard.  You may access the copied text and place it in an additional location using the paste "
      "function."},
     {"mCutButton", "QAction", panel, "Cut", "Cut (Ctrl+X)",
      "Click here to \"cut\" the highlighted text you have selected below.  The \"cut\" text will be removed from "
      "the screen and placed on the program's clipboard.  You may access the cut text and place it in a different "
      "location using the paste function."},
     {"mPaste", "QAction", panel, "Paste", "Paste (Ctrl+V)",
      "Click here to paste the text you placed on the clipboard using either the cut or copy functions."},
     {"mUndoButton", "QAction", panel, "Undo", "Undo", "Click here to undo your most recent command."},
     {"mRedoButton", "QAction", panel, "Redo", "Redo", "Click here to reinstate the changes you just undid."},
     {"mAlignLeftButton", "QAction", group, "Left-align text", "Left-align text", alignHelp},
     {"mAlignCenterButton", "QAction", group, "Center-align text", "Center-align text", alignHelp},
     {"mAlignRightButton", "QAction", group, "Right-align text", "Right-align text", alignHelp},
     {"mFontColorButton", "QAction", panel, "Change font color", "Change font color",
      "Click here to change the font color of the highlighted text."},
     {"mFontComboBox", "QComboBox", ""},
     {"mFontSizeSpinBox", "QSpinBox", ""}});

  // One row of the start state of an action: what triggers it, whether it can be used, and whether
  // it is a toggle that is already on.
  struct ActionState
  {
    QAction* action;
    char const* shortcut;
    bool enabled;
    bool checkable;
    bool checked;
  };
  // Cut, copy, undo and redo start disabled while paste starts enabled. Six actions are checkable,
  // the three text styles and the three alignments, and of these left alignment alone starts
  // checked.
  for (ActionState const& expected : std::vector<ActionState>{{form.mSendButton, "Ctrl+S", true, false, false},
                                                              {form.mClearButton, "Ctrl+D", true, false, false},
                                                              {form.mAttachButton, "Ctrl+Shift+I", true, false, false},
                                                              {form.mBoldButton, "Ctrl+B", true, true, false},
                                                              {form.mItalicButton, "Ctrl+I", true, true, false},
                                                              {form.mUnderlineButton, "Ctrl+U", true, true, false},
                                                              {form.mWhatsThisButton, "", true, false, false},
                                                              {form.mHelpButton, "", true, false, false},
                                                              {form.mCopyButton, "", false, false, false},
                                                              {form.mCutButton, "", false, false, false},
                                                              {form.mPaste, "", true, false, false},
                                                              {form.mUndoButton, "", false, false, false},
                                                              {form.mRedoButton, "", false, false, false},
                                                              {form.mAlignLeftButton, "Ctrl+L", true, true, true},
                                                              {form.mAlignCenterButton, "Ctrl+E", true, true, false},
                                                              {form.mAlignRightButton, "Ctrl+R", true, true, false},
                                                              {form.mFontColorButton, "", true, false, false}}) {
    // Adds the action's name to failure messages, since the same five checks run for every row and
    // would otherwise look alike.
    SCOPED_TRACE(expected.action->objectName().toStdString());
    // Both sides are key sequences, so the keys are compared and not the way the shortcut is
    // spelled.
    EXPECT_EQ(expected.action->shortcut(), QKeySequence(QString::fromLatin1(expected.shortcut)));
    EXPECT_EQ(expected.action->isEnabled(), expected.enabled);
    EXPECT_EQ(expected.action->isCheckable(), expected.checkable);
    EXPECT_EQ(expected.action->isChecked(), expected.checked);
    // Proves that an icon was set, not which one it is.
    EXPECT_FALSE(expected.action->icon().isNull());
  }
  // Exclusive means that checking one action unchecks the one checked before; the second test
  // relies on this when it switches from left to center to right.
  EXPECT_TRUE(form.mAlignTextActionGroup->isExclusive());
  // The lists are compared in order, so the actions must also join the group as left, center,
  // right.
  EXPECT_EQ(form.mAlignTextActionGroup->actions(),
            (QList<QAction*>{form.mAlignLeftButton, form.mAlignCenterButton, form.mAlignRightButton}));

  EXPECT_EQ(toolBarTitles(form), (QStringList{"Tools", "Formatting Toolbar", "Help Toolbar"}));
  // A break before the formatting bar puts it on a row of its own below the first bar.
  EXPECT_TRUE(form.toolBarBreak(form.formattingToolBar));
  // The list is in bar order and "|" stands between the message actions and the editing actions,
  // so moving a button fails here even if its action is unchanged.
  EXPECT_EQ(ToolBarContents(form.toolBar), (QStringList{"mSendButton", "mClearButton", "mAttachButton", "|", "mCutButton",
                                                        "mCopyButton", "mPaste", "mUndoButton", "mRedoButton"}));
  // The indexes 8, 9 and 11 below are positions on this bar. An entry added or removed ahead of
  // them shifts them, and the count and the indexes then have to change together.
  EXPECT_EQ(ToolBarContents(form.formattingToolBar).size(), 12);
  EXPECT_EQ(form.mFontComboBox->parentWidget(), form.formattingToolBar);
  EXPECT_EQ(form.mFontSizeSpinBox->parentWidget(), form.formattingToolBar);
  QList<QAction*> const formatting = form.formattingToolBar->actions();
  // A widget placed on a tool bar is represented there by an action, so the bar's action list has
  // an entry for it, and widgetForAction leads from that entry back to the widget.
  EXPECT_EQ(form.formattingToolBar->widgetForAction(formatting[8]), form.mFontComboBox);
  EXPECT_EQ(form.formattingToolBar->widgetForAction(formatting[9]), form.mFontSizeSpinBox);
  EXPECT_EQ(formatting[11], form.mFontColorButton);
  EXPECT_EQ(ToolBarContents(form.helpToolBar), (QStringList{"mWhatsThisButton", "mHelpButton"}));
  EXPECT_FALSE(form.mFontComboBox->isEditable());
  // The limits 6 and 80 are inclusive; the second test checks how values on and beyond them are
  // treated.
  EXPECT_EQ(form.mFontSizeSpinBox->minimum(), 6);
  EXPECT_EQ(form.mFontSizeSpinBox->maximum(), 80);
  EXPECT_EQ(form.mFontSizeSpinBox->value(), 10);
  // The suffix is display text: the box shows "10pt." while value() gives 10.
  EXPECT_EQ(form.mFontSizeSpinBox->suffix(), "pt.");

  // Only direct items are named, so the nested Layout13 and layout4 count as one item each, and
  // their own contents are checked separately below.
  EXPECT_EQ(DescribeLayout(form, "SendPanelBaseLayout"), "V 11 6: Layout13 Splitter2 layout4");
  EXPECT_EQ(DescribeLayout(form, "Layout11"), "H 0 6: mToEditableCombo mBigSendButton");
  EXPECT_EQ(DescribeLayout(form, "layout4"), "H 0 6: mPreferenceCheckBox ~ mOkButton mCancelButton mHelpPushButton");
  auto* const grid = form.findChild<QGridLayout*>("Layout13");
  // An ASSERT, because the following lines use the pointer: without the grid the test must stop
  // here.
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->contentsMargins(), QMargins(0, 0, 0, 0));
  EXPECT_EQ(grid->spacing(), 6);
  // Positions are row, then column: labels are in column 0 and inputs in column 1. The first input
  // cell holds a nested layout with the combo box and the send button, which is why it is read
  // with layout() and not widget().
  EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), form.mToText);
  EXPECT_EQ(grid->itemAtPosition(0, 1)->layout()->objectName(), "Layout11");
  EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), form.TextLabel7);
  EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), form.mSubjectEdit);
  EXPECT_EQ(form.Splitter2->orientation(), Qt::Vertical);
  // In a vertical splitter index 0 is the upper pane, so the message text is above the
  // attachments.
  EXPECT_EQ(form.Splitter2->widget(0), form.mSendBody);
  EXPECT_EQ(form.Splitter2->widget(1), form.mSendAttachmentView);

  EXPECT_TRUE(form.mToEditableCombo->isEditable());
  // With NoInsert, a name typed into the editable box and confirmed with Enter is not added to the
  // drop-down list.
  EXPECT_EQ(form.mToEditableCombo->insertPolicy(), QComboBox::NoInsert);
  EXPECT_FALSE(form.mToEditableCombo->duplicatesEnabled());
  EXPECT_NE(form.mToEditableCombo->completer(), nullptr);
  EXPECT_EQ(form.mToEditableCombo->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
  EXPECT_EQ(form.mToEditableCombo->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  for (QPushButton* button : {form.mBigSendButton, form.mOkButton, form.mCancelButton, form.mHelpPushButton}) {
    EXPECT_EQ(button->maximumSize(), QSize(70, 25));
    EXPECT_FALSE(button->icon().isNull());
  }
  // QPushButton derives this shortcut from the ampersand in "&Send". Changing the text resets it,
  // so a new label without that mnemonic would lose Alt+S. The tool bar action has its own
  // shortcut, Ctrl+S.
  EXPECT_EQ(form.mBigSendButton->shortcut(), QKeySequence("Alt+S"));
  EXPECT_EQ(form.mToText->minimumWidth(), 45);
  EXPECT_EQ(form.TextLabel7->minimumWidth(), 45);
  // WheelFocus lets the text take the focus by Tab, by a click and by the mouse wheel.
  EXPECT_EQ(form.mSendBody->focusPolicy(), Qt::WheelFocus);
  EXPECT_EQ(form.mSendAttachmentView->itemTextPos(), LegacyIconView::Right);
  EXPECT_EQ(form.mSendAttachmentView->arrangement(), LegacyIconView::TopToBottom);
  // From here on the checks show that a new form holds no input: no tick, no text, no recipient,
  // no attachment.
  EXPECT_FALSE(form.mPreferenceCheckBox->isChecked());
  EXPECT_TRUE(form.mSendBody->toPlainText().isEmpty());
  EXPECT_TRUE(form.mSubjectEdit->text().isEmpty());
  EXPECT_TRUE(form.mToEditableCombo->currentText().isEmpty());
  EXPECT_EQ(form.mSendAttachmentView->count(), 0);

  // Signals come first, then the slots, and the order counts. Parameter types are in Qt's
  // normalized spelling: a const QPoint& appears as QPoint here, while the connection table below
  // writes it out.
  EXPECT_EQ(DeclaredMethods(form),
            (QStringList{"signal enableEditRedo(bool)", "signal enableEditCut(bool)", "signal enableEditCopy(bool)",
                         "signal enableEditUndo(bool)", "public slot attachButtonActivated()",
                         "public slot clearButtonActivated()", "public slot helpButtonActivated()",
                         "public slot sendAttachmentViewContextMenuRequested(LegacyIconViewItem*,QPoint)",
                         "public slot sendButtonActivated()", "public slot whatsThisButtonActivated()",
                         "public slot okButtonClicked()", "public slot cancelButtonClicked()",
                         "public slot helpPushButtonClicked()", "public slot attachmentOpen()",
                         "public slot mSendAttachmentView_doubleClicked(LegacyIconViewItem*)",
                         "public slot attachmentDelete()", "public slot copySendPanelAvailable(bool)",
                         "public slot copySelectedToClipboard()", "public slot cutToClipboard()",
                         "public slot undoEditing()", "public slot pasteFromClipboard()",
                         "public slot undoSendPanelAvailable(bool)", "public slot redoSendPanelAvailable(bool)",
                         "public slot redoButtonActivated()", "public slot changeAlignment(QAction*)",
                         "public slot alignmentChanged(int)", "public slot updateFontSpecs()",
                         "public slot changeFontColor()", "protected slot languageChange()"}));
  // The order differs from the layout: the big send button is next to the recipient on screen, but
  // Tab reaches it after the attachments.
  ExpectTabOrder(form, {"mToEditableCombo", "mSubjectEdit", "mSendBody", "mSendAttachmentView", "mBigSendButton",
                        "mOkButton", "mCancelButton", "mHelpPushButton"});
  ExpectLanguageChangeKeepsTexts(form);
  ShowAndSave(form, "send-panel-form");

  // A row is sender, signal, receiver and slot; an empty receiver goes with a slot of the form
  // itself. The kind of signal matters: toggled and valueChanged also fire when code changes the
  // state, so setting the size from code reaches mSendBody. textActivated and the triggered signal
  // of the group do not fire when code merely sets the font list's current entry or checks an
  // action.
  ExpectConnections(
    form,
    {{"mSendAttachmentView", "contextMenuRequested(LegacyIconViewItem*,const QPoint&)", "",
      "sendAttachmentViewContextMenuRequested(LegacyIconViewItem*,const QPoint&)"},
     {"mSendButton", "triggered()", "", "sendButtonActivated()"},
     {"mClearButton", "triggered()", "", "clearButtonActivated()"},
     {"mAttachButton", "triggered()", "", "attachButtonActivated()"},
     {"mBoldButton", "toggled(bool)", "mSendBody", "setBold(bool)"},
     {"mItalicButton", "toggled(bool)", "mSendBody", "setItalic(bool)"},
     {"mUnderlineButton", "toggled(bool)", "mSendBody", "setUnderline(bool)"},
     {"mWhatsThisButton", "triggered()", "", "whatsThisButtonActivated()"},
     {"mHelpButton", "triggered()", "", "helpButtonActivated()"},
     {"mOkButton", "clicked()", "", "okButtonClicked()"},
     {"mCancelButton", "clicked()", "", "cancelButtonClicked()"},
     {"mHelpPushButton", "clicked()", "", "helpPushButtonClicked()"},
     {"mSendAttachmentView", "doubleClicked(LegacyIconViewItem*)", "", "mSendAttachmentView_doubleClicked(LegacyIconViewItem*)"},
     {"mCopyButton", "triggered()", "", "copySelectedToClipboard()"},
     {"mUndoButton", "triggered()", "", "undoEditing()"},
     {"mPaste", "triggered()", "", "pasteFromClipboard()"},
     {"mCutButton", "triggered()", "", "cutToClipboard()"},
     {"mRedoButton", "triggered()", "", "redoButtonActivated()"},
     {"mBigSendButton", "clicked()", "", "sendButtonActivated()"},
     {"mAlignTextActionGroup", "triggered(QAction*)", "", "changeAlignment(QAction*)"},
     {"mFontSizeSpinBox", "valueChanged(int)", "mSendBody", "setPointSize(int)"},
     {"mFontComboBox", "textActivated(const QString&)", "mSendBody", "setFamily(const QString&)"},
     {"mFontColorButton", "triggered()", "", "changeFontColor()"},
     {"mSendBody", "cursorPositionChanged()", "", "updateFontSpecs()"},
     {"mSendBody", "redoAvailable(bool)", "", "redoSendPanelAvailable(bool)"},
     {"mSendBody", "copyAvailable(bool)", "", "copySendPanelAvailable(bool)"},
     {"mSendBody", "selectionChanged()", "", "updateFontSpecs()"},
     {"mSendBody", "undoAvailable(bool)", "", "undoSendPanelAvailable(bool)"}});
}

// Shows by behaviour what the first test reads from the connection table, and then tries the
// limits of the size box and the subject line.
TEST_F(SendPanelBaseTest, BothSendsReachOneSlotAndTheAlignmentsExcludeEachOther)
{
  RecordingSendPanel form;
  // The recording subclass has no Q_OBJECT macro, so its meta object is still that of the base
  // class.
  EXPECT_STREQ(form.metaObject()->className(), "SendPanelBase");
  form.show();
  // The button and the tool bar action are different objects that must end in the same slot, hence
  // two equal "send" entries below.
  form.mBigSendButton->click();
  form.mSendButton->trigger();
  // Triggering a checkable action checks it as a mouse click would. Left was checked at the start,
  // so the next lines also prove that the group released it.
  form.mAlignCenterButton->trigger();
  EXPECT_TRUE(form.mAlignCenterButton->isChecked());
  EXPECT_FALSE(form.mAlignLeftButton->isChecked());
  EXPECT_FALSE(form.mAlignRightButton->isChecked());
  form.mAlignRightButton->trigger();
  EXPECT_FALSE(form.mAlignCenterButton->isChecked());
  EXPECT_TRUE(form.mAlignRightButton->isChecked());
  // Two switches give two alignment entries: the action that loses its check adds none, because
  // the group reports triggers and not changes of state.
  EXPECT_EQ(form.calls, (QStringList{"send", "send", "align mAlignCenterButton", "align mAlignRightButton"}));

  // The size refuses what lies outside 6 to 80, typed or set.
  for (auto [typed, shown] : std::vector<std::pair<int, int>>{{5, 6}, {81, 80}, {6, 6}, {80, 80}, {12, 12}}) {
    // setValue moves a value outside the range to the nearest limit: 5 becomes 6 and 81 becomes
    // 80, while 6, 80 and 12 stay as they are.
    form.mFontSizeSpinBox->setValue(typed);
    EXPECT_EQ(form.mFontSizeSpinBox->value(), shown) << typed;
  }
  // The spin box's inner line edit is selected in full so that the keys replace the old number
  // instead of adding digits to it.
  form.mFontSizeSpinBox->findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(form.mFontSizeSpinBox, "99");
  // Pins the upper limit alone; which number is left after typing "99" is not part of the check.
  EXPECT_LE(form.mFontSizeSpinBox->value(), 80);

  // The subject takes 400 characters and no more.
  form.mSubjectEdit->setFocus();
  // One character more than fits, so the last one must be dropped and 400 remain.
  TypeText(form.mSubjectEdit, QString(401, QLatin1Char('s')));
  EXPECT_EQ(form.mSubjectEdit->text().size(), 400);
}

// Uses the plain form, not the recording one, because the form's real slot has to run.
TEST_F(SendPanelBaseTest, WhatsThisPutsTheApplicationIntoHelpMode)
{
  // The name passed to the constructor becomes the object name, which the next line checks.
  SendPanelBase form(nullptr, "composer");
  EXPECT_EQ(form.objectName(), "composer");
  form.show();
  form.mWhatsThisButton->trigger();
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  // Help mode belongs to the application and not to the form. Left on, it would outlive this test
  // and catch the next click in a later one.
  QWhatsThis::leaveWhatsThisMode();
}
