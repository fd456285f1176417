// The office data library as a loadable module: entered through GetLibrary, with the list of the
// modules to load before it embedded in the file.
#include "utility/PLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

TEST(QuenmarLibraryTest, TheModuleIsEnteredThroughAPlainLibraryObjectAndNamesItsDependencies)
{
  void* const handle = dlopen(QUENMAR_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  EXPECT_NE(dlsym(handle, PLibrary::kEntryPoint), nullptr);
  dlclose(handle);

  PLibrary* library = PLibrary::LoadModule(QUENMAR_PATH, "QuenmarContactsTests", "");
  ASSERT_NE(library, nullptr);
  EXPECT_FALSE(library->callMemberFn(1));
  PLibrary::FreeLibrary(&library);
  EXPECT_EQ(library, nullptr);

  std::ifstream file(QUENMAR_PATH, std::ios::binary);
  std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string const marker = "PLibraryDependencies\n";
  size_t const at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  EXPECT_STREQ(bytes.c_str() + at + marker.size(), "Brosnet\nVelmoor\nPendrith");
  EXPECT_EQ(bytes.find(marker, at + 1), std::string::npos);
}
