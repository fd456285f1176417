// Taking children out of the tree: all at once, and the breaking up of whole branches.
#include "objects/model/SmartObject.h"

#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObjects.h"

#include <algorithm>
#include <vector>

namespace {

// The objects whose shatter runs on this task, outermost first. A link back to one of them
// (an object may be linked under any other) is skipped instead of being entered again and
// again.
thread_local std::vector<object_handle const*> shattering;

class ShatterInProgress
{
public:
  explicit ShatterInProgress(object_handle const* handle) { shattering.push_back(handle); }
  ~ShatterInProgress() { shattering.pop_back(); }
  ShatterInProgress(ShatterInProgress const&) = delete;
  ShatterInProgress& operator=(ShatterInProgress const&) = delete;
};

} // namespace

void SmartObject::deleteChildren()
{
  if (mChildren)
    modify(mChildren)->deleteChildren();
}

void SmartObject::shatter()
{
  if (std::find(shattering.begin(), shattering.end(), hnd) != shattering.end())
    return;
  ShatterInProgress const inProgress(hnd);
  if (mParentLink && getParent(1).isNull())
    mParentLink = nullptr;
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull();)
    modify(it.next(nullptr))->shatter();
  if (mChildren)
    modify(mChildren)->deleteChildren();
  mChildren = nullptr;
  auto const* descriptor = dynamic_cast<SmartClassDescriptor const*>(cls);
  if (descriptor && !descriptor->isOrvickBaseClass())
    descriptor->iterateFields(&SmartFieldDescriptor::ShatterMember, this, true);
}

bool SmartObject::deleteChild(char const* name)
{
  if (!mChildren)
    return false;
  ref<set_member> const member = mChildren->find(name);
  if (!member)
    return false;
  modify(mChildren)->remove(member);
  return true;
}
