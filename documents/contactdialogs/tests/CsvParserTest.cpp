// The CSV contact reader: records and fields over a table of inputs (quotes, blanks, line ends,
// encodings, quotes that never close), the reading position kept by the title and count reads on a
// real file, the title check with and without a title map, and contacts built from records.
#include "documents/contactdialogs/CsvParser.h"

#include "officedata/contacts/Contact.h"
#include "tests/support/TestFolder.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

// Copies the list into standard strings, which gtest can compare with a braced list and print item
// by item when they differ.
std::vector<std::string> toVector(XStringList const& list)
{
  std::vector<std::string> items;
  // The loop has no step of its own: getNext hands out the item at the hook and moves the hook on.
  // An empty list starts with a null hook and so gives an empty vector.
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    items.emplace_back(list.getNext(it));
  return items;
}

// The way back from toVector, used for titles and values. Each item passes through c_str(), so an
// item holding a NUL would be cut there; a test that needs one has to feed the parser raw bytes
// instead.
XStringList toList(std::vector<std::string> const& items)
{
  XStringList list;
  for (std::string const& item : items)
    list.addLast(item.c_str());
  return list;
}

// Every record of the parser, as fields.
Records readAll(CsvParser& parser)
{
  Records records;
  // Reads from wherever the parser stands, not from the start, so after getTitles(true) the title
  // record is missing from the result. The loop must ask atEnd() and not look for an empty field
  // list, because a blank line in the middle of the data gives an empty list too.
  while (!parser.atEnd())
    records.push_back(toVector(parser.getFields()));
  return records;
}

// Gives the path and not an open file, because the tests open it in different ways, through
// setFile and through fopen.
std::string fileWith(std::string const& content)
{
  std::string const path = TestFolder::make("csv") + "/contacts.csv";
  TestFolder::writeFile(path, content);
  return path;
}

// The second argument is a marker that no test expects, so a check against "" can't be met by the
// marker itself.
std::string text(xcptref<Contact> const& contact, char const* path)
{
  return contact->getXString(path, "(none)").getConst();
}

// Hands back the message so that a test can compare its exact wording, which EXPECT_THROW can't
// do. A call that throws nothing gives a text that matches no expected message. Exceptions of
// other types are not caught here and fail the test through gtest.
std::string thrownBy(auto const& call)
{
  try {
    call();
  } catch (XException const& error) {
    return error.what();
  }
  return "nothing thrown";
}

} // namespace

TEST(CsvParserTest, RecordsSplitIntoFieldsAsTheFormatSays)
{
  struct Case
  {
    char const* what;
    std::string data;
    Records records;
    // True in the last two rows alone, where the data holds an odd number of quote characters. A
    // doubled quote counts as two and so leaves the state as it was.
    bool endedInsideQuotes;
  };
  // In the Latin-1 row the byte E9 would need continuation bytes to be UTF-8 but is followed by a
  // comma, so the whole data is read as Latin-1 and E9 comes out as C3 A9. The long rows are built
  // around pieces of 65536 bytes: after 65535 letters the CR is the last byte of the first piece
  // and the LF the first byte of the next, which must still count as one line end and not add an
  // empty record.
  std::vector<Case> const cases = {
    {"a quoted field keeps its comma", "a,\"b,c\",d", {{"a", "b,c", "d"}}, false},
    {"a doubled quote is one quote", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}, false},
    {"two commas give an empty field, a last comma none", "a,,b\nc,d,", {{"a", "", "b"}, {"c", "d"}}, false},
    {"an empty record has no fields", "a\n\nb\n", {{"a"}, {}, {"b"}}, false},
    {"blanks after a comma go, others stay", " a ,  b\t, c", {{" a ", "b\t", "c"}}, false},
    {"a quoted line break joins two lines", "a,\"one\ntwo\",c\nd\n", {{"a", "one\ntwo", "c"}, {"d"}}, false},
    {"a quote inside an unquoted field opens quoting", "ab\"c,d\"e,f", {{"ab\"c,d\"e", "f"}}, false},
    {"CRLF line ends", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, false},
    {"lone CR line ends", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, false},
    {"a quoted CRLF becomes a line feed", "\"x\r\ny\",z\r\n", {{"x\ny", "z"}}, false},
    {"a UTF-8 byte-order mark is skipped", "\xEF\xBB\xBFName,Jos\xC3\xA9\n", {{"Name", "Jos\xC3\xA9"}}, false},
    {"data that is not UTF-8 is Latin-1", "Jos\xE9,M\xFCller\n", {{"Jos\xC3\xA9", "M\xC3\xBCller"}}, false},
    {"a CRLF across the pieces of a long line", std::string(65535, 'x') + "\r\nb\r\n",
     {{std::string(65535, 'x')}, {"b"}}, false},
    {"a line as long as a piece", std::string(65536, 'y') + "\nb", {{std::string(65536, 'y')}, {"b"}}, false},
    {"a lone opening quote at the end is an empty field", "a,\"", {{"a", ""}}, true},
    {"a stray quote takes the rest of the data", "x\na,\"b\nc,d\ne,f\n",
     {{"x"}, {"a", "b\nc,d\ne,f"}}, true},
  };
  for (Case const& c : cases) {
    // Names the row in every failure below, since all rows share the same assertion lines.
    SCOPED_TRACE(c.what);
    CsvParser parser(QByteArray::fromStdString(c.data), QIODevice::ReadOnly);
    EXPECT_EQ(readAll(parser), c.records);
    EXPECT_EQ(parser.endedInsideQuotes(), c.endedInsideQuotes);
    // Reading on after the end must give a null line and no fields, not an exception and not the
    // last record again.
    EXPECT_TRUE(parser.getLine().isNull());
    EXPECT_TRUE(parser.getFields().isEmpty());
  }
}

TEST(CsvParserTest, EveryKindOfSourceGivesTheSameRecords)
{
  std::string const data = "FirstName,LastName\nAnn,Smith\n";
  Records const expected = {{"FirstName", "LastName"}, {"Ann", "Smith"}};
  std::string const path = fileWith(data);

  CsvParser fromFile;
  fromFile.setFile(QString::fromStdString(path));
  EXPECT_EQ(readAll(fromFile), expected);

  // The buffer is handed over unopened, so the parser has to open it. It is declared before the
  // parser and therefore outlives it.
  QBuffer buffer;
  buffer.setData(QByteArray::fromStdString(data));
  CsvParser fromDevice(&buffer);
  EXPECT_EQ(readAll(fromDevice), expected);

  // The parser gets a pointer to the string, so the string is a named variable that lives longer
  // than the parser.
  QString string = QString::fromStdString(data);
  CsvParser fromString(&string, QIODevice::ReadOnly);
  // The order of these three reads matters. The count of 2 includes the title record and must not
  // use up any data; getTitles(true) then leaves the position just behind the titles, so readAll
  // finds nothing but the Ann record.
  EXPECT_EQ(fromString.getNumberOfLines(), 2u);
  EXPECT_EQ(toVector(fromString.getTitles(true)), expected[0]);
  EXPECT_EQ(readAll(fromString), Records{expected[1]});

  FILE* const file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  {
    // The inner block ends the parser's life before fclose, so it can't touch a closed stream. The
    // test opened the FILE and closes it itself.
    CsvParser fromCFile(file, QIODevice::ReadOnly);
    EXPECT_EQ(readAll(fromCFile), expected);
  }
  std::fclose(file);
}

TEST(CsvParserTest, TitlesAndTheCountLeaveTheReadingPositionWhereItWas)
{
  CsvParser parser;
  // The data has four line ends but three records, because the CRLF after Smith stands inside
  // quotes. The expected count of 3 therefore shows that getNumberOfLines counts records and not
  // physical lines.
  parser.setFile(QString::fromStdString(fileWith("FirstName,LastName\r\nAnn,\"Smith\r\nJr\"\r\nBob,Jones\r\n")));
  std::vector<std::string> const titles = {"FirstName", "LastName"};
  EXPECT_EQ(toVector(parser.getFields()), titles);
  // Asked for twice with false: the first call must neither move the position nor spoil the
  // second. The position stays behind the titles, so the next getFields gives Ann.
  EXPECT_EQ(toVector(parser.getTitles(false)), titles);
  EXPECT_EQ(toVector(parser.getTitles(false)), titles);
  EXPECT_EQ(parser.getNumberOfLines(), 3u);
  EXPECT_EQ(toVector(parser.getFields()), (std::vector<std::string>{"Ann", "Smith\nJr"}));
  // With true the position goes back to just behind the titles, which is why the Ann record,
  // already read above, comes a second time.
  EXPECT_EQ(toVector(parser.getTitles(true)), titles);
  EXPECT_EQ(toVector(parser.getFields()), (std::vector<std::string>{"Ann", "Smith\nJr"}));
  // Counted again from the middle of the data: the total is still 3, not the one record left, and
  // Bob is still next.
  EXPECT_EQ(parser.getNumberOfLines(), 3u);
  EXPECT_EQ(toVector(parser.getFields()), (std::vector<std::string>{"Bob", "Jones"}));

  // Lone CR line ends: lines split off one physical line are kept across the reads too.
  CsvParser crParser(QByteArray("A,B\rc,d\re,f\r"), QIODevice::ReadOnly);
  EXPECT_EQ(toVector(crParser.getFields()), (std::vector<std::string>{"A", "B"}));
  // The data holds no line feed, so all three records arrive as one physical line. Once A,B is
  // handed out, the other two wait inside the parser, and the count and title reads must put them
  // back as they were; otherwise c,d would be lost or come twice.
  EXPECT_EQ(crParser.getNumberOfLines(), 3u);
  EXPECT_EQ(toVector(crParser.getTitles(false)), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(toVector(crParser.getFields()), (std::vector<std::string>{"c", "d"}));

  // Another file replaces the first, which the parser closes and frees.
  parser.setFile(QString::fromStdString(fileWith("LastName\nLee\n")));
  // The parser was in the middle of its old file, so a count of 2 shows that neither the position
  // nor the old total of 3 is carried over.
  EXPECT_EQ(parser.getNumberOfLines(), 2u);
  EXPECT_EQ(toVector(parser.getTitles(true)), std::vector<std::string>{"LastName"});
}

TEST(CsvParserTest, NoDataGivesNoRecordsAndANulCharacterIsAClearError)
{
  CsvParser noDevice;
  EXPECT_TRUE(noDevice.getTitles(false).isEmpty());
  EXPECT_EQ(noDevice.getNumberOfLines(), 0u);
  EXPECT_TRUE(noDevice.getLine().isNull());

  CsvParser missing;
  // A file that can't be opened raises no exception in setFile or in the reads after it; to the
  // caller it looks just like a parser without a device.
  missing.setFile(QString::fromStdString(TestFolder::root() + "/no such file.csv"));
  EXPECT_TRUE(missing.getTitles(false).isEmpty());
  EXPECT_EQ(missing.getNumberOfLines(), 0u);
  EXPECT_TRUE(missing.getLine().isNull());
  EXPECT_TRUE(missing.getFields().isEmpty());

  CsvParser empty;
  empty.setFile(QString::fromStdString(fileWith("")));
  EXPECT_TRUE(empty.getTitles(true).isEmpty());
  EXPECT_EQ(empty.getNumberOfLines(), 0u);

  // The length is passed because a QByteArray made from a plain literal would stop at the NUL. The
  // records take 10, 7 and 4 bytes with their line feeds, 21 in all; change the number whenever
  // the text changes.
  CsvParser withNul(QByteArray("FirstName\nA\0nn,x\nBob\n", 21), QIODevice::ReadOnly);
  // Counting passes over the NUL record without an error; the exception comes when that record's
  // fields are asked for.
  EXPECT_EQ(withNul.getNumberOfLines(), 3u);
  EXPECT_EQ(toVector(withNul.getTitles(true)), std::vector<std::string>{"FirstName"});
  EXPECT_EQ(thrownBy([&] { withNul.getFields(); }),
            "A record of the contact list holds a NUL character: the file is not comma-separated text.");
  // The failed read has used up its record, so a caller that catches the error can go on with the
  // next one instead of meeting the same error again.
  EXPECT_EQ(toVector(withNul.getFields()), std::vector<std::string>{"Bob"});
}

TEST(CsvParserTest, ATenMegabyteFieldIsReadWhole)
{
  std::string const big(10 * 1024 * 1024, 'x');
  CsvParser parser;
  // Three records in four physical lines: the titles, a quoted field that goes on over a line
  // break, and an unquoted field of the same size, so both ways of gathering a field meet the
  // large input.
  parser.setFile(QString::fromStdString(fileWith("FirstName,Comments\nAnn,\"" + big + "\nend\"\n" + big + ",b\n")));
  EXPECT_EQ(parser.getNumberOfLines(), 3u);
  XStringList const titles = parser.getTitles(true);
  std::vector<std::string> const first = toVector(parser.getFields());
  // An assertion and not an expectation, because first[1] would be out of range if the record came
  // back short.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1], big + "\nend");
  xcptref<Contact> const contact = CsvParser::BuildContact(toList(first), titles, true, nullptr);
  // The 4 is the line feed plus the three letters of "end".
  EXPECT_EQ(text(contact, Contact::kComments).size(), big.size() + 4);
  // As a title it names no attribute.
  XString message;
  EXPECT_FALSE(CsvParser::Validate(toList({big}), message, nullptr));
  EXPECT_EQ(std::string(message.getConst()), "The column title '" + big + "' doesn't match any contact attribute.");
}

TEST(CsvParserTest, TheAttributeNamesAreTheContactsThenItsHomesThenItsOffices)
{
  // The lists are compared position by position, so the order counts, and it is not strictly
  // alphabetical: lbColor stands before Comments. The contact's own names are 29, the "Home~"
  // names 10 and the "Office~" names 12, which gives the 51 checked below.
  std::vector<std::string> const expected = {
    "BirthDate", "BlockID", "ClientID", "lbColor", "Comments", "ContactMedium", "ContactType", "FirstName",
    "HomeEmail", "HomeMobilePhone", "HomeWebSite", "JobTitle", "LastName", "MiddleName", "Nickname",
    "Originator", "PreferredAddress", "PreferredEmail", "Prefix", "SalutationStyle", "Signature", "SSNTIN",
    "Suffix", "TextMessagingEmail", "Version", "WorkEmail", "WorkMobilePhone", "WorkPhoneExt", "WorkPhoneNumber",
    "Home~PhoneNumber", "Home~Address1", "Home~Address2", "Home~BlockID", "Home~City", "Home~ID",
    "Home~NumberRef", "Home~State", "Home~TimeZone", "Home~Zip", "Office~CompanyName", "Office~FaxNumber",
    "Office~Website", "Office~Address1", "Office~Address2", "Office~BlockID", "Office~City", "Office~ID",
    "Office~NumberRef", "Office~State", "Office~TimeZone", "Office~Zip"};
  // A null contact is accepted and gives the full list of names.
  EXPECT_EQ(toVector(CsvParser::GetContactAttributes(xcptref<Contact>())), expected);
  ASSERT_EQ(expected.size(), 51u);

  // A contact that is given must have its home record. With the home cleared, the call throws
  // instead of leaving the "Home~" names out.
  xcptref<Contact> const withoutHome(new Contact());
  modify(withoutHome)->clearHome();
  EXPECT_EQ(thrownBy([&] { CsvParser::GetContactAttributes(withoutHome); }), "NULL SmartRef read dereference");
}

TEST(CsvParserTest, ValidateNamesEveryTitleThatMatchesNoAttribute)
{
  // The maps cover the three outcomes of a lookup: a known attribute, an empty text that drops the
  // column, and a name that is no attribute either.
  XString2XStringMap toFax;
  toFax.setAt("Fax", "Office~FaxNumber");
  XString2XStringMap ignoreFax;
  ignoreFax.setAt("Fax", "");
  XString2XStringMap toNothing;
  toNothing.setAt("FirstName", "Given");
  struct Case
  {
    char const* what;
    std::vector<std::string> titles;
    // Points at one of the maps above, which must outlive the table; null means that titles are
    // taken as they stand.
    XString2XStringMap* map;
    bool valid;
    std::string message;
  };
  // Titles must match whole and with their case: "Home~" has a known prefix but no name, and
  // "Office~Zip~X" goes on after a known name, so both are refused. Messages are joined by line
  // feeds with none after the last, so five bad titles give four line feeds.
  std::vector<Case> const cases = {
    {"attributes and free data", {"FirstName", "Home~City", "CustomData~Anything"}, nullptr, true, ""},
    {"an unknown title", {"FirstName", "Fax"}, nullptr, false,
     "The column title 'Fax' doesn't match any contact attribute."},
    {"mapped to an attribute", {"FirstName", "Fax"}, &toFax, true, ""},
    {"mapped to nothing: ignored", {"Fax"}, &ignoreFax, true, ""},
    {"the message names the title after the map", {"FirstName"}, &toNothing, false,
     "The column title 'Given' doesn't match any contact attribute."},
    {"case counts, one line each", {"firstname", "Home~city", "Home~", "~", "Office~Zip~X"}, nullptr, false,
     "The column title 'firstname' doesn't match any contact attribute.\n"
     "The column title 'Home~city' doesn't match any contact attribute.\n"
     "The column title 'Home~' doesn't match any contact attribute.\n"
     "The column title '~' doesn't match any contact attribute.\n"
     "The column title 'Office~Zip~X' doesn't match any contact attribute."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with text in it, so the rows that expect "" also show that Validate clears what the
    // caller passed.
    XString message("left over");
    EXPECT_EQ(CsvParser::Validate(toList(c.titles), message, c.map), c.valid);
    EXPECT_EQ(std::string(message.getConst()), c.message);
  }
}

TEST(CsvParserTest, BuildContactFillsANewContactFromOneRecord)
{
  XStringList const titles = toList({"FirstName", "LastName", "Comments"});
  // A record without values, such as a blank line, gives a null contact and not an empty one, so
  // callers have to check for null.
  EXPECT_TRUE(CsvParser::BuildContact(XStringList(), titles, true, nullptr).isNull());

  // No home or office column: neither record; more values than titles: the rest ignored.
  xcptref<Contact> const plain = CsvParser::BuildContact(toList({"Ann", "Smith", "met at fair", "extra"}), titles, true, nullptr);
  EXPECT_EQ(text(plain, Contact::kFirstName), "Ann");
  EXPECT_EQ(text(plain, Contact::kComments), "met at fair");
  // No title sets the medium here, so this is the value that BuildContact leaves in a new contact.
  EXPECT_EQ(plain->getUint8(Contact::kContactMedium), Contact::kContactByPreferredEmail);
  EXPECT_FALSE(plain->hasHome());
  EXPECT_FALSE(plain->hasOffice());
  // The fourth value, "extra", has no title. It is dropped and not kept as free data, so no
  // "CustomData" child appears.
  EXPECT_TRUE(plain->getChildWithName("CustomData").isNull());

  // More titles than values: the rest ignored; a column may set the medium.
  xcptref<Contact> const addressed = CsvParser::BuildContact(
    toList({"Bob", "Springfield", "Acme", "2"}),
    toList({"FirstName", "Home~City", "Office~CompanyName", "ContactMedium", "LastName"}), true, nullptr);
  EXPECT_EQ(text(addressed, "Home~City"), "Springfield");
  EXPECT_EQ(addressed->getCompanyName(), "Acme");
  EXPECT_EQ(addressed->getUint8(Contact::kContactMedium), Contact::kContactByHomePhone);
  // Five titles meet four values: LastName is the title left without a value and stays empty.
  EXPECT_EQ(text(addressed, Contact::kLastName), "");

  // An unknown title: an error when strict, free data otherwise, kept with the "CustomData~"
  // columns under one "CustomData".
  XStringList const freeTitles = toList({"Hobby", "CustomData~Shoe", "Home~Pets"});
  XStringList const freeValues = toList({"chess", "42", "cat"});
  // Strict building stops with a message for Hobby alone, although "Home~Pets" is no attribute
  // either; Validate is the call that lists them all.
  EXPECT_EQ(thrownBy([&] { CsvParser::BuildContact(freeValues, freeTitles, true, nullptr); }),
            "The column title 'Hobby' doesn't match any contact attribute.");
  // "CustomData~Shoe" already has the prefix and must not get it twice, while Hobby and
  // "Home~Pets" are put under it whole, the latter as "CustomData~Home~Pets".
  xcptref<Contact> const loose = CsvParser::BuildContact(freeValues, freeTitles, false, nullptr);
  EXPECT_EQ(text(loose, "CustomData~Hobby"), "chess");
  EXPECT_EQ(text(loose, "CustomData~Shoe"), "42");
  EXPECT_EQ(text(loose, "CustomData~Home~Pets"), "cat");
  XStringList childNames;
  loose->getChildNames(childNames);
  std::vector<std::string> const names = toVector(childNames);
  // Counts instead of just finding the name: three free columns must share one child and not add
  // one each.
  EXPECT_EQ(std::count(names.begin(), names.end(), "CustomData"), 1);
  EXPECT_TRUE(loose->hasHome()); // a "Home~" column, even one kept as free data
  EXPECT_FALSE(loose->hasOffice());

  // The map renames and drops columns.
  XString2XStringMap map;
  map.setAt("Given", "FirstName");
  map.setAt("Notes", "");
  // Built strictly, so it also shows that the map is applied before the titles are checked:
  // neither Given nor Notes is an attribute name.
  xcptref<Contact> const mapped =
    CsvParser::BuildContact(toList({"Cy", "ignored"}), toList({"Given", "Notes"}), true, &map);
  EXPECT_EQ(text(mapped, Contact::kFirstName), "Cy");
  EXPECT_EQ(text(mapped, Contact::kComments), "");
}

TEST(CsvParserTest, TitlesWithTildesGiveAContactOrAClearError)
{
  // Strict mode must refuse an empty part before, between or after the tildes with the ordinary
  // message, quoting the title unchanged.
  for (char const* title : {"Home~", "~", "A~~B", "~Home"})
    EXPECT_EQ(thrownBy([&] { CsvParser::BuildContact(toList({"v"}), toList({title}), true, nullptr); }),
              "The column title '" + std::string(title) + "' doesn't match any contact attribute.");
  // This wider list leaves open which titles are accepted in which mode. It demands just that the
  // outcome is a contact or an XException with a text; a null contact or another kind of exception
  // fails.
  for (char const* title : {"Home~", "~", "CustomData~", "A~~B", "CustomData~~x", "~Home", "CustomData~a~b"})
    for (bool strict : {true, false}) {
      SCOPED_TRACE(std::string(title) + (strict ? " strict" : ""));
      try {
        xcptref<Contact> const contact = CsvParser::BuildContact(toList({"v"}), toList({title}), strict, nullptr);
        EXPECT_FALSE(contact.isNull());
      } catch (XException const& error) {
        EXPECT_NE(std::string(error.what()), "");
      }
    }
}
