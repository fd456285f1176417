// The question dialog offscreen over the member's database: its form, a new question's start (the
// sample selected, the last section preselected, the section's weight), the answer series typed in
// the list, the correct answer following the list, the checks of OK and "Add Another Question",
// editing in place, and the image attached through the document manager.
#include "assistants/collaboration/tests/FormTestSupport.h"
#include "assistants/education/dialogs/AddEditQuestion.h"
#include "assistants/education/tests/ExamTestSupport.h"
#include "controls/QtComboBox.h"
#include "controls/QtListView.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartException.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace collaborationtest;

namespace
{

// Drives the question dialog through its own widgets against an exam of two sections. Tests feed
// act() a list of steps written as strings, then compare the answer list, the correct-answer box,
// the recorded message boxes and the question handed over by takeQuestion(). The dialog remembers
// a section beyond its own lifetime, so SetUp and TearDown both reset that with ExamChanged().
// Part A gives questions the weight 5 and Part B the weight 8, which lets a test tell from the
// weight which section was applied.
class AddEditQuestionTest : public ExamTest
{
protected:
  void SetUp() override
  {
    ExamTest::SetUp();
    // Clears the section remembered from the last saved question. Without this, a test that saved
    // into Part B would make the next one start in Part B, and the checks for "Part A" would
    // depend on the order of the tests.
    AddEditQuestion::ExamChanged();
    exam = newNode("Midterm");
    partA = addSection(exam, "Part A", 5, 1);
    partB = addSection(exam, "Part B", 5, 1);
    // The 8 differs both from Part A's weight and from the 5 the bare form starts with, so a
    // weight of 8 in the dialog can only have come from this section.
    modify(partB)->setValue(QuestionPool::kQuestionsDefaultWeight, uint16_t(8));
  }

  void TearDown() override
  {
    // Reset once more, since the remembered section is static and would otherwise reach tests
    // outside this fixture in the same process.
    AddEditQuestion::ExamChanged();
    // The exam goes before the base class undoes its own set-up, the reverse of the order in
    // SetUp.
    modify(exam)->shatter();
    ExamTest::TearDown();
  }

  // Finds the panel by its type, not by a name, so it relies on the dialog holding a single rich
  // text panel. The result is not checked for null.
  static QtTextEditControl* textField(AddEditQuestion& dialog)
  {
    return dialog.findChild<QtRichTextEditorPanel*>()->getTextField();
  }

  // The list opens its in-place editor as a child of the viewport under this object name. The
  // result is null when no answer is being typed, so tests also use it to ask whether an edit is
  // open.
  static QLineEdit* renameEditor(AddEditQuestion& dialog)
  {
    return dialog.mAnswers->viewport()->findChild<QLineEdit*>("qt_renamebox");
  }

  // Looks for the text in column 0 and gives null when no row has it. A row that is still being
  // typed is not found by the text in its editor.
  static LegacyListViewItem* answerRow(AddEditQuestion& dialog, char const* text)
  {
    return dialog.mAnswers->findItem(QString::fromUtf8(text), 0);
  }

  // Reads the rows from top to bottom as shown. A row whose first text is still being typed counts
  // too, as an empty string.
  static std::vector<std::string> answers(AddEditQuestion& dialog)
  {
    std::vector<std::string> texts;
    for (LegacyListViewItem* row = dialog.mAnswers->firstChild(); row; row = row->nextSibling())
      texts.push_back(row->text(0).toStdString());
    return texts;
  }

  // Reads the box in its own order, which can differ from the list's: a question loaded with Rome,
  // Paris keeps that order here while the list shows Paris, Rome.
  static std::vector<std::string> correctEntries(AddEditQuestion& dialog)
  {
    std::vector<std::string> texts;
    for (int i = 0; i < dialog.mCorrectComboBox->count(); ++i)
      texts.push_back(dialog.mCorrectComboBox->itemText(i).toStdString());
    return texts;
  }

  // One step of the user's: "add" (the Add button), "type:…" (into the open answer), "enter",
  // "escape", "edit:…" (starts changing that answer), "select:…", "remove", "correct:…" (picks the
  // correct answer), "ok", "another".
  static void act(AddEditQuestion& dialog, std::string const& step)
  {
    // Gives what follows the prefix, or "\x01" when the step does not start with it. An empty
    // string could not mark "no match", because "type:" with nothing after it is a valid step. So
    // "type: " gives a blank, and "add" gives "\x01".
    auto argument = [&](char const* prefix) {
      return step.rfind(prefix, 0) == 0 ? step.substr(std::strlen(prefix)) : std::string("\x01");
    };
    if (step == "add") {
      dialog.mAddAnswerButton->click();
    } else if (std::string const text = argument("type:"); text != "\x01") {
      // A failed assertion leaves only this function, not the test, so the remaining steps still
      // run after it. The step in the message tells which one found no open editor.
      ASSERT_NE(renameEditor(dialog), nullptr) << step;
      // Replaces the whole text of the editor: "edit:Paris" followed by "type:London" leaves
      // "London", not the two joined.
      renameEditor(dialog)->setText(QString::fromStdString(text));
    } else if (step == "enter" || step == "escape") {
      ASSERT_NE(renameEditor(dialog), nullptr) << step;
      // The key goes straight to the editor, as it would with the focus there. Whether the dialog
      // wrongly reacts to it as well is checked by the tests that expect it to stay visible.
      QTest::keyClick(renameEditor(dialog), step == "enter" ? Qt::Key_Return : Qt::Key_Escape);
    } else if (std::string const edited = argument("edit:"); edited != "\x01") {
      ASSERT_NE(answerRow(dialog, edited.c_str()), nullptr) << step;
      answerRow(dialog, edited.c_str())->startRename(0);
    } else if (std::string const chosen = argument("select:"); chosen != "\x01") {
      // The list allows extended selection, so rows selected earlier are dropped first; otherwise
      // "remove" could act on more than the named answer.
      dialog.mAnswers->clearSelection();
      dialog.mAnswers->setSelected(answerRow(dialog, chosen.c_str()), true);
    } else if (step == "remove") {
      dialog.mRemoveAnswerButton->click();
    } else if (std::string const correct = argument("correct:"); correct != "\x01") {
      // Selecting from code does not emit the box's activated signals, so this step works only
      // because the dialog goes by the box's current entry.
      dialog.mCorrectComboBox->setCurrentIndex(QtComboBox::FindIndex(dialog.mCorrectComboBox, correct.c_str()));
    } else if (step == "ok") {
      dialog.mOKButton->click();
    } else if (step == "another") {
      dialog.mAddNextQuestion->click();
    } else {
      // Catches a misspelt step, which would otherwise pass as a step that does nothing.
      FAIL() << "unknown step " << step;
    }
    // The list ends an edit from the event loop.
    QApplication::processEvents();
    // The second pass handles what the first one only queued, so that the checks after a step see
    // the settled state.
    QApplication::processEvents();
  }

  static void show(AddEditQuestion& dialog)
  {
    dialog.show();
    // A widget has the keyboard focus only in the active window, and offscreen no window manager
    // activates it. The focus check for a new question depends on this.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
  }

  xcptref<SmartObject> exam;
  // The sections hang below the exam, so TearDown shatters only the exam.
  xcptref<SmartObject> partA;
  xcptref<SmartObject> partB;
};

TEST_F(AddEditQuestionTest, TheFormHoldsItsControlsAndItsBareSlotsOnlyWarn)
{
  // Creates the base form itself, not the dialog derived from it, so the slots run their
  // placeholder bodies instead of the overrides.
  AddEditQuestionBase form;
  EXPECT_EQ(form.objectName(), "AddEditQuestionBase");
  EXPECT_EQ(form.windowTitle(), "Add/Edit Question");
  EXPECT_FALSE(form.isModal());
  EXPECT_EQ(form.qObject(), &form);
  // Lower bounds only, since the layout may ask for more room depending on the platform's fonts.
  EXPECT_GE(form.width(), 619);
  EXPECT_GE(form.height(), 600);
  EXPECT_EQ(form.splitter1->orientation(), Qt::Vertical);
  EXPECT_EQ(form.splitter1->count(), 2);
  expectControls(form, {{"groupBox1_2_2", "QGroupBox", "Question"},
                        {"mQuestionTextEditPlaceholder", "QGroupBox", "replace this widget with the Question rich text editor",
                         "Add or edit the question for the particular pool here.", QSize(0, 200)},
                        {"textLabel1_5", "QLabel", "Section"},
                        {"textLabel4_3_2", "QLabel", "Weight of Question"},
                        {"groupBox1_2_2_2", "QGroupBox", "Answer"},
                        {"mAddAnswerButton", "QPushButton", "&Add",
                         "Click this button to add an answer to the available list of answers for the question.", {}, {},
                         "query.png"},
                        {"mRemoveAnswerButton", "QPushButton", "&Remove",
                         "Click this button to remove an answer from the available list of answers for the question.",
                         {}, {}, "delete.png"},
                        {"textLabel1_5_2", "QLabel", "Correct Answer:"},
                        {"mBrowseButton", "QPushButton", "Attach image",
                         "Click this button if you need to add an image to be associated with the question.  Both this "
                         "question and its image will then be shown to the student when they're taking the exam.",
                         {}, {}, "images.png"},
                        {"mAddNextQuestion", "QPushButton", "Add Another Question",
                         "Click this button to add the question currently displayed in this dialog to the exam's "
                         "question pool and begin adding another question.",
                         {}, {}, "newQuery.png"},
                        {"mOKButton", "QPushButton", "&OK",
                         "Click the OK button to either add this question to the exam's pool, or to save changes to an "
                         "existing question.",
                         {}, {}, "ok.png"},
                        {"mCancelButton", "QPushButton", "&Cancel",
                         "Click the Cancel button to exit the Add/Edit Question dialog without saving any changes.", {},
                         {}, "cancel.png"}});
  EXPECT_EQ(form.mWeightSpinBox->minimum(), 1);
  EXPECT_EQ(form.mWeightSpinBox->maximum(), 100);
  // This start value stays in place when an exam has no sections to take a weight from.
  EXPECT_EQ(form.mWeightSpinBox->value(), 5);
  EXPECT_FALSE(form.mPoolComboBox->isEditable());
  EXPECT_FALSE(form.mCorrectComboBox->isEditable());
  EXPECT_TRUE(form.mImageLineEdit->isReadOnly());
  EXPECT_EQ(form.mImageLineEdit->palette().color(QPalette::Base), QColor(236, 236, 236));
  EXPECT_EQ(form.mAnswers->columns(), 1);
  EXPECT_EQ(form.mAnswers->columnText(0), "Answer");
  EXPECT_EQ(form.mAnswers->selectionMode(), LegacyListView::Extended);
  EXPECT_EQ(form.mAnswers->defaultRenameAction(), LegacyListView::Accept);
  EXPECT_NE(form.mAnswers->whatsThis().indexOf("Escape</b> key if you've entered all of the answers for this "
                                               "question.\n\nTo change an answer"),
            -1);
  EXPECT_EQ(form.mAddNextQuestion->shortcut(), QKeySequence("Ctrl+N"));
  EXPECT_EQ(form.mAddAnswerButton->shortcut(), QKeySequence("Alt+A"));
  // The comparison includes the order, so moving a slot's declaration fails the test. Qt
  // normalizes signatures in the meta-object, so const QString& is listed as QString here, while
  // the warnings below spell out their own text.
  EXPECT_EQ(declaredSlots(AddEditQuestionBase::staticMetaObject),
            (std::vector<std::string>{"onOKButtonClicked()", "addAnswerButtonClicked()", "attachImage()",
                                      "removeAnswerButtonClicked()", "answerRenamed(LegacyListViewItem*,int,QString)",
                                      "poolChanged(QString)", "addAnotherQuestion()",
                                      "clickedInAnswerList(int,LegacyListViewItem*,QPoint,int)", "languageChange()"}));
  // The warning is the sign that the slot ran, so each of these clicks also proves that the button
  // is connected to the right slot.
  expectClickWarns(form.mOKButton, "AddEditQuestionBase::onOKButtonClicked(): Not implemented yet");
  expectClickWarns(form.mAddAnswerButton, "AddEditQuestionBase::addAnswerButtonClicked(): Not implemented yet");
  expectClickWarns(form.mBrowseButton, "AddEditQuestionBase::attachImage(): Not implemented yet");
  expectClickWarns(form.mRemoveAnswerButton, "AddEditQuestionBase::removeAnswerButtonClicked(): Not implemented yet");
  expectClickWarns(form.mAddNextQuestion, "AddEditQuestionBase::addAnotherQuestion(): Not implemented yet");
  CapturedWarnings warnings;
  form.mPoolComboBox->addItem("Part A");
  // Qt emits textActivated only for a choice made by the user, so the test emits it to reach
  // poolChanged through its connection.
  emit form.mPoolComboBox->textActivated("Part A");
  // The next two slots are called directly. A null item will do, because the bare slots only print
  // their warning.
  form.answerRenamed(nullptr, 0, QString());
  form.clickedInAnswerList(1, nullptr, QPoint(), 0);
  EXPECT_EQ(warnings.lines,
            (std::vector<std::string>{
              "AddEditQuestionBase::poolChanged(const QString&): Not implemented yet",
              "AddEditQuestionBase::answerRenamed(QListViewItem*,int,const QString&): Not implemented yet",
              "AddEditQuestionBase::clickedInAnswerList(int,QListViewItem*,const QPoint&,int): Not implemented yet"}));
  expectLanguageChangeKeepsEverything(form);
  expectTabOrder(form, {form.mPoolComboBox, form.mWeightSpinBox, form.mAddAnswerButton, form.mRemoveAnswerButton,
                        form.mAnswers, form.mCorrectComboBox, form.mBrowseButton, form.mImageLineEdit,
                        form.mAddNextQuestion, form.mOKButton, form.mCancelButton});
}

TEST_F(AddEditQuestionTest, ANewQuestionStartsWithTheSampleSelectedAndTheFirstSectionsWeight)
{
  AddEditQuestion dialog(exam);
  EXPECT_EQ(dialog.objectName(), "EducationAddEditQuestion");
  EXPECT_EQ(dialog.qObject(), &dialog);
  ASSERT_EQ(dialog.mPoolComboBox->count(), 2);
  EXPECT_EQ(dialog.mPoolComboBox->itemText(0), "Part A");
  EXPECT_EQ(dialog.mPoolComboBox->itemText(1), "Part B");
  EXPECT_EQ(dialog.getPoolName(), "Part A");
  EXPECT_EQ(dialog.mWeightSpinBox->value(), 5);
  EXPECT_EQ(textField(dialog)->toPlainText(), "What is 2+2?");
  // The sample is fully selected so that the first key typed replaces it.
  EXPECT_EQ(textField(dialog)->textCursor().selectedText(), "What is 2+2?");
  EXPECT_FALSE(dialog.shouldAddAnotherQuestion());
  show(dialog);
  EXPECT_TRUE(dialog.mAddNextQuestion->isVisible());
  // The focus may sit on the text control or on a widget inside it, and either means that the user
  // can type at once.
  EXPECT_TRUE(textField(dialog)->hasFocus() || textField(dialog)->isAncestorOf(QApplication::focusWidget()));
  act(dialog, "add");
  act(dialog, "type:4");
  act(dialog, "enter");
  act(dialog, "add");
  act(dialog, "type:5");
  saveScreenshot(dialog, "AddEditQuestion-new");
  act(dialog, "escape");
  // Cancelled: nothing of it is kept.
  dialog.mCancelButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  // Without sections the box is empty and the weight is the form's.
  xcptref<SmartObject> const bare = newNode("Bare");
  AddEditQuestion none(bare);
  EXPECT_EQ(none.mPoolComboBox->count(), 0);
  EXPECT_EQ(none.mWeightSpinBox->value(), 5);
  // TearDown knows only the fixture's exam, so this extra one is shattered here.
  modify(bare)->shatter();
}

TEST_F(AddEditQuestionTest, AnswersAreTypedAsASeriesAndTheCorrectAnswerFollowsTheList)
{
  // Steps run in order on a fresh dialog, with the state expected after the last one. The field
  // typing says whether an answer is still open then, as it is after an Enter that kept a text
  // during a series.
  struct Case
  {
    std::vector<std::string> steps;
    std::vector<std::string> answers;
    char const* correct;
    bool typing;
  };
  Case const cases[] = {
    // Enter keeps the answer (trimmed), makes the first one correct and opens the next row.
    {{"add", "type:  Paris ", "enter"}, {"Paris"}, "Paris", true},
    // Enter on the empty row removes it and ends the series.
    {{"add", "type:Paris", "enter", "enter"}, {"Paris"}, "Paris", false},
    // The list is sorted; the first answer stays correct.
    {{"add", "type:Rome", "enter", "type:Athens", "enter", "enter"}, {"Athens", "Rome"}, "Rome", false},
    // Escape on a new row removes it, also with text typed into it.
    {{"add", "escape"}, {}, "", false},
    {{"add", "type:Paris", "enter", "type:Rome", "escape"}, {"Paris"}, "Paris", false},
    // Blanks only are no answer.
    {{"add", "type:   ", "enter"}, {}, "", false},
    // Escape while changing an answer keeps its old text.
    {{"add", "type:Paris", "enter", "escape", "edit:Paris", "type:London", "escape"}, {"Paris"}, "Paris", false},
    // Changing an answer opens no new row; the correct one keeps being correct under its new text.
    {{"add", "type:Paris", "enter", "type:Rome", "enter", "escape", "edit:Paris", "type:Lyon", "enter"},
     {"Lyon", "Rome"}, "Lyon", false},
    // Blanking an answer removes it; the first left becomes correct.
    {{"add", "type:Paris", "enter", "type:Rome", "enter", "escape", "edit:Paris", "type: ", "enter"},
     {"Rome"}, "Rome", false},
    // Removing the correct answer makes the first one left correct; removing another keeps it.
    {{"add", "type:B", "enter", "type:C", "enter", "type:A", "enter", "escape", "select:B", "remove"},
     {"A", "C"}, "A", false},
    {{"add", "type:B", "enter", "type:C", "enter", "escape", "select:C", "remove"}, {"B"}, "B", false},
    // A correct answer the user picked stays correct while answers come and go.
    {{"add", "type:B", "enter", "type:C", "enter", "escape", "correct:C", "add", "type:A", "enter", "escape",
      "select:B", "remove"},
     {"A", "C"}, "C", false},
  };
  for (Case const& c : cases) {
    std::string trace;
    // The cases have no names, so a failure is identified by its joined steps, such as "add |
    // escape | ".
    for (std::string const& step : c.steps)
      trace += step + " | ";
    SCOPED_TRACE(trace);
    // A new dialog for each case keeps the answers of one case out of the next.
    AddEditQuestion dialog(exam);
    show(dialog);
    for (std::string const& step : c.steps)
      act(dialog, step);
    // The row being typed is in the list, not yet in the correct-answer box.
    std::vector<std::string> shown = c.answers;
    // The open row has no text yet and sorts before the others, so the first case expects "" and
    // "Paris" in the list but only "Paris" in the box.
    if (c.typing)
      shown.insert(shown.begin(), "");
    EXPECT_EQ(answers(dialog), shown);
    EXPECT_EQ(correctEntries(dialog), c.answers);
    EXPECT_EQ(dialog.mCorrectComboBox->currentText().toStdString(), c.correct);
    EXPECT_EQ(dialog.mAnswers->isRenaming(), c.typing);
    // The list's own state and the presence of the editor widget must agree; an editor left over
    // after the edit ended would show up here.
    EXPECT_EQ(renameEditor(dialog) != nullptr, c.typing);
    // An Escape or Enter passed on from the editor to the dialog could close it, so it must still
    // be visible after either key.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(asked.empty());
  }
}

TEST_F(AddEditQuestionTest, ALeftClickBelowTheAnswersStartsANewOne)
{
  AddEditQuestion dialog(exam);
  show(dialog);
  for (char const* step : {"add", "type:Paris", "enter", "escape"})
    act(dialog, step);
  QWidget* const area = dialog.mAnswers->viewport();
  // The rectangle is in viewport coordinates, the same ones the simulated clicks use.
  QRect const first = dialog.mAnswers->itemRect(dialog.mAnswers->firstChild());
  // Five pixels above the bottom edge lies below the only row. The clicks that must do nothing
  // come first, because the last one leaves an edit open.
  QTest::mouseClick(area, Qt::RightButton, {}, QPoint(10, area->height() - 5));
  QApplication::processEvents();
  EXPECT_FALSE(dialog.mAnswers->isRenaming());
  QTest::mouseClick(area, Qt::LeftButton, {}, first.center());
  QApplication::processEvents();
  EXPECT_FALSE(dialog.mAnswers->isRenaming());
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(10, area->height() - 5));
  QApplication::processEvents();
  EXPECT_TRUE(dialog.mAnswers->isRenaming());
  // Enter keeps Rome and opens another row, as in a series begun with the Add button; Escape then
  // removes that empty row.
  for (char const* step : {"type:Rome", "enter", "escape"})
    act(dialog, step);
  EXPECT_EQ(answers(dialog), (std::vector<std::string>{"Paris", "Rome"}));
}

TEST_F(AddEditQuestionTest, ASecondClickOnTheSelectedAnswerStartsChangingIt)
{
  AddEditQuestion dialog(exam);
  show(dialog);
  for (char const* step : {"add", "type:Paris", "enter", "type:Rome", "enter", "escape"})
    act(dialog, step);
  // Typing the series may leave a row selected. Clearing it makes sure that the first click on
  // Paris selects it and does not count as the second click.
  dialog.mAnswers->clearSelection();
  QWidget* const area = dialog.mAnswers->viewport();
  QPoint const paris = dialog.mAnswers->itemRect(answerRow(dialog, "Paris")).center();
  // Waits past the time in which a second click would make a double click.
  auto waitPastDoubleClick = [] {
    bool passed = false;
    // Twice the interval leaves a margin: at 400 ms the wait is 800 ms. It also gives a delayed
    // start of an edit the time to show up before the check that there is none.
    QTimer::singleShot(2 * QApplication::doubleClickInterval(), [&] { passed = true; });
    EXPECT_TRUE(runEventsUntil([&] { return passed; }));
  };
  QTest::mouseClick(area, Qt::LeftButton, {}, paris);
  waitPastDoubleClick();
  EXPECT_FALSE(dialog.mAnswers->isRenaming()) << "the first click selects";
  // The simulated double click contains an ordinary press and release on a row already selected,
  // which alone would start an edit. The check after the wait shows that the second press called
  // it off.
  QTest::mouseDClick(area, Qt::LeftButton, {}, paris);
  waitPastDoubleClick();
  EXPECT_FALSE(dialog.mAnswers->isRenaming()) << "a double click changes nothing";
  QTest::mouseClick(area, Qt::LeftButton, {}, paris);
  // The edit starts with a delay, since the list must first rule out a double click, so this waits
  // for it instead of checking at once.
  EXPECT_TRUE(runEventsUntil([&] { return dialog.mAnswers->isRenaming(); }));
  for (char const* step : {"type:Lyon", "enter"})
    act(dialog, step);
  EXPECT_EQ(answers(dialog), (std::vector<std::string>{"Lyon", "Rome"}));
  // Paris was correct as the first answer typed, and the box follows it to its new text.
  EXPECT_EQ(dialog.mCorrectComboBox->currentText(), "Lyon");
  EXPECT_FALSE(dialog.mAnswers->isRenaming());
}

TEST_F(AddEditQuestionTest, OKAndAddAnotherKeepTheAnswerBeingTypedAndSave)
{
  struct Case
  {
    char const* button;
    bool another;
  };
  for (Case const& c : {Case{"ok", false}, Case{"another", true}}) {
    SCOPED_TRACE(c.button);
    AddEditQuestion dialog(exam);
    show(dialog);
    dialog.mPoolComboBox->setCurrentIndex(1);
    // Setting the index alone does not emit textActivated, and the weight of 8 expected below is
    // taken over in answer to that signal.
    emit dialog.mPoolComboBox->textActivated("Part B");
    textField(dialog)->setPlainText("Capital of Italy?");
    // Leaves Rome open in its editor on purpose: the button must first end the edit and keep the
    // text, or only Paris would be stored.
    for (char const* step : {"add", "type:Paris", "enter", "type:Rome"})
      act(dialog, step);
    act(dialog, c.button);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.shouldAddAnotherQuestion(), c.another);
    EXPECT_EQ(dialog.getPoolName(), "Part B");
    xcptref<SmartObject> const question = dialog.takeQuestion();
    ASSERT_TRUE(question);
    // The dialog does not attach a new question to a section; the caller does so, using
    // getPoolName().
    EXPECT_FALSE(question->hasParent());
    EXPECT_EQ(QtRichTextEditorPanel::GetPlainTextFrom(question->getXString(Question::kQuestionText)), "Capital of Italy?");
    EXPECT_EQ(question->getXString(Question::kCorrectAnswer), "Paris");
    EXPECT_EQ(question->getUint16(Question::kWeight), 8);
    // An empty image field leaves the child out altogether instead of storing an empty value.
    EXPECT_FALSE(question->hasChild(Question::kImage));
    xcptref<SmartObject> const stored = question->getChildWithName(Question::kAnswers);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getNumChildren(), 2u);
    // Children of the same name are told apart by a suffix from the second on: the first is
    // "Answer", the next "Answer_0". The null argument reads the node's own value.
    EXPECT_EQ(stored->getChildWithName("Answer")->getXString(nullptr), "Paris");
    EXPECT_EQ(stored->getChildWithName("Answer_0")->getXString(nullptr), "Rome");
    // The question never joined the exam, so shattering the exam in TearDown would not reach it.
    modify(question)->shatter();
  }
}

TEST_F(AddEditQuestionTest, WithoutTheCorrectAnswerShownTextAndOneAnswerAreEnough)
{
  AddEditQuestion dialog(exam);
  // Hidden explicitly before the dialog is shown, and Qt keeps such children hidden when their
  // parent appears. The sample text still stands in the editor, so the question has its text.
  dialog.textLabel1_5_2->hide();
  dialog.mCorrectComboBox->hide();
  show(dialog);
  for (char const* step : {"add", "type:Agree", "ok"})
    act(dialog, step);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  modify(dialog.takeQuestion())->shatter();
}

TEST_F(AddEditQuestionTest, OKAndAddAnotherRefuseAQuestionWithoutTextOrAnswers)
{
  struct Case
  {
    char const* text;
    std::vector<char const*> steps;
    char const* refusal;
  };
  // Both buttons go through the same four refusals, eight rounds in all, since they must apply the
  // same checks.
  for (char const* button : {"ok", "another"}) {
    for (Case const& c : {Case{"", {"add", "type:4", "enter", "escape"}, "Please enter text for the question."},
                          Case{" \n ", {"add", "type:4", "enter", "escape"}, "Please enter text for the question."},
                          Case{"What?", {}, "Please enter at least one answer to the question."},
                          // The row being typed ends empty and goes before the check.
                          Case{"What?", {"add", "type:  "}, "Please enter at least one answer to the question."}}) {
      SCOPED_TRACE(std::string(button) + " '" + c.text + "'");
      // The recorded messages pile up over the rounds, and the check below expects exactly one
      // from this round.
      asked.clear();
      AddEditQuestion dialog(exam);
      show(dialog);
      textField(dialog)->setPlainText(c.text);
      for (char const* step : c.steps)
        act(dialog, step);
      act(dialog, button);
      // An assertion, not an expectation, because the next lines read the first entry.
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].caption, "Additional Information Required");
      EXPECT_EQ(asked[0].text, c.refusal);
      EXPECT_TRUE(dialog.isVisible());
      // Matters for "another": the press asked for a further question, and the refusal must
      // withdraw that.
      EXPECT_FALSE(dialog.shouldAddAnotherQuestion());
      // The refused wish is not carried on: the next answer typed opens the series again.
      textField(dialog)->setPlainText("What?");
      for (char const* step : {"add", "type:5", "enter"})
        act(dialog, step);
      EXPECT_TRUE(dialog.isVisible());
      // If the refused press were still pending, ending this answer would save and close the
      // dialog instead of opening the next row.
      EXPECT_TRUE(dialog.mAnswers->isRenaming());
      act(dialog, "ok");
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      // The final OK must not report a further question, even in the rounds where the refused
      // button was "another".
      EXPECT_FALSE(dialog.shouldAddAnotherQuestion());
      // Where "4" was typed before the refusal it stays correct as the first answer; in the other
      // rounds "5" is the first one.
      EXPECT_FALSE(dialog.takeQuestion()->getXString(Question::kCorrectAnswer).isEmpty());
    }
  }
}

TEST_F(AddEditQuestionTest, TheSectionOfTheLastSavedQuestionIsOfferedUntilTheExamChanges)
{
  {
    AddEditQuestion dialog(exam);
    show(dialog);
    // No signal is emitted here, so the weight does not follow. That is enough for this test, as
    // the section's name comes from the box's current entry.
    dialog.mPoolComboBox->setCurrentIndex(1);
    for (char const* step : {"add", "type:4", "enter", "ok"})
      act(dialog, step);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Attaching the question to Part B also leaves its removal to the exam's in TearDown.
    QuestionPool::AddQuestion(partB, dialog.takeQuestion());
  }
  {
    // The first dialog is gone by now, so the section offered can only come from what is
    // remembered outside it, and its weight comes along without any choice by the user.
    AddEditQuestion next(exam);
    EXPECT_EQ(next.getPoolName(), "Part B");
    EXPECT_EQ(next.mWeightSpinBox->value(), 8);
  }
  AddEditQuestion::ExamChanged();
  AddEditQuestion fresh(exam);
  EXPECT_EQ(fresh.getPoolName(), "Part A");
  EXPECT_EQ(fresh.mWeightSpinBox->value(), 5);
}

TEST_F(AddEditQuestionTest, TheWeightFollowsTheSectionUntilTheUserChangesIt)
{
  addSection(exam, "Part C", 5, 1);
  AddEditQuestion dialog(exam);
  // Does both halves of a user's choice: it changes the current entry and emits the signal that
  // the change from code leaves out.
  auto pick = [&](int index) {
    dialog.mPoolComboBox->setCurrentIndex(index);
    emit dialog.mPoolComboBox->textActivated(dialog.mPoolComboBox->itemText(index));
  };
  pick(1);
  EXPECT_EQ(dialog.mWeightSpinBox->value(), 8);
  pick(2);
  EXPECT_EQ(dialog.mWeightSpinBox->value(), 5);
  dialog.mWeightSpinBox->setValue(3);
  // The 3 is the user's own value, unlike the 5 that came with Part C, so neither Part B's 8 nor
  // any other section's weight replaces it.
  pick(1);
  EXPECT_EQ(dialog.mWeightSpinBox->value(), 3);
  // Back at the section's own weight, it follows again.
  dialog.mWeightSpinBox->setValue(5);
  // The 5 equals the weight last taken over from a section, Part C's, although Part B is the one
  // selected. Choosing Part B again therefore brings its 8.
  pick(1);
  EXPECT_EQ(dialog.mWeightSpinBox->value(), 8);
}

TEST_F(AddEditQuestionTest, EditingShowsTheQuestionAndWritesOnlyOnOK)
{
  xcptref<SmartObject> const question = addQuestion(partB, "Capital?", {"Rome", "Paris"});
  modify(question)->setValue(Question::kCorrectAnswer, "Paris");
  modify(question)->setValue(Question::kWeight, uint16_t(2));
  modify(question)->setValue(Question::kImage, "Images~rome.png");
  {
    AddEditQuestion dialog(exam, question);
    // No section is remembered at this point, so Part B comes from where the question itself
    // belongs.
    EXPECT_EQ(dialog.getPoolName(), "Part B");
    // The question's own weight wins over the 8 of its section.
    EXPECT_EQ(dialog.mWeightSpinBox->value(), 2);
    EXPECT_EQ(answers(dialog), (std::vector<std::string>{"Paris", "Rome"}));
    EXPECT_EQ(correctEntries(dialog), (std::vector<std::string>{"Rome", "Paris"})) << "in stored order until a change";
    EXPECT_EQ(dialog.mCorrectComboBox->currentText(), "Paris");
    EXPECT_EQ(dialog.mImageLineEdit->text(), "Images~rome.png");
    EXPECT_EQ(textField(dialog)->toPlainText(), "Capital?");
    show(dialog);
    EXPECT_FALSE(dialog.mAddNextQuestion->isVisible());
    saveScreenshot(dialog, "AddEditQuestion-edit");
    // The weight stays with another section.
    dialog.mPoolComboBox->setCurrentIndex(0);
    emit dialog.mPoolComboBox->textActivated("Part A");
    // A new question would have gone from its section's weight to Part A's 5 here; an existing one
    // keeps its 2.
    EXPECT_EQ(dialog.mWeightSpinBox->value(), 2);
    // Read-only keeps the user from typing into the field, not code from clearing it. Saving must
    // then remove the image child that the question already has.
    dialog.mImageLineEdit->clear();
    for (char const* step : {"edit:Rome", "type:Milan", "enter", "ok"})
      act(dialog, step);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.getPoolName(), "Part A");
    // Editing works on the object passed in, not on a copy, so the caller gets the same one back.
    EXPECT_TRUE(dialog.takeQuestion() == question);
  }
  EXPECT_FALSE(question->hasChild(Question::kImage));
  EXPECT_EQ(question->getXString(Question::kCorrectAnswer), "Paris");
  EXPECT_EQ(question->getUint16(Question::kWeight), 2);
  xcptref<SmartObject> const stored = question->getChildWithName(Question::kAnswers);
  EXPECT_EQ(stored->getNumChildren(), 2u);
  EXPECT_EQ(stored->getChildWithName("Answer")->getXString(nullptr), "Milan");
  EXPECT_EQ(stored->getChildWithName("Answer_0")->getXString(nullptr), "Paris");

  // Cancelled: the question stays as it was, once it is taken back.
  {
    AddEditQuestion dialog(exam, question);
    show(dialog);
    textField(dialog)->setPlainText("Changed");
    for (char const* step : {"select:Paris", "remove"})
      act(dialog, step);
    dialog.mCancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Called for its effect, not its result: the dialog gives the question back before it is
    // destroyed, and the checks below can then rely on it.
    dialog.takeQuestion();
  }
  EXPECT_EQ(question->getXString(Question::kCorrectAnswer), "Paris");
  EXPECT_EQ(question->getChildWithName(Question::kAnswers)->getNumChildren(), 2u);

  // A question without its weight cannot be edited.
  modify(question)->deleteChild(Question::kWeight);
  // The constructor reads the weight while loading the question, so it throws before there is a
  // dialog to use. This comes last because the question stays without its weight.
  EXPECT_THROW({ AddEditQuestion dialog(exam, question); }, SmartException);
}

} // namespace

namespace
{

TEST_F(AddEditQuestionTest, NewAndEditedQuestionsShareOnePlace)
{
  {
    AddEditQuestion dialog(exam);
    // The size is kept when the dialog goes out of scope, without its ever being shown or
    // accepted, which is why it has a block of its own.
    dialog.resize(720, 640);
  }
  xcptref<SmartObject> const question = addQuestion(partA, "Capital?");
  AddEditQuestion edited(exam, question);
  // The size set on the dialog for a new question appears in one that edits, so both must store it
  // in the same place.
  EXPECT_EQ(edited.size(), QSize(720, 640));
  // The question belongs to Part A, so it is taken back before the dialog is destroyed.
  edited.takeQuestion();
}

} // namespace
