// The survey designer offscreen over jo's office: its pages and both dialogs in survey words, the
// scoring controls and the correct answer hidden, the surveys listed from the survey branch, and
// the texts the exam classes make while the window runs left in exam words.
#include "assistants/survey/tests/SurveyTestSupport.h"

#include "assistants/education/dialogs/AddEditPoolBase.h"
#include "assistants/education/dialogs/AddEditQuestionBase.h"
#include "assistants/survey/wizards/SurveyWizard.h"
#include "controls/LegacyListViewItem.h"
#include "skillsdk/VesklistView.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace
{

// Opens up inherited members for reading and supplies an empty object to the constructor; the
// designer's behaviour is left as it is.
class OpenSurveyWizard : public SurveyWizard
{
public:
  OpenSurveyWizard() : SurveyWizard(xcptref<SmartObject>()) {}
  using ExamWizard::mDefaultInstructions;
  using ExamWizard::mListRequestName;
  using ExamWizard::mTipCaption;
  using ExamWizard::mTipCheckText;
  using ExamWizard::mTipOptionPrefix;
  using ExamWizard::mTipText;
};

// The texts of the visible buttons, group boxes, labels and tabs below root that still speak of
// exams, students or scores.
std::vector<std::string> examWordsBelow(QWidget& root)
{
  std::vector<std::string> found;
  // Visibility is judged relative to the window, so a control hidden itself, or through a parent
  // below the window, may keep its exam words. That lets the hidden scoring controls pass.
  auto const check = [&found](QWidget const* widget, QString const& text) {
    if (widget->isVisibleTo(widget->window()) &&
        (text.contains("xam") || text.contains("tudent") || text.contains("scores")))
      found.push_back(text.toStdString());
  };
  // Goes through all levels below root but not root itself, and never looks at a window title, so
  // the tests compare titles separately. Text in line edits and combo boxes is not collected
  // either, which leaves room for the member's own exam words.
  for (QWidget const* widget : root.findChildren<QWidget*>()) {
    if (auto const* button = qobject_cast<QAbstractButton const*>(widget))
      check(button, button->text());
    else if (auto const* group = qobject_cast<QGroupBox const*>(widget))
      check(group, group->title());
    else if (auto const* label = qobject_cast<QLabel const*>(widget))
      check(label, label->text());
    else if (auto const* tabs = qobject_cast<QTabWidget const*>(widget))
      for (int tab = 0; tab < tabs->count(); ++tab)
        check(tabs, tabs->tabText(tab));
  }
  return found;
}

class SurveyWizardTest : public SurveyWalkTest
{
protected:
  void TearDown() override
  {
    // The answerer set by the dialog test refers to that test's local variables, so it must not
    // stay installed once the test is over.
    ModalQuestion::SetDialogAnswerer(nullptr);
    delete wizard.data();
    SurveyWalkTest::TearDown();
  }

  // The designer as the survey tab opens it, once its list has arrived.
  OpenSurveyWizard* open()
  {
    wizard = new OpenSurveyWizard();
    wizard->initialize();
    wizard->show();
    // An empty request name is the sign that no list is awaited any more. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(runEventsUntil([&] { return wizard->mListRequestName.isEmpty(); }));
    return wizard;
  }

  QPointer<OpenSurveyWizard> wizard;
};

TEST_F(SurveyWizardTest, EveryPageSpeaksOfSurveysAndShowsNoScoring)
{
  OpenSurveyWizard* const designer = open();
  EXPECT_EQ(designer->windowTitle(), "Survey Designer Assistant");
  EXPECT_STREQ(designer->getBasePath().getConst(), "PAplugins~Survey~Surveys");
  EXPECT_STREQ(designer->mTipOptionPrefix.getConst(), "SurveyPA");
  EXPECT_STREQ(designer->mTipCaption.getConst(), "Survey Created");
  EXPECT_STREQ(designer->mTipCheckText.getConst(), "Always show this tip when a new survey is created");
  EXPECT_THAT(designer->mTipText.getConst(), HasSubstr("Open the Survey Scheduler Assistant."));
  EXPECT_THAT(designer->mTipText.getConst(), Not(HasSubstr("xam")));
  EXPECT_THAT(designer->mDefaultInstructions.getConst(), Not(HasSubstr("exam")));
  // The instructions must be exactly what the label rules make of the exam's default text, so a
  // change to that text needs no change here.
  EXPECT_EQ(SurveyWizard::UpdateLabel(Exam::kDefaultInstructions).toStdString(),
            designer->mDefaultInstructions.getConst());
  // isHidden() tells whether a control was itself hidden, so the check holds while the page it
  // belongs to is not the current one.
  for (QWidget const* scoring : std::initializer_list<QWidget const*>{
         designer->textLabel4, designer->mPassScoreSpinBox, designer->textLabel1_3, designer->buttonGroup1})
    EXPECT_TRUE(scoring->isHidden()) << scoring->objectName().toStdString();

  // Through the pages as the member goes, with the stored survey.
  char const* const names[] = {"1-Overview", "2-Type", "3-Survey", "4-Sections", "5-Questions"};
  // Each page is checked while it is current, as controls on hidden pages are not collected. The
  // names are indexed by page number, so a page added to the designer needs an entry in the list
  // too.
  for (int page = 0; page < designer->pageCount(); ++page) {
    // Fails here if the last click on Next was refused, before a screenshot could be saved under
    // the wrong page's name.
    ASSERT_EQ(designer->currentPage(), designer->page(page)) << names[page];
    // Choosing the existing survey makes the later pages show stored data, and spares the walk the
    // name a new survey would be asked for.
    if (designer->currentPage() == designer->mExamTypePage)
      designer->mExistingExamRadio->setChecked(true);
    EXPECT_THAT(examWordsBelow(*designer), testing::IsEmpty()) << names[page];
    saveScreenshot(*designer, std::string("SurveyWizard-") + names[page]);
    if (page + 1 < designer->pageCount())
      designer->nextButton()->click();
  }
  EXPECT_TRUE(asked.empty());
  // The member's own survey is listed under its own name.
  EXPECT_GE(designer->mExamNameComboBox->findText("Customer exam"), 0);
}

// The message text comes from the exam designer while it runs, and the survey labels do not reach
// it, so the word "exam" is what is expected here.
TEST_F(SurveyWizardTest, TheChecksTheExamDesignerMakesKeepTheirWords)
{
  OpenSurveyWizard* const designer = open();
  designer->nextButton()->click();
  designer->mNewExamRadio->setChecked(true);
  designer->nextButton()->click();
  ASSERT_EQ(designer->currentPage(), designer->mExamPage);
  designer->mExamNameLineEdit->clear();
  // Emptied just before the click, so that the last entry can only come from this attempt to leave
  // the page with no name.
  asked.clear();
  designer->nextButton()->click();
  EXPECT_EQ(designer->currentPage(), designer->mExamPage);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().text, "Please enter a name for this exam.");
}

TEST_F(SurveyWizardTest, TheSectionAndQuestionDialogsSpeakOfSurveysWithoutACorrectAnswer)
{
  OpenSurveyWizard* const designer = open();
  designer->nextButton()->click();
  designer->mExistingExamRadio->setChecked(true);
  designer->nextButton()->click();
  ASSERT_EQ(designer->currentPage(), designer->mExamPage);
  designer->nextButton()->click();
  ASSERT_EQ(designer->currentPage(), designer->mPoolPage);

  int shown = 0;
  // The dialogs are checked and confirmed from inside this function, because the click that opens
  // one does not return to the test until the dialog is closed.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    ++shown;
    EXPECT_THAT(examWordsBelow(dialog), testing::IsEmpty());
    // The base form class tells the two dialogs apart. A dialog of another kind would still be
    // counted in shown and searched for exam words, but not confirmed.
    if (auto* const pool = dynamic_cast<AddEditPoolBase*>(&dialog)) {
      EXPECT_EQ(pool->windowTitle(), "Add/Edit a Section of the Survey");
      EXPECT_EQ(pool->groupBox7->title(), "Properties of this section of the survey");
      // The section's name is the member's text and keeps both exam words. It stands in a line
      // edit, so the search above does not report it.
      EXPECT_EQ(pool->mPoolNameLineEdit->text(), "Student exam");
      saveScreenshot(dialog, "SurveyWizard-SectionDialog");
      pool->mOKButton->click();
    } else if (auto* const question = dynamic_cast<AddEditQuestionBase*>(&dialog)) {
      EXPECT_TRUE(question->textLabel1_5_2->isHidden());
      EXPECT_TRUE(question->mCorrectComboBox->isHidden());
      EXPECT_EQ(question->mPoolComboBox->currentText(), "Student exam");
      saveScreenshot(dialog, "SurveyWizard-QuestionDialog");
      question->mOKButton->click();
    }
  });
  // The edit button works on the selected entry, so the section has to be selected before the
  // click; the same goes for the question below.
  designer->mPools->setSelected(designer->mPools->firstChild(), true);
  designer->mEditPoolButton->click();
  designer->nextButton()->click();
  ASSERT_EQ(designer->currentPage(), designer->mQuestionPage);
  designer->mQuestions->setSelected(designer->mQuestions->firstChild(), true);
  designer->mEditQuestionButton->click();
  // One section dialog and one question dialog make two. Without this count the test would pass
  // even if neither had opened, since the checks on them run only inside the answerer.
  EXPECT_EQ(shown, 2);
  // Both saved: the question needs its text and an answer only.
  EXPECT_TRUE(asked.empty()) << asked.front().caption << ": " << asked.front().text;
  // Read back after the save, the question still belongs to its section, under the name the member
  // gave it.
  EXPECT_EQ(designer->mQuestions->firstChild()->text(1), "Student exam");
}

} // namespace
