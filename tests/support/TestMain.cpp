#include "tests/support/LoadedModules.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestShard.h"

#include <gmock/gmock.h>

namespace
{
// After each test, what it loaded stays loaded for the leak check at exit.
class ModulesKept : public ::testing::EmptyTestEventListener
{
  void OnTestEnd(::testing::TestInfo const&) override { KeepLoadedModulesLoaded(); }
};
} // namespace

int main(int argc, char** argv)
{
  ::testing::InitGoogleMock(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ModulesKept);
  SelectTestShard();
  TestFolder::setUp();
  int result = RUN_ALL_TESTS();
  TestFolder::tearDown();
  return result;
}
