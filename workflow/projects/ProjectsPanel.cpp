/*
 * Runs the projects screen: one project list, a second one revealed by the splitter, view filters,
 * and drops that change a project's parent. Filter toggles are stored and the cached summaries
 * invalidated; the lists are refilled from the inbox through updateProjectList, or row by row
 * through updateProjectListItems. Work that has to wait until the panel is built or resized is
 * posted to the panel as an event and done in event(). While the second list is hidden it is left
 * out of updates, and it is filled when it first appears.
 */
#include "workflow/projects/ProjectsPanel.h"

#include "workflow/projects/ProjectListToolTip.h"
#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectListViewItem.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyListViewItem.h"
#include "documents/window/PadlockAction.h"
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SelectionSaver.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "platform/odb/task.h"
#include "skillsdk/SkillSet.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <memory>

char const* const ProjectsPanel::kProjectMime = "Vesk VedureraZeraruv Project (*.ptx)";
char const* const ProjectsPanel::kHelpPage = "projectsScreen.html";
char const* const ProjectsPanel::kSyncing = ServerComm::kSyncingWithServer;

// The panel keeps a reference to the inbox, which therefore has to outlive it. The base
// constructor has made the widgets by the time the two set-up steps use them.
ProjectsPanel::ProjectsPanel(VedureraZeraruvInbox& inbox, QWidget* parent, char const* name, Qt::WindowFlags flags)
    : ProjectsPanelBase(parent, name, flags), mInbox(inbox), mAnswerTarget(this)
{
  setUpShortcuts();
  initialize();
}

ProjectsPanel::~ProjectsPanel()
{
  // First, so that no padlock change reaches a panel being taken apart; the callback's event goes
  // through the answer target, which forgets the panel now.
  if (DFileManager::IsInitialized())
    DFileManager::MpadlockUpdateCBs.removeFor(this);
  mAnswerTarget.forget();
  // The tip was given the padlock rights as a raw pointer, so it goes before the rights are
  // released at the end.
  mProjectListTip.reset();
  mDigitalFileApi.reset();
  deleteMenus();
  // qDeleteAll frees the actions but leaves their pointers in the container, hence the clear.
  qDeleteAll(mPadlockActions);
  mPadlockActions.clear();
  mPadlockRights.reset();
}

// The parent widget owns the panel, so nothing is returned. The parent must not have a layout yet,
// as a widget takes only one.
void ProjectsPanel::AddProjectsPanel(QWidget* parent, VedureraZeraruvInbox& inbox)
{
  auto* const layout = new QHBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const panel = new ProjectsPanel(inbox, parent);
  // A main window is a window of its own unless told otherwise.
  panel->setWindowFlags(Qt::Widget);
  // Asking a main window for its status bar creates one if there is none, so it is hidden right
  // away.
  panel->statusBar()->hide();
  layout->addWidget(panel);
}

void ProjectsPanel::setUpShortcuts()
{
  // The padlock button's key would clash with Add/Edit Padlocks on the list: each works where
  // its widget has the focus.
  mPadlockButton->setShortcut(QKeySequence());
  mPadlockShortcut = new QShortcut(QKeySequence(tr("Ctrl+L")), Toolbar);
  mPadlockShortcut->setContext(Qt::WidgetWithChildrenShortcut);
  connect(mPadlockShortcut, &QShortcut::activated, mPadlockButton, &QToolButton::click);
}

// The base sets the form's texts again, and a key may come with them, so the button's own key is
// cleared once more. The test covers a call before setUpShortcuts has made the replacement.
void ProjectsPanel::languageChange()
{
  ProjectsPanelBase::languageChange();
  if (mPadlockShortcut)
    mPadlockButton->setShortcut(QKeySequence());
}

void ProjectsPanel::initialize()
{
  // Registered under this pointer, which is the key that the destructor uses to remove it.
  DFileManager::MpadlockUpdateCBs.add(this, static_cast<CallBack::Method>(&ProjectsPanel::updateGUIonPadlocksChanged),
                                      nullptr);
  {
    bool active = true, suspended = true, withError = true, closed = false, perpetual = true;
    // The stored choices replace the starting values above before the buttons are set.
    VedureraZeraruv::GetProjectViewInfo(mInbox.getDB(), mInbox.getMemberName(), active, suspended, withError, closed,
                                        perpetual);
    // Only the member's toggles are stored.
    QSignalBlocker const a(mViewActive), s(mViewSuspended), e(mViewWithError), c(mViewClosed), p(mViewPerpetual);
    mViewActive->setChecked(active);
    mViewSuspended->setChecked(suspended);
    mViewWithError->setChecked(withError);
    mViewClosed->setChecked(closed);
    mViewPerpetual->setChecked(perpetual);
  }
  mProjectDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  mDigitalFileApi = std::make_unique<DigitalFileAPI>(mInbox.getDB(), mInbox.getMemberName(),
                                                     mInbox.getMemberPassword());
  mProjectListTip = std::make_unique<ProjectListToolTip>(mProjectList->viewport(), mProjectList, mPadlockRights.get());
  enableWidgets();
  // In a scroll area, drags arrive at the viewport, so accepting drops on the list alone would not
  // be enough.
  for (ProjectListView* list : {mProjectList, mProjectList2}) {
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
  }
  mProjectList2->hide();
  // Gives the second pane's width or height to the first: sizes of 300 and 200 become 500 and 0. A
  // nonzero second size later tells event() that the user has pulled the splitter open.
  QList<int> sizes = mProjectsPanelSplitter->sizes();
  if (sizes.size() == 2) {
    sizes[0] += sizes[1];
    sizes[1] = 0;
    mProjectsPanelSplitter->setSizes(sizes);
  }
  createProjectListActions();
  mProjectList->installEventFilter(this);
  // Posted instead of called, so the padlock options are worked out once the event loop runs and
  // construction is over.
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kPadlocksChangedEvent)));
}

// ---- Lists ----

void ProjectsPanel::updateProjectList(bool clearSelection)
{
  updateProjectList(mProjectList, clearSelection, true);
  // Passes false for enable, because the call for the main list has already brought the widgets up
  // to date.
  if (mProjectList2->isVisible())
    updateProjectList(mProjectList2, clearSelection, false);
}

void ProjectsPanel::updateProjectList(ProjectListView* list, bool clearSelection, bool enable)
{
  if (clearSelection)
    list->clearSelection();
  // Read after the optional clearing. Together with the check after the refill, it also catches a
  // selection that the refill loses, which the blocked signals would otherwise hide.
  bool const hadSelection = HasSelection(list);
  {
    // The kept rows are selected one by one: the panel hears of the selection once, afterwards,
    // instead of walking the whole list for every row.
    QSignalBlocker const quiet(list);
    // A list in its syncing state is refilled without saving a selection.
    if (list->isSyncingWithServer()) {
      ProjectListView::CopyFromToList(mInbox, list, nullptr);
    } else {
      SelectionSaver const keeping(*list, true);
      ProjectListView::CopyFromToList(mInbox, list, nullptr);
    }
  }
  list->setEnabled(true);
  // ProjectListSelectionChanged also enables the widgets, so the other branch is only needed when
  // it is not called.
  if (list == mProjectList && (hadSelection || HasSelection(list)))
    ProjectListSelectionChanged();
  else if (enable)
    enableWidgets();
}

void ProjectsPanel::updateProjectListItems(XStringList& projectIDs)
{
  updateProjectListItems(mProjectList, projectIDs);
  if (mProjectList2->isVisible())
    updateProjectListItems(mProjectList2, projectIDs);
}

void ProjectsPanel::updateProjectListItems(ProjectListView* list, XStringList& projectIDs)
{
  // Comes before the test for an empty list of ids, so even an update without projects ends the
  // syncing state.
  if (list->isSyncingWithServer()) {
    list->clear();
    list->setEnabled(true);
  }
  if (projectIDs.getLength() == 0)
    return;
  // The outbox worker and the dispatcher replace the summaries on their threads.
  critical_section const held(mInbox.getMutex());
  // Fetched under the lock and used until the function ends. The transaction below is declared
  // after the lock, so it ends before the lock is released.
  xcptref<SmartObject> const summaries = mInbox.getProjectSummaries();
  if (!summaries)
    return;
  SmartTransaction reading(mInbox.getDB());
  list->updateItems(projectIDs, summaries, mInbox);
  // A second pass, so each parent is looked up after the rows of the whole batch have been
  // updated, whatever the order of the ids.
  for (uint32_t index = 0; index < projectIDs.getLength(); ++index)
    updateItemsParentage(list, projectIDs.getAtIndex(index), summaries);
}

void ProjectsPanel::updateItemsParentage(ProjectListView* list, char const* projectID,
                                         xcptref<SmartObject> summaries)
{
  // A project without a loaded summary or without a row in this list is left alone.
  xcptref<SmartObject> const summary = summaries->getChildWithName(projectID);
  LegacyListViewItem* const row = list->getItemWithID(projectID);
  if (!summary || !row)
    return;
  // The parent row when the parent project's summary is loaded, else the top level.
  LegacyListViewItem* newParent = nullptr;
  if (summary->isDerivedFrom(ProjectSummary::GetType())) {
    // A parent id of 0 means no parent, and the row then belongs at the top level. The same
    // happens when the parent's summary is not loaded or the parent has no row in this list.
    uint32_t const parentID = xcptref<ProjectSummary>(summary)->getParentProjectID();
    XString const parentName(parentID, false);
    xcptref<SmartObject> const parent = parentID ? summaries->getChildWithName(parentName) : xcptref<SmartObject>();
    if (parent && parent->isDerivedFrom(ProjectSummary::GetType()))
      newParent = list->getItemWithID(parent->getXString(ProjectSummary::kProjectID, ""));
  }
  // A parent chain that loops back to the row stays where it is, as the tree shows it.
  for (LegacyListViewItem* above = newParent; above; above = above->parent())
    if (above == row)
      return;
  // Leaving an unmoved row in place spares the tree a needless removal and insertion.
  if (row->parent() == newParent)
    return;
  // The row has to leave its old place before it is inserted elsewhere. Taking it out does not
  // delete it, so its children move along with it.
  if (LegacyListViewItem* const oldParent = row->parent())
    oldParent->takeItem(row);
  else
    list->takeItem(row);
  if (newParent)
    newParent->insertItem(row);
  else
    list->insertItem(row);
}

void ProjectsPanel::expandAllProjects()
{
  {
    // The inner scope ends the saver for this list before the second list is handled.
    SelectionSaver const keeping(*mProjectList, false);
    mProjectList->openAllItems();
  }
  if (mProjectList2->isVisible()) {
    SelectionSaver const keeping(*mProjectList2, false);
    mProjectList2->openAllItems();
  }
}

void ProjectsPanel::selectProjectsWithIDs(XStringList& projectIDs)
{
  // Clears first, so that only the given projects end up selected; the second list is not touched.
  mProjectList->clearSelection();
  mProjectList->selectProjectsWithIDs(projectIDs);
}

void ProjectsPanel::selectProject()
{
  // Handles up to two remembered projects, where UINT32_MAX marks an empty slot. Each slot is
  // emptied after use, so a later call does not select the same project again.
  for (uint32_t* pending : {&mProjectToSelect, &mOtherProjectToSelect}) {
    if (*pending == UINT32_MAX)
      continue;
    mProjectList->selectProjectWithID(*pending);
    *pending = UINT32_MAX;
  }
}

void ProjectsPanel::ProjectListSelectionChanged()
{
  enableWidgets();
  int const count = SelectedRows(mProjectList).size();
  XString note;
  if (count == 0)
    note << "No";
  else
    note << uint32_t(count);
  // Gives "No projects selected." for 0, "1 project selected." for 1 and "3 projects selected."
  // for 3.
  note << " project" << (count == 1 ? "" : "s") << " selected.";
  SkillSet::ShowStatusNote(note.getConst(), true, this);
}

// ---- View filters ----

void ProjectsPanel::ViewActiveToggled(bool on)
{
  projectViewChanged(VedureraZeraruv::kViewActive, on);
}

void ProjectsPanel::ViewSuspendedToggled(bool on)
{
  projectViewChanged(VedureraZeraruv::kViewSuspended, on);
}

void ProjectsPanel::ViewWithErrorToggled(bool on)
{
  projectViewChanged(VedureraZeraruv::kViewWithError, on);
}

void ProjectsPanel::ViewClosedToggled(bool on)
{
  projectViewChanged(VedureraZeraruv::kViewClosed, on);
}

void ProjectsPanel::ViewPerpetualToggled(bool on)
{
  projectViewChanged(VedureraZeraruv::kViewPerpetual, on);
}

void ProjectsPanel::projectViewChanged(char const* key, bool on)
{
  // Stored before the summaries are invalidated, so that a reload finds the new setting.
  VedureraZeraruv::SetOption(mInbox.getDB(), mInbox.getMemberName(), key, on, nullptr);
  // The lists follow when the reloaded summaries arrive.
  mInbox.invalidateProjectSummaries(nullptr);
}

// ---- Events ----

bool ProjectsPanel::event(QEvent* e)
{
  // Cast to int because the panel's own event numbers are not among QEvent's named types.
  switch (int(e->type())) {
  case kPadlocksChangedEvent:
    try {
      updatePadlockOptions();
    } catch (...) {
      // The panel keeps the rights it had.
    }
    // With an empty resource cache there is nothing to rebuild the summaries from yet, so the step
    // is left out.
    if (ResourceCache::IsInitialized() && !ResourceCache::Get().isEmpty())
      rebuildProjectSummaries(nullptr);
    // This event ends here; the other cases go on to the base class.
    return true;
  case ProjectListView::kDropEvent: {
    // Takes ownership of the dropped ids. The event's pointer is then cleared, so it does not keep
    // referring to a list that is freed at the end of this case.
    std::unique_ptr<XStringList> const ids(static_cast<XStringList*>(static_cast<LegacyCustomEvent*>(e)->data()));
    static_cast<LegacyCustomEvent*>(e)->setData(nullptr);
    if (ids)
      dropProjects(*ids);
    break;
  }
  case kSplitterResizedEvent:
    // The flag lets this happen once per panel. value(1) gives 0 when the splitter has fewer than
    // two sizes, which counts as still closed.
    if (!mSecondListShown && mProjectsPanelSplitter->sizes().value(1) != 0) {
      mSecondListShown = true;
      mProjectList2->show();
      // The list was skipped while hidden, so it has to be filled now.
      updateProjectList(mProjectList2, false, true);
    }
    break;
  case QEvent::KeyPress:
    if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return && mProjectDetailsButton->isEnabled())
      projectDetailsClicked();
    break;
  default:
    break;
  }
  return ProjectsPanelBase::event(e);
}

bool ProjectsPanel::eventFilter(QObject* watched, QEvent* e)
{
  bool const handled = ProjectsPanelBase::eventFilter(watched, e);
  // The panel may be asked to filter other objects for its base; only the main list gets the extra
  // handling below.
  if (watched != mProjectList)
    return handled;
  if (e->type() == QEvent::Resize && mProjectList2 && !mProjectList2->isVisible() && !mSecondListShown)
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kSplitterResizedEvent)));
  // Return reaches the list, which has the focus, before the panel.
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return &&
      mProjectDetailsButton->isEnabled()) {
    // Returning true keeps the key from travelling on from the list to the panel, where event()
    // would open the details a second time.
    projectDetailsClicked();
    return true;
  }
  return handled;
}

void ProjectsPanel::dropProjects(XStringList& ids)
{
  // The first id is the new parent and the rest are the projects dropped on it, so fewer than two
  // means there is nothing to move. With 12, 15 and 18, projects 15 and 18 go under 12.
  if (ids.getLength() < 2)
    return;
  // The ids are checked together, the parent's included, so a refusal leaves every project where
  // it was.
  if (!hasRight(ids, Padlock::RightAdministrative)) {
    Refuse(tr("Cannot change parentage"), tr("You do not have sufficient rights to change this project's parentage."));
    return;
  }
  XString const parent = ids.getAtIndex(0);
  XStringList children;
  for (uint32_t index = 1; index < ids.getLength(); ++index)
    children.addLast(ids.getAtIndex(index));
  DadavediVuraraAPI(mInbox).makeSubProject(children, parent.getConst());
}

void ProjectsPanel::projectListReturnPressed(LegacyListViewItem*)
{
  // Return is handled by the key events.
}
