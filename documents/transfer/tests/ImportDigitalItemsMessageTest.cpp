#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/ImportDigitalItemsMessage.h"

#include <QDir>

#include <gmock/gmock.h>

namespace
{
// The request runs the file commands' import, handed over when the library loaded.
class ImportDigitalItemsMessageTest : public TransferTest
{
protected:
  xcptref<ImportDigitalItemsMessage> request(QObject* target, std::string const& paths, bool makeUnique = false)
  {
    SmartTransaction making(session);
    xcptref<ImportDigitalItemsMessage> const made(new ImportDigitalItemsMessage(target, 1004, makeUnique));
    modify(made)->setContactID("c1");
    modify(made)->setDigitalItemSmartPath("Audit");
    modify(made)->setFilePath(paths.c_str());
    return made;
  }

  // Runs the request and returns what its window heard.
  std::vector<Received> run(RecordingWindow& window, xcptref<ImportDigitalItemsMessage> const& made)
  {
    queue(xcptref<Message>(made));
    EXPECT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_TRUE(waitForEmptyOutbox());
    QApplication::processEvents();
    return window.received;
  }

  // The path, "noUpdate" and "makeUnique" of each add the store was sent, in order.
  std::vector<std::string> adds() const
  {
    std::vector<std::string> sent;
    for (Request const& each : service.requestsFor("addDigitalItem"))
      sent.push_back(each.param("path") + " " + each.param("noUpdate") + " " + each.param("makeUnique"));
    return sent;
  }
};
} // namespace

TEST_F(ImportDigitalItemsMessageTest, IsAPersistentRequestWithItsFields)
{
  EXPECT_NE(class_descriptor::find("ImportDigitalItemsMessage"), nullptr);
  EXPECT_NE(class_descriptor::find("ImportDigitalItemsMessage_t"), nullptr);
  SmartTransaction making(session);
  xcptref<ImportDigitalItemsMessage> const made(new ImportDigitalItemsMessage(nullptr, 1004, true));
  modify(made)->setContactID("c1");
  modify(made)->setDigitalItemSmartPath("Clients~Audit");
  modify(made)->setFilePath("/a\n/b");
  xcptref<ImportDigitalItemsMessage> const copy(made->clone());
  EXPECT_EQ(copy->getContactID(), "c1");
  EXPECT_EQ(copy->getDigitalItemSmartPath(), "Clients~Audit");
  EXPECT_EQ(copy->getFilePath(), "/a\n/b");
  EXPECT_TRUE(copy->getBoolean(ImportDigitalItemsMessage::kMakeUnique, false));
}

TEST_F(ImportDigitalItemsMessageTest, OnlyTheLastPathUpdatesTheStoreUnlessNoUpdateIsSet)
{
  std::string const a = writeFile("a.txt", "first");
  std::string const b = writeFile("b.txt", "second");
  // The last path is a folder: its whole tree goes up with the last path's flag (a new one each
  // round: make-unique reaches no file inside a folder).
  for (char const* folder : {"d1", "d2"}) {
    QDir().mkpath(QString::fromStdString(files + "/" + folder));
    writeFile(std::string(folder) + "/e.txt", "third");
    writeFile(std::string(folder) + "/f.txt", "fourth");
  }
  start();
  // The second round asks for no update at all and for unique names.
  for (bool const secondRound : {false, true}) {
    SCOPED_TRACE(secondRound);
    service.clearRequests();
    RecordingWindow window;
    TransferWanted::Set(&window);
    std::string const d = secondRound ? "d2" : "d1";
    xcptref<ImportDigitalItemsMessage> const made =
        request(&window, a + "\n" + b + "\n\n" + files + "/" + d + "\n", secondRound);
    if (secondRound) {
      SmartTransaction setting(session);
      modify(made)->setValue(ImportDigitalItemsMessage::kNoUpdate, true);
    }
    std::vector<Received> const heard = run(window, made);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, 1004);
    EXPECT_EQ(heard[0].error, "");
    EXPECT_TRUE(heard[0].values.empty());
    std::string const unique = secondRound ? "TRUE" : "";
    std::string const last = secondRound ? "TRUE" : "";
    EXPECT_EQ(adds(), (std::vector<std::string>{"Audit~a.txt TRUE " + unique, "Audit~b.txt TRUE " + unique,
                                                "Audit~" + d + "~e.txt " + last + " ",
                                                "Audit~" + d + "~f.txt " + last + " "}));
    EXPECT_EQ(service.requestsFor("createDigitalFileFolder").size(), 1u);
  }
  EXPECT_FALSE(store.item("c1", "Audit~d2~f.txt").empty());
  EXPECT_FALSE(store.item("c1", "Audit~a (2).txt").empty());
}

TEST_F(ImportDigitalItemsMessageTest, AFailureEndsTheRunWithOneErrorAndKeepsWhatWasImported)
{
  std::string const a = writeFile("a.txt", "first");
  std::string const c = writeFile("c.txt", "third");
  start();
  RecordingWindow window;
  TransferWanted::Set(&window);
  std::vector<Received> const heard = run(window, request(&window, a + "\n" + files + "/missing.txt\n" + c));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].type, 1000);
  EXPECT_THAT(heard[0].error, testing::HasSubstr("missing.txt"));
  EXPECT_EQ(adds().size(), 1u) << "nothing after the failure";
  EXPECT_FALSE(store.item("c1", "Audit~a.txt").empty());
  EXPECT_TRUE(store.item("c1", "Audit~c.txt").empty());
}

TEST_F(ImportDigitalItemsMessageTest, RunsWithoutAPathEndWithAClearError)
{
  start();
  for (char const* paths : {"", "\n\n"}) {
    SCOPED_TRACE(paths);
    RecordingWindow window;
    TransferWanted::Set(&window);
    std::vector<Received> const heard = run(window, request(&window, paths));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, 1000);
    EXPECT_EQ(heard[0].error, ImportDigitalItemsMessage::kNoFileError);
  }
  EXPECT_TRUE(service.requestsFor("addDigitalItem").empty());
}

TEST_F(ImportDigitalItemsMessageTest, ATransferNoLongerWantedImportsNothingAndSaysNothing)
{
  std::string const a = writeFile("a.txt", "first");
  start();
  RecordingWindow cleared;
  TransferWanted::Set(&cleared);
  TransferWanted::Clear(&cleared);
  RecordingWindow detached;
  TransferWanted::Set(&detached);
  xcptref<ImportDigitalItemsMessage> const noTarget = request(&detached, a);
  {
    SmartTransaction detaching(session);
    modify(noTarget)->cancelRequestsFor(&detached);
  }
  queue(xcptref<Message>(request(&cleared, a)));
  queue(xcptref<Message>(noTarget));
  ASSERT_TRUE(waitForEmptyOutbox());
  QApplication::processEvents();
  EXPECT_TRUE(cleared.received.empty());
  EXPECT_TRUE(detached.received.empty());
  EXPECT_TRUE(service.requestsFor("addDigitalItem").empty());
}
