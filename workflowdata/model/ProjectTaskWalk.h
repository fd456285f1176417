#pragma once
// The walks of the project's sources over its "Tasks" collection, in the collection's (name)
// order. A position is the index of a child among all children of the collection; children that
// are no tasks keep their place in that count but are never handed out as tasks.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "utility/Stringer.h"
#include "utility/XString.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstdint>

namespace projecttaskwalk {

// Each child, its name and its position; step returns false to end the walk.
template <typename Step>
void forEachChild(xcptref<SmartObject> const& tasks, Step step)
{
  if (!tasks)
    return;
  uint32_t position = 0;
  for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull(); ++position) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    if (!step(name, child, position))
      return;
  }
}

// The child at the position, or null past the last one.
inline xcptref<SmartObject> childAt(xcptref<SmartObject> const& tasks, uint32_t position)
{
  xcptref<SmartObject> found;
  forEachChild(tasks, [&](XString const&, xcptref<SmartObject> const& child, uint32_t at) {
    if (at == position)
      found = child;
    return at < position;
  });
  return found;
}

inline bool isTask(xcptref<SmartObject> const& child)
{
  return child && child->isDerivedFrom(WorkflowTask::GetType());
}

// Each task and its name.
template <typename Step>
void forEachTask(xcptref<SmartObject> const& tasks, Step step)
{
  forEachChild(tasks, [&](XString const& name, xcptref<SmartObject> const& child, uint32_t) {
    if (isTask(child))
      step(name, xcptref<WorkflowTask>(child));
    return true;
  });
}

// The first task for which found is true, or null.
template <typename Found>
xcptref<WorkflowTask> findTask(xcptref<SmartObject> const& tasks, Found found)
{
  xcptref<WorkflowTask> result;
  forEachChild(tasks, [&](XString const& name, xcptref<SmartObject> const& child, uint32_t) {
    if (isTask(child) && found(name, xcptref<WorkflowTask>(child)))
      result = child;
    return !result;
  });
  return result;
}

// Marked for deletion in the project window.
inline bool isMarked(xcptref<SmartObject> const& child)
{
  return child && child->getBoolean(WorkflowTask::kToDelete, false);
}

// A position or number as decimal text, read as the C library's atol reads it: leading blanks
// and a sign are taken, reading stops at the first character that is no digit, and a text that
// is no number reads as 0. A negative number, or one beyond 32 bits, becomes a position past
// every task.
inline uint32_t numberOf(char const* text)
{
  int64_t const number = Stringer::ToSint64(text, 0);
  return number < 0 || number > int64_t(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(number);
}

} // namespace projecttaskwalk
