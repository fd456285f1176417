// Contact tokens of a project: the texts that stand for its related contacts, their
// descriptions, their replacement in the project's texts, and the primary contact and
// originator of the project.
#include "objects/model/SmartIterator.h"
#include "utility/Stringer.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstring>

namespace {

// The relations that name one contact: their descriptions read in the singular.
bool isSingleContactRelation(char const* relation)
{
  for (char const* single : {WorkflowProject::kManager, WorkflowProject::kPrimary,
                             WorkflowProject::kOriginator, TaskSummary::kAssignedTo,
                             TaskSummary::kAssigner})
    if (std::strcmp(relation, single) == 0)
      return true;
  return false;
}

} // namespace

XString WorkflowProject::GetContactToken(char const* relation, char const* field)
{
  XString token("#");
  token << (relation ? relation : "");
  if (field)
    token << ":" << field;
  token << "#";
  return token;
}

XString WorkflowProject::GetContactTokenDescription(char const* label, char const* relation)
{
  XString text("The ");
  text << (label ? label : "") << " of the \"" << (relation ? relation : "")
       << "\" Related Contact.";
  return text;
}

void WorkflowProject::SetContactTokenValue(XString2XStringMap& map, bool describe,
                                           char const* relation, char const* field,
                                           char const* label, char const* value)
{
  XString const key = GetContactToken(relation, field);
  if (!describe) {
    map.setAt(key, value ? value : "", ",");
    return;
  }
  XString entry = GetContactTokenDescription(label, relation);
  if (relation && isSingleContactRelation(relation)) {
    entry.replace("(s)", "");
    entry.replace("(es)", "");
  }
  map.setAt(key, entry);
}

XString WorkflowProject::getJoinedContactIDs(char const* relation) const
{
  XStringList ids;
  getRelatedContactIDs(ids, relation);
  XString joined;
  for (uint32_t i = 0; i < ids.getLength(); ++i) {
    if (i > 0)
      joined << ",";
    joined << ids.getAtIndex(i);
  }
  return joined;
}

XString WorkflowProject::expandRelatedContactTokensIn(char const* relation, XString& text) const
{
  XString const byID = GetContactToken(relation, kContactID);
  XString const plain = GetContactToken(relation, nullptr);
  if (Stringer::Count(text, plain) == 0 && Stringer::Count(text, byID) == 0)
    return XString();
  XString const joined = getJoinedContactIDs(relation);
  Stringer::Replace(text, byID, joined);
  Stringer::Replace(text, plain, joined);
  return joined;
}

bool WorkflowProject::expandContact(XString& text, char const* relation, char const* firstName,
                                    char const* lastName) const
{
  expandRelatedContactTokensIn(relation, text);
  XString const first = GetContactToken(relation, kFirstName);
  XString const last = GetContactToken(relation, kLastName);
  if (Stringer::Count(text, first) == 0 && Stringer::Count(text, last) == 0)
    return false;
  Stringer::Replace(text, first, firstName ? firstName : "");
  Stringer::Replace(text, last, lastName ? lastName : "");
  return true;
}

bool WorkflowProject::expandTokensIn(XString& text) const
{
  XStringList relations;
  getRelatedContacts(relations);
  bool expanded = false;
  for (uint32_t i = 0; i < relations.getLength(); ++i)
    if (!expandRelatedContactTokensIn(relations.getAtIndex(i), text).isEmpty())
      expanded = true;
  return expanded;
}

bool WorkflowProject::expandTokensInProject(XString2XStringMap const& map, bool includeTasks,
                                            bool includeActions)
{
  XString description = getDescription();
  XString name = getProjectName();
  bool changed = Stringer::Replace(description, map);
  changed = Stringer::Replace(name, map) || changed;
  description.trim();
  name.trim();
  setProjectName(name);
  setDescription(description);
  if (includeTasks) {
    if (xcptref<SmartObject> const tasks = getChildWithName(kTasks)) {
      for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();) {
        xcptref<SmartObject> const task = it.next(nullptr);
        if (task && task->isDerivedFrom(WorkflowTask::GetType()))
          changed = modify(xcptref<WorkflowTask>(task))->expandTokensInTask(map, includeActions) ||
                    changed;
      }
    }
  }
  if (includeActions)
    changed = Action::ExpandTokensInActions(getChildWithName(kActions), map) || changed;
  return changed;
}

XString WorkflowProject::getPrimary() const
{
  return getXString(kProjectPrimary, "");
}

void WorkflowProject::setPrimary(char const* text)
{
  setValue(kProjectPrimary, text ? text : "");
}

void WorkflowProject::convertPrimary()
{
  if (!contacts)
    return;
  XString const primary = contacts->getXString(kPrimary, "");
  if (!primary.isEmpty())
    setPrimary(primary);
  modify(contacts)->makeOrphan();
}

XString WorkflowProject::getOriginatorFullName() const
{
  xcptref<SmartObject> const notes = getChildWithName(kNotes);
  if (!notes)
    return XString();
  for (SmartIterator it = notes->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const note = it.next(nullptr);
    if (note && note->isDerivedFrom(ProgressNote::GetType()) &&
        xcptref<ProgressNote>(note)->getAction() == ProgressNote::kProjectCreated)
      return note->getXString(ProgressNote::kFullName, "");
  }
  return XString();
}
