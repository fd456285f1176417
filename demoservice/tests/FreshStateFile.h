#pragma once
// Each test's service keeps its member's work in a state file of its own, so that no test finds
// what an earlier one in the same process kept.
#include "tests/support/TestFolder.h"

#include <string>

inline std::string freshStateFile()
{
  return TestFolder::make("state") + "/vesk/demo/service-state.db";
}
