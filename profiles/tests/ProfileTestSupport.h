#pragma once
// What the profile tests share: a session on a fresh Marlobase2 of the test's own.
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ProfileDatabaseTest : public ::testing::Test
{
protected:
  void SetUp() override { session.connect(server.configPath().c_str(), false, nullptr); }

  OdbServer server;
  SmartManager session;
};

// The SmartException that call throws, as number and text; {~0u, ""} when it throws none.
template <typename Call>
std::pair<uint32_t, std::string> smartFailure(Call call)
{
  try {
    call();
  } catch (SmartException const& e) {
    return {e.getErrorID(), e.what()};
  }
  return {~0u, ""};
}

inline std::vector<std::string> namesOf(XStringList const& list)
{
  std::vector<std::string> names;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}

inline std::vector<std::string> childNamesAt(SmartManager& session, char const* path)
{
  XStringList list;
  session.getChildNames(path, list);
  return namesOf(list);
}
