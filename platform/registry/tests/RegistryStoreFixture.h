#pragma once
#include "platform/registry/RegistryStore.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A store on files of its own folder; `reopen()` gives a second store on the same files, as another
// process or a later start of the program would see them.
class RegistryStoreFixture : public ::testing::Test
{
protected:
  std::string const folder = TestFolder::make("registry");
  std::string const userFile = folder + "/config/Vesk/registry";
  std::string const machineFile = folder + "/machine/registry";
  RegistryStore store{userFile, machineFile};

  std::unique_ptr<RegistryStore> reopen() const { return std::make_unique<RegistryStore>(userFile, machineFile); }
};
