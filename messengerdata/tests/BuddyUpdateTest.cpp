#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/BuddyUpdate.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "network/ServerComm.h"
#include "network/tests/ServiceFixture.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartValue.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The post office's database (where build runs) and the member's own (where update runs), each
// on a Marlobase2 of its own.
class BuddyUpdateTest : public MessengerDatabaseTest
{
protected:
  void SetUp() override
  {
    MessengerDatabaseTest::SetUp();
    member.connect(memberServer.configPath().c_str(), false, nullptr);
    MakeMember(session, "ann");
    MakeMember(member, "ann");
  }

  // An entry for buddy in ann's list of db, changed at `changed`, with a record (changed at the
  // same time) of that status, or none.
  xcptref<Buddy> addBuddy(SmartManager& db, char const* buddy, uint64_t changed,
                          BuddyStatus::Status const* status)
  {
    clock.setNow(changed);
    xcptref<BuddyStatus> record;
    if (status) {
      record = new BuddyStatus();
      modify(record)->setStatus(*status);
      modify(record)->touch();
    }
    xcptref<Buddy> const entry(new Buddy(record));
    modify(Buddy::GetBuddyList(db, "ann"))->addChild(buddy, entry);
    return entry;
  }

  // The answer that the post office builds at `now`.
  std::string answerAt(uint64_t now, char const* asOfDate)
  {
    clock.setNow(now);
    BuddyUpdate answer(session);
    answer.build("ann", asOfDate);
    return answer.getConst();
  }

  // The answer imported into the member's database.
  xcptref<SmartObject> received(std::string const& answer)
  {
    XString name;
    return member.importFrom(XString(answer.c_str()), &name, nullptr);
  }

  std::vector<std::string> buddiesOf(SmartManager& db)
  {
    SmartPath path;
    Buddy::GetBuddyListPath("ann", path);
    xcptref<SmartObject> const list = db.getObject(path);
    XStringList children;
    list->getChildNames(children);
    return namesOf(children);
  }

  FixedClock clock;
  OdbServer memberServer;
  SmartManager member;
};

BuddyStatus::Status const kAvailable = BuddyStatus::kOnline;
BuddyStatus::Status const kAway = BuddyStatus::kNotConnected;

} // namespace

TEST_F(BuddyUpdateTest, AnUpdateCarriesTheChangedEntriesToTheMembersListAndDropsTheDeleted)
{
  // The post office's view of ann's buddies.
  addBuddy(session, "bob", 20070119100000, &kAvailable);
  modify(addBuddy(session, "carl", 20070119100000, &kAway))->markForRemoval(true);
  addBuddy(session, "dave", 20070101000000, &kAway);
  xcptref<Buddy> const erin = addBuddy(session, "erin", 20070101000000, &kAway);
  clock.setNow(20070119110000);
  modify(erin->getStatusRecord())->setDescription("in Berlin");

  // Ann's own list, brought up to date once before.
  addBuddy(member, "carl", 20070101000000, &kAvailable);
  addBuddy(member, "dave", 20070101000000, &kAway);
  addBuddy(member, "erin", 20070101000000, &kAvailable);
  addBuddy(member, "fred", 20070101000000, &kAvailable);
  modify(Buddy::GetBuddyList(member, "ann"))->setValue(nullptr, uint64_t(20070119090000));

  uint64_t const asOf = Buddy::GetBuddyListModifiedDate(member, "ann");
  std::string const answer = answerAt(20070119120000, XString(asOf, false));
  ASSERT_NE(answer, "200 OK");
  xcptref<SmartObject> const tree = received(answer);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->getNumChildren(), 3u) << answer; // bob, carl, erin

  BuddyUpdate update(member);
  update.update("ann", tree);
  EXPECT_EQ(buddiesOf(member), (std::vector<std::string>{"bob", "dave", "erin", "fred"}));
  EXPECT_EQ(Buddy::GetBuddyListModifiedDate(member, "ann"), 20070119120000u);
  EXPECT_TRUE(Buddy::CanChatWith(member, "ann", "bob"));
  EXPECT_FALSE(Buddy::CanChatWith(member, "ann", "erin"));
  EXPECT_EQ(xcptref<Buddy>(Buddy::GetBuddy(member, "ann", "erin"))->getDescription(), "in Berlin");
  EXPECT_TRUE(Buddy::CanChatWith(member, "ann", "fred"));

  // What stays and what came both belong to the list, in a session that reads it afresh.
  SmartManager reader;
  reader.connect(memberServer.configPath().c_str(), false, nullptr);
  EXPECT_EQ(buddiesOf(reader), (std::vector<std::string>{"bob", "dave", "erin", "fred"}));
  for (char const* name : {"bob", "fred"}) {
    xcptref<SmartObject> const entry = Buddy::GetBuddy(reader, "ann", name);
    XString own;
    entry->getName(own);
    EXPECT_EQ(own, name);
    EXPECT_EQ(entry->getParent(1), Buddy::GetBuddyList(reader, "ann"));
  }
  EXPECT_EQ(BuddyStatus::GetStatusString(xcptref<Buddy>(Buddy::GetBuddy(reader, "ann", "bob"))->getStatus()),
            "Available");

  // Nothing changed since: the answer is the status line, and an empty update changes nothing.
  EXPECT_EQ(answerAt(20070119130000, "20070119120001"), "200 OK");
  update.update("ann", nullptr);
  EXPECT_EQ(buddiesOf(member).size(), 4u);
}

TEST_F(BuddyUpdateTest, TheAsOfDateSelectsEntriesChangedAtOrAfterIt)
{
  addBuddy(session, "bob", 20070119100000, &kAvailable);
  addBuddy(session, "cal", 20070119110000, &kAway);
  // Changed before the date, but its record changed after it.
  xcptref<Buddy> const dan = addBuddy(session, "dan", 20070101000000, &kAway);
  clock.setNow(20070119110000);
  modify(dan->getStatusRecord())->setStatus(BuddyStatus::kVacation);
  // Changed before the date and without a record: passed over, not a failed answer.
  addBuddy(session, "eve", 20070101000000, nullptr);

  struct Case
  {
    char const* asOf;
    std::vector<std::string> entries;
  };
  for (Case const& c : {Case{nullptr, {"bob", "cal", "dan", "eve"}},
                        Case{"0", {"bob", "cal", "dan", "eve"}},
                        Case{"20070119100000", {"bob", "cal", "dan"}},
                        Case{"20070119100001", {"cal", "dan"}},
                        Case{"20070119110000", {"cal", "dan"}}}) {
    std::string const answer = answerAt(20070119120000, c.asOf);
    xcptref<SmartObject> const tree = received(answer);
    ASSERT_TRUE(tree) << answer;
    EXPECT_TRUE(tree->isOfType("SmartUint64Value"));
    EXPECT_EQ(tree->getUint64(nullptr, uint64_t(0)), 20070119120000u);
    std::vector<std::string> names;
    for (SmartIterator it = tree->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      it.next(&name);
      names.emplace_back(name.getConst());
    }
    EXPECT_EQ(names, c.entries) << (c.asOf ? c.asOf : "null");
  }
  EXPECT_EQ(answerAt(20070119120000, "20070119110001"), "200 OK");
  EXPECT_THROW(answerAt(20070119120000, "yesterday"), XException);

  BuddyUpdate nobody(session);
  EXPECT_EQ(smartFailure([&] { nobody.build("zed", nullptr); }).second, "NULL SmartRef read dereference");
}

TEST_F(BuddyUpdateTest, AFirstUpdateMakesTheListTheReceivedTree)
{
  addBuddy(session, "bob", 20070119100000, &kAvailable);
  SmartManager fresh;
  OdbServer freshServer;
  fresh.connect(freshServer.configPath().c_str(), false, nullptr);
  MakeMember(fresh, "ann");
  EXPECT_EQ(Buddy::GetBuddyListModifiedDate(fresh, "ann"), 0u);
  std::string const answer = answerAt(20070119120000, "0");
  XString name;
  xcptref<SmartObject> const tree = fresh.importFrom(XString(answer.c_str()), &name, nullptr);
  BuddyUpdate(fresh).update("ann", tree);
  EXPECT_EQ(buddiesOf(fresh), std::vector<std::string>{"bob"});
  EXPECT_EQ(Buddy::GetBuddyListModifiedDate(fresh, "ann"), 20070119120000u);
}

TEST_F(BuddyUpdateTest, AnUpdateWithOtherObjectsIsRefusedBeforeAnythingChanges)
{
  addBuddy(member, "carl", 20070101000000, &kAvailable);
  modify(Buddy::GetBuddyList(member, "ann"))->setValue(nullptr, uint64_t(20070119090000));

  auto treeWith = [](char const* name, xcptref<SmartObject> const& child) {
    xcptref<SmartObject> const tree(new SmartUint64Value());
    modify(tree)->setValue(nullptr, uint64_t(20070119120000));
    modify(tree)->addChild(name, child);
    return tree;
  };
  xcptref<Buddy> const withChildren(new Buddy());
  modify(withChildren)->setValue("Extra", "x");
  xcptref<SmartObject> const plainRoot(new SmartObject());
  modify(plainRoot)->addChild("bob", xcptref<SmartObject>(new Buddy()));

  struct Case
  {
    char const* what;
    xcptref<SmartObject> tree;
    char const* error;
  };
  for (Case const& c :
       {Case{"not a buddy", treeWith("bob", xcptref<SmartObject>(new BuddyStatus())),
             "The buddy update was refused: its entry \"bob\" is a BuddyStatus, not a buddy."},
        Case{"a carl of another kind", treeWith("carl", xcptref<SmartObject>(new SmartObject())),
             "The buddy update was refused: its entry \"carl\" is a SmartObject, not a buddy."},
        Case{"an entry with children", treeWith("bob", withChildren),
             "The buddy update was refused: its entry \"bob\" holds objects of its own."},
        Case{"another root", plainRoot,
             "The buddy update was refused: it is a SmartObject, not a list of buddies."}}) {
    EXPECT_EQ(XFailure([&] { BuddyUpdate(member).update("ann", c.tree); }), c.error) << c.what;
    EXPECT_EQ(buddiesOf(member), std::vector<std::string>{"carl"}) << c.what;
    EXPECT_TRUE(Buddy::GetBuddy(member, "ann", "carl")->isOfType("Buddy"));
    EXPECT_EQ(Buddy::GetBuddyListModifiedDate(member, "ann"), 20070119090000u) << c.what;
  }

  // A record of another class cannot arrive as a status: the import passes it over.
  addBuddy(session, "bob", 20070119100000, &kAvailable);
  std::string answer = answerAt(20070119120000, "0");
  size_t const record = answer.find("BuddyStatus");
  ASSERT_NE(record, std::string::npos) << answer;
  answer.replace(record, 11, "SmartObject");
  BuddyUpdate(member).update("ann", received(answer));
  EXPECT_FALSE(xcptref<Buddy>(Buddy::GetBuddy(member, "ann", "bob"))->getStatusRecord());
}

namespace {

// The post office's answer served by the stand-in of the hosted service, and the member's side
// asking it over HTTP.
class BuddyUpdateRequestTest : public ServiceFixture
{
protected:
  void SetUp() override
  {
    ServiceFixture::SetUp();
    postOffice.connect(postOfficeServer.configPath().c_str(), false, nullptr);
    member.connect(memberServer.configPath().c_str(), false, nullptr);
    MakeMember(postOffice, "ann");
    MakeMember(member, "ann");
    service.on("PostOffice", "retrieveBuddyUpdate", [this](ServiceStandIn::Request const& request) {
      BuddyUpdate answer(postOffice);
      answer.build(request.param("login").c_str(), request.param("asOfDate").c_str());
      return ServiceStandIn::Answer::text(answer.getConst());
    });
  }

  // What the member's list holds after asking for the changes since its own time.
  void askForUpdate()
  {
    XString query("&function=retrieveBuddyUpdate&asOfDate=");
    query << Buddy::GetBuddyListModifiedDate(member, "ann");
    ServerComm session("ann", "pw", "PostOffice", "Tormix");
    XString answer;
    session.callServerFunction(query, answer);
    XString name;
    BuddyUpdate(member).update("ann", member.importFrom(answer, &name, nullptr));
  }

  FixedClock clock;
  OdbServer postOfficeServer;
  OdbServer memberServer;
  SmartManager postOffice;
  SmartManager member;
};

} // namespace

TEST_F(BuddyUpdateRequestTest, TheStandInPostOfficeAnswersWithTheChangesSinceTheListsTime)
{
  clock.setNow(20070119100000);
  xcptref<BuddyStatus> const bobs(new BuddyStatus());
  modify(bobs)->setStatus(BuddyStatus::kOnline);
  modify(Buddy::GetBuddyList(postOffice, "ann"))->addChild("bob", xcptref<SmartObject>(new Buddy(bobs)));

  clock.setNow(20070119120000);
  askForUpdate();
  EXPECT_EQ(Buddy::GetBuddyListModifiedDate(member, "ann"), 20070119120000u);
  EXPECT_TRUE(Buddy::CanChatWith(member, "ann", "bob"));

  // Bob goes to lunch and is removed later; each request asks only since the last answer.
  clock.setNow(20070119123000);
  modify(bobs)->setStatus(BuddyStatus::kAtLunch);
  clock.setNow(20070119130000);
  askForUpdate();
  EXPECT_FALSE(Buddy::CanChatWith(member, "ann", "bob"));
  EXPECT_EQ(xcptref<Buddy>(Buddy::GetBuddy(member, "ann", "bob"))->getStatusString(), "At Lunch");

  clock.setNow(20070119140000);
  modify(xcptref<Buddy>(Buddy::GetBuddy(postOffice, "ann", "bob")))->markForRemoval(true);
  clock.setNow(20070119150000);
  askForUpdate();
  EXPECT_FALSE(Buddy::GetBuddy(member, "ann", "bob"));

  std::vector<std::string> asked;
  for (ServiceStandIn::Request const& request : service.requestsFor("retrieveBuddyUpdate"))
    asked.push_back(request.param("asOfDate"));
  EXPECT_EQ(asked, (std::vector<std::string>{"0", "20070119120000", "20070119130000"}));
}
