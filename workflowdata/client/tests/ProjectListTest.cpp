// The project list: its bundle requests, the index and the tree of projects and sub-projects,
// removing bundles, against the stand-in workflow centre and a real Marlobase2.
#include "network/HTTPexception.h"
#include "objects/model/SmartHammer.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ProjectList.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ProjectListTest : public BundleCentreTest
{
protected:
  void SetUp() override
  {
    BundleCentreTest::SetUp();
    SmartTransaction making(session);
    session.set("Projects", xcptref<SmartObject>(new ProjectList()));
    list = xcptref<ProjectList>(session.getObject("Projects"));
  }

  static std::string bundleKey(char const* department, char const* status)
  {
    return keyOf("getProjectSummaries", department, "", status);
  }

  bool update(char const* department, char const* status, XStringList* changed = nullptr)
  {
    return ProjectList::UpdateProjectBundle(list, api, department, status, changed);
  }

  bool remove(char const* department, char const* status, XStringList* removed)
  {
    SmartTransaction removing(session);
    return modify(list)->removeProjectBundle(department, status, removed);
  }

  // "Tree" as text: each project, then its sub-projects in brackets.
  static std::string shape(xcptref<SmartObject> const& node)
  {
    std::string text;
    for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const child = it.next(&name);
      text += text.empty() ? "" : " ";
      text += name.getConst();
      std::string const below = shape(child);
      if (!below.empty())
        text += "(" + below + ")";
    }
    return text;
  }
  std::string tree() { return shape(list->getChildWithName(ProjectList::kTree)); }
  std::vector<std::string> indexed() { return childNames(list, ProjectList::kProjectsByID); }

  xcptref<ProjectList> list;
};

TEST_F(ProjectListTest, TheRequestNamesTheCentreFirstAndTheDepartmentSafely)
{
  update("Sales & Co", ProjectBundle::kWithError);
  update("Sales & Co", "On hold&x");
  auto const requests = centre.service().requestsFor("getProjectSummaries");
  ASSERT_EQ(requests.size(), 2u);
  std::string const start = "&function=getProjectSummaries&lastRevision=%21%21%21%21%21%21%21%21&step=0"
                            "&vendor=Tormix&expert=DadavediVurara&department=Sales+%26+Co&prjStatus=";
  EXPECT_NE(requests[0].query.find(start + "WithError&"), std::string::npos) << requests[0].query;
  // A status other than the five cannot reach into the query.
  EXPECT_NE(requests[1].query.find(start + "On+hold%26x&"), std::string::npos) << requests[1].query;
  EXPECT_TRUE(list->hasProjectBundle("Sales & Co", "WithError"));
  EXPECT_TRUE(list->getChildWithName("DepartmentBundles~Sales & Co~WithError")->isOfType(ProjectBundle::GetType()));
  EXPECT_FALSE(list->hasProjectBundle("Sales & Co", "Active"));
  EXPECT_FALSE(list->hasProjectBundle("Legal", "WithError"));
}

TEST_F(ProjectListTest, SubProjectsStandUnderTheirParentsAndLoopsAtTheTop)
{
  std::string const active = bundleKey("Legal", ProjectBundle::kActive);
  putProject(active, 1, 0);
  putProject(active, 2, 1);
  putProject(active, 3, 99); // its parent is in no loaded bundle
  putProject(active, 4, 5);  // 4 and 5 are each other's parent
  putProject(active, 5, 4);
  putProject(active, 6, 4);
  EXPECT_TRUE(update("Legal", ProjectBundle::kActive));
  EXPECT_THAT(indexed(), ElementsAre("1", "2", "3", "4", "5", "6"));
  EXPECT_EQ(tree(), "1(2) 3 4(6) 5");
  EXPECT_EQ(list->getProjectsParentID("2"), "1");
  EXPECT_EQ(list->getProjectsParentID("3"), "99");
  EXPECT_EQ(list->getProjectsParentID("1"), "");
  EXPECT_EQ(list->getProjectsParentID("77"), "");

  // The parent's bundle loaded: 3 moves under it. A change of parent moves 2.
  putProject(bundleKey("Legal", ProjectBundle::kClosed), 99, 0);
  update("Legal", ProjectBundle::kClosed);
  EXPECT_EQ(tree(), "1(2) 4(6) 5 99(3)");
  putProject(active, 2, 99);
  XStringList changed;
  EXPECT_TRUE(update("Legal", ProjectBundle::kActive, &changed));
  EXPECT_THAT(namesOf(changed), ElementsAre("2"));
  EXPECT_EQ(tree(), "1 4(6) 5 99(2 3)");

  // A project in two bundles is indexed once.
  putProject(bundleKey("Tax", ProjectBundle::kActive), 6, 0);
  update("Tax", ProjectBundle::kActive);
  EXPECT_THAT(indexed(), ElementsAre("1", "2", "3", "4", "5", "6", "99"));
  EXPECT_EQ(list->getProjectsParentID("6"), "");
  EXPECT_EQ(tree(), "1 4 5 6 99(2 3)");
}

TEST_F(ProjectListTest, RemovingABundleTakesItsProjectsOutOfBothViews)
{
  EXPECT_EQ(list->getProjectsParentID("1"), "");
  XStringList removed;
  removed.addLast("kept");
  EXPECT_FALSE(remove("Legal", ProjectBundle::kActive, &removed));
  EXPECT_THAT(namesOf(removed), ElementsAre("kept"));

  putProject(bundleKey("Legal", ProjectBundle::kActive), 1, 0);
  putProject(bundleKey("Legal", ProjectBundle::kSuspended), 2, 1);
  putProject(bundleKey("Legal", ProjectBundle::kSuspended), 3, 0);
  update("Legal", ProjectBundle::kActive);
  update("Legal", ProjectBundle::kSuspended);
  EXPECT_EQ(tree(), "1(2) 3");
  removed.clear();
  EXPECT_TRUE(remove("Legal", ProjectBundle::kSuspended, &removed));
  EXPECT_THAT(namesOf(removed), ElementsAre("2", "3"));
  EXPECT_THAT(indexed(), ElementsAre("1"));
  EXPECT_EQ(tree(), "1");
  EXPECT_FALSE(list->hasProjectBundle("Legal", ProjectBundle::kSuspended));

  {
    SmartTransaction removing(session);
    modify(list)->removeAllBundles();
  }
  EXPECT_EQ(list->getNumChildren(), 0u);
  EXPECT_FALSE(list->hasProjectBundle("Legal", ProjectBundle::kActive));
  EXPECT_EQ(list->getProjectsParentID("2"), "");
  EXPECT_TRUE(SmartHammer::WaitForBackgroundRemovals(60000));
}

TEST_F(ProjectListTest, ABundleAnswerThatBreaksOffRebuildsNothing)
{
  std::string const active = bundleKey("Legal", ProjectBundle::kActive);
  putProject(active, 1, 0);
  update("Legal", ProjectBundle::kActive);
  for (uint32_t id = 2; id <= 150; ++id)
    putProject(active, id, 1);
  breakOff = true;
  EXPECT_THROW(update("Legal", ProjectBundle::kActive), HTTPexception);
  EXPECT_THAT(indexed(), ElementsAre("1"));
  EXPECT_EQ(tree(), "1");
}

TEST_F(ProjectListTest, AddBundlesGivesTheNodeAnEmptyBundleOfEachStatus)
{
  SmartTransaction adding(session);
  xcptref<SmartObject> const parent(new SmartObject());
  ProjectBundle::AddBundles(parent, "Legal");
  xcptref<SmartObject> const node = parent->getChildWithName("Legal");
  EXPECT_THAT(childNames(node, nullptr), ElementsAre("Active", "Closed", "Perpetual", "Suspended", "WithError"));
  xcptref<SmartObject> const bundle = node->getChildWithName("Closed");
  EXPECT_TRUE(bundle->isOfType(ProjectBundle::GetType()));
  EXPECT_EQ(bundle->getXString(SmartBundle::kClassName), ProjectSummary::GetType());
  EXPECT_EQ(SyncedBundle::From(bundle)->getNumBundledChildren(), 0u);
}

} // namespace
