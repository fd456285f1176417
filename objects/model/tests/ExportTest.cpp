// Branch export and import: the exact text of an export, round trips through it, the
// minimum-locking export, and the errors of files that cannot be written or read.
#include "objects/model/BundleExportFilter.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartExportReader.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartValue.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/task.h"
#include "tests/support/TestFolder.h"
#include "utility/FileFP.h"
#include "utility/PInOut.h"
#include "utility/Stringer.h"
#include "utility/TempFile.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A class with a member of each kind that an export writes differently.
class ExportTicket : public SmartObject
{
  SMART_CLASS(ExportTicket, SmartObject)

public:
  int32_t scores[3] = {};
  uint32_t count = 0;
  double ratio = 0;
  char code[8] = {};
  SmartString note;
  uint8_t stage = 0;
  xcptref<SmartObject> owner;
  xcptref<SmartObject> spare;
};

bool ExportTicket::write(char const*, GOODSinOut& out)
{
  bool const declared = out.write("Scores", scores) && out.write("Count", count) &&
                        out.write("Ratio", ratio) && out.write("Code", code) &&
                        out.write("Note", note) && out.writeEnum("Stage", stage) &&
                        out.write("Owner", owner) && out.write("Spare", spare);
  if (declared) {
    out.addEnumValue("Stage", 0, "New");
    out.addEnumValue("Stage", 1, "Draft");
    out.addEnumValue("Stage", 2, "Sent");
  }
  return declared;
}

SMART_REGISTER_CLASS(ExportTicket)

namespace {

// The ticket of the golden texts: every kind of member, a referenced value, a null reference
// and two children.
xcptref<ExportTicket> goldenTicket()
{
  xcptref<ExportTicket> const ticket(new ExportTicket());
  xcptref<ExportTicket>::WriteAccess filling(ticket);
  filling->setName("ticket");
  filling->scores[0] = 1;
  filling->scores[1] = -2;
  filling->scores[2] = 3;
  filling->count = 70000;
  filling->ratio = 2.5;
  Stringer::Copy(filling->code, "AB7", sizeof filling->code);
  filling->note.set("two\nlines");
  filling->stage = 2;
  filling->owner = SmartValue::CreateValue(SmartData("Ann"));
  filling->addChild("b", made());
  filling->addChild("a", SmartValue::CreateValue(SmartData(int32_t(5))));
  return ticket;
}

std::string const kTicketMembers = " Scores_0 1\n"
                                  " Scores_1 -2\n"
                                  " Scores_2 3\n"
                                  " Count 70000\n"
                                  " Ratio 2.500000\n"
                                  " Code AB7\n"
                                  " Note two\x01lines\n"
                                  " Stage 2 (Sent)\n"
                                  " Owner\n"
                                  "  SmartStringValue Owner\n"
                                  "   Value Ann\n"
                                  " Spare NULL\n";

std::string const kGoldenBody = "ExportTicket ticket\n" + kTicketMembers +
                                " Children {\n"
                                "  SmartSint32Value a\n"
                                "   Value 5\n"
                                "  SmartObject b\n"
                                " }\n";

std::string exported(xcptref<SmartObject> const& obj)
{
  XString text;
  obj->exportTo(text);
  return text.getConst();
}

xcptref<SmartObject> imported(std::string const& text, XString* name = nullptr)
{
  SmartManager session;
  return session.importFrom(XString(text.c_str()), name, nullptr);
}

// Reads body as the lines after an object's header line into obj.
bool readInto(xcptref<SmartObject> const& obj, std::string const& body)
{
  std::string const path = TestFolder::make("block") + "/block.txt";
  TestFolder::writeFile(path, exportFile(body));
  PInOut in;
  EXPECT_TRUE(in.openForRead(path.c_str()));
  bool const read = modify(obj)->read(in);
  EXPECT_FALSE(*in.getKey()) << "left on line " << in.getKey();
  return read;
}

uint32_t tempFileCount()
{
  XStringList files;
  FileFP::FindTempFiles(files);
  return files.getLength();
}

} // namespace

// A file and the same text in memory give the same lines, those that cross the file's blocks and
// those cut at PInOut's line length among them, plain and scrambled.
TEST(ExportTest, ExportReaderLinesOfAFileAreThoseOfItsText)
{
  std::string plain = "Version 1\n";
  for (size_t i = 0; plain.size() < 200000; ++i)
    plain += std::string(i % 4, ' ') + "k" + std::to_string(i) + " " + std::string(i % 97 == 0 ? 9000 : i * 31 % 200, 'v') + "\n";
  std::string const scrambled = "W" + plain.substr(1);
  std::string const path = TestFolder::make("ExportReaderLines") + "/lines.txt";
  for (std::string const& text : {plain, scrambled}) {
    auto const linesOf = [&](auto const& source) {
      std::vector<std::string> lines;
      SmartExportReader::ForEachLine(source, [&](std::string_view line) { lines.emplace_back(line); });
      return lines;
    };
    TestFolder::writeFile(path, text);
    std::unique_ptr<FILE, int (*)(FILE*)> const file(std::fopen(path.c_str(), "rb"), &std::fclose);
    ASSERT_TRUE(file);
    std::vector<std::string> const fromFile = linesOf(file.get());
    std::vector<std::string> const fromText = linesOf(std::string_view(text));
    EXPECT_EQ(fromFile, fromText);
    if (&text == &plain) {
      // Plain lines are the text cut after each line feed and at 8191 bytes.
      std::string joined;
      for (std::string const& line : fromText) {
        EXPECT_TRUE(line.size() == PInOut::kDefaultMaxLineLength - 1 || line.back() == '\n') << line.substr(0, 20);
        joined += line;
      }
      EXPECT_EQ(joined, text);
    }
    // PInOut counts the same lines.
    PInOut in;
    ASSERT_TRUE(in.openForRead(path.c_str()));
    while (in.readLine() == PInOut::kOK) {
    }
    EXPECT_EQ(in.getLine(), fromText.size());
  }
}

TEST(ExportTest, ABranchExportsAsItsClassNameMembersAndChildBlocks)
{
  EXPECT_EQ(exported(goldenTicket()), exportFile(kGoldenBody));
}

TEST(ExportTest, ObjectsWithoutMembersOrChildrenWriteTheirHeaderAlone)
{
  // Never had children: no child block; all children deleted: an empty one. No name: an empty
  // value after the class.
  EXPECT_EQ(exported(made()), exportFile("SmartObject \n"));
  xcptref<SmartObject> const emptied = parentWith({"x"});
  modify(emptied)->deleteChildren();
  EXPECT_EQ(exported(emptied), exportFile("SmartObject top\n Children {\n }\n"));
  TempFile const minLocking(SmartObject::ExportMinLockingToTempFile(emptied, "other"));
  EXPECT_EQ(TestFolder::readFile(minLocking.getPath()), exportFile("SmartObject other\n Name other\n"));
}

TEST(ExportTest, TheMinimumLockingExportNamesEveryObject)
{
  XString const path = SmartObject::ExportMinLockingToTempFile(goldenTicket(), nullptr);
  TempFile const removed(path);
  // A referenced object is written as by Write, without its "Name" line.
  std::string const expected = "ExportTicket ticket\n"
                               " Name ticket\n" +
                               kTicketMembers +
                               " Children {\n"
                               "  SmartSint32Value a\n"
                               "   Name a\n"
                               "   Value 5\n"
                               "  SmartObject b\n"
                               "   Name b\n"
                               " }\n";
  EXPECT_EQ(TestFolder::readFile(path.getConst()), exportFile(expected));

  // Its "Name" lines are read back as the names of the objects.
  XString topName;
  xcptref<SmartObject> const back = imported(TestFolder::readFile(path.getConst()), &topName);
  EXPECT_EQ(topName, "ticket");
  EXPECT_EQ(nameOf(back), "ticket");
  EXPECT_EQ(exported(back), exportFile(kGoldenBody));
  EXPECT_EQ(nameOf(back->getChildWithName("a")), "a");
  EXPECT_EQ(back->getChildWithName("a")->getParent(1), back);
}

TEST(ExportTest, ANameLineNamesTheObjectBeforeItHasAParent)
{
  xcptref<SmartObject> const object = made();
  EXPECT_TRUE(readInto(object, "Name N\n"));
  EXPECT_EQ(nameOf(object), "N");
  EXPECT_FALSE(object->hasParent());
}

TEST(ExportTest, AnImportedBranchExportsAsTheSameText)
{
  XString name;
  xcptref<SmartObject> const back = imported(exportFile(kGoldenBody), &name);
  ASSERT_TRUE(back);
  EXPECT_EQ(name, "ticket");
  EXPECT_TRUE(back->isOfType("ExportTicket"));
  // The importer leaves the top unnamed; its caller places it.
  modify(back)->setName("ticket");
  EXPECT_EQ(exported(back), exportFile(kGoldenBody));

  xcptref<ExportTicket> const ticket(back);
  EXPECT_EQ(ticket->scores[1], -2);
  EXPECT_EQ(ticket->count, 70000u);
  EXPECT_EQ(ticket->stage, 2);
  EXPECT_STREQ(ticket->code, "AB7");
  EXPECT_EQ(back->getXString("Note"), "two\nlines");
  EXPECT_EQ(back->getChildWithName("Owner")->getXString(nullptr), "Ann");
  EXPECT_EQ(back->getSint32("a"), 5);
  EXPECT_EQ(back->getChildWithName("a")->getParent(1), back);
}

TEST(ExportTest, ValuesOfEveryTypeAndLongTextsComeBackWhole)
{
  std::string const longText(9000, 'x');
  xcptref<SmartObject> const values = made();
  {
    xcptref<SmartObject>::WriteAccess filling(values);
    filling->setValue("flag", false);
    filling->setValue("double", 1.25);
    filling->setValue("float", 0.5f);
    filling->setValue("s8", int8_t(-8));
    filling->setValue("s64", int64_t(-9000000000));
    filling->setValue("u64", uint64_t(18000000000000000000u));
    filling->setValue("long", longText.c_str());
    filling->setValue("empty", "");
  }
  std::string const text = exported(values);
  EXPECT_NE(text.find("  SmartBooleanValue flag\n   Value 0\n"), std::string::npos);
  EXPECT_NE(text.find("  SmartFloatValue float\n   Value 0.500000\n"), std::string::npos);
  EXPECT_NE(text.find("   Value 18000000000000000000\n"), std::string::npos);
  // Too long for a line: the long form, numbered base64 lines of 72 characters.
  std::string eighteen;
  for (int i = 0; i < 18; ++i)
    eighteen += "eHh4";
  EXPECT_NE(text.find("  SmartStringValue long\n   Value \x02\n    0 " + eighteen + "\n"), std::string::npos);

  xcptref<SmartObject> const back = imported(text);
  EXPECT_EQ(exported(back), text);
  EXPECT_FALSE(back->getBoolean("flag"));
  EXPECT_EQ(back->getSint64("s64"), -9000000000);
  EXPECT_EQ(back->getXString("long"), longText.c_str());
  EXPECT_TRUE(back->getChildWithName("empty")->isOfType("SmartStringValue"));
}

TEST(ExportTest, ArraysTextsEnumerationsAndReferencesReadBackByName)
{
  xcptref<SmartObject> const owner = made();
  xcptref<ExportTicket> const ticket(new ExportTicket());
  {
    xcptref<ExportTicket>::WriteAccess filling(ticket);
    filling->spare = owner;
    filling->scores[2] = 9;
  }
  // Items by element name, an enumeration by its number alone, NULL clears a set reference, and
  // the line that is no member ends the block without being read.
  EXPECT_TRUE(readInto(ticket, "Scores_0 4\nScores_1 5\nStage 1\nSpare NULL\nCode ABCDEFGHIJ\n"));
  EXPECT_EQ(ticket->scores[0], 4);
  EXPECT_EQ(ticket->scores[1], 5);
  EXPECT_EQ(ticket->scores[2], 9);
  EXPECT_EQ(ticket->stage, 1);
  EXPECT_FALSE(ticket->spare);
  // A fixed text keeps what fits.
  EXPECT_STREQ(ticket->code, "ABCDEFG");

  std::string const path = TestFolder::make("member") + "/member.txt";
  TestFolder::writeFile(path, exportFile("Count 12\nBogus 7\nRatio 3\n"));
  PInOut in;
  ASSERT_TRUE(in.openForRead(path.c_str()));
  EXPECT_TRUE(modify(ticket)->read(in));
  EXPECT_TRUE(in.isCmd("Bogus"));
  EXPECT_EQ(ticket->count, 12u);
  EXPECT_EQ(ticket->ratio, 0.0);

  // An item past the end of the array is read and dropped; it makes no child.
  EXPECT_TRUE(readInto(ticket, "Scores_7 1\nCount 13\n"));
  EXPECT_EQ(ticket->count, 13u);
  EXPECT_FALSE(ticket->getChildWithName("Scores_7"));

  // A referenced object is read from its nested block.
  EXPECT_TRUE(readInto(ticket, "Owner\n SmartSint16Value Owner\n  Value 7\nCount 14\n"));
  EXPECT_EQ(ticket->getChildWithName("Owner")->getSint16(nullptr), 7);
  EXPECT_EQ(ticket->count, 14u);
}

namespace {

// A record whose enumerations hold numbers with labels, so that it can be exported.
xcptref<TestRecord> labelledRecord()
{
  xcptref<TestRecord> const record(new TestRecord());
  xcptref<TestRecord>::WriteAccess filling(record);
  filling->state = 70000;
  filling->phase = 2;
  filling->status = 3;
  return record;
}

} // namespace

TEST(ExportTest, EveryKindOfFieldComesBackFromItsExport)
{
  xcptref<TestRecord> const record = labelledRecord();
  {
    xcptref<TestRecord>::WriteAccess filling(record);
    filling->setName("record");
    filling->u64 = 18000000000000000000u;
    filling->s64 = -9000000000;
    filling->s16 = -300;
    filling->f = 0.25f;
    filling->flag = true;
    filling->u8s[1] = 200;
    filling->s8s[0] = -5;
    filling->ds[1] = -1.5;
    Stringer::Copy(filling->title, "Head", sizeof filling->title);
    filling->lines[1].set("second");
    filling->pair[0] = labelledRecord();
  }
  std::string const text = exported(record);
  for (char const* line : {"\n U64 18000000000000000000\n", "\n S64 -9000000000\n", "\n F 0.250000\n",
                           "\n Flag 1\n", "\n U8s_1 200\n", "\n Ds_1 -1.500000\n", "\n Title Head\n",
                           "\n Lines_0 \n Lines_1 second\n", "\n Pair_0\n  TestRecord Pair_0\n",
                           "\n   Flag 0\n", "\n Pair_1 NULL\n", "\n List NULL\n", "\n State 70000 (Far)\n",
                           "\n Phase 2 (Second)\n", "\n Status 3 (Closed)\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  xcptref<SmartObject> const back = imported(text);
  modify(back)->setName("record");
  EXPECT_EQ(exported(back), text);
  EXPECT_FALSE(xcptref<TestRecord>(xcptref<TestRecord>(back)->pair[0])->flag);
}

// Typed access through the member would read the other object past its end.
TEST(ExportTest, ATypedReferenceTakesNoObjectOfAnotherClass)
{
  std::string text = exported(labelledRecord());
  std::string const member = "\n Pair_0 NULL\n";
  size_t const at = text.find(member);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, member.size(), "\n Pair_0\n  SmartObject Pair_0\n   Children {\n   }\n");
  std::string const body = text.substr(text.find('\n', text.find("NumLines")) + 1);
  xcptref<SmartObject> const back = imported(exportFile(body));
  ASSERT_TRUE(back);
  EXPECT_TRUE(xcptref<TestRecord>(back)->pair[0].isNull());
  EXPECT_EQ(back->getNumChildren(), labelledRecord()->getNumChildren()) << "the block was passed over";
}

TEST(ExportTest, AnEnumerationWithoutLabelStopsTheExport)
{
  xcptref<ExportTicket> const ticket(new ExportTicket());
  modify(ticket)->stage = 9;
  EXPECT_EQ(caught([&] { exported(ticket); }).getErrorID(), 0u);
  EXPECT_EQ(tempFileCount(), 0u);
}

TEST(ExportTest, ChildSetsWriteAndReadTheirBlocks)
{
  std::string const path = TestFolder::make("sets") + "/set.txt";
  {
    PInOut out;
    ASSERT_TRUE(out.openForWrite(path.c_str(), 1, true));
    EXPECT_TRUE(SmartObjects::Write(nullptr, "Children", out));
    out.close();
  }
  EXPECT_EQ(TestFolder::readFile(path), "Version 1\nNumLines 000000002\n");

  // A child whose class no factory knows ends the block with an error and adds nothing.
  TestFolder::writeFile(path, exportFile("Children {\n Nowhere x\n}\n"));
  PInOut in;
  ASSERT_TRUE(in.openForRead(path.c_str()));
  xcptref<SmartObject> const owner = made();
  EXPECT_EQ(SmartObjects::Read(const_cast<SmartObject*>(xcptref<SmartObject>::ReadAccess(owner).get()), in, 2),
            PInOut::kError);
  EXPECT_TRUE(in.isCmd("Nowhere"));
  EXPECT_EQ(owner->getNumChildren(), 0u);

  // A child set without an owner refuses to add.
  TestFolder::writeFile(path, exportFile("Children {\n SmartObject x\n}\n"));
  ASSERT_TRUE(in.openForRead(path.c_str()));
  EXPECT_STREQ(caught([&] { SmartObjects::Read(nullptr, in, 2); }).what(),
               "NULL SmartObject pointer write dereference");
}

TEST(ExportTest, ImportRefusesFilesThatAreMissingOrNoExport)
{
  SmartManager session;
  std::string const missing = TestFolder::root() + "/missing.txt";
  SmartException const notFound = caught([&] { session.importFromFile(missing.c_str(), nullptr, nullptr); });
  EXPECT_EQ(notFound.getErrorID(), 17u);
  EXPECT_EQ(std::string(notFound.what()), "The specified file \"" + missing + "\" cannot be found.");

  std::string const empty = TestFolder::root() + "/empty.txt";
  TestFolder::writeFile(empty, "");
  SmartException const bad = caught([&] { session.importFromFile(empty.c_str(), nullptr, nullptr); });
  EXPECT_EQ(bad.getErrorID(), 15u);
  EXPECT_STREQ(bad.what(), "Bad export file detected.  Aborting import.");

  // A folder is no file to import.
  std::string const folder = TestFolder::make("not-a-file");
  EXPECT_EQ(caught([&] { session.importFromFile(folder.c_str(), nullptr, nullptr); }).getErrorID(), 17u);

  // An unregistered class at the top: null, and the name is not read.
  XString name("kept");
  EXPECT_FALSE(imported(exportFile("TestHidden x\n Count 1\n"), &name));
  EXPECT_EQ(name, "kept");
}

TEST(ExportTest, ACorruptOrTruncatedFileFailsTheWholeImport)
{
  std::string const whole = exportFile(kGoldenBody);
  std::string deep;
  for (int i = 0; i < 300; ++i)
    deep += "Children {\nSmartObject x\n";
  struct Case
  {
    char const* what;
    std::string text;
    char const* cause;
  } const cases[] = {
    {"cut short", whole.substr(0, whole.size() - 20), "is incomplete"},
    {"a line more than the header counts", whole + "SmartObject more\n", "goes on past"},
    {"a child block without its end", exportFile("SmartObject top\n Children {\n  SmartObject a\n"),
     "breaks off"},
    {"an unknown class in a child block", exportFile("SmartObject top\n Children {\n  Nowhere a\n }\n"),
     "Line 5 (\"Nowhere\")"},
    {"a line that belongs to no object", exportFile("SmartObject top\n}\n"), "Line 4 (\"}\")"},
    {"a second top object", exportFile("SmartObject top\nSmartObject other\n"), "Line 4"},
    {"a long value that is no base64", exportFile("SmartStringValue s\n Value \x02\n  0 ***\n"), "base64"},
    {"a branch nested too deeply", exportFile("SmartObject top\n" + deep), "nested more than 200"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    SmartException const failure = caught([&] { imported(c.text); });
    EXPECT_EQ(failure.getErrorID(), 15u);
    EXPECT_NE(std::string(failure.what()).find(c.cause), std::string::npos) << failure.what();
  }
  EXPECT_EQ(tempFileCount(), 0u);
}

// The block of a referenced object ends where the indentation returns to its holder's level,
// even when the lines after it would fit the referenced object: members of the same class, or a
// "Children" block where the referenced object has none.
TEST(ExportTest, AReferencedObjectTakesNoLinesOfTheObjectHoldingIt)
{
  xcptref<ExportTicket> const inner(new ExportTicket());
  modify(inner)->count = 5;
  xcptref<ExportTicket> const outer(new ExportTicket());
  {
    xcptref<ExportTicket>::WriteAccess filling(outer);
    filling->setName("outer");
    filling->owner = inner;
    filling->spare = SmartValue::CreateValue(SmartData(int32_t(1)));
    filling->count = 9;
    filling->addChild("kid", made());
  }
  std::string const text = exported(outer);
  xcptref<ExportTicket> const back(imported(text));
  ASSERT_TRUE(back);
  modify(back)->setName("outer");
  EXPECT_EQ(exported(back), text);
  EXPECT_EQ(back->count, 9u);
  EXPECT_TRUE(back->getChildWithName("kid"));
  xcptref<SmartObject> const backInner = back->getChildWithName("Owner");
  EXPECT_FALSE(backInner->getChildWithName("kid"));
  EXPECT_EQ(xcptref<ExportTicket>(backInner)->count, 5u);
  EXPECT_EQ(backInner->getChildWithName("Spare"), nullptr);

  // A referenced object of a class that no factory knows is skipped with its block; the member
  // stays null and the holder reads on.
  xcptref<SmartObject> const skipped = imported(exportFile(
      "ExportTicket t\n Owner\n  Nowhere Owner\n   Count 3\n   Children {\n   }\n Count 1\n"));
  ASSERT_TRUE(skipped);
  EXPECT_EQ(xcptref<ExportTicket>(skipped)->count, 1u);
  EXPECT_FALSE(skipped->getChildWithName("Owner"));
}

// A file without any indentation is read by the order of its lines alone.
TEST(ExportTest, AnExportOfManyBlocksAndLongLinesComesBackWhole)
{
  // Far more than the reader takes in at a time, with lines of every length up to the longest
  // plain one, so that lines and their indents straddle whatever the reader's pieces are.
  xcptref<SmartObject> const top = made();
  {
    xcptref<SmartObject>::WriteAccess filling(top);
    for (int i = 0; i < 300; ++i) {
      xcptref<SmartObject> const folder = made();
      modify(folder)->setValue("text", std::string(size_t(i) * 27 % 8100, char('a' + i % 26)).c_str());
      modify(folder)->addChild("inner", made());
      filling->addChild(("folder" + std::to_string(i)).c_str(), folder);
    }
  }
  std::string const text = exported(top);
  ASSERT_GT(text.size(), 1000000u);
  xcptref<SmartObject> const back = imported(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(exported(back), text);
  EXPECT_EQ(back->getChildWithName("folder299")->getXString("text"), std::string(299 * 27 % 8100, 'n').c_str());
  EXPECT_TRUE(back->getChildWithName("folder150")->getChildWithName("inner"));
}

TEST(ExportTest, AFileWithoutIndentationIsReadByOrder)
{
  xcptref<SmartObject> const back =
      imported(exportFile("SmartObject top\nChildren {\nSmartSint8Value a\nValue 3\nSmartObject b\n}\n"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getSint8("a"), 3);
  EXPECT_TRUE(back->getChildWithName("b"));
}

// The deepest branch that the reader accepts fits the 256 KiB stack of a session's worker task.
TEST(ExportTest, TheDeepestBranchImportsOnAWorkerStack)
{
  std::string opened = "SmartObject top\n";
  std::string closed;
  for (int level = 1; level < 200; ++level) {
    std::string const indent(size_t(2 * level - 1), ' ');
    opened += indent + "Children {\n" + indent + " SmartObject x\n";
    closed = indent + "}\n" + closed;
  }
  struct Run
  {
    std::string text;
    bool imported = false;
    event done;
  } run;
  run.text = exportFile(opened + closed);
  ASSERT_NE(task::create(
              [](void* argument) {
                auto* r = static_cast<Run*>(argument);
                try {
                  r->imported = !imported(r->text).isNull();
                } catch (SmartException const&) {
                }
                r->done.signal();
              },
              &run, task::pri_normal, 262144),
            nullptr);
  run.done.wait();
  EXPECT_TRUE(run.imported);
}

TEST(ExportTest, AChildNameThatCannotBeAChildFailsTheImport)
{
  EXPECT_EQ(caught([&] { imported(exportFile("SmartObject top\n Children {\n  SmartObject a~b\n }\n")); })
                .getErrorID(),
            0u);
}

// Children and their parent links refer to each other: what a failed import made must still be
// freed, wherever the import failed.
TEST(ExportTest, AFailedImportLeavesNoObjectBehind)
{
  struct Case
  {
    char const* what;
    std::string text;
    int records;
  } const cases[] = {
    {"a name refused after the child's block",
     exportFile("SmartObject top\n Children {\n  TestRecord a\n   Children {\n    TestRecord b\n   }\n"
                "  TestRecord c~d\n   Children {\n    TestRecord e\n   }\n }\n"),
     4},
    {"a name refused between siblings, the later one read with its own child",
     exportFile("SmartObject top\n Children {\n  TestRecord a\n  TestRecord c~d\n  TestRecord f\n"
                "   Children {\n    TestRecord g\n   }\n }\n"),
     4},
    {"a file cut inside a grandchild's block",
     exportFile("SmartObject top\n Children {\n  TestRecord a\n   Children {\n    TestRecord b\n"
                "     Children {\n      TestRecord c\n"),
     3},
    {"a line too many at the end", exportFile("TestRecord top\n Children {\n  TestRecord a\n }\n") + "x\n", 2},
    {"a referenced object whose block breaks off",
     exportFile("TestRecord top\n Link\n  TestRecord Link\n   Children {\n    TestRecord a\n    Nowhere b\n"), 3},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    int const before = TestRecord::destroyed;
    caught([&] { imported(c.text); });
    EXPECT_EQ(TestRecord::destroyed - before, c.records);
  }
}

TEST(ExportTest, ABranchThatReachesItselfCannotBeExported)
{
  xcptref<ExportTicket> const ticket(new ExportTicket());
  modify(ticket)->setName("loop");
  modify(ticket)->spare = ticket;
  SmartException const failure = caught([&] { exported(ticket); });
  EXPECT_STREQ(failure.what(), "The branch cannot be exported: the object \"loop\" of class ExportTicket is "
                               "reached again from inside its own branch.");
  modify(ticket)->spare = nullptr;

  xcptref<SmartObject> const parent = parentWith({"child"});
  modify(parent->getChildWithName("child"))->addChild("up", parent);
  EXPECT_FALSE(caught([&] { SmartObject::ExportMinLockingToTempFile(parent, nullptr); }).getErrorID());
  modify(parent->getChildWithName("child"))->deleteChildren();
  EXPECT_EQ(tempFileCount(), 0u);
}

TEST(ExportTest, AnExportFileThatCannotBeMadeGivesError15)
{
  char const* const saved = std::getenv("TMPDIR");
  std::string const restored = saved ? saved : "";
  std::string const notAFolder = TestFolder::root() + "/plain-file";
  TestFolder::writeFile(notAFolder, "x");
  setenv("TMPDIR", notAFolder.c_str(), 1);
  SmartException const failure = caught([] { made()->exportToTempFile(); });
  SmartException const minLocking = caught([] { SmartObject::ExportMinLockingToTempFile(made(), nullptr); });
  setenv("TMPDIR", restored.c_str(), 1);
  EXPECT_EQ(failure.getErrorID(), 15u);
  EXPECT_STREQ(failure.what(), "Cannot open temporary file; is the disk full?");
  EXPECT_EQ(minLocking.getErrorID(), 15u);
}

// The export as a text is made in memory: the full disk does not touch it.
TEST(ExportTest, AFullDiskGivesError16AndLeavesNoFile)
{
  xcptref<SmartObject> const big = made();
  modify(big)->setValue("text", std::string(100000, 'y').c_str());
  // The process may write no file beyond 8 KiB: the export's writes fail as on a full disk.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = 8192;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  SmartException const failure = caught([&] { big->exportToTempFile(); });
  SmartException const minLocking = caught([&] { SmartObject::ExportMinLockingToTempFile(big, nullptr); });
  std::string const inMemory = exported(big);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(inMemory, exported(big));
  EXPECT_GT(inMemory.size(), 100000u);
  EXPECT_EQ(failure.getErrorID(), 16u);
  EXPECT_STREQ(failure.what(), "Error while writing to temporary file; is the disk full?");
  EXPECT_EQ(minLocking.getErrorID(), 16u);
  EXPECT_EQ(tempFileCount(), 0u);
}

TEST(ExportTest, TheBaseExportFilterChoosesEveryObject)
{
  BundleExportFilter filter;
  EXPECT_TRUE(filter.shouldExport(made()));
  EXPECT_TRUE(filter.shouldExport(nullptr));
}

TEST(ExportTest, ABlobFieldGivesItsBytesAsBase64Lines)
{
  SmartFieldDescriptor const* note = TestRecord::self_class.findField("Note");
  ASSERT_TRUE(note);
  xcptref<TestRecord> const record(new TestRecord());
  XStringList lines;
  note->writeBlobTo(xcptref<TestRecord>::ReadAccess(record).get(), lines);
  EXPECT_EQ(lines.getLength(), 0u);

  modify(record)->note.set("hello");
  note->writeBlobTo(xcptref<TestRecord>::ReadAccess(record).get(), lines);
  ASSERT_EQ(lines.getLength(), 1u);
  EXPECT_STREQ(lines.getAtIndex(0), "aGVsbG8A");

  lines.clear();
  modify(record)->note.set(std::string(100, 'z').c_str());
  note->writeBlobTo(xcptref<TestRecord>::ReadAccess(record).get(), lines);
  ASSERT_EQ(lines.getLength(), 2u);
  EXPECT_EQ(std::string(lines.getAtIndex(0)).size(), 72u);

  modify(record)->link = made();
  SmartFieldDescriptor const* link = TestRecord::self_class.findField("Link");
  EXPECT_THROW(link->writeBlobTo(xcptref<TestRecord>::ReadAccess(record).get(), lines), XException);
}

// A class whose array and plain member names hold "_" themselves.
class ExportSchedule : public SmartObject
{
  SMART_CLASS(ExportSchedule, SmartObject)

public:
  int32_t dueDays[2] = {};
  int32_t lastSeen = 0;
};

bool ExportSchedule::write(char const*, GOODSinOut& out)
{
  return out.write("Due_days", dueDays) && out.write("Last_seen", lastSeen);
}

SMART_REGISTER_CLASS(ExportSchedule)

// The items are found by the index after the last "_"; a child that bears an item's name is
// not taken for the item.
TEST(ExportTest, AnArrayWhoseNameHoldsAnUnderscoreComesBackWhole)
{
  xcptref<ExportSchedule> const schedule(new ExportSchedule());
  {
    xcptref<ExportSchedule>::WriteAccess filling(schedule);
    filling->dueDays[0] = 4;
    filling->dueDays[1] = 6;
    filling->lastSeen = 9;
    filling->addChild("Due_days_0", SmartValue::CreateValue(SmartData(int32_t(77))));
  }
  std::string const text = exported(schedule);
  EXPECT_EQ(text, exportFile("ExportSchedule \n Due_days_0 4\n Due_days_1 6\n Last_seen 9\n Children {\n"
                             "  SmartSint32Value Due_days_0\n   Value 77\n }\n"));
  xcptref<ExportSchedule> const back(imported(text));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->dueDays[0], 4);
  EXPECT_EQ(back->dueDays[1], 6);
  EXPECT_EQ(back->lastSeen, 9);
  EXPECT_EQ(exported(back), text);
  // By name, the item is the member's, not the child's of the same name.
  EXPECT_EQ(back->getSint32("Due_days_1"), 6);
  EXPECT_EQ(back->getSint32("Due_days_0"), 4);

  // An item past the end is still read and dropped.
  EXPECT_TRUE(readInto(back, "Due_days_2 5\nLast_seen 3\n"));
  EXPECT_EQ(back->lastSeen, 3);
}

// A class with a member named as the line that names an object.
class ExportContact : public SmartObject
{
  SMART_CLASS(ExportContact, SmartObject)

public:
  SmartString name;
  int32_t age = 0;
};

bool ExportContact::write(char const*, GOODSinOut& out)
{
  return out.write("Name", name) && out.write("Age", age);
}

SMART_REGISTER_CLASS(ExportContact)

// Where the class has a member "Name", a "Name" line is that member: the object keeps the name
// of its block's object line, in both exports.
TEST(ExportTest, AMemberNamedNameIsReadAsTheMember)
{
  xcptref<SmartObject> const top = made();
  xcptref<ExportContact> const contact(new ExportContact());
  modify(contact)->name.set("John Smith");
  modify(contact)->age = 40;
  modify(top)->addChild("c1", contact);
  std::string const text = exported(top);
  EXPECT_EQ(text, exportFile("SmartObject \n Children {\n  ExportContact c1\n   Name John Smith\n   Age 40\n }\n"));
  EXPECT_EQ(exported(imported(text)), text);

  TempFile const minLocking(SmartObject::ExportMinLockingToTempFile(top, nullptr));
  xcptref<SmartObject> const back = imported(TestFolder::readFile(minLocking.getPath()));
  ASSERT_TRUE(back);
  EXPECT_EQ(exported(back), text);
  EXPECT_EQ(back->getChildWithName("c1")->getParent(1), back);
}

// What an export writes, the import must read: one limit of nesting serves both, and an export
// that would pass it fails before the file is handed out, naming where.
TEST(ExportTest, TheNestingLimitHoldsForExportAndImportAlike)
{
  auto const chain = [](uint32_t levels) {
    xcptref<SmartObject> const top = made();
    modify(top)->setName("top");
    xcptref<SmartObject> below = top;
    for (uint32_t level = 1; level < levels; ++level) {
      xcptref<SmartObject> const next = made();
      modify(below)->addChild("x", next);
      below = next;
    }
    return top;
  };
  xcptref<SmartObject> const deep = chain(250);
  SmartException const refused = caught([&] { deep->exportToTempFile(); });
  std::string path = "top";
  for (int level = 0; level < 200; ++level)
    path += "~x";
  EXPECT_EQ(std::string(refused.what()),
            "The branch cannot be exported: it is nested more than 200 levels deep at \"" + path + "\".");
  EXPECT_EQ(caught([&] { SmartObject::ExportMinLockingToTempFile(deep, nullptr); }).getErrorID(), 0u);
  EXPECT_EQ(tempFileCount(), 0u);

  XString text;
  chain(200)->exportTo(text);
  EXPECT_FALSE(imported(text.getConst()).isNull());

  uint32_t const saved = SmartObject::MmaxBranchDepth;
  SmartObject::MmaxBranchDepth = 250;
  deep->exportTo(text);
  EXPECT_FALSE(imported(text.getConst()).isNull());
  SmartObject::MmaxBranchDepth = 249;
  EXPECT_EQ(caught([&] { imported(text.getConst()); }).getErrorID(), 15u);
  SmartObject::MmaxBranchDepth = saved;
}
