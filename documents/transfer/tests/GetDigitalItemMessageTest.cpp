#include "documents/transfer/tests/TransferTestSupport.h"

#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactNote.h"
#include "tests/support/ContactCentreStandIn.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{
class GetDigitalItemMessageTest : public TransferTest
{
protected:
  // Stores content as the chunked upload does and returns its path.
  static std::string exported(xcptref<SmartObject> const& object)
  {
    XString text;
    object->exportTo(text);
    return text.getConst();
  }

  // Uploads content through the import chain, so its chunks are cut as in real use, and needs
  // start() to have been called. Its own window keeps the upload's events out of the test's, and
  // clearing the requests lets later counts cover the fetch alone.
  DigitalFilePath stored(char const* name, std::string const& content)
  {
    ChainWindow window(session);
    TransferWanted::Set(&window);
    DigitalFilePath const path("c1", "Audit", name);
    EXPECT_TRUE(runChain(window, importRequest(&window, {{writeFile(name, content), path}})));
    service.clearRequests();
    return path;
  }
};
} // namespace

TEST_F(GetDigitalItemMessageTest, ADocumentComesChunkByChunkWithProgress)
{
  start();
  std::string const content = bytesOf(750000);
  DigitalFilePath const path = stored("three.bin", content);
  ChainWindow window(session);
  ASSERT_TRUE(runChain(window, fetchRequest(&window, path)));
  ASSERT_EQ(window.events.size(), 3u);
  // A chunk holds 250000 bytes, so 750000 make three. One of three gives 33, two give 66, rounded
  // down; the third brings the item itself in place of a progress event.
  EXPECT_EQ(window.events[0].percent, 33u);
  EXPECT_EQ(window.events[1].percent, 66u);
  xcptref<SmartObject> const item = window.events[2].object;
  ASSERT_TRUE(item && item->isDerivedFrom(DigitalItem::GetType()));
  EXPECT_FALSE(item->getChildWithName(DigitalItem::kNumChunks)) << "the count is the fetch's own";
  EXPECT_EQ(contentOf(item), content);
  EXPECT_EQ(storeFunctions(), (std::vector<std::string>{"summarizeItem", "getDigitalItemChunk", "getDigitalItemChunk",
                                                        "getDigitalItemChunk"}));
  // The lock is asked for with the first query, and jo still holds it when the chain has ended.
  EXPECT_EQ(service.requests().front().param("lockForEdit"), "1");
  EXPECT_EQ(store.lockOwner("c1", "Audit~three.bin"), "jo");
}

TEST_F(GetDigitalItemMessageTest, ABusyStoreStartsTheFetchOverFromTheSummary)
{
  start();
  std::string const content = bytesOf(750000);
  DigitalFilePath const path = stored("busy.bin", content);
  store.answerBusyEvery(3, 2);
  ChainWindow window(session);
  ASSERT_TRUE(runChain(window, fetchRequest(&window, path)));
  ASSERT_TRUE(window.events.back().error.empty()) << window.events.back().error;
  EXPECT_EQ(contentOf(window.events.back().object), content);
  // How many events precede the retry notice is left open, so the first one with a retry text is
  // looked for. It carries no item because the partly fetched one is dropped, and the summary is
  // then asked for at least twice.
  auto const retry = std::find_if(window.events.begin(), window.events.end(),
                                  [](ChainEvent const& e) { return !e.retry.empty(); });
  ASSERT_NE(retry, window.events.end());
  EXPECT_THAT(retry->retry, testing::HasSubstr("205"));
  EXPECT_FALSE(retry->hasItem) << "a retry copy starts over";
  std::vector<std::string> const functions = storeFunctions();
  EXPECT_GE(std::count(functions.begin(), functions.end(), "summarizeItem"), 2);
}

TEST_F(GetDigitalItemMessageTest, AStoreBusyForeverEndsWithOneError)
{
  TransferRetry::MaxBusyAnswers = 3;
  start();
  store.answerBusyEvery(1);
  ChainWindow window(session);
  ASSERT_TRUE(runChain(window, fetchRequest(&window, DigitalFilePath("c1", "Audit", "any.bin"))));
  ASSERT_EQ(window.events.size(), 4u);
  EXPECT_EQ(window.events.back().error, TransferRetry::kBusyError);
}

TEST_F(GetDigitalItemMessageTest, BadAnswersGiveOneErrorAndNoItem)
{
  struct Case
  {
    char const* name;
    std::string summary;  // the answer to "summarizeItem"
    char const* error;
  };
  std::string const item = "DigitalItem";
  // The first three summaries are built in the loop, so their text is left blank here, while
  // "empty answer" really sends nothing. The last case accepts any error text; its event type is
  // what counts.
  std::vector<Case> const cases = {
    {"count no number", "", "no number"},
    {"size against count", "", "does not match"},
    {"count short of size", "", "is not whole at the service yet"},
    {"empty answer", "", "no content"},
    {"no export", "not an export", ""},
  };
  start();
  // Real summaries of a stored item, then changed.
  DigitalFilePath const path = stored("bad.bin", bytesOf(300000));
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string answer = c.summary;
    if (std::string(c.name) == "count no number" || std::string(c.name) == "size against count" ||
        std::string(c.name) == "count short of size") {
      SmartTransaction making(session);
      xcptref<DigitalItem> const summary(new DigitalItem());
      // Two chunks are more than 100 bytes need, and fewer than five billion bytes do.
      modify(summary)->setItemSize(std::string(c.name) == "size against count"    ? 100
                                   : std::string(c.name) == "count short of size" ? 5000000000ull
                                                                                  : 300000);
      // "two" cannot be read as a count, and the size of 300000 that goes with it would fit two
      // chunks, so the count is the only thing wrong.
      if (std::string(c.name) == "count no number")
        modify(summary)->setValue(DigitalItem::kNumChunks, "two");
      else
        modify(summary)->setValue(DigitalItem::kNumChunks, uint32_t(2));
      XString text;
      summary->exportTo(text);
      answer = text.getConst();
    }
    store.answer("summarizeItem", [answer](Request const&) { return Answer::text(answer); });
    ChainWindow window(session);
    ASSERT_TRUE(runChain(window, fetchRequest(&window, path)));
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0].type, 1000);
    EXPECT_THAT(window.events[0].error, testing::HasSubstr(c.error));
  }
  (void)item;
}

TEST_F(GetDigitalItemMessageTest, AMissingChunkEndsTheChainWithOneError)
{
  start();
  DigitalFilePath const path = stored("gap.bin", bytesOf(600000));
  std::string const first = store.chunks("c1", "Audit~gap.bin").at(0);
  // Chunks are counted from 0: the first succeeds and posts progress, the second is not found.
  // That makes the two events expected below, although the document has three chunks.
  store.answer("getDigitalItemChunk", [first](Request const& request) {
    return request.param("chunk") == "1" ? Answer::text("", "404 Not Found") : Answer::text(first);
  });
  ChainWindow window(session);
  ASSERT_TRUE(runChain(window, fetchRequest(&window, path)));
  ASSERT_EQ(window.events.size(), 2u);
  EXPECT_EQ(window.events[1].type, 1000);
  EXPECT_THAT(window.events[1].error, testing::HasSubstr("404"));
}

TEST_F(GetDigitalItemMessageTest, AChunkThatIsNoBase64GivesOneErrorAndNoItem)
{
  start();
  DigitalFilePath const path = stored("text.bin", bytesOf(300000));
  std::string chunk;
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const holder(new SmartObject());
    // The text is wrapped in a SmartObject value named Chunk so that the answer parses like a real
    // chunk; only the content is bad, and the error must come from decoding.
    modify(holder)->setValue("Chunk", "***not base64***");
    XString text;
    holder->getChildWithName("Chunk")->exportTo(text);
    chunk = text.getConst();
  }
  store.answer("getDigitalItemChunk", [chunk](Request const&) { return Answer::text(chunk); });
  ChainWindow window(session);
  ASSERT_TRUE(runChain(window, fetchRequest(&window, path)));
  ASSERT_FALSE(window.events.empty());
  EXPECT_EQ(window.events.back().type, 1000);
  EXPECT_EQ(window.events.back().error, DigitalItem::kDamagedError);
  // The damage may show only after progress was posted, so the earlier events are searched too:
  // none may carry an item.
  for (ChainEvent const& each : window.events)
    EXPECT_FALSE(each.object && each.object->isDerivedFrom(DigitalItem::GetType()));
}

TEST_F(GetDigitalItemMessageTest, ACancelledFetchPostsNothing)
{
  // Starting offline keeps the request in the outbox until it is cancelled; online, the fetch
  // could win the race. goOnline() then gives the outbox the chance to send what it still holds.
  start(false);
  ChainWindow window(session);
  xcptref<GetDigitalItemMessage> const request = fetchRequest(&window, DigitalFilePath("c1", "Audit", "x.bin"));
  XString const name = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  Outbox::Get().cancelMessage(name);
  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  // Posted events wait for the event loop, so they are delivered before the list is found empty;
  // without this the check could pass too early.
  QApplication::processEvents();
  EXPECT_TRUE(window.events.empty());
}

TEST_F(GetDigitalItemMessageTest, TheKindIsChosenByTheExactMIMEtype)
{
  start();
  DigitalFilePath const path = stored("kind.bin", "small");
  struct Case
  {
    char const* type;
    char const* function;
  };
  // Only the exact spelling of the message type leads to getDigitalItem; with other capitals it
  // counts as a plain document. Five bytes fit into the summary answer, so no chunk query follows.
  for (Case const c : {Case{"application/VeskdigitalMessage", "getDigitalItem"},
                       Case{"application/VESKdigitalMessage", "summarizeItem"},
                       Case{"application/veskcontactnote", "summarizeItem"}, Case{"text/plain", "summarizeItem"}}) {
    char const* const type = c.type;
    SCOPED_TRACE(type);
    service.clearRequests();
    ChainWindow window(session);
    xcptref<GetDigitalItemMessage> const request = fetchRequest(&window, path);
    {
      SmartTransaction setting(session);
      modify(request)->setMIMEtype(type);
    }
    ASSERT_TRUE(runChain(window, request));
    EXPECT_EQ(storeFunctions(), (std::vector<std::string>{c.function}));
    EXPECT_EQ(contentOf(window.events.back().object), "small");
  }
}

TEST_F(GetDigitalItemMessageTest, ProgressNeverPassesAHundred)
{
  struct Case
  {
    uint64_t size;
    uint32_t chunks;
    unsigned percent;
  };
  SmartTransaction making(session);
  // One chunk counts as 250000 bytes: 1 of them in 750000 gives 33, and 3 make 750000 of 600000,
  // or 125, cut to 100. For five billion bytes 10000 chunks are half; that size does not fit 32
  // bits. A size of 0 must give 0 and not divide by it.
  for (Case const c : {Case{0, 0, 0}, Case{750000, 1, 33}, Case{600000, 3, 100}, Case{5000000000ull, 10000, 50}}) {
    SCOPED_TRACE(c.size);
    xcptref<GetDigitalItemMessage> const request(new GetDigitalItemMessage(nullptr, 1001));
    EXPECT_EQ(request->getPercentDone(), 0);
    xcptref<DigitalItem> const item(new DigitalItem());
    modify(item)->setItemSize(c.size);
    for (uint32_t n = 0; n < c.chunks; ++n)
      modify(item)->setValue((std::string(DigitalItem::kData) + "~" + DigitalItem::GetChunkName(n).getConst()).c_str(), "x");
    modify(request)->addChild(GetDigitalItemMessage::kItem, item);
    EXPECT_EQ(request->getPercentDone(), c.percent);
  }
}

TEST_F(GetDigitalItemMessageTest, ANoteComesLockedWithItsContactOrNotAtAll)
{
  ContactCentreStandIn centre(service);
  {
    SmartTransaction making(session);
    xcptref<ContactNote> const note(new ContactNote());
    modify(note)->setValue(ContactNote::kShortDes, "Call: 3 May");
    store.putItem("c1", "Notes~call", exported(xcptref<SmartObject>(note)));
  }
  start();
  auto fetchNote = [&](ChainWindow& window) {
    xcptref<GetDigitalItemMessage> const request = fetchRequest(&window, DigitalFilePath("c1", "Notes", "call"));
    {
      SmartTransaction setting(session);
      modify(request)->setMIMEtype(ContactNote::kMIMEcontactNote);
    }
    EXPECT_TRUE(runChain(window, request));
    EXPECT_EQ(window.events.size(), 1u);
  };
  // The contact centre does not know the contact yet.
  ChainWindow unknown(session);
  fetchNote(unknown);
  EXPECT_EQ(unknown.events.at(0).type, 1000);
  EXPECT_THAT(unknown.events.at(0).error, testing::HasSubstr("404"));
  {
    SmartTransaction making(session);
    xcptref<Contact> const contact(new Contact());
    modify(contact)->setName("c1");
    modify(contact)->setFirstName("Ann");
    // The contact is added only after the failed first try; the same kind of request then
    // succeeds, so the missing contact was its only obstacle.
    centre.putContact("c1", exported(xcptref<SmartObject>(contact)));
  }
  service.clearRequests();
  ChainWindow window(session);
  fetchNote(window);
  xcptref<SmartObject> const note = window.events.at(0).object;
  ASSERT_TRUE(note && note->isDerivedFrom(ContactNote::GetType())) << window.events[0].error;
  EXPECT_EQ(note->getXString(ContactNote::kShortDes, ""), "Call: 3 May");
  xcptref<SmartObject> const contact = note->getChildWithName(ContactNote::kContact);
  ASSERT_TRUE(contact && contact->isDerivedFrom(Contact::GetType()));
  EXPECT_EQ(xcptref<Contact>(contact)->getFirstName(), "Ann");
  EXPECT_EQ(storeFunctions(), (std::vector<std::string>{"getDigitalItem"}));
  EXPECT_EQ(service.requestsFor("getDigitalItem").at(0).param("path"), "Notes~call");
  EXPECT_EQ(store.lockOwner("c1", "Notes~call"), "jo");
  EXPECT_EQ(centre.requestsFor("getContact").size(), 1u);
}

TEST_F(GetDigitalItemMessageTest, AFormGivesItsAddressFromItsLinkOrItsOwnPath)
{
  struct Case
  {
    char const* linkPath;
    char const* formPath;  // as the workflow centre is asked
  };
  std::string url;
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const answer(new SmartObject());
    modify(answer)->setName("Answer");
    modify(answer)->setValue("c1", "https://forms.example/intake?c=c1");
    url = exported(answer);
  }
  // One handler plays two roles: the page query hands out session S-77, any other function gives
  // the address. The request joins them by adding "&sessionID=S-77" to the address.
  service.on("DadavediVurara", "", [url](Request const& request) {
    if (request.param("function") == "COM_GET_PAGE")
      return Answer::text("200 OK SessionID=S-77 ");
    return Answer::text(url);
  });
  start();
  // Without a link the form path comes from the item's own path: Projects~P1~Forms and Intake give
  // Forms~Intake. A link path takes its place, and its Projects~P2 is cut off in the same way,
  // leaving Forms~Exit.
  for (Case const c : {Case{"", "Forms~Intake"}, Case{"Projects~P2~Forms~Exit", "Forms~Exit"}}) {
    SCOPED_TRACE(c.linkPath);
    service.clearRequests();
    ChainWindow window(session);
    xcptref<GetDigitalItemMessage> const request = fetchRequest(&window, DigitalFilePath("c1", "Projects~P1~Forms", "Intake"));
    {
      SmartTransaction setting(session);
      modify(request)->setForm(true);
      modify(request)->setLinkPath(c.linkPath);
      modify(request)->setProjectID("1001");
    }
    ASSERT_TRUE(runChain(window, request));
    ASSERT_EQ(window.events.size(), 1u);
    xcptref<SmartObject> const answer = window.events[0].object;
    ASSERT_TRUE(answer) << window.events[0].error;
    EXPECT_EQ(answer->getXString(GetDigitalItemMessage::kFormURL, ""), "https://forms.example/intake?c=c1&sessionID=S-77");
    std::vector<Request> const asked = service.requestsFor("getFormURL");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].param("formPath"), c.formPath);
    EXPECT_EQ(asked[0].param("contactID"), "c1");
    EXPECT_EQ(asked[0].param("projectID"), "1001");
    EXPECT_TRUE(storeFunctions().empty()) << "a form's content is not fetched";
  }
}
