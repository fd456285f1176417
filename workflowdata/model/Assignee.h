#pragma once
// Assignee: the base of the assignees of a task (a member, a group, a contact, the same as
// another task). A task holds one as its child "Assignee", a pending transfer as its child
// "TransferAssignee". A plain Assignee declares no field and answers as "nobody".
//
// The project argument of the operations is the project through which an assignee that follows
// another task of the project is resolved; it may be null and only that kind reads it. The
// visited map holds the task positions (decimal texts) already passed along such a chain.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

class XString2XStringMap;

class Assignee : public SmartObject
{
  SMART_CLASS(Assignee, SmartObject)

public:
  // The assigned-to text; empty here.
  virtual XString getAssignee(xcptref<SmartObject> project) const;
  // The stored text, without resolving through a project.
  XString getAssignee() const;
  // Fills group and department of a group assignee and returns true; false (both texts
  // unchanged) for any other.
  virtual bool getGroup(xcptref<SmartObject> project, XString& group, XString& department) const;
  virtual bool isContact() const;
  virtual bool isGroup(xcptref<SmartObject> project, XString2XStringMap* visited) const;
  virtual bool isIndividual(xcptref<SmartObject> project, XString2XStringMap* visited) const;
  // Whether the assignee was chosen through a contact.
  virtual bool wasContact() const;
};
