#include "utility/OwnRegularFile.h"

#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

TEST(OwnRegularFileTest, OnlyARegularFileOfThisUserIsOpenedAndNothingElseIsReadOrWaitedFor)
{
  std::string const folder = TestFolder::make("own-regular");
  std::string const own = folder + "/own.pdf";
  TestFolder::writeFile(own, "%PDF-1.4 own");
  std::string const elsewhere = folder + "/elsewhere.pdf";
  TestFolder::writeFile(elsewhere, "%PDF-1.4 elsewhere");
  ASSERT_EQ(symlink(elsewhere.c_str(), (folder + "/link.pdf").c_str()), 0);
  ASSERT_EQ(symlink((folder + "/nothing").c_str(), (folder + "/dangling.pdf").c_str()), 0);
  ASSERT_EQ(mkdir((folder + "/folder.pdf").c_str(), 0700), 0);
  UntouchedFiles untouched;
  untouched.watchFile(elsewhere);
  untouched.makeFifo(folder + "/wait.pdf");
  // A file of another user: root's own when the tests run as someone else, else one given away.
  std::string other = "/etc/passwd";
  if (geteuid() == 0) {
    other = folder + "/other.pdf";
    TestFolder::writeFile(other, "%PDF-1.4 other");
    ASSERT_EQ(chown(other.c_str(), 65534, 65534), 0);
  }

  struct Case
  {
    std::string path;
    OwnRegularFile::Refusal refusal;
    char const* because;
  } const cases[] = {
    {own, OwnRegularFile::kTaken, nullptr},
    {folder + "/link.pdf", OwnRegularFile::kNotRegular, "is not a regular file"},
    {folder + "/dangling.pdf", OwnRegularFile::kNotRegular, "is not a regular file"},
    {folder + "/wait.pdf", OwnRegularFile::kNotRegular, "is not a regular file"},
    {folder + "/folder.pdf", OwnRegularFile::kNotRegular, "is not a regular file"},
    {"/dev/zero", OwnRegularFile::kNotRegular, "is not a regular file"},
    {other, OwnRegularFile::kOtherOwner, "belongs to another user"},
    {folder + "/missing.pdf", OwnRegularFile::kMissing, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path);
    OwnRegularFile const file(c.path.c_str());
    EXPECT_EQ(file.refusal(), c.refusal);
    EXPECT_EQ(file.isTaken(), c.refusal == OwnRegularFile::kTaken);
    EXPECT_EQ(file.descriptor() >= 0, file.isTaken());
    EXPECT_STREQ(file.refusedBecause(), c.because);
  }
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});

  OwnRegularFile const taken(own.c_str());
  char head[5] = {};
  ASSERT_EQ(pread(taken.descriptor(), head, sizeof head, 0), 5);
  EXPECT_EQ(std::string(head, 5), "%PDF-");
  EXPECT_EQ(taken.status().st_size, 12);
}

} // namespace
