#include "windows/FileVersion.h"

#include "tests/support/TestFolder.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "windows/ModuleVersionFile.h"

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace
{

template <typename Call>
std::string thrownText(Call const& call)
{
  try {
    call();
  } catch (XException const& error) {
    return error.what();
  }
  return "<nothing thrown>";
}

} // namespace

TEST(FileVersionRecords, ModuleWithItsOwnRecord)
{
  FileVersion version;
  XString out;
  ASSERT_EQ(version.getFileVersionInformation(GORSTAN_VERSIONED_MODULE, out, 0, "."), 1);
  EXPECT_STREQ(out, "2007.3.7.9");
  EXPECT_EQ(version.getFileVersionInformation(GORSTAN_VERSIONED_MODULE, out, 0, ", "), 1);
  EXPECT_STREQ(out, "2007, 3, 7, 9");
  EXPECT_STREQ(version.getValue("FileVersion"), "2007.3.7.9");
  EXPECT_STREQ(version.getValue("CompanyName"), "");

  // The product version is the build date: YYYY,MM,DD,HH.
  std::string built = version.getValue("ProductVersion").getConst();
  ASSERT_EQ(built.size(), 13u) << built;
  EXPECT_EQ(built[4], ',');
  EXPECT_EQ(built[7], ',');
  EXPECT_EQ(built[10], ',');

  // Copies share the texts of the record read; none of them frees it under another.
  FileVersion copy;
  {
    FileVersion original;
    ASSERT_EQ(original.getFileVersionInformation(GORSTAN_VERSIONED_MODULE, out, 0, "."), 1);
    copy = original;
  }
  EXPECT_STREQ(copy.getValue("FileVersion"), "2007.3.7.9");
}

TEST(FileVersionRecords, FilesWithoutARecordOfTheirOwn)
{
  std::string text = TestFolder::make("version") + "/notes.txt";
  TestFolder::writeFile(text, "no module");
  for (char const* path : {GORSTAN_UNVERSIONED_MODULE, text.c_str(), "/no/such/module.so"}) {
    SCOPED_TRACE(path);
    FileVersion version;
    XString out("unchanged");
    EXPECT_EQ(version.getFileVersionInformation(path, out, 0, "."), 0);
    EXPECT_STREQ(out, "unchanged");
    EXPECT_EQ(version.compareFileVersion(path, "1.0", 0), -2);
    EXPECT_STREQ(version.getValue("FileVersion"), "");
  }
}

TEST(FileVersionRecords, TheRunningProgramAndLoadedModules)
{
  FileVersion version;
  XString out;
  EXPECT_EQ(version.getFileVersionInformation("/proc/self/exe", out, 0, "."), 1);
  EXPECT_STREQ(out, "3.2.1.0");
  EXPECT_EQ(version.compareFileVersion(static_cast<void*>(nullptr), "3.2.1.0", 0), 0);
  EXPECT_EQ(version.getFileVersionInformation(GORSTAN_LIBRARY, out, 0, "."), 1);
  EXPECT_STREQ(out, "1.0.0.0");

  void* module = ::dlopen(GORSTAN_VERSIONED_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(version.compareFileVersion(module, "2007.3.7.10", 0), -1);
  EXPECT_EQ(version.compareFileVersion(module, "2007.3", 2), 0);
  ::dlclose(module);
}

TEST(FileVersionRecords, ReadingAVersionRunsNoCodeOfTheModule)
{
  std::string mark = TestFolder::make("constructor") + "/loaded";
  ::setenv("GORSTAN_MODULE_LOADED_MARK", mark.c_str(), 1);
  FileVersion version;
  XString out;
  EXPECT_EQ(version.getFileVersionInformation(GORSTAN_CONSTRUCTOR_MODULE, out, 0, "."), 1);
  EXPECT_STREQ(out, "4.3.2.1");
  EXPECT_EQ(version.compareFileVersion(GORSTAN_CONSTRUCTOR_MODULE, "4.3.2.1", 0), 0);
  PTime built;
  EXPECT_EQ(version.getBuildDate(GORSTAN_CONSTRUCTOR_MODULE, built, FileVersion::FromProductVersion), 1);
  struct stat status;
  EXPECT_NE(::stat(mark.c_str(), &status), 0) << "reading the version ran the module's constructor";

  // Loading the module does run it: the mark above shows what it would have done.
  void* module = ::dlopen(GORSTAN_CONSTRUCTOR_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(TestFolder::readFile(mark), "loaded");
  ::dlclose(module);
  ::unsetenv("GORSTAN_MODULE_LOADED_MARK");
}

namespace
{

std::string const& versionedModuleBytes()
{
  static std::string const bytes = TestFolder::readFile(GORSTAN_VERSIONED_MODULE);
  return bytes;
}

// Reads the version record from bytes held in memory, as from a file of that size.
int findIn(std::string const& bytes, VeskModuleVersionRecord& record)
{
  ModuleVersionFile::ReadAt readAt = [&bytes](uint64_t offset, void* out, size_t size) {
    if (offset > bytes.size() || size > bytes.size() - offset)
      return false;
    std::memcpy(out, bytes.data() + offset, size);
    return true;
  };
  return ModuleVersionFile::Find(bytes.size(), readAt, record) ? 1 : 0;
}

template <typename Field>
void put(std::string& bytes, uint64_t offset, Field value)
{
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

} // namespace

TEST(FileVersionRecords, DamagedModuleFilesGiveNoVersion)
{
  std::string const& good = versionedModuleBytes();
  ASSERT_GT(good.size(), sizeof(ElfW(Ehdr)));
  VeskModuleVersionRecord record;
  ASSERT_EQ(findIn(good, record), 1);
  EXPECT_STREQ(record.fileVersionText, "2007.3.7.9");

  ElfW(Ehdr) header;
  std::memcpy(&header, good.data(), sizeof header);
  uint64_t const sections = header.e_shoff;
  auto sectionField = [&](uint64_t index, size_t field) { return sections + index * sizeof(ElfW(Shdr)) + field; };
  // The version section, found by its record's bytes.
  uint64_t versionSection = header.e_shnum;
  for (uint64_t i = 0; i < header.e_shnum; ++i) {
    ElfW(Shdr) section;
    std::memcpy(&section, good.data() + sectionField(i, 0), sizeof section);
    if (section.sh_size == sizeof(VeskModuleVersionRecord) &&
        std::memcmp(good.data() + section.sh_offset, "\xBD\x04\xEF\xFE", 4) == 0)
      versionSection = i;
  }
  ASSERT_LT(versionSection, header.e_shnum);

  struct Damage
  {
    char const* what;
    std::function<void(std::string&)> apply;
  } const damages[] = {
    {"empty", [](std::string& b) { b.clear(); }},
    {"cut in the header", [](std::string& b) { b.resize(20); }},
    {"cut before the section headers", [&](std::string& b) { b.resize(sections + 10); }},
    {"cut in the last section header", [](std::string& b) { b.resize(b.size() - 1); }},
    {"not ELF", [](std::string& b) { b[1] = 'X'; }},
    {"other class", [](std::string& b) { b[EI_CLASS] = ELFCLASS32; }},
    {"section headers past the end", [](std::string& b) { put<ElfW(Off)>(b, offsetof(ElfW(Ehdr), e_shoff), ~ElfW(Off)(0) - 8); }},
    {"too many sections", [](std::string& b) { put<ElfW(Half)>(b, offsetof(ElfW(Ehdr), e_shnum), 0xFFFE); }},
    {"section count in the first header, huge",
     [&](std::string& b) {
       put<ElfW(Half)>(b, offsetof(ElfW(Ehdr), e_shnum), 0);
       put<ElfW(Xword)>(b, sectionField(0, offsetof(ElfW(Shdr), sh_size)), ~ElfW(Xword)(0) / 2);
     }},
    {"odd section header size", [](std::string& b) { put<ElfW(Half)>(b, offsetof(ElfW(Ehdr), e_shentsize), 1); }},
    {"names section out of range", [](std::string& b) { put<ElfW(Half)>(b, offsetof(ElfW(Ehdr), e_shstrndx), 0xFFF0); }},
    {"names past the end",
     [&](std::string& b) { put<ElfW(Off)>(b, sectionField(header.e_shstrndx, offsetof(ElfW(Shdr), sh_offset)), b.size() - 2); }},
    {"name offset past the names",
     [&](std::string& b) { put<ElfW(Word)>(b, sectionField(versionSection, offsetof(ElfW(Shdr), sh_name)), 0xFFFFFFF0u); }},
    {"record past the end",
     [&](std::string& b) { put<ElfW(Off)>(b, sectionField(versionSection, offsetof(ElfW(Shdr), sh_offset)), ~ElfW(Off)(0) - 20); }},
    {"record section too small",
     [&](std::string& b) { put<ElfW(Xword)>(b, sectionField(versionSection, offsetof(ElfW(Shdr), sh_size)), 8); }},
    {"record without its signature",
     [&](std::string& b) {
       ElfW(Shdr) section;
       std::memcpy(&section, b.data() + sectionField(versionSection, 0), sizeof section);
       b[section.sh_offset] = 0;
     }},
  };
  std::string folder = TestFolder::make("damaged");
  for (Damage const& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::string bytes = good;
    damage.apply(bytes);
    EXPECT_EQ(findIn(bytes, record), 0);
    std::string path = folder + "/module.so";
    TestFolder::writeFile(path, bytes);
    FileVersion version;
    XString out("unchanged");
    EXPECT_EQ(version.getFileVersionInformation(path.c_str(), out, 0, "."), 0);
    EXPECT_STREQ(out, "unchanged");
  }

  // Every byte of the file's header and section headers changed in turn: never a read outside the file.
  std::string bytes = good;
  for (uint64_t at = 0; at < good.size(); ++at) {
    if (at == sizeof header)
      at = sections;
    for (unsigned char value : {0x00, 0x7F, 0xFF}) {
      bytes[at] = char(value);
      findIn(bytes, record);
    }
    bytes[at] = good[at];
  }

  // Things that are no regular files.
  std::string pipe = folder + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (std::string const& path : {folder, pipe}) {
    FileVersion version;
    XString out;
    EXPECT_EQ(version.getFileVersionInformation(path.c_str(), out, 0, "."), 0) << path;
  }
}

TEST(FileVersionCompare, Table)
{
  struct Case
  {
    char const* a;
    char const* b;
    unsigned level;
    int expected;
  } const cases[] = {
    {"1.2", "1.2.0.0", 0, 0},     {"1.10", "1.9", 0, 1},        {"2.5.0.0", "2.4.9.9", 0, 1},
    {"2.5.0.0", "2.4.9.9", 1, 0}, {"2.5.0.0", "2.4.9.9", 2, 1}, {"2.5.0.0", "2.4.9.9", 3, -1},
    {"2.5.0.0", "2.4.9.9", 5, 1}, {"1.0", "2.0", 0, -1},        {"7a.1", "7.1", 0, 0},
    {"1.2.3.4.9", "1.2.3.4", 0, 0},
  };
  FileVersion version;
  for (Case const& c : cases)
    EXPECT_EQ(version.compareVersion(c.a, c.b, c.level), c.expected) << c.a << " vs " << c.b << " level " << c.level;

  int32_t a = -1, b = -1, c = -1, d = -1;
  version.disectVersion("3", a, b, c, d);
  EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({3, 0, 0, 0}));
  version.disectVersion(" 12.x.-4.", a, b, c, d);
  EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({12, 0, -4, 0}));
}

TEST(FileVersionCompare, EmptyVersionsThrowBeforeAnyFileIsRead)
{
  FileVersion version;
  EXPECT_EQ(thrownText([&] { version.compareVersion("", "1.0", 0); }), "Input version is empty");
  EXPECT_EQ(thrownText([&] { version.compareVersion("1.0", nullptr, 0); }), "Input version is empty");
  EXPECT_EQ(thrownText([&] { version.compareFileVersion("/no/such/file", "", 0); }),
            "Input version to compare against is empty");
  EXPECT_EQ(thrownText([&] { version.compareFileVersion(static_cast<void*>(nullptr), nullptr, 0); }),
            "Input version to compare against is empty");
}

TEST(FileVersionBuildDate, FromTheVersionTexts)
{
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  FileVersion version;
  PTime date;
  // 2007.3.7.9: the part 9 becomes 09, then "0000" follows, so 09:00:00.
  ASSERT_EQ(version.getBuildDate(GORSTAN_VERSIONED_MODULE, date, FileVersion::FromFileVersion), 1);
  EXPECT_EQ(date.getDate(), 20070307u);
  EXPECT_EQ(date.getTime(), 90000u);

  ASSERT_EQ(version.getBuildDate(GORSTAN_VERSIONED_MODULE, date, FileVersion::FromProductVersion), 1);
  std::string built = version.getValue("ProductVersion").getConst();
  EXPECT_EQ(date.getDate(), std::stoul(built.substr(0, 4) + built.substr(5, 2) + built.substr(8, 2)));
  EXPECT_EQ(date.getTime(), std::stoul(built.substr(11, 2)) * 10000);

  EXPECT_EQ(version.getBuildDate(GORSTAN_UNVERSIONED_MODULE, date, FileVersion::FromFileVersion), 0);
}

TEST(FileVersionLibraries, DllGetVersion)
{
  _DllVersionInfo info{};
  ASSERT_EQ(FileVersion::DllGetVersion(GORSTAN_VERSIONED_MODULE, info), 1);
  EXPECT_EQ(info.size, 20u);
  EXPECT_EQ(info.major, 5u);
  EXPECT_EQ(info.minor, 4u);
  EXPECT_EQ(info.buildNumber, 3u);
  EXPECT_EQ(FileVersion::DllGetVersion(GORSTAN_UNVERSIONED_MODULE, info), 0);
  EXPECT_EQ(FileVersion::DllGetVersion("/no/such/library.so", info), 0);
}
