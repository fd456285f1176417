#include "tests/support/TestFolder.h"
#include "tests/support/TestShard.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
  ::testing::InitGoogleMock(&argc, argv);
  SelectTestShard();
  TestFolder::setUp();
  int result = RUN_ALL_TESTS();
  TestFolder::tearDown();
  return result;
}
