// The exam designer's form offscreen: its pages and titles, the initial states and ranges, the
// couplings of the check boxes and radio buttons, the bare slots, the tab order and a screenshot of
// each page.
#include "assistants/collaboration/tests/FormTestSupport.h"
#include "assistants/collaboration/tests/SharedPagesTestSupport.h"
#include "assistants/education/panel/EducationImages.h"
#include "assistants/education/tests/ExamTestSupport.h"
#include "assistants/education/panel/educationWizardPanelBase.h"
#include "assistants/education/wizards/ExamWizardBase.h"
#include "controls/LegacyListBox.h"
#include "skillsdk/VesklistView.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace collaborationtest;

namespace
{

// The lists keep the member's column settings, so the form is shown over the member's database.
class ExamWizardBaseTest : public ExamTest
{
protected:
  // The images are set up before a test body builds its form and cleaned up after that form, a
  // local of the body, is gone.
  ExamWizardBaseTest() { initEducationImages(); }
  ~ExamWizardBaseTest() override { cleanupEducationImages(); }

  // As a member it is constructed before the constructor's body runs and destroyed after the
  // destructor's, so it is present during both image calls.
  PluginPicturesServed pictures;
};

TEST_F(ExamWizardBaseTest, PagesTitlesAndInitialStates)
{
  ExamWizardBase form;
  EXPECT_EQ(form.objectName(), "ExamWizardBase");
  EXPECT_EQ(form.windowTitle(), "Exam Designer Assistant");
  EXPECT_TRUE(form.titleFont().bold());
  EXPECT_GE(form.width(), 629);
  EXPECT_GE(form.height(), 599);
  ASSERT_EQ(form.pageCount(), 5);
  // The order of this array is the order of the steps: index 0 must be titled "Step 1 of 5" and
  // index 4 "Step 5 of 5".
  QWidget* const pages[] = {form.mInstructionsPage, form.mExamTypePage, form.mExamPage, form.mPoolPage, form.mQuestionPage};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(form.page(i), pages[i]);
    EXPECT_EQ(form.title(pages[i]), QString("Step %1 of 5").arg(i + 1));
  }
  for (QComboBox* combo : {form.mCopyExistingExamCombo, form.mExportExistingExamCombo, form.mExamNameComboBox}) {
    // Asserted, since itemText(0) below means something only when the placeholder entry is there.
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), "syncing with server...");
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(combo->isEditable());
  }
  EXPECT_TRUE(form.mNewExamRadio->isChecked());
  EXPECT_TRUE(form.mTimeExamCheckBox->isChecked());
  // The coupling is made after the initial values: checked, yet both spin boxes start disabled.
  EXPECT_FALSE(form.mHoursSpinBox->isEnabled());
  EXPECT_FALSE(form.mMinutesSpinBox->isEnabled());
  struct Range
  {
    QSpinBox* box;
    int minimum, maximum, value;
  };
  for (Range const& r : {Range{form.mHoursSpinBox, 0, 99, 1}, Range{form.mMinutesSpinBox, 0, 59, 0},
                         Range{form.mPassScoreSpinBox, 1, 100, 70}}) {
    SCOPED_TRACE(r.box->objectName().toStdString());
    EXPECT_EQ(r.box->minimum(), r.minimum);
    EXPECT_EQ(r.box->maximum(), r.maximum);
    EXPECT_EQ(r.box->value(), r.value);
  }
  // A spin box pulls a value outside its range to the nearest end: 75 minutes becomes 59, and
  // below a pass score of 0 becomes 1.
  form.mMinutesSpinBox->setValue(75);
  EXPECT_EQ(form.mMinutesSpinBox->value(), 59);
  form.mPassScoreSpinBox->setValue(0);
  EXPECT_EQ(form.mPassScoreSpinBox->value(), 1);
  EXPECT_TRUE(form.mExamResultsRadioYes->isChecked());
  for (QCheckBox* box : {form.mScatterQuestions, form.mScatterAnswers, form.mExamResultOptionPassFail,
                         form.mExamResultOptionShowScore, form.mExamResultOptionShowIncorrect,
                         form.mExamResultOptionShowCorrect})
    EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(form.mExamNameLineEdit2->isEnabled());
  EXPECT_FALSE(form.mExamNameLineEdit3->isEnabled());
  // The column titles name the values the lists bind.
  QStringList pools;
  for (int c = 0; c < form.mPools->columns(); ++c)
    pools << form.mPools->columnText(c);
  EXPECT_EQ(pools, (QStringList{"Section Name", "Questions From Pool", "Questions Default Weight", "Questions Per Page"}));
  EXPECT_EQ(form.mQuestions->columns(), 2);
  EXPECT_EQ(form.mQuestions->columnText(0), "Question Text");
  EXPECT_EQ(form.mQuestions->columnText(1), "Section");
  EXPECT_EQ(form.mAddPoolButton->shortcut(), QKeySequence("Alt+A"));
  EXPECT_EQ(form.mRemoveQuestionButton->shortcut(), QKeySequence("Alt+R"));
  // The trailing spaces belong to the label's text and are compared too.
  EXPECT_EQ(form.mExamNameLabelForCombo->text(), "Exam Name:       ");
  EXPECT_EQ(form.mExportExamRadio->whatsThis(), form.mImportExamRadio->whatsThis());
  EXPECT_NE(form.mImportExamRadio->whatsThis().indexOf("\".pio\" datafile"), -1);
  expectLanguageChangeKeepsEverything(form);
}

TEST_F(ExamWizardBaseTest, ControlsFollowTheirButtons)
{
  ExamWizardBase form;
  // The box starts out checked, and setChecked(true) on a checked box emits no signal. Clearing it
  // first makes the next line a real toggle, which is what enables the spin boxes.
  form.mTimeExamCheckBox->setChecked(false);
  form.mTimeExamCheckBox->setChecked(true);
  EXPECT_TRUE(form.mHoursSpinBox->isEnabled());
  EXPECT_TRUE(form.mMinutesSpinBox->isEnabled());
  form.mTimeExamCheckBox->setChecked(false);
  EXPECT_FALSE(form.mHoursSpinBox->isEnabled());
  EXPECT_FALSE(form.mMinutesSpinBox->isEnabled());

  // The radio buttons exclude each other, so each choice has two effects to check: its own combo
  // is enabled and the combo of the button just left is disabled.
  form.mExportExamRadio->setChecked(true);
  EXPECT_TRUE(form.mExportExistingExamCombo->isEnabled());
  EXPECT_FALSE(form.mCopyExistingExamCombo->isEnabled());
  form.mCopyExistingExamRadio->setChecked(true);
  EXPECT_FALSE(form.mExportExistingExamCombo->isEnabled());
  EXPECT_TRUE(form.mCopyExistingExamCombo->isEnabled());
  form.mNewExamRadio->setChecked(true);
  EXPECT_FALSE(form.mCopyExistingExamCombo->isEnabled());
}

TEST_F(ExamWizardBaseTest, TheBareSlotsOnlyWarn)
{
  ExamWizardBase form;
  // The list is compared whole and in order, so a slot that is added, renamed or moved in the form
  // has to be changed here as well.
  EXPECT_EQ(declaredSlots(ExamWizardBase::staticMetaObject),
            (std::vector<std::string>{"onAddPoolButtonClicked()", "onEditPoolButtonClicked()",
                                      "onRemovePoolButtonClicked()", "onAddQuestionButtonClicked()",
                                      "onEditQuestionButtonClicked()", "onRemoveQuestionButtonClicked()",
                                      "examNameComboActivated(QString)", "examResultsRadioToggled()",
                                      "languageChange()"}));
  expectClickWarns(form.mAddPoolButton, "ExamWizardBase::onAddPoolButtonClicked(): Not implemented yet");
  expectClickWarns(form.mEditPoolButton, "ExamWizardBase::onEditPoolButtonClicked(): Not implemented yet");
  expectClickWarns(form.mRemovePoolButton, "ExamWizardBase::onRemovePoolButtonClicked(): Not implemented yet");
  expectClickWarns(form.mAddQuestionButton, "ExamWizardBase::onAddQuestionButtonClicked(): Not implemented yet");
  expectClickWarns(form.mEditQuestionButton, "ExamWizardBase::onEditQuestionButtonClicked(): Not implemented yet");
  expectClickWarns(form.mRemoveQuestionButton, "ExamWizardBase::onRemoveQuestionButtonClicked(): Not implemented yet");
  // Created after the click checks above, so it holds only the warnings of the steps that follow.
  CapturedWarnings warnings;
  // Both results buttons toggle, and each reaches the slot.
  form.mExamResultsRadioNo->click();
  EXPECT_EQ(warnings.lines, std::vector<std::string>(2, "ExamWizardBase::examResultsRadioToggled(): Not implemented yet"));
  // The lines pile up; without clearing, the check below would also see the two warnings of the
  // radio buttons.
  warnings.lines.clear();
  form.mExamNameComboBox->setEnabled(true);
  // textActivated reports a choice made by the user, and setting the index by code would not send
  // it, so the signal is emitted directly.
  emit form.mExamNameComboBox->textActivated("Final");
  // The warning spells the parameter as const QString&, while the slot list above has plain
  // QString, because Qt's normalised signatures drop the const and the reference.
  EXPECT_EQ(warnings.lines,
            (std::vector<std::string>{"ExamWizardBase::examNameComboActivated(const QString&): Not implemented yet"}));
}

TEST_F(ExamWizardBaseTest, EachPageLooksRight)
{
  ExamWizardBase form;
  form.show();
  char const* const names[] = {"ExamWizardBase-1-overview", "ExamWizardBase-2-type", "ExamWizardBase-3-exam",
                               "ExamWizardBase-4-sections", "ExamWizardBase-5-questions"};
  for (int i = 0; i < 5; ++i) {
    // showPage goes straight to a page without the Next button, so no page has to be filled in
    // first.
    form.showPage(form.page(i));
    saveScreenshot(form, names[i]);
  }
  // The loop ends on the question page, so the exam page is brought back before its tab order is
  // checked.
  form.showPage(form.mExamPage);
  // Hours and minutes are not in this list: on a fresh form both spin boxes are disabled, and Tab
  // passes over disabled widgets.
  expectTabOrder(form, {form.mExamNameLineEdit, form.mExamDescLineEdit, form.mTimeExamCheckBox, form.mPassScoreSpinBox,
                        form.mScatterQuestions, form.mScatterAnswers, form.mExamResultsRadioYes});
}

} // namespace

namespace
{

// Checks the education tab's form in the same way as the designer's: fixed texts first, then that
// each button and the list selection reach a slot that does nothing but warn.
TEST_F(ExamWizardBaseTest, TheTabFormShowsTheEducationTextsAndItsSlotsOnlyWarn)
{
  educationWizardPanelBase form;
  EXPECT_EQ(form.objectName(), "educationWizardPanelBase");
  EXPECT_EQ(form.windowTitle(), "education Wizards");
  EXPECT_EQ(form.mWizardHeading->text(), "<h2><b>Education Assistants...</b></h2>");
  // Asserted before row 1 is read here and row 2 is selected further down.
  ASSERT_EQ(form.mWizards->count(), 3);
  EXPECT_EQ(form.mWizards->text(1), "Exam Designer");
  EXPECT_EQ(form.mPersonalAssistantIcon->pixmap().size(), QSize(48, 48));
  expectClickWarns(form.pushButtonTellFriend, "educationWizardPanelBase::pushButtonTellFriendClicked(): Not implemented yet");
  expectClickWarns(form.pushButtonAssistants, "educationWizardPanelBase::pushButtonAssistantsClicked(): Not implemented yet");
  expectClickWarns(form.pushButtonAddUsers, "educationWizardPanelBase::pushButtonAddUsersClicked(): Not implemented yet");
  CapturedWarnings warnings;
  // Selecting the last of the three rows by code is enough to reach the slot, and it must do so
  // exactly once.
  form.mWizards->setCurrentItem(2);
  EXPECT_EQ(warnings.lines,
            (std::vector<std::string>{"educationWizardPanelBase::wizardSelectionChanged(int): Not implemented yet"}));
}

} // namespace
