// The Projects panel's context-menu actions, its two menus, the tool bar for either size, and the
// rules that enable the commands from the selection and the padlock rights.
#include "workflow/projects/ProjectsPanel.h"

#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectListViewItem.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtPopupMenu.h"
#include "objectwidgets/SmartListView.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/VeskmainWindow.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

// Builds the lists' actions from one table, hangs them in two context menus made on first use, and
// enables them by selection and rights. enableWidgets folds the rights on the selected rows into
// the button states and mSuspendAllowed, then hands on to enableProjectMenu, which reads both; the
// two menu handlers call enableProjectMenu again before a popup. Both lists must exist when
// createProjectListActions runs, since the table copies their pointers, and it has to run before a
// menu opens. After deleteMenus the action pointers are null and enableProjectMenu returns at once
// until they are built again.
void ProjectsPanel::createProjectListActions()
{
  // One row per action. member is the address of the panel's own pointer, filled by the loop
  // below, which is how enableProjectMenu and deleteMenus reach the action later.
  struct Command
  {
    QAction** member;
    char const* name;
    // Used for the icon text and the tool tip, while menuText, with its & mnemonic, becomes the
    // action's text in a menu.
    char const* text;
    char const* menuText;
    char const* icon;
    char const* accelerator;
    void (ProjectsPanel::*slot)();
    // The list whose focus makes the shortcut work. The two detach rows share texts and icon and
    // differ in name, key, slot and this list.
    ProjectListView* list;
  };
  Command const commands[] = {
    {&mSuspendAction, "suspend projects", "Suspend Project(s)", "&Suspend Project(s)", "suspendedProject.png",
     "Ctrl+U", &ProjectsPanel::suspendProjects, mProjectList},
    {&mReactivateAction, "reactivate projects", "Reactivate Project(s)", "Re&activate Project(s)",
     "reactivateProject.png", "Ctrl+R", &ProjectsPanel::reactivateProjects, mProjectList},
    {&mDetachAction, "detach from parent", "Detach From Parent", "&Detach From Parent", "subProject.png", "Ctrl+D",
     &ProjectsPanel::onDetachFromParent, mProjectList},
    {&mRemoveAllPadlocksAction, "remove all padlocks", "Remove All Padlocks", "&Remove All Padlocks", "delete.png",
     "Ctrl+Shift+L", &ProjectsPanel::onRemoveAllPadlocks, mProjectList},
    {&mEditPadlocksAction, "add/edit padlocks", "Add/Edit Padlocks", "Add/&Edit Padlocks", "newPadlock.png",
     "Ctrl+L", &ProjectsPanel::onEditPadlocks, mProjectList},
    {&mOpenPrimaryContactAction, "open primary contact", "Open Primary &Contact", "Open Primary &Contact",
     "contact.png", "Ctrl+O", &ProjectsPanel::onOpenPrimaryContact, mProjectList},
    {&mDetachSecondAction, "detach from parent2", "Detach From Parent", "&Detach From Parent", "subProject.png",
     "Ctrl+Shift+D", &ProjectsPanel::onDetachFromParentSecondPane, mProjectList2},
    {&mPriorityTopAction, "priority top", "Set Priority to Top", "Set Priority to &Top", "priorityTop.png",
     "Ctrl+1", &ProjectsPanel::setPriorityTop, mProjectList},
    {&mPriorityHighAction, "priority high", "Set Priority to High", "Set Priority to &High", "priorityHigh.png",
     "Ctrl+2", &ProjectsPanel::setPriorityHigh, mProjectList},
    {&mPriorityNormalAction, "priority normal", "Set Priority to Normal", "Set Priority to N&ormal",
     "priorityNormal.png", "Ctrl+3", &ProjectsPanel::setPriorityNormal, mProjectList},
    {&mPriorityLowAction, "priority low", "Set Priority to Low", "Set Priority to &Low", "priorityLow.png",
     "Ctrl+4", &ProjectsPanel::setPriorityLow, mProjectList},
    {&mPriorityBottomAction, "priority bottom", "Set Priority to Bottom", "Set Priority to &Bottom",
     "priorityBottom.png", "Ctrl+5", &ProjectsPanel::setPriorityBottom, mProjectList},
  };
  for (Command const& command : commands) {
    auto* const action = new QAction(QtMIMEfactory::GetPixmap(QString::fromLatin1(command.icon)),
                                     tr(command.menuText), this);
    action->setObjectName(QString::fromLatin1(command.name));
    action->setIconText(tr(command.text));
    // One text of the table carries a mnemonic itself: "Open Primary &Contact" becomes "Open
    // Primary Contact" here.
    action->setToolTip(tr(command.text).remove(QLatin1Char('&')));
    action->setShortcut(QKeySequence(tr(command.accelerator)));
    // Each key works on the list it acts on, so that Ctrl+L and Ctrl+D keep their meaning in the
    // tool bar and on the other list.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A widget-scoped shortcut needs its action added to a widget: it fires while the focus is in
    // that widget or below it. Having the panel as parent does not do this.
    command.list->addAction(action);
    connect(action, &QAction::triggered, this, command.slot);
    *command.member = action;
  }
}

// Menus go before the actions they show. Setting each pointer to null makes a second call harmless
// and lets the next context-menu request build its menu anew. Actions the menu shares with the
// tool bar, such as mProjectDelete, are left alone here.
void ProjectsPanel::deleteMenus()
{
  // The priority submenu first: the main menu owns it.
  for (QMenu** menu : {&mPriorityMenu, &mProjectListMenu, &mSecondListMenu}) {
    delete *menu;
    *menu = nullptr;
  }
  for (QAction** action : {&mEditPadlocksAction, &mDetachAction, &mDetachSecondAction, &mOpenPrimaryContactAction,
                           &mReactivateAction, &mRemoveAllPadlocksAction, &mSuspendAction, &mPriorityTopAction,
                           &mPriorityHighAction, &mPriorityNormalAction, &mPriorityLowAction,
                           &mPriorityBottomAction}) {
    delete *action;
    *action = nullptr;
  }
}

void ProjectsPanel::ProjectListContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  // Stops when a row is selected but HasSelection rejects it, which is the syncing placeholder.
  // With nothing selected the menu still opens, and the commands that need a project are grey.
  if (!HasSelection(mProjectList) && mProjectList->getFirstSelectedItem())
    return;
  // Refreshed before each popup, because enableWidgets returns early without reaching
  // enableProjectMenu when no project is selected.
  enableProjectMenu();
  if (!mProjectListMenu) {
    // Built once and kept until deleteMenus. The details, sub-project, delete and templates
    // entries are the panel's shared actions, so what enableWidgets sets on them shows here too.
    mProjectListMenu = new QtPopupMenu(this, "ProjectListPopup");
    mProjectListMenu->addActions({mProjectDetailsButton, mProjectDuviZovi, mStartSubProjectButton});
    mProjectListMenu->addActions({mSuspendAction, mReactivateAction, mProjectDelete, mDetachAction});
    mProjectListMenu->addSeparator();
    mProjectListMenu->addAction(mTemplatesButton);
    mProjectListMenu->addSeparator();
    mProjectListMenu->addActions({mRemoveAllPadlocksAction, mEditPadlocksAction});
    mProjectListMenu->addSeparator();
    mProjectListMenu->addAction(mOpenPrimaryContactAction);
    mProjectListMenu->addSeparator();
    // Does not exist before the first popup, which is why enableWidgets tests mPriorityMenu for
    // null.
    mPriorityMenu = new QMenu(tr("C&hange Priority to..."), mProjectListMenu);
    mPriorityMenu->addActions(
      {mPriorityTopAction, mPriorityHighAction, mPriorityNormalAction, mPriorityLowAction, mPriorityBottomAction});
    mProjectListMenu->addMenu(mPriorityMenu);
  }
  mProjectListMenu->popup(position);
}

void ProjectsPanel::projectList2ContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  // The same rule as for the first list: a selected placeholder opens nothing, an empty selection
  // opens the menu with its command grey.
  if (!HasSelection(mProjectList2) && mProjectList2->getFirstSelectedItem())
    return;
  enableProjectMenu();
  if (!mSecondListMenu) {
    mSecondListMenu = new QtPopupMenu(this, "ProjectList2Popup");
    mSecondListMenu->addAction(mDetachSecondAction);
  }
  mSecondListMenu->popup(position);
}

// Takes rights away row by row: one selected project that lacks a right disables the command for
// the whole selection. With two rows, one granting everything and one granting read and add but
// not the administrative right, export and report stay enabled, while cancel, the sub-project
// command and the padlock button go grey.
void ProjectsPanel::enableWidgets()
{
  mSuspendAllowed = true;
  LegacyListViewItem* const first = mProjectList->getFirstSelectedItem();
  // The placeholder is told from a project by the text in its first column.
  bool const placeholder = first && first->text(0) == QString::fromLatin1(kSyncing);
  if (!first || placeholder) {
    for (QAction* action : {mExport, mGenerateReport, mProjectCancel, mProjectDelete, mProjectDetailsButton,
                            mStartSubProjectButton, mProjectDuviZovi})
      action->setEnabled(false);
    mPadlockButton->setEnabled(false);
    mSuspendAllowed = false;
    if (placeholder)
      mTemplatesButton->setEnabled(false);
    return;
  }
  // Every row the commands act on: the padlock commands, suspend and detach take every selected
  // row, sub-projects included, and the others a part of those.
  Permissions granted;
  for (ProjectListViewItem* row : SelectedRows(mProjectList)) {
    // A row without a summary is passed over and takes no right away.
    xcptref<ProjectSummary> const summary = SummaryOf(row);
    if (!summary)
      continue;
    if (!grants(summary, Padlock::RightDelete))
      granted.remove = false;
    if (!grants(summary, Padlock::RightRead))
      granted.read = false;
    bool const admin = grants(summary, Padlock::RightAdministrative);
    // Dragging needs the administrative right of the row itself, not of the whole selection, so it
    // is set inside the loop.
    row->setDragEnabled(admin);
    row->setDropEnabled(admin);
    // The same project may also have a row in the second list, looked up by the summary's name;
    // both rows have to agree on whether they can be dragged.
    if (LegacyListViewItem* const twin = mProjectList2->getItemWithID(SmartListView::NameOf(xcptref<SmartObject>(summary)).getConst())) {
      twin->setDragEnabled(admin);
      twin->setDropEnabled(admin);
    }
    // The add right is asked for only where the administrative one is missing, so an administrator
    // counts as allowed to add. mSuspendAllowed also guards suspendProjects and reactivateProjects
    // themselves.
    if (!admin) {
      granted.admin = false;
      mSuspendAllowed = false;
      if (!grants(summary, Padlock::RightAdd))
        granted.add = false;
    }
  }
  mExport->setEnabled(granted.read);
  mGenerateReport->setEnabled(granted.read);
  mProjectCancel->setEnabled(granted.admin);
  mProjectDelete->setEnabled(granted.remove);
  mProjectDetailsButton->setEnabled(granted.read);
  mStartSubProjectButton->setEnabled(granted.admin);
  mProjectDuviZovi->setEnabled(granted.add);
  mPadlockButton->setEnabled(granted.admin);
  mTemplatesButton->setEnabled(true);
  if (mPriorityMenu)
    mPriorityMenu->setEnabled(granted.admin);
  // Comes last: the detach action copies the enabled state of mProjectDelete, and suspend and
  // reactivate read mSuspendAllowed, both settled above.
  enableProjectMenu();
}

void ProjectsPanel::enableProjectMenu()
{
  // The actions are created and deleted together, so one null pointer stands for the whole set.
  if (!mSuspendAction)
    return;
  bool const selected = HasSelection(mProjectList);
  mSuspendAction->setEnabled(selected && mSuspendAllowed);
  // One suspended project among the selected ones is enough: with two running and one suspended,
  // reactivate is enabled.
  mReactivateAction->setEnabled(selected && mSuspendAllowed && areSuspendedProjectsSelected());
  mDetachAction->setEnabled(selected && mProjectDelete->isEnabled());
  // Changing padlocks takes the administrative right on every selected project.
  bool const padlocks = selected && selectionGrants(Padlock::RightAdministrative);
  mRemoveAllPadlocksAction->setEnabled(padlocks);
  mEditPadlocksAction->setEnabled(padlocks);
  mOpenPrimaryContactAction->setEnabled(selected);
  // The second list is judged by its own selection. One row whose summary refuses the delete right
  // turns the command off; rows without a summary do not count against it.
  bool second = HasSelection(mProjectList2);
  if (second)
    for (ProjectListViewItem* row : SelectedRows(mProjectList2))
      if (xcptref<ProjectSummary> const summary = SummaryOf(row); summary && !grants(summary, Padlock::RightDelete))
        second = false;
  mDetachSecondAction->setEnabled(second);
}

bool ProjectsPanel::areSuspendedProjectsSelected()
{
  for (ProjectListViewItem* row : SelectedRows(mProjectList))
    if (xcptref<ProjectSummary> const summary = SummaryOf(row);
        summary && summary->getStatus() == ProjectSummary::kStateSuspended)
      return true;
  return false;
}

void ProjectsPanel::updateToolbar()
{
  SmartManager& db = SkillSetManager::GetDB();
  bool const big = MemberProfile::GetShowBigToolbars(db, MemberProfile::GetMemberName(db, false));
  addToolbarActions(big);
  // The actions must be in the bar before its buttons are resized, and the padlock button copies
  // the window's style and icon size after that.
  VeskmainWindow::ResizeToolbarButtons(this, Toolbar, big);
  // The drop-down is a widget of the bar, which does not take the window's button style.
  mPadlockButton->setToolButtonStyle(toolButtonStyle());
  mPadlockButton->setIconSize(iconSize());
}
