/*
 * Keeps a list of task items, each with a template task and a folder of participants, and turns it
 * into project tasks. The list rows are the store: adding, editing and removing work on rows, and
 * the closing steps, setSummaryLists and addTasksToProject, read copies of their objects through
 * rowItems. A saved task comes back from the dialog by the taskUpdate signal, which updateTaskList
 * answers with a new row. Objects are deep-cloned on the way into and out of the rows, so neither
 * side changes the other's data.
 */
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"

#include "assistants/collaboration/pages/AddTaskParticipants.h"
#include "assistants/collaboration/pages/ParticipantSelection.h"
#include "assistants/collaboration/pages/ParticipantsTaskListView.h"
#include "controls/LegacyItemRef.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

char const* const ParticipantsTaskPanel::kTaskName = "TaskName";
// The constants copied here are set from string literals, hence before any dynamic initialisation,
// so the order in which the source files are initialised doesn't matter.
char const* const ParticipantsTaskPanel::kTask = ParticipantSelection::kTaskChild;
char const* const ParticipantsTaskPanel::kParticipants = ParticipantSelection::kParticipantsFolder;

namespace
{
QPixmap taskPicture()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("newTask.png"));
}

// The participants in the container's order.
std::vector<xcptref<ContactSummary>> peopleOf(xcptref<SmartObject> const& participants)
{
  std::vector<xcptref<ContactSummary>> people;
  for (SmartIterator it = participants->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<ContactSummary> const person(it.next(nullptr));
    // Null references are left out, so the callers use each person without a test.
    if (person)
      people.push_back(person);
  }
  return people;
}
} // namespace

ParticipantsTaskPanel::ParticipantsTaskPanel(xcptref<WorkflowProject> project, XString assistantKind,
                                             QWidget* parent, char const* name, Qt::WindowFlags flags)
  : ParticipantsTaskPanelBase(parent, name, flags), mProject(std::move(project)),
    mAssistantKind(std::move(assistantKind))
{
  auto* const layout = new QHBoxLayout(mTaskListPlaceholder);
  mTaskListView = new ParticipantsTaskListView(mTaskListPlaceholder);
  mTaskListView->setObjectName("mTaskListView");
  layout->addWidget(mTaskListView);
  mTaskListView->setAllColumnsShowFocus(true);
  mTaskListView->setSelectionMode(LegacyListView::Single);
  // Needs the list to exist. With no row yet, it leaves Add enabled and disables Edit and Remove.
  setPushButtonStatus();
  // doubleClicked has several overloads, and qOverload picks the one that carries just the row.
  connect(mTaskListView, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &ParticipantsTaskPanel::onTaskDoubleClicked);
}

ParticipantsTaskPanel::~ParticipantsTaskPanel() = default;

// This and the other values kept by the setters reach the task dialog when runTaskDialog builds
// it, so they have to be set before a dialog opens.
void ParticipantsTaskPanel::setFileList(XStringList files)
{
  mFileList = std::move(files);
}

void ParticipantsTaskPanel::setIsDocumentIncluded(bool included)
{
  mIsDocumentIncluded = included;
}

void ParticipantsTaskPanel::setProjectName(XString name)
{
  mProjectName = std::move(name);
}

void ParticipantsTaskPanel::setProjectDueDate(PTime due)
{
  mProjectDueDate = due;
}

// Unlike setProjectDueDate, this changes the project as well. Both write the same member, so the
// later call decides what the dialog receives.
void ParticipantsTaskPanel::setProjectDateTime()
{
  mProjectDueDate = ParticipantSelection::StartProjectNow(mProject);
}

void ParticipantsTaskPanel::setTaskItem(xcptref<SmartObject> item)
{
  mTaskItem = std::move(item);
}

// Appends to the rows already there and clears nothing, so passing the same list twice shows its
// tasks twice. A null list changes nothing.
void ParticipantsTaskPanel::setTaskList(xcptref<SmartObject> list)
{
  if (!list)
    return;
  SmartTransaction copying(SkillSetManager::GetDB());
  for (SmartIterator it = list->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const item = it.next(nullptr);
    if (item)
      mTaskListView->addToList(item->deepClone(true), taskPicture());
  }
}

bool ParticipantsTaskPanel::isTaskListEmpty() const
{
  return mTaskListView->childCount() == 0;
}

// Goes through the rows from top to bottom, leaving out those without an object. It opens no
// transaction itself; both callers have one open before they call.
std::vector<xcptref<SmartObject>> ParticipantsTaskPanel::rowItems() const
{
  std::vector<xcptref<SmartObject>> items;
  for (LegacyListViewItem* row = mTaskListView->firstChild(); row; row = row->itemBelow())
    if (xcptref<SmartObject> const item = SmartListView::ObjectOf(row))
      items.push_back(item->deepClone(true));
  return items;
}

// An empty list gives true, so isTaskListEmpty has to be asked separately. Only the presence of
// the folder counts, not whether somebody is in it.
bool ParticipantsTaskPanel::checkForParticipants() const
{
  for (LegacyListViewItem* row = mTaskListView->firstChild(); row; row = row->itemBelow()) {
    xcptref<SmartObject> const item = SmartListView::ObjectOf(row);
    if (!item || !item->getChildWithName(kParticipants))
      return false;
  }
  return true;
}

// Looks at the current row at the moment of the call, so it belongs after a change to the list,
// not before.
void ParticipantsTaskPanel::setPushButtonStatus()
{
  bool const hasCurrent = mTaskListView->currentItem() != nullptr;
  mAddTaskButton->setEnabled(true);
  mEditTaskButton->setEnabled(hasCurrent);
  mRemoveTaskButton->setEnabled(hasCurrent);
}

// Sorts the assignments by who does the work. For the task "Draft", the member himself adds
// "Draft" to the originator list, while another participant called Ben adds "Ben- Draft" to one of
// the two resource lists, depending on his contact type. Somebody with two tasks appears twice.
// The lists are only added to, so the caller passes them in empty for a fresh summary.
void ParticipantsTaskPanel::setSummaryLists(XStringList& originatorList, XStringList& resourceInternalList,
                                            XStringList& nonResourceInternalList)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  ContactCentreAPI centre(db, member.getConst(), MemberProfile::GetMemberPassword(db, member.getConst(), true));
  char const* const internalResource = Contact::kDefaultContactType[5];
  SmartTransaction reading(db);
  for (xcptref<SmartObject> const& item : rowItems()) {
    xcptref<SmartObject> const participants = item->getChildWithName(kParticipants);
    if (!participants)
      continue;
    XString const taskName = xcptref<WorkflowTask>(item->getChildWithName(kTask))->getTaskName();
    for (xcptref<ContactSummary> const& person : peopleOf(participants)) {
      bool const isMember = person->getVESKmemberName() == member.getConst();
      if (isMember)
        originatorList.addLast(taskName.getConst());
      // A contact that the centre doesn't give ends the whole call with an exception; entries made
      // up to then remain in the lists.
      xcptref<Contact> const contact = ParticipantSelection::FetchContact(centre, xcptref<SmartObject>(person));
      XString const type = contact->getContactType();
      XString const firstName = contact->getFirstName();
      if (isMember)
        continue;
      XString entry(firstName);
      entry += "- ";
      entry += taskName;
      (type == internalResource ? resourceInternalList : nonResourceInternalList).addLast(entry.getConst());
    }
  }
}

// Makes one project task for each pair of task and participant: a task with two participants and
// another with one give three. Rows without a participants folder add nothing, which
// checkForParticipants can tell beforehand. A second call would add the tasks again.
void ParticipantsTaskPanel::addTasksToProject()
{
  SmartTransaction adding(SkillSetManager::GetDB());
  for (xcptref<SmartObject> const& item : rowItems()) {
    xcptref<SmartObject> const participants = item->getChildWithName(kParticipants);
    if (!participants)
      continue;
    xcptref<WorkflowTask> const task(item->getChildWithName(kTask));
    for (xcptref<ContactSummary> const& person : peopleOf(participants)) {
      // Each participant needs a copy of his own, because the assignment is written into the task.
      xcptref<WorkflowTask> const own(task->deepClone(true));
      ParticipantSelection::AssignToParticipant(own, person->deepClone(true));
      modify(mProject)->addTask(mProject->getNumTasks(), own);
    }
  }
}

// The signal arrives while the dialog runs, so by the time this returns true a saved task already
// has its row.
bool ParticipantsTaskPanel::runTaskDialog(xcptref<SmartObject> item, bool isNew)
{
  AddTaskParticipants dialog(item, isNew, mIsDocumentIncluded, mFileList, mProjectName, mAssistantKind, mProject,
                             mProjectDueDate);
  connect(&dialog, &AddTaskParticipants::taskUpdate, this, &ParticipantsTaskPanel::updateTaskList);
  return ModalQuestion::Run(&dialog) == QDialog::Accepted;
}

void ParticipantsTaskPanel::onAddTaskButtonClicked()
{
  // The result isn't needed: updateTaskList has added the row if the dialog saved, and a cancelled
  // dialog leaves nothing to undo.
  runTaskDialog(xcptref<SmartObject>(), true);
  setPushButtonStatus();
}

void ParticipantsTaskPanel::onEditTaskButtonClicked()
{
  LegacyListViewItem* const current = mTaskListView->currentItem();
  if (!current) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Warning:"), tr("You have not selected a task to edit."));
    return;
  }
  // The dialog works on a copy, so cancelling leaves the row as it was. The inner block ends the
  // transaction before the dialog opens and waits for the member.
  xcptref<SmartObject> copy;
  {
    SmartTransaction copying(SkillSetManager::GetDB());
    copy = SmartListView::ObjectOf(current)->deepClone(true);
  }
  if (!copy->getChildWithName(kTask))
    return;
  // The dialog's event loop may take the row (the list drawn again meanwhile).
  LegacyItemRef const held(current);
  // The old row goes only after an accepted dialog, and only if it still exists; until then the
  // old and the new row stand side by side.
  if (runTaskDialog(copy, false) && held) {
    // The edited task stands in the row that the dialog's save added.
    mTaskListView->takeItem(held.get());
    delete held.get();
  }
  setPushButtonStatus();
}

void ParticipantsTaskPanel::onRemoveTaskButtonClicked()
{
  LegacyListViewItem* const current = mTaskListView->currentItem();
  if (!current) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Warning:"),
                       tr("You must select a valid task to remove."));
    setPushButtonStatus();
    return;
  }
  // Declared outside the block, so the name outlives the transaction, which closes before the
  // question is shown.
  XString name;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    xcptref<SmartObject> const copy = SmartListView::ObjectOf(current)->deepClone(true);
    name = xcptref<WorkflowTask>(copy->getChildWithName(kTask))->getTaskName();
  }
  QString const question =
    tr("Are you sure you want to delete the task ") + QLatin1Char('"') + QString::fromUtf8(name.getConst()) +
    QStringLiteral("\"?");
  // The box's event loop may take the row (the list drawn again meanwhile).
  LegacyItemRef const held(current);
  // Zero is the index of the first button, Yes; any other result keeps the task.
  bool const confirmed =
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Delete Task "), question, tr("&Yes"), tr("&No"), 0, 1) == 0;
  if (!confirmed || !held)
    return;
  mTaskListView->takeItem(held.get());
  delete held.get();
  // Another row becomes current, so Edit and Remove stay enabled; after the last row has gone,
  // setPushButtonStatus disables them.
  if (LegacyListViewItem* const first = mTaskListView->firstChild()) {
    mTaskListView->setCurrentItem(first);
    mTaskListView->setFocus();
  }
  setPushButtonStatus();
}

// The row passed in is ignored, since the edit works on the current row of the list.
void ParticipantsTaskPanel::onTaskDoubleClicked(LegacyListViewItem* /*row*/)
{
  onEditTaskButtonClicked();
}

// Serves new and edited tasks alike by adding a row at each save; for an edit,
// onEditTaskButtonClicked then takes the old row out.
void ParticipantsTaskPanel::updateTaskList(const SmartRef& item)
{
  SmartListViewItem* row = nullptr;
  {
    SmartTransaction copying(SkillSetManager::GetDB());
    row = mTaskListView->addToList(item->deepClone(true), taskPicture());
  }
  // The new row becomes current, so the button update after the dialog finds a row to edit or
  // remove.
  mTaskListView->setCurrentItem(row);
}
