#include "profiles/Entities.h"

#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "profiles/MadeOnce.h"
#include "profiles/ProfilerRoot.h"
#include "utility/PTime.h"

#include <cstdint>

SMART_CLASS_REGISTRATION(Entities, false, 146)

char const* const Entities::kCreationDate = "CreationDate";
char const* const Entities::kEntityName = "EntityName";

namespace {

XString lowered(char const* name)
{
  XString text(name ? name : "");
  text.toLower();
  return text;
}

// SmartException 8 for a name that cannot be a branch of a path.
void checkMemberName(char const* name)
{
  SmartPath().addBranch(name);
}

} // namespace

bool Entities::write(char const*, GOODSinOut&)
{
  return true;
}

void Entities::addChild(char const* name, xcptref<SmartObject> child)
{
  {
    critical_section locked(directoryLock);
    SmartObject::addChild(lowered(name), child);
  }
  SmartData existing;
  if (!child->get(kCreationDate, existing))
    modify(child)->setValue(kCreationDate, PTime().getDateTime());
  if (!child->get(kEntityName, existing))
    modify(child)->setValue(kEntityName, name);
}

void Entities::addChildren(std::span<NamedChild const> children)
{
  addChildrenOneByOne(children);
}

xcptref<SmartObject> Entities::getChildWithName(char const* path) const
{
  SmartPath rest(path ? path : "");
  if (rest.getDepth() == 0)
    return nullptr;
  SmartPath member;
  rest.removeFirstBranch(&member);
  member.toLower();
  if (xcptref<SmartObject> found = lookUp(member, rest))
    return found;
  if (member.find(' ') < 0)
    return nullptr;
  member.replace(" ", "_");
  return lookUp(member, rest);
}

// Only the look-up in the directory's own children holds the lock: the objects below a member
// may be locked by a task that waits for the directory, and that task must not wait for us.
xcptref<SmartObject> Entities::lookUp(char const* member, SmartPath const& rest) const
{
  xcptref<SmartObject> found;
  {
    critical_section locked(directoryLock);
    found = SmartObject::getChildWithName(member);
  }
  if (!found || rest.getDepth() == 0)
    return found;
  return found->getChildWithName(rest);
}

XString Entities::keyOf(char const* name) const
{
  xcptref<SmartObject> const existing = getChildWithName(name);
  if (!existing)
    return XString(name);
  XString key;
  existing->getName(key);
  return key;
}

void Entities::setChildNode(char const* name, xcptref<SmartObject>& node)
{
  SmartObject::setChildNode(keyOf(name), node);
}

void Entities::setChildValue(char const* name, SmartData const& value)
{
  SmartObject::setChildValue(keyOf(name), value);
}

bool Entities::createMember(char const* name)
{
  checkMemberName(name);
  if (getChildWithName(name))
    return false;
  addChild(name, xcptref<SmartObject>(new SmartObject()));
  return true;
}

XString Entities::createUniqueMember(char const* name)
{
  checkMemberName(name);
  XString candidate(name);
  for (uint32_t n = 1; getChildWithName(candidate); ++n) {
    candidate = name;
    candidate << n;
  }
  createMember(candidate);
  return candidate;
}

void Entities::CreateNewMember(SmartManager& manager, XString first, XString last, XString& member,
                               XString& password)
{
  first.stripNonAlphaNumerics();
  last.stripNonAlphaNumerics();
  if (first.isEmpty() && last.isEmpty())
    throw HTTPexception(PConnection::k404notFound,
                        "Not Enough Information. You must enter a first or last name.");
  xcptref<SmartObject> directory = ProfilerRoot::GetEntities(manager);
  if (!directory)
    directory = ChildMadeOnce(ProfilerRoot::Get(manager), ProfilerRoot::kEntities, &Entities::Constructor);
  if (!directory->isOfType(GetType()))
    throw SmartException("The directory of member accounts is not an Entities object.", 12);
  member << first.getConst() << last.getConst();
  member.toLower();
  if (member.isEmpty())
    member = "00";
  XString const made = modify(xcptref<Entities>(directory))->createUniqueMember(member);
  member = made;
  password = XString::ContriveWord(4);
  ProfilerRoot::SetPasswordFor(manager, member, password);
}
