#include "platform/registry/RegistryTextFormat.h"

#include <gtest/gtest.h>

namespace {

RegistryRootKeys userRoots()
{
  RegistryRootKeys roots;
  roots.emplace(RegistryRoot::CurrentUser, RegistryKey("HKEY_CURRENT_USER"));
  roots.emplace(RegistryRoot::Users, RegistryKey("HKEY_USERS"));
  return roots;
}

// Names and data that would break a line-oriented file if written as they are.
std::vector<std::string> const kAwkwardTexts = {
    "",
    "plain words",
    "line\nbreak and\r\nwindows break",
    "a=b==c",
    "[looks like a key]",
    "@",
    "@home",
    ";comment",
    "#comment",
    "100% %41 %zz",
    " leading and trailing ",
    "\t tab",
    std::string("nul\0inside", 10),
    "latin-1 \xE9t\xE9 and cut \xC3",
    "utf-8 \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
    "back\\slash and / slash : colon",
    "\x7F\x01\x1F",
};

} // namespace

TEST(RegistryTextFormat, AwkwardNamesAndDataReadBackExactly)
{
  RegistryRootKeys written = userRoots();
  RegistryKey& key = written.at(RegistryRoot::CurrentUser).makeSubKey("Software").makeSubKey("Vesk");
  int index = 0;
  for (std::string const& text : kAwkwardTexts) {
    std::string suffix = std::to_string(index++);
    if (!text.empty() && text.find('\0') == std::string::npos)
      key.setValue(text, RegistryValue::text(text));
    key.setValue("sz" + suffix, RegistryValue::text(text));
    key.setValue("expand" + suffix, RegistryValue::expandableText(text));
    key.setValue("bytes" + suffix, RegistryValue::bytes(text));
    key.setValue("multi" + suffix, RegistryValue(RegistryMultiText, text));
    std::string keyName = text;
    if (!keyName.empty() && keyName.find_first_of(std::string("\\\0", 2)) == std::string::npos)
      key.makeSubKey(keyName).setValue("", RegistryValue::text(keyName));
  }
  key.setValue("", RegistryValue::text("the default"));
  key.setValue("zero", RegistryValue::number(0));
  key.setValue("max", RegistryValue::number(4294967295u));
  key.setValue("short number", RegistryValue(RegistryNumber, "ab"));
  key.setValue("unterminated", RegistryValue(RegistryText, "no nul"));
  key.setValue("empty text data", RegistryValue(RegistryText, ""));
  key.setValue("big type", RegistryValue(4000000000u, "\x01"));
  written.at(RegistryRoot::CurrentUser).makeSubKey("Empty Leaf");
  written.at(RegistryRoot::Users).setValue("on the root", RegistryValue::number(3));

  std::string text = RegistryTextFormat::write(written, "0123456789abcdef");
  for (char c : text)
    EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) << "raw control byte in the file";
  EXPECT_EQ(RegistryTextFormat::stampOf(text), "0123456789abcdef");

  RegistryRootKeys read = userRoots();
  std::string error;
  ASSERT_TRUE(RegistryTextFormat::read(text, read, error)) << error << "\n" << text;
  EXPECT_TRUE(read.at(RegistryRoot::CurrentUser) == written.at(RegistryRoot::CurrentUser)) << text;
  EXPECT_TRUE(read.at(RegistryRoot::Users) == written.at(RegistryRoot::Users)) << text;
  EXPECT_EQ(RegistryTextFormat::write(read, "0123456789abcdef"), text) << "writing what was read changes nothing";
}

TEST(RegistryTextFormat, ReadsTheDocumentedFormAsAPersonWouldWriteIt)
{
  std::string const text = "VeskRegistry 1\r\n"
                           "; written by hand\n"
                           "\n"
                           "[HKEY_CURRENT_USER\\Software\\Vesk]\n"
                           "@=sz:Vesk Agent\n"
                           "Start=dword:1\n"
                           "Path=expand_sz:%25HOME%25/bin\n"
                           "Window=binary:0A0b\n"
                           "List=hex(7):610000\n"
                           "Folder %3D=sz:C:\\WINDOWS\n"
                           "# another comment\n"
                           "[HKEY_USERS\\.DEFAULT]\n";
  RegistryRootKeys roots = userRoots();
  std::string error;
  ASSERT_TRUE(RegistryTextFormat::read(text, roots, error)) << error;
  RegistryKey const* vesk = roots.at(RegistryRoot::CurrentUser).subKey("SOFTWARE")->subKey("vesk");
  ASSERT_NE(vesk, nullptr);
  EXPECT_EQ(*vesk->value(""), RegistryValue::text("Vesk Agent"));
  EXPECT_EQ(*vesk->value("Start"), RegistryValue::number(1));
  EXPECT_EQ(*vesk->value("Path"), RegistryValue::expandableText("%HOME%/bin"));
  EXPECT_EQ(*vesk->value("Window"), RegistryValue::bytes("\x0a\x0b"));
  EXPECT_EQ(*vesk->value("List"), RegistryValue(RegistryMultiText, std::string("a\0\0", 3)));
  EXPECT_EQ(*vesk->value("Folder ="), RegistryValue::text("C:\\WINDOWS"));
  EXPECT_NE(roots.at(RegistryRoot::Users).subKey(".default"), nullptr);
  EXPECT_EQ(RegistryTextFormat::stampOf(text), "");
}

TEST(RegistryTextFormat, MalformedTextIsRejectedWithItsLine)
{
  struct Case
  {
    std::string text;
    std::string error;
  };
  std::vector<Case> cases = {
      {"", "line 1: not a registry file"},
      {"VeskRegistry 2 00\n", "line 1: not a registry file"},
      {"something else\n[HKEY_USERS]\n", "line 1: not a registry file"},
      {"VeskRegistry 1 ab cd\n", "line 1: not a registry file"},
      {"VeskRegistry 1\nname=sz:x\n", "line 2: a value comes before the first [key] line"},
      {"VeskRegistry 1\n[HKEY_USERS\n", "line 2: a key line does not end with ']'"},
      {"VeskRegistry 1\n[HKEY_LOCAL_MACHINE\\x]\n", "line 2: \"HKEY_LOCAL_MACHINE\" is not a root key of this file"},
      {"VeskRegistry 1\n[hkey_users]\n", "line 2: \"hkey_users\" is not a root key"},
      {"VeskRegistry 1\n[HKEY_USERS\\a\\\\b]\n", "line 2: a key name is empty"},
      {"VeskRegistry 1\n[HKEY_USERS\\a%5Cb]\n", "line 2: a key name is empty or holds a backslash"},
      {"VeskRegistry 1\n[HKEY_USERS]\n\nno equals sign\n", "line 4: the line is neither"},
      {"VeskRegistry 1\n[HKEY_USERS]\n=sz:x\n", "line 3: the line is neither"},
      {"VeskRegistry 1\n[HKEY_USERS]\na=sz:x\nA=sz:y\n", "line 4: the value \"A\" appears twice"},
      {"VeskRegistry 1\n[HKEY_USERS]\na=x\n", "line 3: the value has no type"},
      {"VeskRegistry 1\n[HKEY_USERS]\na=text:x\n", "line 3: unknown value type \"text\""},
      {"VeskRegistry 1\n[HKEY_USERS]\na=hex(x):00\n", "line 3: unknown value type \"hex(x)\""},
      {"VeskRegistry 1\n[HKEY_USERS]\na=sz:50%\n", "line 3: a '%' is not followed"},
      {"VeskRegistry 1\n[HKEY_USERS]\na%4=sz:x\n", "line 3: a '%' is not followed"},
      {"VeskRegistry 1\n[HKEY_USERS]\n%00=sz:x\n", "line 3: a value name is empty or holds a NUL"},
      {"VeskRegistry 1\n[HKEY_USERS]\na=dword:4294967296\n", "line 3: the dword data is not"},
      {"VeskRegistry 1\n[HKEY_USERS]\na=dword:-1\n", "line 3: the dword data is not"},
      {"VeskRegistry 1\n[HKEY_USERS]\na=dword:\n", "line 3: the dword data is not"},
      {"VeskRegistry 1\n[HKEY_USERS]\na=binary:abc\n", "line 3: the data is not an even number"},
      {"VeskRegistry 1\n[HKEY_USERS]\na=binary:zz\n", "line 3: the data is not an even number"},
  };
  std::string tooDeep = "VeskRegistry 1\n[HKEY_USERS";
  for (size_t level = 0; level <= RegistryKey::kMaxDepth; ++level)
    tooDeep += "\\k";
  cases.push_back({tooDeep + "]\n", "line 2: the key lies deeper than 512 levels"});
  for (Case const& c : cases) {
    RegistryRootKeys roots = userRoots();
    std::string error;
    EXPECT_FALSE(RegistryTextFormat::read(c.text, roots, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "for " << c.text << "\nthe error is: " << error;
  }
}
