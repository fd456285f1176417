// The demonstration member's digital file as the program reads it: every sample document opens
// through the client's own codec to the bytes of its file, and what the member files is listed
// with the values the file's views read.
#include "demoservice/DemoDocuments.h"
#include "demoservice/DemoService.h"
#include "demoservice/tests/FreshStateFile.h"
#include "tests/support/PlainConnection.h"
#include "tests/support/ScannedPage.h"

#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "officedata/documents/AccessLogEntry.h"
#include "officedata/documents/DigitalItem.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartValue.h"
#include "services/digitalfile/DigitalFileServer.h"
#include "services/digitalfile/PagesPdf.h"
#include "services/ExportText.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/XException.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <vector>
#include <chrono>
#include <thread>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

namespace
{
std::string const kSamplesFolder = std::filesystem::path(__FILE__).parent_path().parent_path() / "samples";

using plainconnection::urlSafe;

// The name the service gives a document filed at that time: "December 31, 2026.pdf".
std::string dayName(std::time_t utc)
{
  // UTC and the classic locale make the name independent of the machine's time zone and language.
  // The day keeps its leading zero, so the fifth of January 2026 gives "January 05, 2026.pdf".
  std::tm day{};
  gmtime_r(&utc, &day);
  std::ostringstream name;
  name.imbue(std::locale::classic());
  name << std::put_time(&day, "%B %d, %Y") << ".pdf";
  return name.str();
}

// The document's bytes as the program writes them to the file it opens.
std::string openedBytes(xcptref<SmartObject> const& item, std::string const& folder)
{
  std::string const file = folder + "/opened";
  // The same file name serves all calls of a test, so the file of the call before goes first.
  // Otherwise a write that did nothing would leave the earlier document's bytes to be read back as
  // if they were this one's. Removing a file that does not exist is no error.
  std::filesystem::remove(file);
  xcptref<DigitalItem>(item)->writeDataToFile(file.c_str(), nullptr);
  return TestFolder::readFile(file);
}

// A new fixture is made for each test, so each runs against a service of its own with a fresh
// state file, and no document filed by one test shows up in the listings or counts of another. As
// a member, the service is up before SetUp runs and goes after TearDown has closed the connection.
class DemoDigitalFileTest : public testing::Test
{
protected:
  void SetUp() override
  {
    // The service is constructed with port 0, so its real port has to be asked of it rather than
    // assumed.
    plainconnection::open(service.port());
    plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
  }

  void TearDown() override
  {
    // The key is set through a static call and so outlives the fixture. Taking it back here, which
    // happens even after a failed assertion, keeps the documents of later tests from being handled
    // with it.
    DigitalItem::SetEncryptionKey(nullptr);
    plainconnection::close();
  }

  static std::string ask(std::string const& query) { return plainconnection::ask("DigitalFile", query); }

  // Fetches by path under the default contact, with no login and no lock in the query. Tests that
  // need the access logged under a member's name, or the document checked out, write their own
  // query instead. The caller shatters what it gets.
  static xcptref<SmartObject> item(std::string const& path)
  {
    return services::importText(ask("&function=getDigitalItem&contactID=DefaultContact&path=" + urlSafe(path)));
  }

  std::string const folder = TestFolder::make("opened");
  DemoService service{0, freshStateFile()};
};

TEST_F(DemoDigitalFileTest, EverySampleDocumentOpensToTheBytesOfItsFile)
{
  // What a sample's file must begin with, chosen by its extension. An empty start matches whatever
  // the file holds, which is how plain text passes without a check of its first bytes.
  struct Kind
  {
    char const* extension;
    std::string start;
  };
  Kind const kinds[] = {{".doc", "\xD0\xCF\x11\xE0"}, {".xls", "\xD0\xCF\x11\xE0"}, {".pdf", "%PDF-"}, {".txt", ""}};
  for (DemoDocuments::Sample const& sample : DemoDocuments::kSamples) {
    std::string const name = DemoDocuments::NameOf(sample.path);
    std::string const file = TestFolder::readFile(kSamplesFolder + "/" + name);
    // Stops a missing or nearly empty sample here, before the comparisons below could succeed on
    // two empty strings.
    ASSERT_GT(file.size(), 300u) << name;
    for (Kind const& kind : kinds) {
      if (name.ends_with(kind.extension)) {
        EXPECT_EQ(file.substr(0, kind.start.size()), kind.start) << name;
      }
    }
    xcptref<SmartObject> const fetched = item(std::string("Remote File Vorrelin~") + sample.path);
    ASSERT_TRUE(fetched && fetched->isDerivedFrom(DigitalItem::GetType())) << name;
    // The type and size are read from the item itself, before its data is opened, and so are
    // checked apart from the bytes.
    EXPECT_EQ(fetched->getXString(DigitalItem::kMIMEtype, ""), sample.mimeType);
    EXPECT_EQ(fetched->getUint64(DigitalItem::kSize, 0), file.size()) << name;
    EXPECT_EQ(openedBytes(fetched, folder), file) << name;
    modify(fetched)->shatter();
  }
  // The templates of new documents and the related file of the developers' templates too.
  for (std::string const path : {"Templates~NewDigitalItems~Memo.html",
                                 "Templates~Vesk Initiatives~BUG-_ - Trelo: Bug fix~Checklist.txt"}) {
    xcptref<SmartObject> const fetched = item(path);
    ASSERT_TRUE(fetched) << path;
    std::string const opened = openedBytes(fetched, folder);
    // These documents have no file to be compared with, so the opened length is held against the
    // size the item states, and the lower bound rules out two empty values that agree.
    EXPECT_EQ(opened.size(), fetched->getUint64(DigitalItem::kSize, 0)) << path;
    EXPECT_GT(opened.size(), 50u) << path;
    modify(fetched)->shatter();
  }
}

// A document of the member who holds a key is kept in the tamper-evident layout: chunked,
// encrypted and tagged, read back whole by the client, refused once a chunk is altered.
TEST_F(DemoDigitalFileTest, WithTheMembersKeyADocumentIsKeptEncryptedAndTaggedInItsChunks)
{
  // The key has to be in place before the export below is built, because that is where the
  // document gets the encrypted form the test expects.
  DigitalItem::SetEncryptionKey("00112233445566778899aabbccddeeff");
  std::string content = DemoDocuments::ContentOf(DemoDocuments::kSamples.at(2));
  // Doubling ends with more than two chunks' worth of bytes, so the document needs at least a
  // third chunk and the second one is an inner chunk. Content of three quarters of a chunk would
  // grow to one and a half and then to three. The sample must not be empty, as doubling nothing
  // would never end.
  while (content.size() <= DigitalItem::kChunkSize * 2)
    content += content;
  std::string const text = DemoDocuments::ItemExport("Big.pdf", "application/pdf", content, "demo", 1780000000, true);
  xcptref<SmartObject> const kept = services::importText(text);
  ASSERT_TRUE(kept && kept->isDerivedFrom(DigitalItem::GetType()));
  xcptref<DigitalItem> const document(kept);
  EXPECT_EQ(document->getEncryption(), DigitalItem::kEncryptedChecked);
  EXPECT_EQ(document->getNumChunks(), DigitalItem::ChunkCountOf(content.size()));
  EXPECT_EQ(document->getXString(DigitalItem::kFiler, ""), "demo");
  // Reading the untouched document first shows that key and layout work, so the refusal further
  // down can come from the altered character alone.
  EXPECT_EQ(openedBytes(kept, folder), content);

  xcptref<SmartObject> const data = kept->getChildWithName(DigitalItem::kData);
  // Chunk names count from zero, so index 1 is the second chunk.
  xcptref<SmartObject> const second = data->getChildWithName(DigitalItem::GetChunkName(1));
  XString altered = second->getXString(nullptr, "");
  // The character changes whatever it was: an 'A' becomes 'B' and anything else becomes 'A'. The
  // length stays the same and the new character is a plain letter.
  altered.get()[10] = altered.get()[10] == 'A' ? 'B' : 'A';
  modify(second)->setValue(nullptr, altered.getConst());
  // Reaching the line after the read means the change went unnoticed. The message is compared as
  // well, so that an exception thrown for some other reason does not pass for the detection of
  // damage.
  try {
    openedBytes(kept, folder);
    ADD_FAILURE() << "an altered chunk was read";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), DigitalItem::kDamagedError);
  }
  modify(kept)->shatter();
}

// A document imported or printed into a folder is listed with its filer, size and time, which the
// folder's rows read.
TEST_F(DemoDigitalFileTest, ADocumentTheMemberFilesIsListedWithItsFilerSizeAndTime)
{
  xcptref<DigitalItem> const sent(new DigitalItem());
  Buffer bytes;
  bytes.copyFrom("printed", 7);
  // The size is stated separately from the bytes and must agree with them: "printed" has 7
  // characters, and its terminating zero is not part of the document.
  modify(sent)->setItemSize(7);
  modify(sent)->setItem(bytes, true, 0);
  std::string const body = services::exportText(xcptref<SmartObject>(sent));
  // The export in body is a string of its own, so the item can go before the request is sent.
  modify(sent)->shatter();
  XString stored;
  std::string const query = "&function=addDigitalItem&contactID=DefaultContact&path=" +
                            urlSafe("Remote File Vorrelin~Letters~Printed.pdf") + "&unlock=1&createFolder=TRUE&login=demo";
  ServerComm::PutContent(plainconnection::address(XString(query.c_str()), "DigitalFile"),
                         body.c_str(), body.size(), stored, true);
  EXPECT_EQ(std::string(stored.getConst()), "200 OK\nRemote File Vorrelin~Letters~Printed.pdf");

  xcptref<SmartObject> const listing = services::importText(
    ask("&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=" +
        urlSafe("Remote File Vorrelin~Letters")));
  ASSERT_TRUE(listing);
  xcptref<SmartObject> const files = listing->getChildWithName("DigitalFile");
  ASSERT_TRUE(files);
  // The rows are counted because the checks inside the loop would all pass on an empty listing.
  int rows = 0;
  for (SmartIterator it = files->getIterToFirstAbstractChild(); !it.isNull(); ++rows) {
    XString name;
    xcptref<SmartObject> const row = it.next(&name);
    EXPECT_EQ(row->getXString(DigitalItem::kFiler, ""), "demo") << name.getConst();
    EXPECT_GT(row->getUint32(DigitalItem::kModified, 0), 0u) << name.getConst();
    EXPECT_GT(row->getUint64(DigitalItem::kSize, 0), 0u) << name.getConst();
  }
  // One of the three is the document just filed, so the other two were in the folder from the
  // start, and the loop has held them to the same filer, time and size checks.
  EXPECT_EQ(rows, 3);
  modify(listing)->shatter();
  xcptref<SmartObject> const printed = item("Remote File Vorrelin~Letters~Printed.pdf");
  EXPECT_EQ(openedBytes(printed, folder), "printed");
  modify(printed)->shatter();
}
// A document imported, copied and viewed: its properties name the member who filed and changed
// it, and its access log dates each event at the service's time and names the member.
TEST_F(DemoDigitalFileTest, ADocumentsPropertiesAndAccessLogNameTheMemberAndTheTimeOfEachEvent)
{
  // Taken before the first request and matched by a second reading after the last one. A time the
  // service records must lie between the two, ends included, since an event can fall in the same
  // whole second as either reading.
  uint32_t const before = uint32_t(std::time(nullptr));
  std::string const path = "Remote File Vorrelin~Letters~Notes.txt";
  std::string const copied = "Remote File Vorrelin~Reports~Notes.txt";
  EXPECT_EQ(plainconnection::putBody("DigitalFile",
                                     "&function=addDigitalItem&contactID=DefaultContact&unlock=1&login=demo&path=" +
                                       urlSafe(path),
                                     DigitalFileServer::ItemExport("notes")),
            "200 OK\n" + path);
  EXPECT_EQ(ask("&function=copyDigitalItem&login=demo&srcContactID=DefaultContact&srcPath=" + urlSafe(path) +
                "&destContactID=DefaultContact&destPath=" + urlSafe(copied)),
            "200 OK~~" + copied + "~~");
  // The login is given here, unlike in the fixture's own fetch, because the log is expected to
  // name the member who viewed the document.
  xcptref<SmartObject> const viewed =
    services::importText(ask("&function=getDigitalItem&contactID=DefaultContact&login=demo&path=" + urlSafe(path)));
  ASSERT_TRUE(viewed);
  modify(viewed)->shatter();
  uint32_t const after = uint32_t(std::time(nullptr));

  xcptref<SmartObject> const properties =
    services::importText(ask("&function=getProperties&path=" + urlSafe("DefaultContact:" + path)));
  ASSERT_TRUE(properties);
  for (char const* person : {DigitalItem::kFiler, DigitalItem::kModifier}) {
    xcptref<SmartObject> const named = properties->getChildWithName(person);
    ASSERT_TRUE(named) << person;
    // The person is stored as an object with fields, not as a ready name. The tokens are filled
    // from it, so "#LastName#, #FirstName#" becomes "Member, Demo".
    XString name("#LastName#, #FirstName#");
    named->replaceTokens(name);
    EXPECT_EQ(std::string(name.getConst()), "Member, Demo") << person;
  }
  uint32_t const created = properties->getUint32(DigitalItem::kCreated, 0);
  EXPECT_TRUE(created >= before && created <= after) << created;
  modify(properties)->shatter();

  struct Event
  {
    int type;
    std::string from, to;
  };
  // In the order the requests were made. The copy is the one event whose two locations differ: it
  // starts at the path in Letters and ends at the one in Reports. Asking for the properties in
  // between must add no entry.
  std::vector<Event> const expected = {
    {AccessLogEntry::kAccessAdded, "DefaultContact:" + path, "DefaultContact:" + path},
    {AccessLogEntry::kAccessCopied, "DefaultContact:" + path, "DefaultContact:" + copied},
    {AccessLogEntry::kAccessViewed, "DefaultContact:" + path, "DefaultContact:" + path},
  };
  xcptref<SmartObject> const log =
    services::importText(ask("&function=getDigitalItemAccessLog&contactID=DefaultContact&path=" + urlSafe(path)));
  ASSERT_TRUE(log);
  size_t n = 0;
  for (SmartIterator it = log->getIterToFirstAbstractChild(); !it.isNull(); ++n) {
    XString name;
    xcptref<AccessLogEntry> const entry(it.next(&name));
    // Guards the indexing below: a fourth entry ends the test instead of reading past the expected
    // events. Too few entries are caught by the count after the loop.
    ASSERT_LT(n, expected.size());
    EXPECT_EQ(int(entry->getAccessType()), expected[n].type) << n;
    EXPECT_EQ(std::string(entry->getAccessor().getConst()), "demo") << n;
    uint32_t const date = entry->getUint32(AccessLogEntry::kDate, 0);
    EXPECT_TRUE(date >= before && date <= after) << n << ": " << date;
    EXPECT_EQ(std::string(entry->getXString(AccessLogEntry::kOriginalLocation, "").getConst()), expected[n].from) << n;
    EXPECT_EQ(std::string(entry->getXString(AccessLogEntry::kPresentLocation, "").getConst()), expected[n].to) << n;
  }
  EXPECT_EQ(n, expected.size());
  modify(log)->shatter();
}

// Scanned pages, stored as items, are filed as a new PDF document into a folder, or appended to a
// PDF document, as the hosted service does; what it cannot read it refuses and says why.
// A document checked out (fetched with its lock) is being edited by the member who holds the lock,
// as its Properties say, until the lock is given back.
TEST_F(DemoDigitalFileTest, ACheckedOutDocumentsPropertiesNameItsEditor)
{
  std::string const path = "Remote File Vorrelin~Letters~Checked.txt";
  ASSERT_EQ(plainconnection::putBody("DigitalFile",
                                     "&function=addDigitalItem&contactID=DefaultContact&unlock=1&login=demo&path=" +
                                       urlSafe(path),
                                     DigitalFileServer::ItemExport("checked")),
            "200 OK\n" + path);
  // The import ends by giving back the lock its add took.
  ask("&function=unlockDigitalItem&contactID=DefaultContact&login=demo&path=" + urlSafe(path));
  // Asks for the properties anew at each call, so it shows the lock as it stands at that moment.
  // It answers an empty name when there is no editor. Missing properties would give the same
  // answer, so they are reported separately, with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  auto const editor = [&] {
    xcptref<SmartObject> const properties =
      services::importText(ask("&function=getProperties&path=" + urlSafe("DefaultContact:" + path)));
    EXPECT_TRUE(properties);
    std::string name;
    if (xcptref<SmartObject> const named = properties ? properties->getChildWithName(DigitalItem::kEditor)
                                                      : xcptref<SmartObject>()) {
      XString shown("#LastName#, #FirstName#");
      named->replaceTokens(shown);
      name = shown.getConst();
    }
    if (properties)
      modify(properties)->shatter();
    return name;
  };
  // The same question is put three times: before the lock, while it is held and after it is given
  // back.
  EXPECT_EQ(editor(), "");
  xcptref<SmartObject> const fetched = services::importText(
    ask("&function=getDigitalItem&contactID=DefaultContact&login=demo&lock=TRUE&path=" + urlSafe(path)));
  ASSERT_TRUE(fetched);
  // This discards the client's copy and leaves the lock alone, as the next check shows by still
  // finding an editor.
  modify(fetched)->shatter();
  EXPECT_EQ(editor(), "Member, Demo");
  ask("&function=unlockDigitalItem&contactID=DefaultContact&login=demo&path=" + urlSafe(path));
  EXPECT_EQ(editor(), "");
}

TEST_F(DemoDigitalFileTest, ScannedPagesBecomeANewPdfInAFolderOrPagesOfAPdfDocument)
{
  std::string const pages = "DigitalFilePrints~demo~";
  // The two pictures must differ, or the checks of page order below would prove nothing.
  QImage const first = scannedpage::picture(0), second = scannedpage::picture(100);
  // The first pair's type is written out because the braced pairs after it give the compiler
  // nothing to deduce one from. The text file is there to be refused as a picture later.
  for (auto const& [name, content] : {std::pair<std::string, std::string>{"p1.png", scannedpage::png(first)},
                                      {"p2.png", scannedpage::png(second)},
                                      {"note.txt", "no picture"}})
    ASSERT_EQ(plainconnection::putBody("DigitalFile",
                                       "&function=addDigitalItem&contactID=DefaultContact&unlock=1&createFolder=TRUE"
                                       "&login=demo&path=" + urlSafe(pages + name),
                                       DigitalFileServer::ItemExport(content)),
              "200 OK\n" + pages + name);
  // The files go in the body, one "contact:path" to a line, and become pages in that order. A
  // target ending in "~" is a folder that gets a new document; otherwise it is the PDF to be
  // extended.
  auto append = [](std::string const& target, std::string const& files) {
    xcptref<SmartObject> const list = SmartValue::CreateValue(SmartData(files.c_str()));
    return plainconnection::put("DigitalFile", "&function=appendPNGsToPDF&login=demo&targetPDF=" + urlSafe(target), list);
  };
  std::string const p1 = "DefaultContact:" + pages + "p1.png", p2 = "DefaultContact:" + pages + "p2.png";
  std::string const letters = "Remote File Vorrelin~Letters~";
  std::time_t const before = std::time(nullptr);
  std::string const filed = append("DefaultContact:" + letters, p1 + "\n" + p2);
  std::time_t const after = std::time(nullptr);
  // The document is named after the day, and midnight UTC may pass during the request, so the day
  // before it and the day after it are both accepted.
  ASSERT_TRUE(filed == "200 OK\n" + letters + dayName(before) || filed == "200 OK\n" + letters + dayName(after)) << filed;
  std::string const document = filed.substr(filed.find('\n') + 1);
  // Takes the folder off the front and the four characters of ".pdf" off the end: "Remote File
  // Vorrelin~Letters~December 31, 2026.pdf" leaves "December 31, 2026". The next document filed on
  // that day is expected under this name with " (2)" added.
  std::string const day = document.substr(letters.size(), document.size() - letters.size() - 4);

  struct Case
  {
    std::string target, files, answer;
    // Left empty, it means that no document is read back after the answer.
    std::vector<QImage> pictures;  // of the document answered, or of the target when refused
  };
  // The order matters, since the cases share one document. It starts with the pages first and
  // second, and the second case adds second and first, so the refusals after it must find those
  // four unchanged. The case with p3.png names a good picture before the missing one: p1.png must
  // not be appended on its own.
  std::vector<Case> const cases = {
    {"DefaultContact:" + letters, p2, "200 OK\n" + letters + day + " (2).pdf", {second}},
    {"DefaultContact:" + document, p2 + "\n" + p1, "200 OK\n" + document, {first, second, second, first}},
    {"DefaultContact:Nowhere~", p1, "404 Not Found", {}},
    {"DefaultContact:" + letters + "Missing.pdf", p1, "404 Not Found", {}},
    {"DefaultContact:" + document, p1 + "\nDefaultContact:" + pages + "p3.png", "404 Not Found", {first, second, second, first}},
    {"DefaultContact:" + document, "DefaultContact:" + pages + "note.txt",
     "422 Unprocessable Entity: picture 1 is no image that can be read", {first, second, second, first}},
    {"DefaultContact:" + letters + "Welcome letter.doc", p1, "422 Unprocessable Entity: the document is no PDF", {}},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.target + " <- " + test.files);
    std::string const answer = append(test.target, test.files);
    EXPECT_EQ(answer.substr(0, test.answer.size()), test.answer) << answer;
    // A success names the document after the 7 characters of "200 OK\n". A refusal names none, so
    // the target is read instead, with the contact up to the colon taken off.
    std::string const read = answer.starts_with("200 OK\n") ? answer.substr(7) : test.target.substr(test.target.find(':') + 1);
    if (test.pictures.empty())
      continue;
    xcptref<SmartObject> const fetched = item(read);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->getXString(DigitalItem::kMIMEtype, ""), "application/pdf");
    EXPECT_EQ(fetched->getXString(DigitalItem::kFiler, ""), "demo");
    std::vector<QImage> const pictures = PagesPdf::Pictures(openedBytes(fetched, folder));
    EXPECT_EQ(pictures, test.pictures);
    modify(fetched)->shatter();
  }
}
// The PDF documents the print queue files (Ghostscript's, of a text file: one page, its fonts
// embedded, one of them of Type 3) take a scanned page as any other; the service lives on.
TEST_F(DemoDigitalFileTest, APdfOfThePrintQueueTakesAScannedPage)
{
  std::string const pages = "DigitalFilePrints~demo~";
  QImage const scanned = scannedpage::picture(0);
  ASSERT_EQ(plainconnection::putBody("DigitalFile",
                                     "&function=addDigitalItem&contactID=DefaultContact&unlock=1&createFolder=TRUE"
                                     "&login=demo&path=" + urlSafe(pages + "scan.png"),
                                     DigitalFileServer::ItemExport(scannedpage::png(scanned))),
            "200 OK\n" + pages + "scan.png");
  for (char const* name : {"printed-text.pdf", "printed-type3.pdf"}) {
    SCOPED_TRACE(name);
    std::string const printed = TestFolder::readFile((std::filesystem::path(__FILE__).parent_path() / "data" / name).string());
    // Reports a missing data file as such, before an empty document is sent to the service.
    ASSERT_FALSE(printed.empty());
    std::string const path = pages + name;
    ASSERT_EQ(plainconnection::putBody("DigitalFile",
                                       "&function=addDigitalItem&contactID=DefaultContact&unlock=1&login=demo&path=" +
                                         urlSafe(path),
                                       DigitalFileServer::ItemExport(printed)),
              "200 OK\n" + path);
    xcptref<SmartObject> const list = SmartValue::CreateValue(SmartData(("DefaultContact:" + pages + "scan.png").c_str()));
    EXPECT_EQ(plainconnection::put("DigitalFile", "&function=appendPNGsToPDF&login=demo&targetPDF=" +
                                                    urlSafe("DefaultContact:" + path), list),
              "200 OK\n" + path);
    xcptref<SmartObject> const fetched = item(path);
    ASSERT_TRUE(fetched);
    std::vector<QImage> const pictures = PagesPdf::Pictures(openedBytes(fetched, folder));
    // One picture is expected although the document now has two pages: the printed page holds text
    // and contributes none.
    EXPECT_EQ(pictures, std::vector<QImage>{scanned}) << "the printed page, then the scanned one";
    modify(fetched)->shatter();
  }
  // Whatever a document holds, its reading never runs in the service's process.
  EXPECT_EQ(TestFolder::readFile("/proc/self/maps").find("libqpdf"), std::string::npos);
}
} // namespace

// The PDF worker's run holds up no other request of the store: a listing is answered while the
// worker waits for the test's word, and the pages meant for a document that has changed meanwhile
// (moved away here) are refused, the document left as it was.
TEST_F(DemoDigitalFileTest, APdfWorkerAtWorkHoldsUpNoOtherRequest)
{
  std::string const pages = "DigitalFilePrints~demo~";
  std::string const picture = "DefaultContact:" + pages + "p1.png";
  ASSERT_EQ(plainconnection::putBody("DigitalFile",
                                     "&function=addDigitalItem&contactID=DefaultContact&unlock=1&createFolder=TRUE"
                                     "&login=demo&path=" + urlSafe(pages + "p1.png"),
                                     DigitalFileServer::ItemExport(scannedpage::png(scannedpage::picture(0)))),
            "200 OK\n" + pages + "p1.png");
  auto append = [](std::string const& target, std::string const& files) {
    xcptref<SmartObject> const list = SmartValue::CreateValue(SmartData(files.c_str()));
    return plainconnection::put("DigitalFile", "&function=appendPNGsToPDF&login=demo&targetPDF=" + urlSafe(target), list);
  };
  // The target is the folder of the prints, so this makes a new PDF with one page, the document
  // the rest of the test works on.
  std::string const made = append("DefaultContact:" + pages, picture);
  ASSERT_EQ(made.rfind("200 OK\n", 0), 0u) << made;
  std::string const pdf = made.substr(7);

  // The real worker, once the test has said so.
  std::string const started = folder + "/started", release = folder + "/release", waiting = folder + "/waiting-worker";
  // The worker is looked for beside the running test program, whose path is taken from the proc
  // file system.
  std::string const worker = (std::filesystem::canonical("/proc/self/exe").parent_path() / "VeskPagesPdfWorker").string();
  {
    // The stream lives in a block of its own so that the script is written out and closed before
    // it is run; a program still open for writing cannot be executed.
    std::ofstream script(waiting);
    // The final exec puts the real worker in the shell's place, in the same process and with the
    // same input and output, so the service talks to it as if it had started it directly.
    script << "#!/bin/sh\ntouch '" << started << "'\nwhile [ ! -e '" << release << "' ]; do sleep 0.05; done\nexec '"
           << worker << "'\n";
  }
  std::filesystem::permissions(waiting, std::filesystem::perms::owner_all);
  // A static setting, made before the thread starts so that its request finds the script, and
  // cleared after the join so that later tests do not run it.
  PagesPdf::MworkerProgram = waiting;
  // Written by the thread and read after the join, so it needs no lock.
  std::string appended;
  std::thread appending([&] { appended = append("DefaultContact:" + pdf, picture); });
  // The bounds are reached by a failure alone.
  auto const bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(started) && std::chrono::steady_clock::now() < bound)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // EXPECT rather than ASSERT, here and up to the join: leaving the test while the thread is still
  // joinable would end the whole program.
  EXPECT_TRUE(std::filesystem::exists(started));
  // Asked on connections of their own while the worker's request waits on the program's.
  auto const answerOf = [this](std::string const& query) {
    std::string const url = plainconnection::address(query.c_str(), "DigitalFile").getConst();
    std::string const host = "127.0.0.1:" + std::to_string(service.port());
    // The loop below reads until the peer closes, so the request asks for the connection to be
    // closed after the answer.
    std::string const request = "GET " + url.substr(url.find(host) + host.size()) + " HTTP/1.1\r\nHost: " + host +
                                "\r\nConnection: close\r\n\r\n";
    int const connection = plainconnection::connectTo(service.port());
    // Bounds each receive to a minute. A service held up by the worker then shows as an incomplete
    // answer and a failed check, not as a test that hangs.
    timeval const wait = {60, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::send(connection, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = ::recv(connection, buffer, sizeof buffer, 0)) > 0;)
      answer.append(buffer, size_t(got));
    ::close(connection);
    return answer;
  };
  std::string const listing =
    answerOf("&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=" + urlSafe(pages));
  // The answer is the raw response with its status line and headers, so it is searched and not
  // compared whole.
  EXPECT_NE(listing.find("p1.png"), std::string::npos) << listing;
  // The rename takes the document away from the path the waiting request was given, which is the
  // change that request must notice once its worker is done.
  std::string const moved = answerOf("&function=renameDigitalItem&oldContactID=DefaultContact&oldPath=" + urlSafe(pdf) +
                                     "&newContactID=DefaultContact&newPath=" + urlSafe(pages + "moved.pdf"));
  EXPECT_NE(moved.find("200 OK~~" + pages + "moved.pdf~~"), std::string::npos) << moved;
  // The temporary stream is closed at the end of the statement, so the file is there at once and
  // the script finds it at its next look, about 0.05 seconds later at most.
  std::ofstream(release).put('\n');
  appending.join();
  PagesPdf::MworkerProgram.clear();
  EXPECT_EQ(appended, "409 Conflict");
  xcptref<SmartObject> const kept = item(pages + "moved.pdf");
  ASSERT_TRUE(kept);
  // Still the one page it was made with: the refused page did not follow the document to its new
  // name.
  EXPECT_EQ(PagesPdf::Pictures(openedBytes(kept, folder)), std::vector<QImage>{scannedpage::picture(0)});
  modify(kept)->shatter();
}
