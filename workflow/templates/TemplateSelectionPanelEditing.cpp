// The designer's editing commands: a new folder of the library, new tasks, dependencies and
// actions, deleting the selected entry, and cut, copy and paste through the program clipboards.
#include "workflow/templates/TemplateSelectionPanel.h"

#include "workflow/inbox/PasteItemDlg.h"
#include "workflow/inbox/TaskDetailsPanel.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflow/templates/ActionSelectorPanel.h"
#include "workflow/templates/NewFolderDlg.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateOverviewListViewItem.h"

#include "controls/QtListViewCombo.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kReloadOverviewEvent = 1021;
constexpr int kTemplateInsertedEvent = 1036;

} // namespace

void TemplateSelectionPanel::newFolderActivated()
{
  SmartPath const location = getCurrentLocationPath();
  NewFolderDlg dialog(*mInbox, *mLocationComboBox, location, mLastLocation, this);
  if (ModalQuestion::Run(&dialog) == QDialog::Accepted)
    mReloadPending = true;
}

TemplateOverviewListViewItem* TemplateSelectionPanel::selectedEntry() const
{
  return dynamic_cast<TemplateOverviewListViewItem*>(mOverviewList->getFirstSelectedItem());
}

void TemplateSelectionPanel::selectQuietly(TemplateOverviewListViewItem* entry)
{
  mOverviewList->blockSignals(true);
  mOverviewList->clearSelection();
  mRememberedEntry = entry;
  mOverviewList->setSelected(entry, true);
  mOverviewList->blockSignals(false);
}

// ---- New items ----

void TemplateSelectionPanel::newTaskActivated()
{
  if (!mNewTask->isEnabled() || !mDetails)
    return;
  auto* const first = dynamic_cast<TemplateOverviewListViewItem*>(mOverviewList->firstChild());
  if (!first)
    return;
  // Selecting the project commits and closes the open editor; a refused commit keeps it. (The
  // list selects one entry at a time: clearing first would ask for the first entry later.)
  mOverviewList->setSelected(first, true);
  if (!IsProject(mRememberedEntry) || !IsProject(selectedEntry()) || !storeLastSelection(true))
    return;
  long due = 0;
  if (!mDetails->canCreateNewTask(due)) {
    mDetails->show();
    return;
  }
  xcptref<WorkflowTask> task;
  {
    SmartTransaction making(db());
    task = new WorkflowTask();
  }
  mNewTaskPending = true;
  mDetails->createDigitalFileForProject(mProjectMode);
  mDetails->hide();
  mTaskDetails = new TaskDetailsPanel(mDetails.data(), editorBox(), *mInbox, mHostWidget, xcptref<SmartObject>(task), true,
                                      false, mDetails->getProject(), true, false, false, !mProjectMode, mProjectMode,
                                      0, due, mDetails->mDocuments, false, nullptr);
  placeEditor(mTaskDetails);
  mTaskDetails->mTaskName->setText(QString::fromUtf8(TemplateOverviewListView::kNewTask));
  mTaskDetails->mTaskName->selectAll();
  mTaskDetails->mTaskName->setFocus();
  selectQuietly(mOverviewList->addNewTask(first, task));
  enableTemplateWidgets();
}

void TemplateSelectionPanel::newDependencyActivated()
{
  TemplateOverviewListViewItem* const entry = selectedEntry();
  xcptref<SmartObject> const object = SmartListView::ObjectOf(entry);
  if (!object || !object->isOfType(WorkflowTask::GetType()))
    return;
  mOverviewList->setSelected(mOverviewList->addDependencyItemTo(entry), true);
}

void TemplateSelectionPanel::newDeliveryActionActivated()
{
  createNewAction(Action::kDelivery);
}

void TemplateSelectionPanel::newStartProjectActionActivated()
{
  createNewAction(Action::kStartProject);
}

void TemplateSelectionPanel::newOpenFileActionActivated()
{
  createNewAction(Action::kOpenFile);
}

void TemplateSelectionPanel::newSelectContactActionActivated()
{
  createNewAction(Action::kSelectContact);
}

void TemplateSelectionPanel::newCloseActionActivated()
{
  createNewAction(Action::kClose);
}

void TemplateSelectionPanel::newTransferActionActivated()
{
  createNewAction(Action::kTransferTask);
}

void TemplateSelectionPanel::createNewAction(Action::ActionType type)
{
  TemplateOverviewListViewItem* const owner = selectedEntry();
  if (!mDetails || !(IsProject(owner) || IsTask(owner)) || !storeLastSelection(true))
    return;
  xcptref<WorkflowProject> const project = mDetails->getProject();
  xcptref<SmartObject> collection;
  {
    SmartTransaction making(db());
    if (IsProject(owner))
      collection = modify(project)->getActionsNoFail();
    else
      collection = modify(xcptref<WorkflowTask>(SmartListView::ObjectOf(owner)))->getActionsNoFail();
  }
  XString contact;
  SmartPath const folder =
    ProjectDigitalFileDlg::GetDigitalFilePath(*mInbox, contact, project, !mProjectMode, false, mProjectMode);
  mDetails->hide();
  mActionEditor = new ActionSelectorPanel(mDetails.data(), editorBox(), collection, *mInbox, project, folder,
                                          contact.getConst(), nullptr, 0, mDetails->mDocuments, false, type);
  placeEditor(mActionEditor);
  selectQuietly(mOverviewList->addNewAction(owner, mActionEditor->getAction(), type));
  enableToolBarItems(mRememberedEntry);
}

// ---- Delete ----

void TemplateSelectionPanel::deleteFromOverview()
{
  TemplateOverviewListViewItem* const entry = selectedEntry();
  if (!entry)
    return;
  QString const kind = IsProject(entry)                              ? tr("template")
                       : IsProjectAction(entry) || IsTaskAction(entry) ? tr("action")
                       : IsTask(entry)                                 ? tr("task")
                                                                       : tr("collection of dependencies");
  // Chosen before the question, whose event loop may draw the overview again.
  using Removal = void (TemplateSelectionPanel::*)();
  Removal const remove = IsProject(entry)         ? &TemplateSelectionPanel::deleteSelectedProject
                         : IsTask(entry)          ? &TemplateSelectionPanel::deleteSelectedTask
                         : IsProjectAction(entry) ? &TemplateSelectionPanel::deleteSelectedProjectAction
                         : IsTaskAction(entry)    ? &TemplateSelectionPanel::deleteSelectedTaskAction
                                                  : &TemplateSelectionPanel::deleteSelectedDependencies;
  if (ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Delete Item "),
                         tr("Are you sure you want to delete this ") + kind + tr(" and all of its contents?"),
                         tr("&Yes"), tr("&No"), QString(), 0, 1) != 0)
    return;
  (this->*remove)();
}

void TemplateSelectionPanel::deleteSelectedProject()
{
  // The chooser's place, then the template as it was loaded.
  XString location = chooserLocation(nullptr);
  location << (mOrigProject ? mOrigProject->getProjectName() : XString()).getConst() << "\n";
  xcptref<RemoveTemplateMessage> const request(new RemoveTemplateMessage(this, kTemplateRemovedEvent));
  {
    SmartTransaction filling(db());
    modify(request)->setFolder(false);
    modify(request)->setLocation(location.getConst());
    modify(request)->setVendor(!isCurrentSelectionWithinDept(nullptr));
  }
  int const current = mTemplateComboBox->currentIndex();
  if (current >= 0)
    mTemplateComboBox->removeItem(current);
  queueRemoval(request);
}

void TemplateSelectionPanel::deleteSelectedTask()
{
  syncTaskSelection();
  if (mDetails->deleteSelectedTasks(false))
    deleteTaskDetailsPanel();
}

void TemplateSelectionPanel::deleteSelectedProjectAction()
{
  syncActionSelection();
  mDetails->deleteSelectedActions();
  deleteActionSelectorPanel();
}

void TemplateSelectionPanel::deleteSelectedTaskAction()
{
  xcptref<SmartObject> const action = SmartListView::ObjectOf(selectedEntry());
  xcptref<SmartObject> const actions = action ? action->getParent(1) : xcptref<SmartObject>();
  xcptref<SmartObject> const task = actions ? actions->getParent(1) : xcptref<SmartObject>();
  if (!task || !task->isDerivedFrom(WorkflowTask::GetType()))
    return;
  {
    SmartTransaction removing(db());
    modify(xcptref<WorkflowTask>(task))->markAsModified(true);
    modify(actions)->deleteChild(NameOf(action).getConst());
  }
  deleteActionSelectorPanel();
  postToHost(kReloadOverviewEvent);
}

void TemplateSelectionPanel::deleteSelectedDependencies()
{
  TemplateOverviewListViewItem* const entry = selectedEntry();
  auto* const taskEntry = entry ? dynamic_cast<TemplateOverviewListViewItem*>(entry->parent()) : nullptr;
  xcptref<SmartObject> const task = SmartListView::ObjectOf(taskEntry);
  if (!task)
    return;
  deleteDependenciesPanel();
  // The list stays quiet until the reload that 1021 asks for.
  mOverviewList->blockSignals(true);
  mOverviewList->clearSelection();
  mOverviewList->setSelected(taskEntry, true);
  XStringList none;
  mDetails->updateTaskWithDependencies(xcptref<WorkflowTask>(task), none);
  postToHost(kReloadOverviewEvent);
}

// ---- Cut and copy ----

void TemplateSelectionPanel::cutActivated()
{
  TemplateOverviewListViewItem* const entry = selectedEntry();
  if (IsProject(entry))
    cutSelectedProject();
  else if (IsTask(entry))
    cutSelectedTask();
  else if (IsProjectAction(entry))
    cutSelectedProjectAction();
  else if (IsTaskAction(entry))
    cutSelectedTaskAction();
}

void TemplateSelectionPanel::cutSelectedProject()
{
  int const current = mTemplateComboBox->currentIndex();
  if (current < 0)
    return;
  mTemplateWasCut = true;
  saveToClipboard(true, false);
  xcptref<SmartObject> const summary = getCurrentTemplateSummary();
  mTemplateComboBox->removeItem(current);
  mRememberedEntry = nullptr;
  if (summary)
    if (xcptref<SmartObject> const parent = summary->getParent(1)) {
      SmartTransaction removing(db());
      modify(parent)->deleteChild(NameOf(summary).getConst());
    }
  loadTemplateList();
  mDetails->clearDetail();
  mDetails->disableAll();
  mDetails->setEnabled(false);
  enableTemplateWidgets();
}

void TemplateSelectionPanel::cutSelectedTask()
{
  syncTaskSelection();
  if (mDetails->deleteSelectedTasks(true))
    deleteTaskDetailsPanel();
}

void TemplateSelectionPanel::cutSelectedProjectAction()
{
  syncActionSelection();
  mDetails->cutSelectedActions();
  deleteActionSelectorPanel();
}

void TemplateSelectionPanel::cutSelectedTaskAction()
{
  xcptref<SmartObject> const action = SmartListView::ObjectOf(selectedEntry());
  xcptref<SmartObject> const actions = action ? action->getParent(1) : xcptref<SmartObject>();
  if (!actions)
    return;
  storeTaskActionInClipboard(action);
  {
    SmartTransaction removing(db());
    modify(actions)->deleteChild(NameOf(action).getConst());
  }
  deleteActionSelectorPanel();
  postToHost(kReloadOverviewEvent);
}

void TemplateSelectionPanel::storeTaskActionInClipboard(xcptref<SmartObject> const& action)
{
  SmartTransaction storing(db());
  xcptref<SmartObject> const scratch(new SmartObject());
  modify(scratch)->addChild(NameOf(action).getConst(), action);
  VedureraZeraruv::SaveToActionClipboard(db(), member().getConst(), scratch);
  // Unlinked before the scratch collection goes, so that the action itself stays whole.
  modify(scratch)->deleteChildren();
  modify(scratch)->shatter();
}

bool TemplateSelectionPanel::commitChangedTemplate()
{
  if (mNewTemplate || !hasTemplateChanged())
    return true;
  XString const loadedName = mOrigProject ? mOrigProject->getProjectName() : XString();
  if (!commitTemplate(loadedName.getConst(), true, nullptr, false))
    return false;
  if (mOrigProject && mProject) {
    SmartTransaction copying(db());
    modify(mOrigProject)->deepCopyFrom(xcptref<SmartObject>(mProject));
  }
  displayDetailsPanel(-1);
  return true;
}

void TemplateSelectionPanel::copyActivated()
{
  TemplateOverviewListViewItem* const entry = selectedEntry();
  if (IsProject(entry)) {
    if (!commitChangedTemplate())
      return;
    mTemplateWasCut = false;
    saveToClipboard(false, false);
    enableTemplateWidgets();
  } else if (IsTask(entry)) {
    syncTaskSelection();
    mDetails->copySelectedTasks();
  } else if (IsProjectAction(entry)) {
    copySelectedProjectAction();
  } else if (IsTaskAction(entry)) {
    storeTaskActionInClipboard(SmartListView::ObjectOf(entry));
    postToHost(kReloadOverviewEvent);
  }
}

void TemplateSelectionPanel::copySelectedProjectAction()
{
  syncActionSelection();
  mDetails->copySelectedActions();
}

void TemplateSelectionPanel::copySharedActivated()
{
  TemplateOverviewListViewItem* const entry = selectedEntry();
  if (IsProject(entry)) {
    mTemplateWasCut = false;
    saveToClipboard(false, true);
    enableTemplateWidgets();
  } else if (IsTask(entry)) {
    syncTaskSelection();
    mDetails->copyAsSharedSelectedTasks();
  }
}

void TemplateSelectionPanel::saveToClipboard(bool move, bool shared)
{
  XString name;
  XString root;
  XString const location = getSelectedLocation(name, &root);
  SmartTransaction storing(db());
  xcptref<SmartObject> const record(new SmartObject());
  modify(record)->setValue(VedureraZeraruv::kLocation, location.getConst());
  modify(record)->setValue(VedureraZeraruv::kShared, shared);
  modify(record)->setValue(VedureraZeraruv::kMove, move);
  modify(record)->setValue(VedureraZeraruv::kWithinDept, root.find(kVendors) < 0);
  VedureraZeraruv::SaveToProjectClipboard(db(), member().getConst(), record);
  modify(record)->shatter();
}

// ---- Paste ----

namespace {

// Whether the clipboard's copy holds something; the copy goes again.
bool holdsSomething(SmartManager& db, xcptref<SmartObject> copy)
{
  bool const something = copy && copy->getNumChildren() > 0;
  if (copy) {
    SmartTransaction dropping(db);
    modify(copy)->shatter();
  }
  return something;
}

} // namespace

void TemplateSelectionPanel::pasteActivated()
{
  TemplateOverviewListViewItem* const entry = selectedEntry();
  XString const who = member();
  bool const projects =
    !mProjectMode && holdsSomething(db(), VedureraZeraruv::GetFromProjectClipboard(db(), who.getConst()));
  bool const tasks =
    IsProject(entry) && holdsSomething(db(), VedureraZeraruv::GetFromTaskClipboard(db(), who.getConst(), true));
  bool const actions = (IsProject(entry) || IsTask(entry)) &&
                       holdsSomething(db(), VedureraZeraruv::GetFromActionClipboard(db(), who.getConst()));
  int const kinds = int(projects) + int(tasks) + int(actions);
  if (kinds == 0)
    return;
  int kind = projects ? PasteItemDlg::kProjects : tasks ? PasteItemDlg::kTasks : PasteItemDlg::kActions;
  if (kinds > 1) {
    PasteItemDlg choice;
    choice.mProjects->setVisible(projects);
    choice.mTasks->setVisible(tasks);
    choice.mActions->setVisible(actions);
    if (ModalQuestion::Run(&choice) != QDialog::Accepted)
      return;
    kind = choice.mPasteType;
  }
  if (kind == PasteItemDlg::kProjects)
    pasteProjects();
  else if (kind == PasteItemDlg::kTasks)
    pasteTasks();
  else
    pasteActions();
}

void TemplateSelectionPanel::pasteTasks()
{
  mDetails->pasteTasks();
}

void TemplateSelectionPanel::pasteActions()
{
  TemplateOverviewListViewItem* const entry = selectedEntry();
  if (IsProject(entry))
    mDetails->pasteActions();
  else if (IsTask(entry) && mTaskDetails)
    mTaskDetails->pasteActions();
}

void TemplateSelectionPanel::pasteProjects()
{
  if (!saveNewTemplateInfo() || !commitChangedTemplate() || !storeLastSelection(true))
    return;
  xcptref<SmartObject> const record = VedureraZeraruv::GetFromProjectClipboard(db(), member().getConst());
  if (!record)
    return;
  XString const origin = record->getXString(VedureraZeraruv::kLocation, "");
  bool const move = record->getBoolean(VedureraZeraruv::kMove, false);
  bool const shared = record->getBoolean(VedureraZeraruv::kShared, false);
  bool const originInVendors = !record->getBoolean(VedureraZeraruv::kWithinDept, true);
  {
    SmartTransaction dropping(db());
    modify(record)->shatter();
  }
  // The chooser's path: its root, the department or vendor, the folders.
  SmartPath path = getCurrentLocationPath();
  SmartPath root;
  path.removeFirstBranch(&root);
  bool const intoVendors = root == VedureraZeraruv::kAllVendors;
  SmartPath const department = path.getBranch(0);
  XString destination(path.getConst());
  destination.replace("~", "\n");
  // A failure here throws to the application's handler, before anything is queued.
  DadavediVuraraAPI(*mInbox).addTemplatesFolder(department.getConst(), intoVendors);

  XStringList lines;
  lines.split(origin, '\n');
  XString name(lines.getLength() > 0 ? lines.getAtIndex(lines.getLength() - 1) : "");
  getUniqueTemplateName(name);
  mTemplateName = name;
  mReloadPending = true;

  xcptref<InsertTemplateMessage> const request(new InsertTemplateMessage(mHost, kTemplateInsertedEvent));
  {
    SmartTransaction filling(db());
    modify(request)->setRecipient(member().getConst());
    modify(request)->setSender(member().getConst());
    modify(request)->setLocation(destination.getConst());
    modify(request)->setOrigin(origin.getConst());
    modify(request)->setMove(move);
    modify(request)->setShared(shared);
    modify(request)->setWillBeInVendor(intoVendors);
    modify(request)->setIsInVendor(originInVendors);
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}
