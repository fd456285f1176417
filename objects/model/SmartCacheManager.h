#pragma once
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XStringList.h"

class SmartManager;

// The transaction cache of one database session, in the slot of every task attached to it.
// Every write access of such a task reports the object to it before the write lock is taken;
// with transaction checking on, it verifies that a transaction locks its objects in ascending
// path order (objects below a hierarchical locker through the locker's child), and ends the
// process on a violation, which is a programming error that could deadlock two transactions.
class SmartCacheManager : public SmartTaskCache
{
public:
  explicit SmartCacheManager(SmartManager& session);
  ~SmartCacheManager() override;

  void add(object_handle* handle) override;
  // Records path as locked by the current transaction; path's text moves into the list.
  void addObjectToTransaction(SmartPath& path);
  transaction_isolation_level end_transaction() override;

  // Also makes the object layer refuse a read lock's promotion, as the order check needs.
  static void EnableTransactionChecking(bool on);
  // What a transaction must lock to hold path hierarchically: the child of the first locker
  // above path on the way to it; empty when no locker covers path.
  static SmartPath GetHierarchicalLocker(char const* path);

  // Paths locked so far by the current transaction, in first-lock order.
  XStringList const& getLockedPaths() const { return lockedPaths; }

  static bool McheckTransactions;
  static XStringList MhierarchicalLockers;

protected:
  bool enforceHierarchicalLocking(SmartPath const& path);

private:
  SmartManager* session;
  XStringList lockedPaths;
};
