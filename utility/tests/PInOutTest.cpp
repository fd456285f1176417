#include "utility/PInOut.h"
#include "utility/LargeNumber.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XProgress.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include "tests/support/TestFolder.h"
#include "utility/tests/ThrownText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
class PInOutTest : public ::testing::Test
{
protected:
  std::string const folder = TestFolder::make("pinout");
  std::string const path = folder + "/settings.txt";

  // Writes a file through the callback, closed, and returns its bytes.
  std::string written(std::function<void(PInOut&)> const& fill, int32_t version = 3)
  {
    PInOut out;
    EXPECT_TRUE(out.openForWrite(path.c_str(), version, false));
    fill(out);
    out.close();
    return TestFolder::readFile(path);
  }

  // Opens the file holding text for reading.
  void openText(PInOut& in, std::string const& text)
  {
    TestFolder::writeFile(path, text);
    ASSERT_TRUE(in.openForRead(path.c_str()));
  }

  // The entries of the text up to its end, each as "key=value".
  std::vector<std::string> entriesOf(std::string const& text)
  {
    PInOut in;
    openText(in, text);
    std::vector<std::string> entries;
    PInOut::Status status = PInOut::kOK;
    while (status == PInOut::kOK && in.getKey())
    {
      entries.push_back(std::string(in.getKey()) + "=" + in.getValue());
      status = in.readLine();
    }
    return entries;
  }

  // Writes the string under key "k" and reads it back.
  XString roundTrip(XString const& value, uint32_t maxLineLength = PInOut::kDefaultMaxLineLength)
  {
    {
      PInOut out;
      out.setMaxLineLength(maxLineLength);
      EXPECT_TRUE(out.openForWrite(path.c_str(), 1, false));
      out.write("k", value);
      out.write("after");
      out.close();
    }
    PInOut in;
    in.setMaxLineLength(maxLineLength);
    EXPECT_TRUE(in.openForRead(path.c_str()));
    EXPECT_TRUE(in.isCmd("k"));
    XString read;
    EXPECT_EQ(in.read(read), PInOut::kOK);
    EXPECT_TRUE(in.isCmd("after"));
    return read;
  }
};

TEST_F(PInOutTest, HeaderCountsEveryLineOnceClosed)
{
  EXPECT_EQ(written([](PInOut& out) { out.write("Name", XString("Plan")); }),
            "Version 3\nNumLines 000000003\nName Plan\n");
  EXPECT_EQ(written([](PInOut& out) {
              out.indentIn();
              out.write("Deep", int32_t(-7));
              out.indentIn();
              out.write("Flag");
            },
                    -2),
            "Version -2\nNumLines 000000004\n Deep -7\n  Flag\n");

  PInOut in;
  ASSERT_TRUE(in.openForRead(path.c_str()));
  EXPECT_EQ(in.getVersion(), -2);
  EXPECT_TRUE(in.isCmd("Deep"));
  int32_t deep = 0;
  EXPECT_EQ(in.read(deep), PInOut::kOK);
  EXPECT_EQ(deep, -7);
  EXPECT_TRUE(in.isCmd("Flag"));
  EXPECT_FALSE(in.hasData());
  EXPECT_EQ(in.readLine(), PInOut::kEndOfFile);
  EXPECT_TRUE(in.verifyLineCount());
}

TEST_F(PInOutTest, StreamDroppedBeforeCloseLeavesItsMarkOrNothing)
{
  {
    PInOut out;
    ASSERT_TRUE(out.openForWrite(path.c_str(), 1, false));
    out.write("Half", uint32_t(1));
  }
  EXPECT_EQ(TestFolder::readFile(path), "Version 1\nNumLines 000000001\nHalf 1\n");
  // Such a file is reported as damaged, not read as if it were whole.
  PInOut in;
  EXPECT_NE(thrownText([&] { in.openForRead(path.c_str()); }).find("is damaged"), std::string::npos);

  std::string const other = folder + "/discarded.txt";
  {
    PInOut out;
    ASSERT_TRUE(out.openForWrite(other.c_str(), 1, true));
    out.write("Gone");
  }
  EXPECT_FALSE(FileFP::DoesFileExist(other.c_str()));

  // The former file stays whole until close().
  TestFolder::writeFile(other, "old");
  {
    PInOut out;
    ASSERT_TRUE(out.openForWrite(other.c_str(), 1, true));
    out.write("New");
    EXPECT_EQ(TestFolder::readFile(other), "old");
  }
  EXPECT_EQ(TestFolder::readFile(other), "old");
}

TEST_F(PInOutTest, TempFileIsNamedAndWritten)
{
  PInOut out;
  ASSERT_TRUE(out.openTempForWrite(9, false));
  std::string const temp = out.getFilename();
  EXPECT_NE(temp.find("VSK_"), std::string::npos);
  out.write("Key", XString("value"));
  out.close();
  EXPECT_EQ(TestFolder::readFile(temp), "Version 9\nNumLines 000000003\nKey value\n");
  FileFP::DeleteDiskFile(temp.c_str());
}

TEST_F(PInOutTest, NumbersReadBackAsTheirTypesFormatThem)
{
  PTime when;
  when.setDateTime(20240229, 235958);
  std::string const text = written([&](PInOut& out) {
    out.write("u64", std::numeric_limits<uint64_t>::max());
    out.write("i64", std::numeric_limits<int64_t>::min());
    out.write("u32", std::numeric_limits<uint32_t>::max());
    out.write("i32", std::numeric_limits<int32_t>::min());
    out.write("u16", uint16_t(65535));
    out.write("i16", int16_t(-32768));
    out.write("u8", uint8_t(255));
    out.write("i8", int8_t(-128));
    out.write("f", 1.5f);
    out.write("d", 0.1234567);
    out.write("b", true);
    out.write("t", when);
  });
  EXPECT_EQ(text, "Version 3\nNumLines 000000014\nu64 18446744073709551615\ni64 -9223372036854775808\n"
                  "u32 4294967295\ni32 -2147483648\nu16 65535\ni16 -32768\nu8 255\ni8 -128\nf 1.500000\n"
                  "d 0.123457\nb 1\nt 20240229235958\n");

  PInOut in;
  ASSERT_TRUE(in.openForRead(path.c_str()));
  uint64_t u64 = 0;
  int64_t i64 = 0;
  uint32_t u32 = 0;
  int32_t i32 = 0;
  uint16_t u16 = 0;
  int16_t i16 = 0;
  uint8_t u8 = 0;
  int8_t i8 = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  PTime t;
  for (auto read : std::vector<std::function<PInOut::Status()>>{
           [&] { return in.read(u64); }, [&] { return in.read(i64); }, [&] { return in.read(u32); },
           [&] { return in.read(i32); }, [&] { return in.read(u16); }, [&] { return in.read(i16); },
           [&] { return in.read(u8); }, [&] { return in.read(i8); }, [&] { return in.read(f); },
           [&] { return in.read(d); }, [&] { return in.read(b); }})
    EXPECT_EQ(read(), PInOut::kOK);
  EXPECT_EQ(in.read(t), PInOut::kEndOfFile);
  EXPECT_EQ(u64, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(i64, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(u32, std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(i32, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(u16, 65535);
  EXPECT_EQ(i16, -32768);
  EXPECT_EQ(u8, 255);
  EXPECT_EQ(i8, -128);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, 0.123457);
  EXPECT_TRUE(b);
  EXPECT_EQ(t.getDateTime(), 20240229235958u);
}

TEST_F(PInOutTest, LenientNumbersKeepTheLowBitsOrNarrow)
{
  PInOut in;
  openText(in, "Version 1\nu8 300\nu16 -1\nb 7\nb2 x\ni8 200\ni32 99999999999999999999\nd 2.5e3\n");
  uint8_t u8 = 0;
  uint16_t u16 = 0;
  bool b = false;
  bool b2 = true;
  int8_t i8 = 0;
  int32_t i32 = 0;
  double d = 0;
  in.read(u8);
  in.read(u16);
  in.read(b);
  in.read(b2);
  in.read(i8);
  in.read(i32);
  in.read(d);
  EXPECT_EQ(u8, 300 % 256);
  EXPECT_EQ(u16, 65535);
  EXPECT_TRUE(b);
  EXPECT_FALSE(b2);
  EXPECT_EQ(i8, int8_t(200));
  EXPECT_EQ(i32, -1); // the saturated 64-bit value, narrowed
  EXPECT_EQ(d, 2500.0);
}

TEST_F(PInOutTest, MalformedWideNumbersThrowTheCheckText)
{
  PInOut in;
  openText(in, "Version 1\na 12x\nb \nc 2024-01\n");
  int64_t i64 = 0;
  uint64_t u64 = 0;
  PTime t;
  EXPECT_EQ(thrownText([&] { in.read(i64); }), "Error: expected an integer instead of \"12x\".");
  in.readLine();
  EXPECT_EQ(thrownText([&] { in.read(u64); }), "Error: expected an integer instead of \"\".");
  in.readLine();
  EXPECT_EQ(thrownText([&] { in.read(t); }), "Error: expected an integer instead of \"2024-01\".");
}

TEST_F(PInOutTest, StringsTravelPlainUpToTheLineLengthThenAsBase64)
{
  // "k", a blank, the value and LF make exactly 8191 characters: the longest plain line.
  XString const longestPlain(std::string(8188, 'a').c_str());
  std::string text = written([&](PInOut& out) { out.write("k", longestPlain); });
  EXPECT_EQ(text, "Version 3\nNumLines 000000003\nk " + std::string(8188, 'a') + "\n");

  XString const oneMore(std::string(8189, 'a').c_str());
  text = written([&](PInOut& out) { out.write("k", oneMore); });
  std::string const head = "Version 3\nNumLines 000000155\nk \x02\n 0 ";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(roundTrip(oneMore), oneMore);
  // The long form whole: the base64 of the bytes and their terminator ("aa" and the zero make
  // "YWEA"), in numbered lines of 72 characters one level deeper.
  std::string digits;
  for (int i = 0; i < 2729; ++i)
    digits += "YWFh";
  digits += "YWEA";
  std::string lines = "Version 3\nNumLines 000000155\nk \x02\n";
  for (size_t at = 0, n = 0; at < digits.size(); at += 72, ++n)
    lines += " " + std::to_string(n) + " " + digits.substr(at, 72) + "\n";
  EXPECT_EQ(text, lines);

  // Nesting and the key count: one level deeper, the same value no longer fits.
  text = written([&](PInOut& out) {
    out.indentIn();
    out.write("k", longestPlain);
  });
  EXPECT_NE(text.find(" k \x02\n  0 "), std::string::npos);
}

TEST_F(PInOutTest, EveryStringComesBackByteForByte)
{
  std::vector<std::string> const values = {
      "",
      "plain words",
      "  two leading blanks and a trailing one ",
      "line one\nline two\n",
      "\n",
      std::string("has \x01 inside"),
      std::string("has \x02 inside"),
      "ends with CR\r",
      "CR LF\r\n",
      "\t# looks like a comment",
      "bytes \xc3\xa9\xff\x7f",
      std::string(20000, 'z'),
  };
  for (std::string const& value : values)
    EXPECT_EQ(std::string(roundTrip(XString(value.c_str())).getConst()), value) << value.substr(0, 40);
  // A short line length sends more values to the long form; they still come back.
  for (std::string const& value : values)
    EXPECT_EQ(std::string(roundTrip(XString(value.c_str()), 90).getConst()), value) << value.substr(0, 40);
}

// A stream in memory writes the bytes a file gets, header count included, and reads back what
// it wrote as a file's reader does.
TEST_F(PInOutTest, MemoryStreamsWriteAndReadTheBytesOfAFile)
{
  auto const fill = [](PInOut& out) {
    out.write("Name", XString("Plan"));
    out.indentIn();
    out.write("Long", XString(std::string(9000, 'q').c_str()));
    out.write("List", XStringList("one", "two"));
    out.indentOut();
    out.write("Count", uint64_t(1) << 40);
  };
  std::string const file = written(fill);
  PInOut out;
  ASSERT_TRUE(out.openMemoryForWrite(3));
  fill(out);
  XString text;
  out.closeInto(text);
  EXPECT_EQ(std::string(text.getConst()), file);

  PInOut in;
  ASSERT_TRUE(in.openTextForRead(text));
  EXPECT_EQ(in.getVersion(), 3);
  std::vector<std::string> fromMemory;
  XString value;
  XStringList list;
  uint64_t count = 0;
  for (PInOut::Status status = PInOut::kOK; status == PInOut::kOK;) {
    fromMemory.push_back(in.getKey());
    status = in.isCmd("List") ? in.read(list) : in.isCmd("Count") ? in.read(count) : in.read(value);
  }
  EXPECT_EQ(fromMemory, (std::vector<std::string>{"Name", "Long", "List", "Count"}));
  EXPECT_EQ(std::string(value.getConst()), std::string(9000, 'q'));
  ASSERT_EQ(list.getLength(), 2u);
  EXPECT_STREQ(list.getAtIndex(1), "two");
  EXPECT_EQ(count, uint64_t(1) << 40);
  EXPECT_TRUE(in.verifyLineCount());

  XString const empty;
  EXPECT_FALSE(in.openTextForRead(empty));
}

TEST_F(PInOutTest, PlainValuesOfOtherWritersFollowTheFormat)
{
  PInOut in;
  openText(in, "Version 1\nNumLines 000000007\na  one blank kept\nb x\x01y\n# comment\n\n   \n");
  XString a;
  XString b;
  EXPECT_EQ(in.read(a), PInOut::kOK);
  EXPECT_EQ(a, " one blank kept");
  EXPECT_EQ(in.read(b), PInOut::kOK);
  EXPECT_EQ(b, "x\ny");
  // A line of blanks is an entry with an empty key.
  EXPECT_TRUE(in.isCmd(""));
  EXPECT_EQ(in.getLine(), 7u);
  EXPECT_EQ(in.readLine(), PInOut::kEndOfFile);
}

// Another writer may break a long value's base64 anywhere: a group, or its padding, goes on in
// the next line; an item of the long form is itself base64 of its digits.
TEST_F(PInOutTest, LongValuesOfOtherWritersDecodeWhateverTheirLineBreaks)
{
  struct Case
  {
    char const* items;
    std::string text;
  };
  std::vector<Case> const cases = {
      {" 0 SGVsbG8sIHdvcmxkIQA=\n", "Hello, world!"},
      {" 0 SGV\n 1 sbG8sIHdv\n 2 cmxkIQA\n 3 =\n", "Hello, world!"},
      {" 0 S\n 1 G\n 2 VsbG8s\n 3 \x02SUhkdmNteGtJUUE9\n", "Hello, world!"},
      {" 0 QU\n 1 IA\n", "AB"},
  };
  for (Case const& c : cases)
  {
    PInOut in;
    openText(in, std::string("Version 1\nLong \x02\n") + c.items + "Next 1\n");
    XString text;
    EXPECT_EQ(in.read(text), PInOut::kOK) << c.items;
    EXPECT_EQ(std::string(text.getConst()), c.text) << c.items;
    EXPECT_TRUE(in.isCmd("Next")) << c.items;
  }
  // Bytes after a zero are laid out as zeros, up to one past the decoded ones ("ab", zero, "cd").
  PInOut in;
  openText(in, "Version 1\nLong \x02\n 0 YWIA\n 1 Y2Q=\n");
  XString text;
  in.read(text);
  Buffer const& bytes = text;
  ASSERT_EQ(bytes.getCapacity(), 6u);
  EXPECT_EQ(std::string(bytes.getConst(), 6), std::string("ab\0\0\0\0", 6));
}

TEST_F(PInOutTest, ListsComeBackWithTheirItems)
{
  XStringList empty;
  XStringList list;
  for (char const* item : {"first", "", " spaced ", "multi\nline", "CR at end\r", "\x02marker", "\x01", "last"})
    list.addLast(item);
  std::string const text = written([&](PInOut& out) {
    out.write("none", empty);
    out.write("items", list);
    out.write("after");
  });
  std::string const head = "Version 3\nNumLines 000000013\nnone \x02\nitems \x02\n 0 first\n 1 \n 2  spaced \n";
  EXPECT_EQ(text.substr(0, head.size()), head);

  PInOut in;
  ASSERT_TRUE(in.openForRead(path.c_str()));
  XStringList readEmpty;
  XStringList readItems;
  readItems.addLast("kept");
  EXPECT_EQ(in.read(readEmpty), PInOut::kOK);
  EXPECT_TRUE(readEmpty.isEmpty());
  EXPECT_TRUE(in.isCmd("items"));
  EXPECT_EQ(in.read(readItems), PInOut::kOK);
  EXPECT_TRUE(in.isCmd("after"));
  ASSERT_EQ(readItems.getLength(), list.getLength() + 1);
  EXPECT_STREQ(readItems.getAtIndex(0), "kept");
  for (uint32_t i = 0; i < list.getLength(); ++i)
    EXPECT_STREQ(readItems.getAtIndex(i + 1), list.getAtIndex(i)) << i;
}

TEST_F(PInOutTest, ListItemsAreTakenByIntegerKeysWhateverTheirOrder)
{
  PInOut in;
  openText(in, "Version 1\nlist \x02\n 5 five\n -1 minus\n +2 plus\n 3x stop\n");
  XStringList list;
  EXPECT_EQ(in.read(list), PInOut::kOK);
  EXPECT_EQ(list.getLength(), 3u);
  EXPECT_STREQ(list.getAtIndex(1), "minus");
  EXPECT_TRUE(in.isCmd("3x"));
}

TEST_F(PInOutTest, ReaderSplitsKeysAndSkipsWhatIsNoEntry)
{
  EXPECT_EQ(entriesOf("Version 1\r\nNumLines 000000006\r\n\r\n# note\r\n  key  value \r\n\tlast\r\n"),
            (std::vector<std::string>{"key= value ", "last="}));
  // No header: the first entry is current and the version is 0.
  PInOut in;
  openText(in, "Vendor Plan\n");
  EXPECT_EQ(in.getVersion(), 0);
  EXPECT_TRUE(in.isCmd("Vendor"));
  // Lines longer than the reader's length are read in pieces, each counted.
  PInOut shortLines;
  shortLines.setMaxLineLength(8);
  TestFolder::writeFile(path, "V\nabcdefghijkl\n");
  ASSERT_TRUE(shortLines.openForRead(path.c_str()));
  EXPECT_TRUE(shortLines.isCmd("V"));
  EXPECT_EQ(shortLines.readLine(), PInOut::kOK);
  EXPECT_TRUE(shortLines.isCmd("abcdefg"));
  EXPECT_EQ(shortLines.readLine(), PInOut::kOK);
  EXPECT_TRUE(shortLines.isCmd("hijkl"));
  EXPECT_EQ(shortLines.getLine(), 3u);
}

// A file is read ahead in blocks; its lines, those that cross a block's end and those cut at the
// line length among them, are the lines of the same text read from memory.
TEST_F(PInOutTest, FileAndTextGiveTheSameLinesWhereverTheBlocksEnd)
{
  std::string text = "Version 1\n";
  for (size_t i = 0; text.size() < 300000; ++i)
    text += std::string(i % 3, ' ') + "k" + std::to_string(i) + " " + std::string(i * 37 % 150, char('a' + i % 26)) + "\n";
  TestFolder::writeFile(path, text);
  XString const inMemory(text.c_str());
  for (uint32_t const maxLineLength : {8u, 61u, PInOut::kDefaultMaxLineLength})
  {
    SCOPED_TRACE(maxLineLength);
    PInOut fromFile;
    PInOut fromText;
    fromFile.setMaxLineLength(maxLineLength);
    fromText.setMaxLineLength(maxLineLength);
    ASSERT_TRUE(fromFile.openForRead(path.c_str()));
    ASSERT_TRUE(fromText.openTextForRead(inMemory));
    PInOut::Status status = PInOut::kOK;
    uint32_t entries = 0;
    while (status == PInOut::kOK)
    {
      ASSERT_EQ(std::string(fromFile.getKey()) + "=" + fromFile.getValue(),
                std::string(fromText.getKey()) + "=" + fromText.getValue());
      ASSERT_EQ(fromFile.getLine(), fromText.getLine());
      status = fromFile.readLine();
      ASSERT_EQ(fromText.readLine(), status);
      ++entries;
    }
    EXPECT_EQ(status, PInOut::kEndOfFile);
    // Cut at the line length, the long lines give more entries.
    EXPECT_GT(entries, maxLineLength == 8 ? 20000u : 2000u);
  }
}

TEST_F(PInOutTest, EmptyMissingAndNonFilesDoNotOpen)
{
  PInOut in;
  EXPECT_FALSE(in.openForRead((folder + "/missing.txt").c_str()));
  TestFolder::writeFile(path, "");
  EXPECT_FALSE(in.openForRead(path.c_str()));
  EXPECT_FALSE(in.openForRead(folder.c_str()));
  EXPECT_FALSE(in.openForWrite((folder + "/no/such/folder/x.txt").c_str(), 1, false));
  // Nothing open: reads end, writes refuse.
  EXPECT_EQ(in.readLine(), PInOut::kError);
  EXPECT_FALSE(in.write("Key", XString("v")));
}

TEST_F(PInOutTest, DamagedFilesThrowClearErrors)
{
  std::string const whole = written([](PInOut& out) {
    XStringList list("one", "two");
    out.write("List", list);
    out.write("Long", XString(std::string(9000, 'q').c_str()));
  });
  PInOut in;

  // Cut anywhere: the count no longer matches.
  TestFolder::writeFile(path, whole.substr(0, whole.size() / 2));
  std::string message = thrownText([&] {
    ASSERT_TRUE(in.openForRead(path.c_str()));
    XStringList list;
    XString text;
    in.read(list);
    in.read(text);
  });
  EXPECT_EQ(message.find("Error: the file \"" + path + "\" is incomplete: it ends after line "), 0u) << message;

  TestFolder::writeFile(path, whole + "Extra 1\n");
  message = thrownText([&] {
    ASSERT_TRUE(in.openForRead(path.c_str()));
    while (in.readLine() == PInOut::kOK)
      ;
  });
  std::string const lines = std::to_string(std::count(whole.begin(), whole.end(), '\n'));
  EXPECT_EQ(message,
            "Error: the file \"" + path + "\" is damaged: it goes on past the " + lines + " lines that its header gives.");

  TestFolder::writeFile(path, "Version 1\nNumLines abc\n");
  EXPECT_NE(thrownText([&] { in.openForRead(path.c_str()); }).find("is incomplete"), std::string::npos);

  // A long value whose items are not base64 text.
  for (char const* items : {" 0 QUJD*\n", " 0 QUJ\n", " 0 QQ==\n 1 QUJD\n", " 0 Q===\n", " 0 QU*J\n 1 QUJD\n",
                             " 0 QQ=\n 1 =A\n", " 0 QUJ\n 1 D\n 2 QU\n"})
  {
    TestFolder::writeFile(path, std::string("Version 1\nLong \x02\n") + items + "Next 1\n");
    ASSERT_TRUE(in.openForRead(path.c_str()));
    XString text;
    EXPECT_EQ(thrownText([&] { in.read(text); }).find("Error: the value of \"Long\" before line "), 0u) << items;
  }
}

TEST_F(PInOutTest, WriterRefusesWhatCouldNotBeReadBack)
{
  PInOut out;
  ASSERT_TRUE(out.openForWrite(path.c_str(), 1, true));
  for (char const* key : {"two words", "", "#comment", "tab\tkey"})
    EXPECT_EQ(thrownText([&] { out.write(key, XString("v")); }).find("Error: \""), 0u) << key;
  XStringList tooLong;
  tooLong.addLast(std::string(9000, 'x').c_str());
  EXPECT_EQ(thrownText([&] { out.write("List", tooLong); }),
            "Error: the line of \"0\" is too long for the file \"" + path + "\".");
  // Lines shorter than a line of base64 digits: a long value cannot be written either.
  PInOut narrow;
  narrow.setMaxLineLength(60);
  ASSERT_TRUE(narrow.openForWrite(path.c_str(), 1, true));
  EXPECT_EQ(thrownText([&] { narrow.write("Long", XString(std::string(100, 'x').c_str())); }),
            "Error: the line of \"0\" is too long for the file \"" + path + "\".");
}

TEST_F(PInOutTest, ScrambledFilesAreReadLineByLine)
{
  std::vector<std::string> lines = {"Version 4", "NumLines 000000005", "# a comment", "Name Vesk Plan",
                                    "Owner someone@example.com"};
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i)
  {
    std::string line = lines[i];
    PInOut::Obfuscate(line.data(), uint32_t(i + 1));
    text += line + "\n";
  }
  ASSERT_NE(text[0], 'V');
  EXPECT_EQ(entriesOf(text), (std::vector<std::string>{"Name=Vesk Plan", "Owner=someone@example.com"}));

  PInOut in;
  openText(in, text);
  EXPECT_EQ(in.getVersion(), 4);
}

TEST_F(PInOutTest, ScramblerIsReversibleAndLeavesOtherBytes)
{
  std::string all;
  for (int c = 1; c < 256; ++c)
    all.push_back(char(c));
  for (uint32_t seed : {0u, 1u, 2u, 77u, 4000000000u})
  {
    std::string text = all;
    PInOut::Obfuscate(text.data(), seed);
    EXPECT_NE(text, all);
    for (size_t i = 0; i < all.size(); ++i)
    {
      bool const printable = all[i] >= 32 && all[i] <= 126;
      EXPECT_EQ(text[i] >= 32 && text[i] <= 126, printable);
      if (!printable)
      {
        EXPECT_EQ(text[i], all[i]);
      }
    }
    PInOut::Elucidate(text.data(), seed);
    EXPECT_EQ(text, all);
  }
  // The same character scrambles differently by position and by seed.
  std::string a = "aaaa";
  std::string b = "aaaa";
  PInOut::Obfuscate(a.data(), 1);
  PInOut::Obfuscate(b.data(), 2);
  EXPECT_NE(a[0], a[1]);
  EXPECT_NE(a, b);
}

TEST_F(PInOutTest, ProgressIsReportedWhileReading)
{
  std::string const text = written([](PInOut& out) {
    for (int32_t i = 0; i < 5; ++i)
      out.write("n", i);
  });
  struct Seen
  {
    std::vector<std::pair<uint32_t, uint32_t>> ratios;
    XProgressInfo* info = nullptr;
  };
  static Seen seen;
  seen = Seen();
  XProgressReporter reporter(
      [](void const* argument) {
        uint32_t done = 0;
        uint32_t total = 0;
        static_cast<XProgressInfo const*>(argument)->getRatio(done, total);
        seen.ratios.emplace_back(done, total);
      },
      nullptr);
  PInOut in;
  in.reportProgressTo(&reporter);
  ASSERT_TRUE(in.openForRead(path.c_str()));
  while (in.readLine() == PInOut::kOK)
    ;
  ASSERT_FALSE(seen.ratios.empty());
  EXPECT_EQ(seen.ratios.back().second, 7u);
  EXPECT_EQ(reporter.getArgument(), nullptr);

  // A reporter with an interval reports once; its own info object receives the ratio.
  XProgressInfo own;
  XProgressReporter slow(
      [](void const* argument) { seen.info = static_cast<XProgressInfo*>(const_cast<void*>(argument)); }, &own);
  slow.setInterval(3600 * 1000);
  PInOut again;
  again.reportProgressTo(&slow);
  ASSERT_TRUE(again.openForRead(path.c_str()));
  while (again.readLine() == PInOut::kOK)
    ;
  EXPECT_EQ(seen.info, &own);
  uint32_t done = 9;
  uint32_t total = 9;
  own.getRatio(done, total);
  EXPECT_EQ(done, 0u);
}

TEST_F(PInOutTest, FirstProgressReportComesAtOnceOnAFreshlyBootedMachine)
{
  written([](PInOut& out) {
    for (int32_t i = 0; i < 5; ++i)
      out.write("n", i);
  });
  static std::vector<uint32_t> reportedLines;
  reportedLines.clear();
  XProgressInfo info;
  XProgressReporter reporter(
      [](void const* argument) {
        uint32_t done = 0;
        uint32_t total = 0;
        static_cast<XProgressInfo const*>(argument)->getRatio(done, total);
        reportedLines.push_back(done);
      },
      &info);
  reporter.setInterval(60 * 1000);
  struct ClockGuard
  {
    ~ClockGuard() { PMicroTime::ClearClockOverride(); }
  } restoreClock;
  // The monotonic clock of a machine up for half a second.
  PMicroTime::SetClockOverride(500 * 1000);

  auto readAll = [&](PInOut& in) {
    ASSERT_TRUE(in.openForRead(path.c_str()));
    while (in.readLine() == PInOut::kOK)
      ;
  };
  PInOut in;
  in.reportProgressTo(&reporter);
  readAll(in);
  EXPECT_EQ(reportedLines, std::vector<uint32_t>{0});

  // A second reading with the same stream reports its start at once too; after the interval, again.
  reportedLines.clear();
  ASSERT_TRUE(in.openForRead(path.c_str()));
  EXPECT_EQ(reportedLines, std::vector<uint32_t>{0});
  PMicroTime::SetClockOverride(500 * 1000 + 60 * 1000 * 1000);
  while (in.readLine() == PInOut::kOK)
    ;
  EXPECT_EQ(reportedLines, (std::vector<uint32_t>{0, 3}));
}

TEST_F(PInOutTest, CommentLineTurnsKeyLinesIntoComments)
{
  struct Case
  {
    char const* text;
    char const* key;
    char const* expected;
  };
  for (Case const& c : std::vector<Case>{
           {"Name a\nOther b\n Name c\n", "Name", "# me a\nOther b\n# ame c\n"},
           {"x Name\nName", "Name", "x Name\n# me"},
           {"\t Key 1\nKey", "Key", "# Key 1\n# y"},
           {"a\nb\na", "a", "#\nb\n#"},
           {"abc", "", "abc"},
           {"", "a", ""},
       })
  {
    XString text(c.text);
    PInOut::CommentLine(text, c.key, '#');
    EXPECT_EQ(std::string(text.getConst()), c.expected) << c.text;
  }
}

TEST_F(PInOutTest, LargeNumbersInBase94And95)
{
  LargeNumber n;
  Buffer out;
  out.copyString("tail");
  PInOut::PrintInBase95(n, out);
  EXPECT_STREQ(out.getConst(), "tail");
  n = LargeNumber(95);
  PInOut::PrintInBase95(n, out);
  EXPECT_STREQ(out.getConst(), "! tail");
  Buffer empty;
  PInOut::PrintInBase95(LargeNumber(-5), empty);
  EXPECT_EQ(empty.getCapacity(), 0u);

  // A 200-bit number round trips through both bases, whose digits stay in their ranges.
  LargeNumber big;
  big.from(0xfedcba9876543210ull);
  big <<= 136;
  big += LargeNumber(12345);
  for (unsigned char base : {94, 95})
  {
    Buffer digits;
    PInOut::PrintInBase(big, digits, base);
    for (char const* p = digits.getConst(); *p; ++p)
      EXPECT_TRUE(*p >= 32 && *p < 32 + base);
    LargeNumber back;
    PInOut::ScanFromBase(digits.getConst(), back, base);
    EXPECT_TRUE(back == big) << int(base);
  }
  LargeNumber scanned;
  PInOut::ScanFromBase94("! ", scanned);
  EXPECT_EQ(scanned.to_long(), 94);
  EXPECT_EQ(thrownText([&] { PInOut::PrintInBase(big, out, 1); }), "Error: numbers cannot be printed in base 1.");
}
} // namespace

namespace
{
class NamedStream : public PInOut
{
public:
  char const* getType() const override { return "NamedStream"; }
};
} // namespace

TEST(PInOutType, SubclassIsStillDerivedFromPInOut)
{
  NamedStream stream;
  EXPECT_TRUE(stream.isDerivedFrom("PInOut"));
  EXPECT_TRUE(stream.isDerivedFrom("NamedStream"));
  EXPECT_FALSE(stream.isDerivedFrom("GOODSinOut"));
  EXPECT_FALSE(stream.isOfType("PInOut"));
}
