// The memorized task dialog, run modally through the modal hook: adding and editing a memorized task
// item, the name check, Cancel and the outbox's closing event, and the item dismantled with the dialog.
#include "assistants/collaboration/tests/SharedPagesTestSupport.h"

#include "assistants/collaboration/pages/AddMemorizedTask.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

// Offers the dialog's store of a line edit's text.
class StoringMemorizedTask : public AddMemorizedTask
{
public:
  using AddMemorizedTask::AddMemorizedTask;
  using AddMemorizedTask::storeLineEditText;
};

// Works the dialog from the outside: itemNamed builds the input, run shows the dialog and scripts
// the user, and saved collects what taskUpdate reports. A test then reads the copies in saved, so
// its checks do not depend on the dialog still being alive.
class MemorizedTaskDialogTest : public SharedPagesTest
{
protected:
  // A memorized task item: "TaskName" and the child "Task" with that name and description.
  static xcptref<SmartObject> itemNamed(char const* name, char const* description)
  {
    // The references are const, but that does not freeze the objects: writes go through modify(),
    // while the plain reference serves for reading.
    xcptref<SmartObject> const item(new SmartObject());
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(name);
    modify(task)->setDescription(description);
    // The name is kept in two places, as the item's own "TaskName" value and inside the child
    // task. Both are set alike here because a save has to update both, and the tests read them
    // back separately.
    modify(item)->setValue("TaskName", name);
    modify(item)->addChild("Task", xcptref<SmartObject>(task));
    return item;
  }

  // Looks the child up by its name "Task" and retypes the reference, so the WorkflowTask getters
  // can be used on it.
  static xcptref<WorkflowTask> taskOf(xcptref<SmartObject> const& item)
  {
    return xcptref<WorkflowTask>(item->getChildWithName("Task"));
  }

  // Counts by type and not by child name, so a second task left beside the first would show up as
  // 2 where the tests expect 1.
  static uint32_t tasksIn(xcptref<SmartObject> const& item) { return item->getNumChildrenOfType("WorkflowTask"); }

  // Runs the dialog with act working it; the saved items are kept as deep copies, as the page does.
  int run(AddMemorizedTask& dialog, std::function<void(AddMemorizedTask&)> act)
  {
    // The deep copy matters: the item that the dialog hands out loses its children when the dialog
    // goes, so a plain reference in saved would end up hollow. The connection lasts as long as the
    // dialog does, so running the same dialog twice would record each save twice.
    QObject::connect(&dialog, &AddMemorizedTask::taskUpdate, [this](SmartRef const& item, bool checked) {
      saved.push_back({item->deepClone(true), checked});
    });
    // The act has to be handed over before Run, which returns only when the dialog has finished.
    // The cast is unchecked: it holds because the one dialog shown during the run is the
    // AddMemorizedTask passed in.
    answerDialogs({[act](QDialog& shown) { act(static_cast<AddMemorizedTask&>(shown)); }});
    return ModalQuestion::Run(&dialog);
  }

  // One entry per taskUpdate in the order of arrival: the copied item and the tick state that came
  // with it. Empty after a run means that nothing was saved.
  std::vector<std::pair<xcptref<SmartObject>, bool>> saved;
};

TEST_F(MemorizedTaskDialogTest, AddingMakesANewItemWithTheNameAndInstructions)
{
  xcptref<SmartObject> none;
  // Declared outside the inner block so that it outlives the dialog. It takes the dialog's own
  // item by reference, unlike the copies in saved, which lets the end of the test see what became
  // of that item.
  xcptref<SmartObject> held;
  {
    // A null item with true as third argument opens the dialog for adding. The second argument is
    // the tick state, which has to come back unchanged in saved[0].second.
    AddMemorizedTask dialog(none, true, true, false, XStringList(), "Audit", "Memorized Task", nullptr, PTime());
    EXPECT_EQ(dialog.metaObject()->className(), std::string("AddMemorizedTask"));
    QObject::connect(&dialog, &AddMemorizedTask::taskUpdate, [&held](SmartRef const& item, bool) { held = item; });
    int const result = run(dialog, [](AddMemorizedTask& shown) {
      EXPECT_EQ(shown.windowTitle(), "Add task");
      EXPECT_EQ(shown.mTaskNameLineEdit->text(), "New memorized activity task");
      EXPECT_EQ(shown.focusWidget(), shown.mTaskNameLineEdit);
      auto* const editor = shown.mTaskDescriptionPlaceholder->findChild<QtRichTextEditorPanel*>();
      // ASSERT_NE returns from this lambda alone, not from the test. Save would then not be
      // clicked, and the checks on the result and on saved would fail as well.
      ASSERT_NE(editor, nullptr);
      EXPECT_TRUE(editor->getTextField()->toPlainText().isEmpty());
      shown.mTaskNameLineEdit->setText("Call the bank");
      editor->getTextField()->setPlainText("Ask for the statements — all of them.");
      saveScreenshot(shown, "add-memorized-task");
      shown.mSaveButton->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
  }
  ASSERT_EQ(saved.size(), 1u);
  xcptref<SmartObject> const item = saved[0].first;
  EXPECT_TRUE(saved[0].second) << "the tick state comes back as given";
  EXPECT_EQ(std::string(item->getXString("TaskName", "")), "Call the bank");
  EXPECT_EQ(tasksIn(item), 1u);
  EXPECT_EQ(std::string(taskOf(item)->getTaskName()), "Call the bank");
  // Looks for the sentence inside the description instead of comparing the whole, since the text
  // comes from a rich text editor and may carry markup around it. The dash outside ASCII shows
  // whether the bytes survive the way from the editor to the task.
  EXPECT_TRUE(QString::fromUtf8(taskOf(item)->getDescription().getConst()).contains("Ask for the statements — all of them."))
    << "texts stay UTF-8";
  ASSERT_TRUE(held);
  // Copy and original part ways here: the clone in saved still has its one task, while the item in
  // held, read after the block has destroyed the dialog, has 0 children.
  EXPECT_EQ(held->getNumChildren(), 0u) << "the dialog's own item went with it";
}

TEST_F(MemorizedTaskDialogTest, EditingShowsTheItemsTaskAndKeepsOneTaskChild)
{
  xcptref<SmartObject> copy = itemNamed("Review", "Check the totals")->deepClone(true);
  AddMemorizedTask dialog(copy, false, false, true, XStringList("/home/jo/Plan.doc"), "Audit", "Memorized Task",
                          nullptr, PTime());
  int const result = run(dialog, [](AddMemorizedTask& shown) {
    EXPECT_EQ(shown.windowTitle(), "Edit task");
    EXPECT_EQ(shown.mTaskNameLineEdit->text(), "Review") << "no default name when editing";
    auto* const editor = shown.mTaskDescriptionPlaceholder->findChild<QtRichTextEditorPanel*>();
    EXPECT_EQ(editor->getTextField()->toPlainText(), "Check the totals");
    // A document is passed to the constructor, yet the editor shows just the stored text. Links
    // are added by updateTaskDescriptionWithLinks, which the last test calls itself.
    EXPECT_FALSE(editor->getTextField()->toPlainText().contains("Document(s)")) << "the dialog adds no links itself";
    shown.mTaskNameLineEdit->setText("Review again");
    saveScreenshot(shown, "edit-memorized-task");
    shown.mSaveButton->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_FALSE(saved[0].second);
  EXPECT_EQ(tasksIn(saved[0].first), 1u) << "the edited task replaces the item's old one";
  EXPECT_EQ(std::string(taskOf(saved[0].first)->getTaskName()), "Review again");
  EXPECT_EQ(std::string(saved[0].first->getXString("TaskName", "")), "Review again");
}

TEST_F(MemorizedTaskDialogTest, AnEmptyNameCancelAndTheClosingEventSaveNothing)
{
  // One way of leaving without saving: what names it in failure output, act plays the user, and
  // boxes lists the message texts expected on the way, empty where no box may appear.
  struct Case
  {
    char const* what;
    std::function<void(AddMemorizedTask&)> act;
    std::vector<std::string> boxes;
  };
  std::vector<std::string> const nameWarning{
    "Warning: You cannot save this task without a valid task name. Please enter a task name before proceeding."};
  // All three ways must end as Rejected. The first act leaves the dialog open on purpose, and the
  // run still has to come back as Rejected. The event type lies above QEvent::User (1000), the
  // range Qt leaves to applications, and sendEvent delivers at once, so the dialog has handled it
  // when the act returns.
  std::vector<Case> const cases{
    {"empty name",
     [](AddMemorizedTask& shown) {
       shown.mTaskNameLineEdit->clear();
       shown.mSaveButton->click();
       EXPECT_TRUE(shown.isVisible()) << "the dialog stays open";
       EXPECT_EQ(shown.focusWidget(), shown.mTaskNameLineEdit);
     },
     nameWarning},
    {"cancel", [](AddMemorizedTask& shown) { shown.mCancelButton->click(); }, {}},
    {"event 1025",
     [](AddMemorizedTask& shown) { QApplication::sendEvent(&shown, new QEvent(QEvent::Type(1025))); },
     {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Both lists belong to the fixture and carry over between the cases. Without clearing them,
    // the warning from "empty name" would still be there when "cancel" expects no box at all.
    asked.clear();
    saved.clear();
    xcptref<SmartObject> copy = itemNamed("Review", "Check")->deepClone(true);
    AddMemorizedTask dialog(copy, true, false, false, XStringList(), "Audit", "Memorized Task", nullptr, PTime());
    EXPECT_EQ(run(dialog, c.act), QDialog::Rejected);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(askedTexts(), c.boxes);
    // The name was emptied in the line edit in the first case, so finding "Review" here proves
    // that the edit did not reach the item before the check failed.
    EXPECT_EQ(std::string(taskOf(copy)->getTaskName()), "Review") << "nothing written into the item";
  }
}

TEST_F(MemorizedTaskDialogTest, AnItemWithoutTaskGivesTheNullReferenceErrorToTheCaller)
{
  // Has the name value but no "Task" child, and is opened for editing, where the dialog needs that
  // child.
  xcptref<SmartObject> bare(new SmartObject());
  modify(bare)->setValue("TaskName", "Orphan");
  try {
    AddMemorizedTask dialog(bare, false, false, false, XStringList(), "Audit", "Memorized Task", nullptr, PTime());
    // Reached just when the constructor returns normally. The error has to leave the constructor
    // itself, so no dialog exists that could be run.
    FAIL() << "no error";
  } catch (SmartException const& e) {
    EXPECT_NE(std::string(e.what()).find("NULL SmartRef read dereference"), std::string::npos) << e.what();
  }
}

TEST_F(MemorizedTaskDialogTest, DocumentLinksAndTheLineEditValues)
{
  xcptref<SmartObject> none;
  AddMemorizedTask noFiles(none, false, true, true, XStringList(), "Audit", "Memorized Task", nullptr, PTime());
  auto* const quiet = noFiles.mTaskDescriptionPlaceholder->findChild<QtRichTextEditorPanel*>();
  quiet->getTextField()->setPlainText("Steps");
  // Called on a dialog that was never shown; the editor exists as soon as the constructor is done.
  noFiles.updateTaskDescriptionWithLinks();
  EXPECT_EQ(quiet->getTextField()->toPlainText(), "Steps") << "no documents, no links";

  StoringMemorizedTask withFiles(none, false, true, true, XStringList("/home/jo/Plan 1.doc", "/tmp/Übersicht.pdf"),
                                 "Audit", "Memorized Task", nullptr, PTime());
  auto* const editor = withFiles.mTaskDescriptionPlaceholder->findChild<QtRichTextEditorPanel*>();
  editor->getTextField()->setPlainText("Steps");
  withFiles.updateTaskDescriptionWithLinks();
  QString const text = editor->getTextField()->toPlainText();
  EXPECT_TRUE(text.startsWith("Steps")) << text.toStdString();
  EXPECT_TRUE(text.contains("Document(s) provided to complete this task:")) << text.toStdString();
  EXPECT_TRUE(text.contains("Plan 1.doc")) << text.toStdString();
  EXPECT_TRUE(text.contains("Übersicht.pdf")) << text.toStdString();
  // The plain text cannot tell a link from a bare file name, so the HTML is searched as well: two
  // files must give two href attributes.
  EXPECT_EQ(editor->getTextField()->toHtml().count("href="), 2);

  xcptref<SmartObject> const values(new SmartObject());
  modify(values)->setValue("Who", "Zoë");
  withFiles.setLineEditText(withFiles.mTaskNameLineEdit, values, "Who");
  EXPECT_EQ(withFiles.mTaskNameLineEdit->text(), "Zoë");
  // The edit still holds "Zoë" from the call before, so an empty text shows that a missing value
  // clears the edit instead of leaving the old content.
  withFiles.setLineEditText(withFiles.mTaskNameLineEdit, values, "Missing");
  EXPECT_TRUE(withFiles.mTaskNameLineEdit->text().isEmpty());
  withFiles.mTaskNameLineEdit->setText("Łukasz");
  withFiles.storeLineEditText(withFiles.mTaskNameLineEdit, values, "Who");
  EXPECT_EQ(QString::fromUtf8(values->getXString("Who", "").getConst()), "Łukasz");
  withFiles.mTaskNameLineEdit->clear();
  withFiles.storeLineEditText(withFiles.mTaskNameLineEdit, values, "Who");
  // The fallback "unset" tells the outcomes apart: a value that had been left out would read as
  // "unset", and a skipped store would still read as "Łukasz".
  EXPECT_TRUE(values->getXString("Who", "unset").isEmpty()) << "an empty edit stores a null text";
}

} // namespace
