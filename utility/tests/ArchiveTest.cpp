#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/Packer.h"
#include "utility/Sizor.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "utility/Xcrc.h"

#include "tests/support/TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

uint32_t crcOf(std::string const& bytes)
{
  return Xcrc().getCRC(bytes.data(), int(bytes.size()));
}

// Every entry below the folder, as paths relative to it.
std::vector<std::string> treeOf(std::string const& folder)
{
  std::vector<std::string> paths;
  for (auto const& entry : std::filesystem::recursive_directory_iterator(folder))
    paths.push_back(std::filesystem::relative(entry.path(), folder).string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

auto throwsMessage(std::string const& text)
{
  return testing::ThrowsMessage<XException>(testing::StrEq(text));
}

std::string const kMarker(Packer::kMarker, Packer::kMarkerSize);

// A self-extracting program's bytes: they hold the marker once, as a program built with the
// library does.
std::string headBytes()
{
  return "\x7f" "ELF stub " + kMarker + "rest of the program";
}

std::string littleEndian(uint32_t v)
{
  std::string bytes;
  for (int i = 0; i < 4; ++i)
    bytes += char(v >> (8 * i));
  return bytes;
}

std::string compressed(std::string const& content)
{
  Buffer data;
  data.copyFrom(content.data(), uint32_t(content.size()));
  EXPECT_TRUE(data.compress());
  return std::string(data.getConst(), data.getCapacity());
}

// Archive bytes written by hand, for entries that the writer would never make.
struct ArchiveBytes
{
  std::string bytes;

  explicit ArchiveBytes(std::string const& headName = "head.exe")
  {
    std::string const head = headBytes();
    bytes = head + kMarker + headName + '\0' + littleEndian(uint32_t(head.size())) + littleEndian(1000) +
            littleEndian(2000);
  }
  ArchiveBytes& entry(std::string const& name, std::string const& stored)
  {
    bytes += name + '\0' + littleEndian(uint32_t(stored.size())) + littleEndian(1000) + littleEndian(2000) + stored;
    return *this;
  }
  ArchiveBytes& raw(std::string const& more)
  {
    bytes += more;
    return *this;
  }
  ArchiveBytes& file(std::string const& name, std::string const& content) { return entry(name, compressed(content)); }
  std::string writeTo(std::string const& folder) const
  {
    std::string const path = folder + "/archive.bin";
    TestFolder::writeFile(path, bytes);
    return path;
  }
};

std::string binaryContent(size_t size)
{
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& c : bytes)
  {
    state = state * 1103515245 + 12345;
    c = char(state >> 16);
  }
  return bytes;
}

// A new archive with the head given as bytes and one file.
void packWithHead(std::string const& archive, std::string const& head, char const* name, std::string const& folder)
{
  Packer packer(false);
  packer.setHead(reinterpret_cast<unsigned char const*>(head.data()), uint32_t(head.size()));
  packer.openArchive(archive.c_str(), true);
  packer.addFile(name, folder.c_str());
}

void extractAll(std::string const& archive, std::string const& folder)
{
  Packer packer(false);
  packer.openArchive(archive.c_str(), false);
  packer.extractTo(folder.c_str());
}
}

TEST(Xcrc, StandardCheckValues)
{
  Xcrc const crc;
  EXPECT_EQ(crc.getCRC("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc.getCRC(""), 0u);
  EXPECT_EQ(crc.getCRC("abc", 0), 0u);
  EXPECT_EQ(crc.getCRC("abc", -1), 0u);
  EXPECT_EQ(crc.getCRC("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  // Bytes past a NUL count when a length is given.
  EXPECT_EQ(crc.getCRC("\0\0\0\0", 4), 0x2144DF1Cu);
}

TEST(Packer, ArchiveRoundTripRestoresFilesTimesAndContent)
{
  std::string const source = TestFolder::make("source");
  std::string const head = source + "/setup.bin";
  TestFolder::writeFile(head, headBytes());
  std::string const text = "first file\n";
  std::string const binary = binaryContent(300000);
  std::filesystem::create_directories(source + "/sub/deeper");
  TestFolder::writeFile(source + "/a.txt", text);
  TestFolder::writeFile(source + "/sub/deeper/b.bin", binary);
  TestFolder::writeFile(source + "/empty", "");
  FileFP::SetAccessAndModTime((source + "/a.txt").c_str(), 1100000000, 1200000000);
  FileFP::SetAccessAndModTime((source + "/sub/deeper/b.bin").c_str(), 1300000000, 1400000000);

  std::string const archive = TestFolder::make("archive") + "/packed.bin";
  XStringList files("a.txt", "sub/deeper/b.bin", "empty");
  Packer::CreateArchive(archive.c_str(), head.c_str(), files, source.c_str());

  std::string const target = TestFolder::make("target");
  extractAll(archive, target);
  EXPECT_EQ(treeOf(target), (std::vector<std::string>{"a.txt", "empty", "sub", "sub/deeper", "sub/deeper/b.bin"}));
  EXPECT_EQ(FileFP::GetModTime((target + "/a.txt").c_str()), 1200000000);
  EXPECT_EQ(FileFP::GetAccessTime((target + "/a.txt").c_str()), 1100000000);
  EXPECT_EQ(FileFP::GetModTime((target + "/sub/deeper/b.bin").c_str()), 1400000000);
  EXPECT_EQ(crcOf(TestFolder::readFile(target + "/a.txt")), crcOf(text));
  EXPECT_EQ(crcOf(TestFolder::readFile(target + "/sub/deeper/b.bin")), crcOf(binary));
  EXPECT_EQ(TestFolder::readFile(target + "/sub/deeper/b.bin"), binary);
  EXPECT_EQ(TestFolder::readFile(target + "/empty"), "");

  Packer packer(false);
  packer.openArchive(archive.c_str(), false);
  EXPECT_TRUE(packer.hasFile("a.txt"));
  EXPECT_TRUE(packer.hasFile("sub\\deeper\\b.bin"));
  EXPECT_EQ(packer.getFilePosition("missing"), -1);
  // The head is found under its file's name; its bytes start the archive.
  EXPECT_EQ(packer.getFilePosition("setup.bin"), 0);
  EXPECT_GT(packer.getFilePosition("a.txt"), int64_t(2 * headBytes().size()));

  std::string const single = TestFolder::make("single") + "/copy of b";
  EXPECT_TRUE(packer.extractFile("sub/deeper/b.bin", single.c_str()));
  EXPECT_EQ(crcOf(TestFolder::readFile(single)), crcOf(binary));
  EXPECT_FALSE(packer.extractFile("missing", single.c_str()));

  std::string const headFolder = TestFolder::make("head");
  XString headName;
  ASSERT_TRUE(packer.extractHeadFile(headFolder.c_str(), headName));
  EXPECT_STREQ(headName, "setup.bin");
  EXPECT_EQ(TestFolder::readFile(headFolder + "/setup.bin"), headBytes());
  // Asked for by name, the head is copied as it is as well.
  EXPECT_TRUE(packer.extractFile("setup.bin", (headFolder + "/again").c_str()));
  EXPECT_EQ(TestFolder::readFile(headFolder + "/again"), headBytes());
}

TEST(Packer, EntriesAppendedLaterAndHeadGivenAsBytes)
{
  std::string const folder = TestFolder::make("append");
  std::string const archive = folder + "/packed.bin";
  TestFolder::writeFile(folder + "/one", "1");
  TestFolder::writeFile(folder + "/two", "22");
  packWithHead(archive, headBytes(), "one", folder);
  {
    // The head is written only into an empty archive.
    Packer packer(false);
    packer.openArchive(archive.c_str(), true);
    packer.addFile((folder + "/two").c_str(), "/elsewhere");
  }
  Packer packer(true);
  packer.openArchive(archive.c_str(), false);
  EXPECT_EQ(packer.getFilePosition(Packer::kDefaultHeadName), 0);
  EXPECT_TRUE(packer.hasFile("one"));
  EXPECT_TRUE(packer.hasFile((folder + "/two").c_str()));
  std::string const target = TestFolder::make("target");
  testing::internal::CaptureStdout();
  // The absolute name is not extracted; the other entry still is.
  EXPECT_THAT([&] { packer.extractTo(target.c_str()); },
              throwsMessage("The archive \"" + archive + "\" holds the file \"" + folder +
                            "/two\", whose name leads outside the folder \"" + target + "\"; it was not extracted."));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), ".");
  EXPECT_EQ(treeOf(target), std::vector<std::string>{"one"});
}

TEST(Packer, AHeadWithoutTheMarkerMakesAnUnreadableArchive)
{
  std::string const folder = TestFolder::make("nomarker");
  std::string const archive = folder + "/packed.bin";
  TestFolder::writeFile(folder + "/one", "1");
  packWithHead(archive, "a head without the marker", "one", folder);
  Packer packer(false);
  packer.openArchive(archive.c_str(), false);
  std::string const expected = "The file \"" + archive + "\" does not appear to be a packed archive.";
  EXPECT_THAT([&] { packer.hasFile("one"); }, throwsMessage(expected));
  EXPECT_THAT([&] { packer.extractTo(folder.c_str()); }, throwsMessage(expected));

  EXPECT_THAT([&] { packer.openArchive((folder + "/missing").c_str(), false); },
              throwsMessage("Could not open archive \"" + folder + "/missing\" for reading."));
  EXPECT_THAT([&] { packer.openArchive((folder + "/no/such/folder").c_str(), true); },
              throwsMessage("Could not open archive \"" + folder + "/no/such/folder\" for writing."));
}

TEST(Packer, DamagedArchivesGiveTheirCorruptionErrors)
{
  std::string const content = "the content of the file, long enough to be compressed somewhat";
  ArchiveBytes const whole = ArchiveBytes().file("name.txt", content);
  std::string const folder = TestFolder::make("damaged");
  std::string const path = folder + "/archive.bin";
  size_t const entryStart = whole.bytes.size() - compressed(content).size() - 12 - 9;
  struct Case
  {
    std::string bytes;
    std::string error;
  };
  std::string const prefix = "The archive \"" + path + "\" appears to be corrupt (while reading ";
  std::string flipped = whole.bytes;
  flipped[flipped.size() - 3] ^= 0x55;
  std::vector<Case> const cases = {
      {whole.bytes.substr(0, entryStart + 4), prefix + "filename \"name\")."},
      {whole.bytes.substr(0, entryStart + 11), prefix + "length of file \"name.txt\")."},
      {whole.bytes.substr(0, entryStart + 15), prefix + "access time of file \"name.txt\")."},
      {whole.bytes.substr(0, entryStart + 19), prefix + "modification time of file \"name.txt\")."},
      {whole.bytes.substr(0, whole.bytes.size() - 1), prefix + "content of file \"name.txt\")."},
      // The checksum of the stream notices a changed byte.
      {flipped, prefix + "content of file \"name.txt\")."},
      // A length beyond the end of the archive is refused before anything is read or allocated.
      {ArchiveBytes()
           .raw(std::string("huge\0", 5) + littleEndian(0xFFFFFFF0u) + littleEndian(0) + littleEndian(0))
           .bytes,
       prefix + "content of file \"huge\")."},
      {ArchiveBytes().entry("short", std::string("\0\0\0\5x", 5)).bytes, prefix + "content of file \"short\")."},
      {ArchiveBytes().bytes + std::string(5000, 'n'), prefix + "filename \"" + std::string(4096, 'n') + "\")."},
      {headBytes(), "The file \"" + path + "\" does not appear to be a packed archive."},
  };
  for (Case const& c : cases)
  {
    TestFolder::writeFile(path, c.bytes);
    std::string const target = TestFolder::make("target");
    EXPECT_THAT([&] { extractAll(path, target); }, throwsMessage(c.error));
    // Nothing half-written is left behind.
    EXPECT_TRUE(treeOf(target).empty()) << c.error;
  }
}

TEST(Packer, AFileThatCannotBeWrittenWholeLeavesTheEarlierOneAsItWas)
{
  std::string const folder = TestFolder::make("keep");
  std::string const archive = ArchiveBytes().file("a.txt", binaryContent(200000)).writeTo(folder);
  std::string const target = TestFolder::make("target");
  TestFolder::writeFile(target + "/a.txt", "old content");
  {
    // A full disk, as far as this process can tell.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    sighandler_t const handler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit const limit = {100000, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_THAT([&] { extractAll(archive, target); },
                throwsMessage("Error while writing to file \"" + target + "/a.txt\"; is the disk full?"));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, handler);
  }
  EXPECT_EQ(TestFolder::readFile(target + "/a.txt"), "old content");
  EXPECT_EQ(treeOf(target), std::vector<std::string>{"a.txt"});
}

TEST(Packer, NamesThatLeadOutsideTheFolderAreRefused)
{
  std::string const folder = TestFolder::make("escape");
  std::string const outside = TestFolder::make("outside");
  std::string const archive = ArchiveBytes()
                                  .file("../escaped.txt", "x")
                                  .file("fine.txt", "kept")
                                  .file(outside + "/absolute.txt", "x")
                                  .file("sub\\..\\..\\backslashes.txt", "x")
                                  .file("sub/../inside.txt", "x")
                                  .file("dots..name/ok..txt", "also kept")
                                  .writeTo(folder);
  std::string const target = folder + "/target";
  EXPECT_THAT([&] { extractAll(archive, target); },
              throwsMessage("The archive \"" + archive +
                            "\" holds the file \"../escaped.txt\", whose name leads outside the folder \"" + target +
                            "\"; it was not extracted."));
  EXPECT_EQ(treeOf(folder), (std::vector<std::string>{"archive.bin", "target", "target/dots..name",
                                                      "target/dots..name/ok..txt", "target/fine.txt"}));
  EXPECT_TRUE(treeOf(outside).empty());

  Packer packer(false);
  packer.openArchive(archive.c_str(), false);
  // Extracted by name to a path of the caller's choosing, the name places nothing.
  EXPECT_TRUE(packer.extractFile("../escaped.txt", (target + "/chosen").c_str()));
  EXPECT_EQ(TestFolder::readFile(target + "/chosen"), "x");

  // A head entry named to escape is not written either.
  std::string const badHead = ArchiveBytes("../head.exe").writeTo(TestFolder::make("badhead"));
  Packer headPacker(false);
  headPacker.openArchive(badHead.c_str(), false);
  XString headName;
  EXPECT_FALSE(headPacker.extractHeadFile(target.c_str(), headName));
  EXPECT_FALSE(TestFolder::exists(folder + "/head.exe"));
}

TEST(Sizor, CompressedCompanionRestoresFileAndTimes)
{
  std::string const folder = TestFolder::make("siz");
  std::string const path = folder + "/report.pdf";
  std::string const content = binaryContent(70000);
  TestFolder::writeFile(path, content);
  FileFP::SetAccessAndModTime(path.c_str(), 1500000000, 1600000000);

  Sizor::SizFile(path.c_str(), true);
  EXPECT_FALSE(TestFolder::exists(path));
  ASSERT_TRUE(TestFolder::exists(path + ".siz"));
  EXPECT_EQ(FileFP::GetModTime((path + ".siz").c_str()), 1600000000);

  Sizor::UnsizFile((path + ".siz").c_str(), false);
  EXPECT_EQ(FileFP::GetAccessTime(path.c_str()), 1500000000);
  EXPECT_EQ(FileFP::GetModTime(path.c_str()), 1600000000);
  EXPECT_EQ(crcOf(TestFolder::readFile(path)), crcOf(content));
  EXPECT_TRUE(TestFolder::exists(path + ".siz"));

  Buffer data;
  FileFP::ReadFromFile((path + ".siz").c_str(), data, false);
  Sizor::Unsiz(data, (folder + "/new/folder/copy").c_str());
  EXPECT_EQ(TestFolder::readFile(folder + "/new/folder/copy"), content);

  Sizor::UnsizFile((path + ".siz").c_str(), true);
  EXPECT_FALSE(TestFolder::exists(path + ".siz"));
}

TEST(Sizor, RefusesOtherNamesAndDamagedFiles)
{
  std::string const folder = TestFolder::make("siz");
  TestFolder::writeFile(folder + "/a.SIZ", compressed("12345678content"));
  EXPECT_THAT([&] { Sizor::UnsizFile((folder + "/a.SIZ").c_str(), false); },
              throwsMessage("file \"" + folder + "/a.SIZ\" is not a valid compressed file."));
  EXPECT_THAT([&] { Sizor::UnsizFile("siz", false); }, throwsMessage("file \"siz\" is not a valid compressed file."));
  EXPECT_THAT([&] { Sizor::SizFile((folder + "/missing").c_str(), false); },
              throwsMessage("Could not open file \"" + folder + "/missing\" for reading."));

  TestFolder::writeFile(folder + "/bad.siz", "not compressed at all");
  EXPECT_THAT([&] { Sizor::UnsizFile((folder + "/bad.siz").c_str(), true); },
              throwsMessage("Internal error: unable to uncompress buffer."));
  TestFolder::writeFile(folder + "/short.siz", compressed("1234567"));
  EXPECT_THAT(
      [&] { Sizor::UnsizFile((folder + "/short.siz").c_str(), true); },
      throwsMessage("The compressed file of \"" + folder + "/short\" appears to be corrupt (it is too short)."));
  EXPECT_EQ(treeOf(folder), (std::vector<std::string>{"a.SIZ", "bad.siz", "short.siz"}));
}
