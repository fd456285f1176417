// The survey words over texts, form templates and windows.
#include "assistants/survey/wizards/SurveyLabels.h"

#include "tests/support/WidgetTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

// The replacement works on letters, not whole words, so "examination" turns into "surveyination".
// The article is the exception that looks at its surroundings: the "an exam" inside "Clean exam"
// must not lose its "n".
TEST(SurveyLabelsTest, TheRulesRunInOrderWithExactCase)
{
  struct Case
  {
    char const* text;
    char const* relabelled;
  };
  // Case decides the outcome: "exam scores" becomes "survey results", but "Exam Scores" keeps its
  // "Scores", and "EXAM" matches no rule.
  for (Case const& c : std::initializer_list<Case>{
         {"This is an exam for students", "This is a survey for participants"},
         {"an exam to begin with", "a survey to begin with"},
         {"An exam was scheduled. (an exam)", "A survey was scheduled. (a survey)"},
         {"Clean exam, Japan exam", "Clean survey, Japan survey"},
         {"Exams", "Surveys"},
         {"Exam Scores", "Survey Scores"},
         {"exam scores", "survey results"},
         {"EXAM", "EXAM"},
         {"Education", "Survey"},
         {"EducationPA", "SurveyPA"},
         {"Student score, Scores", "Participant score, Scores"},
         {"examination of studentship", "surveyination of participantship"},
         {"", ""},
       })
    EXPECT_EQ(SurveyLabels::relabel(QString::fromUtf8(c.text)).toStdString(), c.relabelled) << c.text;
}

// The names between # signs are what the former looks up to fill in values, so changing #ExamName#
// would leave the token unfilled.
TEST(SurveyLabelsTest, TemplateTokensKeepTheirNames)
{
  // A pair of # signs alone does not make a token: " students " stands between the end of one
  // token and the start of the next, and " an exam " between two single signs, and both are
  // relabelled.
  EXPECT_EQ(SurveyLabels::relabelTemplate(
              "<h2>#ExamName#</h2> Your exam, #Sent# students #SmartHTMLvalue:ExamNote# # an exam #")
              .toStdString(),
            "<h2>#ExamName#</h2> Your survey, #Sent# participants #SmartHTMLvalue:ExamNote# # a survey #");
  EXPECT_EQ(SurveyLabels::relabelTemplate("Exam,Passing Score\n#ExamName#,#PassingScore#").toStdString(),
            "Survey,Passing Score\n#ExamName#,#PassingScore#");
}

TEST(SurveyLabelsTest, ButtonsGroupsLabelsAndTabsAreRelabelledBelowTheRoot)
{
  // Qt allows no widget before the application object exists.
  ensureWidgetApplication();
  // The root is itself a label with a matching text, to show that only the widgets below it are
  // touched.
  QLabel root("Exam root");
  root.setWindowTitle("Exam window");
  auto* const layout = new QVBoxLayout(&root);
  auto* const push = new QPushButton("Save exam", &root);
  auto* const narrow = new QPushButton("Create a New Student", &root);
  // The size is fixed to fit the old text exactly, so the longer "Participant" would be cut off
  // unless relabelling widens the button.
  narrow->setFixedSize(narrow->sizeHint());
  int const studentWidth = narrow->width();
  auto* const group = new QGroupBox("Exam Results", &root);
  // These sit inside the group box, so they are found only if the search goes deeper than the
  // root's direct children.
  auto* const check = new QCheckBox("Show scores", group);
  auto* const radio = new QRadioButton("Student", group);
  auto* const nested = new QLabel("an exam for students", group);
  auto* const tabs = new QTabWidget(&root);
  auto* const page = new QWidget;
  auto* const onPage = new QLabel("Exam Scores", page);
  // Adding the page puts it and its label below the root; the tab's own text belongs to the tab
  // widget, not to the page.
  tabs->addTab(page, "Exams");
  tabs->addTab(new QWidget, "Education");
  auto* const edit = new QLineEdit("my exam", &root);
  auto* const combo = new QComboBox(&root);
  combo->addItems({"exam one", "Student"});
  for (QWidget* widget : std::initializer_list<QWidget*>{push, group, tabs, edit, combo})
    layout->addWidget(widget);

  SurveyLabels::relabelWidgets(&root);

  EXPECT_EQ(root.text(), "Exam root");
  EXPECT_EQ(root.windowTitle(), "Exam window");
  EXPECT_EQ(push->text(), "Save survey");
  EXPECT_EQ(narrow->text(), "Create a New Participant");
  EXPECT_GT(narrow->width(), studentWidth);
  // Equal limits mean that the button is still of fixed width, only wider than before.
  EXPECT_EQ(narrow->minimumWidth(), narrow->maximumWidth());
  EXPECT_GE(narrow->width(), narrow->sizeHint().width());
  EXPECT_EQ(group->title(), "Survey Results");
  EXPECT_EQ(check->text(), "Show results");
  EXPECT_EQ(radio->text(), "Participant");
  EXPECT_EQ(nested->text(), "a survey for participants");
  EXPECT_EQ(tabs->tabText(0), "Surveys");
  EXPECT_EQ(tabs->tabText(1), "Survey");
  EXPECT_EQ(onPage->text(), "Survey Scores");
  // What stands in edit fields and combo boxes is data, not the program's wording, so it keeps its
  // words.
  EXPECT_EQ(edit->text(), "my exam");
  EXPECT_EQ(combo->itemText(0), "exam one");
  EXPECT_EQ(combo->itemText(1), "Student");
  // A null root has to be accepted and do nothing.
  SurveyLabels::relabelWidgets(nullptr);
}

// The exam's formatted overview, the program's own text, keeps its format in the survey's words; a
// name given to a label before, as written, stays so.
TEST(SurveyLabelsTest, TheProgramsFormattedTextsKeepTheirFormat)
{
  ensureWidgetApplication();
  QWidget window;
  auto* const layout = new QVBoxLayout(&window);
  // This text comes through translate and the name below does not; that is the difference between
  // the two labels. With no translation installed, translate returns the source text.
  auto* const heading =
    new QLabel(QCoreApplication::translate("SurveyLabelsTest", "<h2><b>Exam Designer Assistant Overview</b></h2>"));
  auto* const name = new QLabel(QStringLiteral("<b>Exam</b> of Ann"));
  // The layout makes the labels children of the window. That has to happen before relabelling,
  // which reaches only what lies below its root.
  layout->addWidget(heading);
  layout->addWidget(name);

  SurveyLabels::relabelWidgets(&window);
  // Showing and grabbing force a real layout and paint, so the formats are checked as they stand
  // after drawing.
  window.show();
  window.grab();

  EXPECT_EQ(heading->text(), "<h2><b>Survey Designer Assistant Overview</b></h2>");
  // A new label starts with the automatic format, which would take both texts for markup. The two
  // different formats checked here must therefore have been set on purpose.
  EXPECT_EQ(heading->textFormat(), Qt::RichText);
  // The words change in this label too, but its tags are shown as plain characters.
  EXPECT_EQ(name->text(), "<b>Survey</b> of Ann");
  EXPECT_EQ(name->textFormat(), Qt::PlainText);
}

} // namespace
