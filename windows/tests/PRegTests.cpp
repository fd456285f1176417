#include "windows/PReg.h"

#include "platform/registry/RegistryStore.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "windows/tests/GorstanTestSupport.h"

#include <gtest/gtest.h>

namespace
{

std::string readText(char const* path)
{
  XString out;
  return PReg::GetValue(path, out, nullptr) ? std::string(out.getConst()) : std::string("<missing>");
}

bool keyExists(RegistryRoot root, char const* key)
{
  return RegistryStore::instance().keyExists(root, key).ok();
}

using PRegPaths = FreshRegistry;
using PRegValues = FreshRegistry;
using PRegKeys = FreshRegistry;
using PRegProcesses = FreshRegistry;

} // namespace

TEST_F(PRegPaths, UnknownRootsFailEverywhere)
{
  for (char const* path : {"HKEY_CURRENT_CONFIG\\Software\\x", "hkey_current_user\\Software\\x", "Software\\x", ""}) {
    SCOPED_TRACE(path);
    PReg reg;
    EXPECT_FALSE(reg.open(path, false, true));
    EXPECT_FALSE(PReg::SetValue(path, "v", false));
    EXPECT_FALSE(PReg::DeleteKey(path));
    EXPECT_FALSE(PReg::GetBaseKey(path).has_value());
    EXPECT_EQ(readText(path), "<missing>");
  }
}

TEST_F(PRegPaths, BareRootOpensTheRootItself)
{
  PReg reg;
  ASSERT_TRUE(reg.open("HKEY_CURRENT_USER", false, false));
  EXPECT_TRUE(reg.setValue("AtRoot", "yes", false));
  reg.close();
  EXPECT_FALSE(reg.isOpen());
  EXPECT_EQ(readText("HKEY_CURRENT_USER\\AtRoot"), "yes");
  // Closing the root leaves it usable; trailing backslashes name the same key.
  ASSERT_TRUE(reg.open("HKEY_CURRENT_USER\\\\", true, false));
  EXPECT_EQ(reg.getNumValues(), 1);
}

TEST_F(PRegPaths, FinalBackslashAddressesTheDefaultValue)
{
  ASSERT_TRUE(PReg::SetValue("HKEY_CLASSES_ROOT\\.txt\\", "txtfile", false));
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.txt\\"), "txtfile");
  // Without the final backslash the path names a value ".txt" in the root key itself.
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.txt"), "<missing>");
  ASSERT_TRUE(PReg::SetValue("HKEY_CLASSES_ROOT\\.txt", "in the root", false));
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.txt"), "in the root");
  EXPECT_EQ(readText("HKEY_CLASSES_ROOT\\.txt\\"), "txtfile");
}

TEST_F(PRegPaths, SlashAndColonAlsoEndTheKey)
{
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Vesk:Port", uint32_t(8080)));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Vesk/Name", "agent", false));
  PReg reg;
  ASSERT_TRUE(reg.open("HKEY_CURRENT_USER\\Software\\Vesk", true, false));
  XString port, name;
  EXPECT_TRUE(reg.getValue("Port", port, nullptr));
  EXPECT_TRUE(reg.getValue("Name", name, nullptr));
  EXPECT_STREQ(port, "8080");
  EXPECT_STREQ(name, "agent");
}

TEST_F(PRegValues, ReadingByType)
{
  PReg reg;
  ASSERT_TRUE(reg.open("HKEY_CURRENT_USER\\Software\\Types", false, true));
  ASSERT_TRUE(reg.setValue("Number", uint32_t(7)));
  ASSERT_TRUE(reg.setValue("Text", "hello", false));
  ASSERT_TRUE(reg.setValue("Expand", "%HOME%\\x", true));
  ASSERT_TRUE(RegistryStore::instance().setValue(RegistryRoot::CurrentUser, "Software\\Types", "Multi",
                                                 RegistryValue(RegistryMultiText, std::string("a\0b\0\0", 5))));

  XString out("a");
  uint32_t type = 0;
  EXPECT_TRUE(reg.getValue("Number", out, &type));
  EXPECT_STREQ(out, "a7");
  EXPECT_EQ(type, uint32_t(RegistryNumber));

  out = "unchanged";
  EXPECT_TRUE(reg.getValue("Multi", out, &type));
  EXPECT_EQ(type, uint32_t(RegistryMultiText));
  EXPECT_STREQ(out, "unchanged");

  EXPECT_TRUE(reg.getValue("Expand", out, &type));
  EXPECT_STREQ(out, "%HOME%\\x");
  EXPECT_EQ(type, uint32_t(RegistryExpandText));

  Buffer bytes;
  EXPECT_FALSE(reg.getValue("Text", bytes, &type));
  EXPECT_FALSE(reg.getValue("Missing", out, nullptr));
}

TEST_F(PRegValues, BinaryValuesRoundTrip)
{
  Buffer data;
  data.copyFrom("\x01\x00\x02", 3);
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Bin\\Block", data));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Bin\\Byte", static_cast<unsigned char>(0xAB)));

  Buffer out;
  uint32_t type = 0;
  ASSERT_TRUE(PReg::GetValue("HKEY_CURRENT_USER\\Software\\Bin\\Block", out, &type));
  EXPECT_EQ(type, uint32_t(RegistryBytes));
  ASSERT_EQ(out.getCapacity(), 3u);
  EXPECT_EQ(out.getAt(1), 0);
  EXPECT_EQ(out.getAt(2), 2);
  ASSERT_TRUE(PReg::GetValue("HKEY_CURRENT_USER\\Software\\Bin\\Byte", out, nullptr));
  ASSERT_EQ(out.getCapacity(), 1u);
  EXPECT_EQ(out.getAt(0), 0xAB);
}

TEST_F(PRegValues, StaticSetCreatesMissingKeysAndReadOnlyRefusesChanges)
{
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software", "x", false));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\A\\B\\Value", "deep", false));
  EXPECT_TRUE(keyExists(RegistryRoot::CurrentUser, "Software\\A\\B"));
  EXPECT_EQ(readText("HKEY_CURRENT_USER\\Software\\A\\B\\Value"), "deep");

  PReg reg;
  ASSERT_TRUE(reg.open("HKEY_CURRENT_USER\\Software\\A\\B", true, false));
  EXPECT_FALSE(reg.setValue("Value", "changed", false));
  EXPECT_FALSE(reg.deleteValue("Value"));
  EXPECT_EQ(readText("HKEY_CURRENT_USER\\Software\\A\\B\\Value"), "deep");

  EXPECT_TRUE(PReg::DeleteValue("HKEY_CURRENT_USER\\Software\\A\\B\\Value"));
  EXPECT_FALSE(PReg::DeleteValue("HKEY_CURRENT_USER\\Software\\A\\B\\Value"));
  EXPECT_FALSE(PReg::DeleteValue("HKEY_CURRENT_USER\\Software\\Nowhere\\Value"));
  EXPECT_FALSE(keyExists(RegistryRoot::CurrentUser, "Software\\Nowhere"));
}

TEST_F(PRegKeys, DeleteKeyRemovesTheWholeTree)
{
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Tree\\One\\Two\\v", "1", false));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Tree\\Other\\v", "2", false));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Kept\\v", "3", false));

  PReg reg;
  EXPECT_TRUE(reg.deleteKey("HKEY_CURRENT_USER\\Software\\Tree"));
  EXPECT_FALSE(reg.isOpen());
  EXPECT_FALSE(keyExists(RegistryRoot::CurrentUser, "Software\\Tree"));
  EXPECT_TRUE(keyExists(RegistryRoot::CurrentUser, "Software\\Kept"));

  EXPECT_FALSE(PReg::DeleteKey("HKEY_CURRENT_USER\\Software\\Tree"));
  // A root cannot go, and refusing it deletes nothing below it.
  EXPECT_FALSE(PReg::DeleteKey("HKEY_CURRENT_USER"));
  EXPECT_EQ(readText("HKEY_CURRENT_USER\\Software\\Kept\\v"), "3");
}

TEST_F(PRegKeys, CountsAndLengths)
{
  PReg reg;
  EXPECT_EQ(reg.getNumSubKeys(), -1);
  EXPECT_EQ(reg.getLongestValueNameLen(), -1);
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Info\\Sub\\v", "1", false));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Info\\LongerSub\\v", "1", false));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Info\\Name", "1", false));
  ASSERT_TRUE(reg.open("HKEY_CURRENT_USER\\Software\\Info", true, false));
  EXPECT_EQ(reg.getNumSubKeys(), 2);
  EXPECT_EQ(reg.getNumValues(), 1);
  EXPECT_EQ(reg.getLongestSubKeyLen(), 9);
  EXPECT_EQ(reg.getLongestValueNameLen(), 4);
}

TEST_F(PRegKeys, Iterations)
{
  for (char const* name : {"b", "a", "c"})
    ASSERT_TRUE(PReg::SetValue((std::string("HKEY_CURRENT_USER\\Software\\Iter\\") + name + "\\v").c_str(), "1", false));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Iter\\second", "1", false));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Iter\\first", "1", false));

  XStringList subKeys;
  EXPECT_TRUE(PReg::IterateOverSubKeysIn("HKEY_CURRENT_USER\\Software\\Iter\\", PReg::AddSubkeyNameToList, &subKeys));
  XString joined;
  subKeys.cat(joined, ',');
  EXPECT_STREQ(joined, "a,b,c,");

  PReg reg;
  ASSERT_TRUE(reg.open("HKEY_CURRENT_USER\\Software\\Iter", true, false));
  XStringList values;
  EXPECT_TRUE(reg.getValueNames(values));
  joined.empty();
  values.cat(joined, ',');
  EXPECT_STREQ(joined, "second,first,");

  int calls = 0;
  auto stopAtOnce = [](PReg&, char const*, void const* arg) {
    ++*static_cast<int*>(const_cast<void*>(arg));
    return false;
  };
  EXPECT_TRUE(reg.iterateOverSubKeys(stopAtOnce, &calls));
  EXPECT_EQ(calls, 1);

  // The subkey walk makes a missing key; the value walk does not.
  XStringList none;
  EXPECT_FALSE(PReg::IterateOverValuesIn("HKEY_CURRENT_USER\\Software\\Absent\\", PReg::GetValueName, &none));
  EXPECT_FALSE(keyExists(RegistryRoot::CurrentUser, "Software\\Absent"));
  EXPECT_TRUE(PReg::IterateOverSubKeysIn("HKEY_CURRENT_USER\\Software\\Absent\\", PReg::GetValueName, &none));
  EXPECT_TRUE(keyExists(RegistryRoot::CurrentUser, "Software\\Absent"));
  EXPECT_EQ(none.getLength(), 0u);
}

TEST_F(PRegKeys, AppPaths)
{
  XString path("kept");
  EXPECT_FALSE(PReg::GetPathToApp("Marlobase2", path));
  EXPECT_STREQ(path, "kept");
  ASSERT_TRUE(PReg::SetValue((std::string(PReg::kAppPaths) + "Marlobase2\\").c_str(), "/opt/vesk/Marlobase2", false));
  ASSERT_TRUE(PReg::SetValue((std::string(PReg::kAppPaths) + "Other\\Path").c_str(), "/opt", false));
  EXPECT_TRUE(PReg::GetPathToApp("Marlobase2", path));
  EXPECT_STREQ(path, "/opt/vesk/Marlobase2");
  // An entry without a default value counts as missing.
  EXPECT_FALSE(PReg::GetPathToApp("Other", path));

  XStringList apps;
  PReg::GetAppsList(apps);
  XString joined;
  apps.cat(joined, ',');
  EXPECT_STREQ(joined, "Marlobase2,Other,");
}

TEST_F(PRegKeys, StartMenuFolder)
{
  XString out;
  EXPECT_TRUE(PReg::GetPathToStartMenuPrograms(out));
  EXPECT_EQ(std::string(out.getConst()), std::string(std::getenv("XDG_DATA_HOME")) + "/applications");

  std::string desktop = std::string(PReg::kShellFoldersPath) + "\\Common Desktop";
  ASSERT_TRUE(PReg::SetValue(desktop.c_str(), "D:\\Profiles\\All Users\\Desktop", false));
  EXPECT_TRUE(PReg::GetPathToStartMenuPrograms(out));
  EXPECT_STREQ(out, "D:\\Profiles\\All Users\\Start Menu/Programs");

  ASSERT_TRUE(PReg::SetValue(desktop.c_str(), "/srv/shared", false));
  EXPECT_FALSE(PReg::GetPathToStartMenuPrograms(out));
  EXPECT_STREQ(out, "");
}

TEST_F(PRegKeys, CopyTreeAndCopyRegKeyInfo)
{
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Src\\v", uint32_t(5)));
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Src\\Sub\\w", "x", false));

  EXPECT_EQ(PReg::CopyTree(RegistryRoot::CurrentUser, "Software\\Src", RegistryRoot::LocalMachine, "Software\\Dst"), 1);
  EXPECT_EQ(readText("HKEY_LOCAL_MACHINE\\Software\\Dst\\v"), "5");
  EXPECT_EQ(readText("HKEY_LOCAL_MACHINE\\Software\\Dst\\Sub\\w"), "x");
  EXPECT_EQ(PReg::CopyTree(RegistryRoot::CurrentUser, "Software\\None", RegistryRoot::CurrentUser, "Software\\To"), 0);

  // Into its own subtree: the source as it stood (with the new, empty destination) is copied once.
  EXPECT_EQ(PReg::CopyTree(RegistryRoot::CurrentUser, "Software\\Src", RegistryRoot::CurrentUser, "Software\\Src\\Copy"), 1);
  EXPECT_EQ(readText("HKEY_CURRENT_USER\\Software\\Src\\Copy\\Sub\\w"), "x");
  EXPECT_FALSE(keyExists(RegistryRoot::CurrentUser, "Software\\Src\\Copy\\Copy\\Copy"));

  // CopyRegKeyInfo leaves an existing destination alone.
  ASSERT_TRUE(PReg::SetValue("HKEY_CURRENT_USER\\Software\\Existing\\v", "own", false));
  PReg::CopyRegKeyInfo(RegistryRoot::CurrentUser, "Software\\Src", RegistryRoot::CurrentUser, "Software\\Existing");
  EXPECT_EQ(readText("HKEY_CURRENT_USER\\Software\\Existing\\v"), "own");
  PReg::CopyRegKeyInfo(RegistryRoot::CurrentUser, "Software\\Src", RegistryRoot::CurrentUser, "Software\\Fresh");
  EXPECT_EQ(readText("HKEY_CURRENT_USER\\Software\\Fresh\\v"), "5");
}

TEST_F(PRegProcesses, TwoWritersAtOnceLoseNothing)
{
  constexpr int kValues = 40;
  HelperProcess first({"registry-writes", "first", std::to_string(kValues)});
  HelperProcess second({"registry-writes", "second", std::to_string(kValues)});
  EXPECT_EQ(first.wait(), 0);
  EXPECT_EQ(second.wait(), 0);
  for (char const* prefix : {"first", "second"})
    for (int i = 0; i < kValues; ++i) {
      std::string path = std::string("HKEY_CURRENT_USER\\Software\\Race\\") + prefix + std::to_string(i);
      EXPECT_EQ(readText(path.c_str()), std::to_string(i)) << path;
    }
}
