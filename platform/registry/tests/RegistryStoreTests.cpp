#include "platform/registry/tests/RegistryStoreFixture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

constexpr RegistryRoot kCU = RegistryRoot::CurrentUser;
constexpr RegistryRoot kLM = RegistryRoot::LocalMachine;

std::vector<std::string> valueNamesOf(RegistryStore const& store, RegistryRoot root, std::string_view key)
{
  std::vector<RegistryNamedValue> values;
  EXPECT_TRUE(store.values(root, key, values));
  std::vector<std::string> names;
  for (auto const& named : values)
    names.push_back(named.name);
  return names;
}

std::vector<std::string> subKeysOf(RegistryStore const& store, RegistryRoot root, std::string_view key)
{
  std::vector<std::string> names;
  EXPECT_TRUE(store.subKeyNames(root, key, names));
  return names;
}

std::vector<std::string> filesIn(std::string const& folder)
{
  std::vector<std::string> names;
  for (auto const& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

TEST_F(RegistryStoreFixture, ValuesOfEveryTypeUnderEveryRootSurviveAReopen)
{
  std::vector<RegistryNamedValue> const values = {
      {"", RegistryValue::text("default text")},
      {"Text", RegistryValue::text("C:\\WINDOWS\nsecond line")},
      {"Expand", RegistryValue::expandableText("%HOME%/bin")},
      {"Number", RegistryValue::number(4000000000u)},
      {"Bytes", RegistryValue::bytes(std::string("\0\x01\xff=[]", 6))},
      {"Multi", RegistryValue(RegistryMultiText, std::string("a\0b\0\0", 5))},
  };
  for (RegistryRoot root : kAllRegistryRoots) {
    ASSERT_TRUE(store.createKey(root, "Software\\Vesk"));
    for (auto const& named : values)
      ASSERT_TRUE(store.setValue(root, "Software\\Vesk", named.name, named.value));
  }
  auto later = reopen();
  for (RegistryRoot root : kAllRegistryRoots) {
    std::vector<RegistryNamedValue> read;
    ASSERT_TRUE(later->values(root, "Software\\Vesk", read));
    EXPECT_EQ(read, values) << registryRootName(root);
  }
  std::string userText = TestFolder::readFile(userFile);
  std::string machineText = TestFolder::readFile(machineFile);
  EXPECT_THAT(userText, HasSubstr("[HKEY_CURRENT_USER\\Software\\Vesk]"));
  EXPECT_THAT(userText, HasSubstr("[HKEY_USERS\\Software\\Vesk]"));
  EXPECT_THAT(userText, Not(HasSubstr("HKEY_LOCAL_MACHINE")));
  EXPECT_THAT(machineText, HasSubstr("[HKEY_LOCAL_MACHINE\\Software\\Vesk]"));
  EXPECT_THAT(machineText, HasSubstr("[HKEY_CLASSES_ROOT\\Software\\Vesk]"));
  EXPECT_THAT(machineText, Not(HasSubstr("HKEY_CURRENT_USER")));
}

TEST_F(RegistryStoreFixture, FilesAreReplacedWholeWithTheirModesAndNoLeftovers)
{
  ASSERT_TRUE(store.createKey(kCU, "A"));
  ASSERT_TRUE(store.setValue(kCU, "A", "v", RegistryValue::number(1)));
  ASSERT_TRUE(store.createKey(kLM, "B"));
  EXPECT_THAT(filesIn(folder + "/config/Vesk"), ElementsAre("registry", "registry.lock"));
  EXPECT_THAT(filesIn(folder + "/machine"), ElementsAre("registry", "registry.lock"));
  struct stat info;
  ASSERT_EQ(::stat(userFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(machineFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  ASSERT_EQ(::stat((folder + "/config/Vesk").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(RegistryStoreFixture, TemporaryFilesOfKilledWritesGoAtTheNextWrite)
{
  ASSERT_TRUE(store.createKey(kCU, "A"));
  ASSERT_TRUE(store.createKey(kLM, "A"));
  std::string const own = folder + "/config/Vesk";
  // What writers killed between making their temporary file and renaming it leave behind, and files
  // that only look alike.
  for (char const* stale : {".registry.Ab3xYz", ".registry.000000", ".registry.QQQQQQ"})
    TestFolder::writeFile(own + "/" + stale, std::string(204 * 1024, 'x'));
  std::vector<std::string> const others = {".registry.Ab3xY", ".registry.Ab3xYz9", ".registry.Ab-xYz", ".other.Ab3xYz",
                                           "registry.corrupt-20240101-120000", "registry.Ab3xYz"};
  for (std::string const& other : others)
    TestFolder::writeFile(own + "/" + other, "keep");
  std::filesystem::create_directory(own + "/.registry.Folder");

  // A read takes no lock and removes nothing.
  RegistryValue value;
  EXPECT_FALSE(store.getValue(kCU, "A", "v", value));
  EXPECT_TRUE(std::filesystem::exists(own + "/.registry.Ab3xYz"));

  ASSERT_TRUE(store.setValue(kCU, "A", "v", RegistryValue::number(1)));
  std::vector<std::string> expected = others;
  expected.insert(expected.end(), {".registry.Folder", "registry", "registry.lock"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(filesIn(own), expected);
  // The other file's temporaries are its own writers' business.
  TestFolder::writeFile(folder + "/machine/.registry.Ab3xYz", "x");
  ASSERT_TRUE(store.createKey(kCU, "B"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/machine/.registry.Ab3xYz"));
  ASSERT_TRUE(store.createKey(kLM, "B"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/machine/.registry.Ab3xYz"));
}

TEST_F(RegistryStoreFixture, NamesIgnoreCaseAndKeepTheCaseFirstWritten)
{
  ASSERT_TRUE(store.createKey(kCU, "Software\\Vesk"));
  ASSERT_TRUE(store.createKey(kCU, "SOFTWARE\\VESK\\Sub"));
  ASSERT_TRUE(store.createKey(kCU, "software\\\xC3\xA9t\xC3\xA9"));
  EXPECT_TRUE(store.keyExists(kCU, "software\\\xC3\x89T\xC3\x89")) << "non-ASCII letters fold too";
  ASSERT_TRUE(store.setValue(kCU, "software\\vesk", "Name", RegistryValue::text("one")));
  ASSERT_TRUE(store.setValue(kCU, "Software\\Vesk", "NAME", RegistryValue::text("two")));

  auto later = reopen();
  EXPECT_THAT(subKeysOf(*later, kCU, ""), ElementsAre("Software"));
  EXPECT_THAT(subKeysOf(*later, kCU, "SOFTWARE"), ElementsAre("Vesk", "\xC3\xA9t\xC3\xA9"));
  EXPECT_THAT(subKeysOf(*later, kCU, "software\\VESK"), ElementsAre("Sub"));
  EXPECT_THAT(valueNamesOf(*later, kCU, "Software\\Vesk"), ElementsAre("Name"));
  RegistryValue value;
  ASSERT_TRUE(later->getValue(kCU, "sOfTwArE\\vEsK", "nAmE", value));
  EXPECT_EQ(value.text(), "two");
}

TEST_F(RegistryStoreFixture, EnumerationIsStableAndKeyInfoMatchesIt)
{
  ASSERT_TRUE(store.createKey(kCU, "K"));
  for (char const* name : {"beta", "Alpha", "gamma", "alpha2", "Beta1"})
    ASSERT_TRUE(store.createKey(kCU, std::string("K\\") + name));
  for (char const* name : {"zeta", "Eta", "", "alpha"})
    ASSERT_TRUE(store.setValue(kCU, "K", name, RegistryValue::text(name)));
  ASSERT_TRUE(store.setValue(kCU, "K", "ETA", RegistryValue::number(5)));    // replaced in place
  ASSERT_TRUE(store.deleteValue(kCU, "K", "zeta"));
  ASSERT_TRUE(store.setValue(kCU, "K", "zeta", RegistryValue::bytes("0123456789")));    // back, at the end

  auto later = reopen();
  for (RegistryStore const* view : {&store, later.get()}) {
    EXPECT_THAT(subKeysOf(*view, kCU, "K"), ElementsAre("Alpha", "alpha2", "beta", "Beta1", "gamma"));
    EXPECT_THAT(valueNamesOf(*view, kCU, "K"), ElementsAre("Eta", "", "alpha", "zeta"));
    RegistryKeyInfo info;
    ASSERT_TRUE(view->keyInfo(kCU, "K", info));
    EXPECT_EQ(info.subKeyCount, 5u);
    EXPECT_EQ(info.valueCount, 4u);
    EXPECT_EQ(info.longestSubKeyName, 6u);
    EXPECT_EQ(info.longestValueName, 5u);
    EXPECT_EQ(info.longestValueData, 10u);
  }
}

TEST_F(RegistryStoreFixture, ValuesKeysAndTreesAreDeleted)
{
  for (char const* key : {"T\\A\\A1", "T\\A\\A2\\deep", "T\\B", "Other"}) {
    ASSERT_TRUE(store.createKey(kCU, key));
    ASSERT_TRUE(store.setValue(kCU, key, "v", RegistryValue::number(1)));
  }
  EXPECT_EQ(store.deleteValue(kCU, "T\\B", "missing").status(), RegistryStatus::NotFound);
  EXPECT_TRUE(store.deleteValue(kCU, "T\\B", "V"));
  EXPECT_THAT(valueNamesOf(store, kCU, "T\\B"), ElementsAre());

  RegistryResult refused = store.deleteKey(kCU, "T\\A");
  EXPECT_EQ(refused.status(), RegistryStatus::KeyHasSubkeys);
  EXPECT_THAT(refused.message(), HasSubstr("HKEY_CURRENT_USER\\T\\A"));
  EXPECT_TRUE(store.keyExists(kCU, "T\\A\\A2\\deep"));
  EXPECT_TRUE(store.deleteKey(kCU, "t\\b"));
  EXPECT_EQ(store.deleteKey(kCU, "T\\B").status(), RegistryStatus::NotFound);

  EXPECT_TRUE(store.deleteTree(kCU, "T"));
  EXPECT_EQ(store.deleteTree(kCU, "T").status(), RegistryStatus::NotFound);
  EXPECT_EQ(store.deleteTree(kCU, "").status(), RegistryStatus::AccessDenied);
  EXPECT_EQ(store.deleteKey(kLM, "\\").status(), RegistryStatus::AccessDenied) << "the root, by its trailing backslash";

  auto later = reopen();
  EXPECT_THAT(subKeysOf(*later, kCU, ""), ElementsAre("Other"));
  EXPECT_EQ(later->keyExists(kCU, "T\\A\\A1").status(), RegistryStatus::NotFound);
}

TEST_F(RegistryStoreFixture, TreesAreCopiedAndMergedWithinAndAcrossFiles)
{
  ASSERT_TRUE(store.createKey(kCU, "Src\\Sub\\Deep"));
  ASSERT_TRUE(store.setValue(kCU, "Src", "", RegistryValue::text("top")));
  ASSERT_TRUE(store.setValue(kCU, "Src\\Sub", "n", RegistryValue::number(2)));
  ASSERT_TRUE(store.setValue(kCU, "Src\\Sub\\Deep", "b", RegistryValue::bytes("xy")));
  ASSERT_TRUE(store.createKey(kCU, "Dst\\sub"));
  ASSERT_TRUE(store.setValue(kCU, "Dst\\sub", "N", RegistryValue::number(1)));
  ASSERT_TRUE(store.setValue(kCU, "Dst\\sub", "kept", RegistryValue::text("mine")));

  ASSERT_TRUE(store.copyTree(kCU, "Src", kCU, "Dst"));
  ASSERT_TRUE(store.copyTree(kCU, "Src", kLM, "Software\\Copied\\Src"));
  ASSERT_TRUE(store.copyTree(kCU, "Src", kCU, "Src\\Backup"));

  auto later = reopen();
  RegistryValue value;
  ASSERT_TRUE(later->getValue(kCU, "Dst\\Sub", "n", value));
  EXPECT_EQ(value, RegistryValue::number(2));
  EXPECT_THAT(valueNamesOf(*later, kCU, "Dst\\Sub"), ElementsAre("N", "kept")) << "merged into the existing key";
  EXPECT_THAT(subKeysOf(*later, kCU, "Dst"), ElementsAre("sub")) << "the existing name keeps its case";
  ASSERT_TRUE(later->getValue(kLM, "Software\\Copied\\Src\\Sub\\Deep", "b", value));
  EXPECT_EQ(value, RegistryValue::bytes("xy"));
  EXPECT_THAT(subKeysOf(*later, kCU, "Src\\Backup"), ElementsAre("Sub")) << "the source as it stood, copied once";
  ASSERT_TRUE(later->getValue(kCU, "Src\\Backup", "", value));
  EXPECT_EQ(value.text(), "top");

  EXPECT_EQ(store.copyTree(kCU, "Missing", kLM, "Never").status(), RegistryStatus::NotFound);
  EXPECT_EQ(store.copyTree(kCU, "Missing", kCU, "Never").status(), RegistryStatus::NotFound);
  EXPECT_EQ(later->keyExists(kLM, "Never").status(), RegistryStatus::NotFound);
  EXPECT_EQ(later->keyExists(kCU, "Never").status(), RegistryStatus::NotFound);
}

TEST_F(RegistryStoreFixture, PathsAndNamesAreCheckedAndFailuresSayWhat)
{
  ASSERT_TRUE(store.createKey(kCU, "Software\\Vesk\\\\\\"));
  EXPECT_TRUE(store.keyExists(kCU, "Software\\Vesk\\")) << "trailing backslashes are ignored";
  EXPECT_TRUE(store.keyExists(kCU, ""));
  for (std::string bad : std::vector<std::string>{"\\Software", "Software\\\\Vesk", std::string("Soft\0ware", 9)}) {
    RegistryResult result = store.createKey(kCU, bad);
    EXPECT_EQ(result.status(), RegistryStatus::InvalidArgument) << bad;
    EXPECT_THAT(result.message(), HasSubstr("empty key name or a NUL byte"));
  }
  EXPECT_EQ(store.setValue(kCU, "Software", std::string("a\0b", 3), RegistryValue::number(1)).status(),
            RegistryStatus::InvalidArgument);

  // Keys nest 512 deep at most, as on Windows.
  std::string deepest = "D";
  for (int level = 1; level < 512; ++level)
    deepest += "\\D";
  EXPECT_TRUE(store.createKey(kCU, deepest));
  EXPECT_EQ(store.createKey(kCU, deepest + "\\E").status(), RegistryStatus::InvalidArgument);
  EXPECT_TRUE(store.copyTree(kCU, "D\\D", kLM, "Two\\Deep")) << "as deep as the source, 512 levels";
  EXPECT_EQ(store.copyTree(kCU, "D\\D", kLM, "Three\\Levels\\Deep").status(), RegistryStatus::InvalidArgument);
  EXPECT_TRUE(store.copyTree(kCU, "D\\D", kLM, "One"));
  EXPECT_TRUE(reopen()->keyExists(kCU, deepest));

  RegistryValue untouched = RegistryValue::text("before");
  RegistryResult missingKey = store.getValue(kLM, "Software\\Nothing", "x", untouched);
  EXPECT_EQ(missingKey.status(), RegistryStatus::NotFound);
  EXPECT_EQ(missingKey.message(), "The registry key \"HKEY_LOCAL_MACHINE\\Software\\Nothing\" does not exist.");
  RegistryResult missingDefault = store.getValue(kCU, "Software", "", untouched);
  EXPECT_EQ(missingDefault.message(), "The registry key \"HKEY_CURRENT_USER\\Software\" has no default value.");
  EXPECT_EQ(store.getValue(kCU, "Software", "Gone", untouched).message(),
            "The registry key \"HKEY_CURRENT_USER\\Software\" has no value \"Gone\".");
  EXPECT_EQ(untouched, RegistryValue::text("before"));
  EXPECT_EQ(static_cast<int32_t>(missingKey.status()), 2) << "the Windows error code";

  EXPECT_EQ(store.setValue(kCU, "Software\\Missing", "x", RegistryValue::number(1)).status(), RegistryStatus::NotFound)
      << "values are set on existing keys only";
  EXPECT_EQ(reopen()->keyExists(kCU, "Software\\Missing").status(), RegistryStatus::NotFound);
}

TEST_F(RegistryStoreFixture, ChangesByAnotherWriterAreSeenAtOnce)
{
  auto other = reopen();
  ASSERT_TRUE(store.createKey(kCU, "K"));
  RegistryValue value;
  // Same-sized files written within one clock tick: every read must still see the latest.
  for (int round = 0; round < 20; ++round) {
    std::string text(1, static_cast<char>('a' + round));
    ASSERT_TRUE(other->setValue(kCU, "K", "v", RegistryValue::text(text)));
    ASSERT_TRUE(store.getValue(kCU, "K", "v", value));
    ASSERT_EQ(value.text(), text) << "round " << round;
  }
  ASSERT_TRUE(other->deleteTree(kCU, "K"));
  EXPECT_EQ(store.keyExists(kCU, "K").status(), RegistryStatus::NotFound);
}

TEST_F(RegistryStoreFixture, ADamagedFileIsReportedAndKeptAsideNeverEmptied)
{
  ASSERT_TRUE(store.createKey(kLM, "Machine"));
  std::filesystem::create_directories(folder + "/config/Vesk");
  std::string const damaged = "VeskRegistry 1 0000000000000000\n[HKEY_CURRENT_USER\\Software]\nbroken line\n";
  TestFolder::writeFile(userFile, damaged);

  RegistryValue value;
  RegistryResult result = store.getValue(kCU, "Software", "x", value);
  EXPECT_EQ(result.status(), RegistryStatus::CorruptFile);
  EXPECT_THAT(result.message(), HasSubstr("The registry file " + userFile + " is damaged (line 3: "));
  EXPECT_THAT(result.message(), HasSubstr("It was kept as " + userFile + ".corrupt-"));
  std::vector<std::string> files = filesIn(folder + "/config/Vesk");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], "registry.corrupt-" + files[0].substr(17));
  EXPECT_EQ(TestFolder::readFile(folder + "/config/Vesk/" + files[0]), damaged);
  EXPECT_TRUE(store.keyExists(kLM, "Machine")) << "the other file is untouched";

  // The registry starts again; a second damaged file is kept beside the first, not over it.
  ASSERT_TRUE(store.createKey(kCU, "Fresh"));
  TestFolder::writeFile(userFile, "not a registry\n");
  result = reopen()->createKey(kCU, "Again");
  EXPECT_EQ(result.status(), RegistryStatus::CorruptFile);
  EXPECT_THAT(result.message(), HasSubstr("line 1: not a registry file"));
  files = filesIn(folder + "/config/Vesk");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(TestFolder::readFile(folder + "/config/Vesk/" + files[0]), damaged);
  EXPECT_EQ(TestFolder::readFile(folder + "/config/Vesk/" + files[1]), "not a registry\n");
  EXPECT_TRUE(store.createKey(kCU, "Again"));
}

TEST_F(RegistryStoreFixture, AFileThatCannotBeWrittenIsAFailureNotACrash)
{
  TestFolder::writeFile(folder + "/blocked", "a file where a folder should be");
  RegistryStore blocked(folder + "/blocked/Vesk/registry", machineFile);
  RegistryResult result = blocked.createKey(kCU, "K");
  EXPECT_EQ(result.status(), RegistryStatus::IoFailed);
  EXPECT_THAT(result.message(), HasSubstr("Cannot make the registry folder " + folder + "/blocked/Vesk"));
  EXPECT_FALSE(blocked.keyExists(kCU, ""));
  EXPECT_TRUE(blocked.createKey(kLM, "K")) << "the other file still works";
}

TEST_F(RegistryStoreFixture, AFolderWithoutWriteAccessGivesAccessDenied)
{
  if (::geteuid() == 0)
    GTEST_SKIP() << "file permissions do not bind the super-user";
  std::filesystem::create_directories(folder + "/readonly");
  ASSERT_EQ(::chmod((folder + "/readonly").c_str(), 0500), 0);
  RegistryStore readOnly(userFile, folder + "/readonly/registry");
  EXPECT_TRUE(readOnly.keyExists(kLM, "")) << "reading needs no write access";
  EXPECT_EQ(readOnly.createKey(kLM, "K").status(), RegistryStatus::AccessDenied);
}

TEST(RegistryStoreFiles, DefaultLocationsFollowTheEnvironment)
{
  std::string const base = TestFolder::make("environment");
  ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
  ::unsetenv("VESK_MACHINE_REGISTRY_DIR");
  EXPECT_EQ(RegistryStore::defaultUserFile(), base + "/config/Vesk/registry");
  EXPECT_EQ(RegistryStore::defaultMachineFile(), base + "/data/Vesk/machine/registry");
  ::setenv("VESK_MACHINE_REGISTRY_DIR", (base + "/etc").c_str(), 1);
  EXPECT_EQ(RegistryStore::defaultMachineFile(), base + "/etc/registry");
  ::setenv("HOME", (base + "/home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("VESK_MACHINE_REGISTRY_DIR");
  EXPECT_EQ(RegistryStore::defaultUserFile(), base + "/home/.config/Vesk/registry");
  EXPECT_EQ(RegistryStore::defaultMachineFile(), base + "/home/.local/share/Vesk/machine/registry");

  RegistryStore& store = RegistryStore::instance();
  EXPECT_EQ(&store, &RegistryStore::instance());
  EXPECT_EQ(store.fileOf(RegistryRoot::Users), base + "/home/.config/Vesk/registry");
  EXPECT_EQ(store.fileOf(RegistryRoot::ClassesRoot), base + "/home/.local/share/Vesk/machine/registry");
  ASSERT_TRUE(store.createKey(RegistryRoot::ClassesRoot, ".txt"));
  EXPECT_TRUE(std::filesystem::exists(base + "/home/.local/share/Vesk/machine/registry"));
}
