#include "objects/model/SmartTransaction.h"

#include "network/Log.h"
#include "objects/model/SmartCacheManager.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "platform/odb/metaobject.h"
#include "utility/XStringList.h"

#include <exception>

namespace
{
void beginTransaction()
{
  pessimistic_scheme.begin_transaction();
}
}

SmartTransaction::SmartTransaction()
{
  beginTransaction();
}

SmartTransaction::SmartTransaction(SmartManager& session)
{
  session.attach();
  beginTransaction();
}

SmartTransaction::SmartTransaction(SmartManager& session, bool physical, char const* p1, char const* p2,
                                   char const* p3, char const* p4, char const* p5, char const* p6,
                                   char const* p7, char const* p8, char const* p9, char const* p10)
{
  XStringList paths;
  for (char const* path : {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10})
    if (path)
      paths.addLast(path);
  if (physical)
    ToPhysical(session, paths);
  session.attach();
  beginTransaction();
  try {
    Lock(session, paths);
  } catch (...) {
    // The destructor of a half-made object never runs: abandon what was begun.
    pessimistic_scheme.abort_transaction();
    throw;
  }
}

SmartTransaction::SmartTransaction(SmartManager& session, bool physical, XStringList& paths)
{
  session.attach();
  beginTransaction();
  try {
    if (physical)
      ToPhysical(session, paths);
    Lock(session, paths);
  } catch (...) {
    pessimistic_scheme.abort_transaction();
    throw;
  }
}

SmartTransaction::~SmartTransaction() noexcept(false)
{
  // A transaction that an exception leaves failed part of the way: nothing of it is stored.
  // A refused commit is the caller's to hear of.
  if (std::uncaught_exceptions() > 0) {
    try {
      pessimistic_scheme.abort_transaction();
    } catch (...) {
    }
    return;
  }
  pessimistic_scheme.end_transaction();
}

int SmartTransaction::CompareQsort(XString const** a, XString const** b)
{
  return SmartPath(static_cast<char const*>(**a)).compare(**b);
}

void SmartTransaction::Lock(SmartManager& session, XStringList& paths)
{
  MeatIter const originalFirst = paths.getFirstHook();
  for (MeatIter it = originalFirst; !it.isNull();) {
    char const* path = paths.getNext(it);
    SmartPath const locker = SmartCacheManager::GetHierarchicalLocker(path);
    if (locker.getDepth() > 0 && locker != path && !paths.contains(locker))
      paths.addFirst(locker);
  }
  paths.sort(&CompareQsort);
  for (MeatIter it = paths.getFirstHook(); !it.isNull();) {
    xcptref<SmartObject> const target = session.getObject(paths.getNext(it));
    if (target)
      modify(target)->touch();
  }
}

uint32_t SmartTransaction::ToPhysical(SmartManager& session, XStringList& paths)
{
  uint32_t changed = 0;
  XStringList physicalPaths;
  for (MeatIter it = paths.getFirstHook(); !it.isNull();) {
    char const* path = paths.getNext(it);
    xcptref<SmartObject> const target = session.getObject(path);
    if (!target)
      continue;
    SmartPath physical;
    try {
      SmartObject::GetPath(target, physical);
    } catch (...) {
      Log() << "WARNING: object \"" << path << "\" has no physical path; deadlock may occur.";
      physical = path;
    }
    if (physical != path) {
      ++changed;
      physicalPaths.addLast(physical);
    } else {
      physicalPaths.addLast(path);
    }
  }
  paths = physicalPaths;
  return changed;
}
