#pragma once
#include "objects/model/SmartManager.h"

#include <cstdint>

class SmartManagerPool;

// A session without a database of its own: the first operation that needs the database borrows
// a session from the process-wide pool and attaches the calling task to it, until
// returnDBtoPool gives it back. A SmartMeister belongs to one task.
class SmartMeister : public SmartManager
{
public:
  SmartMeister();
  // Gives a borrowed session back, so that the pool does not lose it.
  ~SmartMeister() override;

  // Makes and fills the process-wide pool; nothing when it exists. Pooled sessions always
  // support dependencies.
  static void InitializePool(uint32_t count, char const* configFile, bool loadDataLibraries,
                             char const* libraryArgument);
  // Sessions lent at that moment stay with their borrowers, which delete them on return.
  static void DestroyPool();

  // Detaches the calling task and checks the borrowed session in.
  void returnDBtoPool();
  bool hasDBfromPool() const { return borrowed != nullptr; }
  // The borrowed session's path; empty when none is borrowed.
  char const* getDBconfigFilePath() const override;

  static SmartManagerPool* MdbPool;

protected:
  // Borrows on first use; the byte counters start anew with each borrowing.
  database& db() const override;
  // Throws SmartException 4 while there is no pool; borrows nothing.
  void verifyIsInitialized() const override;
  // Borrows a session (waiting for one) and attaches the calling task to it.
  void getDBfromPool() const;

private:
  mutable SmartManager* borrowed = nullptr;
  // Which pool lent it: a session outliving its pool is the borrower's to delete.
  mutable uint64_t lenderGeneration = 0;
  // Counts the pools made, so that a later pool is never taken for the lender.
  static uint64_t MpoolGeneration;
};
