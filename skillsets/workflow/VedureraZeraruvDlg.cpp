/*
 * Runs the workflow page: the inbox, group inbox and projects tabs, the actions they share, and
 * the record of what the member has seen. Changes reach the page as posted events; event()
 * refreshes the list concerned and, for task changes, works out again which commands are enabled.
 * Task changes are merged in the skill and taken in one go. What is on view is noted at once,
 * while its baseline is stored at once or by a one-second timer, which a tab change flushes.
 * Callbacks are registered once the panels exist and withdrawn before anything is torn down.
 */
#include "skillsets/workflow/VedureraZeraruvDlg.h"

#include "skillsets/workflow/VedureraZeraruvSkill.h"
#include "skillsets/workflow/WorkflowPageEvent.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "messengerdata/Outbox.h"
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/FindDlg.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/Vesksplitter.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflow/inbox/TaskInboxPanel.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TimeSheetDlg.h"
#include "workflow/projects/DeptListView.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectsPanel.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflow/requests/TreloSettingsDlg.h"
#include "workflow/templates/ModifyTemplatesDlg.h"
#include "workflow/templates/TemplateSelectionPanel.h"
#include "workflow/projects/VedureraZeraruvHelp.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/ShatterCollectionMessage.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/TaskSummary.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

char const* const VedureraZeraruvDlg::kOptionBranch = "VedureraZeraruvSkill";

namespace
{
VedureraZeraruvInbox& inbox()
{
  return VedureraZeraruvInbox::Get();
}

XString member()
{
  return inbox().getMemberName();
}

// Takes the inbox's updates since the last event into names, after those the event named: false
// when every task is to be listed, after a whole transfer or for an event that names none with
// nothing pending.
bool takeChanges(PendingTaskChanges& changes, bool eventNamed, XStringList& names)
{
  PendingTaskChanges::Taken const taken = changes.take(names);
  // If the event names A and B is pending, names ends up holding both and the result is true. With
  // every task pending the result is false although names may still hold A, so a caller must go by
  // the result and not by whether the list is empty.
  return taken == PendingTaskChanges::Taken::Names || (eventNamed && taken == PendingTaskChanges::Taken::Nothing);
}

// The placeholder row is known just by its text. A null row answers false, so a caller that needs
// a real task must test for a selection as well, as isGroupInboxUsable does.
bool isSyncingRow(LegacyListViewItem const* row)
{
  return row && row->text(0) == QString::fromUtf8(ServerComm::kSyncingWithServer);
}

void setBackground(QWidget* widget, QColor const& color)
{
  if (!widget)
    return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, color);
  widget->setPalette(palette);
}

// One name may belong to an action, a button or several of either, at any depth below parent, and
// all of them are set. A name that matches nothing is passed over silently, so these strings must
// follow the object names.
void enableChild(QObject* parent, char const* name, bool enabled)
{
  if (!parent)
    return;
  for (QAction* const action : parent->findChildren<QAction*>(QString::fromUtf8(name)))
    action->setEnabled(enabled);
  for (QPushButton* const button : parent->findChildren<QPushButton*>(QString::fromUtf8(name)))
    button->setEnabled(enabled);
}
} // namespace

VedureraZeraruvDlg::VedureraZeraruvDlg(VedureraZeraruvSkill& skill, QWidget* parent)
  : VedureraZeraruvDlgBase(parent), mSkill(skill)
{
  // Kept before enableGUI can grey the lists, since this is the colour it puts back when they are
  // enabled again.
  mListBackground = AvailableTasksListView->palette().color(QPalette::Base);
  // Single-shot, so a timer runs out once and stays idle until storeSeen starts it for the next
  // update.
  for (QTimer* const store : {&mSeenInboxStore, &mSeenGroupInboxStore}) {
    store->setSingleShot(true);
    store->setInterval(1000);
  }
  connect(&mSeenInboxStore, &QTimer::timeout, this, &VedureraZeraruvDlg::storeSeenInbox);
  connect(&mSeenGroupInboxStore, &QTimer::timeout, this, &VedureraZeraruvDlg::storeSeenGroupInbox);

  mClaimTaskAction = makeAction("Claim Task", "&Claim Task", QKeySequence(Qt::Key_Space), "claimTask.png",
                                "claim task", &VedureraZeraruvDlg::ClaimTaskClicked);
  mViewDetailsAction = makeAction("View Details", "View &Details", QKeySequence(Qt::CTRL | Qt::Key_D), "editTask.png",
                                  "view task", &VedureraZeraruvDlg::AvailableTasksDetailsClicked);
  mOpenTasksProjectAction =
    makeAction("Open This Task's Project", "Open This Task's &Project", QKeySequence(Qt::CTRL | Qt::Key_P),
               "project.png", "open tasks project", &VedureraZeraruvDlg::GotoProjectForAvailableTask);
  mOpenPrimaryContactAction =
    makeAction("Open Primary Contact", "Open Pr&imary Contact", QKeySequence(Qt::CTRL | Qt::Key_O), "contact.png",
               "open primary contact", &VedureraZeraruvDlg::openAvailableTasksPrimaryContact);
  mSelectTasksProjectAction =
    makeAction("Select This Task's Project", "Select This Task's &Project", QKeySequence(Qt::CTRL | Qt::Key_G),
               "project.png", "select tasks project", &VedureraZeraruvDlg::selectProjectForAvailableTask);
  mStartProjectAction = makeAction("Start Project", "&Start Project", QKeySequence(Qt::CTRL | Qt::Key_S),
                                   "startProject.png", "start project", &VedureraZeraruvDlg::StartProjectButtonClicked);
  mModifyTemplatesAction =
    makeAction("Modify Templates", "Modify &Templates", QKeySequence(Qt::CTRL | Qt::Key_T), "projectTemplate.png",
               "modify templates", &VedureraZeraruvDlg::TemplatesButtonClicked);
  mExpandAllProjectsAction =
    makeAction("Expand All Projects", "&Expand All Projects", QKeySequence(Qt::CTRL | Qt::Key_Plus), "subProject.png",
               "expand all projects", &VedureraZeraruvDlg::expandAllProjects);

  // These two dereference the actions made above, so they cannot run any earlier.
  updateGroupInboxButtons();
  updateStartProjectButtons();

  ProjectsPanel::AddProjectsPanel(mProjectsFrame, inbox());
  mProjectsPanel = mProjectsFrame->findChild<ProjectsPanel*>();
  auto* const inboxLayout = new QHBoxLayout(mTaskInboxPanelPlaceholder);
  inboxLayout->setContentsMargins(0, 0, 0, 0);
  mTaskInboxPanelPlaceholder->setTitle(QString());
  mTaskInboxPanel = new TaskInboxPanel(mTaskInboxPanelPlaceholder, "TaskInboxPanel");
  inboxLayout->addWidget(mTaskInboxPanel);
  if (QStatusBar* const bar = mTaskInboxPanel->findChild<QStatusBar*>())
    bar->hide();
  // The panel's actions are looked up by object name; if one is not found, its command is simply
  // left unconnected.
  if (auto* const select = mTaskInboxPanel->findChild<QAction*>(QStringLiteral("mSelectProjectAction")))
    connect(select, &QAction::triggered, this, &VedureraZeraruvDlg::selectProjectForAssignedTask);
  if (auto* const help = mTaskInboxPanel->findChild<QAction*>(QStringLiteral("mHelpButton")))
    connect(help, &QAction::triggered, this, &VedureraZeraruvDlg::onInboxHelpClicked);

  Vesksplitter::LoadSplitterSettings(mProjectsSplitter, -1, -1);
  // The default is the first tab. A stored index is used only if such a tab exists now: with two
  // tabs, 1 is restored and 2 is ignored.
  uint32_t const lastTab =
    VedureraZeraruv::GetUint32Option(inbox().getDB(), member().getConst(), VedureraZeraruv::kLastTab, 0, nullptr);
  if (lastTab < uint32_t(mVedureraZeraruvTabs->count()))
    mVedureraZeraruvTabs->setCurrentIndex(int(lastTab));

  // Registered after the panels are built, because the handlers in event() use mTaskInboxPanel and
  // mProjectsPanel without testing them.
  mSkill.registerSystemCallbacks();
  if (ResourceCache::IsInitialized())
    ResourceCache::Get().addChangedCallBack(static_cast<XObject*>(this),
                                            static_cast<void (XObject::*)(void const*)>(
                                              &VedureraZeraruvDlg::onResourcesChanged),
                                            nullptr);
  // The cache may have its answer already.
  onResourcesChanged(nullptr);
}

VedureraZeraruvDlg::~VedureraZeraruvDlg()
{
  // Nothing reaches the page from other threads from here on.
  mSkill.closePage();
  // Withdrawn with the same object pointer and method, cast in the same way, as the constructor
  // registered.
  if (ResourceCache::IsInitialized())
    ResourceCache::Get().removeChangedCallBack(
      static_cast<XObject*>(this), static_cast<void (XObject::*)(void const*)>(&VedureraZeraruvDlg::onResourcesChanged));
  // The two popup menus are created without a parent, so nothing else deletes them; one that was
  // never opened is null, which delete accepts. The actions are children of the page, and deleting
  // a child by hand also takes it off its parent's list, so Qt does not delete it again.
  delete mDeptListPopup;
  delete mExpandAllProjectsAction;
  delete mModifyTemplatesAction;
  delete mStartProjectAction;
  delete mAvailableTasksPopup;
  delete mClaimTaskAction;
  delete mOpenPrimaryContactAction;
  delete mOpenTasksProjectAction;
  delete mSelectTasksProjectAction;
  delete mViewDetailsAction;
  // The splitter must still exist to be read; the child widgets go after this body has finished.
  Vesksplitter::SaveSplitterSettings(mProjectsSplitter);
  // The inbox's handlers, which the dispatcher runs, queue their requests in the outbox: the
  // dispatcher stops before the outbox goes, so that none of them finds it gone.
  Dispatcher::Destroy();
  Outbox::Destroy();
}

QAction* VedureraZeraruvDlg::makeAction(char const* text, char const* menuText, QKeySequence const& key,
                                        char const* image, char const* name, void (VedureraZeraruvDlg::*slot)())
{
  auto* const action = new QAction(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(image))), tr(menuText), this);
  action->setObjectName(QString::fromUtf8(name));
  action->setToolTip(tr(text));
  action->setIconText(tr(text));
  action->setShortcut(key);
  // Only while the page is shown: other tabs have their own use for these keys.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // A shortcut with a widget context works through the widgets that hold the action. Without this
  // call the key would do nothing on the page itself, even though the page is the action's parent.
  addAction(action);
  connect(action, &QAction::triggered, this, slot);
  return action;
}

// Disabled lists take the window's colour so that they look inactive; enabling them restores the
// colour kept by the constructor. The ConnectionChanged event calls this, with any number but zero
// meaning enabled.
void VedureraZeraruvDlg::enableGUI(bool enabled)
{
  QColor const color = enabled ? mListBackground : palette().color(QPalette::Window);
  mTaskInboxPanel->enableLists(enabled, color);
  for (QWidget* const list : {static_cast<QWidget*>(AvailableTasksListView), static_cast<QWidget*>(mDepartmentList),
                              static_cast<QWidget*>(mProjectsPanel->mProjectList)}) {
    list->setEnabled(enabled);
    setBackground(list, color);
  }
  // The template choosers of an open start-project dialog or template designer follow.
  for (QWidget* const window : QApplication::topLevelWidgets())
    if (window->objectName().startsWith(QLatin1String(StartProjectDlg::kStartProjectDlg)) ||
        window->objectName().startsWith(QLatin1String(ModifyTemplatesDlg::kModifyTemplatesDlg)))
      for (TemplateSelectionPanel* const panel : window->findChildren<TemplateSelectionPanel*>())
        panel->enableSelections(enabled);
}

void VedureraZeraruvDlg::updateToolbars()
{
  mTaskInboxPanel->updateToolbar();
  mProjectsPanel->updateToolbar();
}

bool VedureraZeraruvDlg::isGroupInboxUsable() const
{
  LegacyListViewItem* const first = AvailableTasksListView->getFirstSelectedItem();
  return first && !isSyncingRow(first);
}

// Keeps the buttons and the actions for the same commands in step. It looks at the selection alone
// and not at the tab in front, so updateTabActions has to follow wherever the tab matters.
void VedureraZeraruvDlg::updateGroupInboxButtons()
{
  bool const usable = isGroupInboxUsable();
  AvailableTasksClaim->setEnabled(usable);
  AvailableTasksDetails->setEnabled(usable);
  mGroupInboxOpenTasksProject->setEnabled(usable);
  mGroupInboxOpenPrimaryContact->setEnabled(usable && AvailableTasksListView->isTaskWithPrimarySelected());
  for (QAction* const action : {mClaimTaskAction, mOpenTasksProjectAction, mSelectTasksProjectAction, mViewDetailsAction})
    action->setEnabled(usable);
  // Taken from the button so that both follow one condition. A widget also answers false here
  // while one of its parents is disabled, and the action is then off too.
  mOpenPrimaryContactAction->setEnabled(mGroupInboxOpenPrimaryContact->isEnabled());
}

// Just a row below another row counts as a department. With a top-level row or no selection,
// starting and importing a project are off.
void VedureraZeraruvDlg::updateStartProjectButtons()
{
  LegacyListViewItem* const first = mDepartmentList->getFirstSelectedItem();
  bool const inDepartment = first && first->parent();
  StartProjectButton->setEnabled(inDepartment);
  mImport->setEnabled(inDepartment);
  mStartProjectAction->setEnabled(inDepartment);
}

// Leaving the Inbox for the Group Inbox within a second of an update finds the inbox timer still
// active: its baseline is stored first and the timer stopped, and then the group inbox is marked
// as seen and stored at once.
void VedureraZeraruvDlg::tabShown()
{
  int const current = mVedureraZeraruvTabs->currentIndex();
  // What the Inbox and the Group Inbox showed before the member left them was seen.
  if (mSeenInboxStore.isActive())
    storeSeen(mSeenInboxStore, &VedureraZeraruvDlg::storeSeenInbox, true);
  if (mSeenGroupInboxStore.isActive())
    storeSeen(mSeenGroupInboxStore, &VedureraZeraruvDlg::storeSeenGroupInbox, true);
  if (current == kInboxTab && mTaskInboxPanel->isVisible())
    noteInboxSeen(true);
  else if (current == kGroupInboxTab && AvailableTasksListView->isVisible())
    noteGroupInboxSeen(true);
  // The index is -1 when there are no tabs; cast to uint32_t that would be stored as 4294967295.
  if (current >= 0)
    VedureraZeraruv::SetOption(inbox().getDB(), member().getConst(), VedureraZeraruv::kLastTab, uint32_t(current),
                               nullptr);
  // The order matters. The first three calls go by what is selected, and updateTabActions then
  // switches off what does not belong to the tab in front. Run earlier, it would be undone: a task
  // still selected in the group inbox would enable View Details, and its shortcut, on the projects
  // tab.
  mTaskInboxPanel->enableActions();
  updateGroupInboxButtons();
  updateStartProjectButtons();
  updateTabActions();
  mSkill.refreshTrayIcon();
}

// The update count and the unviewed marks change at once; only the stored baseline may wait for
// the timer.
void VedureraZeraruvDlg::noteInboxSeen(bool storeNow)
{
  mAssignedSeen = mSkill.assignedUpdates();
  mTaskInboxPanel->getTaskList()->clearUnviewedIDs();
  storeSeen(mSeenInboxStore, &VedureraZeraruvDlg::storeSeenInbox, storeNow);
}

void VedureraZeraruvDlg::noteGroupInboxSeen(bool storeNow)
{
  mAvailableSeen = mSkill.availableUpdates();
  storeSeen(mSeenGroupInboxStore, &VedureraZeraruvDlg::storeSeenGroupInbox, storeNow);
}

// A running timer is left alone instead of being restarted, so a steady stream of updates cannot
// put off the storing for ever: updates at 0, 0.4 and 0.9 seconds lead to one store at about 1
// second. An immediate store stops the timer first, so the same state is not stored again when it
// runs out.
void VedureraZeraruvDlg::storeSeen(QTimer& store, void (VedureraZeraruvDlg::*storing)(), bool now)
{
  if (now) {
    store.stop();
    (this->*storing)();
  } else if (!store.isActive()) {
    store.start();
  }
}

void VedureraZeraruvDlg::storeSeenInbox()
{
  // With no revisions to store, the baseline stored before stays in place.
  xcptref<SmartObject> const revisions = inbox().getAssignedTaskLastRevisions();
  if (revisions.isNull())
    return;
  mSkill.storeAssignedBaseline(revisions);
}

void VedureraZeraruvDlg::storeSeenGroupInbox()
{
  xcptref<SmartObject> const summaries = inbox().getAvailableTaskSummaries();
  if (summaries.isNull())
    return;
  // The baseline gets its own deep copy, so that it does not share objects with the inbox's
  // summaries. The copy is made in a transaction that ends before the skill is given it, which is
  // why the pointer is declared outside the block.
  xcptref<SmartObject> copy;
  {
    SmartTransaction copying(inbox().getDB());
    copy = summaries->deepClone(true);
  }
  mSkill.storeAvailableBaseline(copy);
}

// Switches off the commands of the tabs that are not in front, because their actions stay
// reachable by shortcut or menu. The inbox and group inbox branches return early; what follows
// them is for the projects tab. Commands that depend on a selection are mostly left as the calls
// before this one set them, so call it last.
void VedureraZeraruvDlg::updateTabActions()
{
  int const current = mVedureraZeraruvTabs->currentIndex();
  TaskInboxPanel* const panel = mTaskInboxPanel;
  if (current == kInboxTab) {
    for (char const* name : {"mHelpButton", "mWhatsThisAction"})
      enableChild(panel, name, true);
    for (QAction* const action : {mOpenTasksProjectAction, mViewDetailsAction, mSelectTasksProjectAction,
                                  mModifyTemplatesAction, mStartProjectAction})
      action->setEnabled(false);
    mHelpButton->setEnabled(false);
    mWhatsThisButton->setEnabled(false);
    for (char const* name : {"mProjectDetailsButton", "detach from parent", "mTemplatesButton", "mHelpButton",
                             "reactivate projects", "mExport", "mWhatsThisButton"})
      enableChild(mProjectsPanel, name, false);
    return;
  }
  // Reached on every tab but the Inbox. The inbox branch turns just the two help commands back on,
  // so for the others tabShown calls the panel's own enableActions before it comes here.
  for (char const* name : {"mEditProjectAction", "mEditTaskAction", "mHelpButton", "mReplyTaskAction",
                           "mSelectProjectAction", "mStartWizardAction", "mTaskStatusAction", "mWhatsThisAction"})
    enableChild(panel, name, false);
  if (current == kGroupInboxTab) {
    mHelpButton->setEnabled(true);
    mWhatsThisButton->setEnabled(true);
    mStartProjectAction->setEnabled(false);
    for (char const* name : {"mProjectDetailsButton", "detach from parent", "mHelpButton", "reactivate projects",
                             "mExport", "mWhatsThisButton"})
      enableChild(mProjectsPanel, name, false);
    return;
  }
  enableChild(panel, "mForwardTaskAction", false);
  for (QAction* const action : {mOpenTasksProjectAction, mViewDetailsAction, mSelectTasksProjectAction})
    action->setEnabled(false);
  mHelpButton->setEnabled(false);
  mWhatsThisButton->setEnabled(false);
  mModifyTemplatesAction->setEnabled(true);
  // The commands that the other tabs disabled follow the projects chosen, as the list draws them.
  mProjectsPanel->enableWidgets();
  // Comes after enableWidgets so that the connection has the last word on this button. Without a
  // dispatcher there is no status to ask for, and the button is off just as when disconnected.
  enableChild(mProjectsPanel, "mTemplatesButton",
              Dispatcher::IsInitialized() && Dispatcher::Get().getConnectedStatus() == VeskserverCommThread::kConnected);
  for (char const* name : {"mHelpButton", "mWhatsThisButton"})
    enableChild(mProjectsPanel, name, true);
}

void VedureraZeraruvDlg::AvailableTasksListViewSelectionChanged()
{
  updateGroupInboxButtons();
  SkillSet::ShowStatusNote(AvailableTasksListView->getStatusMessage().getConst(), false, AvailableTasksListView);
}

// The menu is built on the first request and then reused; it needs no updating, since it shows the
// shared actions, whose enabled state is kept elsewhere. With no task selected it still opens,
// with its commands disabled.
void VedureraZeraruvDlg::AvailableTasksListViewContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  if (isSyncingRow(AvailableTasksListView->getFirstSelectedItem()))
    return;
  if (!mAvailableTasksPopup) {
    mAvailableTasksPopup = new QMenu();
    mAvailableTasksPopup->setObjectName(QStringLiteral("availableTasksPopup"));
    mAvailableTasksPopup->addActions({mClaimTaskAction, mViewDetailsAction, mOpenTasksProjectAction,
                                      mOpenPrimaryContactAction, mSelectTasksProjectAction});
  }
  mAvailableTasksPopup->popup(position);
}

// Gathers the selected tasks into a temporary object, claims them one by one and then empties the
// object. The gathering transaction ends with its block, before the first claim is made.
void VedureraZeraruvDlg::ClaimTaskClicked()
{
  SmartManager& db = inbox().getDB();
  xcptref<SmartObject> selected;
  {
    SmartTransaction gathering(db);
    selected = xcptref<SmartObject>(new SmartObject());
    AvailableTasksListView->getSelectedCollection(selected, false, false);
  }
  XString const name = MemberProfile::GetMemberName(db, false);
  XString const password = MemberProfile::GetMemberPassword(db, name, false);
  DadavediVuraraAPI api(db, name.getConst(), password.getConst());
  try {
    // The first failure ends the loop: if the second of three tasks fails, the first stays claimed
    // and the third is not tried.
    for (SmartIterator it = selected->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const task = it.next(nullptr);
      if (task->isOfType(TaskSummary::GetType()))
        api.claimAvailableTask(xcptref<TaskSummary>(task)->getID());
    }
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, this, tr("Cannot claim task"), QString::fromUtf8(failure.what()));
  }
  // Reached after an XException as well, since the handler above only shows its message and does
  // not return.
  SmartTransaction clearing(db);
  modify(selected)->deleteChildren();
}

void VedureraZeraruvDlg::availableTasksListViewDoubleClicked(LegacyListViewItem*)
{
  ClaimTaskClicked();
}

void VedureraZeraruvDlg::AvailableTasksDetailsClicked()
{
  TaskListView::PickTask(AvailableTasksListView, inbox(), false, true, true, true, false);
}

void VedureraZeraruvDlg::GotoProjectForAvailableTask()
{
  ProjectDetailsDlg::GotoProjectForTask(AvailableTasksListView, ProjectDetailsPanel::kGeneralTab);
}

void VedureraZeraruvDlg::groupInboxOpenTasksProjectClicked()
{
  GotoProjectForAvailableTask();
}

void VedureraZeraruvDlg::openAvailableTasksPrimaryContact()
{
  if (!AvailableTasksListView->openPrimaryContact())
    ModalQuestion::Box(QMessageBox::Warning, this, tr("No Primary Contact"),
                       tr("The selected task has no primary contact."));
}

void VedureraZeraruvDlg::groupInboxOpenPrimaryContactClicked()
{
  openAvailableTasksPrimaryContact();
}

void VedureraZeraruvDlg::selectProjectForAvailableTask()
{
  selectProjectsOfTasks(AvailableTasksListView);
}

void VedureraZeraruvDlg::selectProjectForAssignedTask()
{
  selectProjectsOfTasks(mTaskInboxPanel->getTaskList());
}

// Serves both task lists. The selection is gathered before the tab is switched, so nothing the
// switch triggers can alter which tasks are meant.
void VedureraZeraruvDlg::selectProjectsOfTasks(TaskListView* list)
{
  if (!list)
    return;
  SmartManager& db = inbox().getDB();
  xcptref<SmartObject> selected;
  {
    SmartTransaction gathering(db);
    selected = xcptref<SmartObject>(new SmartObject());
    list->getSelectedCollection(selected, false, false);
  }
  mVedureraZeraruvTabs->setCurrentIndex(kProjectsTab);
  XStringList projectIDs;
  for (SmartIterator it = selected->getIterToFirstAbstractChild(); !it.isNull();) {
    XString const id = it.next(nullptr)->getXString(TaskSummary::kProjectID, "");
    // An empty ID or "0" counts as having no project: tasks with "17", "0" and "" give the list
    // 17. Two tasks of one project add its ID twice.
    if (!id.isEmpty() && id != "0")
      projectIDs.addLast(id.getConst());
  }
  mProjectsPanel->selectProjectsWithIDs(projectIDs);
  SmartTransaction clearing(db);
  modify(selected)->shatter();
}

void VedureraZeraruvDlg::onGroupInboxHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "groupInboxScreen.html");
}

void VedureraZeraruvDlg::onInboxHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "inboxScreen.html");
}

void VedureraZeraruvDlg::DepartmentListSelectionChanged()
{
  // Done before the return below, because an empty selection must switch the start commands off
  // too.
  updateStartProjectButtons();
  LegacyListViewItem* const first = mDepartmentList->getFirstSelectedItem();
  if (!first)
    return;
  XString stored;
  VedureraZeraruv::GetDepartment(inbox().getDB(), member().getConst(), stored);
  // Choosing the stored department again is no change, so the project lists are not emptied and
  // invalidated for nothing.
  if (first->text(0) != QString::fromUtf8(stored.getConst()))
    departmentChanged();
}

// The choice is saved and both project lists show the syncing row before the summaries are
// invalidated, so the former department's projects do not stand under the new choice while fresh
// ones are on their way.
void VedureraZeraruvDlg::departmentChanged()
{
  mDepartmentList->saveDept(inbox().getDB(), member().getConst());
  mProjectsPanel->mProjectList->showSyncingWithServer();
  mProjectsPanel->mProjectList2->showSyncingWithServer();
  inbox().invalidateProjectSummaries(nullptr);
}

void VedureraZeraruvDlg::DepartmentListContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  if (isSyncingRow(mDepartmentList->getFirstSelectedItem()))
    return;
  if (!mDeptListPopup) {
    mDeptListPopup = new QMenu();
    mDeptListPopup->setObjectName(QStringLiteral("DeptListPopup"));
    mDeptListPopup->addActions({mStartProjectAction, mModifyTemplatesAction, mExpandAllProjectsAction});
  }
  mDeptListPopup->popup(position);
}

void VedureraZeraruvDlg::StartProjectButtonClicked()
{
  mProjectsPanel->startProject(nullptr, 0);
}

void VedureraZeraruvDlg::TemplatesButtonClicked()
{
  mProjectsPanel->TemplatesButtonClicked();
}

void VedureraZeraruvDlg::expandAllProjects()
{
  mProjectsPanel->expandAllProjects();
}

void VedureraZeraruvDlg::editSettings()
{
  TreloSettingsDlg settings(inbox().getDB(), member().getConst(), *mTaskInboxPanel, nullptr, nullptr, true);
  ModalQuestion::Run(&settings);
}

void VedureraZeraruvDlg::ViewTimeSheet()
{
  try {
    // Built inside the try, so that a failure in the constructor ends in the same message as one
    // while the dialog runs.
    TimeSheetDlg sheet(inbox());
    ModalQuestion::Run(&sheet);
  } catch (...) {
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Unable to view Timesheet"),
                       tr("Unable to view Timesheet.\nYou may be disconnected, or not part of a DadavediVurara "
                          "account."));
  }
}

void VedureraZeraruvDlg::VedureraZeraruvTabsCurrentChanged(QWidget*)
{
  tabShown();
}

// On the group inbox tab the visible list is the target whether or not it has the focus. In the
// projects panel the focus chooses between the two lists, so with the focus elsewhere there is no
// target and the member hears a beep.
void VedureraZeraruvDlg::handleFind(FindDlg* dlg)
{
  QWidget* target = nullptr;
  int const current = mVedureraZeraruvTabs->currentIndex();
  if (current == kInboxTab) {
    mTaskInboxPanel->handleFind(dlg);
    return;
  }
  if (current == kGroupInboxTab && AvailableTasksListView->isVisible())
    target = AvailableTasksListView;
  else if (mProjectsPanel->isVisible() && mProjectsPanel->mProjectList->hasFocus())
    target = mProjectsPanel->mProjectList;
  else if (mProjectsPanel->isVisible() && mProjectsPanel->mProjectList2->hasFocus())
    target = mProjectsPanel->mProjectList2;
  if (!target) {
    QApplication::beep();
    return;
  }
  if (dlg)
    dlg->find(target);
  else
    FindDlg::Find(target);
}

void VedureraZeraruvDlg::updateGroupInbox(XStringList* items)
{
  // The changes name only what changed since the update before, which the page may have missed:
  // until the list has been filled (it still reads "syncing with server..."), it takes every summary.
  if (items && !AvailableTasksListView->isSyncingWithServer()) {
    xcptref<SmartObject> const summaries = inbox().getAvailableTaskSummaries();
    // Without summaries the rows stay as they are, and only the buttons below are worked out
    // again.
    if (!summaries.isNull())
      AvailableTasksListView->updateItems(*items, summaries, inbox());
  } else {
    TaskListView::CopyAvailableTo(inbox(), AvailableTasksListView);
  }
  // The refresh may have removed or replaced the selected row, on which the buttons depend.
  updateGroupInboxButtons();
}

void VedureraZeraruvDlg::reloadDepartments()
{
  DeptListView::CopyDeptsFrom(inbox(), mDepartmentList);
  XString stored;
  VedureraZeraruv::GetDepartment(inbox().getDB(), member().getConst(), stored);
  if (!stored.isEmpty())
    StartProjectButton->setEnabled(true);
  // An empty stored name stands for the row of all departments. If the stored department is no
  // longer listed, nothing is found and the selection is left alone.
  QString const wanted = QString::fromUtf8(stored.isEmpty() ? VedureraZeraruv::kAllDepartments : stored.getConst());
  LegacyListViewItem* const found = mDepartmentList->findItem(wanted, 0);
  if (found) {
    // Otherwise the selection handler would run. With an empty stored name, the text of the
    // all-departments row differs from it, so the handler would take this for the member's choice,
    // save it and invalidate the projects on each reload.
    QSignalBlocker const quiet(mDepartmentList);
    mDepartmentList->setSelected(found, true);
    mDepartmentList->setCurrentItem(found);
  }
  // The blocked signal would have led to this, so it is called by hand.
  updateStartProjectButtons();
}

// Does no more than post an event, which is allowed from any thread; the work is done in event()
// on the page's own thread. Qt owns the posted event and discards it if the page is destroyed
// first. Called from the constructor, it likewise takes effect only once events are processed.
void VedureraZeraruvDlg::onResourcesChanged(void const*)
{
  QCoreApplication::postEvent(this, new LegacyCustomEvent(WorkflowPageEvent::ResourcesChanged));
}

// Runs to its end at most once for a page. Nothing in this class adds the tabs again, so they stay
// away even if the cache later reports resources.
void VedureraZeraruvDlg::removeDepartmentPages()
{
  // Only once the cache has the account's answer: before it, empty says nothing.
  if (mDepartmentPagesRemoved || !ResourceCache::IsInitialized() || !ResourceCache::Get().hasData() ||
      !ResourceCache::Get().isEmpty())
    return;
  xcptref<AccountInfo> const account = inbox().getAccountInfo();
  // A missing account counts as 0, so the pages go; at 99 they go too, while at 100 or more they
  // stay.
  unsigned const usage = account.isNull() ? 0 : account->getPercentSystemUsage();
  if (usage >= 100)
    return;
  mDepartmentPagesRemoved = true;
  // Each index is looked up just before its removal, because taking out one tab shifts those
  // behind it. removeTab does not delete the page, so pointers to widgets inside it stay valid.
  for (QWidget* const page : {tab_3, tab_2})
    mVedureraZeraruvTabs->removeTab(mVedureraZeraruvTabs->indexOf(page));
}

bool VedureraZeraruvDlg::event(QEvent* e)
{
  // Without the department list there is nothing here to refresh, so the event goes straight to
  // the base class.
  if (!mDepartmentList)
    return VedureraZeraruvDlgBase::event(e);
  int const type = int(e->type());
  // The number travels as the value of the data pointer itself, which is never followed: a count
  // of 3 arrives as pointer value 3. The cast is unchecked, so use this just for types that are
  // posted as LegacyCustomEvent.
  auto numberOf = [e] {
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(static_cast<LegacyCustomEvent*>(e)->data()));
  };
  // False when the event is of another class or carries no "Items"; callers then fall back to what
  // is pending or to a full refresh.
  auto itemsOf = [e](XStringList& items) {
    auto* const smart = dynamic_cast<SmartEvent*>(e);
    return smart && smart->getAttributeValues("Items", items);
  };
  switch (type) {
  case WorkflowPageEvent::RefreshConnection:
    mSkill.onConnectAttribsChanged(nullptr);
    return true;
  case WorkflowPageEvent::ConnectionChanged:
    enableGUI(numberOf() != 0);
    return true;
  case WorkflowPageEvent::LaunchActions:
    launchReadyActions();
    return true;
  case WorkflowPageEvent::AssignedTasksChanged: {
    // An update that arrives while the list is on view counts as seen. With another tab in front
    // it is not noted here, and the tray icon is refreshed below either way.
    if (mVedureraZeraruvTabs->currentIndex() == kInboxTab && mTaskInboxPanel->isVisible())
      noteInboxSeen(false);
    XStringList items;
    // All arguments are evaluated before the call, so itemsOf has already put the event's names
    // into items when takeChanges appends the pending ones.
    if (takeChanges(mSkill.assignedChanges(), itemsOf(items), items))
      mTaskInboxPanel->updateListItems(items);
    else
      mTaskInboxPanel->updateList();
    // As in tabShown, updateTabActions comes after the calls that go by selection, so that it can
    // override them.
    updateGroupInboxButtons();
    updateStartProjectButtons();
    updateTabActions();
    mSkill.refreshTrayIcon();
    return true;
  }
  case WorkflowPageEvent::AvailableTasksChanged: {
    if (mVedureraZeraruvTabs->currentIndex() == kGroupInboxTab && AvailableTasksListView->isVisible())
      noteGroupInboxSeen(false);
    XStringList items;
    // A null pointer asks updateGroupInbox for the whole list; it is passed when every task is
    // pending or when no names are known.
    updateGroupInbox(takeChanges(mSkill.availableChanges(), itemsOf(items), items) ? &items : nullptr);
    mTaskInboxPanel->enableActions();
    updateStartProjectButtons();
    updateTabActions();
    mSkill.refreshTrayIcon();
    return true;
  }
  case WorkflowPageEvent::ProjectsStarted: {
    unsigned long const count = numberOf();
    XString note;
    // Gives "1 project created." for 1, and the plural for 0 as well as for 3.
    note << uint32_t(count) << " project" << (count == 1 ? "" : "s") << " created.";
    SkillSet::ShowStatusNote(note.getConst(), false);
    return true;
  }
  case WorkflowPageEvent::ProjectSummariesChanged: {
    XStringList items;
    // Project changes are not merged in the skill as task changes are: each event brings its own
    // names, or none for a full refresh.
    if (itemsOf(items))
      mProjectsPanel->updateProjectListItems(items);
    else
      mProjectsPanel->updateProjectList(false);
    return true;
  }
  case WorkflowPageEvent::ResourcesChanged:
    removeDepartmentPages();
    return true;
  case WorkflowPageEvent::ProjectTemplatesChanged: {
    mSkill.refreshTrayIcon();
    reloadDepartments();
    xcptref<Message> message;
    {
      // The message is created in a transaction of its own, which ends before the outbox is handed
      // the message.
      SmartTransaction making(inbox().getDB());
      message = xcptref<Message>(new ShatterCollectionMessage());
    }
    Outbox::Get().saveMessageToOutbox(message);
    return true;
  }
  default:
    // Ordinary Qt events such as painting and resizing pass through here too and must reach the
    // base class, or the page would stop working as a widget.
    return VedureraZeraruvDlgBase::event(e);
  }
}
