// The task participants dialog, run modally through the modal hook against the stand-in contact
// centre: the defaults of the assistants, editing, the two warnings of Save, the participants chosen
// and removed, the closing event, and the task item dismantled with the dialog.
#include "assistants/collaboration/tests/ContactCentrePagesTestSupport.h"

#include "assistants/collaboration/pages/AddTaskParticipants.h"
#include "controls/QtDateEdit.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "objects/model/SmartException.h"
#include "objectwidgets/SmartListView.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

// Fixture that drives the dialog from inside its own modal run. run() queues an act, the act edits
// fields and clicks buttons as the user would, and each taskUpdate signal leaves a copy of the
// item in saved. A test then checks the result code, the saved items and the boxes asked. The
// dialogs of one test share one project, because some of them may change its due date.
class TaskParticipantsDialogTest : public ContactCentrePagesTest
{
protected:
  // Both parts are plain decimal digits: at(20270301, 93000) is 1 March 2027, 09:30:00.
  static PTime at(uint32_t ymd, uint32_t hhmmss)
  {
    PTime time;
    time.setDateTime(ymd, hhmmss);
    return time;
  }

  // The editor sits inside a placeholder widget and is found by its type; the result is null if
  // there is none.
  static QtRichTextEditorPanel* editorOf(AddTaskParticipants& dialog)
  {
    return dialog.mTaskDescriptionPlaceholder->findChild<QtRichTextEditorPanel*>();
  }

  static SmartListView* listOf(AddTaskParticipants& dialog)
  {
    return dialog.mParticipantsPlaceholder->findChild<SmartListView*>();
  }

  // Looks up the child by name, so it returns one task even if there were more; tasksIn() counts
  // by type and would expose a second one.
  static xcptref<WorkflowTask> taskOf(xcptref<SmartObject> const& item)
  {
    return xcptref<WorkflowTask>(item->getChildWithName("Task"));
  }

  static uint32_t tasksIn(xcptref<SmartObject> const& item) { return item->getNumChildrenOfType("WorkflowTask"); }

  // Runs the dialog with act working it; the saved items are kept as deep copies, as the page does.
  // Further dialogs that it opens are handed to the further acts, in turn.
  int run(AddTaskParticipants& dialog, std::function<void(AddTaskParticipants&)> act,
          std::vector<std::function<void(QDialog&)>> further = {})
  {
    // The copy is needed because the item the dialog works on is dismantled with the dialog, while
    // the tests look at saved afterwards.
    QObject::connect(&dialog, &AddTaskParticipants::taskUpdate,
                     [this](SmartRef const& item) { saved.push_back(item->deepClone(true)); });
    // The dialog itself is the first to run, so its act has to lead the queue. That order is also
    // what makes the cast to AddTaskParticipants valid.
    further.insert(further.begin(), [act](QDialog& shown) { act(static_cast<AddTaskParticipants&>(shown)); });
    answerDialogs(std::move(further));
    return ModalQuestion::Run(&dialog);
  }

  xcptref<WorkflowProject> project = xcptref<WorkflowProject>(new WorkflowProject());
  std::vector<xcptref<SmartObject>> saved;
};

TEST_F(TaskParticipantsDialogTest, ANewRequestForInformationTaskWithTwoParticipants)
{
  // Kept for the last check, which shows that this assistant leaves the project's due date alone.
  uint64_t const projectDue = project->getDueDate().getDateTime();
  xcptref<SmartObject> none;
  AddTaskParticipants dialog(none, true, false, XStringList("/home/jo/Plan.doc"), "Audit", "RequestForInfo", project,
                             at(20270301, 93000));
  EXPECT_EQ(dialog.metaObject()->className(), std::string("AddTaskParticipants"));
  int const result = run(dialog, [this](AddTaskParticipants& shown) {
    EXPECT_EQ(shown.windowTitle(), "Add task and assign participants");
    EXPECT_EQ(shown.mTaskNameLineEdit->text(), "Request for Information");
    EXPECT_TRUE(shown.mTaskNameLineEdit->isEnabled());
    EXPECT_EQ(shown.focusWidget(), shown.mTaskNameLineEdit);
    EXPECT_EQ(shown.mDueDateEdit->getYMD(), 20270301u) << "the caller's due date";
    EXPECT_EQ(shown.mDueTimeEdit->getHHMMSS(), 93000u);
    EXPECT_FALSE(shown.mDueTimeEdit->displayFormat().contains('s')) << "no seconds";
    EXPECT_FALSE(editorOf(shown)->getTextField()->toPlainText().contains("Document(s)"))
      << "links only when the documents are included";
    // This click opens the contact selector, which takes the next act in the queue, the second
    // lambda below. When click() returns, the two participants are already in the list.
    shown.mSelectParticipantButton->click();
    SmartListView* const list = listOf(shown);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->columnText(0), "First Name");
    EXPECT_EQ(list->columnText(2), "Email");
    EXPECT_EQ(list->firstChild()->text(0), "Ann");
    shown.mTaskNameLineEdit->setText("Send the statements");
    shown.mDueTimeEdit->setHHMMSS(170000);
    editorOf(shown)->getTextField()->setPlainText("Both years, please — signed.");
    saveScreenshot(shown, "add-task-participants");
    shown.mSaveButton->click();
  },
  {[this](QDialog& selector) {
    // The contact selector hands over the two contacts chosen in it.
    EXPECT_TRUE(selector.inherits("ContactSelectorDlg"));
    EXPECT_EQ(selector.objectName(), "Select the resource to which this work will be assigned");
    // The signal is raised by hand with two prepared contacts, so nothing has to be picked in the
    // selector's own widgets.
    static_cast<ContactSelectorDlg&>(selector).contactSelected(chosen({"101", "202"}));
    selector.accept();
  }});
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(centre.requestsFor("getContact").size(), 2u) << "each participant fetched from the contact centre";
  // asked.front() is evaluated only if the check fails, that is, when there is a first entry to
  // print.
  EXPECT_TRUE(asked.empty()) << asked.front();
  // Fatal, because saved[0] is read next.
  ASSERT_EQ(saved.size(), 1u);
  xcptref<SmartObject> const item = saved[0];
  EXPECT_EQ(std::string(item->getXString("TaskName", "")), "Send the statements");
  EXPECT_EQ(tasksIn(item), 1u);
  EXPECT_EQ(std::string(taskOf(item)->getTaskName()), "Send the statements");
  // Date and time joined into one number: 20270301 * 1000000 + 170000. The time is the one typed
  // in the dialog, not the caller's 09:30.
  EXPECT_EQ(taskOf(item)->getDueDate().getDateTime(), 20270301170000ull);
  EXPECT_TRUE(QString::fromUtf8(taskOf(item)->getDescription().getConst()).contains("Both years, please — signed."));
  xcptref<SmartObject> const participants = item->getChildWithName("Participants");
  ASSERT_TRUE(participants);
  EXPECT_EQ(participants->getNumChildren(), 2u);
  EXPECT_EQ(project->getDueDate().getDateTime(), projectDue) << "only the add-user assistant sets the project's date";
}

TEST_F(TaskParticipantsDialogTest, TheAddUserAssistantFixesTheTaskAndDatesItNow)
{
  // The clock is stopped before both now and the dialog are made, so the two read the same moment.
  PTime::SetClockOverride(1800000000);
  PTime const now;
  xcptref<SmartObject> none;
  // The caller passes 1 March 2027, 09:30, which this assistant ignores in favour of the current
  // time.
  AddTaskParticipants dialog(none, true, false, XStringList(), "Audit", "AddUser", project, at(20270301, 93000));
  EXPECT_FALSE(dialog.mTaskNameLineEdit->isEnabled());
  EXPECT_FALSE(dialog.textLabelTaskName->isEnabled());
  EXPECT_EQ(dialog.mTaskNameLineEdit->text(), "Add User To Vesk Account");
  EXPECT_EQ(editorOf(dialog)->getTextField()->toPlainText(),
            "Click the \"Install Vesk Client\" link below the banner above.");
  EXPECT_EQ(dialog.mDueDateEdit->getYMD(), now.getDate());
  // Dividing HHMMSS by 100 drops the seconds, for example 93015 / 100 = 930, since the field shows
  // none.
  EXPECT_EQ(dialog.mDueTimeEdit->getHHMMSS() / 100, now.getTime() / 100) << "shown to the minute";
  EXPECT_EQ(project->getDueDate().getDateTime(), now.getDateTime());
}

TEST_F(TaskParticipantsDialogTest, DocumentLinksGoIntoANewTaskOnly)
{
  // One name holds a blank and the other an umlaut; each must still become exactly one link.
  XStringList const files("/home/jo/Plan 1.doc", "/tmp/Übersicht.pdf");
  xcptref<SmartObject> none;
  AddTaskParticipants withFiles(none, true, true, files, "Audit", "Meeting", project, at(20270301, 93000));
  QString const text = editorOf(withFiles)->getTextField()->toPlainText();
  EXPECT_TRUE(text.contains("Document(s) provided to complete this task:")) << text.toStdString();
  EXPECT_TRUE(text.contains("Übersicht.pdf")) << text.toStdString();
  EXPECT_EQ(editorOf(withFiles)->getTextField()->toHtml().count("href="), 2);
  EXPECT_TRUE(withFiles.mTaskNameLineEdit->text().isEmpty()) << "no default name for this assistant";

  // The flag for including documents is set here too, but with no files not even the heading is
  // written.
  AddTaskParticipants noFiles(none, true, true, XStringList(), "Audit", "Meeting", project, at(20270301, 93000));
  EXPECT_TRUE(editorOf(noFiles)->getTextField()->toPlainText().isEmpty());
}

TEST_F(TaskParticipantsDialogTest, EditingShowsTheItemAndSavingAgainKeepsOneTask)
{
  // An item as an earlier Save made it, with Ann as its participant.
  xcptref<SmartObject> item;
  {
    // A null item together with true as the second argument asks for a new task; the edit further
    // down passes an item and false.
    xcptref<SmartObject> none;
    AddTaskParticipants first(none, true, false, XStringList(), "Audit", "Meeting", project, at(20270301, 93000));
    run(first, [this](AddTaskParticipants& shown) {
      shown.mTaskNameLineEdit->setText("Review");
      // Calling the slot directly adds the participant without running the contact selector.
      shown.existingResourceSelected(chosen({"101"}));
      shown.mSaveButton->click();
    });
    ASSERT_EQ(saved.size(), 1u);
    item = saved[0];
    // Leaves only what the second dialog saves for the size check after it.
    saved.clear();
  }
  xcptref<SmartObject> copy = item->deepClone(true);
  // A second reference to the very object given to the dialog, so that it can still be examined
  // once the dialog is gone.
  xcptref<SmartObject> held = copy;
  {
    AddTaskParticipants dialog(copy, false, true, XStringList("/home/jo/Plan.doc"), "Audit", "RequestForInfo", project,
                               at(20280101, 120000));
    int const result = run(dialog, [this](AddTaskParticipants& shown) {
      EXPECT_EQ(shown.windowTitle(), "Edit task and assign participants");
      EXPECT_EQ(shown.mTaskNameLineEdit->text(), "Review") << "no default name when editing";
      // The caller's date is 1 January 2028, and the stored one wins.
      EXPECT_EQ(shown.mDueDateEdit->getYMD(), 20270301u) << "the task's date, not the caller's";
      // The flag and a file are both passed, so it is the editing alone that suppresses the links.
      EXPECT_FALSE(editorOf(shown)->getTextField()->toPlainText().contains("Document(s)")) << "no links";
      ASSERT_EQ(listOf(shown)->childCount(), 1);
      EXPECT_EQ(listOf(shown)->firstChild()->text(1), "Archer");
      saveScreenshot(shown, "edit-task-participants");

      // The last participant removed, Save refuses; the task is stored all the same.
      listOf(shown)->setCurrentItem(listOf(shown)->firstChild());
      shown.mRemoveParticipantButton->click();
      // This Save puts the task into the item and then stops for want of a participant. No
      // taskUpdate is sent, which is why saved holds one entry at the end although Save was
      // clicked twice.
      shown.mSaveButton->click();
      EXPECT_EQ(asked, std::vector<std::string>{"Warning: You cannot save this task until you have assigned at least "
                                                "one participant for this task."});
      EXPECT_TRUE(shown.isVisible());
      shown.existingResourceSelected(chosen({"202"}));
      shown.mTaskNameLineEdit->setText("Review twice");
      shown.mSaveButton->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
  }
  ASSERT_EQ(saved.size(), 1u);
  // Both clicks on Save stored a task in the item, so a count of one shows that each replaced its
  // predecessor instead of adding to it.
  EXPECT_EQ(tasksIn(saved[0]), 1u) << "the edited task, saved twice, replaces the old one";
  EXPECT_EQ(std::string(taskOf(saved[0])->getTaskName()), "Review twice");
  // Only contact 202 is left; the removed 101 does not come back with the save.
  EXPECT_EQ(saved[0]->getChildWithName("Participants")->getNumChildren(), 1u);
  // Checked after the inner block, when the dialog has been destroyed: its item has lost all its
  // children, while the copy in saved is intact.
  EXPECT_EQ(held->getNumChildren(), 0u) << "the dialog's own item went with it";
}

TEST_F(TaskParticipantsDialogTest, AnEmptyNameCancelAndTheClosingEventSaveNothing)
{
  struct Case
  {
    char const* what;
    std::function<void(AddTaskParticipants&)> act;
    std::vector<std::string> boxes;
  };
  // Each case gives an act and the boxes it should raise. The empty name leaves the dialog open,
  // so it is the modal hook that rejects it then; the other two close it themselves.
  std::vector<Case> const cases{
    {"empty name",
     [](AddTaskParticipants& shown) {
       shown.mTaskNameLineEdit->clear();
       shown.mSaveButton->click();
       // After the warning the cursor is back in the field that has to be filled.
       EXPECT_EQ(shown.focusWidget(), shown.mTaskNameLineEdit);
     },
     {"Warning: You cannot save this task without a valid task name. Please enter a task name before proceeding."}},
    {"cancel", [](AddTaskParticipants& shown) { shown.mCancelButton->click(); }, {}},
    {"event 1025",
     [](AddTaskParticipants& shown) { QApplication::sendEvent(&shown, new QEvent(QEvent::Type(1025))); }, {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // The three cases run within one test, so the records of the previous one are emptied first.
    asked.clear();
    saved.clear();
    xcptref<SmartObject> none;
    AddTaskParticipants dialog(none, true, false, XStringList(), "Audit", "RequestForInfo", project,
                               at(20270301, 93000));
    EXPECT_EQ(run(dialog, c.act), QDialog::Rejected);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(asked, c.boxes);
  }
}

TEST_F(TaskParticipantsDialogTest, AnItemWithoutTaskAndTheSlotOrder)
{
  // An item with no "Task" child, opened for editing: the constructor looks for the task and
  // throws, before any dialog is shown.
  xcptref<SmartObject> bare(new SmartObject());
  try {
    AddTaskParticipants dialog(bare, false, false, XStringList(), "Audit", "Meeting", project, PTime());
    FAIL() << "no error";
  } catch (SmartException const& e) {
    EXPECT_NE(std::string(e.what()).find("NULL SmartRef read dereference"), std::string::npos) << e.what();
  }

  // Only the class's own methods are listed. The signal comes first and the slots follow in the
  // order of their declaration, so moving, renaming or adding one in the header breaks this
  // comparison.
  QMetaObject const& meta = AddTaskParticipants::staticMetaObject;
  std::vector<std::string> own;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    own.push_back(meta.method(i).methodSignature().toStdString());
  EXPECT_EQ(own, (std::vector<std::string>{"taskUpdate(SmartRef)", "help()", "existingResourceSelected(SmartRef)",
                                           "onCancelButtonClicked()", "onCreateNewParticipantButtonClicked()",
                                           "onRemoveParticipantButtonClicked()", "onSaveButtonClicked()",
                                           "onSelectParticipantButtonClicked()"}));
}

} // namespace
