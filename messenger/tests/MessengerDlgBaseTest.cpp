// The messenger page form: its widgets and layouts, the QuickSend row's limits and keys, the alias
// list's empty row, and its connections, the tab change among them.
#include "messenger/MessengerDlgBase.h"
#include "messenger/BuddiesListView.h"
#include "messenger/tests/FormTable.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtComboBox.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QWhatsThis>

namespace
{
// Takes its set-up from FormTest unchanged. Tests that look at structure build MessengerDlgBase
// itself, while those that follow a signal into a slot build the recording subclass below.
class MessengerDlgBaseTest : public FormTest
{
};

// Replaces four virtual slots with versions that only note the call, so the connections made by
// the base constructor end in this list. The base bodies of these four do not run; every other
// slot keeps its base behaviour, which the What's This test relies on.
class RecordingMessengerDlg : public MessengerDlgBase
{
public:
  // One list for all four slots, so it shows the order between different calls as well as their
  // number.
  QStringList calls;
  // A null page is noted as "tab " with no name instead of being dereferenced. A tab change during
  // the base constructor would not arrive here, since virtual calls made there stay in the base
  // class.
  void currentTabChanged(QWidget* page) override { calls << "tab " + (page ? page->objectName() : QString()); }
  void quickSendButtonClicked() override { calls << "quick send"; }
  void allowRedraw() override { calls << "allow"; }
  void preventRedraw() override { calls << "prevent"; }
};

// Shared by the What's This buttons of the In/Out and Aliases pages. It must match the form's text
// character for character.
char const* const kWhatsThisHelp = "Click here to view to put the cursor in \"What's This\" help mode. You will be "
                                   "given specific help on the next input item you click on.";
char const* const kHelpHelp = "Click here to view on-line help for this tab.";
} // namespace

// Checks the form as built, then again after a language change, and only then shows it for the
// pictures. The connections come last and are compared as a table, without triggering them.
TEST_F(MessengerDlgBaseTest, IsBuiltAsDesigned)
{
  MessengerDlgBase form;
  ExpectFormIdentity(form, "MessengerDlgBase");
  EXPECT_EQ(form.windowTitle(), "Vesk Messenger");
  EXPECT_FALSE(form.windowIcon().isNull());
  // As with other forms, the designed size is a lower bound: with a minimum hint of 700 by 300 the
  // expected size would be 700 by 524.
  EXPECT_EQ(form.size(), QSize(645, 524).expandedTo(form.minimumSizeHint()));

  char const* const page = "MessengerDlgBase";
  // The tab pages appear here only as parents; their names and labels are checked with the tab
  // widgets further down. The row of mAliasMembersMultiLineButton ends one column early: its
  // "Click here" text is the tool tip, where most other buttons have it as help text.
  ExpectFormTable(
    form,
    {{"mStatusButton", "QPushButton", page, "", "",
      "This button indicates whether you are in \"online\" or \"offline\" mode.  The button has a yellow plug on it "
      "if you are online, and a red square with an X on it if you are offline."},
     {"mChangeMyStatusButton", "QPushButton", page, "", "", "Click here to change your status."},
     {"mRequestButton", "QPushButton", page, "", "",
      "This button indicates if you have any requests pending for buddy permissions.  The button will have a blue "
      "flag if you have no requests; it will have a gray flag at a 90 degree angle if you have requests pending."},
     {"mChatOrSendButton", "QPushButton", page, "QuickSend", "", "Click here to switch to QuickChat mode."},
     {"Splitter12", "QSplitter", page},
     {"Layout69", "QWidget", "Splitter12"},
     {"TextLabel1", "QLabel", "Layout69", "To:"},
     {"mQuickToEditableCombo", "QtComboBox", "Layout69", nullptr, "",
      "Select the recipient of the \"QuickChat\" or \"QuickSend\" message using the drop-down list of Vesk "
      "members."},
     {"Layout70", "QWidget", "Splitter12"},
     {"TextLabel2", "QLabel", "Layout70", "Message:"},
     {"mQuickMessageEdit", "QLineEdit", "Layout70", "", "", "Type your \"QuickChat\" or \"QuickSend\" message here."},
     {"mQuickSendButton", "QPushButton", page, "", "", "Click here to send the \"QuickSend\" or \"QuickChat\" message."},
     {"mTabs", "QTabWidget", page},
     {"mMessagesFrame", "QFrame", "mMessagesTab"},
     {"mReadFrame", "QFrame", "mReadTab"},
     {"mSendFrame", "QFrame", "mSendTab"},
     {"mContactsTabs", "QTabWidget", "mContactsTab"},
     {"mInOutChatButton", "QPushButton", "mInOutTab", "&Chat", "",
      "Click on this button to request a chat with the contact selected below."},
     {"mInOutSendButton", "QPushButton", "mInOutTab", "&Send", "",
      "Click here to send a message to the contact selected below."},
     {"mInOutStatusButton", "QPushButton", "mInOutTab", "S&tatus", "",
      "Click here to change the status of the contact selected below."},
     {"mInOutWhatsThis", "QPushButton", "mInOutTab", "", "Context-Sensitive Help", kWhatsThisHelp},
     {"mInOutHelp", "QPushButton", "mInOutTab", "", "On-line Help", kHelpHelp},
     {"mInOutList", "BuddiesListView", "mInOutTab"},
     {"TextLabel4", "QLabel", "mAliasesTab", "Name:"},
     {"mAliasNameEdit", "QLineEdit", "mAliasesTab", "", "", "Enter the alias you wish to name the new group."},
     {"TextLabel5", "QLabel", "mAliasesTab", "Member(s):"},
     {"mAliasMembersEdit", "QLineEdit", "mAliasesTab", "", "",
      "Enter the Vesk member name of each member you wish to include in the new \"alias\" group.  Separate each "
      "member name with a comma."},
     {"mAliasMembersMultiLineButton", "QPushButton", "mAliasesTab", "...",
      "Click here to browse for a member to add to the selected alias"},
     {"mSetAliasButton", "QPushButton", "mAliasesTab", "&Set", "", "Click here to save the alias."},
     {"mDeleteAliasButton", "QPushButton", "mAliasesTab", "&Delete", "", "Click here to delete the alias selected below."},
     {"mAliasWhatsThis", "QPushButton", "mAliasesTab", "", "Context-Sensitive Help", kWhatsThisHelp},
     {"mAliasHelp", "QPushButton", "mAliasesTab", "", "On-line Help", kHelpHelp},
     {"mAliasList", "LegacyListView", "mAliasesTab"}});

  // Sizes and size policies.
  struct Limit
  {
    QWidget* widget;
    // Compared exactly, so a height of 32767 must have been set by the form: a widget left alone
    // has Qt's default maximum of 16777215.
    QSize maximum;
    // False means only that the policy is not checked in this loop, not that the button may have
    // any policy.
    bool fixed;
  };
  for (Limit const& limit : {Limit{form.mStatusButton, {30, 20}, true}, Limit{form.mChangeMyStatusButton, {25, 20}, true},
                             Limit{form.mRequestButton, {22, 20}, true}, Limit{form.mChatOrSendButton, {70, 20}, false},
                             Limit{form.mInOutChatButton, {80, 32767}, false},
                             Limit{form.mInOutSendButton, {80, 32767}, false},
                             Limit{form.mInOutStatusButton, {80, 32767}, false},
                             Limit{form.mInOutWhatsThis, {28, 32767}, true}, Limit{form.mInOutHelp, {28, 32767}, true},
                             Limit{form.mAliasWhatsThis, {28, 32767}, true}, Limit{form.mAliasHelp, {28, 32767}, true},
                             Limit{form.mAliasMembersMultiLineButton, {20, 32767}, false}}) {
    // Twelve buttons share these checks, so the name is needed to tell which one failed.
    SCOPED_TRACE(limit.widget->objectName().toStdString());
    EXPECT_EQ(limit.widget->maximumSize(), limit.maximum);
    if (limit.fixed) {
      EXPECT_EQ(limit.widget->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    }
  }
  // Kept out of the loop because its policy is mixed: it may expand sideways and is fixed in
  // height. The maximum width of 22 still limits how far it grows.
  EXPECT_EQ(form.mQuickSendButton->maximumSize(), QSize(22, 20));
  EXPECT_EQ(form.mQuickSendButton->sizePolicy(), QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
  // Only the height has a lower bound; a minimum width of 0 leaves the width to the layout, up to
  // the maximum of 20 checked above.
  EXPECT_EQ(form.mAliasMembersMultiLineButton->minimumSize(), QSize(0, 26));
  EXPECT_EQ(form.mAliasNameEdit->sizePolicy(), QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
  EXPECT_EQ(form.mQuickToEditableCombo->sizePolicy(), QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
  // Checks only that a picture is set. mStatusButton, mChangeMyStatusButton and mRequestButton are
  // not in the list, so nothing is stated about theirs.
  for (QPushButton* pictured : {form.mQuickSendButton, form.mInOutChatButton, form.mInOutSendButton,
                                form.mInOutStatusButton, form.mInOutWhatsThis, form.mInOutHelp, form.mSetAliasButton,
                                form.mDeleteAliasButton, form.mAliasWhatsThis, form.mAliasHelp})
    EXPECT_FALSE(pictured->icon().isNull()) << pictured->objectName().toStdString();
  // Needed by the connection to chatOrSendButtonToggled(bool): a button that is not checkable
  // never emits toggled.
  EXPECT_TRUE(form.mChatOrSendButton->isCheckable());
  EXPECT_EQ(form.Splitter12->orientation(), Qt::Horizontal);
  EXPECT_EQ(form.Splitter12->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(form.Splitter12->midLineWidth(), 1);
  EXPECT_EQ(form.TextLabel1->margin(), 2);
  EXPECT_EQ(form.TextLabel2->margin(), 3);
  // The three frames are empty places in their tabs. A layout would count among children() too, so
  // the form must leave them without widgets and without a layout.
  for (QFrame* frame : {form.mMessagesFrame, form.mReadFrame, form.mSendFrame}) {
    EXPECT_EQ(frame->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
    EXPECT_TRUE(frame->children().isEmpty());
  }

  // The recipient combo.
  EXPECT_TRUE(form.mQuickToEditableCombo->isEditable());
  EXPECT_EQ(form.mQuickToEditableCombo->maxVisibleItems(), 12);
  // With NoInsert, pressing Return on a typed name does not add it to the drop-down list, so
  // typing a recipient leaves the list of members as it was.
  EXPECT_EQ(form.mQuickToEditableCombo->insertPolicy(), QComboBox::NoInsert);
  EXPECT_FALSE(form.mQuickToEditableCombo->duplicatesEnabled());
  // Qt gives an editable combo a completer by default; null would mean that completion had been
  // switched off.
  EXPECT_NE(form.mQuickToEditableCombo->completer(), nullptr);

  // The lists: the buddies' three columns, and one empty alias row.
  EXPECT_EQ(form.mInOutList->columns(), 3);
  EXPECT_EQ(form.mInOutList->columnText(0), "Buddy");
  EXPECT_EQ(form.mInOutList->columnText(1), "Return Time");
  EXPECT_EQ(form.mInOutList->columnText(2), "Comments");
  for (int column = 0; column < 3; ++column)
    EXPECT_EQ(form.mInOutList->columnWidthMode(column), LegacyListView::Maximum);
  EXPECT_EQ(form.mInOutList->selectionMode(), LegacyListView::Extended);
  EXPECT_TRUE(form.mInOutList->allColumnsShowFocus());
  EXPECT_TRUE(form.mInOutList->showSortIndicator());
  EXPECT_EQ(form.mAliasList->columns(), 2);
  EXPECT_EQ(form.mAliasList->columnText(0), "Alias");
  EXPECT_EQ(form.mAliasList->columnText(1), "Member(s)");
  EXPECT_TRUE(form.mAliasList->allColumnsShowFocus());
  EXPECT_TRUE(form.mAliasList->showSortIndicator());
  // Used after construction and again after the language change. A failed ASSERT leaves only the
  // lambda, which protects the firstChild() calls while the rest of the test goes on. The capture
  // by reference makes each call look at the list as it is then.
  auto expectOneEmptyAlias = [&] {
    ASSERT_EQ(form.mAliasList->childCount(), 1);
    EXPECT_TRUE(form.mAliasList->firstChild()->text(0).isEmpty());
    EXPECT_TRUE(form.mAliasList->firstChild()->text(1).isEmpty());
  };
  expectOneEmptyAlias();

  // The tabs, in order.
  QStringList tabs;
  // Joins object name and label into one text per page, so a swapped order, a wrong page and a
  // wrong label all show in one comparison. Name and label can differ: mContactsTab is labelled
  // "Buddies".
  for (int index = 0; index < form.mTabs->count(); ++index)
    tabs << form.mTabs->widget(index)->objectName() + " " + form.mTabs->tabText(index);
  EXPECT_EQ(tabs, (QStringList{"mMessagesTab Messages", "mReadTab Read", "mSendTab Send", "mContactsTab Buddies"}));
  // An index without a page gives an empty label and a null widget, so a missing inner tab fails
  // these checks without a crash.
  EXPECT_EQ(form.mContactsTabs->tabText(0), "In/Out");
  EXPECT_EQ(form.mContactsTabs->widget(0), form.mInOutTab);
  EXPECT_EQ(form.mContactsTabs->tabText(1), "Aliases");
  EXPECT_EQ(form.mContactsTabs->widget(1), form.mAliasesTab);

  // Goes from the outside in: the form's layout names Layout71, whose row contains Splitter12, and
  // the splitter holds Layout69 and Layout70. Moving a widget therefore usually changes the lines
  // of two layouts.
  EXPECT_EQ(DescribeLayout(form, "MessengerDlgBaseLayout"), "V 10 5: Layout71 mTabs");
  EXPECT_EQ(DescribeLayout(form, "Layout71"),
            "H 0 6: mStatusButton mChangeMyStatusButton mRequestButton mChatOrSendButton Splitter12 mQuickSendButton");
  EXPECT_EQ(DescribeLayout(form, "Layout69"), "H 0 0: TextLabel1 mQuickToEditableCombo");
  EXPECT_EQ(DescribeLayout(form, "Layout70"), "H 0 0: TextLabel2 mQuickMessageEdit");
  EXPECT_EQ(DescribeLayout(form, "mMessagesTabLayout"), "V 0 6: mMessagesFrame");
  EXPECT_EQ(DescribeLayout(form, "mReadTabLayout"), "V 0 6: mReadFrame");
  EXPECT_EQ(DescribeLayout(form, "mSendTabLayout"), "V 0 6: mSendFrame");
  EXPECT_EQ(DescribeLayout(form, "mContactsTabLayout"), "V 11 6: mContactsTabs");
  EXPECT_EQ(DescribeLayout(form, "mInOutTabLayout"), "V 11 6: Layout8 mInOutList");
  EXPECT_EQ(DescribeLayout(form, "Layout8"), "H 0 6: mInOutChatButton mInOutSendButton mInOutStatusButton ~ Layout7");
  EXPECT_EQ(DescribeLayout(form, "Layout7"), "H 0 0: mInOutWhatsThis mInOutHelp");
  EXPECT_EQ(DescribeLayout(form, "mAliasesTabLayout"), "V 11 6: Layout10 mAliasList");
  // The row nests two smaller ones: Layout12 keeps the members' field together with its browse
  // button, and Layout9 holds the two help buttons.
  EXPECT_EQ(DescribeLayout(form, "Layout10"),
            "H 0 6: TextLabel4 mAliasNameEdit TextLabel5 Layout12 mSetAliasButton mDeleteAliasButton Layout9");
  EXPECT_EQ(DescribeLayout(form, "Layout12"), "H 0 0: mAliasMembersEdit mAliasMembersMultiLineButton");
  EXPECT_EQ(DescribeLayout(form, "Layout9"), "H 0 0: mAliasWhatsThis mAliasHelp");

  ExpectLanguageChangeKeepsTexts(form);
  // The row must still be single and empty here. A language change that added it without clearing
  // the list first would give a count of 2.
  expectOneEmptyAlias();
  ShowAndSave(form, "messenger-page-form");
  // mAliasesTab lies inside mContactsTab, so the outer tab is switched first. Changing only the
  // inner one would leave another outer page in the picture.
  form.mTabs->setCurrentWidget(form.mContactsTab);
  saveScreenshot(form, "messenger-page-form-buddies");
  form.mContactsTabs->setCurrentWidget(form.mAliasesTab);
  saveScreenshot(form, "messenger-page-form-aliases");

  // quickSendButtonClicked() is the target of two rows, the button's click and Return in the
  // message field. The change of page in mTabs has no row here; it is checked by switching pages
  // in a test below.
  ExpectConnections(
    form, {{"mQuickSendButton", "clicked()", "", "quickSendButtonClicked()"},
           {"mChatOrSendButton", "toggled(bool)", "", "chatOrSendButtonToggled(bool)"},
           {"mSetAliasButton", "clicked()", "", "setAliasButtonClicked()"},
           {"mDeleteAliasButton", "clicked()", "", "deleteAliasButtonClicked()"},
           {"mAliasList", "selectionChanged(LegacyListViewItem*)", "", "aliasListSelectionChanged(LegacyListViewItem*)"},
           {"mAliasMembersMultiLineButton", "clicked()", "", "aliasMembersMultiLineButtonClicked()"},
           {"mAliasMembersEdit", "returnPressed()", "", "aliasMembersEditReturnPressed()"},
           {"mAliasNameEdit", "returnPressed()", "", "aliasNameEditReturnPressed()"},
           {"mAliasNameEdit", "textChanged(QString)", "", "aliasNameEditTextChanged(QString)"},
           {"mAliasMembersEdit", "textChanged(QString)", "", "aliasMembersEditTextChanged(QString)"},
           {"mAliasList", "clicked(LegacyListViewItem*)", "", "aliasListClicked(LegacyListViewItem*)"},
           {"mRequestButton", "clicked()", "", "requestButtonClicked()"},
           {"mStatusButton", "clicked()", "", "statusButtonClicked()"},
           {"mChangeMyStatusButton", "clicked()", "", "changeMyStatusButtonClicked()"},
           {"mInOutChatButton", "clicked()", "", "inOutChatButtonClicked()"},
           {"mInOutSendButton", "clicked()", "", "inOutSendButtonClicked()"},
           {"mInOutStatusButton", "clicked()", "", "inOutStatusButtonClicked()"},
           {"mInOutList", "selectionChanged()", "", "inOutListSelectionChanged()"},
           {"mInOutList", "contextMenuRequested(LegacyListViewItem*,QPoint,int)", "",
            "inOutListContextMenuRequested(LegacyListViewItem*,QPoint,int)"},
           {"mAliasHelp", "clicked()", "", "aliasHelpClicked()"},
           {"mAliasWhatsThis", "clicked()", "", "aliasWhatsThisClicked()"},
           {"mInOutWhatsThis", "clicked()", "", "inOutWhatsThisClicked()"},
           {"mInOutHelp", "clicked()", "", "inOutHelpClicked()"},
           {"mQuickMessageEdit", "returnPressed()", "", "quickSendButtonClicked()"},
           {"mQuickToEditableCombo", "QtListHide()", "", "allowRedraw()"},
           {"mQuickToEditableCombo", "QtListShow()", "", "preventRedraw()"}});
}

// Follows real input through the form: typed text is cut at each field's limit, and both ways of
// sending reach the same slot.
TEST_F(MessengerDlgBaseTest, TheQuickRowKeepsItsLimitsAndReturnSendsLikeTheButton)
{
  RecordingMessengerDlg form;
  ShowActive(form);
  // Ten characters more than the message field takes. The letter is one QChar but two bytes in
  // UTF-8, so the test also shows that the limit counts characters: a limit of 400 bytes would
  // keep only 200 of them.
  QString const longText = QString(410, QChar(0x0436));
  TypeText(form.mQuickMessageEdit, longText);
  EXPECT_EQ(form.mQuickMessageEdit->text(), longText.left(400));
  // The alias name has its own, shorter limit: of 70 typed characters the first 60 remain.
  TypeText(form.mAliasNameEdit, longText.left(70));
  EXPECT_EQ(form.mAliasNameEdit->text(), longText.left(60));

  QTest::keyClick(form.mQuickMessageEdit, Qt::Key_Return);
  form.mQuickSendButton->click();
  // Exactly two entries, one for the key and one for the click. If Return also pressed a button
  // connected to the slot, there would be three.
  EXPECT_EQ(form.calls, (QStringList{"quick send", "quick send"}));

  // The combo's list opening and closing stops and restarts the page's drawing.
  form.calls.clear();
  // The signals are emitted by hand, so no list opens. This checks where they lead and that the
  // two are not swapped, not when the combo emits them.
  emit form.mQuickToEditableCombo->QtListShow();
  emit form.mQuickToEditableCombo->QtListHide();
  EXPECT_EQ(form.calls, (QStringList{"prevent", "allow"}));
}

// Uses the recorder for the page changes, but the What's This slots are not overridden, so their
// clicks run the form's own code.
TEST_F(MessengerDlgBaseTest, ATabChangeNamesTheNewPageAndTheWhatsThisButtonsDiffer)
{
  RecordingMessengerDlg form;
  form.show();
  // QTabWidget reports only a real change, so each step must go to a page that is not current. The
  // form starts on another page than mReadTab, which makes the first step count.
  form.mTabs->setCurrentWidget(form.mReadTab);
  form.mTabs->setCurrentWidget(form.mContactsTab);
  // Also shows that building and showing the form add no entry of their own.
  EXPECT_EQ(form.calls, (QStringList{"tab mReadTab", "tab mContactsTab"}));

  // Only the In/Out page's button enters "What's This" mode in the form itself.
  form.mAliasWhatsThis->click();
  // The alias button has to be tried first: after the In/Out button the mode would already be on,
  // and this check could not tell who started it.
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
  form.mInOutWhatsThis->click();
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  // The mode belongs to the whole application, not to this form. Left on, it would catch the next
  // click in a later test.
  QWhatsThis::leaveWhatsThisMode();
}

TEST_F(MessengerDlgBaseTest, APageWithANameKeepsIt)
{
  // Declared before the form on purpose: locals are destroyed in reverse order, so the form goes
  // first and leaves its parent's list of children. The other way round, the holder would delete
  // an object that lives on the stack.
  QWidget holder;
  MessengerDlgBase form(&holder, "messenger");
  // The given name takes the place of the default one, which is the class name.
  EXPECT_EQ(form.objectName(), "messenger");
  EXPECT_EQ(form.parentWidget(), &holder);
}
