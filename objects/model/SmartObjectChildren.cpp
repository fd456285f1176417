// The children of a persistent object: adding, unique names, links into several parents,
// finding by name, path or type, counting and walking.
#include "objects/model/SmartObject.h"

#include "objects/model/FreeSuffix.h"
#include "objects/model/SmartChildLookup.h"
#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartValue.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/persistent_string.h"
#include "platform/odb/transaction.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Names shorter than this are made unique by probing, longer ones by one ordered walk.
constexpr size_t kProbedNameLength = 7;

// The signal with which the walk of getChildName stops at the child it looks for; no other
// failure of the walk is taken for a name.
class ChildAtIndexFound : public XException
{
public:
  explicit ChildAtIndexFound(char const* name) : XException(name) {}
};

// Whether the referenced object is a SmartObject (a reference member may refer to a persistent
// string, or to the tree of a string list).
bool refersToSmartObject(xcptref<SmartObject> const& referenced)
{
  read_guard<object> image(referenced.getHandle());
  return SmartObject::self_class.is_superclass_of(image->cls);
}

SmartClassDescriptor const* descriptorOf(object const& image)
{
  return dynamic_cast<SmartClassDescriptor const*>(image.cls);
}

} // namespace

void SmartObject::refuseBadChild(char const* name, xcptref<SmartObject> const& child) const
{
  if (!name || !*name) {
    SmartPath path;
    GetPath(xcptref<SmartObject>(const_cast<SmartObject*>(this)), path);
    throw SmartException("Cannot add a SmartObject to \"", 0)
        << path << "\" because no child name was specified.";
  }
  char const separator = SmartPath::GetSeparator();
  if (std::strchr(name, separator))
    throw SmartException("The name \"", 0) << name << "\" cannot contain the character " << separator;
  if (child.isNull())
    ThrowBadRef("NULL SmartRef read dereference");
}

xcptref<SmartObjects> const& SmartObject::childSet()
{
  if (!mChildren)
    mChildren = new SmartObjects(this, getPageN());
  return mChildren;
}

void SmartObject::addChild(char const* name, xcptref<SmartObject> child)
{
  refuseBadChild(name, child);
  modify(childSet())->insert(name, child);
}

void SmartObject::addChildren(std::span<NamedChild const> children)
{
  size_t accepted = 0;
  try {
    for (; accepted < children.size(); ++accepted)
      refuseBadChild(children[accepted].name, children[accepted].child);
  } catch (...) {
    if (accepted > 0)
      modify(childSet())->insert(children.first(accepted));
    throw;
  }
  if (accepted > 0)
    modify(childSet())->insert(children);
}

void SmartObject::addChildrenOneByOne(std::span<NamedChild const> children)
{
  for (NamedChild const& named : children)
    addChild(named.name, named.child);
}

void SmartObject::addChildrenTo(xcptref<SmartObject> target) const
{
  std::vector<NamedChild> children;
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull();) {
    NamedChild named;
    named.child = it.next(&named.name);
    children.push_back(std::move(named));
  }
  if (!children.empty())
    modify(target)->addChildren(children);
}

XString SmartObject::addUniqueChild(char const* name, xcptref<SmartObject> child)
{
  XString unique = getUniqueChildName(name);
  addChild(unique, child);
  return unique;
}

// Suffixes are taken from 0 or 1 upwards without many holes, so a short name probes with
// hasChild (FirstFreeSuffix). A long name walks the children whose names begin with it and "_"
// and takes the number after the largest one.
XString SmartObject::getUniqueChildName(char const* name) const
{
  if (!hasChild(name))
    return XString(name);
  auto taken = [&](int64_t i) {
    return hasChild(SmartMember::GetElementName(name, static_cast<uint32_t>(i)));
  };
  if (std::strlen(name) < kProbedNameLength)
    return SmartMember::GetElementName(name, static_cast<uint32_t>(FirstFreeSuffix(taken)));
  XString prefix(name);
  prefix << '_';
  int64_t largest = -1;
  if (mChildren) {
    for (ref<set_member> member = mChildren->findGE(prefix); member; member = member->next.lock()) {
      XString key;
      SmartIterator::CopyKey(member, key);
      if (!key.startsWith(prefix))
        break;
      uint32_t index = 0;
      SmartMember::FromElementName(key, nullptr, &index);
      if (index > largest)
        largest = index;
    }
  }
  return SmartMember::GetElementName(name, static_cast<uint32_t>(largest + 1));
}

XString SmartObject::addUniqueToParents(char const* name, xcptref<SmartObject> parents,
                                        xcptref<SmartObject> primary)
{
  xcptref<SmartObject> const self(this);
  // A scratch object that links every child of every parent, so that the name is unique in all.
  xcptref<SmartObject> const scratch(new SmartObject());
  for (SmartIterator it = parents->getIterToFirstAbstractChild(); !it.isNull();)
    it.next(nullptr)->addChildrenTo(scratch);
  XString unique;
  {
    xcptref<SmartObject>::WriteAccess links(scratch);
    unique = links->addUniqueChild(name, self);
    links->deleteChildren();
    // Drops the emptied set, which refers back to the scratch object and would keep it alive.
    links->shatter();
  }
  if (primary.isNull())
    primary = parents->getFirstAbstractChild(nullptr);
  {
    xcptref<SmartObject>::WriteAccess owner(primary);
    owner->addChild(unique, self);
    owner->becomeParentOf(unique);
  }
  for (SmartIterator it = parents->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const parent = it.next(nullptr);
    if (!(parent == primary))
      modify(parent)->addChild(unique, self);
  }
  return unique;
}

xcptref<SmartObject> SmartObject::CreateCollectionFrom(XStringList const& names)
{
  xcptref<SmartObject> const collection(new SmartObject());
  xcptref<SmartObject>::WriteAccess adding(collection);
  for (uint32_t i = 0; i < names.getLength(); ++i)
    adding->addChild(names.getAtIndex(i), xcptref<SmartObject>(new SmartObject()));
  return collection;
}

void SmartObject::becomeParentOf(char const* name) const
{
  if (!mChildren)
    return;
  ref<set_member> const member = mChildren->find(name);
  if (!member)
    return;
  xcptref<SmartObject> const child(member->obj.get_handle());
  if (!(child->mParentLink == member))
    modify(child)->adoptOrphan(member, true);
}

void SmartObject::adoptOrphan(ref<set_member> const& member, bool force)
{
  if (force || !mParentLink || !mParentLink->owner)
    mParentLink = member;
}

void SmartObject::makeOrphan()
{
  mParentLink = nullptr;
}

void SmartObject::bequeathChildren(xcptref<SmartObject>& heir)
{
  modify(heir)->mChildren = mChildren;
  if (mChildren)
    modify(mChildren)->setNewParent(heir);
  mChildren = nullptr;
}

// A single name is a reference member of that name when the class declares one; the levels
// above the last are always looked up among the children.
// A single name, the common case, is looked up as given, without copying it into a path.
xcptref<SmartObject> SmartObject::getChildWithName(char const* path) const
{
  if (!path || !*path)
    return nullptr;
  bool const single = !std::strchr(path, SmartPath::GetSeparator());
  if (single) {
    SmartClassDescriptor const* descriptor = descriptorOf(*this);
    SmartFieldDescriptor const* field = descriptor ? descriptor->findField(path) : nullptr;
    if (field && field->getType() == fld_reference) {
      if (field->isForClass(&String::self_class))
        return nullptr;
      xcptref<SmartObject> referenced;
      field->copyFrom(this, referenced, path);
      return referenced && refersToSmartObject(referenced) ? referenced : nullptr;
    }
  }
  if (!mChildren)
    return nullptr;
  if (single)
    return firstChildNamed(path);
  SmartPath rest(path);
  SmartPath first;
  rest.removeFirstBranch(&first);
  xcptref<SmartObject> const child = firstChildNamed(first);
  return child ? child->getChildWithName(rest) : nullptr;
}

xcptref<SmartObject> SmartObject::firstChildNamed(char const* name) const
{
  if (!mChildren)
    return nullptr;
  xcptref<SmartObject> child;
  if (SmartChildLookup::Find(mChildren.getHandle(), name, child))
    return child;
  return mChildren->getWithName(name);
}

xcptref<SmartObject> SmartObject::getChildWithNameNoFail(char const* name, char const* type)
{
  xcptref<SmartObject> child = getChildWithName(name);
  if (child)
    return child;
  child = CreateOfType(type ? type : GetType());
  addChild(name, child);
  return child;
}

xcptref<SmartObject> SmartObject::LookUpChildToAdd(xcptref<SmartObject> const& node, char const* name)
{
  size_t mark;
  {
    monitor_section locked(object_monitor::global_cs);
    mark = task_transaction::current().lock_count();
  }
  // What this lookup read (the node's set of children) and the node itself go back; other locks
  // that the caller held before stay, as what it read under them must not change.
  auto const giveBackLookUp = [mark, &node] {
    monitor_section locked(object_monitor::global_cs);
    task_transaction::current().give_back_read_locks(mark, node.getHandle());
  };
  if (xcptref<SmartObject> found = node->getChildWithName(name))
    return found;
  giveBackLookUp();
  xcptref<SmartObject>::WriteAccess locked(node);
  xcptref<SmartObject> found = locked->getChildWithName(name);
  // Adding writes the set of children, which the node's write lock now keeps for this task.
  if (!found)
    giveBackLookUp();
  return found;
}

bool SmartObject::hasChild(char const* path) const
{
  return !getChildWithName(path).isNull();
}

xcptref<SmartObject> SmartObject::getChildOfType(char const* type) const
{
  return mChildren ? mChildren->getOfType(type) : nullptr;
}

uint32_t SmartObject::getChildrenOfType(char const* type, xcptref<SmartObjects> out) const
{
  return mChildren ? mChildren->getOfType(type, out) : 0;
}

xcptref<SmartObject> SmartObject::getFirstAbstractChild(XString* name) const
{
  return getIterToFirstAbstractChild().get(name);
}

xcptref<SmartObject> SmartObject::getLastAbstractChild(XString* name) const
{
  return getIterToLastAbstractChild().get(name);
}

XString SmartObject::getChildName(uint32_t index) const
{
  if (index >= getNumChildren())
    SmartException::ThrowNonExistentPath(XString(index, false));
  uint32_t countdown = index;
  try {
    iterateChildren(GetChildAtIndex, &countdown);
  } catch (ChildAtIndexFound const& found) {
    return XString(found.what());
  }
  return XString();
}

void SmartObject::GetChildAtIndex(char const* name, xcptref<SmartObject>, void const* counter)
{
  uint32_t& countdown = *static_cast<uint32_t*>(const_cast<void*>(counter));
  if (countdown == 0)
    throw ChildAtIndexFound(name);
  --countdown;
}

void SmartObject::getChildNames(XStringList& names) const
{
  iterateChildren(AddChildName, &names);
}

void SmartObject::AddChildName(char const* name, xcptref<SmartObject>, void const* list)
{
  static_cast<XStringList*>(const_cast<void*>(list))->addLast(name);
}

uint32_t SmartObject::getNumChildren() const
{
  SmartClassDescriptor const* descriptor = descriptorOf(*this);
  return (descriptor ? descriptor->getNumDataMembers() : 0) + getNumAbstractChildren();
}

uint32_t SmartObject::getNumAbstractChildren() const
{
  return mChildren ? static_cast<uint32_t>(mChildren->get_number_of_members()) : 0;
}

uint32_t SmartObject::getNumChildrenOfType(char const* type) const
{
  return mChildren ? mChildren->getNumOfType(type) : 0;
}

void SmartObject::iterateChildren(ChildFn fn, void const* data) const
{
  iterateMembersAsChildren(fn, data);
  iterateAbstractChildren(fn, data);
}

void SmartObject::iterateChildren(void* object, ChildMethod fn, void const* data) const
{
  iterateMembersAsChildren(object, fn, data);
  iterateAbstractChildren(object, fn, data);
}

void SmartObject::iterateAbstractChildren(ChildFn fn, void const* data) const
{
  if (mChildren)
    mChildren->iterateChildren(fn, data);
}

void SmartObject::iterateAbstractChildren(void* object, ChildMethod fn, void const* data) const
{
  if (mChildren)
    mChildren->iterateChildren(object, fn, data);
}

void SmartObject::collectAbstractChildren(std::vector<NamedChild>& children) const
{
  if (mChildren)
    mChildren->collectChildren(children);
}

void SmartObject::iterateMembersAsChildren(ChildFn fn, void const* data) const
{
  walkMembersAsChildren(ChildCallback{fn, nullptr, nullptr, data});
}

void SmartObject::iterateMembersAsChildren(void* object, ChildMethod fn, void const* data) const
{
  walkMembersAsChildren(ChildCallback{nullptr, object, fn, data});
}

void SmartObject::walkMembersAsChildren(ChildCallback const& callback) const
{
  SmartClassDescriptor const* descriptor = descriptorOf(*this);
  if (!descriptor)
    return;
  struct Walk
  {
    SmartObject const* self;
    ChildCallback const* callback;
  } const walk{this, &callback};
  descriptor->iterateFields(
      [](SmartFieldDescriptor const& field, void const* w) {
        auto const* step = static_cast<Walk const*>(w);
        return step->self->iterateAsChild(field, step->callback);
      },
      &walk, true);
}

// A text array is one child; any other array is one child per item, named by element name.
bool SmartObject::iterateAsChild(SmartFieldDescriptor const& field, void const* callback) const
{
  auto const& call = *static_cast<ChildCallback const*>(callback);
  uint32_t const items = field.isNullTerminated() ? 1 : field.getNumItems();
  XString fieldName;
  field.getName(fieldName);
  for (uint32_t i = 0; i < items; ++i) {
    XString const name = items > 1 ? SmartMember::GetElementName(fieldName, i) : fieldName;
    if (field.getType() == fld_reference && !field.isForClass(&String::self_class)) {
      xcptref<SmartObject> referenced;
      field.copyFrom(this, referenced, name);
      if (referenced && refersToSmartObject(referenced)) {
        call(name, referenced);
        continue;
      }
    }
    // Any other member is shown as a value node that lives only for the call.
    SmartData value;
    get(name, value);
    xcptref<SmartObject> const node = SmartValue::CreateValue(value);
    ref<set_member> label;
    {
      xcptref<SmartObject>::WriteAccess named(node);
      named->setName(name);
      label = named->mParentLink;
    }
    call(name, node);
    // The node and its name refer to each other; unless the callback linked the node
    // somewhere, the name goes so that both are freed.
    if (node->mParentLink == label)
      modify(node)->makeOrphan();
  }
  return true;
}

SmartIterator SmartObject::getIterToFirstAbstractChild() const
{
  return mChildren ? SmartIterator(mChildren->first) : SmartIterator();
}

SmartIterator SmartObject::getIterToLastAbstractChild() const
{
  return mChildren ? SmartIterator(mChildren->last) : SmartIterator();
}

SmartIterator SmartObject::getIterTo(char const* name) const
{
  return mChildren ? SmartIterator(mChildren->find(name)) : SmartIterator();
}

SmartIterator SmartObject::getIterToOrAfter(char const* name) const
{
  return mChildren ? SmartIterator(mChildren->findGE(name)) : SmartIterator();
}
