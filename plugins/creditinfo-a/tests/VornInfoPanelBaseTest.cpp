/*
 * Checks the bare Vorn form with no record or service behind it: its widget tree and first size,
 * its input limits, its texts, its slots and the way the focus moves. Widgets are reached partly
 * as members and partly by object name, so both the members and the names are held fixed here. A
 * subclass that notes its slot calls shows where each button leads, while the plain form shows
 * that the same clicks are harmless there. Each test builds its own form, and they share only the
 * widget application, so their order does not matter.
 */
#include "controls/QtDateEdit.h"
#include "objectwidgets/SmartComboBox.h"
#include "objectwidgets/SmartLineEdit.h"
#include "plugins/creditinfo-a/VornInfoPanelBase.h"
#include "plugins/creditinfo-common/testsupport/FormTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The form with its slots noted, so that a test sees which one a button reaches.
class NotingVornInfoPanel : public VornInfoPanelBase
{
public:
  // Filled in call order and never emptied by the form itself, so a test clears it before each
  // click it wants to judge.
  QStringList called;
  // The slots are virtual, so the connections made by the base form reach these overrides without
  // being made again.
  void notifyClientClicked() override { called << "notifyClientClicked"; }
  void copyAddressClicked() override { called << "copyAddressClicked"; }
  void quickAdd() override { called << "quickAdd"; }
  void previewDeclination() override { called << "previewDeclination"; }
  void previewLetters() override { called << "previewLetters"; }
  void printDeclination() override { called << "printDeclination"; }
  void printLetters() override { called << "printLetters"; }
  void previewClientTermAgreement() override { called << "previewClientTermAgreement"; }
  void printClientTermAgreement() override { called << "printClientTermAgreement"; }
};

class VornInfoPanelBaseTest : public ::testing::Test
{
protected:
  // Qt needs an application object before the first widget is built, and each test builds one at
  // once.
  void SetUp() override { ensureWidgetApplication(); }
};
} // namespace

TEST_F(VornInfoPanelBaseTest, BuildsItsNamedTreeAtItsFirstSize)
{
  VornInfoPanelBase form;
  EXPECT_EQ(form.objectName(), "VornInfoPanelBase");
  EXPECT_EQ(form.layout()->objectName(), "VornInfoPanelBaseLayout");
  EXPECT_EQ(form.windowTitle(), "Vorn Info.");
  // The form starts at 651 by 642 unless its contents need more. With a minimum hint of 700 by
  // 600, for example, the expected size would be 700 by 642.
  EXPECT_EQ(form.size(), QSize(651, 642).expandedTo(form.minimumSizeHint()));
  EXPECT_GE(form.width(), 651);
  // A name passed in replaces the class name as object name, so several forms can be told apart.
  EXPECT_EQ(VornInfoPanelBase(nullptr, "applicant").objectName(), "applicant");

  EXPECT_EQ(form.splitter4->orientation(), Qt::Horizontal);
  // An assertion and not an expectation, because the next lines use both of the splitter's
  // widgets.
  ASSERT_EQ(form.splitter4->count(), 2);
  EXPECT_EQ(form.splitter4->widget(0)->objectName(), "layout57");
  EXPECT_EQ(form.splitter4->widget(1)->objectName(), "layout19");
  // The placeholder must lie inside the history group, at whatever depth, since it marks where the
  // history panel belongs.
  EXPECT_TRUE(form.mHistoryGroup->isAncestorOf(form.mHistoryPlaceholder));
  EXPECT_EQ(form.mQuickAddGroup->maximumHeight(), 65);

  // Object-bound fields where the record reads them, plain ones for the previous address.
  EXPECT_TRUE(dynamic_cast<SmartLineEdit*>(form.findChild<QLineEdit*>("mSSN")));
  EXPECT_TRUE(dynamic_cast<SmartComboBox*>(form.findChild<QComboBox*>("mState")));
  EXPECT_FALSE(dynamic_cast<SmartComboBox*>(form.findChild<QComboBox*>("mPrevState")));
  EXPECT_FALSE(form.mState->isEditable());
  // The list of states is empty in the form as built.
  EXPECT_EQ(form.mState->count(), 0);
  // The date field starts at the current day and not without a date.
  EXPECT_EQ(form.findChild<QtDateEdit*>("mBirthDate")->date(), QDate::currentDate());
  // The names are matched letter by letter, including their uneven spelling, so tidying one up
  // breaks the lookup.
  for (char const* name : {"mFirstNameLabel", "mSSNlabel", "mAddressLine1label", "mPrevZipLabel", "mQuickAddBureaLabel",
                           "mQuickAddBalanceLabel", "mTransUnionScoreLabel"})
    EXPECT_TRUE(form.findChild<QLabel*>(name)) << name;
  // The form's help is given as "What's this?" texts, checked further down, and no widget has a
  // tooltip.
  for (QWidget* child : form.findChildren<QWidget*>())
    EXPECT_TRUE(child->toolTip().isEmpty()) << child->objectName().toStdString();

  showLaidOut(form);
  saveScreenshot(form, "VornInfoPanelBase");
}

TEST_F(VornInfoPanelBaseTest, FieldsRefuseTypingPastTheirLimits)
{
  VornInfoPanelBase form;
  // Pairs an object name with the number of characters its field may hold.
  struct Limit
  {
    char const* name;
    int maxLength;
  };
  Limit const limits[] = {{"mFirstName", 20},    {"mMiddleName", 20},       {"mLastName", 20},
                          {"mSSN", 11},          {"mAddressLine1", 60},     {"mAddressLine2", 60},
                          {"mCity", 30},         {"mZip", 10},              {"mHomeNumber", 20},
                          {"mWorkNumber", 20},   {"mCellNumber", 20},       {"mPrevAddressLine1", 60},
                          {"mPrevAddressLine2", 60}, {"mPrevCity", 30},     {"mPrevZip", 10}};
  for (Limit const& limit : limits)
  {
    auto* edit = form.findChild<QLineEdit*>(limit.name);
    // Stops at the first name that is not found, since the next line types into the field.
    ASSERT_TRUE(edit) << limit.name;
    // Types one character more than allowed: eleven sevens into mZip must leave ten. A digit is
    // used because it suits the number fields as well as the names.
    QTest::keyClicks(edit, QString(limit.maxLength + 1, QLatin1Char('7')));
    EXPECT_EQ(edit->text().size(), limit.maxLength) << limit.name;
  }
  // Minimum and maximum are equal, so the field keeps a width of 75 however the form is resized.
  // The others checked here have only an upper bound tested.
  EXPECT_EQ(form.mZip->minimumWidth(), 75);
  EXPECT_EQ(form.mZip->maximumWidth(), 75);
  EXPECT_EQ(form.mPrevZip->maximumWidth(), 75);
  EXPECT_EQ(form.mState->maximumWidth(), 50);
  EXPECT_EQ(form.mCellNumber->maximumWidth(), 100);

  for (QSpinBox* score : {form.mEquiFaxScore, form.mExperianScore, form.mTransUnionScore})
  {
    EXPECT_EQ(score->minimum(), 0);
    EXPECT_EQ(score->maximum(), 850);
    EXPECT_EQ(score->maximumWidth(), 100);
    // A value out of range is not refused but moved to the nearest bound: 851 becomes 850, and -1
    // becomes 0.
    score->setValue(851);
    EXPECT_EQ(score->value(), 850);
    score->setValue(-1);
    EXPECT_EQ(score->value(), 0);
  }
}

TEST_F(VornInfoPanelBaseTest, SetsEveryTextInLanguageChange)
{
  VornInfoPanelBase form;
  EXPECT_EQ(form.mIdentification->title(), "Identification");
  EXPECT_EQ(form.mCreditScores->title(), "Credit Scores");
  EXPECT_EQ(form.groupBox8->title(), "Client Term Agreement");
  EXPECT_EQ(form.mHistoryGroup->title(), "Credit Report Information");
  EXPECT_EQ(form.mHistoryPlaceholder->title(), "replace this with a VornHistoryPanel");
  EXPECT_TRUE(form.mQuickAddGroup->title().isEmpty());
  EXPECT_EQ(form.mSSNlabel->text(), "Social Security Number");
  EXPECT_EQ(form.mQuickAddBureaLabel->text(), "Bureau");
  EXPECT_EQ(form.mCopyAddress->text(), "Copy all address information from Applicant");
  EXPECT_EQ(form.mQuickAddButton->text(), "Add Credit Item(s)");
  EXPECT_FALSE(form.mQuickAddButton->icon().isNull());
  EXPECT_FALSE(form.mNotifyClient->icon().isNull());
  // The run of spaces inside the text is part of it. The comparison is exact, so it must be kept
  // when the text is edited.
  EXPECT_EQ(form.mSSN->whatsThis(), "Enter the customer's social security number in this field.    The customer's "
                                    "social security number is displayed on the credit bureau letters.");
  EXPECT_EQ(form.mPreviewLetters->whatsThis(),
            "Click this button to preview the customer's credit bureau letters in Microsoft Word.\nNote: you must "
            "have Microsoft Word installed on your computer to preview or print the credit bureau letters.");
  EXPECT_TRUE(form.mPreviewClientTermAgreement->whatsThis().isEmpty());
  // One quick-add help for the group and its eight controls.
  QString const help = form.mQuickAddGroup->whatsThis();
  EXPECT_TRUE(help.startsWith("<p>This group contains the <b>Quick Add</b> feature."));
  EXPECT_TRUE(help.contains("next \"Quick Add\" field."));
  for (QWidget* control : std::vector<QWidget*>{form.mQuickAddEquiFax, form.mQuickAddExperian, form.mQuickAddTransUnion,
                                                form.mQuickAddAccountType, form.mQuickAddCompanyName,
                                                form.mQuickAddAccountNo, form.mQuickAddBalance, form.mQuickAddButton})
    EXPECT_EQ(control->whatsThis(), help) << control->objectName().toStdString();

  // A label is overwritten and then expected back, which shows that languageChange sets the texts
  // itself and that they are not set only once at construction.
  form.mFirstNameLabel->setText(QStringLiteral("changed"));
  // Called by name through the meta-object because the slot is protected and can't be called
  // directly from here.
  QMetaObject::invokeMethod(&form, "languageChange");
  EXPECT_EQ(form.mFirstNameLabel->text(), "First Name");
}

TEST_F(VornInfoPanelBaseTest, DeclaresItsTenSlotsInOrderAndConnectsTheButtonsToThem)
{
  // The comparison covers names, signatures and order at once, so adding, removing or moving a
  // slot has to be repeated here.
  EXPECT_EQ(ownSlots(VornInfoPanelBase::staticMetaObject),
            QStringList({"notifyClientClicked()", "copyAddressClicked()", "quickAdd()", "previewDeclination()",
                         "previewLetters()", "printDeclination()", "printLetters()", "previewClientTermAgreement()",
                         "printClientTermAgreement()", "languageChange()"}));
  QMetaObject const& meta = VornInfoPanelBase::staticMetaObject;
  EXPECT_STREQ(meta.superClass()->className(), "QWidget");
  // Only languageChange is protected among the two looked at. The button slots have to be public,
  // as a derived panel's are called from outside.
  EXPECT_EQ(meta.method(meta.indexOfSlot("languageChange()")).access(), QMetaMethod::Protected);
  EXPECT_EQ(meta.method(meta.indexOfSlot("quickAdd()")).access(), QMetaMethod::Public);

  NotingVornInfoPanel form;
  struct Wire
  {
    QPushButton* button;
    char const* slot;
  };
  // Each button is paired with the bare slot name that the noting form writes down, without the
  // parentheses of a signature.
  Wire const wires[] = {{form.mPreviewLetters, "previewLetters"},
                        {form.mNotifyClient, "notifyClientClicked"},
                        {form.mCopyAddress, "copyAddressClicked"},
                        {form.mQuickAddButton, "quickAdd"},
                        {form.mPreviewDeclination, "previewDeclination"},
                        {form.mPrintDeclination, "printDeclination"},
                        {form.mPrintLetters, "printLetters"},
                        {form.mPreviewClientTermAgreement, "previewClientTermAgreement"},
                        {form.mPrintClientTermAgreement, "printClientTermAgreement"}};
  for (Wire const& wire : wires)
  {
    form.called.clear();
    wire.button->click();
    // The whole list is compared, so a button that is connected twice, or to a second slot, fails
    // just as one that is not connected.
    EXPECT_EQ(form.called, QStringList(wire.slot)) << wire.slot;
  }

  // On the form alone a click does nothing, and says nothing.
  VornInfoPanelBase base;
  // Starts after the form is built, so only warnings from the clicks are counted. A connection to
  // a slot that cannot be found would make Qt print one.
  CapturedWarnings warnings;
  for (QPushButton* button : base.findChildren<QPushButton*>())
    button->click();
  EXPECT_TRUE(warnings.lines.isEmpty()) << warnings.lines.join('\n').toStdString();
}

TEST_F(VornInfoPanelBaseTest, TickingABureauMovesTheFocusOnAndTabFollowsTheChain)
{
  VornInfoPanelBase form;
  form.show();
  form.activateWindow();
  // Qt reports a focus widget only for the active window, so without this wait the focus checks
  // below would fail at random.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  // A check box and the widget that should have the focus after it was toggled.
  struct Move
  {
    QCheckBox* ticked;
    QWidget* next;
  };
  for (Move const& move : {Move{form.mQuickAddEquiFax, form.mQuickAddExperian},
                           Move{form.mQuickAddExperian, form.mQuickAddTransUnion},
                           Move{form.mQuickAddTransUnion, form.mQuickAddAccountType}})
  {
    // Both ticking and clearing move the focus on, so each box is pressed twice, starting from
    // unticked.
    for (bool checked : {true, false})
    {
      // The previous press moved the focus away, so it is put back before each key.
      move.ticked->setFocus();
      QTest::keyClick(move.ticked, Qt::Key_Space);
      EXPECT_EQ(move.ticked->isChecked(), checked);
      EXPECT_EQ(QApplication::focusWidget(), move.next) << move.ticked->objectName().toStdString();
    }
  }

  // The tab order from top to bottom as a user fills in the form. The declination and term
  // agreement buttons are not in this list, so the test says nothing about their place. A new
  // field has to be entered here at its position.
  std::vector<QWidget*> const chain = {
      form.mFirstName,        form.mMiddleName,       form.mLastName,           form.mBirthDate,
      form.mSSN,              form.mEquiFaxScore,     form.mExperianScore,      form.mTransUnionScore,
      form.mAddressLine1,     form.mAddressLine2,     form.mCity,               form.mState,
      form.mZip,              form.mHomeNumber,       form.mWorkNumber,         form.mCellNumber,
      form.mPrevAddressLine1, form.mPrevAddressLine2, form.mPrevCity,           form.mPrevState,
      form.mPrevZip,          form.mQuickAddEquiFax,  form.mQuickAddExperian,   form.mQuickAddTransUnion,
      form.mQuickAddAccountType, form.mQuickAddCompanyName, form.mQuickAddAccountNo, form.mQuickAddBalance,
      form.mQuickAddButton,   form.mPreviewLetters,   form.mPrintLetters,       form.mNotifyClient,
      form.mCopyAddress};
  // The walk must meet the same widgets in the same order, so one skipped or swapped field fails
  // the comparison.
  EXPECT_EQ(tabWalk(chain), chain);
}
