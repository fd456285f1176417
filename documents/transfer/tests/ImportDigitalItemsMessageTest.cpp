#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/ImportDigitalItemsMessage.h"
#include "utility/FileFP.h"

#include <QString>

#include <gmock/gmock.h>

#include <mutex>

namespace
{
// One call of the import, as the worker made it.
struct ImportCall
{
  std::string path;
  std::string contact;
  std::string folder;
  bool noUpdate = false;
  bool makeUnique = false;

  bool operator==(ImportCall const&) const = default;
};

std::mutex callsLock;
std::vector<ImportCall> calls;

// Stands for the file commands' import of one file: reads it and adds it to the folder with the
// flags given, on a session of its own.
void importOneFile(QString const& localPath, QString const& contactID, QString const& folder, DigitalFileAPI* session,
                   bool noUpdate, bool makeUnique)
{
  {
    std::lock_guard<std::mutex> const guard(callsLock);
    calls.push_back({localPath.toStdString(), contactID.toStdString(), folder.toStdString(), noUpdate, makeUnique});
  }
  EXPECT_EQ(session, nullptr);
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  DigitalFileAPI api(db, member, MemberProfile::GetMemberPassword(db, member, true));
  xcptref<DigitalItem> const item(new DigitalItem());
  std::string const file = localPath.toStdString();
  modify(item)->readDataFromFile(file.c_str(), false);
  DigitalFilePath path(contactID.toUtf8().constData(), folder.toUtf8().constData(), FileFP::FindFilename(file.c_str()));
  api.addDigitalItem(path, item, noUpdate, makeUnique, false);
}

class ImportDigitalItemsMessageTest : public TransferTest
{
protected:
  void SetUp() override
  {
    TransferTest::SetUp();
    calls.clear();
    ImportDigitalItemsMessage::SetImportFiles(&importOneFile);
  }

  void TearDown() override
  {
    ImportDigitalItemsMessage::SetImportFiles(nullptr);
    TransferTest::TearDown();
  }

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

  // The "noUpdate" flags of the adds the store was sent, in order.
  std::vector<std::string> noUpdateFlags() const
  {
    std::vector<std::string> flags;
    for (Request const& each : service.requestsFor("addDigitalItem"))
      flags.push_back(each.param("noUpdate"));
    return flags;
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
  std::string const c = writeFile("c.txt", "third");
  start();
  // The second round asks for no update at all and for unique names.
  for (bool const secondRound : {false, true}) {
    SCOPED_TRACE(secondRound);
    calls.clear();
    service.clearRequests();
    RecordingWindow window;
    TransferWanted::Set(&window);
    xcptref<ImportDigitalItemsMessage> const made = request(&window, a + "\n" + b + "\n\n" + c + "\n", secondRound);
    if (secondRound) {
      SmartTransaction setting(session);
      modify(made)->setValue(ImportDigitalItemsMessage::kNoUpdate, true);
    }
    std::vector<Received> const heard = run(window, made);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, 1004);
    EXPECT_EQ(heard[0].error, "");
    EXPECT_TRUE(heard[0].values.empty());
    bool const unique = secondRound;
    EXPECT_EQ(calls, (std::vector<ImportCall>{{a, "c1", "Audit", true, unique},
                                              {b, "c1", "Audit", true, unique},
                                              {c, "c1", "Audit", secondRound, unique}}));
    EXPECT_EQ(noUpdateFlags(), (std::vector<std::string>{"TRUE", "TRUE", secondRound ? "TRUE" : ""}));
  }
  EXPECT_FALSE(store.item("c1", "Audit~c.txt").empty());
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
  EXPECT_EQ(calls.size(), 2u) << "nothing after the failure";
  EXPECT_FALSE(store.item("c1", "Audit~a.txt").empty());
  EXPECT_TRUE(store.item("c1", "Audit~c.txt").empty());
}

TEST_F(ImportDigitalItemsMessageTest, RunsWithoutAnImportOrAPathEndWithAClearError)
{
  struct Case
  {
    char const* name;
    bool wired;
    std::string paths;
    char const* error;
  };
  std::string const a = writeFile("a.txt", "first");
  std::vector<Case> const cases = {
    {"nothing wired", false, a, ImportDigitalItemsMessage::kNoImporterError},
    {"no path", true, "", ImportDigitalItemsMessage::kNoFileError},
    {"blank lines", true, "\n\n", ImportDigitalItemsMessage::kNoFileError},
  };
  start();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ImportDigitalItemsMessage::SetImportFiles(c.wired ? &importOneFile : nullptr);
    RecordingWindow window;
    TransferWanted::Set(&window);
    std::vector<Received> const heard = run(window, request(&window, c.paths));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, 1000);
    EXPECT_EQ(heard[0].error, c.error);
  }
  EXPECT_TRUE(calls.empty());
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
  EXPECT_TRUE(calls.empty());
}
