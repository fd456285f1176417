// The project details editor's "Action Scheduler" page: the commands on the project's scheduled
// actions through the member's action clipboard, the action editor opened on the project's
// documents, and which commands the rights and the fixed structure allow. The list and the
// editing belong to the scheduled-action list.
#include "workflow/projects/ProjectDetailsPanel.h"

#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/templates/ActionListView.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartTransaction.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace
{
// Rights 7 and 8 are treated alike: with either, a selected action can be opened but not copied,
// cut or deleted.
bool isProprietary(unsigned char rights)
{
  return rights == 7 || rights == 8;
}
} // namespace

// The command is a child of the panel, which owns it, while adding it to `where` decides where its
// key works: only with the focus in that widget or one of its children. A null key leaves the
// command without a shortcut.
QAction* ProjectDetailsPanel::listCommand(QWidget* where, char const* text, char const* icon, char const* menuText,
                                          char const* key, char const* name, void (ProjectDetailsPanel::*slot)())
{
  auto* const command = new QAction(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon)), tr(menuText), this);
  // Without an explicit icon text Qt would derive one from the menu text.
  command->setIconText(tr(text));
  command->setToolTip(tr(text));
  if (key)
    command->setShortcut(QKeySequence(QString::fromLatin1(key)));
  // Scoped, so that the task, action and budget lists' keys never clash.
  command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  command->setObjectName(QString::fromLatin1(name));
  where->addAction(command);
  connect(command, &QAction::triggered, this, slot);
  return command;
}

// `menu` is a reference to the caller's member, so the menu made on the first call is kept there
// and reused. The commands are read only on that first call; a different list passed later changes
// nothing. The menu shares the QAction objects, so it shows their current enabled state without
// being rebuilt.
void ProjectDetailsPanel::popUpListMenu(QMenu*& menu, char const* name, std::initializer_list<QAction*> commands,
                                        QPoint const& position)
{
  if (!menu) {
    menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    for (QAction* command : commands) {
      if (command)
        menu->addAction(command);
      else
        menu->addSeparator();
    }
  }
  // popup() returns at once, so code after this call runs while the menu is still open.
  menu->popup(position);
}

// Must run before enableActionWidgets(), which ends by dereferencing all six commands made here.
void ProjectDetailsPanel::createActionListActions()
{
  // The list's own keys take the place of the buttons' window-wide ones.
  for (QPushButton* button : {mActionCut, mActionCopy, mActionPaste})
    button->setShortcut(QKeySequence());
  mActionCutAction = listCommand(mActionList, "Cut", "cut.png", "C&ut", "Ctrl+X", "cut",
                                 &ProjectDetailsPanel::ActionCutClicked);
  mActionCopyAction = listCommand(mActionList, "Copy", "copy.png", "&Copy", "Ctrl+C", "copy",
                                  &ProjectDetailsPanel::ActionCopyClicked);
  mActionPasteAction = listCommand(mActionList, "Paste", "paste.png", "&Paste", "Ctrl+V", "paste",
                                   &ProjectDetailsPanel::ActionPasteClicked);
  // Attached to the whole page rather than to the list, so the key also works while the focus is
  // elsewhere on the page.
  mActionNewAction = listCommand(tab_3, "New Action", "newAction.png", "New &Action", "Ctrl+Shift+A", "new action",
                                 &ProjectDetailsPanel::ActionSchedulerNewClicked);
  mActionDetailsAction = listCommand(mActionList, "View Details", "editAction.png", "View &Details", "Ctrl+D",
                                     "view details", &ProjectDetailsPanel::ActionSchedulerDetailsClicked);
  mActionDeleteAction = listCommand(mActionList, "Delete", "delete.png", "De&lete", "Del", "delete",
                                    &ProjectDetailsPanel::ActionDeleteClicked);
}

void ProjectDetailsPanel::setActions(xcptref<WorkflowProject> project)
{
  ActionListView::CopyFromToList(project->getActions(), mActionList, mInbox);
}

// Needs a project: mProject is dereferenced unchecked, so the slots test it before they come here.
// The transaction lasts until the result has been built and ends on return, so callers go on
// working with the collection outside it.
xcptref<SmartObject> ProjectDetailsPanel::actionsForChange()
{
  SmartTransaction fetching(mInbox.getDB());
  return modify(mProject)->getActionsNoFail();
}

XString ProjectDetailsPanel::actionFolder(XString& contact)
{
  return ProjectDigitalFileDlg::GetDigitalFilePath(mInbox, contact, mProject, mTemplateMode, mExistingProject,
                                                   mFromScratch)
    .getConst();
}

// Takes the name from the edit field, so a name not yet copied into the project is shown too. With
// "Roof" in the field, the start "Edit action for project " gives: Edit action for project "Roof".
XString ProjectDetailsPanel::captionWithName(char const* start) const
{
  XString caption(start);
  caption << "\"" << mProjectName->text().toUtf8().constData() << "\"";
  return caption;
}

// Works without a project, since only the list and the member's clipboard take part. The widgets
// are refreshed afterwards because Paste depends on what the clipboard now holds.
void ProjectDetailsPanel::copySelectedActions()
{
  ActionListView::CopyActions(mActionList, mInbox);
  enableActionWidgets();
  notifyControllerOfUpdate(false);
}

void ProjectDetailsPanel::cutSelectedActions()
{
  ActionListView::CutActions(mActionList, actionsForChange(), mInbox);
  enableActionWidgets();
  notifyControllerOfUpdate(false);
}

void ProjectDetailsPanel::deleteSelectedActions()
{
  ActionListView::DeleteActions(mActionList, actionsForChange(), mInbox);
  enableActionWidgets();
  notifyControllerOfUpdate(false);
}

void ProjectDetailsPanel::pasteActions()
{
  ActionListView::PasteActions(mActionList, actionsForChange(), mInbox);
  enableActionWidgets();
  notifyControllerOfUpdate(false);
}

void ProjectDetailsPanel::ActionCopyClicked()
{
  copySelectedActions();
}

void ProjectDetailsPanel::ActionCutClicked()
{
  if (mProject)
    cutSelectedActions();
}

void ProjectDetailsPanel::ActionDeleteClicked()
{
  if (mProject)
    deleteSelectedActions();
}

void ProjectDetailsPanel::ActionPasteClicked()
{
  if (mProject)
    pasteActions();
}

void ProjectDetailsPanel::ActionSchedulerNewClicked()
{
  if (!mProject)
    return;
  xcptref<SmartObject> const actions = actionsForChange();
  XString contact;
  // Kept as a statement of its own: the contact is passed by reference here and read in the call
  // below, and C++ does not fix the order in which arguments of one call are evaluated.
  XString const folder = actionFolder(contact);
  ActionListView::NewAction(mController, actions, mActionList, mInbox, xcptref<WorkflowProject>(), folder.getConst(),
                            contact.getConst(), captionWithName("Create action for project ").getConst(),
                            mDocuments);
}

// The selected row only supplies a name; the action that is opened is looked up by that name in
// the project's own collection. Without a selection, a project or a match nothing happens.
void ProjectDetailsPanel::ActionSchedulerDetailsClicked()
{
  xcptref<SmartObject> const selected = mActionList->getSelectedObjectRef();
  if (!selected || !mProject)
    return;
  xcptref<SmartObject> const actions = actionsForChange();
  xcptref<SmartObject> const action = actions->getChildWithName(SmartListView::NameOf(selected).getConst());
  // The collection yields plain SmartObjects, so the type is tested before the cast to Action
  // below.
  if (!action || !action->isDerivedFrom(Action::GetType()))
    return;
  XString contact;
  XString const folder = actionFolder(contact);
  ActionListView::ViewAction(mController, actions, xcptref<Action>(action), mActionList, mInbox, folder.getConst(),
                             contact.getConst(), captionWithName("Edit action for project ").getConst(), mRights,
                             mDocuments);
}

// Opens the selected action, not the item passed in, on the same path as the details button.
void ProjectDetailsPanel::actionListDoubleClicked(LegacyListViewItem*)
{
  if (mActionsActive)
    ActionSchedulerDetailsClicked();
}

void ProjectDetailsPanel::ActionListSelectionChanged()
{
  if (mActionsActive)
    enableActionWidgets();
}

// Sets the buttons first and then lets the commands follow them; it also marks the page active
// again, so the selection, double-click and context menu handlers respond. With rights 0, a fixed
// structure and a selected row, Cut, Delete, Copy and Details are on while Paste and New stay off.
// With rights 3 and a selected row only Copy and Details are on, with rights 7 only Details.
void ProjectDetailsPanel::enableActionWidgets()
{
  mActionsActive = true;
  xcptref<SmartObject> const clipboard =
    VedureraZeraruv::GetFromActionClipboard(mInbox.getDB(), mInbox.getMemberName().getConst());
  bool const selected = bool(mActionList->getSelectedObjectRef());
  bool const administrative = mRights == 0;
  mActionCut->setEnabled(selected && administrative);
  mActionDelete->setEnabled(selected && administrative);
  mActionCopy->setEnabled(selected && !isProprietary(mRights));
  mActionSchedulerDetails->setEnabled(selected);
  // The clipboard reference can be empty, hence the test before its children are counted.
  mActionPaste->setEnabled(clipboard && clipboard->getNumChildren() > 0 && administrative && !mFixedStructure);
  ActionSchedulerNew->setEnabled(administrative && !mFixedStructure);
  enableActionMenu();
}

// isEnabled() is also false while a parent of the button is disabled, so commands copied at such a
// time go off with the page. The state is copied once, not bound: call this again after each
// change to the buttons.
void ProjectDetailsPanel::FollowButtons(std::initializer_list<std::pair<QAction*, QPushButton*>> commands)
{
  for (auto const& [command, button] : commands)
    command->setEnabled(button->isEnabled());
}

void ProjectDetailsPanel::enableActionMenu()
{
  FollowButtons({{mActionCutAction, mActionCut},
                 {mActionCopyAction, mActionCopy},
                 {mActionPasteAction, mActionPaste},
                 {mActionNewAction, ActionSchedulerNew},
                 {mActionDetailsAction, mActionSchedulerDetails},
                 {mActionDeleteAction, mActionDelete}});
}

// The null entry becomes the separator between the clipboard commands and the rest.
void ProjectDetailsPanel::ActionListContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  if (mActionsActive)
    popUpListMenu(mActionListMenu, "ActionListMenu",
                  {mActionCutAction, mActionCopyAction, mActionPasteAction, nullptr, mActionNewAction,
                   mActionDetailsAction, mActionDeleteAction},
                  position);
}
