/*
 * Keeps an object's named children as members of a persistent B-tree and carries them to and from
 * text blocks. Insertion by name goes through memberFor, which builds the member and settles the
 * child's storage place and parent link before the tree takes it. Searches by name start at the
 * first match and follow the next links while the name stays the same; searches by type walk the
 * whole set. Changes of membership first make SmartChildLookup forget the set. Reading gathers a
 * block's children and adds them to the owner together, while writing walks the set and nests each
 * child one level deeper.
 */
#include "objects/model/SmartObjects.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartChildLookup.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartExportReader.h"
#include "objects/model/SmartIterator.h"
#include "platform/odb/object_monitor.h"
#include "utility/XString.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Calls step(member) for each member of the set, in name order.
template <typename Step>
void forEachMember(SmartObjects const& set, Step const& step)
{
  // iterate takes a plain function and one untyped argument, so the lambda captures nothing and
  // step travels as that argument by address.
  set.iterate([](ref<set_member> const& member, void const* argument) {
    (*static_cast<Step const*>(argument))(member);
  }, &step);
}

xcptref<SmartObject> childOf(ref<set_member> const& member)
{
  return xcptref<SmartObject>(member->obj.get_handle());
}

} // namespace

class_descriptor SmartObjects::self_class("SmartObjects", sizeof(SmartObjects), &pessimistic_scheme,
                                          &SmartObjects::Loader, nullptr, &B_tree::self_class, 0);

object* SmartObjects::Loader(object_handle* handle, class_descriptor& descriptor, size_t n)
{
  return new (descriptor, n) SmartObjects(handle, descriptor, n);
}

SmartObjects::SmartObjects(SmartObject* owner, uint8_t pageN) : B_tree(self_class, ref<object>(owner))
{
  set_page_parameter(pageN);
}

SmartObjects::SmartObjects(object_handle* handle, class_descriptor& descriptor, size_t n)
  : B_tree(handle, descriptor, n)
{
}

xcptref<SmartObject> SmartObjects::getParent() const
{
  return xcptref<SmartObject>(obj.lock().get_handle());
}

void SmartObjects::setNewParent(xcptref<SmartObject> owner)
{
  // Only this back reference changes. A child finds its parent through its member's set, so the
  // children linked here follow to the new owner without being modified.
  obj = ref<object>(owner.getHandle());
}

// The set's owner as the neighbour of the children made in memory that the set receives: read
// for the first such child only, and kept read while the insertion lasts.
class SmartObjects::Neighbour
{
public:
  explicit Neighbour(SmartObjects const& set) : set(set) {}

  // The owner's image when the owner is stored; null otherwise.
  SmartObject const* stored()
  {
    if (!looked) {
      // Noted before the owner is read, because finding no stored owner is an answer too and must
      // not be looked for again with each child.
      looked = true;
      xcptref<SmartObject> const parent = set.getParent();
      if (parent) {
        reading.emplace(parent);
        if (!(*reading)->get_database())
          reading.reset();
      }
    }
    return reading ? reading->get() : nullptr;
  }

private:
  SmartObjects const& set;
  bool looked = false;
  std::optional<xcptref<SmartObject>::ReadAccess> reading;
};

ref<set_member> SmartObjects::memberFor(char const* name, xcptref<SmartObject> const& child,
                                        Neighbour& owner) const
{
  ref<set_member> member = set_member::create(ref<object>(child.getHandle()), name);
  bool inMemory = false;
  bool orphan = false;
  {
    // This read access ends with the block, before write access to the same child is asked for. A
    // stored child that already has a parent needs no change and is never opened for writing here.
    xcptref<SmartObject>::ReadAccess reading(child);
    inMemory = !reading->get_database();
    orphan = !reading->hasParent();
  }
  SmartObject const* neighbour = inMemory ? owner.stored() : nullptr;
  if (neighbour || orphan) {
    xcptref<SmartObject>::WriteAccess changing(child);
    if (neighbour)
      changing->cluster_with(neighbour);
    if (orphan)
      changing->adoptOrphan(member, false);
  }
  return member;
}

void SmartObjects::insert(char const* name, xcptref<SmartObject> child)
{
  // Taken once for the whole insertion: every access on its way then finds it held.
  monitor_section locked(object_monitor::global_cs);
  // Declared after the lock, so it is destroyed first: the read access to the owner ends while the
  // lock is still held.
  Neighbour owner(*this);
  insert(memberFor(name, child, owner));
}

void SmartObjects::insert(std::span<SmartObject::NamedChild const> children)
{
  monitor_section locked(object_monitor::global_cs);
  SmartChildLookup::Forget(hnd);
  Neighbour owner(*this);
  size_t next = 0;
  // Gives the tree one member per call and null when the children run out, at once for an empty
  // span. Each member is made only when asked for, so a child that fails does so after the earlier
  // ones were handed over.
  insert_each([&]() -> ref<set_member> {
    if (next == children.size())
      return nullptr;
    SmartObject::NamedChild const& named = children[next++];
    return memberFor(named.name, named.child, owner);
  });
}

void SmartObjects::insert(ref<set_member> const& member)
{
  // Forgetting comes before the change, so no remembered lookup outlives a change that breaks off
  // halfway.
  SmartChildLookup::Forget(hnd);
  B_tree::insert(member);
}

void SmartObjects::remove(ref<set_member> const& member)
{
  SmartChildLookup::Forget(hnd);
  B_tree::remove(member);
}

// Only the members of that name are searched: a membership of the child under another name is
// not the one asked for.
void SmartObjects::deleteChild(char const* name, xcptref<SmartObject> child)
{
  // Members of one name lie side by side, so the search ends at the first other name. With a to x,
  // b to x, b to y and c to y, deleting y under b passes the first b and removes the second. One
  // call removes one membership at most.
  for (ref<set_member> member = find(name); member && member->compare(name) == 0;
       member = member->next.lock()) {
    if (member->obj.get_handle() == child.getHandle()) {
      remove(member);
      return;
    }
  }
}

void SmartObjects::deleteChildren()
{
  while (first) {
    ref<set_member> const member = first;
    xcptref<SmartObject> const child = childOf(member);
    // A child may sit in several sets, so it is orphaned only when this very member is its parent
    // link; a link into another set stays.
    if (child && child->mParentLink == member)
      modify(child)->makeOrphan();
    remove(member);
    // The loop ends only when first becomes null. A member that remove could not take out would
    // stay first and keep it running forever, hence the exception.
    if (first == member)
      throw SmartException("A child set is damaged: its first member does not belong to it.", 0);
  }
}

xcptref<SmartObject> SmartObjects::getWithName(char const* name) const
{
  ref<set_member> const member = find(name);
  return member ? childOf(member) : xcptref<SmartObject>();
}

// out must be a different set: a new member goes after those of its name, so inserting into the
// set being walked would keep giving the loop another member to visit.
uint32_t SmartObjects::getWithName(char const* name, xcptref<SmartObjects> out) const
{
  uint32_t found = 0;
  for (ref<set_member> member = find(name); member && member->compare(name) == 0;
       member = member->next.lock()) {
    modify(out)->insert(name, childOf(member));
    ++found;
  }
  return found;
}

xcptref<SmartObject> SmartObjects::getOfType(char const* type) const
{
  xcptref<SmartObject> found;
  forEachMember(*this, [&](ref<set_member> const& member) {
    // The walk is not cut short, so after the first match the remaining members are passed over
    // without looking at their children.
    if (!found) {
      xcptref<SmartObject> child = childOf(member);
      if (child->isOfType(type))
        found = child;
    }
  });
  return found;
}

uint32_t SmartObjects::getOfType(char const* type, xcptref<SmartObjects> out) const
{
  uint32_t found = 0;
  forEachMember(*this, [&](ref<set_member> const& member) {
    xcptref<SmartObject> const child = childOf(member);
    if (child->isOfType(type)) {
      XString name;
      child->getName(name);
      modify(out)->insert(name, child);
      ++found;
    }
  });
  return found;
}

// Counts derived classes too, unlike getOfType, which wants the exact class: one child of type and
// two of a class derived from it give 3 here and 1 there.
uint32_t SmartObjects::getNumOfType(char const* type) const
{
  uint32_t found = 0;
  forEachMember(*this, [&](ref<set_member> const& member) {
    if (childOf(member)->isDerivedFrom(type))
      ++found;
  });
  return found;
}

uint32_t SmartObjects::getNumWithName(char const* name) const
{
  uint32_t found = 0;
  for (ref<set_member> member = find(name); member && member->compare(name) == 0;
       member = member->next.lock())
    ++found;
  return found;
}

void SmartObjects::iterateChildren(SmartObject::ChildFn fn, void const* data) const
{
  iterateChildren(SmartObject::ChildCallback{fn, nullptr, nullptr, data});
}

void SmartObjects::iterateChildren(void* object, SmartObject::ChildMethod fn, void const* data) const
{
  iterateChildren(SmartObject::ChildCallback{nullptr, object, fn, data});
}

// The name is a copy that lives for one call, so a callback that wants to keep it must copy it.
void SmartObjects::iterateChildren(SmartObject::ChildCallback const& callback) const
{
  forEachMember(*this, [&](ref<set_member> const& member) {
    XString name;
    SmartIterator::CopyKey(member, name);
    callback(name, childOf(member));
  });
}

void SmartObjects::collectChildren(std::vector<SmartObject::NamedChild>& children) const
{
  // Members are appended to what the vector already holds: with 3 entries there and 5 members
  // here, room is made for 8.
  children.reserve(children.size() + get_number_of_members());
  forEachMember(*this, [&](ref<set_member> const& member) {
    SmartObject::NamedChild& named = children.emplace_back();
    SmartIterator::CopyKey(member, named.name);
    named.child = childOf(member);
    named.member = member.get_handle();
  });
}

bool SmartObjects::Write(xcptref<SmartObjects> const& set, char const* name, PInOut& out)
{
  // Tested before the null check, so such a stream is also told about a null set.
  if (out.isDerivedFrom(GOODSinOut::GetType()))
    return static_cast<GOODSinOut&>(out).write(name, set);
  if (!set)
    return true;
  bool const opened = out.write(name, XString("{"));
  out.indentIn();
  set->iterateChildren(&SmartObject::Write, &out);
  out.indentOut();
  // The closing line is written first and opened is tested after it, so a failed opening line does
  // not leave out the closing one.
  return out.write("}") && opened;
}

namespace {

// The children of a block being read, added to their owner together once the block ends (or
// breaks off), with the members of the children that name themselves taken as their parent link.
class ReadChildren
{
public:
  explicit ReadChildren(SmartObject* owner) : owner(owner) {}

  void add(XString const& name, xcptref<SmartObject> const& child, bool named)
  {
    if (named)
      namedOnes.push_back(name);
    children.push_back(SmartObject::NamedChild{name, child});
  }

  // A child that could not be added is shattered: nothing else would break its links apart.
  void addToOwner()
  {
    if (children.empty())
      return;
    std::vector<SmartObject::NamedChild> adding;
    // Both lists are emptied before the owner is touched, so a failed attempt cannot hand the same
    // children over a second time.
    adding.swap(children);
    std::vector<XString> naming;
    naming.swap(namedOnes);
    try {
      xcptref<SmartObject>::WriteAccess owning(owner);
      owning->addChildren(adding);
      for (XString const& name : naming)
        owning->becomeParentOf(name);
    } catch (...) {
      for (SmartObject::NamedChild const& named : adding) {
        // A child that has a parent by now was adopted and stays. If the third of three fails, the
        // first two are kept and only the third is shattered.
        if (!named.child->hasParent())
          modify(named.child)->shatter();
      }
      throw;
    }
  }

private:
  SmartObject* owner;
  std::vector<SmartObject::NamedChild> children;
  std::vector<XString> namedOnes;
};

} // namespace

// Each round starts on a child's line, whose key names the class. Every way out after the "{" line
// first adds the children already read, whether the block ended, broke off or threw.
PInOut::Status SmartObjects::Read(SmartObject* owner, PInOut& in, uint8_t)
{
  PInOut::Status status = in.readLine();
  if (status != PInOut::kOK)
    return status;
  ReadChildren read(owner);
  for (;;) {
    if (in.isCmd("}")) {
      read.addToOwner();
      return in.readLine();
    }
    xcptref<SmartObject> child;
    bool whole = false;
    try {
      child = SmartObject::CreateOfType(in.getKey());
      if (child) {
        XString name;
        {
          // Its scope ends before the child is named and noted, so the block covers only the
          // reading of the child itself.
          SmartExportReader::Block const block(in);
          in.read(name);
          whole = SmartExportReader::ReadNewObject(child, in);
        }
        if (whole) {
          XString ownName;
          child->getName(ownName);
          // The child's own name, once read, takes precedence over the one on its line, and
          // addToOwner then also calls becomeParentOf for it.
          bool const named = !ownName.isEmpty();
          read.add(named ? ownName : name, child, named);
        }
      }
    } catch (...) {
      // Not added: nothing else would break the child's links apart.
      if (child)
        modify(child)->shatter();
      read.addToOwner();
      throw;
    }
    // whole is still false both when no object could be created for the class and when the child's
    // block broke off, so the two share this exit.
    if (!whole) {
      read.addToOwner();
      return PInOut::kError;
    }
  }
}
