#include "documents/transfer/TransferWanted.h"

#include <QObject>

#include <mutex>
#include <set>

namespace
{
std::mutex wantedLock;
std::set<QObject const*> wantedTargets;
} // namespace

void TransferWanted::Set(QObject* target)
{
  {
    std::lock_guard<std::mutex> const guard(wantedLock);
    if (!wantedTargets.insert(target).second)
      return;
  }
  // Its address may serve a new object later, which must not inherit the flag.
  QObject::connect(target, &QObject::destroyed, [target] { Clear(target); });
}

void TransferWanted::Clear(QObject const* target)
{
  std::lock_guard<std::mutex> const guard(wantedLock);
  wantedTargets.erase(target);
}

bool TransferWanted::IsWanted(QObject const* target)
{
  std::lock_guard<std::mutex> const guard(wantedLock);
  return wantedTargets.count(target) != 0;
}
