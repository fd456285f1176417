#pragma once
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XStringList.h"

#include <map>
#include <mutex>
#include <thread>

// The transaction cache of one database session, in the slot of every task attached to it.
// Every write access of such a task reports the object to it before the write lock is taken;
// with transaction checking on, it verifies that a transaction locks its objects in ascending
// path order (objects below a hierarchical locker through the locker's child), and ends the
// process on a violation, which is a programming error that could deadlock two transactions.
// Each task's transaction keeps its own record, so that tasks sharing a session are checked
// apart.
//
// A task keeps its slot after its session closes; the manager then lives on, without a
// session, for as long as a task holds it (SmartDatabase), and writes through it go on as
// writes of a task without a session.
class SmartCacheManager : public SmartTaskCache
{
public:
  SmartCacheManager();
  ~SmartCacheManager() override;

  void add(object_handle* handle) override;
  // Records path as locked by the calling task's transaction; path's text moves into the list.
  void addObjectToTransaction(SmartPath& path);
  transaction_isolation_level end_transaction() override;

  static void EnableTransactionChecking(bool on);
  // What a transaction must lock to hold path hierarchically: the child of the first locker
  // above path on the way to it; empty when no locker covers path.
  static SmartPath GetHierarchicalLocker(char const* path);

  // Paths locked so far by the calling task's transaction, in first-lock order.
  XStringList const& getLockedPaths();

  static bool McheckTransactions;
  static XStringList MhierarchicalLockers;

protected:
  bool enforceHierarchicalLocking(XStringList const& lockedPaths, SmartPath const& path);

private:
  XStringList& pathsOfThisTask();

  std::mutex lockedPathsLock;
  std::map<std::thread::id, XStringList> lockedPaths;
};
