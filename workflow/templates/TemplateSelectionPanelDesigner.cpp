// The designer half of the template selection panel: the open template's content in the overview
// list, one editor beside it for the selected entry, the tool bar's enabling, the names typed in
// the editors and the question about unsaved changes.
#include "workflow/templates/TemplateSelectionPanel.h"

#include "workflow/inbox/TaskDetailsPanel.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskSelectPanel.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflow/templates/ActionListView.h"
#include "workflow/templates/ActionSelectorPanel.h"
#include "workflow/templates/TemplateListView.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateOverviewListViewItem.h"

#include "controls/QtListViewCombo.h"
#include "controls/QtMIMEfactory.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SelectionSaver.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/ProjectSummaryX.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The saved tab page that leaves the page as it is.
constexpr signed char kSamePage = -1;

void post(QObject* target, int type)
{
  QCoreApplication::postEvent(target, new QEvent(QEvent::Type(type)));
}

bool isSummary(xcptref<SmartObject> const& object)
{
  return object &&
         (object->isOfType(ProjectSummary::GetType()) || object->isOfType(ProjectSummaryX::GetType()));
}

} // namespace

// ---- Entry kinds ----

bool TemplateSelectionPanel::IsProject(LegacyListViewItem const* entry)
{
  return entry && !entry->parent();
}

bool TemplateSelectionPanel::IsTask(LegacyListViewItem const* entry)
{
  if (!entry || entry->depth() != 1)
    return false;
  xcptref<SmartObject> const object = SmartListView::ObjectOf(entry);
  return object && object->isOfType(WorkflowTask::GetType());
}

bool TemplateSelectionPanel::IsProjectAction(LegacyListViewItem const* entry)
{
  return entry && entry->depth() == 1 && !IsTask(entry);
}

bool TemplateSelectionPanel::IsTaskDependencies(LegacyListViewItem const* entry)
{
  return entry && entry->depth() > 1 && entry->text(0) == QString::fromUtf8(WorkflowTask::kDependencies);
}

bool TemplateSelectionPanel::IsTaskAction(LegacyListViewItem const* entry)
{
  return entry && entry->depth() >= 2 && !IsTaskDependencies(entry);
}

bool TemplateSelectionPanel::areOnlyProjectsSelected() const
{
  bool any = false;
  for (QTreeWidgetItem* row : mOverviewList->selectedItems()) {
    xcptref<SmartObject> const object = SmartListView::ObjectOf(dynamic_cast<LegacyListViewItem const*>(row));
    if (!object || !(object->isOfType(WorkflowProject::GetType()) || isSummary(object)))
      return false;
    any = true;
  }
  return any;
}

// ---- The host's calls ----

void TemplateSelectionPanel::setProjectDetails(ProjectDetailsPanel* details)
{
  mDetails = details;
  if (!mChoosingAllowed)
    enableSelections(false);
}

void TemplateSelectionPanel::setProject(xcptref<WorkflowProject> project)
{
  mProject = project;
}

void TemplateSelectionPanel::setOrigProject(xcptref<WorkflowProject> project)
{
  mOrigProject = project;
}

bool TemplateSelectionPanel::viewingProject() const
{
  return mTemplateComboBox->count() > 0;
}

void TemplateSelectionPanel::populateTemplateDetails(VedureraZeraruvInbox& inbox, bool pending)
{
  cancelLoadTemplateMessage();
  XString name;
  XString const location = getSelectedLocation(name, nullptr);
  TemplateListView::MpathToExclude = location.getConst();
  xcptref<LoadTemplateMessage> const request(new LoadTemplateMessage(this, kTemplateLoadedEvent));
  {
    SmartTransaction filling(inbox.getDB());
    XString const member = inbox.getMemberName();
    modify(request)->setRecipient(member.getConst());
    modify(request)->setSender(member.getConst());
    modify(request)->setLocation(location.getConst());
    modify(request)->setTemplateName(name.getConst());
    modify(request)->setPending(pending);
    modify(request)->setVendor(getCurrentLocationPath().getBranch(0) == VedureraZeraruv::kAllVendors);
  }
  mLoadRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

void TemplateSelectionPanel::preloadProject(xcptref<WorkflowProject> project)
{
  if (!project || !mDetails)
    return;
  mNewTemplate = true;
  mProject = project;
  mOrigProject = project;
  mDetails->mProjectName->setText(QString::fromUtf8(project->getProjectName().getConst()));
  openInDetails();
  if (mProjectMode)
    loadTemplateOverview(false);
  mDetails->mProjectName->selectAll();
  mDetails->enableWidgets();
  mDetails->mProjectName->setFocus();
  enableTemplateWidgets();
}

void TemplateSelectionPanel::openInDetails()
{
  mDetails->show();
  mDetails->enableAll(true);
  mDetails->setEnabled(true);
  mDetails->setNew(true);
  mDetails->copyFrom(mProject, mProjectMode, mParentDueDate, false);
  if (mProjectMode)
    mDetails->mFromScratch = true;
}

void TemplateSelectionPanel::newProject()
{
  if (mNewTemplate || !mDetails)
    return;
  mNewTemplate = true;
  shatterCurrentProject();
  saveSelectedAddress();
  {
    SmartTransaction making(db());
    if (!mProject) {
      mProject = new WorkflowProject();
      mOrigProject = new WorkflowProject();
    }
  }
  char const* const name = mProjectMode ? WorkflowProject::kNewProject : WorkflowProject::kNewTemplate;
  QString const shown = QString::fromUtf8(name);
  {
    SmartTransaction naming(db());
    modify(mProject)->setProjectName(name);
    modify(mOrigProject)->setProjectName(name);
  }
  if (mProjectMode) {
    mTemplateComboBox->addItem(QtMIMEfactory::GetPixmap(QStringLiteral("project.png")), shown);
    mTemplateComboBox->setCurrentIndex(mTemplateComboBox->count() - 1);
    mTemplateName = name;
  } else {
    xcptref<ProjectSummary> summary;
    {
      SmartTransaction summing(db());
      summary = new ProjectSummary();
      modify(summary)->createSummaryFor(xcptref<SmartObject>(mProject), nullptr, nullptr);
    }
    if (!addTemplateToCollection(xcptref<SmartObject>(summary), name)) {
      projectNameChanged();
      return;
    }
    mDetails->mProjectName->setText(shown);
  }
  openInDetails();
  if (mProjectMode) {
    loadTemplateOverview(false);
  } else {
    loadTemplateList();
    mTemplateComboBox->setCurrentIndex(mTemplateComboBox->findText(shown));
  }
  bool const guarded = mDetails->mSettingName;
  mDetails->mSettingName = true;
  mDetails->mProjectName->setText(shown);
  mDetails->mSettingName = guarded;
  mDetails->mProjectName->selectAll();
  mDetails->enableWidgets();
  mDetails->mProjectName->setFocus();
  enableTemplateWidgets();
  if (mRejectButton)
    mRejectButton->setEnabled(true);
  if (mProjectMode)
    postToHost(kNewProjectOpenedEvent);
  else
    projectNameChanged();
}

void TemplateSelectionPanel::loadTemplateOverview(bool keepSelection)
{
  SelectionSaver const saved(*mOverviewList, true);
  LegacyListViewItem* const previous = mOverviewList->getFirstSelectedItem();
  xcptref<SmartObject> noted;
  bool dependencies = false;
  if (keepSelection) {
    if (IsTaskDependencies(previous)) {
      dependencies = true;
      noted = SmartListView::ObjectOf(previous->parent());
    } else {
      noted = SmartListView::ObjectOf(previous);
    }
    if (mDetails && mDetails->isVisible())
      mSavedTabPage = static_cast<signed char>(mDetails->Project_Details_Tab->currentIndex());
    else if (mTaskDetails)
      mSavedTabPage = static_cast<signed char>(mTaskDetails->mTaskAdvancedTab->currentIndex());
    else
      mSavedTabPage = kSamePage;
    mOverviewList->blockSignals(true);
  }
  mOverviewList->clear();
  if (keepSelection)
    mOverviewList->blockSignals(false);
  mOverviewList->setEnabled(true);
  QPalette white = mOverviewList->palette();
  white.setColor(QPalette::Base, Qt::white);
  mOverviewList->setPalette(white);
  TemplateOverviewListViewItem* projectEntry = nullptr;
  if (mDetails && mDetails->getProject())
    projectEntry = mOverviewList->addProject(mDetails->getProject(),
                                             mDetails->mProjectName->text().toUtf8().constData(),
                                             mDetails->getProjectTaskList());
  mOverviewList->blockSignals(false);
  if (!keepSelection) {
    mRememberedEntry = nullptr;
    if (projectEntry)
      mOverviewList->setSelected(projectEntry, true);
    return;
  }
  // The entries were made anew: the one of the noted object takes the old one's place.
  mRememberedEntry = nullptr;
  if (!noted)
    return;
  LegacyListViewItem* found = mOverviewList->getItemWithSmartObject(noted);
  if (dependencies && found) {
    found = found->firstChild();
    mOverviewList->blockSignals(true);
  }
  LegacyListViewItem* const chosen = found ? found : projectEntry;
  if (chosen) {
    mOverviewList->setSelected(chosen, true);
    mRememberedEntry = dynamic_cast<TemplateOverviewListViewItem*>(chosen);
  }
  if (dependencies)
    mOverviewList->blockSignals(false);
}

void TemplateSelectionPanel::overviewListSelectionChanged()
{
  auto* const selected = dynamic_cast<TemplateOverviewListViewItem*>(mOverviewList->getFirstSelectedItem());
  if (showsAllDepartments()) {
    enableToolBarItems(selected);
    return;
  }
  mOverviewList->setSelectionMode(LegacyListView::Single);
  if (!selected) {
    post(this, kSelectFirstEntryEvent);
    mSavedTabPage = kSamePage;
    return;
  }
  QWidget* const frame = parentWidget();
  if (frame)
    frame->setUpdatesEnabled(false);
  bool const committed = storeLastSelection(true);
  if (committed) {
    displayDetailsPanel(mSavedTabPage);
  } else {
    if (mRememberedEntry)
      post(this, kReselectEntryEvent);
    else
      mOverviewList->clearSelection();
    mSavedTabPage = kSamePage;
  }
  if (frame) {
    frame->setUpdatesEnabled(true);
    frame->update();
  }
}

QGroupBox* TemplateSelectionPanel::editorBox() const
{
  return mDetails ? qobject_cast<QGroupBox*>(mDetails->parentWidget()) : nullptr;
}

void TemplateSelectionPanel::placeEditor(QWidget* editor)
{
  if (QGroupBox* const box = editorBox(); box && box->layout())
    box->layout()->addWidget(editor);
  editor->show();
}

void TemplateSelectionPanel::displayDetailsPanel(signed char page)
{
  auto* const entry = dynamic_cast<TemplateOverviewListViewItem*>(mOverviewList->getFirstSelectedItem());
  if (!entry || !mDetails)
    return;
  if (IsProject(entry)) {
    mDetails->show();
    if (page != kSamePage)
      mDetails->Project_Details_Tab->setCurrentIndex(page);
  } else if (IsTask(entry)) {
    mDetails->createDigitalFileForProject(mProjectMode);
    mDetails->hide();
    mTaskDetails = new TaskDetailsPanel(mDetails, editorBox(), *mInbox, mHostWidget, SmartListView::ObjectOf(entry),
                                        false, false, mDetails->getProject(), true, false, false, !mProjectMode,
                                        mProjectMode, 0, 0, mDetails->mDocuments, false, nullptr);
    placeEditor(mTaskDetails);
    if (page != kSamePage)
      mTaskDetails->mTaskAdvancedTab->setCurrentIndex(page);
  } else if (IsTaskDependencies(entry)) {
    mDetails->hide();
    showDependenciesForTask(dynamic_cast<TemplateOverviewListViewItem*>(entry->parent()));
  } else {
    mDetails->createDigitalFileForProject(mProjectMode);
    xcptref<Action> const action(SmartListView::ObjectOf(entry));
    if (action) {
      XString contact;
      SmartPath const folder = ProjectDigitalFileDlg::GetDigitalFilePath(*mInbox, contact, action->getProject(),
                                                                         !mProjectMode, false, mProjectMode);
      mDetails->hide();
      mActionEditor = new ActionSelectorPanel(mDetails, editorBox(), action, *mInbox, folder, contact.getConst(),
                                              nullptr, mDetails->mRights, mDetails->mDocuments, false);
      placeEditor(mActionEditor);
    }
  }
  mOverviewList->setFocus();
  enableToolBarItems(entry);
  mRememberedEntry = entry;
}

void TemplateSelectionPanel::showDependenciesForTask(TemplateOverviewListViewItem* taskItem)
{
  xcptref<WorkflowTask> const task(SmartListView::ObjectOf(taskItem));
  if (!task)
    return;
  XStringList current;
  xcptref<SmartObject> const available = mDetails->getAvailableDependenciesForTask(task, &current);
  QString const caption = tr("Select Dependencies for ") + QString::fromUtf8(task->getTaskName().getConst());
  mDependencies = new TaskSelectPanel(mDetails, editorBox(), *mInbox, available, caption.toUtf8().constData(),
                                      &current, false, mDetails->mRights, WorkflowTask::kDependencies, false);
  placeEditor(mDependencies);
  mDependencies->setTask(task);
}

bool TemplateSelectionPanel::storeLastSelection(bool close)
{
  TemplateOverviewListViewItem* const entry = mRememberedEntry;
  if (!entry)
    return true;
  if (IsProject(entry)) {
    if (close && mDetails)
      mDetails->hide();
    return true;
  }
  if (IsTaskDependencies(entry)) {
    if (!mDependencies)
      return true;
    xcptref<WorkflowTask> const task = mDependencies->getTask();
    mDependencies->rememberCollection();
    XStringList chosen = mDependencies->getSelected();
    if (mDetails && task)
      mDetails->updateTaskWithDependencies(task, chosen);
    if (close)
      deleteDependenciesPanel();
    if (chosen.isEmpty()) {
      auto* const taskEntry = dynamic_cast<TemplateOverviewListViewItem*>(entry->parent());
      mRememberedEntry = nullptr;
      delete entry;
      if (taskEntry && task)
        taskEntry->setPixmap(0, QtMIMEfactory::GetPixmap(task->isAssignedToAnIndividual(nullptr, nullptr, nullptr)
                                                           ? QStringLiteral("assignedTask.png")
                                                           : QStringLiteral("availableTask.png")));
    }
    return true;
  }
  if (IsTask(entry)) {
    if (!mTaskDetails)
      return true;
    if (!mTaskDetails->commitChanges())
      return false;
    mNewTaskPending = false;
    if (close)
      deleteTaskDetailsPanel();
    return true;
  }
  if (!mActionEditor)
    return true;
  if (!mActionEditor->commitChanges())
    return false;
  if (close)
    deleteActionSelectorPanel();
  return true;
}

void TemplateSelectionPanel::deleteActionSelectorPanel()
{
  delete mActionEditor;
  mActionEditor = nullptr;
}

void TemplateSelectionPanel::deleteTaskDetailsPanel()
{
  delete mTaskDetails;
  mTaskDetails = nullptr;
}

void TemplateSelectionPanel::deleteDependenciesPanel()
{
  delete mDependencies;
  mDependencies = nullptr;
}

void TemplateSelectionPanel::assureAllPanelsHidden()
{
  if (mDetails)
    mDetails->hide();
  deleteActionSelectorPanel();
  deleteTaskDetailsPanel();
  deleteDependenciesPanel();
}

void TemplateSelectionPanel::syncTaskSelection()
{
  if (mDetails)
    selectLikeOverview(mDetails->getProjectTaskList());
}

void TemplateSelectionPanel::syncActionSelection()
{
  if (mDetails)
    selectLikeOverview(mDetails->mActionList);
}

void TemplateSelectionPanel::selectLikeOverview(SmartListView* list)
{
  xcptref<SmartObject> const object = SmartListView::ObjectOf(mOverviewList->getFirstSelectedItem());
  if (!object)
    return;
  XStringList names;
  names.addLast(NameOf(object).getConst());
  list->clearSelection();
  list->selectItemsWithSmartNames(names, true);
}

void TemplateSelectionPanel::shatterCurrentProject()
{
  {
    SmartTransaction breaking(db());
    if (mOrigProject && !(mOrigProject == mProject))
      modify(mOrigProject)->shatter();
    if (mProject)
      modify(mProject)->shatter();
  }
  mProject = xcptref<WorkflowProject>();
  mOrigProject = xcptref<WorkflowProject>();
  if (mDetails)
    mDetails->clearDetail();
}

// ---- Tool bar ----

bool TemplateSelectionPanel::clipboardHoldsSomething(xcptref<SmartObject> clipboard) const
{
  return clipboard && clipboard->getNumChildren() > 0;
}

void TemplateSelectionPanel::enableToolBarItems(TemplateOverviewListViewItem* entry)
{
  bool const allDepartments = showsAllDepartments();
  if (allDepartments)
    entry = nullptr;
  bool const busy = mChoosingAllowed && !mLocationComboBox->isEnabled();
  bool const locationOn = mLocationComboBox->isEnabled();
  bool const templateMode = !mProjectMode;
  bool const project = IsProject(entry);
  bool const task = IsTask(entry);
  bool const action = IsProjectAction(entry) || IsTaskAction(entry);
  bool const dependencies = IsTaskDependencies(entry);
  bool const any = entry != nullptr;

  mNewTask->setEnabled(any && !busy);
  for (QAction* command : {mDocument, mEmailDelivery, mContact, mStartProject})
    command->setEnabled((project && !busy) || task);
  mClose->setEnabled(project && !busy);
  mTransfer->setEnabled(task);
  bool dependency = false;
  if (task && mDetails && mDetails->getProject()) {
    xcptref<WorkflowProject> const owner = mDetails->getProject();
    xcptref<WorkflowTask> const chosen(SmartListView::ObjectOf(entry));
    xcptref<SmartObject> const tasks = owner->getChildWithName(WorkflowProject::kTasks);
    uint32_t const count = tasks ? tasks->getNumChildren() : 0;
    dependency = (count > 1 || (count == 1 && mNewTaskPending)) && chosen && !chosen->hasDependencies() &&
                 owner->hasEligibleDependents(NameOf(xcptref<SmartObject>(chosen)).getConst());
  }
  mNewDependency->setEnabled(dependency);
  bool const projectEdits = templateMode && locationOn;
  mCut->setEnabled((project && projectEdits) || task || action);
  mCopy->setEnabled((project && projectEdits) || task || action);
  mCopyShared->setEnabled((project && projectEdits) || task);
  mDelete->setEnabled((project && projectEdits && !mNewTemplate) || task || action || dependencies);

  bool paste = false;
  if (!allDepartments) {
    xcptref<SmartObject> const projects = VedureraZeraruv::GetFromProjectClipboard(db(), member());
    bool const projectsHeld = clipboardHoldsSomething(projects);
    // The clipboards' copies are read only to be looked at.
    SmartHammer const dropProjectsCopy(projects);
    xcptref<SmartObject> const actions = VedureraZeraruv::GetFromActionClipboard(db(), member());
    SmartHammer const dropActionsCopy(actions);
    bool const actionsHeld = clipboardHoldsSomething(actions);
    bool const tasksHeld = clipboardHoldsSomething(VedureraZeraruv::GetFromTaskClipboard(db(), member(), false));
    if (templateMode && projectsHeld)
      paste = true;
    else if (project)
      paste = actionsHeld || tasksHeld;
    else if (task)
      paste = actionsHeld;
  } else {
    mDelete->setEnabled(templateMode && areOnlyProjectsSelected());
  }
  mPaste->setEnabled(paste);
  if (mProjectMode)
    for (QAction* command : {mCopyShared, mNewFolder, mImport, mExport})
      command->setEnabled(false);
}

// ---- Names ----

void TemplateSelectionPanel::projectNameChanged()
{
  if (!mDetails)
    return;
  QString const name = mDetails->mProjectName->text();
  int const current = mTemplateComboBox->currentIndex();
  if (current >= 0 && mTemplateComboBox->itemText(current) != name) {
    xcptref<SmartObject> const summary = getCurrentTemplateSummary();
    bool const shared = summary && summary->isDerivedFrom(ProjectSummary::GetType()) &&
                        xcptref<ProjectSummary>(summary)->isShared();
    QPixmap const picture = QtMIMEfactory::GetPixmap(QStringLiteral("project.png"));
    mTemplateComboBox->setItemText(current, name);
    mTemplateComboBox->setItemIcon(current, shared ? SmartListView::GetSharedPixmap(picture) : picture);
    if (LegacyListViewItem* const projectEntry = mOverviewList->firstChild())
      projectEntry->setText(0, name);
    if (!mProjectMode && summary) {
      SmartTransaction naming(db());
      modify(summary)->setValue(ProjectSummary::kProjectName, name.toUtf8().constData());
    }
  }
  if (!mProjectMode) {
    bool const unique = isTemplateNameUnique(false, nullptr, true);
    enableSelections(unique);
    if (mAcceptButton)
      mAcceptButton->setEnabled(unique);
  }
  enableToolBarItems(dynamic_cast<TemplateOverviewListViewItem*>(mOverviewList->getFirstSelectedItem()));
}

void TemplateSelectionPanel::taskNameChanged()
{
  LegacyListViewItem* const entry = mOverviewList->getFirstSelectedItem();
  if (mTaskDetails && IsTask(entry) && entry->text(0) != mTaskDetails->mTaskName->text())
    entry->setText(0, mTaskDetails->mTaskName->text());
}

// ---- Unsaved changes and closing ----

bool TemplateSelectionPanel::projectModified()
{
  signed char answer = -1;
  return projectModified(answer, false);
}

bool TemplateSelectionPanel::projectModified(signed char& answer, bool closing)
{
  answer = -1;
  if (!mProject || !mDetails)
    return false;
  if (mProjectMode) {
    mDetails->copyTo(mProject, true, true);
  } else if (!mDetails->copyTo(mProject, false, mNewTemplate)) {
    selectLastItem();
    return true;
  }
  bool changed = false;
  {
    SmartTransaction comparing(db());
    makeBranchesPresent(mProject);
    if (mOrigProject) {
      modify(mOrigProject)->setName(NameOf(xcptref<SmartObject>(mProject)).getConst());
      if (mProjectMode) {
        // A project without a pending name must not differ by an empty one.
        XString const pending = mProject->getXString(WorkflowProject::kPendingProjectName, "");
        if (pending.isEmpty())
          modify(mOrigProject)->deleteChild(WorkflowProject::kPendingProjectName);
        else
          modify(mOrigProject)->setValue(WorkflowProject::kPendingProjectName, pending.getConst());
      }
      changed = !mProject->isDeepClone(xcptref<SmartObject>(mOrigProject));
    }
  }
  if (!changed)
    return false;
  QString const question =
    tr("This project has been modified. ") +
    (mProjectMode ? tr("Do you want to start the project? If you choose 'No' your changes will NOT be saved.")
                  : tr("Do you want to save the changes you made?"));
  int const chosen = ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Project has been modified "), question,
                                        tr("&Yes"), tr("&No"), tr("&Cancel"), 0, 2);
  answer = chosen == 0 ? kAnswerYes : chosen == 1 ? kAnswerNo : kAnswerCancel;
  return handleConfirmation(answer, closing);
}

bool TemplateSelectionPanel::closeNowOrLater()
{
  if (mModifyRequest.isEmpty())
    return true;
  mCloseWhenAnswered = true;
  return false;
}

void TemplateSelectionPanel::overviewListDoubleClicked(LegacyListViewItem* item)
{
  if (!showsAllDepartments() || !isSummary(SmartListView::ObjectOf(item)))
    return;
  mOverviewList->setCurrentItem(item);
  QString path = QString::fromUtf8(mOverviewList->getCurrentItemsPath().getConst());
  while (path.endsWith(QLatin1Char('~')))
    path.chop(1);
  path.replace(QLatin1Char('\n'), QLatin1Char('~'));
  SmartPath address(path.toUtf8().constData());
  SmartPath name;
  address.removeLastBranch(&name);
  VedureraZeraruv::SaveTemplateAddress(db(), member(), address.getConst());
  VedureraZeraruv::SaveTemplateName(db(), member(), name.getConst());
  mLastLocation = "";
  mTemplateName = "";
  mRememberedEntry = nullptr;
  loadSelections(true);
}
