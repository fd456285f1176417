#include "objects/model/SmartMeister.h"

#include "objects/model/SmartException.h"
#include "objects/model/SmartManagerPool.h"
#include "platform/odb/console.h"

#include <exception>

SmartManagerPool* SmartMeister::MdbPool = nullptr;
uint64_t SmartMeister::MpoolGeneration = 0;

SmartMeister::SmartMeister() = default;

SmartMeister::~SmartMeister()
{
  endWork();
  try {
    returnDBtoPool();
  } catch (std::exception const& error) {
    console::to_log("A pooled session could not be given back: %s\n", error.what());
  }
}

void SmartMeister::InitializePool(uint32_t count, char const* configFile, bool loadDataLibraries,
                                  char const* libraryArgument)
{
  if (MdbPool)
    return;
  MdbPool = new SmartManagerPool();
  ++MpoolGeneration;
  MdbPool->initialize(count, configFile, loadDataLibraries, libraryArgument, true);
}

void SmartMeister::DestroyPool()
{
  SmartManagerPool* const pool = MdbPool;
  MdbPool = nullptr;
  delete pool;
}

void SmartMeister::getDBfromPool() const
{
  if (borrowed)
    return;
  verifyIsInitialized();
  borrowed = MdbPool->checkOut();
  lenderGeneration = MpoolGeneration;
  borrowed->attach();
}

void SmartMeister::returnDBtoPool()
{
  if (!borrowed)
    return;
  borrowed->detach();
  if (MdbPool && lenderGeneration == MpoolGeneration)
    MdbPool->checkIn(borrowed);
  else
    delete borrowed;
  borrowed = nullptr;
}

database& SmartMeister::db() const
{
  if (!borrowed) {
    getDBfromPool();
    borrowed->clearNumBytesFromDatabase();
  }
  // A pool keeps a session whose connect failed; its database must not be used.
  borrowed->verifyIsInitialized();
  return borrowed->db();
}

void SmartMeister::verifyIsInitialized() const
{
  if (!MdbPool)
    SmartException::ThrowDBuninitialized();
}

char const* SmartMeister::getDBconfigFilePath() const
{
  return borrowed ? borrowed->getDBconfigFilePath() : "";
}
