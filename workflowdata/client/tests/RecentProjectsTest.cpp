// The recent projects in a real database with the clock set: one entry per project, named by
// the opening's UTC seconds, at most three kept, and the callbacks run after each recording.
#include "messengerdata/tests/MessengerTestSupport.h"
#include "session/MemberProfile.h"
#include "session/tests/SessionTestSupport.h"
#include "utility/PTime.h"
#include "workflowdata/client/NamedChildren.h"
#include "workflowdata/client/RecentProjects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

struct RecordingCount : public XObject
{
  void recorded(void const*) { ++runs; }
  int runs = 0;
};

class RecentProjectsTest : public SessionDatabaseTest
{
protected:
  void SetUp() override
  {
    SessionDatabaseTest::SetUp();
    RecentProjects::MrecentProjectsChanged.add(&count, static_cast<CallBack::Method>(&RecordingCount::recorded),
                                               nullptr);
  }
  void TearDown() override
  {
    RecentProjects::MrecentProjectsChanged.removeFor(&count);
    PTime::ClearClockOverride();
    SessionDatabaseTest::TearDown();
  }

  void openAt(int64_t seconds, char const* id, char const* name = "Project")
  {
    PTime::SetClockOverride(seconds);
    RecentProjects(session, "jo").recordRecentOpening(id, name);
  }

  // Each entry as "name=ProjectID", oldest first.
  std::vector<std::string> entries()
  {
    std::vector<std::string> found;
    for (auto const& [name, entry] : NamedChildrenOf(RecentProjects(session, "jo").getRecentProjectsList()))
      found.push_back(std::string(name.getConst()) + "=" + entry->getXString(RecentProjects::kProjectID, "").getConst());
    return found;
  }

  RecordingCount count;
};

TEST_F(RecentProjectsTest, AMemberWhoOpenedNothingGetsAnEmptyList)
{
  RecentProjects recent(session, "jo");
  xcptref<SmartObject> const list = recent.getRecentProjectsList();
  ASSERT_FALSE(list.isNull());
  EXPECT_TRUE(NamedChildrenOf(list).empty());
  SmartPath const path(MemberProfile::GetLocalMemberPath("jo"), "Tormix", "VedureraZeraruv", "RecentProjects");
  EXPECT_EQ(session.getObject(path), list);
  EXPECT_EQ(RecentProjects(recent).getRecentProjectsList(), list);
  EXPECT_EQ(count.runs, 0);
}

TEST_F(RecentProjectsTest, OneEntryPerProjectAndTheThreeLatestStay)
{
  openAt(1000, "P1", "Smith estate");
  openAt(1010, "P2");
  openAt(1020, "P1", "Smith estate, renamed");
  EXPECT_THAT(entries(), ElementsAre("0000001010=P2", "0000001020=P1"));
  EXPECT_EQ(RecentProjects(session, "jo").getRecentProjectsList()->getXString("0000001020~ProjectName", ""),
            "Smith estate, renamed");

  openAt(1030, "P3");
  openAt(1040, "P4");
  EXPECT_THAT(entries(), ElementsAre("0000001020=P1", "0000001030=P3", "0000001040=P4"));
  // Identifiers are compared exactly: "p3" is another project.
  openAt(1050, "p3");
  EXPECT_THAT(entries(), ElementsAre("0000001030=P3", "0000001040=P4", "0000001050=p3"));
  EXPECT_EQ(count.runs, 6);

  // Dates after 2038 keep their ten digits; two projects opened in one second both stay.
  openAt(4102444800, "P5");
  openAt(4102444800, "P6");
  EXPECT_THAT(entries(), ElementsAre("0000001050=p3", "4102444800=P5", "4102444800=P6"));
}

} // namespace
