// The server session against the stand-in of the service: objects from a query, an operation,
// synchronised bundles by revisions and block by block, the name format, and the library's
// module entry.
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "network/PasswordChange.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SyncedBundle.h"
#include "objects/services/tests/SmartBundleTestSupport.h"
#include "session/MemberProfile.h"
#include "session/VeskserverComm.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/TestFolder.h"
#include "utility/PLibrary.h"
#include "utility/TempFile.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::StartsWith;
using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace {

class VeskserverCommTest : public ServerSessionTest
{
protected:
  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
  }

  // The export of a plain object of that name with one value.
  static std::string exportOf(char const* name, char const* colour)
  {
    xcptref<SmartObject> const object(new SmartObject());
    modify(object)->setName(name);
    modify(object)->setValue("Colour", colour);
    XString text;
    object->exportTo(text);
    return text.getConst();
  }

  ServiceStandIn service;
  VeskserverComm comm{session, "jo smith", "s3cret", "Gallery", "Tormix"};
};

TEST_F(VeskserverCommTest, AQueryBringsItsAnswerAsANewBranchWithTheRootsName)
{
  service.on("Gallery", "getThing", [](Request const&) { return Answer::text(exportOf("thing", "blue")); });
  service.on("Gallery", "putThing", [](Request const& request) {
    return Answer::text(exportOf("echo", request.body.c_str()));
  });

  XString name;
  xcptref<SmartObject> const got = comm.retrieveSmartObjects("&function=getThing", &name);
  EXPECT_EQ(name, "thing");
  EXPECT_EQ(got->getXString("Colour"), "blue");
  EXPECT_TRUE(got->getParent(1).isNull());
  ASSERT_EQ(service.requests().size(), 1u);
  EXPECT_EQ(service.requests()[0].param("login"), "jo smith");
  EXPECT_EQ(service.requests()[0].param("password"), "s3cret");
  EXPECT_EQ(service.requests()[0].param("expert"), "Gallery");

  xcptref<SmartObject> const echoed = comm.retrieveSmartObjects("&function=putThing", "green", 5);
  EXPECT_EQ(echoed->getXString("Colour"), "green");
  EXPECT_EQ(service.requests().back().method, "PUT");
}

TEST_F(VeskserverCommTest, AnswersWithoutObjectsFailWithTheirOwnTexts)
{
  std::string const good = exportOf("thing", "blue");
  std::string unknownClass = good;
  unknownClass.replace(unknownClass.find("SmartObject"), 11, "NoSuchThing");
  struct Case
  {
    Answer answer;
    char const* code; // the HTTP status of an HTTPexception, null for another failure
    std::string text; // how the error's text begins
  } const cases[] = {
    {Answer::text(""), PConnection::k204noContent, "Received no content from the server."},
    {Answer::text("Access denied"), nullptr, "Access denied"},
    {Answer::text("200 OK"), nullptr, "The service answered without the requested information."},
    {Answer::text(unknownClass), nullptr, unknownClass},
    {Answer::text(good.substr(0, good.size() - 8)), nullptr, "Bad export file detected.  Aborting import."},
    {Answer::text("Broken", "500 Internal Server Error"), PConnection::k500internalServerError, "Broken"},
  };
  for (Case const& each : cases) {
    service.on("Gallery", "getThing", [&each](Request const&) { return each.answer; });
    try {
      comm.retrieveSmartObjects("&function=getThing", nullptr);
      ADD_FAILURE() << "no failure for " << each.text;
    } catch (HTTPexception const& error) {
      EXPECT_EQ(error.getHTTPerrorCode(), each.code);
      EXPECT_THAT(error.what(), StartsWith(each.text));
    } catch (XException const& error) {
      EXPECT_EQ(each.code, nullptr) << each.text;
      EXPECT_THAT(error.what(), StartsWith(each.text));
    }
  }
}

TEST_F(VeskserverCommTest, AnOperationIsSentAsItsExportAndDeletedWhateverTheAnswer)
{
  std::vector<std::string> bodies;
  std::string answer;
  service.on("Gallery", "handleOperation", [&](Request const& request) {
    bodies.push_back(request.body);
    return Answer::text(answer);
  });
  auto operation = [](char const* colour) {
    xcptref<SmartObject> const made(new SmartObject());
    modify(made)->setName("op");
    modify(made)->setValue("Colour", colour);
    return made;
  };

  // The answer's object is named as the service exported it.
  answer = exportOf("result", "200 OK");
  xcptref<SmartObject> const first = operation("red");
  XString sent;
  first->exportTo(sent);
  xcptref<SmartObject> const result = comm.sendOperationRequest(first);
  ASSERT_FALSE(result.isNull());
  XString name;
  result->getName(name);
  EXPECT_EQ(name, "result");
  EXPECT_EQ(bodies.back(), sent.getConst());
  EXPECT_EQ(first->getNumChildren(), 0u);
  EXPECT_EQ(service.requests().back().method, "PUT");

  // An answer that holds no object.
  answer = "200 OK";
  EXPECT_TRUE(comm.sendOperationRequest(operation("blue")).isNull());

  // A refusal is thrown; the operation stays as it was.
  answer = "<p>Not allowed";
  xcptref<SmartObject> const refused = operation("green");
  try {
    comm.sendOperationRequest(refused);
    ADD_FAILURE() << "a refusal passed";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), "Not allowed");
  }
  EXPECT_EQ(refused->getXString("Colour"), "green");
  EXPECT_EQ(bodies.size(), 3u);
}

TEST_F(VeskserverCommTest, TheNameFormatIsTheMembersOption)
{
  EXPECT_EQ(comm.getPreferredNameFormat(), "#LastName#, #FirstName#");
  EXPECT_EQ(comm.getPreferredNameFormatURL(), "&nameFormat=%23LastName%23%2C+%23FirstName%23");
  MemberProfile::SetOption(session, "jo smith", nullptr, MemberProfile::kNameFormat, SmartData("#FirstName# #LastName#"));
  EXPECT_EQ(comm.getPreferredNameFormatURL(), "&nameFormat=%23FirstName%23+%23LastName%23");
  MemberProfile::SetOption(session, "jo smith", nullptr, MemberProfile::kNameFormat, SmartData(""));
  EXPECT_EQ(comm.getPreferredNameFormatURL(), "");
}

TEST_F(VeskserverCommTest, ASessionOnAPasswordChangedMeanwhileGoesOnWithTheNewOneUnlessItsIdentityWasReplaced)
{
  service.on("Gallery", "", [](Request const& request) {
    return Answer::text(request.param("password") == "changed" ? "200 OK" : "Invalid Login Information");
  });
  PasswordChange("jo smith", "s3cret", "changed").taken();
  XString answer;
  comm.callServerFunction("&function=getThing", answer);
  EXPECT_EQ(answer, "200 OK");
  XString password;
  comm.copyIdentity(nullptr, &password);
  EXPECT_EQ(password, "changed");

  // Replaced while its request waits: the session keeps what it was given.
  VeskserverComm other{session, "jo smith", "s3cret", "Gallery", "Tormix"};
  service.on("Gallery", "slow", [&other](Request const& request) {
    if (request.param("password") == "s3cret")
      other.setIdentity("jo smith", "typed");
    return Answer::text(request.param("password") == "changed" ? "200 OK" : "Invalid Login Information");
  });
  other.callServerFunction("&function=slow", answer);
  EXPECT_EQ(answer, "200 OK");
  other.copyIdentity(nullptr, &password);
  EXPECT_EQ(password, "typed");
}

// A master bundle in the database, answered by the stand-in as the service answers a copy:
// with the revisions since the copy's, or with the step of a full transfer asked for.
class BundleSynchronizationTest : public VeskserverCommTest
{
protected:
  using Synced = xcptref<SyncedBundle>;

  void SetUp() override
  {
    VeskserverCommTest::SetUp();
    session.set("Master", xcptref<SmartObject>(new NumberedBundle()));
    session.set("Copy", xcptref<SmartObject>(new NumberedBundle()));
    master = SyncedBundle::From(session.getObject("Master"));
    copy = SyncedBundle::From(session.getObject("Copy"));
    service.on("Bundles", "syncBundle", [this](Request const& request) {
      session.attach();
      TempFile const file(SyncedBundle::ExportRevisions(master, request.param("lastRevision").c_str(),
                                                        request.param("step").c_str(), nullptr));
      return Answer::text(TestFolder::readFile(file.getPath()));
    });
    comm.setServerSystem("Bundles");
  }

  void addItems(uint32_t from, uint32_t to)
  {
    SmartTransaction adding(session);
    xcptref<SyncedBundle>::WriteAccess writing(master);
    for (uint32_t i = from; i < to; ++i) {
      xcptref<SmartObject> const child = writing->newChild(XString(i, false));
      modify(child)->setValue("Number", i);
      writing->recordRevision(child);
    }
  }

  void renumber(uint32_t i, uint32_t extra)
  {
    SmartTransaction changing(session);
    xcptref<SmartObject> const child = master->getBundledChildWithName(XString(i, false));
    modify(child)->setValue("Extra", extra);
    modify(master)->recordRevision(child);
  }

  static std::map<std::string, std::pair<uint32_t, uint32_t>> contents(Synced const& bundle)
  {
    std::map<std::string, std::pair<uint32_t, uint32_t>> found;
    XStringList names;
    bundle->getBundledChildNames(names);
    for (uint32_t i = 0; i < names.getLength(); ++i) {
      xcptref<SmartObject> const child = bundle->getBundledChildWithName(names.getAtIndex(i));
      found[names.getAtIndex(i)] = {child->getUint32("Number"), child->getUint32("Extra")};
    }
    return found;
  }

  // The steps asked for since the last call.
  std::vector<std::string> steps()
  {
    std::vector<std::string> asked;
    for (Request const& each : service.requestsFor("syncBundle"))
      asked.push_back(each.param("step"));
    service.clearRequests();
    return asked;
  }

  Synced master;
  Synced copy;
};

TEST_F(BundleSynchronizationTest, ACopyIsBroughtUpToDateByRevisionsOrBlockByBlock)
{
  // Close enough: the revisions.
  addItems(0, 10);
  XStringList changed;
  EXPECT_TRUE(comm.synchronizeBundle(copy, "syncBundle", "&bundle=tasks", &changed));
  EXPECT_EQ(changed.getLength(), 10u);
  EXPECT_EQ(contents(copy), contents(master));
  Request const asked = service.requests().at(0);
  EXPECT_EQ(asked.param("lastRevision"), "!!!!!!!!");
  EXPECT_NE(asked.query.find("&lastRevision=%21%21%21%21%21%21%21%21&step=0&bundle=tasks"), std::string::npos);
  EXPECT_THAT(steps(), ElementsAre("0"));

  // Too far behind: the whole bundle, then the revisions made meanwhile.
  addItems(10, 160);
  EXPECT_FALSE(comm.synchronizeBundle(copy, "syncBundle", "", nullptr));
  EXPECT_EQ(contents(copy).size(), 160u);
  EXPECT_EQ(contents(copy), contents(master));
  EXPECT_EQ(copy->getLastRevision(), master->getLastRevision());
  EXPECT_THAT(steps(), ElementsAre("0", "1", "0"));

  // Fallen behind again, with a child deleted: the copy holds no more than the master, and the
  // steps are counted from 0 although the copy held a block already.
  modify(master)->deleteBundledChild("3");
  for (uint32_t i = 0; i < 120; ++i)
    renumber(i == 3 ? 150 : i, i + 1);
  EXPECT_FALSE(comm.synchronizeBundle(copy, "syncBundle", "", nullptr));
  EXPECT_EQ(contents(copy).count("3"), 0u);
  EXPECT_EQ(contents(copy), contents(master));
  EXPECT_THAT(steps(), ElementsAre("0", "1", "0"));

  // Current again: one change.
  renumber(7, 70);
  changed.clear();
  EXPECT_TRUE(comm.synchronizeBundle(copy, "syncBundle", "", &changed));
  EXPECT_THAT(namesOf(changed), ElementsAre("7"));
  EXPECT_EQ(contents(copy).at("7"), std::make_pair(7u, 70u));
}

TEST_F(BundleSynchronizationTest, ATransferThatFailsOnTheWayLeavesTheCopyAsItWas)
{
  addItems(0, 5);
  ASSERT_TRUE(comm.synchronizeBundle(copy, "syncBundle", "", nullptr));
  auto const before = contents(copy);
  XString const revision = copy->getLastRevision();

  addItems(5, 150);
  service.on("Bundles", "syncBundle", [this](Request const& request) {
    if (request.param("step") != "0")
      return Answer::text("Service busy", "503 Service Unavailable");
    session.attach();
    TempFile const file(SyncedBundle::ExportRevisions(master, request.param("lastRevision").c_str(), "0", nullptr));
    return Answer::text(TestFolder::readFile(file.getPath()));
  });
  EXPECT_THROW(comm.synchronizeBundle(copy, "syncBundle", "", nullptr), HTTPexception);
  EXPECT_EQ(contents(copy), before);
  EXPECT_EQ(copy->getLastRevision(), revision);
}

} // namespace

TEST(BrosnetLibraryTest, TheModuleIsEnteredThroughAPlainLibraryObjectAndNamesPendrith)
{
  PLibrary* library = PLibrary::LoadModule(BROSNET_PATH, "BrosnetTests", "");
  ASSERT_NE(library, nullptr);
  EXPECT_FALSE(library->callMemberFn(1));
  PLibrary::FreeLibrary(&library);

  std::ifstream file(BROSNET_PATH, std::ios::binary);
  std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string const marker = "PLibraryDependencies\n";
  size_t const at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  EXPECT_STREQ(bytes.c_str() + at + marker.size(), "Pendrith");
  EXPECT_EQ(bytes.find(marker, at + 1), std::string::npos);
}
