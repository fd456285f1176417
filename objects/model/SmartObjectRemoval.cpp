// Taking children out of the tree: one by name, by reference or under an iterator, several by
// name, type or test, and the breaking up of whole branches; touching objects for a transaction.
#include "objects/model/SmartObject.h"

#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartCollector.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartPath.h"
#include "platform/odb/persistent_string.h"
#include "utility/XStringList.h"

namespace {

// The shatters running on this task, innermost first, linked through their frames. A link back
// to one of them (an object may be linked under any other) is skipped instead of being entered
// again and again. The task keeps only a plain pointer, which nothing destroys: a shatter that
// runs while the task's storage is being torn down (an outbox emptied at the end of the process)
// finds it as sound as ever.
class ShatterInProgress
{
public:
  explicit ShatterInProgress(object_handle const* handle) : handle(handle), outer(innermost) { innermost = this; }
  ~ShatterInProgress() { innermost = outer; }
  ShatterInProgress(ShatterInProgress const&) = delete;
  ShatterInProgress& operator=(ShatterInProgress const&) = delete;

  static bool IsRunningFor(object_handle const* handle)
  {
    for (ShatterInProgress const* running = innermost; running; running = running->outer)
      if (running->handle == handle)
        return true;
    return false;
  }

private:
  object_handle const* const handle;
  ShatterInProgress const* const outer;
  static thread_local ShatterInProgress const* innermost;
};

thread_local ShatterInProgress const* ShatterInProgress::innermost = nullptr;

// A caller that hands a path where one name belongs (or the reverse) has a bug of its own.
[[noreturn]] void throwMisuse(char const* operation, char const* name)
{
  throw SmartException("An internal program occurred: ", 6)
      << operation << "(\"" << (name ? name : "")
      << "\") called.  Record this error and report this to your program vendor.";
}

bool holds(SmartIterator const& it, xcptref<SmartObject> const& child)
{
  return it.getMember()->obj.get_handle() == child.getHandle();
}

bool isNamed(SmartIterator const& it, char const* name)
{
  return it.getMember()->compare(name) == 0;
}

// Removes the member of self that holds child under name; false when there is none.
bool removeMember(SmartObject& self, char const* name, xcptref<SmartObject> const& child)
{
  for (SmartIterator it = self.getIterTo(name); !it.isNull() && isNamed(it, name); it.next(nullptr)) {
    if (holds(it, child))
      return self.deleteLinkToChild(it);
  }
  return false;
}

bool isSmartObject(object_handle* handle)
{
  read_guard<object> image(handle);
  return SmartObject::self_class.is_superclass_of(image->cls);
}

// The part of shatter that keeps other owners' objects whole: an item of a reference member
// whose object has a parent is let go here, so that the member walk shatters only objects that
// nothing else holds as its child.
bool releaseMemberHeldElsewhere(SmartFieldDescriptor const& field, void const* object)
{
  if (field.getType() != fld_reference || field.isForClass(&String::self_class))
    return true;
  auto* owner = const_cast<SmartObject*>(static_cast<SmartObject const*>(object));
  XString fieldName;
  field.getName(fieldName);
  uint32_t const items = field.getNumItems();
  for (uint32_t i = 0; i < items; ++i) {
    XString const name = items > 1 ? SmartMember::GetElementName(fieldName, i) : fieldName;
    xcptref<SmartObject> referenced;
    field.copyFrom(owner, referenced, name);
    if (referenced && isSmartObject(referenced.getHandle()) && referenced->hasParent()) {
      xcptref<SmartObject> none;
      field.copyTo(none, owner, name);
    }
  }
  return true;
}

// Removes from self each abstract child that collector holds and breaks it up unless another
// parent holds it. The collector may hold members of self too (reference members as their
// objects, the others as temporary value nodes): they stay whole where they are. The collector
// is left empty.
void removeCollected(SmartObject& self, ref<SmartCollector> const& collector)
{
  xcptref<SmartObject> const collected(collector.get_handle());
  for (SmartIterator it = collected->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    if (!removeMember(self, name, child))
      continue;
    xcptref<SmartObject> const parent = child->getParent(1);
    if (!parent || parent == collected)
      modify(child)->shatter();
  }
  xcptref<SmartObject>::WriteAccess emptying(collected);
  emptying->deleteChildren();
  emptying->shatter();
}

// Collects the children of self for which the collector's comparison is 0, then removes them.
void removeSelected(SmartObject& self, ref<SmartCollector> const& collector)
{
  modify(collector)->collectChildrenIfEqual(xcptref<SmartObject>(&self));
  removeCollected(self, collector);
}

} // namespace

bool SmartObject::deleteChild(char const* name)
{
  char const* const single = name ? name : "";
  if (SmartPath(single).getDepth() >= 2)
    throwMisuse("deleteChild", single);
  if (!mChildren)
    return false;
  SmartIterator it(mChildren->find(single));
  return deleteLinkToChild(it);
}

// The child's own name finds it at once in most cases; a child linked here under another name
// is looked for among all members.
bool SmartObject::deleteChild(xcptref<SmartObject> child)
{
  XString name;
  child->getName(name);
  return removeMember(*this, name, child) || findAndDeleteChild(child);
}

bool SmartObject::findAndDeleteChild(xcptref<SmartObject> child)
{
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull(); it.next(nullptr)) {
    if (holds(it, child))
      return deleteLinkToChild(it);
  }
  return false;
}

bool SmartObject::deleteLinkToChild(SmartIterator& it)
{
  if (it.isNull())
    return false;
  ref<set_member> const member = it.getMember();
  // A member of another object's set is not this object's to remove.
  if (!mChildren || member->owner.get_handle() != mChildren.getHandle())
    return false;
  xcptref<SmartObject> const child = it.get(nullptr);
  if (child && child->mParentLink == member)
    modify(child)->makeOrphan();
  it = SmartIterator(member->next.lock());
  modify(mChildren)->remove(member);
  return true;
}

bool SmartObject::deleteBranch(char const* path) const
{
  SmartPath rest(path ? path : "");
  if (rest.getDepth() < 2)
    throwMisuse("deleteBranch", path);
  if (!mChildren)
    return false;
  SmartPath first;
  rest.removeFirstBranch(&first);
  xcptref<SmartObject> const child = mChildren->getWithName(first);
  if (!child)
    return false;
  if (rest.getDepth() == 1)
    return modify(child)->deleteChild(rest);
  return child->deleteBranch(rest);
}

void SmartObject::deleteChildren()
{
  if (mChildren)
    modify(mChildren)->deleteChildren();
}

void SmartObject::deleteChildrenWithNames(XStringList& names)
{
  for (uint32_t i = 0; i < names.getLength(); ++i)
    deleteChild(names.getAtIndex(i));
}

// Each member is judged by its own child, so a child of another class that shares a name with
// one of the type stays.
void SmartObject::deleteChildrenOfType(char const* type)
{
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull();) {
    if (it.get(nullptr)->isOfType(type))
      deleteLinkToChild(it);
    else
      it.next(nullptr);
  }
}

void SmartObject::deleteChildrenIf(int (*predicate)(xcptref<SmartObject> child, void const* data),
                                   void const* data)
{
  if (!mChildren)
    return;
  removeSelected(*this, ref<SmartCollector>(new SmartCollector(predicate, data)));
}

void SmartObject::deleteChildrenIf(void* object,
                                   int (SmartObject::*predicate)(xcptref<SmartObject>, void const*),
                                   void const* data)
{
  if (!mChildren)
    return;
  removeSelected(*this, ref<SmartCollector>(new SmartCollector(object, predicate, data)));
}

void SmartObject::deleteChildrenWithValue(char const* path, SmartData* value)
{
  if (!mChildren)
    return;
  removeCollected(*this,
                  SmartCollector::CollectChildrenWithValue(xcptref<SmartObject>(this), path, value));
}

void SmartObject::deleteChildrenWithValue(char const* path, char const* value)
{
  SmartData text(value);
  deleteChildrenWithValue(path, &text);
}

// Only what this object owns is broken up: a child that another parent holds is unlinked and
// stays whole there.
void SmartObject::shatter()
{
  if (ShatterInProgress::IsRunningFor(hnd))
    return;
  ShatterInProgress const inProgress(hnd);
  if (mParentLink && getParent(1).isNull())
    mParentLink = nullptr;
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull(); it.next(nullptr)) {
    xcptref<SmartObject> const child = it.get(nullptr);
    if (child->mParentLink == it.getMember())
      modify(child)->shatter();
  }
  if (mChildren)
    modify(mChildren)->deleteChildren();
  mChildren = nullptr;
  auto const* descriptor = dynamic_cast<SmartClassDescriptor const*>(cls);
  if (descriptor && !descriptor->isOrvickBaseClass()) {
    descriptor->iterateFields(&releaseMemberHeldElsewhere, this, true);
    descriptor->iterateFields(&SmartFieldDescriptor::ShatterMember, this, true);
  }
}

void SmartObject::touch(XStringList& paths) const
{
  paths.sort();
  for (uint32_t i = 0; i < paths.getLength(); ++i) {
    xcptref<SmartObject> const object = getChildWithName(paths.getAtIndex(i));
    if (object)
      modify(object)->touch();
  }
}

void SmartObject::touchNoFail(XStringList& paths)
{
  paths.sort();
  for (uint32_t i = 0; i < paths.getLength(); ++i) {
    char const* const path = paths.getAtIndex(i);
    xcptref<SmartObject> object = getChildWithName(path);
    if (!object) {
      object = xcptref<SmartObject>(new SmartObject());
      addChild(path, object);
    }
    modify(object)->touch();
  }
}
