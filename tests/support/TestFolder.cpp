#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace
{
std::string gRoot;
int gCounter = 0;
} // namespace

std::string const& TestFolder::root()
{
  return gRoot;
}

std::string TestFolder::make(std::string const& hint)
{
  for (;;) {
    std::string path = gRoot + "/" + hint + "-" + std::to_string(++gCounter);
    if (::mkdir(path.c_str(), 0700) == 0)
      return path;
    if (errno != EEXIST)
      throw std::runtime_error("cannot make test folder " + path);
  }
}

void TestFolder::writeFile(std::string const& path, std::string const& content)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string TestFolder::readFile(std::string const& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void TestFolder::setUp()
{
  char const* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vesk-test-XXXXXX";
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make the test folder");
  gRoot = pattern;
  for (auto [variable, sub] : {std::pair{"HOME", "home"}, {"XDG_CONFIG_HOME", "home/.config"},
                               {"XDG_DATA_HOME", "home/.local/share"}, {"XDG_RUNTIME_DIR", "run"},
                               {"TMPDIR", "tmp"}}) {
    std::string path = gRoot + "/" + sub;
    std::filesystem::create_directories(path);
    ::chmod(path.c_str(), 0700);
    ::setenv(variable, path.c_str(), 1);
  }
}

void TestFolder::tearDown()
{
  if (gRoot.empty() || std::getenv("VESK_KEEP_TEST_FOLDER"))
    return;
  std::error_code ignored;
  std::filesystem::remove_all(gRoot, ignored);
}

bool TestFolder::exists(std::string const& path)
{
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}
