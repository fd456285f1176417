// The section dialog offscreen over the member's database: its form, a new section with the form's
// values, the checks in their order (a name another section has among them), editing in place,
// cancelling, and the two places it keeps on the screen.
#include "assistants/collaboration/tests/FormTestSupport.h"
#include "assistants/education/dialogs/AddEditPool.h"
#include "assistants/education/tests/ExamTestSupport.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace collaborationtest;

namespace
{

// Gives each test a fresh exam node to hang sections on and records of the messages the dialog
// shows, which the tests read from asked.
class AddEditPoolTest : public ExamTest
{
protected:
  void SetUp() override
  {
    ExamTest::SetUp();
    // Has no sections yet; a test that needs some adds them with addSection.
    exam = newNode("Midterm");
  }

  void TearDown() override
  {
    // The exam is taken apart before the base class ends the surroundings it was made in.
    modify(exam)->shatter();
    ExamTest::TearDown();
  }

  // The editor has no member name to go by, so it is found by its type among the children of the
  // dialog.
  static QtTextEditControl* instructions(AddEditPool& dialog)
  {
    return dialog.findChild<QtRichTextEditorPanel*>()->getTextField();
  }

  // Stored instructions are rich text, so they are compared by their plain text and not by the
  // markup the editor chose.
  static std::string plain(XString const& rich)
  {
    return QtRichTextEditorPanel::GetPlainTextFrom(rich).toStdString();
  }

  xcptref<SmartObject> exam;
};

TEST_F(AddEditPoolTest, TheFormHoldsItsControlsAndItsBareSlotsOnlyWarn)
{
  // The bare form and not the dialog, so that the slots called below are the ones that merely
  // warn.
  AddEditPoolBase form;
  EXPECT_EQ(form.objectName(), "AddEditPoolBase");
  EXPECT_EQ(form.windowTitle(), "Add/Edit a Section of the Exam");
  EXPECT_FALSE(form.isModal());
  EXPECT_EQ(form.qObject(), &form);
  // Lower bounds only, since fonts and layout may make the form larger.
  EXPECT_GE(form.width(), 619);
  EXPECT_GE(form.height(), 402);
  expectControls(form, {{"groupBox7", "QGroupBox", "Properties of this section of the exam"},
                        {"textLabel1_3", "QLabel", "Section Name"},
                        {"mPoolNameLineEdit", "QLineEdit", "", "Use this field to give this section of the exam a name."},
                        {"groupBox1_2", "QGroupBox", "Section Instructions"},
                        {"mPoolInstructionsPlaceholder", "QGroupBox", "", "Enter the specific pool instructions here."},
                        {"textLabel4_2", "QLabel", "Questions from Pool"},
                        {"textLabel4_3", "QLabel", "Weight of Questions"},
                        {"textLabel4_4", "QLabel", "Questions per Page"},
                        {"mOKButton", "QPushButton", "&OK",
                         "Click the OK button to save your changes.  If you were adding a section to the exam, this "
                         "button will add it.  Otherwise you were editing an existing exam section; clicking this "
                         "button will save your changes.",
                         {}, {}, "ok.png"},
                        {"mCancelButton", "QPushButton", "&Cancel",
                         "Click the Cancel button to exit this dialog without saving any changes.", {}, {}, "cancel.png"}});
  // The expected limits that differ from box to box; the maximum of 100 is common to the three and
  // is checked in the loop.
  struct Range
  {
    QSpinBox* box;
    int minimum, value;
  };
  for (Range const& r : {Range{form.mQuestionsSpinBox, 0, 5}, Range{form.mWeightSpinBox, 1, 5}, Range{form.mPageSpinBox, 1, 1}}) {
    SCOPED_TRACE(r.box->objectName().toStdString());
    EXPECT_EQ(r.box->minimum(), r.minimum);
    EXPECT_EQ(r.box->maximum(), 100);
    EXPECT_EQ(r.box->value(), r.value);
  }
  EXPECT_NE(form.mPageSpinBox->whatsThis().indexOf("take up 2 pages."), -1);
  EXPECT_EQ(form.mOKButton->shortcut(), QKeySequence("Alt+O"));
  EXPECT_EQ(form.mCancelButton->shortcut(), QKeySequence("Alt+C"));
  // Pins the slots the form itself declares: adding, removing or reordering one has to be matched
  // here.
  EXPECT_EQ(declaredSlots(AddEditPoolBase::staticMetaObject),
            (std::vector<std::string>{"help()", "onOKButtonClicked()", "languageChange()"}));
  expectBareSlots(form, "AddEditPoolBase", {"help", "onOKButtonClicked"});
  expectClickWarns(form.mOKButton, "AddEditPoolBase::onOKButtonClicked(): Not implemented yet");
  expectLanguageChangeKeepsEverything(form);
  // Shown first, or the check that Cancel hides the form would pass without Cancel doing anything.
  form.show();
  form.mCancelButton->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(AddEditPoolTest, ANewSectionGetsTheFormsValuesAndTheDefaultInstructions)
{
  // Made without a section and without an exam, so there are no other names to collide with.
  AddEditPool dialog;
  EXPECT_EQ(dialog.objectName(), "EducationAddEditPool");
  EXPECT_EQ(dialog.qObject(), &dialog);
  EXPECT_EQ(instructions(dialog)->toPlainText().toStdString(), Exam::kDefaultInstructions);
  dialog.show();
  saveScreenshot(dialog, "AddEditPool-new");
  expectTabOrder(dialog, {dialog.mPoolNameLineEdit, instructions(dialog), dialog.mQuestionsSpinBox,
                          dialog.mWeightSpinBox, dialog.mPageSpinBox, dialog.mOKButton, dialog.mCancelButton});
  // The spaces around the name are there to be trimmed: "Part A" is expected in the section.
  dialog.mPoolNameLineEdit->setText("  Part A  ");
  dialog.mOKButton->click();
  // The streamed text is evaluated only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(asked.empty()) << asked.front().text;
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  xcptref<SmartObject> const pool = dialog.takePool();
  ASSERT_TRUE(pool);
  // The first call handed the section over, so the dialog has none left to give.
  EXPECT_FALSE(dialog.takePool());
  // The dialog does not link a new section anywhere; that is left to whoever takes it.
  EXPECT_FALSE(pool->hasParent());
  EXPECT_EQ(pool->getXString(QuestionPool::kPoolName), "Part A");
  EXPECT_EQ(plain(pool->getXString(QuestionPool::kInstructions)), Exam::kDefaultInstructions);
  // 5, 5 and 1 are the start values of the spin boxes, which the test leaves untouched.
  EXPECT_EQ(pool->getUint16(QuestionPool::kQuestionsFromPool), 5);
  EXPECT_EQ(pool->getUint16(QuestionPool::kQuestionsDefaultWeight), 5);
  EXPECT_EQ(pool->getUint16(QuestionPool::kQuestionsPerPage), 1);
  // Once taken, the section belongs to the test, and as it hangs below no exam, TearDown would not
  // reach it.
  modify(pool)->shatter();
}

TEST_F(AddEditPoolTest, TheChecksComeInTheirOrderAndKeepTheDialogOpen)
{
  // The name that the last two cases are measured against.
  addSection(exam, "Part A", 5, 1);
  struct Case
  {
    char const* name;
    char const* instructions;
    char const* caption;
    char const* text;
    // Which control should have the focus after the refusal: the name field or the instructions.
    bool focusOnName;
  };
  char const* const missing = "Additional Information Required";
  char const* const invalid = "Question Pool Name Is Invalid";
  // "a~b" comes with empty instructions and still gets the tilde message, which shows that the
  // name is checked first. " Part A " is trimmed before the comparison and refused, while "part a"
  // is accepted because the comparison minds case. A null caption marks the case that should
  // succeed.
  for (Case const& c : {Case{"", "Read.", missing, "Please enter a name for the pool of questions.", true},
                        Case{"   ", "Read.", missing, "Please enter a name for the pool of questions.", true},
                        Case{"a~b", "", invalid, "Question pool names cannot include a tilde (\"~\") character.", true},
                        Case{"~", "Read.", invalid, "Question pool names cannot include a tilde (\"~\") character.", true},
                        Case{"Part B", "", missing, "Please enter instructions for the pool of questions.", false},
                        Case{"Part B", "  \n ", missing, "Please enter instructions for the pool of questions.", false},
                        Case{" Part A ", "Read.", invalid, "A section with that name already exists.", true},
                        Case{"part a", "Read.", nullptr, nullptr, false}}) {
    SCOPED_TRACE(std::string("'") + c.name + "' / '" + c.instructions + "'");
    // Messages of the previous case would otherwise be counted with this one.
    asked.clear();
    AddEditPool dialog;
    dialog.setExam(exam);
    dialog.show();
    // Qt reports a focus widget only for the active window.
    QApplication::setActiveWindow(&dialog);
    // The focus starts on a control that no case expects, so the check below passes only when the
    // dialog has moved it.
    dialog.mQuestionsSpinBox->setFocus();
    dialog.mPoolNameLineEdit->setText(c.name);
    instructions(dialog)->setPlainText(c.instructions);
    dialog.mOKButton->click();
    if (!c.caption) {
      EXPECT_TRUE(asked.empty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      continue;
    }
    // An assertion and not an expectation, because the next lines read the first element.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, c.caption);
    EXPECT_EQ(asked[0].text, c.text);
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the result of a dialog that was never closed, so it is the visibility above
    // that proves the dialog stayed open.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    QWidget* const focus = c.focusOnName ? static_cast<QWidget*>(dialog.mPoolNameLineEdit) : instructions(dialog);
    // The focus may sit on a child inside the editor, so an ancestor counts as well.
    EXPECT_TRUE(focus == QApplication::focusWidget() || focus->isAncestorOf(QApplication::focusWidget()));
    // Nothing was written.
    xcptref<SmartObject> const pool = dialog.takePool();
    // The refused dialog still holds its new section, but without a name.
    EXPECT_FALSE(pool->hasChild(QuestionPool::kPoolName));
    modify(pool)->shatter();
  }
}

TEST_F(AddEditPoolTest, EditingShowsTheSectionAndWritesOnlyOnOK)
{
  // The stored 0 differs from the form's default of 5, so the test can tell a value that was read
  // from one that was missing.
  xcptref<SmartObject> const first = addSection(exam, "Part A", 0, 3);
  modify(first)->setValue(QuestionPool::kInstructions, "Answer all.");
  // Removed to see the default of 1 appear in the form and be written on OK.
  modify(first)->deleteChild(QuestionPool::kQuestionsPerPage);
  // Again a value unlike the default of 5.
  modify(first)->setValue(QuestionPool::kQuestionsDefaultWeight, uint16_t(9));
  addSection(exam, "Part B", 5, 1);
  {
    AddEditPool dialog(first);
    EXPECT_EQ(dialog.objectName(), "AddEditPoolBase");
    EXPECT_EQ(dialog.mPoolNameLineEdit->text(), "Part A");
    EXPECT_EQ(instructions(dialog)->toPlainText(), "Answer all.");
    EXPECT_EQ(dialog.mQuestionsSpinBox->value(), 0);
    EXPECT_EQ(dialog.mWeightSpinBox->value(), 9);
    EXPECT_EQ(dialog.mPageSpinBox->value(), 1) << "a missing value shows its default";
    dialog.show();
    saveScreenshot(dialog, "AddEditPool-edit");
    // Its own name is no other section's; the name of the section beside it is.
    dialog.mPoolNameLineEdit->setText("Part B");
    dialog.mOKButton->click();
    // The list is not cleared after this, so a count that is still 1 after the second OK means
    // that no further message came.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "A section with that name already exists.");
    dialog.mPoolNameLineEdit->setText("Part A");
    // The upper limit of the spin box.
    dialog.mWeightSpinBox->setValue(100);
    dialog.mOKButton->click();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The same node comes back, so the section was edited in place and not replaced by a copy.
    EXPECT_TRUE(dialog.takePool() == first);
  }
  // The value deleted above is now stored, although nobody touched its spin box.
  EXPECT_EQ(first->getUint16(QuestionPool::kQuestionsPerPage), 1);
  EXPECT_EQ(first->getUint16(QuestionPool::kQuestionsDefaultWeight), 100);
  EXPECT_EQ(first->getUint16(QuestionPool::kQuestionsFromPool), 0);
  EXPECT_EQ(plain(first->getXString(QuestionPool::kInstructions)), "Answer all.");
  // Keeping its own name, the section is still found below the exam.
  EXPECT_TRUE(Exam::GetPool(exam, "Part A") == first);

  // Cancelled: the section stays as it was, once it is taken back.
  {
    AddEditPool dialog(first);
    dialog.show();
    dialog.mPoolNameLineEdit->setText("Changed");
    dialog.mCancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Takes the section back before the dialog is destroyed, which would otherwise take it apart.
    dialog.takePool();
  }
  EXPECT_EQ(first->getXString(QuestionPool::kPoolName), "Part A");

  // A section left with the dialog is taken apart with it.
  { AddEditPool dialog(first); }
  EXPECT_FALSE(first->hasChild(QuestionPool::kPoolName));
}

TEST_F(AddEditPoolTest, NewAndEditedSectionsKeepTheirOwnPlaces)
{
  {
    // The size is remembered when this dialog is destroyed at the end of the block, ready for the
    // next one made.
    AddEditPool dialog;
    dialog.resize(700, 480);
  }
  xcptref<SmartObject> const pool = addSection(exam, "Part A", 5, 1);
  {
    AddEditPool dialog(pool);
    // With one shared place the editing dialog would open at 700 by 480.
    EXPECT_NE(dialog.size(), QSize(700, 480));
    dialog.resize(650, 500);
    dialog.takePool();
  }
  // A new section gets 700 by 480 again although an editing dialog has since closed at 650 by 500.
  AddEditPool again;
  EXPECT_EQ(again.size(), QSize(700, 480));
  AddEditPool edited(pool);
  EXPECT_EQ(edited.size(), QSize(650, 500));
  // Taken back so that the section is still whole when the dialog goes; the section made by the
  // other dialog is left to it.
  edited.takePool();
}

} // namespace
