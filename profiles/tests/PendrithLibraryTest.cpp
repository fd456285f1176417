#include "utility/PLibrary.h"

#include <gtest/gtest.h>

TEST(PendrithLibraryTest, TheModuleIsEnteredThroughAPlainLibraryObject)
{
  PLibrary* library = PLibrary::LoadModule(PENDRITH_PATH, "PendrithTests", "");
  ASSERT_NE(library, nullptr);
  EXPECT_FALSE(library->callMemberFn(1));
  PLibrary::FreeLibrary(&library);
  EXPECT_EQ(library, nullptr);
}
