/*
 * Builds, fills and stores the form for one workflow task. The constructor creates the child
 * editors, then initialize sets up lists and validators, loads the task through loadData and
 * applies the rights through enableWidgets. commitChanges drives the way back: saveData checks the
 * entries and writes them with storeEntries, after which the task is queued as a message, sent to
 * the server or left to the owner panel. mTask and the flags from construction steer all of these
 * steps, and an empty mTask means that the task has already been sent off. The values remembered
 * by loadData let later steps tell an edit from what was loaded.
 */
#include "workflow/inbox/TaskDetailsPanel.h"

#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskEditorOwner.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/inbox/TaskStatusPanel.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/modal/RichTextGuard.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/Vesksplitter.h"
#include "utility/XException.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QValidator>

namespace
{
// The name of the project window, which gives its task windows their captions itself.
char const* const kProjectDetails = "ProjectDetails";

// Level 0, full access, is not listed here and has to be tested by the caller. Numbers in the
// gaps, such as 1, 3 and 4, count as unknown.
bool isKnownRestriction(int rights)
{
  return rights == 2 || rights == 5 || rights == 6 || rights == 7 || rights == 8;
}
} // namespace

char const* const TaskDetailsPanel::kSelectedTask = "<selected task>";

// The rights argument holds for tasks that are not working copies; initialize replaces it with the
// task's own level for a working copy. A null quickProjectID becomes an empty text, which
// queueNewTask reads as no project.
TaskDetailsPanel::TaskDetailsPanel(QWidget* ownerPanel, QWidget* parent, VedureraZeraruvInbox& inbox,
                                   QWidget* tabOrderWidget, xcptref<SmartObject> task, bool isNewTask,
                                   bool isWorkingCopy, xcptref<WorkflowProject> project, bool isSavedByCaller,
                                   bool isActiveProject, bool isWaitingOnDependency, bool isTemplate,
                                   bool isPendingProject, unsigned char rights, long defaultDue,
                                   ProjectDigitalFileDlg* projectDigitalFileDlg, bool actionsReadOnly,
                                   char const* quickProjectID)
    : TaskDetailsPanelBase(parent),
      mOwnerPanel(ownerPanel),
      mInbox(inbox),
      mTabOrderWidget(tabOrderWidget),
      mTask(task),
      mIsNewTask(isNewTask),
      mIsWorkingCopy(isWorkingCopy),
      mProject(project),
      mIsSavedByCaller(isSavedByCaller),
      mIsActiveProject(isActiveProject),
      mIsWaitingOnDependency(isWaitingOnDependency),
      mIsTemplate(isTemplate),
      mIsPendingProject(isPendingProject),
      mRights(rights),
      mDefaultDue(defaultDue),
      mProjectDigitalFileDlg(projectDigitalFileDlg),
      mActionsReadOnly(actionsReadOnly),
      mQuickProjectID(quickProjectID ? quickProjectID : "")
{
  // Both child editors must exist before initialize, which arranges their tab order and loads the
  // task into them. The members set above are already needed here, since the description editor
  // takes its root path from mProject or mTask.
  createRichTextEditorPanel();
  createTaskAssignmentPanel();
  initialize();
}

TaskDetailsPanel::~TaskDetailsPanel()
{
  // This validator was made without a parent, so it is deleted here; mHoursValidator belongs to
  // the panel and goes with it.
  delete mDaysValidator;
  deleteMenus();
  // A working copy still held at this point was either given up or queued as a clone, so the local
  // object is removed. After a successful update commitChanges has emptied mTask, which keeps the
  // copy from being removed twice.
  if (mIsWorkingCopy && mTask) {
    SmartTransaction removing(mInbox.getDB());
    modify(mTask)->shatter();
  }
  // The child widgets are still alive in the destructor's body, so the splitter's position can be
  // read here.
  Vesksplitter::SaveSplitterSettings(mTaskNotesSplitter);
}

// Gives an empty reference both for no task and for an object of another type, so one test by the
// caller covers both.
xcptref<WorkflowTask> TaskDetailsPanel::task() const
{
  return mTask && mTask->isDerivedFrom(WorkflowTask::GetType()) ? xcptref<WorkflowTask>(mTask)
                                                                 : xcptref<WorkflowTask>();
}

// Text " 5 " gives 5, while "3", "abc" and an empty text give 8. No task at all gives 0.
unsigned char TaskDetailsPanel::WorkingCopyRights(xcptref<SmartObject> task)
{
  if (!task)
    return 0;
  bool readable = false;
  XString const stored = task->getXString(WorkflowTask::kRights, "0");
  int const rights = QString::fromUtf8(stored.getConst()).trimmed().toInt(&readable);
  // The level is checked as an int before it is narrowed. A stored 256 would become 0, full
  // access, if the cast came first; here it is unknown and ends as 8.
  if (readable && (rights == 0 || isKnownRestriction(rights)))
    return static_cast<unsigned char>(rights);
  // A level this editor does not know may be a stricter one: it gets the least access.
  return 8;
}

// ---- Initialisation ----

void TaskDetailsPanel::initialize()
{
  mChangeProjectDateTo.setToTime0();
  // This has to come before enableWidgets, which reads mRights to decide what the member may edit.
  if (mIsWorkingCopy)
    mRights = WorkingCopyRights(mTask);
  if (mIsNewTask && mIsWorkingCopy) {
    if (ResourceCache::Get().isEmpty())
      mQuickTaskProject->setEnabled(false);
    mDescriptionEditor->getInsertFileToolBar()->setEnabled(false);
    // Pages are taken from the end until the first is left. removeTab does not delete the page
    // widget, so the action and note widgets on the removed pages can still be used by the code
    // below.
    while (mTaskAdvancedTab->count() > 1)
      mTaskAdvancedTab->removeTab(mTaskAdvancedTab->count() - 1);
  } else {
    mQuickTaskAddTo->hide();
    mQuickTaskProject->hide();
  }
  // The actions must exist before enableWidgets runs, because it sets the state of each of them
  // through their pointers.
  createListActions();
  // Hours are stored and read back with a full stop, whatever the member's locale.
  mHoursValidator = new QDoubleValidator(0.0, 1000.0, 2, this);
  mHoursValidator->setNotation(QDoubleValidator::StandardNotation);
  mHoursValidator->setLocale(QLocale::c());
  mEstimatedTimeInHours->setValidator(mHoursValidator);

  mTaskAssignmentSelectPrevTaskButton->setText(QString::fromLatin1(kSelectedTask));
  mAssigneePanel->arrangeTabOrder(this, mTaskAssignmentSelectPrevTaskButton, mEstimatedTimeInHours);

  loadStatusOptions();
  // Both lists are filled before loadData, which calls setStatus and setPriority for the loaded
  // task.
  loadPriorityOptions();
  loadData(mTask);
  taskNotesListSelectionChanged();
  enableWidgets();

  // The first radio button belongs to this panel and the other four to the assignee panel. One
  // group holds all five, since Qt's own exclusive choice works among buttons with the same
  // parent.
  mAssignmentButtons = new QtButtonGroup(this);
  mAssignmentButtons->hide();
  for (QRadioButton* button : {mTaskAssignmentSelectPrevTaskCheck, mAssigneePanel->mGroupCheck,
                               mAssigneePanel->mIndivCheck, mAssigneePanel->mOtherCheck,
                               mAssigneePanel->mAnyContactCheck})
    mAssignmentButtons->insert(button);

  QWidget* const host = parentWidget();
  // The test is for a part of the object name, so a project window whose name carries a prefix or
  // suffix is recognised too. The caption uses the name field and therefore has to follow
  // loadData.
  if (host && !host->objectName().contains(QLatin1String(kProjectDetails))) {
    QString const name = mTaskName->text();
    host->setWindowTitle(tr("Task Details for \"%1\"").arg(name.isEmpty() ? tr("New Task") : name));
  }

  // A template has no calendar, so its task is due a number of days after the project's start;
  // other tasks have a date and time. The row that does not apply is removed, but its widgets stay
  // alive because enableWidgets touches both kinds.
  if (mIsTemplate) {
    removeRow(mTaskDueDateLayout, {mTaskDueDate, mTaskDueTime});
    mDaysValidator = new QIntValidator(nullptr);
    mDaysValidator->setBottom(0);
    mDaysValidator->setLocale(QLocale::c());
    mNumDaysFromStart->setValidator(mDaysValidator);
  } else {
    removeRow(mNumDaysFromStartLayout, {mNumDaysFromStart, mDaysAfterStartOfProjectText});
  }

  if (mIsNewTask)
    loadAssignmentSelections();

  char const* const icons[] = {"editTask.png", "mainfolder_open.png", "action.png", "newDuviZovi.png"};
  // The page count is tested as well as the number of icons, because a new working copy has just
  // one page left.
  for (int page = 0; page < mTaskAdvancedTab->count() && page < 4; ++page)
    mTaskAdvancedTab->setTabIcon(page, QtMIMEfactory::GetPixmap(QString::fromLatin1(icons[page])));

  Vesksplitter::LoadSplitterSettings(mTaskNotesSplitter, -1, -1);
  mTaskName->setFocus();
  mDescriptionEditor->setTabOrderForEditField(this, mTaskName, mTaskAssignmentSelectPrevTaskButton);
  mDescriptionEditor->setTabOrderForToolbarFields(this, mTabOrderWidget, mTaskName);

  // The documents stay unloaded until their page is first shown.
  mRelatedItems = ProjectDigitalFileDlg::AddProjectDigitalFileDlg(mInbox, QString(), mDigitalFileFrame, QString(),
                                                                   false, nullptr, true, true, nullptr);
}

// The widgets are taken out first and stay children of their parent, hidden but valid. Widgets
// left in the layout would lose their layout item below and remain visible. The layout must not be
// null and is deleted here, so the callers that keep a pointer to it clear that pointer.
void TaskDetailsPanel::removeRow(QBoxLayout* layout, std::initializer_list<QWidget*> widgets)
{
  for (QWidget* widget : widgets) {
    layout->removeWidget(widget);
    widget->hide();
  }
  // What is left (the spacer) goes with the layout.
  while (QLayoutItem* const item = layout->takeAt(0))
    delete item;
  delete layout;
}

void TaskDetailsPanel::removeCreationDate()
{
  removeRow(mCreationDateLayout, {mTaskCreationDateText, mTaskCreationDate, mTaskCreationTime});
  mCreationDateLayout = nullptr;
}

void TaskDetailsPanel::removeInstructions()
{
  removeRow(mBasicInfoLayout, {mBasicInfoText});
  mBasicInfoLayout = nullptr;
}

void TaskDetailsPanel::removePriority()
{
  removeRow(mPriorityLayout, {mTaskPriorityText, mTaskPriority});
  mPriorityLayout = nullptr;
}

void TaskDetailsPanel::removeStatus()
{
  removeRow(mStatusLayout, {mTaskStatusText, mTaskStatus});
  mStatusLayout = nullptr;
}

// ---- Loading and saving ----

void TaskDetailsPanel::loadData(xcptref<SmartObject> object)
{
  // An empty or foreign object leaves the fields as they are.
  if (!object || !object->isDerivedFrom(WorkflowTask::GetType()))
    return;
  xcptref<WorkflowTask> const loaded(object);
  mTaskName->setText(QString::fromUtf8(loaded->getTaskName().getConst()));
  // The stored text is kept apart from the editor, because storeEntries writes it back when the
  // description was not modified.
  mLoadedDescription = loaded->getDescription();
  showDescription(QString::fromUtf8(mLoadedDescription.getConst()));
  XString hours;
  hours.fromFloat(loaded->getTimeInHours(), 2);
  mEstimatedTimeInHours->setText(QString::fromUtf8(hours.getConst()));
  setStatus(object);
  setPriority(object);
  if (!mIsNewTask)
    SkillSet::ShowStatusNote("Loading Task...", true);

  if (mIsTemplate) {
    // A stored " 14 " shows 14 days; an empty, unreadable or negative value such as "-3" shows
    // mDefaultDue.
    bool readable = false;
    long const days = QString::fromUtf8(loaded->getXString(WorkflowProject::kDueDaysAfter, "").getConst())
                          .trimmed()
                          .toLong(&readable);
    mLoadedDueDays = readable && days >= 0 ? days : mDefaultDue;
    mNumDaysFromStart->setText(QString::number(mLoadedDueDays));
  } else if (mIsNewTask) {
    // mDefaultDue is a point in time in UTC here, but a number of days in the template branch
    // above. Whoever constructs the panel has to pass the kind that fits isTemplate.
    mLoadedDue.setUTC(mDefaultDue);
    setDate(mTaskDueDate, mTaskDueTime, mLoadedDue);
  } else {
    PTime due;
    // A task without a due date gets time 0, which setDate shows as no date.
    if (!loaded->getDueDate(due))
      due.setToTime0();
    mLoadedDue = due;
    setDate(mTaskDueDate, mTaskDueTime, mLoadedDue);
  }
  // Cleared after the due fields have been filled, so that loading does not count as an edit by
  // the member.
  mDueDateEdited = false;

  PTime created;
  if (!loaded->getCreationDate(created))
    created.setToTime0();
  setDate(mTaskCreationDate, mTaskCreationTime, created);
  setActions(loaded);
  setNotes(loaded);
  setAssignee(loaded);
  enableAssignmentWidgets();
}

// Plain text such as "Call the bank" takes the second branch. HTML such as "<b>Call</b>" takes the
// first, unless it is recognised as a document saved by the editor itself.
void TaskDetailsPanel::showDescription(QString const& description)
{
  // A colleague's HTML of another shape is shown formatted, as the Inbox's pane shows it, reading none
  // of the files it names; the editor's own documents and plain text take the editor's rule.
  if (Qt::mightBeRichText(description) && !QtRichTextEditorPanel::IsSavedRichText(description))
    mDescriptionEditor->getTextField()->setText(RichTextGuard::WithoutFiles(description));
  else
    mDescriptionEditor->setText(description.toUtf8().constData());
}

bool TaskDetailsPanel::saveData(xcptref<SmartObject> object)
{
  // The order matters: the entries are validated only once the object is known to be a task.
  if (!object || !object->isDerivedFrom(WorkflowTask::GetType()) || !validateEntries())
    return false;
  xcptref<WorkflowTask> const saved(object);
  PTime const now;
  PTime due = getDueDate();
  // The member can cancel at this step, so it runs before the transaction is opened and before
  // storeEntries has written anything.
  if (!testDueDate(saved, due))
    return false;

  bool invalid = false;
  {
    SmartTransaction saving(mInbox.getDB());
    storeEntries(saved, now, invalid);
  }
  // The inner block has ended the transaction's scope before the invalid status is reported.
  if (invalid) {
    TaskStatusPanel::StatusChangeInvalid();
    return false;
  }
  return true;
}

// Needs an open transaction from the caller. It sets invalid and returns early when the status
// change is refused, so the caller has to test the flag.
void TaskDetailsPanel::storeEntries(xcptref<WorkflowTask> saved, PTime const& now, bool& invalid)
{
  modify(saved)->setTaskName(mTaskName->text().toUtf8().constData());
  // A description the member left alone goes back as it came, whatever form the editor shows it in.
  if (mDescriptionEditor->isModified())
    modify(saved)->setDescription(mDescriptionEditor->text().toUtf8().constData());
  else
    modify(saved)->setDescription(mLoadedDescription.getConst());
  bool isNumber = false;
  double const hours = mEstimatedTimeInHours->text().trimmed().toDouble(&isNumber);
  modify(saved)->setTimeInHours(isNumber ? hours : 0.0);

  // An index of -1 means that nothing is selected and the stored priority stays. With a project
  // the index is a position in that project's available priorities; without one the index itself
  // is the priority value.
  int const priority = mTaskPriority->currentIndex();
  if (priority >= 0) {
    if (mProject)
      modify(saved)->setPriority(mProject->getAvailablePriority(static_cast<uint8_t>(priority)));
    else if (!mIsNewTask)
      modify(saved)->setValue(WorkflowTask::kPriorityChanged, static_cast<int8_t>(priority));
    else // the level the member chose, not the new task's default
      modify(saved)->setPriority(static_cast<WorkflowTask::Priority>(priority));
  }

  if (mIsNewTask) {
    modify(saved)->setCreationDate(now);
    if (mAssigneePanel->mIndivCheck->isChecked())
      modify(saved)->setValue(WorkflowTask::kAssignedFullName,
                              mAssigneePanel->mIndivSelect->currentText().toUtf8().constData());
  }

  XString name;
  saved->getName(name);
  // This looks at the object's name, not at the name typed into the form. The marker may stand
  // anywhere in it.
  bool const unnamed = name.find(WorkflowTask::kNewTask) >= 0;
  // A status the list does not hold (a critical error) stays as it is.
  int const shown = mTaskStatus->currentIndex();
  // The list index is used directly as the status value, so loadStatusOptions must keep the
  // entries in the order of the status numbers. enableWidgets relies on the same match.
  uint8_t const status = shown >= 0 ? static_cast<uint8_t>(shown) : saved->getStatus();
  bool const runningTask = mIsActiveProject && !mIsNewTask && !unnamed;
  bool const assigned = !saved->getAssignedTo(false).isEmpty();
  bool const waiting = saved->hasStatus(WorkflowTask::kWaitingOnDependency);
  // An open, assigned task of a running project goes through handleTransfer, as someone may
  // already be working on it. If it is waiting or unassigned, the assignment is simply saved; if
  // it is closed and assigned, it is left alone. A new task, or one outside an active project,
  // gets both assignment and status written directly.
  if (runningTask && !saved->isClosed() && !saved->isSuspendedWithoutErrors() && !waiting && assigned) {
    handleTransfer(saved);
  } else if (runningTask) {
    if (waiting || !assigned)
      saveAssignment(saved);
  } else {
    saveAssignment(saved);
    modify(saved)->setStatus(status);
  }

  if (isStatusChangeable()) {
    TaskStatusDlg::ChangeTaskStatusLocal(saved, static_cast<WorkflowTask::Status>(status), invalid);
    if (invalid)
      return;
  }
  if (!mIsNewTask)
    modify(saved)->markAsModified(true);
}

// ---- Committing ----

bool TaskDetailsPanel::commitChanges()
{
  if (!isStatusChangeable())
    enableAssignmentWidgets();
  // When this fails the editor keeps the task and its fields, so the member can correct the
  // entries and commit again.
  if (!saveData(mTask))
    return false;
  // A new working copy ends here: the owner panel is not informed and the assignment choices are
  // not remembered.
  if (mIsNewTask && mIsWorkingCopy)
    return queueNewTask();

  // The member's own copy goes to the server even when its opener showed it read-only; what the
  // server lets the member change is its "Rights".
  if (mIsWorkingCopy || !mIsSavedByCaller) {
    XString taskID;
    mTask->getName(taskID);
    // A refused or failed request arrives as an exception. It is shown and turned into false while
    // mTask is still held, so the commit can be repeated.
    try {
      if (!UpdateTask(mInbox, task(), taskID.getConst()))
        return false;
    } catch (XException const& failure) {
      ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Operation failed"), QString::fromUtf8(failure.what()));
      return false;
    }
    {
      // The server has the task now, so the local object is removed; this must wait until
      // UpdateTask has succeeded, or a failure would lose the member's edits.
      SmartTransaction removing(mInbox.getDB());
      modify(mTask)->shatter();
    }
    informOwner(mTask);
    mTask = nullptr;
  } else {
    informOwner(mTask);
  }
  if (mIsNewTask)
    storeAssignmentSelections();
  // The editor can stay in use after this commit, for instance when actionSchedulerNewClicked
  // stores the task first. With the flag cleared, the next commit reports a change instead of
  // adding the same task to the project again.
  if (mIsTemplate || mIsPendingProject)
    mIsNewTask = false;
  return true;
}

// Does nothing when the owner panel is null or is not a TaskEditorOwner. It reads mIsNewTask, so
// commitChanges has to call it before clearing that flag.
void TaskDetailsPanel::informOwner(xcptref<SmartObject> committed)
{
  auto* const owner = dynamic_cast<TaskEditorOwner*>(mOwnerPanel);
  if (!owner)
    return;
  if (mIsNewTask) {
    owner->addNewTaskToProject(committed);
    owner->enableWidgets();
  }
  owner->projectTaskDetailsChanged(updateProjectDueBy(), getChangeProjectDateTo(), getChangeProjectDaysTo(),
                                   !mIsNewTask);
}

bool TaskDetailsPanel::queueNewTask()
{
  // The list index is cast straight to the enum, so the entries must stand in the order of
  // AddToType.
  auto const addTo = static_cast<CreateTaskMessage::AddToType>(mQuickTaskProject->currentIndex());
  bool readable = false;
  unsigned long const projectID = QString::fromUtf8(mQuickProjectID.getConst()).trimmed().toULong(&readable);
  // A missing project matters just for this choice. For the others an unreadable ID is sent as 0.
  if (addTo == CreateTaskMessage::kAddToSelectedProject && (!readable || projectID == 0)) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("No Project Selected"),
                       tr("You cannot add this new task to a selected project\nbecause no project was selected "
                          "from your task list.\n\nTo use this option, select a task from your task list before "
                          "clicking on the 'New Task' button;\nthe new task will be added to the selected task's "
                          "project."));
    return false;
  }
  xcptref<CreateTaskMessage> request;
  {
    SmartTransaction making(mInbox.getDB());
    XString const member = mInbox.getMemberName();
    request = new CreateTaskMessage(addTo, readable ? projectID : 0);
    modify(request)->setSender(member.getConst());
    modify(request)->setRecipient(member.getConst());
    // The message gets a clone, so the panel still owns mTask and its destructor can remove it
    // without touching the queued request.
    modify(request)->addChild(CreateTaskMessage::kTaskToCreate, mTask->deepClone(true));
  }
  // The message is handed over after the transaction's scope has closed, when its sender,
  // recipient and task are all in place.
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  return true;
}

bool TaskDetailsPanel::UpdateTask(VedureraZeraruvInbox& inbox, xcptref<WorkflowTask> task, char const* taskID)
{
  DadavediVuraraAPI centre(inbox);
  // The first attempt does not force the change. If it returns false the member is asked, and Yes,
  // answer 0, repeats the call with the last argument true to overwrite.
  if (centre.updateTask(task, taskID, false))
    return true;
  int const answer = ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(WorkflowTask::kTaskModified),
                                        QString::fromUtf8(WorkflowTask::kTaskModifiedDes), tr("&Yes"), tr("&No"),
                                        QString(), 0, 1);
  if (answer != 0)
    return false;
  centre.updateTask(task, taskID, true);
  return true;
}

// ---- Enabling ----

bool TaskDetailsPanel::SetWidgetInput(QLineEdit* field, unsigned char rights)
{
  if (rights == 7 || rights == 8) {
    field->setEnabled(false);
    return true;
  }
  field->setReadOnly(true);
  return false;
}

void TaskDetailsPanel::enableWidgets()
{
  enableActionWidgets();
  // The rights are applied after the assignment widgets have been set, so that for a restricted
  // member mAssignGroup ends up disabled.
  enableAssignmentWidgets();
  if (mRights != 0) {
    bool const disabled = SetWidgetInput(mTaskName, mRights);
    // A read-only field would keep its white background, so the base colour is taken from the
    // window to show that it cannot be edited.
    QPalette shade = mTaskName->palette();
    shade.setColor(QPalette::Base, palette().color(QPalette::Window));
    mTaskName->setPalette(shade);
    mDescriptionEditor->setReadOnly(true, !disabled);
    for (QWidget* widget : std::initializer_list<QWidget*>{mEstimatedTimeInHours, mAssignGroup, mTaskStatus,
                                                           mTaskPriority, mTaskDueDate, mTaskDueTime,
                                                           mNumDaysFromStart})
      widget->setEnabled(false);
  } else {
    int const shown = mTaskStatus->currentIndex();
    // A waiting status is not the member's to change here, even where isStatusChangeable allows
    // changes.
    mTaskStatus->setEnabled(isStatusChangeable() && shown != WorkflowTask::kWaitingOnDependency &&
                            shown != WorkflowTask::kWaitingOnFormSubmission);
  }
  // Levels 5, 6 and 8 leave new notes available although the other fields are locked.
  if (mRights == 2 || mRights == 7) {
    mNewNoteButton->setEnabled(false);
    mNewNoteAction->setEnabled(false);
  }
}

// ---- Events and slots ----

bool TaskDetailsPanel::event(QEvent* e)
{
  // The member list may arrive after the task has been sent off; with mTask empty the event then
  // changes nothing.
  if (int(e->type()) == kMembersLoadedEvent && mTask)
    setAssignee(task());
  return QWidget::event(e);
}

void TaskDetailsPanel::taskNameTextChanged(QString const&)
{
  // The focus test tells typing from text set by the program, such as in loadData. The event is
  // posted, so the owner handles it after this slot has returned.
  if (mOwnerPanel && mTaskName->hasFocus())
    QCoreApplication::postEvent(mOwnerPanel, new QEvent(QEvent::Type(kTaskNameTypedEvent)));
}

void TaskDetailsPanel::openLink(QString const& link)
{
  // Stored notes may hold any address: only our item links and web pages are opened.
  if (NoteListView::IsAllowedLink(link))
    RovivevuRichTextEditControl::OpenLink(link);
  taskNotesListSelectionChanged();
}

// ---- The description editor and the project's documents ----

void TaskDetailsPanel::createRichTextEditorPanel()
{
  mDescriptionEditor = new RovivevuRichTextEditorPanel(mNotesTextPanel);
  FormPlaceholderLayout(mNotesTextPanel)->addWidget(mDescriptionEditor);
  XString primary;
  XString path;
  // Runs from the constructor, before any task is loaded into the fields. The root path is set
  // when both parts are known; otherwise the editor keeps its default.
  getProjectDigitalFileInfo(&primary, &path, nullptr);
  if (!primary.isEmpty() && !path.isEmpty())
    mDescriptionEditor->setProjectsRootPath(primary.getConst(), path.getConst());
}

// Each result may be null when the caller does not need it. With neither a project nor a task, the
// requested texts come back empty.
void TaskDetailsPanel::getProjectDigitalFileInfo(XString* primary, XString* path, XString* projectName)
{
  XString contact;
  XString folder;
  XString name;
  if (mProject) {
    folder = ProjectDigitalFileDlg::GetDigitalFilePath(mInbox, contact, mProject, mIsTemplate, mIsActiveProject,
                                                       mIsPendingProject)
                 .getConst();
    name = mProject->getProjectName();
  } else if (xcptref<WorkflowTask> const edited = task()) {
    // Without a project the path is built from the task. With a primary contact and project name
    // "Website" the folder is kProjects followed by "~Website"; without a contact the default
    // contact is used and project ID 42 gives "~42".
    contact = edited->getXString(WorkflowProject::kPrimary, "");
    name = edited->getProjectName();
    folder = DigitalItem::kProjects;
    folder << "~";
    if (contact.isEmpty()) {
      contact = Contact::kDefaultContact;
      folder << XString(edited->getProjectID(), false);
    } else {
      folder << name;
    }
  }
  if (primary)
    *primary = contact;
  if (path)
    *path = folder;
  if (projectName)
    *projectName = name;
}
