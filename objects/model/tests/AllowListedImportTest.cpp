// The allow-listed import of files from outside: what the allowed classes make is read whole, and
// a file naming another class, however its lines are written, is refused before any object of
// that class is made.
#include "objects/model/AllowListedImport.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartValue.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "tests/support/TestFolder.h"
#include "utility/PInOut.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

// A class that no allow-list names, counting the objects made of it by name.
class ImportStowaway : public SmartObject
{
  SMART_CLASS_MEMBERS(ImportStowaway, SmartObject)

public:
  static inline int made = 0;
  ImportStowaway() : SmartObject(self_class) { ++made; }
  explicit ImportStowaway(class_descriptor& descriptor) : SmartObject(descriptor) {}
  ImportStowaway(object_handle* handle, class_descriptor& descriptor, size_t n) : SmartObject(handle, descriptor, n) {}
};

bool ImportStowaway::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(ImportStowaway)

namespace
{

AllowListedImport const kImport({"SmartObject"}, {1 << 20, 8, 1000});

// The file scrambled line by line, as PInOut reads a file that does not begin with "V".
std::string scrambled(std::string const& text)
{
  std::string out;
  uint32_t number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t const end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    PInOut::Obfuscate(line.data(), ++number);
    out += line;
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

class AllowListedImportTest : public ::testing::Test
{
protected:
  std::string folder = TestFolder::make("allowlisted");
  SmartManager session;

  // The error of reading text as a file; empty when it was read (the tree is let go).
  std::string readError(std::string const& text)
  {
    std::string const path = folder + "/file.txt";
    TestFolder::writeFile(path, text);
    return readErrorOf(path);
  }

  std::string readErrorOf(std::string const& path)
  {
    try {
      XString name;
      xcptref<SmartObject> const tree = kImport.read(session, path.c_str(), name);
      modify(tree)->shatter();
      return {};
    } catch (SmartException const& failure) {
      return std::to_string(failure.getErrorID()) + " " + failure.what();
    }
  }
};

} // namespace

TEST_F(AllowListedImportTest, AFileOfTheAllowedClassesIsReadWhole)
{
  xcptref<SmartObject> const top(new SmartObject());
  modify(top)->setValue("Title", "Quarter");
  modify(top)->setValue("Count", uint32_t(3));
  modify(top)->addChild("Part", xcptref<SmartObject>(new SmartObject()));
  XString text;
  top->exportTo(text);
  modify(top)->shatter();
  EXPECT_EQ(readError(text.getConst()), "");

  std::string const path = folder + "/good.txt";
  TestFolder::writeFile(path, text.getConst());
  XString name;
  xcptref<SmartObject> const read = kImport.read(session, path.c_str(), name);
  EXPECT_STREQ(read->getXString("Title", "").getConst(), "Quarter");
  EXPECT_EQ(read->getUint32("Count", 0), 3u);
  EXPECT_TRUE(kImport.isAllowed(read));
  modify(read)->shatter();
}

TEST_F(AllowListedImportTest, AnotherClassIsRefusedBeforeAnyObjectOfItIsMade)
{
  std::string const stowaway = "  ImportStowaway s\n";
  struct Case
  {
    char const* what;
    std::string text;
  } const cases[] = {
      {"indented by blanks", exportFile("SmartObject top\n Children {\n" + stowaway + " }\n")},
      {"indented by a tab", exportFile("SmartObject top\n Children {\n\tImportStowaway s\n }\n")},
      {"after a carriage return", exportFile("SmartObject top\n Children {\n\rImportStowaway s\n }\n")},
      {"its name after a tab", exportFile("SmartObject top\n Children {\n  ImportStowaway\ts\n }\n")},
      {"at the top", exportFile("ImportStowaway top\n")},
      {"scrambled", scrambled(exportFile("SmartObject top\n Children {\n" + stowaway + " }\n"))},
      {"past the length of a line",
       exportFile("SmartObject top\n Children {\n  SmartStringValue v\n   Value " +
                  std::string(PInOut::kDefaultMaxLineLength - 10, 'x') + "ImportStowaway s\n }\n")},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    int const before = ImportStowaway::made;
    std::string const error = readError(c.text);
    EXPECT_EQ(error.substr(0, 46), "15 Bad export file detected.  Aborting import.") << error;
    EXPECT_EQ(ImportStowaway::made, before);
  }
}

TEST_F(AllowListedImportTest, FilesBeyondTheLimitsOrThatAreNoFilesAreRefused)
{
  std::string deep = "SmartObject top\n";
  for (int level = 1; level < 12; ++level)
    deep += std::string(size_t(2 * level - 1), ' ') + "Children {\n" + std::string(size_t(2 * level), ' ') +
            "SmartObject n\n";
  std::string huge = exportFile("SmartObject top\n");
  huge.resize((1 << 20) + 1, ' ');
  struct Case
  {
    char const* what;
    std::string text;
  } const cases[] = {
      {"too deep", exportFile(deep)},
      {"too large", huge},
      {"binary", std::string("Ver\0sion", 8)},
      {"no export", "hello\n"},
      {"empty", ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::string const error = readError(c.text);
    EXPECT_EQ(error.substr(0, 46), "15 Bad export file detected.  Aborting import.") << error;
  }
  EXPECT_EQ(readErrorOf(folder + "/missing.txt").substr(0, 3), "17 ");
  EXPECT_EQ(readErrorOf(folder).substr(0, 3), "17 ");
  std::string const pipe = folder + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(readErrorOf(pipe).substr(0, 3), "17 ");
}
