/*
 * Asks for the details of the selected task and shows the answer as text. A new selection, a menu
 * choice or an opened link all lead to queueUpdateMessage, which cancels the pending request,
 * reads the stored choice and puts a new request in the outbox. The answer comes back later as an
 * event to the pane, where event() shows it and forgets the request's name. The choice itself
 * lives in the member's options, not in the pane, so the methods read it back from there. The
 * project and task IDs of the last selection are kept for repeated requests.
 */
#include "workflow/inbox/TaskDetailsPane.h"

#include "controls/ProgramResourceDocument.h"
#include "workflow/inbox/NoteListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messengerdata/Outbox.h"
#include "network/Log.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "objectwidgets/SmartListView.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>

namespace
{
// What the pane shows while it waits, by choice; the automatic choice keeps the text it has.
char const* waitText(unsigned long choice)
{
  switch (choice) {
  case GetWorkflowDetailsMessage::kProjectNotesAndDescription:
    return "syncing project description and notes with server...";
  case GetWorkflowDetailsMessage::kProjectDescription:
    return "syncing project description with server...";
  case GetWorkflowDetailsMessage::kProjectNotes:
    return "syncing project progress notes with server...";
  case GetWorkflowDetailsMessage::kTaskNotesAndDescription:
    return "syncing task description and notes with server...";
  case GetWorkflowDetailsMessage::kTaskDescription:
    return "syncing task description with server...";
  case GetWorkflowDetailsMessage::kTaskNotes:
    return "syncing task progress notes with server...";
  // Reached by the automatic choice and also by a stored number that matches no case; the caller
  // then leaves the text alone.
  default:
    return nullptr;
  }
}

// Tells queueUpdateMessage whether the request should carry the project's ID.
bool asksForProject(unsigned long choice)
{
  return choice == GetWorkflowDetailsMessage::kProjectNotesAndDescription ||
         choice == GetWorkflowDetailsMessage::kProjectDescription ||
         choice == GetWorkflowDetailsMessage::kProjectNotes;
}
} // namespace

TaskDetailsPane::TaskDetailsPane(QWidget* parent, char const* name) : QTextBrowser(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  ProgramResourceDocument::InstallIn(this);
  // Links are the pane's to follow: following one in place would replace the details.
  setOpenLinks(false);
  // The actions must exist before updateSelectedAction, which calls each of them without a null
  // check.
  initializeTaskDetailActions();
  updateSelectedAction();
  QPalette colours = palette();
  colours.setColor(QPalette::Base, QColor(212, 208, 200));
  setPalette(colours);
  connect(this, &TaskDetailsPane::linkClicked, this, &TaskDetailsPane::openLink);
  setWhatsThis(tr("This area provides information on a single task that you have selected in the upper panel of "
                  "the Inbox. The automatic choice shows the task's own progress notes when it has any, else the "
                  "task's details, else the details of its project. Right-click here to choose what is shown."));
}

TaskDetailsPane::~TaskDetailsPane()
{
  // The pending request holds a pointer to this pane, so it has to be withdrawn before the pane
  // goes.
  cancelPendingMessage();
}

// The action is a child of the pane and is deleted with it. Being checkable, it flips its own mark
// when triggered; the slot, through choose, then sets the marks anew from the stored choice.
QAction* TaskDetailsPane::makeChoice(char const* name, char const* text, char const* menuText, char const* picture,
                                     char const* accelerator, void (TaskDetailsPane::*slot)())
{
  auto* const action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  action->setCheckable(true);
  action->setIcon(QIcon(QtMIMEfactory::GetPixmap(QLatin1String(picture))));
  action->setIconText(tr(text));
  action->setText(tr(menuText));
  action->setShortcut(QKeySequence(QLatin1String(accelerator)));
  // The keys work while the pane has the focus, not over the whole inbox window.
  action->setShortcutContext(Qt::WidgetShortcut);
  // Needed for the shortcut: with a widget context, a key works only for a widget the action has
  // been added to.
  addAction(action);
  connect(action, &QAction::triggered, this, slot);
  return action;
}

void TaskDetailsPane::initializeTaskDetailActions()
{
  mAutomaticAction = makeChoice("Automatic", "Automatic", "&Automatic", "noteAssignedTask.png", "Ctrl+1",
                                &TaskDetailsPane::showAutoDetails);
  mShowProjectDescriptionAction =
    makeChoice("ShowProjectDescription", "Show Project Description", "Show Project &Description", "project.png",
               "Ctrl+2", &TaskDetailsPane::showProjectDescription);
  mShowProjectProgressNotesAction =
    makeChoice("ShowProjectProgressNotes", "Show Project Progress Notes", "Show &Project Progress Notes",
               "editProject.png", "Ctrl+3", &TaskDetailsPane::showProjectProgressNotes);
  mShowTaskDescriptionAction = makeChoice("ShowTaskDescription", "Show Task Description", "Show &Task Description",
                                          "assignedTask.png", "Ctrl+4", &TaskDetailsPane::showTaskDescription);
  mShowTaskProgressNotesAction =
    makeChoice("ShowTaskProgressNotes", "Show Task Progress Notes", "Show Task Progress &Notes", "editTask.png",
               "Ctrl+5", &TaskDetailsPane::showTaskProgressNotes);
  // In an action's text a single ampersand marks the next letter as the access key; the doubled
  // one shows as a plain "&".
  mShowProjectDescAndNotesAction =
    makeChoice("ShowProjectDescAndNotes", "Show Project Description && Notes", "Show Project Description && Notes",
               "editProject.png", "Ctrl+6", &TaskDetailsPane::showProjectDescAndNotes);
  mShowTaskDescAndNotesAction =
    makeChoice("ShowTaskDescAndNotes", "Show Task Description && Notes", "Show Task Description && Notes",
               "editTask.png", "Ctrl+7", &TaskDetailsPane::showTaskDescAndNotes);
}

GetWorkflowDetailsMessage::Details TaskDetailsPane::getSelectedAction()
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  // With no option stored the default 0 is returned, which updateSelectedAction maps to the
  // automatic action. The cast does not check the range, so users of the result must cope with
  // unknown numbers.
  return static_cast<GetWorkflowDetailsMessage::Details>(VedureraZeraruv::GetUint32Option(
    inbox.getDB(), inbox.getMemberName(), VedureraZeraruv::kOptionShowInTaskDetails, 0, nullptr));
}

void TaskDetailsPane::storeSelectedAction(unsigned long choice)
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  VedureraZeraruv::SetOption(inbox.getDB(), inbox.getMemberName(), VedureraZeraruv::kOptionShowInTaskDetails,
                             uint32_t(choice), nullptr);
}

void TaskDetailsPane::updateSelectedAction()
{
  // The stored choice is used as an index here, so this order must follow the values of
  // GetWorkflowDetailsMessage::Details. The menu has an order of its own.
  QAction* const byChoice[] = {mAutomaticAction,           mShowProjectDescAndNotesAction,
                               mShowProjectDescriptionAction, mShowProjectProgressNotesAction,
                               mShowTaskDescAndNotesAction,  mShowTaskDescriptionAction,
                               mShowTaskProgressNotesAction};
  // The actions are in no exclusive group, so the old mark is removed by hand. Picking the choice
  // already in force unchecks its action, and the step below checks it again. setChecked does not
  // emit triggered, so no slot runs from here.
  for (QAction* action : byChoice)
    action->setChecked(false);
  unsigned long const choice = getSelectedAction();
  // A stored choice past the seven checks none.
  if (choice < std::size(byChoice))
    byChoice[choice]->setChecked(true);
}

void TaskDetailsPane::choose(unsigned long choice)
{
  // Stored first, because the two calls below read the choice back from the options. In another
  // order they would work with the old one.
  storeSelectedAction(choice);
  updateSelectedAction();
  queueUpdateMessage();
}

void TaskDetailsPane::showAutoDetails()
{
  choose(GetWorkflowDetailsMessage::kTaskDetails);
}

void TaskDetailsPane::showProjectDescAndNotes()
{
  choose(GetWorkflowDetailsMessage::kProjectNotesAndDescription);
}

void TaskDetailsPane::showProjectDescription()
{
  choose(GetWorkflowDetailsMessage::kProjectDescription);
}

void TaskDetailsPane::showProjectProgressNotes()
{
  choose(GetWorkflowDetailsMessage::kProjectNotes);
}

void TaskDetailsPane::showTaskDescAndNotes()
{
  choose(GetWorkflowDetailsMessage::kTaskNotesAndDescription);
}

void TaskDetailsPane::showTaskDescription()
{
  choose(GetWorkflowDetailsMessage::kTaskDescription);
}

void TaskDetailsPane::showTaskProgressNotes()
{
  choose(GetWorkflowDetailsMessage::kTaskNotes);
}

void TaskDetailsPane::newTaskSelected(LegacyListViewItem* item)
{
  clear();
  // Reset before the row is looked at: a null item or a row of another type leaves both at 0, and
  // queueUpdateMessage then requests nothing.
  mProjectID = 0;
  mTaskID = 0;
  xcptref<SmartObject> const object = item ? SmartListView::ObjectOf(item) : xcptref<SmartObject>();
  if (object && object->isDerivedFrom(TaskSummary::GetType())) {
    xcptref<TaskSummary> const summary(object);
    mProjectID = summary->getProjectID();
    mTaskID = summary->getID();
  }
  queueUpdateMessage();
}

void TaskDetailsPane::cancelPendingMessage()
{
  // An empty name means that no request is waiting, so calling this repeatedly does no harm.
  if (mPendingMessageName.isEmpty())
    return;
  // The pane may be destroyed when there is no outbox, so its existence is checked before Get is
  // called. The name is forgotten either way.
  if (Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mPendingMessageName.getConst());
  mPendingMessageName = XString();
}

void TaskDetailsPane::queueUpdateMessage()
{
  // Done before anything else, even when no new request follows; otherwise a late answer for the
  // former task could fill the pane after the selection has changed.
  cancelPendingMessage();
  // Project ID 0 counts as no selection for every choice, including those that show only the task.
  if (mProjectID == 0) {
    clear();
    return;
  }
  unsigned long const choice = getSelectedAction();
  xcptref<GetWorkflowDetailsMessage> request;
  {
    // The transaction covers only the making of the request and ends with this block, before the
    // message goes to the outbox. The request is declared outside so that it outlives the block.
    SmartTransaction making(VedureraZeraruvInbox::Get().getDB());
    // The task's ID is always sent, the project's only for the project choices. For task 7 of
    // project 3, the choice of task notes sends 7 and 0, that of project notes 7 and 3.
    request = new GetWorkflowDetailsMessage(this, kDetailsEvent, GetWorkflowDetailsMessage::Details(choice), mTaskID,
                                            asksForProject(choice) ? mProjectID : 0);
    modify(request)->addressToSelf();
  }
  // Without a waiting text the pane keeps what it has: nothing after a new selection, which
  // cleared it, but the former details after a change of choice.
  if (char const* const wait = waitText(choice))
    setPlainText(tr(wait));
  // The name is the only handle for withdrawing the request later; event() clears it when the
  // answer arrives.
  mPendingMessageName = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

// Puts the description first, closed by a rule, then the notes. If the answer has neither, the
// text stays empty and so does the pane.
void TaskDetailsPane::showNotes(xcptref<SmartObject> details)
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  XString text;
  XString const description = details->getXString(WorkflowTask::kDescription, "");
  if (!description.isEmpty())
    text << NoteListView::SafeCommentsHTML(description) << "<hr/>\n";
  // Walked from the last child to the first, so the notes appear in the reverse of their stored
  // order. Children of other types and notes without comments are passed over.
  for (SmartIterator it = details->getIterToLastAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.back(nullptr);
    if (!child || !child->isOfType(ProgressNote::GetType()))
      continue;
    xcptref<ProgressNote> const note(child);
    if (!note->getComments().isEmpty())
      NoteListView::AddToDisplayStr(note, text, inbox, false);
  }
  setHtml(QString::fromUtf8(text.getConst()));
}

void TaskDetailsPane::removeAnswer(xcptref<SmartObject> const& details)
{
  try {
    SmartTransaction breaking(VedureraZeraruvInbox::Get().getDB());
    modify(details)->shatter();
  } catch (std::exception const& failure) {
    Log() << "The task details could not be removed: " << failure.what();
  }
}

bool TaskDetailsPane::event(QEvent* e)
{
  // Compared as int because the two event numbers are the pane's own constants and not members of
  // QEvent::Type.
  switch (int(e->type())) {
  case kErrorEvent:
    if (auto* const error = dynamic_cast<QtErrorEvent*>(e))
      setPlainText(error->getErrorMsg());
    return false;
  case kDetailsEvent:
    if (auto* const answer = dynamic_cast<QtAVevent*>(e)) {
      auto* const withObject = dynamic_cast<SmartEvent*>(e);
      // An answer comes in one of two forms: an event without values that carries an object with
      // description and notes, or one with values, whose description is shown as text.
      if (answer->getCount() < 1 && withObject) {
        if (xcptref<SmartObject> const details = withObject->getObjectRef()) {
          // Shown before it is removed, since showNotes reads the description and the notes from
          // the object itself.
          showNotes(details);
          removeAnswer(details);
        } else {
          clear();
        }
      } else {
        setHtml(QString::fromUtf8(
          NoteListView::SafeCommentsHTML(answer->getValueFor(GetWorkflowDetailsMessage::kDescription).toUtf8().constData())
            .getConst()));
      }
      // The request has been answered, so there is nothing left to cancel, whichever form the
      // answer had.
      mPendingMessageName = XString();
    }
    break;
  default:
    break;
  }
  return QTextBrowser::event(e);
}

void TaskDetailsPane::openLink(QString const& iURL)
{
  // Only our own item links and web pages are followed; anything else in a stored text is not.
  if (NoteListView::IsAllowedLink(iURL))
    RovivevuRichTextEditControl::OpenLink(iURL);
  else
    Log() << "Refused to follow the link \"" << iURL.toUtf8().constData() << "\" of the task details";
  // The details are requested again whether the link was followed or refused.
  queueUpdateMessage();
}

QMenu* TaskDetailsPane::createPopupMenu(QPoint const&)
{
  auto* const menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("TaskDetailsMenu"));
  // The actions belong to the pane, so deleting the menu leaves them and their shortcuts intact.
  // Their marks are up to date because choose refreshes them on each change.
  menu->addActions({mAutomaticAction, mShowProjectDescriptionAction, mShowProjectProgressNotesAction,
                    mShowTaskDescriptionAction, mShowTaskProgressNotesAction, mShowProjectDescAndNotesAction,
                    mShowTaskDescAndNotesAction});
  return menu;
}

void TaskDetailsPane::contextMenuEvent(QContextMenuEvent* e)
{
  // The choices alone: the text edit's own entries are not offered.
  QMenu* const menu = createPopupMenu(e->pos());
  // exec returns only when the menu has closed, so the menu can be deleted right after it.
  menu->exec(e->globalPos());
  delete menu;
  e->accept();
}

void TaskDetailsPane::mouseReleaseEvent(QMouseEvent* e)
{
  // The link as the text holds it: a parsed address would lose the case of our own scheme.
  if (e->button() == Qt::LeftButton && !textCursor().hasSelection()) {
    QString const link = anchorAt(e->position().toPoint());
    if (!link.isEmpty()) {
      e->accept();
      emit linkClicked(link);
      // The base class does not see this release, so one click cannot be handled twice.
      return;
    }
  }
  QTextBrowser::mouseReleaseEvent(e);
}

void TaskDetailsPane::keyPressEvent(QKeyEvent* e)
{
  QTextCursor const cursor = textCursor();
  // In a text browser the Tab key moves to a link by selecting it, so a selection with an anchor's
  // format is the link in focus. Return or Enter then takes the same path as a click, through
  // linkClicked to openLink.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && cursor.hasSelection() &&
      cursor.charFormat().isAnchor()) {
    e->accept();
    emit linkClicked(cursor.charFormat().anchorHref());
    return;
  }
  QTextBrowser::keyPressEvent(e);
}
