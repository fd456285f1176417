// Digital paths: the text form and its parse, with and without contact, the path operations, and
// the lists of paths.
#include "objects/model/SmartException.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalFilePaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PathCase
{
  char const* contact;
  char const* folders;
  char const* item;
  char const* withContact;
  char const* withoutContact;
};

std::string textOfPath(DigitalFilePath const& path, bool withContact)
{
  return path.getDigitalPath(withContact).getConst();
}

// The path that text parses to, and the same path after it printed and parsed again.
void expectStableParse(char const* text)
{
  DigitalFilePath parsed;
  parsed.setDigitalPath(text);
  DigitalFilePath again;
  again.setDigitalPath(parsed.getDigitalPath(true));
  EXPECT_EQ(again, parsed) << text << " -> " << textOfPath(parsed, true);
  DigitalFilePath const fromPath = DigitalFilePath::FromPath("C", text);
  EXPECT_EQ(DigitalFilePath::FromPath("C", fromPath.getDigitalPath(false)), fromPath) << text;
}

} // namespace

TEST(DigitalFilePathTest, TheTextFormPrintsTheTildeOnlyWhereItIsNeededAndParsesBack)
{
  PathCase const cases[] = {
      {"1234", "Projects~Audit", "a.doc", "1234:Projects~Audit~a.doc", "Projects~Audit~a.doc"},
      {"1234", "Projects~Audit", nullptr, "1234:Projects~Audit~", "Projects~Audit~"},
      {nullptr, nullptr, "EncryptionKey", ":EncryptionKey", "EncryptionKey"},
      {nullptr, nullptr, nullptr, ":~", "~"},
      {"C9", "Contact Notes", "Call: 3 May", "C9:Contact Notes~Call: 3 May", "Contact Notes~Call: 3 May"},
      {"C9", nullptr, "a:b", "C9:a:b", "a:b"},
  };
  for (PathCase const& c : cases) {
    SCOPED_TRACE(c.withContact);
    DigitalFilePath const path(c.contact, c.folders, c.item);
    EXPECT_EQ(textOfPath(path, true), c.withContact);
    EXPECT_EQ(textOfPath(path, false), c.withoutContact);
    EXPECT_EQ(path.hasItemName(), c.item != nullptr);

    DigitalFilePath parsed;
    parsed.setDigitalPath(c.withContact);
    EXPECT_EQ(parsed, path);
    // The text without contact, read by FromPath, keeps every ":" in the document's name.
    EXPECT_EQ(DigitalFilePath::FromPath(c.contact, c.withoutContact), path);
    EXPECT_EQ(std::string(path.getDigitalPathURL(true).getConst()).find_first_of(" :~"), std::string::npos);
  }

  // A text without ":" keeps the contact; the first ":" ends the contact.
  DigitalFilePath path("1234", "Old", "x");
  path.setDigitalPath("Projects~");
  EXPECT_EQ(path, DigitalFilePath("1234", "Projects", nullptr));
  path.setDigitalPath("77:Notes~Call: 3 May");
  EXPECT_EQ(path, DigitalFilePath("77", "Notes", "Call: 3 May"));
  // Comparison is exact.
  EXPECT_NE(DigitalFilePath("1", "a", "b"), DigitalFilePath("1", "A", "b"));
  EXPECT_NE(DigitalFilePath("1", "a", "b"), DigitalFilePath("2", "a", "b"));
  EXPECT_NE(DigitalFilePath("1", "a", "b"), DigitalFilePath("1", "a~b", nullptr));
}

TEST(DigitalFilePathTest, AnyTextParsesToAPathThatPrintsAndParsesBackTheSame)
{
  char const* const texts[] = {
      "", ":", "::", "~", "~~", ":~", "a", "a~", "~a", "a~~b", "~~a~", "c:", "c:~", "c:a:b~c:d",
      "c:~x", "c:Projects~Audit~", "c~d:e", "::~~::", "a~b~c~d~e~f", "\xff\xfe:\x01~\x7f",
  };
  for (char const* text : texts)
    expectStableParse(text);
}

TEST(DigitalFilePathTest, FoldersAreAppendedAndRemovedOnThisPathAndTheShiftMakesACopy)
{
  DigitalFilePath path("1234", nullptr, "a.doc");
  DigitalFilePath& same = path / "Projects" / "Audit";
  EXPECT_EQ(&same, &path);
  EXPECT_EQ(&(path /= "2024"), &path);
  EXPECT_EQ(&(path += "Q1"), &path);
  EXPECT_EQ(textOfPath(path, true), "1234:Projects~Audit~2024~Q1~a.doc");
  EXPECT_EQ(path.getNumFolderNames(), 4u);
  EXPECT_EQ(path.getFirstFolderName(), "Projects");
  EXPECT_EQ(path.getLastFolderName(), "Q1");

  // An empty name, or one holding "~" (it would name another folder), changes nothing.
  for (char const* bad : {static_cast<char const*>(nullptr), "", "Audit~2025", "~"}) {
    try {
      path /= bad;
      ADD_FAILURE() << (bad ? bad : "null");
    } catch (SmartException const& failure) {
      EXPECT_EQ(failure.getErrorID(), 8u);
    }
  }
  EXPECT_EQ(textOfPath(path, true), "1234:Projects~Audit~2024~Q1~a.doc");

  DigitalFilePath const shifted = path.shiftToItemName();
  EXPECT_EQ(shifted, DigitalFilePath("1234", "Projects~Audit~2024", "Q1"));
  EXPECT_EQ(path.getItemName(), "a.doc");
  DigitalFilePath const top("1234", nullptr, "a.doc");
  EXPECT_EQ(top.shiftToItemName(), top);

  SmartPath removed;
  path.removeFirstFolder(&removed);
  EXPECT_EQ(std::string(removed.getConst()), "Projects");
  path.removeLastFolder(&removed);
  EXPECT_EQ(std::string(removed.getConst()), "Q1");
  EXPECT_EQ(textOfPath(path, false), "Audit~2024~a.doc");
  path.appendToFolderPath(DigitalFilePath("other", "x~y", "z"));
  EXPECT_EQ(textOfPath(path, true), "1234:Audit~2024~x~y~a.doc");
  path.removeAllFolders();
  EXPECT_EQ(textOfPath(path, true), "1234:a.doc");
  path.removeFirstFolder(&removed);
  EXPECT_EQ(std::string(removed.getConst()), "");
  EXPECT_EQ(path.getFirstFolderName(), "");
  EXPECT_EQ(path.getNumFolderNames(), 0u);
}

TEST(DigitalFilePathTest, EncryptedFoldersAndWorkflowFormsAreToldByTheirPlace)
{
  struct
  {
    char const* folders;
    char const* item;
    bool encrypted;
    bool forms;
  } const cases[] = {
      {nullptr, "a.doc", true, false},
      {"Private Client Site", nullptr, false, false},
      {"Private Client Site~Reports", "r.pdf", false, false},
      {"Projects~Audit~Private Client Site", nullptr, true, false},
      {"Projects~Audit~Forms", nullptr, true, true},
      {"Projects~Audit~Forms~Sub", "f.doc", true, true},
      {"Projects~Forms", nullptr, true, false},
      {"Forms", "tax.htmlf", true, true},
      {"Forms", "tax.HTMLF", true, false},
      {"Projects~Audit~forms", nullptr, true, false},
  };
  for (auto const& c : cases) {
    DigitalFilePath const path("C", c.folders, c.item);
    EXPECT_EQ(path.isEncryptedFolder(), c.encrypted) << textOfPath(path, true);
    EXPECT_EQ(path.isInWorkflowForms(), c.forms) << textOfPath(path, true);
  }
}

TEST(DigitalFilePathTest, AListKeepsThePathsWithTheirContactsInOrder)
{
  DigitalFilePaths list;
  EXPECT_EQ(list.getFirst(), DigitalFilePath());
  list.addLast(DigitalFilePath("C1", "Notes", "Call: 3 May"));
  list.addLast(DigitalFilePath("C2", "Projects~Audit", nullptr));
  list.addLast("C3:~");
  ASSERT_EQ(list.getLength(), 3u);
  EXPECT_STREQ(list.getAtIndex(1), "C2:Projects~Audit~");
  EXPECT_EQ(list.getFirst(), DigitalFilePath("C1", "Notes", "Call: 3 May"));

  std::vector<DigitalFilePath> read;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    read.push_back(list.getNext(it));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1], DigitalFilePath("C2", "Projects~Audit", nullptr));
  EXPECT_EQ(read[2], DigitalFilePath("C3", nullptr, nullptr));
  list.removeFirst();
  EXPECT_EQ(list.getFirst().getContactID(), "C2");
}
