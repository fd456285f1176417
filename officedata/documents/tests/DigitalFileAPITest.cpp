// The digital-file store's requests as the service receives them (query, method, body), the
// rules that refuse a call before anything is sent, the upload of large documents, and the
// re-encryption after a move across the private client site's border, against the stand-in
// store and a real Marlobase2.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "network/HTTPexception.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartValue.h"
#include "officedata/documents/AccessLogEntry.h"
#include "officedata/documents/CustomSort.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/GetIndexStateMessage.h"
#include "officedata/documents/HandleDigitalItemEncryptionMessage.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/tests/DocumentTestSupport.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/TestFolder.h"
#include "utility/FileFP.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A contact and a path holding a blank, "&" and ":" (contact identifiers never hold ":", which
// ends the contact in the paths that carry one).
char const kContact[] = "c 1&";
char const kContactURL[] = "c+1%26";
char const kPath[] = "Audit & Co~a b:c.doc";
char const kPathURL[] = "Audit+%26+Co%7Ea+b%3Ac.doc";

std::string dfFailure(std::function<void()> const& call)
{
  try {
    call();
  } catch (XException const& e) {
    return e.what();
  }
  return "no exception";
}

std::string dfExported(xcptref<SmartObject> const& obj)
{
  XString text;
  obj->exportTo(text);
  return text.getConst();
}

xcptref<DigitalItem> smallItem(std::string const& content, bool encrypt = false)
{
  xcptref<DigitalItem> const item(new DigitalItem());
  modify(item)->setItem(bufferOf(content), encrypt, 0);
  modify(item)->setItemSize(content.size());
  return item;
}

xcptref<SmartObject> dfImported(std::string const& text)
{
  SmartManager reader;
  return reader.importFrom(XString(text.c_str()), nullptr, nullptr);
}

// The bytes of chunk bodies as the store received them, for a document of the item's content.
std::string chunkBytes(std::vector<std::string> const& bodies, uint8_t encryption, std::string const& contentID)
{
  std::string bytes;
  uint32_t index = 0;
  for (std::string const& body : bodies) {
    xcptref<SmartObject> const value = dfImported(body);
    EXPECT_TRUE(value && value->isOfType(SmartStringValue::GetType()));
    Buffer chunk;
    ChunkAuthenticator::Place const place{contentID, index++, uint32_t(bodies.size())};
    EXPECT_TRUE(DigitalItem::DecodeChunk(value->getXString(nullptr, ""), encryption, false, place, chunk));
    bytes += textOf(chunk);
    modify(value)->shatter();
  }
  return bytes;
}

bool dfEventually(std::function<bool()> const& done)
{
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

} // namespace

class DigitalFileAPITest : public ServerSessionTest
{
protected:
  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
    DigitalFileAPI::AccountHasEncryptionKey(false);
    DigitalFileAPI::kRetryTimeout = 0;
    DigitalItem::SetEncryptionKey(nullptr);
  }
  void TearDown() override
  {
    HandleDigitalItemEncryptionMessage::ClearEncryptionFailedCB();
    Outbox::Destroy();
    DigitalFileAPI::AccountHasEncryptionKey(false);
    DigitalFileAPI::kRetryTimeout = 3;
    DigitalItem::SetEncryptionKey(nullptr);
    ServerSessionTest::TearDown();
  }

  // The query as sent, from the function on, without the member's identity.
  static std::string functionQuery(ServiceStandIn::Request const& request)
  {
    std::string query = request.query.substr(request.query.find("&function="));
    return query.substr(0, query.find("&login="));
  }

  ServiceStandIn service;
  DigitalFileStandIn store{service};
  DigitalFileAPI api{session, "jo smith", "s3cret"};
};

TEST_F(DigitalFileAPITest, EveryRequestIsSentAsTheStoreExpects)
{
  std::string const c = std::string("&contactID=") + kContactURL;
  std::string const cp = c + "&path=" + kPathURL;
  xcptref<DigitalItem> const item = smallItem("minutes of the meeting");
  std::string const itemBody = dfExported(xcptref<SmartObject>(item));
  store.putItem(kContact, "Projects~P & Q~plan.doc", itemBody);
  DigitalFilePath const withContact = DigitalFilePath::FromPath(kContact, kPath);
  XString value0, value1, binID;
  xcptref<SmartObject> padlocks(new SmartObject());
  modify(padlocks)->addChild("7", xcptref<SmartObject>(new SmartObject()));
  xcptref<CustomSort> const order(new CustomSort());
  modify(order)->addItem("a b:c.doc");
  xcptref<Padlock> padlock = api.createPadlock();
  EXPECT_EQ(padlock->getPadlockID(), 0u);
  EXPECT_EQ(padlock->getOwnerID(), "jo smith");
  EXPECT_EQ(padlock->getUint8(Padlock::kActive, 0), 1);

  struct Case
  {
    char const* name;
    std::function<void()> call;
    char const* method;
    std::string query;
    std::string body;  // empty: none
  };
  std::vector<Case> const cases = {
    {"add", [&] { EXPECT_EQ(api.addDigitalItem(kContact, kPath, item, true, true, false).getDigitalPath(false), kPath); },
     "PUT", "&function=addDigitalItem" + cp + "&unlock=1&createFolder=TRUE&noUpdate=TRUE&makeUnique=TRUE", itemBody},
    {"change", [&] { api.changeDigitalItem(kContact, kPath, item, true, false); }, "PUT",
     "&function=changeDigitalItem" + cp + "&unlock=1&encryptOnly=0", itemBody},
    {"update", [&] { api.updateDigitalItem(kContact, kPath, item, false); }, "PUT",
     "&function=updateDigitalItem" + cp + "&unlock=0&createFolder=TRUE", itemBody},
    {"get", [&] { modify(api.getDigitalItem(kContact, kPath, true, false))->shatter(); }, "GET",
     "&function=getDigitalItem" + cp + "&lock=TRUE&logView=FALSE", ""},
    {"summary", [&] { modify(api.getItemSummary(withContact, true, true))->shatter(); }, "GET",
     "&function=summarizeItem&path=c+1%26%3AAudit+%26+Co%7Ea+b%3Ac.doc&lockForEdit=1&logView=1", ""},
    {"unlock", [&] { api.unlockDigitalItem(withContact); }, "GET", "&function=unlockDigitalItem" + cp, ""},
    {"master", [&] { api.setMaster(kContact, kPath, true); }, "GET", "&function=setMaster" + cp + "&isMaster=1", ""},
    {"listing", [&] { modify(api.summarizeDigitalFoldersItems(kContact, "Audit & Co~", true))->shatter(); }, "GET",
     "&function=summarizeDigitalFoldersItems" + c + "&path=Audit+%26+Co%7E&customSort=1", ""},
    {"folders", [&] { modify(api.getDigitalFileSubFolders(kContact, "Audit & Co~"))->shatter(); }, "GET",
     "&function=getDigitalFileSubFolders" + c + "&node=Audit+%26+Co%7E", ""},
    {"new folder", [&] { api.createDigitalFileFolder(kContact, " New & Old ", 0); }, "GET",
     "&function=createDigitalFileFolder" + c + "&path=New+%26+Old&type=0", ""},
    {"copy", [&] { EXPECT_EQ(api.copyDigitalItem(kContact, kPath, kContact, "New & Old~ ", true), "New & Old~a b:c.doc"); },
     "GET",
     "&function=copyDigitalItem&srcContactID=c+1%26&srcPath=Audit+%26+Co%7Ea+b%3Ac.doc&destContactID=c+1%26"
     "&destPath=New+%26+Old%7E&noUpdate=1",
     ""},
    {"rename", [&] { api.renameDigitalItem(kContact, "New & Old~a b:c.doc", kContact, "New & Old~d:e.doc", true); },
     "GET",
     "&function=renameDigitalItem&oldContactID=c+1%26&oldPath=New+%26+Old%7Ea+b%3Ac.doc&newContactID=c+1%26"
     "&newPath=New+%26+Old%7Ed%3Ae.doc&noUpdate=1",
     ""},
    {"share", [&] { api.shareDigitalObject(kContact, kPath, "d 2", "Shared~"); }, "GET",
     "&function=shareDigitalObject&oldContactID=c+1%26&oldPath=Audit+%26+Co%7Ea+b%3Ac.doc&newContactID=d+2"
     "&newPath=Shared%7E",
     ""},
    {"access log", [&] {
       xcptref<SmartObject> const log = api.getDigitalItemAccessLog(kContact, kPath);
       std::vector<int> types;
       XStringList names;
       log->getChildNames(names);
       for (uint32_t i = 0; i < names.getLength(); ++i) {
         xcptref<SmartObject> const entry = log->getChildWithName(names.getAtIndex(i));
         EXPECT_TRUE(entry->isOfType(AccessLogEntry::GetType()));
         types.push_back(entry->getUint8(AccessLogEntry::kAccessType, 99));
       }
       EXPECT_EQ(types, (std::vector<int>{AccessLogEntry::kAccessAdded, AccessLogEntry::kAccessViewed,
                                          AccessLogEntry::kAccessCopied}));
       modify(log)->shatter();
     }, "GET",
     "&function=getDigitalItemAccessLog" + cp + api.getPreferredNameFormatURL().getConst(), ""},
    {"apply padlock", [&] { api.applyPadlockTo(kContact, "Audit & Co~", 7); }, "GET",
     "&function=applyPadlockTo" + c + "&path=Audit+%26+Co%7E&pid=7", ""},
    {"folder padlocks", [&] { api.updateFolderPadlocks(kContact, "Audit & Co~", padlocks); }, "PUT",
     "&function=updateFolderPadlocks" + c + "&path=Audit+%26+Co%7E", dfExported(padlocks)},
    {"sort order", [&] { api.updateCustomSortOrder(kContact, "Audit & Co~", *xcptref<CustomSort>::WriteAccess(order)); }, "PUT",
     "&function=updateCustomSortOrder" + c + "&path=Audit+%26+Co%7E", dfExported(xcptref<SmartObject>(order))},
    {"padlock", [&] { api.updatePadlock(padlock); }, "PUT", "&function=updatePadlock",
     dfExported(xcptref<SmartObject>(padlock))},
    {"delete padlock", [&] { api.deletePadlock(1); }, "GET", "&function=deletePadlock&pid=1", ""},
    {"to bin", [&] { api.moveToRecycleBin(kContact, kPath, value0, value1, binID); }, "GET",
     "&function=moveToRecycleBin" + cp, ""},
    {"restore", [&] { api.restoreFromBin(kContact, binID); }, "GET", "&function=restoreFromBin" + c + "&itemID=b1", ""},
    {"bin again", [&] { api.moveToRecycleBin(kContact, kPath, value0, value1, binID); }, "GET",
     "&function=moveToRecycleBin" + cp, ""},
    {"delete from bin", [&] { api.deleteFromRecycleBin(kContact, "b2"); }, "GET",
     "&function=delFromRecycleBin" + c + "&itemID=b2", ""},
    {"empty bin", [&] { api.emptyRecycleBin(kContact); }, "GET", "&function=emptyRecycleBin" + c, ""},
    {"delete", [&] { api.deleteDigitalItem(DigitalFilePath(kContact, "Audit & Co", nullptr)); }, "GET",
     "&function=deleteDigitalObject" + c + "&path=Audit+%26+Co%7E", ""},
    {"delete text", [&] { api.deleteDigitalItem(kContact, "New & Old~d:e.doc"); }, "GET",
     "&function=deleteDigitalObject" + c + "&path=New+%26+Old%7Ed%3Ae.doc", ""},
    {"project", [&] { api.removeProject(kContact, "P & Q"); }, "GET", "&function=removeProject" + c + "&name=P+%26+Q",
     ""},
  };
  for (Case const& test : cases) {
    size_t const before = service.requestCount();
    ASSERT_NO_THROW(test.call()) << test.name;
    std::vector<ServiceStandIn::Request> const requests = service.requests();
    ASSERT_EQ(requests.size(), before + 1) << test.name;
    ServiceStandIn::Request const& sent = requests.back();
    EXPECT_EQ(sent.method, test.method) << test.name;
    EXPECT_EQ(sent.param("page"), "flashSession") << test.name;
    EXPECT_EQ(sent.param("vendor"), "Tormix") << test.name;
    EXPECT_EQ(sent.param("expert"), "DigitalFile") << test.name;
    EXPECT_EQ(functionQuery(sent), test.query) << test.name;
    EXPECT_EQ(sent.body, test.body) << test.name;
    EXPECT_EQ(sent.param("login"), "jo smith") << test.name;
  }
  EXPECT_EQ(value0, kPath);
  EXPECT_EQ(binID, "b2");
  EXPECT_FALSE(store.hasFolder(kContact, "Projects~P & Q"));
  EXPECT_TRUE(store.hasFolder(kContact, "New & Old"));

  // The private site's address comes from its own expert, on a session of its own kind.
  EXPECT_EQ(api.getPrivateSiteURL("c 1&"), "https://sites.example/c 1&");
  ServiceStandIn::Request const site = service.requests().back();
  EXPECT_EQ(site.param("expert"), "Pallow");
  EXPECT_EQ(site.param("page"), "beginSession");
  EXPECT_EQ(functionQuery(site), std::string("&function=getPrivateSiteURL&contactID=") + kContactURL);
  modify(padlocks)->shatter();
  modify(padlock)->shatter();
  modify(order)->shatter();
  modify(item)->shatter();
}

TEST_F(DigitalFileAPITest, RefusedCallsSendNothing)
{
  DigitalFileAPI::AccountHasEncryptionKey(true);
  xcptref<DigitalItem> const item = smallItem("form");
  xcptref<SmartObject> padlocks(new SmartObject());
  XString v0, v1, bin;
  char const forms[] = "Projects~Alpha~Forms~f.htm";
  std::string const formsError = DigitalFileAPI::kFormsFolderError;
  std::string const keyError = DigitalFileAPI::kNoKeyError;
  struct Case
  {
    char const* name;
    std::function<void()> call;
    std::string error;  // empty: returns without error
  };
  std::vector<Case> const cases = {
    {"default contact", [&] { api.getDigitalFileSubFolders("DefaultContact", ""); },
     DigitalFileAPI::kIllegalSubFoldersCall},
    {"rename in place", [&] { api.renameDigitalItem("c1", "A~x", "c1", "A~x", false); }, ""},
    {"rename into itself", [&] { api.renameDigitalItem("c1", "A", "c1", "A~A", false); }, ""},
    {"share across", [&] { api.shareDigitalObject("c1", "Private Client Site~a", "c1", "Audit~"); },
     DigitalFileAPI::kPrivateSiteShareError},
    {"forms add", [&] { api.addDigitalItem("c1", forms, item, false, false, false); }, formsError},
    {"forms change", [&] { api.changeDigitalItem("c1", forms, item, true, false); }, formsError},
    {"forms update", [&] { api.updateDigitalItem("c1", forms, item, true); }, formsError},
    {"forms copy", [&] { api.copyDigitalItem("c1", "Audit~a", "c1", "Projects~Alpha~Forms~", false); }, formsError},
    {"forms rename", [&] { api.renameDigitalItem("c1", forms, "c1", "Audit~f.htm", false); }, formsError},
    {"forms share", [&] { api.shareDigitalObject("c1", "Audit~a", "c1", "Projects~Alpha~Forms"); }, formsError},
    {"forms delete", [&] { api.deleteDigitalItem("c1", forms); }, formsError},
    {"forms bin", [&] { api.moveToRecycleBin("c1", forms, v0, v1, bin); }, formsError},
    {"forms folder", [&] { api.createDigitalFileFolder("c1", "Projects~Alpha~Forms~New", 0); }, formsError},
    {"forms master", [&] { api.setMaster("c1", forms, true); }, formsError},
    {"forms padlock", [&] { api.applyPadlockTo("c1", "Projects~Alpha~Forms~", 3); }, formsError},
    {"forms padlocks", [&] { api.updateFolderPadlocks("c1", "Projects~Alpha~Forms~", padlocks); }, formsError},
    {"key add", [&] { api.addDigitalItem("c1", "Audit~a.doc", item, false, false, false); }, keyError},
    {"key update", [&] { api.updateDigitalItem("c1", "Audit~a.doc", item, true); }, keyError},
    {"key copy", [&] { api.copyDigitalItem("c1", "Private Client Site~a", "c1", "Audit~", false); }, keyError},
  };
  for (Case const& test : cases) {
    if (test.error.empty())
      EXPECT_NO_THROW(test.call()) << test.name;
    else
      EXPECT_EQ(dfFailure(test.call), test.error) << test.name;
  }
  EXPECT_EQ(service.requestCount(), 0u);

  // Within the private client site, and into the default contact's own forms, nothing is refused.
  DigitalItem::SetEncryptionKey(kMemberKey);
  store.putItem("c1", "Private Client Site~a", dfExported(xcptref<SmartObject>(item)));
  api.addDigitalItem("c1", "Private Client Site~b.doc", item, false, false, false);
  api.addDigitalItem("DefaultContact", "Forms~f.htm", item, false, false, false);
  api.shareDigitalObject("c1", "Private Client Site~a", "c2", "Private Client Site~");
  EXPECT_EQ(service.requestCount(), 3u);
  modify(padlocks)->shatter();
  modify(item)->shatter();
}

TEST(DigitalFilePathKey, NeedsEncryptionKeyOnlyWithTheFlagAndOneSideInThePrivateSite)
{
  struct Case
  {
    bool flag;
    char const* from;
    char const* to;
    bool needs;
  };
  Case const cases[] = {
    {true, "Private Client Site~a", "Audit~", true},
    {true, "Audit~a", "Private Client Site~Sub~", true},
    {true, "Audit~a", "Tax~", false},
    {true, "Private Client Site~a", "Private Client Site~b~", false},
    {false, "Private Client Site~a", "Audit~", false},
  };
  for (Case const& test : cases) {
    DigitalFileAPI::AccountHasEncryptionKey(test.flag);
    EXPECT_EQ(DigitalFilePath::NeedsEncryptionKey(DigitalFilePath::FromPath("c", test.from),
                                                  DigitalFilePath::FromPath("c", test.to)),
              test.needs)
      << test.from << " -> " << test.to;
  }
  DigitalFileAPI::AccountHasEncryptionKey(false);
  EXPECT_FALSE(DigitalFileAPI::DoesAccountHaveEncryptionKey());
}

TEST_F(DigitalFileAPITest, ALargeDocumentIsAddedChunkByChunkAndItsTemporaryFileReleased)
{
  std::string const folder = TestFolder::make("large");
  std::string const file = folder + "/big.bin";
  std::string const content = randomBytes(600000);
  TestFolder::writeFile(file, content);
  xcptref<DigitalItem> const item(new DigitalItem());
  modify(item)->readDataFromFile(file.c_str(), false);
  ASSERT_TRUE(item->isDataInTempFile());
  std::string const dataFile = item->getXString(DigitalItem::kDataFile, "").getConst();

  DigitalFilePath const stored = api.addDigitalItem("c1", "Big~big.bin", item, false, false, false);
  EXPECT_EQ(stored.getDigitalPath(true), "c1:Big~big.bin");
  std::vector<ServiceStandIn::Request> const sent = service.requests();
  std::vector<std::string> functions;
  for (ServiceStandIn::Request const& request : sent)
    functions.push_back(request.param("function") + (request.hasParam("chunk") ? request.param("chunk") : ""));
  EXPECT_EQ(functions, (std::vector<std::string>{"addDigitalItem", "updateChunk0", "updateChunk1", "updateChunk2",
                                                 "unlockDigitalItem"}));
  EXPECT_EQ(sent.front().body.find("DataFile"), std::string::npos);
  EXPECT_EQ(sent[1].param("path"), "c1:Big~big.bin");
  EXPECT_EQ(chunkBytes(store.chunks("c1", "Big~big.bin"), 0, ""), content);
  EXPECT_EQ(store.lockOwner("c1", "Big~big.bin"), "");
  EXPECT_FALSE(item->isDataInTempFile());
  EXPECT_FALSE(TestFolder::exists(dataFile));

  // Saving a large document over it uploads its content too, encrypted as the item is marked.
  DigitalItem::SetEncryptionKey(kMemberKey);
  std::string const changed = randomBytes(300000, 5);
  TestFolder::writeFile(file, changed);
  modify(item)->readDataFromFile(file.c_str(), true);
  api.updateDigitalItem("c1", "Big~big.bin", item, true);
  xcptref<SmartObject> const storedCopy = dfImported(store.item("c1", "Big~big.bin"));
  std::string const contentID = storedCopy->getXString(DigitalItem::kContentID, "").getConst();
  modify(storedCopy)->shatter();
  EXPECT_EQ(contentID.size(), 32u);
  EXPECT_EQ(chunkBytes(store.chunks("c1", "Big~big.bin"), DigitalItem::kEncryptedChecked, contentID), changed);
  // Fetched whole, it is the document again.
  xcptref<DigitalItem> const fetched(api.getDigitalItem("c1", "Big~big.bin", false, true));
  EXPECT_EQ(fetched->getUint8(DigitalItem::kEncrypted, 0), DigitalItem::kEncryptedChecked);
  EXPECT_TRUE(decodedContent(fetched) == changed);
  modify(fetched)->shatter();
  EXPECT_EQ(service.requestsFor("updateChunk").size(), 5u);
  EXPECT_EQ(service.requestsFor("unlockDigitalItem").size(), 2u);
  EXPECT_FALSE(item->isDataInTempFile());

  // The store's unique name comes back into the path.
  DigitalFilePath again = DigitalFilePath::FromPath("c1", "Big~big.bin");
  xcptref<DigitalItem> const small = smallItem("x");
  api.addDigitalItem(again, small, false, true, false);
  EXPECT_EQ(again.getDigitalPath(true), "c1:Big~big (2).bin");
  modify(small)->shatter();
  modify(item)->shatter();
}

TEST_F(DigitalFileAPITest, OnlyTheTemporaryFileMadeForAnItemIsUploaded)
{
  std::string const file = TestFolder::make("own") + "/big.bin";
  std::string const content = randomBytes(600000);
  TestFolder::writeFile(file, content);
  xcptref<DigitalItem> const own(new DigitalItem());
  modify(own)->readDataFromFile(file.c_str(), false);
  std::string const dataFile = own->getXString(DigitalItem::kDataFile, "").getConst();

  // Another item naming that file, as an item put together by hand or by an answer could.
  xcptref<DigitalItem> const borrower(new DigitalItem());
  modify(borrower)->setValue(DigitalItem::kDataFile, dataFile.c_str());
  modify(borrower)->setItemSize(content.size());
  EXPECT_EQ(dfFailure([&] { api.addDigitalItem("c1", "B~b.bin", borrower, false, false, false); }),
            DigitalItem::kDamagedError);
  EXPECT_TRUE(service.requestsFor("updateChunk").empty());
  EXPECT_TRUE(TestFolder::readFile(dataFile) == content);

  api.addDigitalItem("c1", "A~a.bin", own, false, false, false);
  EXPECT_EQ(service.requestsFor("updateChunk").size(), 3u);
  EXPECT_FALSE(TestFolder::exists(dataFile));
  modify(borrower)->shatter();
  modify(own)->shatter();
}

TEST_F(DigitalFileAPITest, ABusyStoreIsAskedOnceMoreAndBadAnswersAreTold)
{
  xcptref<DigitalItem> const item = smallItem("x");
  int adds = 0;
  store.answer("addDigitalItem", [&](ServiceStandIn::Request const&) {
    return ++adds == 1 ? ServiceStandIn::Answer::text("", "205 Reset Content") : ServiceStandIn::Answer::text("200 OK");
  });
  DigitalFilePath path = DigitalFilePath::FromPath("c1", "A~a.doc");
  api.addDigitalItem(path, item, false, false, false);
  EXPECT_EQ(adds, 2);
  EXPECT_EQ(path.getDigitalPath(true), "c1:A~a.doc");  // an answer without a stored path keeps it

  store.answer("addDigitalItem",
               [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("", "205 Reset Content"); });
  std::string code;
  try {
    api.addDigitalItem(path, item, false, false, false);
  } catch (HTTPexception const& e) {
    code = e.getHTTPerrorCode();
  }
  EXPECT_EQ(code, "205 Reset Content");
  EXPECT_EQ(service.requestsFor("addDigitalItem").size(), 4u);

  store.answer("changeDigitalItem",
               [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("The item is locked by ann."); });
  EXPECT_EQ(dfFailure([&] { api.changeDigitalItem("c1", "A~a.doc", item, false, false); }), "The item is locked by ann.");

  // An empty listing is refused; an empty access log is none.
  store.answer("summarizeDigitalFoldersItems",
               [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(""); });
  EXPECT_EQ(dfFailure([&] { api.summarizeDigitalFoldersItems("c1", "A~", false); }),
            "Received no content from the server.");
  store.putItem("c1", "A~b.doc", dfExported(xcptref<SmartObject>(item)));
  EXPECT_TRUE(api.getDigitalItemAccessLog("c1", "A~b.doc").isNull());

  // A chunk answer that is no text value leaves the item as it was.
  xcptref<DigitalItem> const fetched = smallItem("first chunk");
  modify(fetched)->setValue(DigitalItem::kNumChunks, uint32_t(2));
  store.answer("getDigitalItemChunk", [](ServiceStandIn::Request const&) {
    xcptref<SmartObject> const wrong(new SmartObject());
    std::string const text = dfExported(wrong);
    modify(wrong)->shatter();
    return ServiceStandIn::Answer::text(text);
  });
  EXPECT_NE(dfFailure([&] { api.getNextChunk(DigitalFilePath::FromPath("c1", "A~b.doc"), fetched); }), "no exception");
  EXPECT_EQ(fetched->getNumChunks(), 1u);
  modify(fetched)->shatter();
  modify(item)->shatter();
}

TEST_F(DigitalFileAPITest, AnUpdatedPadlockTellsTheIdentifierTheStoreGaveIt)
{
  xcptref<Padlock> padlock = api.createPadlock();
  EXPECT_EQ(api.updatePadlock(padlock), 1u) << "a new padlock: the store's identifier";
  EXPECT_EQ(padlock->getPadlockID(), 0u) << "the padlock itself is left as it was";
  modify(padlock)->setPadlockID(1);
  EXPECT_EQ(api.updatePadlock(padlock), 1u) << "a stored padlock keeps its own";

  xcptref<Padlock> fresh = api.createPadlock();
  for (char const* answer : {"200 OK", "200 OK\n", "200 OK\nabc", "200 OK\n0", "200 OK\n99999999999", "200 OK\n-3"}) {
    store.answer("updatePadlock",
                 [answer](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(answer); });
    EXPECT_EQ(api.updatePadlock(fresh), 0u) << "no identifier in: " << answer;
  }
  store.answer("updatePadlock", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK\r\n42\r\n"); });
  EXPECT_EQ(api.updatePadlock(fresh), 42u);
  store.answer("updatePadlock",
               [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("", "409 Conflict"); });
  EXPECT_NE(dfFailure([&] { api.updatePadlock(fresh); }), "no exception");
  modify(padlock)->shatter();
  modify(fresh)->shatter();
}

TEST_F(DigitalFileAPITest, AFolderListingSummarisesItsDocumentsWithoutTheirContent)
{
  std::string const content(50000, 'x');
  xcptref<DigitalItem> const item = smallItem(content);
  store.putItem("c1", "Audit~big.doc", dfExported(xcptref<SmartObject>(item)));
  modify(item)->shatter();

  xcptref<SmartObject> const listing = api.summarizeDigitalFoldersItems("c1", "Audit~", false);
  xcptref<SmartObject> const documents = listing->getChildWithName("DigitalFile");
  ASSERT_TRUE(documents && documents->getNumChildren() == 1);
  xcptref<SmartObject> const summary = documents->getChildWithName("big.doc");
  ASSERT_TRUE(summary && summary->isDerivedFrom(DigitalItem::GetType()));
  EXPECT_EQ(summary->getXString(DigitalItem::kItemName, ""), "big.doc");
  EXPECT_EQ(xcptref<DigitalItem>(summary)->getItemSize(), content.size());
  EXPECT_FALSE(summary->hasChild(DigitalItem::kData));
  modify(listing)->shatter();

  // The document itself still comes whole.
  xcptref<SmartObject> const fetched = api.getDigitalItem("c1", "Audit~big.doc", false, false);
  Buffer bytes;
  EXPECT_TRUE(xcptref<DigitalItem>(fetched)->getItem(bytes, 0));
  EXPECT_EQ(textOf(bytes), content);
  modify(fetched)->shatter();
}

class DigitalItemEncryptionTest : public DigitalFileAPITest
{
protected:
  void SetUp() override
  {
    DigitalFileAPITest::SetUp();
    MakeMember(session, "jo smith");
    DigitalFileAPI::AccountHasEncryptionKey(true);
    DigitalItem::SetEncryptionKey(kMemberKey);
  }

  // Files a plain document in the private client site.
  xcptref<DigitalItem> filePlain(std::string const& content)
  {
    xcptref<DigitalItem> const item = smallItem(content, false);
    store.putItem("c1", "Private Client Site~doc.txt", dfExported(xcptref<SmartObject>(item)));
    return item;
  }

  xcptref<DigitalItem> storedItem(std::string const& path)
  {
    return xcptref<DigitalItem>(dfImported(store.item("c1", path)));
  }

  static void failed(void const* text) { failure = static_cast<Buffer const*>(text)->getConst(); }
  static std::string failure;
};

std::string DigitalItemEncryptionTest::failure;

TEST_F(DigitalItemEncryptionTest, AnItemMovedOutOfThePrivateSiteArrivesEncryptedThroughTheOutbox)
{
  std::string const content = sampleText(5000);
  modify(filePlain(content))->shatter();
  Outbox::InitializePrimary(session, "jo smith", "s3cret");
  Outbox::Get().setInternetConnection(true);
  api.renameDigitalItem("c1", "Private Client Site~doc.txt", "c1", "Audit~doc.txt", false);

  ASSERT_TRUE(dfEventually([&] { return !service.requestsFor("changeDigitalItem").empty(); }));
  ServiceStandIn::Request const change = service.requestsFor("changeDigitalItem").front();
  EXPECT_EQ(change.param("encryptOnly"), "1");
  EXPECT_EQ(change.param("unlock"), "1");
  EXPECT_EQ(service.requestsFor("getDigitalItem").front().param("logView"), "FALSE");
  // The stand-in records the request as it arrives and stores its change a moment later.
  ASSERT_TRUE(dfEventually([&] {
    xcptref<DigitalItem> const seen = storedItem("Audit~doc.txt");
    bool const encrypted = seen && seen->isEncrypted();
    if (seen)
      modify(seen)->shatter();
    return encrypted;
  }));
  xcptref<DigitalItem> const stored = storedItem("Audit~doc.txt");
  EXPECT_EQ(decodedContent(stored), content);
  EXPECT_EQ(store.lockOwner("c1", "Audit~doc.txt"), "");
  EXPECT_EQ(store.accessLog("c1", "Audit~doc.txt"),
            (std::vector<int>{AccessLogEntry::kAccessMoved}));
  modify(stored)->shatter();
}

TEST_F(DigitalItemEncryptionTest, ReEncryptionOnlyUnlocksAMatchingItemAndTellsAFailure)
{
  // Already in line: fetched, then only unlocked.
  modify(filePlain("plain"))->shatter();
  EXPECT_TRUE(api.handleDeEncryption(DigitalFilePath::FromPath("c1", "Private Client Site~doc.txt")));
  EXPECT_EQ(service.requestsFor("unlockDigitalItem").size(), 1u);
  EXPECT_TRUE(service.requestsFor("changeDigitalItem").empty());

  // Without the account's key nothing is sent.
  DigitalFileAPI::AccountHasEncryptionKey(false);
  size_t const before = service.requestCount();
  EXPECT_FALSE(api.handleDeEncryption(DigitalFilePath::FromPath("c1", "Private Client Site~")));
  EXPECT_EQ(service.requestCount(), before);

  // A failure after the fetch gives the lock back and reaches the page's callback as its text.
  DigitalFileAPI::AccountHasEncryptionKey(true);
  DigitalItem::SetEncryptionKey(nullptr);
  store.putItem("c1", "Audit~x.txt", store.item("c1", "Private Client Site~doc.txt"));
  HandleDigitalItemEncryptionMessage::SetEncryptionFailedCB(CallBack(&DigitalItemEncryptionTest::failed, nullptr));
  failure.clear();
  xcptref<HandleDigitalItemEncryptionMessage> const message(new HandleDigitalItemEncryptionMessage());
  modify(message)->setRecipient("jo smith");
  modify(message)->setDigitalPath(DigitalFilePath::FromPath("c1", "Audit~"));
  Outbox::InitializePrimary(session, "jo smith", "s3cret");
  modify(message)->performRequest();
  EXPECT_EQ(failure, DigitalFileAPI::kNoKeyError);
  EXPECT_EQ(store.lockOwner("c1", "Audit~x.txt"), "");
  EXPECT_EQ(service.requestsFor("getDigitalItem").back().param("path"), "Audit~x.txt");
  modify(message)->shatter();
}

TEST_F(DigitalItemEncryptionTest, AnAnswerNamingALocalFileNeitherReadsNorDeletesIt)
{
  // A file of the member's temporary folder, named by an item the store answers.
  std::string const secret = std::string(FileFP::GetTempDirName().getConst()) + "vesk-notes-" +
                             std::to_string(::getpid()) + ".txt";
  TestFolder::writeFile(secret, "the member's own notes");
  xcptref<DigitalItem> const crafted(new DigitalItem());
  modify(crafted)->setValue(DigitalItem::kDataFile, secret.c_str());
  modify(crafted)->setValue(DigitalItem::kItemName, "leak.txt");
  modify(crafted)->setItemSize(22);
  store.putItem("c1", "Audit~leak.txt", dfExported(xcptref<SmartObject>(crafted)));
  modify(crafted)->shatter();

  xcptref<SmartObject> const fetched = api.getDigitalItem("c1", "Audit~leak.txt", false, false);
  EXPECT_FALSE(fetched->hasChild(DigitalItem::kDataFile));
  modify(fetched)->shatter();
  xcptref<SmartObject> const summary = api.getItemSummary(DigitalFilePath::FromPath("c1", "Audit~leak.txt"), false, false);
  EXPECT_FALSE(summary->hasChild(DigitalItem::kDataFile));
  modify(summary)->shatter();
  xcptref<SmartObject> const listing = api.summarizeDigitalFoldersItems("c1", "Audit~", false);
  EXPECT_EQ(dfExported(listing).find("DataFile"), std::string::npos);
  modify(listing)->shatter();

  // Brought in line with its folder, it is a document without content: refused, the lock given
  // back, nothing uploaded and the file left alone.
  EXPECT_EQ(dfFailure([&] { api.handleDeEncryption(DigitalFilePath::FromPath("c1", "Audit~leak.txt")); }),
            DigitalItem::kDamagedError);
  EXPECT_TRUE(service.requestsFor("updateChunk").empty());
  EXPECT_TRUE(service.requestsFor("changeDigitalItem").empty());
  EXPECT_EQ(store.lockOwner("c1", "Audit~leak.txt"), "");
  EXPECT_EQ(TestFolder::readFile(secret), "the member's own notes");
  ::unlink(secret.c_str());
}

TEST_F(DigitalItemEncryptionTest, AFolderIsWalkedToEveryItemBelowIt)
{
  std::string const plain = dfExported(xcptref<SmartObject>(filePlain("one")));
  store.putItem("c1", "Audit~a.txt", plain);
  store.putItem("c1", "Audit~Deep~Deeper~b.txt", plain);
  store.putItem("c1", "Tax~c.txt", plain);
  EXPECT_TRUE(api.handleDeEncryption(DigitalFilePath::FromPath("c1", "Audit~")));
  for (char const* path : {"Audit~a.txt", "Audit~Deep~Deeper~b.txt"}) {
    xcptref<DigitalItem> const stored = storedItem(path);
    EXPECT_TRUE(stored->isEncrypted()) << path;
    EXPECT_EQ(decodedContent(stored), "one") << path;
    EXPECT_EQ(store.lockOwner("c1", path), "") << path;
    modify(stored)->shatter();
  }
  xcptref<DigitalItem> const untouched = storedItem("Tax~c.txt");
  EXPECT_FALSE(untouched->isEncrypted());
  modify(untouched)->shatter();
  EXPECT_EQ(service.requestsFor("changeDigitalItem").size(), 2u);
}

// The index state is asked by the outbox worker for the subscribers only, and each of them is
// told the trimmed answer.
class GetIndexStateTest : public DigitalFileAPITest
{
protected:
  void SetUp() override
  {
    DigitalFileAPITest::SetUp();
    MakeMember(session, "jo smith");
    told.clear();
    Outbox::InitializePrimary(session, "jo smith", "s3cret");
    Outbox::Get().setInternetConnection(true);
  }

  void TearDown() override
  {
    GetIndexStateMessage::MindexChangedCBs.remove(&GetIndexStateTest::tell);
    GetIndexStateMessage::MindexChangedCBs.remove(&GetIndexStateTest::tellAgain);
    DigitalFileAPITest::TearDown();
  }

  static void queueIndexRequest()
  {
    xcptref<GetIndexStateMessage> const message(new GetIndexStateMessage());
    modify(message)->setSender("jo smith");
    modify(message)->setRecipient("jo smith");
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
  }

  static bool outboxEmpty()
  {
    return Outbox::Get().getOutboxRef()->getIterToFirstAbstractChild().isNull();
  }

  static void tell(void const* text) { told.push_back(std::string("1:") + static_cast<char const*>(text)); }
  static void tellAgain(void const* text) { told.push_back(std::string("2:") + static_cast<char const*>(text)); }
  static std::vector<std::string> told;
};

std::vector<std::string> GetIndexStateTest::told;

TEST_F(GetIndexStateTest, OnlySubscribersCauseARequestAndEachIsToldTheTrimmedAnswer)
{
  store.setIndexState(" 12\r\n");
  queueIndexRequest();
  ASSERT_TRUE(dfEventually(&GetIndexStateTest::outboxEmpty));
  GetIndexStateMessage::MindexChangedCBs.add(&GetIndexStateTest::tell, nullptr);
  GetIndexStateMessage::MindexChangedCBs.add(&GetIndexStateTest::tellAgain, nullptr);
  queueIndexRequest();
  ASSERT_TRUE(dfEventually([&] { return told.size() >= 2; }));
  EXPECT_EQ(told, (std::vector<std::string>{"1:12", "2:12"}));
  std::vector<ServiceStandIn::Request> const asked = service.requestsFor("getIndexState");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(functionQuery(asked.front()), "&function=getIndexState");
  EXPECT_NE(asked.front().query.find("expert=DigitalFile"), std::string::npos);
  EXPECT_NE(asked.front().query.find("vendor=Tormix"), std::string::npos);
}

TEST_F(GetIndexStateTest, AFailedRequestTellsNoSubscriber)
{
  store.answer("getIndexState",
               [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("", "500 Internal Server Error"); });
  GetIndexStateMessage::MindexChangedCBs.add(&GetIndexStateTest::tell, nullptr);
  queueIndexRequest();
  ASSERT_TRUE(dfEventually([&] { return !service.requestsFor("getIndexState").empty(); }));
  queueIndexRequest();
  ASSERT_TRUE(dfEventually([&] { return service.requestsFor("getIndexState").size() >= 2; }));
  EXPECT_TRUE(told.empty());
}
