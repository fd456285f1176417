/*
 * Lets the user edit a single task and its participants in a dialog and passes the result on by
 * signal. The constructor puts the real editor and list into the form's placeholder boxes, then
 * populateData() fills the fields from the item or from defaults. Participant clicks go to
 * mSelection, which works on the same item. On Save, collectData() writes the fields into a
 * separate task and places it in the item; taskUpdate is emitted only if a participant folder
 * exists. The item is dismantled in the destructor, so receivers must take what they need while
 * the signal is handled.
 */
#include "assistants/collaboration/pages/AddTaskParticipants.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "controls/QtDateEdit.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace
{
ParticipantSelection::Rules dialogRules()
{
  ParticipantSelection::Rules rules;
  // Save tests only whether the folder is null. An empty folder left behind would pass that test.
  rules.deleteFolderWhenEmpty = true;
  return rules;
}
} // namespace

// mSelection is built from mTaskItem, so mTaskItem has to stay declared before it in the class:
// members are initialised in declaration order, not in the order written here.
AddTaskParticipants::AddTaskParticipants(xcptref<SmartObject>& taskItem, bool isNewTask, bool isDocumentIncluded,
                                         XStringList fileList, XString projectName, XString assistantName,
                                         xcptref<WorkflowProject> project, PTime dueDateTime)
  : AddTaskParticipantsBase(nullptr, nullptr, false, Qt::WindowFlags()), mFileList(fileList),
    mIsDocumentIncluded(isDocumentIncluded), mIsNewTask(isNewTask), mParticipantsList(nullptr), mProject(project),
    mProjectDateTime(dueDateTime), mProjectName(projectName), mTaskItem(taskItem), mDescriptionEditor(nullptr),
    mAssistantName(assistantName), mSelection(this, mTaskItem, dialogRules())
{
  mDescriptionEditor = makeTaskDescriptionEditor(mTaskDescriptionPlaceholder);
  mParticipantsList = mSelection.makeList(mParticipantsPlaceholder);
  showHoursMinutesAmPm(mDueTimeEdit);
  // For this assistant the task name is preset and locked, and the due time passed in is replaced
  // by the current time. This has to precede populateData(), which copies mProjectDateTime into
  // the fields.
  if (mAssistantName == "AddUser") {
    textLabelTaskName->setEnabled(false);
    mTaskNameLineEdit->setEnabled(false);
    setProjectDateTime();
  }
  // The base form links the name field straight to the due date because the editor does not exist
  // yet; both neighbours are passed so that its field can go between them.
  mDescriptionEditor->setTabOrderForEditField(this, mTaskNameLineEdit, mDueDateEdit);
  mTaskNameLineEdit->setFocus();
  // Replaces the title that the base constructor set through languageChange().
  setWindowTitle(mIsNewTask ? tr("Add task and assign participants") : tr("Edit task and assign participants"));
  populateData();
  // A fresh task, apart from the one shown in the fields. Edits reach the item only when
  // collectData() puts this task into it, so a cancelled dialog has not altered the old one.
  mTask = new WorkflowTask();
}

AddTaskParticipants::~AddTaskParticipants()
{
  shatterTaskItem(mTaskItem);
}

bool AddTaskParticipants::collectData()
{
  // Checked before anything is written, so a refused name leaves both the item and mTask as they
  // were.
  if (!checkTaskName(mTaskNameLineEdit))
    return false;
  XString const name = toXString(mTaskNameLineEdit->text());
  // A new task may start without an item. One made here is kept in mTaskItem, so another Save
  // reuses it.
  if (!mTaskItem)
    mTaskItem = new SmartObject();
  PTime due;
  due.setDateTime(mDueDateEdit->getYMD(), mDueTimeEdit->getHHMMSS());
  XString const description = toXString(mDescriptionEditor->getTextField()->text());
  modify(mTask)->setTaskName(name);
  // The task is in no project, so only its own date changes.
  modify(mTask)->setDueDate(due, WorkflowTask::kAdjustBySameAmount);
  modify(mTask)->setDescription(description);
  // The name is held twice, in the task and as a value on the item, and both must be written
  // together.
  modify(mTaskItem)->setValue("TaskName", name.getConst());
  replaceTaskOf(mTaskItem, mTask);
  return true;
}

// Item values go in first and new-task defaults second, so the defaults win. With an item,
// mIsNewTask set and "RequestForInfo", the name shown is "Request for Information" and the due
// date is mProjectDateTime; under another assistant name the item's name stays but the date is
// still replaced.
void AddTaskParticipants::populateData()
{
  if (mTaskItem) {
    xcptref<WorkflowTask> const task(mTaskItem->getChildWithName(ParticipantSelection::kTaskChild));
    XString const name = task->getTaskName();
    PTime const due = task->getDueDate();
    XString const description = task->getDescription();
    mDueDateEdit->setYMD(due.getDate());
    mDueTimeEdit->setHHMMSS(due.getTime());
    mDescriptionEditor->setText(description);
    mTaskNameLineEdit->setText(toQString(name));
    mParticipantsList->clear();
    mSelection.refreshList();
  }
  if (!mIsNewTask)
    return;
  if (mAssistantName == "AddUser") {
    mTaskNameLineEdit->setText(tr("Add User To Vesk Account"));
    mDescriptionEditor->setText("Click the \"Install Vesk Client\" link below the banner above.");
  } else if (mAssistantName == "RequestForInfo") {
    mTaskNameLineEdit->setText(tr("Request for Information"));
  }
  updateTaskDateTime();
  // Links are appended last, because the setText() call for "AddUser" would otherwise overwrite
  // them.
  if (mIsDocumentIncluded) {
    updateTaskDescriptionWithLinks();
    mTaskNameLineEdit->setFocus();
  }
}

void AddTaskParticipants::updateTaskDateTime()
{
  mDueDateEdit->setYMD(mProjectDateTime.getDate());
  mDueTimeEdit->setHHMMSS(mProjectDateTime.getTime());
}

void AddTaskParticipants::updateTaskDescriptionWithLinks()
{
  appendDocumentLinks(mDescriptionEditor, mFileList, mProjectName);
}

void AddTaskParticipants::setProjectDateTime()
{
  mProjectDateTime = ParticipantSelection::StartProjectNow(mProject);
}

void AddTaskParticipants::setLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key)
{
  showObjectText(edit, object, key);
}

void AddTaskParticipants::storeLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key)
{
  storeObjectText(edit, object, key);
}

bool AddTaskParticipants::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kTaskDialogCloseEvent))
    QDialog::reject();
  return QWidget::event(e);
}

void AddTaskParticipants::existingResourceSelected(const SmartRef& selection)
{
  mSelection.addSelected(selection);
}

void AddTaskParticipants::onCancelButtonClicked()
{
  // Closing a visible dialog ends in reject(). No taskUpdate is emitted, and the destructor takes
  // the item apart.
  close();
}

void AddTaskParticipants::onCreateNewParticipantButtonClicked()
{
  mSelection.createNewParticipant();
}

void AddTaskParticipants::onRemoveParticipantButtonClicked()
{
  mSelection.removeParticipant();
}

void AddTaskParticipants::onSaveButtonClicked()
{
  if (!collectData())
    return;
  // By now the fields are already stored in the item. The dialog stays open after the warning, and
  // the next Save simply writes them again.
  if (mSelection.participants().isNull()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Warning:"),
                       QStringLiteral("You cannot save this task until you have assigned at least one participant "
                                      "for this task."));
    return;
  }
  // Emitted while the dialog, and with it the item, is still alive.
  emit taskUpdate(mTaskItem);
  // accept() hides the dialog first, so the close() after it finds nothing visible to reject and
  // the accepted result stands.
  accept();
  close();
}

void AddTaskParticipants::onSelectParticipantButtonClicked()
{
  mSelection.selectParticipants();
}

bool AddTaskParticipants::validate(xcptref<Contact>& contact)
{
  return mSelection.validate(contact);
}

void AddTaskParticipants::help()
{
}
