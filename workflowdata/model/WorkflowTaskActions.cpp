// The actions and progress notes of a task, its tokens and the links to its web form.
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "utility/PInOut.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowTask.h"

#include <limits>

namespace {

char const* const kFormLinkDescription = "The form link associated with this task";
char const* const kFormPage =
    "/dadavediVurara?page=beginSession&vendor=Tormix&expert=DadavediVurara&function=showForm&submissionID=";
char const* const kShortFormPage = "/gof?";

// The child as an action, null when it is none.
xcptref<Action> asAction(xcptref<SmartObject> const& child)
{
  if (child && child->isDerivedFrom(Action::GetType()))
    return xcptref<Action>(child);
  return nullptr;
}

xcptref<ProgressNote> asNote(xcptref<SmartObject> const& child)
{
  if (child && child->isDerivedFrom(ProgressNote::GetType()))
    return xcptref<ProgressNote>(child);
  return nullptr;
}

} // namespace

xcptref<SmartObject> WorkflowTask::getCollectionNoFail(char const* name)
{
  return getChildWithNameNoFail(name, nullptr);
}

uint32_t WorkflowTask::countChildrenOf(char const* name) const
{
  xcptref<SmartObject> const collection = getChildWithName(name);
  return collection ? collection->getNumChildren() : 0;
}

xcptref<SmartObject> WorkflowTask::getActions() const
{
  return getChildWithName(kActions);
}

xcptref<SmartObject> WorkflowTask::getActionsNoFail()
{
  return getCollectionNoFail(kActions);
}

uint32_t WorkflowTask::getNumActions() const
{
  return countChildrenOf(kActions);
}

bool WorkflowTask::hasActions() const
{
  return getNumActions() > 0;
}

xcptref<SmartObject> WorkflowTask::getActionOfType(uint8_t type, int start) const
{
  xcptref<SmartObject> const actions = getActions();
  if (!actions)
    return nullptr;
  for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<Action> const action = asAction(it.next(nullptr));
    if (action && action->getActionType() == type &&
        (start < 0 || action->getStartTime() == static_cast<uint8_t>(start)))
      return action;
  }
  return nullptr;
}

bool WorkflowTask::hasActionsWithStartType(uint8_t start) const
{
  xcptref<SmartObject> const actions = getActions();
  if (!actions)
    return false;
  for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<Action> const action = asAction(it.next(nullptr));
    if (action && action->getStartTime() == start)
      return true;
  }
  return false;
}

void WorkflowTask::getActionsWithStartType(xcptref<SmartObject> target, uint8_t start) const
{
  xcptref<SmartObject> const actions = getActions();
  if (!target || !actions)
    return;
  for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<Action> const action = asAction(it.next(&name));
    if (action && action->getStartTime() == start)
      modify(target)->addChild(name, action->deepClone(true));
  }
}

bool WorkflowTask::hasDblClickActions() const
{
  return hasActionsWithStartType(Action::kTaskDblClicked);
}

void WorkflowTask::getDblClickActions(xcptref<SmartObject> target) const
{
  getActionsWithStartType(target, Action::kTaskDblClicked);
}

xcptref<SmartObject> WorkflowTask::getNotes() const
{
  return getChildWithName(kNotes);
}

xcptref<SmartObject> WorkflowTask::getNotesNoFail()
{
  return getCollectionNoFail(kNotes);
}

uint32_t WorkflowTask::getNumNotes() const
{
  return countChildrenOf(kNotes);
}

void WorkflowTask::addNote(xcptref<SmartObject> note)
{
  XString const name(PTime().getDateTime(), false);
  modify(getNotesNoFail())->addUniqueChild(name, note);
}

xcptref<ProgressNote> WorkflowTask::addNote(ProgressNote::Action action, PTime const& date,
                                            char const* comments, double timeSpent, char const* addedBy)
{
  xcptref<ProgressNote> const note(
      new ProgressNote(xcptref<SmartObject>(this), action, date, comments, timeSpent, addedBy));
  addNote(xcptref<SmartObject>(note));
  return note;
}

void WorkflowTask::addNotesTo(xcptref<SmartObject> target) const
{
  xcptref<SmartObject> const notes = getNotes();
  if (!notes)
    return;
  for (SmartIterator it = notes->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const note = it.next(&name);
    modify(target)->addChild(name, note);
  }
}

xcptref<ProgressNote> WorkflowTask::getMostRecentNoteWithComments() const
{
  xcptref<SmartObject> const notes = getNotes();
  if (!notes)
    return nullptr;
  for (SmartIterator it = notes->getIterToLastAbstractChild(); !it.isNull();) {
    xcptref<ProgressNote> const note = asNote(it.back(nullptr));
    if (note && !note->getComments().isEmpty())
      return note;
  }
  return nullptr;
}

bool WorkflowTask::hasProgressNoteComments() const
{
  return !getMostRecentNoteWithComments().isNull();
}

bool WorkflowTask::wasLastNoteOfCategory(ProgressNote::Action action) const
{
  xcptref<SmartObject> const notes = getNotes();
  xcptref<ProgressNote> const last = asNote(notes ? notes->getLastAbstractChild(nullptr) : nullptr);
  return last && last->getAction() == action;
}

void WorkflowTask::setNotes(char const*)
{
}

bool WorkflowTask::expandTokensInTask(XString2XStringMap const& tokens, bool withActions)
{
  XString text = getDescription();
  XString name = getTaskName();
  bool changed = Stringer::Replace(text, tokens);
  changed = Stringer::Replace(name, tokens) || changed;
  setTaskName(name);
  setDescription(text);
  if (withActions)
    changed = Action::ExpandTokensInActions(getActions(), tokens) || changed;
  return changed;
}

void WorkflowTask::getTokenList(XString2XStringMap& tokens) const
{
  tokens.setAt(kFormLinkToken, kFormLinkDescription, nullptr);
}

XString WorkflowTask::getGunk(xcptref<SmartObject> project) const
{
  if (!project)
    return XString();
  XString plain = getAssignedTo(false);
  XString name;
  getName(name);
  XString projectName;
  project->getName(projectName);
  plain << "~" << name.getConst() << "~" << projectName.getConst();
  PInOut::Obfuscate(plain.get(), MgunkIndex);
  // The text's bytes without its terminator.
  Buffer scrambled;
  scrambled.copyFrom(plain.getConst(), plain.getLength());
  Buffer encoded;
  scrambled.copyToBase64(encoded, std::numeric_limits<uint32_t>::max());
  XString token(encoded.getConst());
  token.trim();
  token.replace("/", "-");
  return token;
}

XString WorkflowTask::getFormURL(char const*, xcptref<SmartObject> project) const
{
  XString const token = getGunk(project);
  if (token.isEmpty())
    return token;
  XString url = ServerComm::GetSecureURLprefix();
  url << kFormPage << token.getConst();
  return url;
}

XString WorkflowTask::getFormShortURL(xcptref<SmartObject> project) const
{
  XString const token = getGunk(project);
  if (token.isEmpty())
    return token;
  XString url = ServerComm::GetSecureURLprefix();
  url << kShortFormPage << token.getConst();
  return url;
}
