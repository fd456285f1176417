// The task editor's "Action Scheduler" page: the commands on the task's scheduled actions, their
// menu and keys, and which of them the member's rights allow. The list and the editing belong to
// the scheduled-action list.
#include "workflow/inbox/TaskDetailsPanel.h"

#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/templates/ActionListView.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartTransaction.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace
{
// One row describes one command: text becomes the icon text and tooltip, menuText carries the "&"
// for the menu key, and name becomes the object name. The slot is a member pointer, so a wrong one
// fails at compile time.
struct ActionSpec
{
  char const* text;
  char const* menuText;
  char const* shortcut;
  char const* icon;
  char const* name;
  void (TaskDetailsPanel::*slot)();
};
} // namespace

void TaskDetailsPanel::createListActions()
{
  ActionSpec const specs[] = {
      {"Cut", "C&ut", "Ctrl+X", "cut.png", "cut", &TaskDetailsPanel::actionCutClicked},
      {"Copy", "&Copy", "Ctrl+C", "copy.png", "copy", &TaskDetailsPanel::actionCopyClicked},
      {"Paste", "&Paste", "Ctrl+V", "paste.png", "paste", &TaskDetailsPanel::actionPasteClicked},
      {"New Action", "New &Action", "Ctrl+Shift+A", "newAction.png", "new action",
       &TaskDetailsPanel::actionSchedulerNewClicked},
      {"View Details", "View &Details", "Ctrl+D", "editAction.png", "view details",
       &TaskDetailsPanel::actionSchedulerDetailsClicked},
      {"Delete", "De&lete", "Del", "delete.png", "delete", &TaskDetailsPanel::actionDeleteClicked},
      {"New Note", "New N&ote", "Ctrl+O", "newDuviZovi.png", "new note", &TaskDetailsPanel::newNoteButtonClicked},
  };
  // Runs parallel to specs: entry i receives the action made from row i. A new command has to be
  // added at the same position in both arrays.
  QAction** const made[] = {&mCutAction,         &mCopyAction,   &mPasteAction,  &mNewActionAction,
                            &mViewDetailsAction, &mDeleteAction, &mNewNoteAction};
  for (size_t i = 0; i < std::size(specs); ++i) {
    ActionSpec const& spec = specs[i];
    auto* const action = new QAction(QtMIMEfactory::GetPixmap(QString::fromLatin1(spec.icon)),
                                     tr(spec.menuText), this);
    action->setIconText(tr(spec.text));
    action->setToolTip(tr(spec.text));
    action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
    action->setObjectName(QString::fromLatin1(spec.name));
    // The same slot serves the menu entry and the key, so both behave alike.
    connect(action, &QAction::triggered, this, spec.slot);
    *made[i] = action;
  }
  // The keys work where their list is: Ctrl+C in a text field stays the field's.
  for (QAction* action : {mCutAction, mCopyAction, mPasteAction, mNewActionAction, mViewDetailsAction, mDeleteAction}) {
    // With this context a key works while the focus is in the widget the action was added to, or
    // in a child of it. The action therefore has to be added to the list as well, not just to the
    // menu.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    mActionList->addAction(action);
  }
  // The note command is tied to its page instead of the action list, so Ctrl+O works while the
  // focus is anywhere on that page.
  mNewNoteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  tab_4->addAction(mNewNoteAction);
}

// The menus go first because they show these actions. The pointers are cleared, so a second call
// does no harm and a later menu request would build a new menu. Deleting an action also takes it
// off the panel's list of children, so Qt does not delete it again.
void TaskDetailsPanel::deleteMenus()
{
  delete mActionListMenu;
  mActionListMenu = nullptr;
  delete mNotesMenu;
  mNotesMenu = nullptr;
  for (QAction** action : {&mCutAction, &mCopyAction, &mPasteAction, &mNewActionAction, &mViewDetailsAction,
                           &mDeleteAction, &mNewNoteAction}) {
    delete *action;
    *action = nullptr;
  }
}

void TaskDetailsPanel::setActions(xcptref<WorkflowTask> shown)
{
  // An empty task hands over an empty folder reference instead of calling getActions on nothing.
  ActionListView::CopyFromToList(shown ? shown->getActions() : xcptref<SmartObject>(), mActionList, mInbox);
}

xcptref<SmartObject> TaskDetailsPanel::actionsFolder()
{
  // Fetching the folder may create it, which is a change to the task and needs a transaction. The
  // task must be present. The transaction ends on return, before the list code starts working on
  // the folder.
  SmartTransaction making(mInbox.getDB());
  return modify(task())->getActionsNoFail();
}

// Sets the buttons first and then copies their state to the actions. It has to run again after
// anything that changes the selection, the clipboard or the rights.
void TaskDetailsPanel::enableActionWidgets()
{
  QPushButton* const commands[] = {mActionCut,    mActionCopy,          mActionPaste,
                                   mActionDelete, mActionSchedulerDetails, ActionSchedulerNew};
  // Here the list itself is disabled too, so nothing can be selected or opened from it.
  if (mIsWorkingCopy || mActionsReadOnly) {
    for (QPushButton* button : commands)
      button->setEnabled(false);
    mActionList->setEnabled(false);
  } else {
    // With an action selected, rights 5 leave copy and details, and rights 7 leave details alone.
    // Paste and new do not depend on a selection but need rights 0.
    bool const selected = bool(mActionList->getSelectedObjectRef());
    mActionCut->setEnabled(selected && mRights == 0);
    mActionDelete->setEnabled(selected && mRights == 0);
    mActionCopy->setEnabled(selected && mRights != 7 && mRights != 8);
    // Details stay open to restricted members because the rights are passed on to ViewAction.
    mActionSchedulerDetails->setEnabled(selected);
    // The clipboard is looked up under the member's name; paste stays off when there is none or
    // when it is empty.
    xcptref<SmartObject> const clipboard =
        VedureraZeraruv::GetFromActionClipboard(mInbox.getDB(), mInbox.getMemberName().getConst());
    mActionPaste->setEnabled(clipboard && clipboard->getNumChildren() > 0 && mRights == 0);
    ActionSchedulerNew->setEnabled(mRights == 0);
  }
  // The state is read back from the buttons, so these lines must follow both branches. isEnabled
  // is also false when a parent widget is disabled, and a disabled action ignores its key as well.
  mCutAction->setEnabled(mActionCut->isEnabled());
  mCopyAction->setEnabled(mActionCopy->isEnabled());
  mPasteAction->setEnabled(mActionPaste->isEnabled());
  mNewActionAction->setEnabled(ActionSchedulerNew->isEnabled());
  mViewDetailsAction->setEnabled(mActionSchedulerDetails->isEnabled());
  mDeleteAction->setEnabled(mActionDelete->isEnabled());
}

void TaskDetailsPanel::actionCutClicked()
{
  ActionListView::CutActions(mActionList, actionsFolder(), mInbox);
  // Cutting changes both the selection and the clipboard, so the commands are worked out anew;
  // paste may become available here.
  enableActionWidgets();
}

void TaskDetailsPanel::actionCopyClicked()
{
  // Copying leaves the task unchanged, so no actions folder is fetched or created for it.
  ActionListView::CopyActions(mActionList, mInbox);
  enableActionWidgets();
}

void TaskDetailsPanel::actionDeleteClicked()
{
  ActionListView::DeleteActions(mActionList, actionsFolder(), mInbox);
  enableActionWidgets();
}

void TaskDetailsPanel::actionPasteClicked()
{
  pasteActions();
}

void TaskDetailsPanel::pasteActions()
{
  ActionListView::PasteActions(mActionList, actionsFolder(), mInbox);
  enableActionWidgets();
  // Posted rather than called, so the owner reacts after the paste has finished. Without an owner
  // panel nobody is told.
  if (mOwnerPanel)
    QCoreApplication::postEvent(mOwnerPanel, new QEvent(QEvent::Type(kActionsPastedEvent)));
}

namespace
{
// Uses the text now in the name field, saved or not: a name of Send report gives Create action for
// task "Send report".
XString captionFor(char const* start, QLineEdit* name)
{
  XString caption(start);
  caption << "\"" << name->text().toUtf8().constData() << "\"";
  return caption;
}
} // namespace

void TaskDetailsPanel::actionSchedulerNewClicked()
{
  // A template's or pending project's task must exist before an action can belong to it.
  if ((mIsTemplate || mIsPendingProject) && !commitChanges())
    return;
  XString primary;
  SmartPath const folder = ProjectDigitalFileDlg::GetDigitalFilePath(mInbox, primary, mProject, mIsTemplate,
                                                                     mIsActiveProject, mIsPendingProject);
  ActionListView::NewAction(mOwnerPanel, actionsFolder(), mActionList, mInbox, mProject, folder.getConst(),
                            primary.getConst(), captionFor("Create action for task ", mTaskName).getConst(),
                            mProjectDigitalFileDlg);
}

void TaskDetailsPanel::actionSchedulerDetailsClicked()
{
  // A double click can arrive with nothing selected, in which case nothing is opened.
  xcptref<SmartObject> const selected = mActionList->getSelectedObjectRef();
  if (!selected)
    return;
  XString name;
  selected->getName(name);
  xcptref<SmartObject> const actions = actionsFolder();
  // The selected object supplies just the name; the action that is edited is the one found under
  // that name in the task's folder. If it is gone or is of another type, nothing happens.
  xcptref<SmartObject> const action = actions->getChildWithName(name.getConst());
  if (!action || !action->isDerivedFrom(Action::GetType()))
    return;
  XString primary;
  SmartPath const folder = ProjectDigitalFileDlg::GetDigitalFilePath(mInbox, primary, mProject, mIsTemplate,
                                                                     mIsActiveProject, mIsPendingProject);
  ActionListView::ViewAction(mOwnerPanel, actions, xcptref<Action>(action), mActionList, mInbox, folder.getConst(),
                             primary.getConst(), captionFor("Edit action for task ", mTaskName).getConst(), mRights,
                             mProjectDigitalFileDlg);
}

void TaskDetailsPanel::actionListDoubleClicked(LegacyListViewItem*)
{
  actionSchedulerDetailsClicked();
}

void TaskDetailsPanel::actionListSelectionChanged()
{
  enableActionWidgets();
}

void TaskDetailsPanel::actionListContextMenuRequested(LegacyListViewItem*, QPoint const& point, int)
{
  // The states are refreshed before the menu appears, since the clipboard may have changed since
  // the last selection.
  enableWidgets();
  if (!mActionListMenu) {
    // Built on first use and then kept. It holds the same action objects that enableActionWidgets
    // switches, so the entries follow the current state without a rebuild.
    mActionListMenu = new QMenu(this);
    mActionListMenu->setObjectName(QStringLiteral("ActionListMenu"));
    mActionListMenu->addActions({mCutAction, mCopyAction, mPasteAction});
    mActionListMenu->addSeparator();
    mActionListMenu->addActions({mNewActionAction, mViewDetailsAction, mDeleteAction});
  }
  // popup returns at once and takes a position in screen coordinates; the chosen command arrives
  // later through its own slot.
  mActionListMenu->popup(point);
}
