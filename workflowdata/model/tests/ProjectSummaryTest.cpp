// The short form of a project: its status byte, padlocks, parent, cut name, export form, and the
// other kind of template summary.
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/ProjectSummaryX.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ProjectSummaryTest = WorkflowTest;

TEST_F(ProjectSummaryTest, TheStatusByteHoldsTheStateAndTwoMarks)
{
  xcptref<ProjectSummary> const summary(new ProjectSummary());
  for (uint8_t byte = 0; byte < 16; ++byte) {
    SCOPED_TRACE(int(byte));
    modify(summary)->setValue(ProjectSummary::kStatus, byte);
    uint8_t const state = byte & 3;
    EXPECT_EQ(summary->getStatus(), state);
    EXPECT_EQ(summary->isSuspended(), state == ProjectSummary::kStateSuspended);
    EXPECT_EQ(summary->hasCriticalError(), state == ProjectSummary::kStateWithError);
    EXPECT_EQ(summary->isClosed(), state == ProjectSummary::kStateClosed);
    EXPECT_EQ(summary->isPerpetual(), byte >= 4 && byte % 8 >= 4);
    EXPECT_EQ(summary->isShared(), byte >= 8);
  }
}

TEST_F(ProjectSummaryTest, ReadsItsValues)
{
  xcptref<ProjectSummary> const summary(new ProjectSummary());
  XStringList padlocks = listOf({"stale"});
  summary->getPadlockIDlist(padlocks);
  EXPECT_TRUE(padlocks.isEmpty());
  EXPECT_FALSE(summary->hasParentProject());
  EXPECT_TRUE(summary->getDueDate().isTimeSetTo0());
  EXPECT_EQ(summary->getPrimaryMemberName(), "");

  std::string const longName = std::string(80, 'a') + "bcdef";
  {
    xcptref<ProjectSummary>::WriteAccess s(summary);
    s->setValue(ProjectSummary::kPadlocks, "12,7");
    s->setValue(ProjectSummary::kParentProjectID, uint32_t(9));
    s->setValue(ProjectSummary::kProjectID, uint32_t(17));
    s->setValue(ProjectSummary::kProjectName, longName.c_str());
    s->setValue(ProjectSummary::kPrimaryVeskMember, "ann.lee.of.the.firm.example");
    s->setValue(ProjectSummary::kDueDate, uint32_t(kNow));
  }
  summary->getPadlockIDlist(padlocks);
  EXPECT_EQ(entriesOf(padlocks), (std::vector<std::string>{"12", "7"}));
  modify(summary)->setValue(ProjectSummary::kPadlocks, ",12,,7,");
  summary->getPadlockIDlist(padlocks);
  EXPECT_EQ(entriesOf(padlocks), (std::vector<std::string>{"12", "7"}));
  EXPECT_TRUE(summary->hasParentProject());
  EXPECT_EQ(summary->getParentProjectID(), 9u);
  EXPECT_EQ(summary->getProjectID(), 17u);
  EXPECT_EQ(summary->getProjectName(), longName.substr(0, 80).c_str());
  EXPECT_EQ(summary->getPrimaryMemberName(), "ann.lee.of.the.firm.");
  EXPECT_EQ(summary->getDueDate().getUTC(), kNow);
}

TEST_F(ProjectSummaryTest, TravelsAsExportTextAndSoDoesTheOtherKind)
{
  xcptref<ProjectSummary> const summary(new ProjectSummary());
  {
    xcptref<ProjectSummary>::WriteAccess s(summary);
    s->setName("17");
    s->setValue(ProjectSummary::kProjectID, uint32_t(17));
    s->setValue(ProjectSummary::kProjectName, "Audit");
    s->setValue(ProjectSummary::kPadlocks, "12,7");
    s->setValue(ProjectSummary::kPercentComplete, 37.5f);
    s->setValue(ProjectSummary::kStatus, uint8_t(6));
  }
  std::string const text = exported(summary);
  EXPECT_EQ(text, exportFile("ProjectSummary 17\n"
                             " DueDate 0\n"
                             " Padlocks 12,7\n"
                             " ParentProjectID 0\n"
                             " PercentComplete 37.500000\n"
                             " PrimaryFirstName \n"
                             " PrimaryLastName \n"
                             " PrimaryNickName \n"
                             " PrimaryVeskMember \n"
                             " ProjectID 17\n"
                             " ProjectName Audit\n"
                             " Status 6\n"));
  xcptref<SmartObject> const back = reimported(summary);
  ASSERT_TRUE(back && back->isOfType(ProjectSummary::GetType()));
  EXPECT_TRUE(back->isDeepClone(summary));
  EXPECT_TRUE(xcptref<ProjectSummary>(back)->hasCriticalError());
  EXPECT_TRUE(xcptref<ProjectSummary>(back)->isPerpetual());

  // The other kind of template summary is a project summary in all else.
  xcptref<SmartObject> const vendors = imported(exportFile("ProjectSummaryX 3\n"
                                                           " ProjectID 3\n"
                                                           " ProjectName Vendor template\n"));
  ASSERT_TRUE(vendors);
  EXPECT_TRUE(vendors->isOfType(ProjectSummaryX::GetType()));
  EXPECT_FALSE(vendors->isOfType(ProjectSummary::GetType()));
  EXPECT_TRUE(vendors->isDerivedFrom(ProjectSummary::GetType()));
  EXPECT_EQ(xcptref<ProjectSummary>(vendors)->getProjectName(), "Vendor template");
  EXPECT_EQ(xcptref<ProjectSummary>(vendors)->getProjectID(), 3u);
}

TEST_F(ProjectSummaryTest, ASummaryOfAnOpenProjectTakesItsIdentifierFromItsName)
{
  xcptref<SmartObject> const projects(new SmartObject());
  xcptref<WorkflowProject> const project(new WorkflowProject());
  modify(projects)->addChild("23", project);
  modify(project)->addTask(0u, xcptref<WorkflowTask>(new WorkflowTask()));
  struct Row
  {
    bool error, suspended;
    uint8_t status;
  };
  for (Row const& row : {Row{true, true, ProjectSummary::kStateWithError},
                         Row{false, true, ProjectSummary::kStateSuspended},
                         Row{false, false, ProjectSummary::kStateActive}}) {
    modify(project)->setErrorStatus(row.error);
    modify(project)->setSuspended(row.suspended);
    xcptref<ProjectSummary> const summary(new ProjectSummary());
    modify(summary)->createSummaryFor(xcptref<SmartObject>(project), nullptr, nullptr);
    EXPECT_EQ(summary->getUint8(ProjectSummary::kStatus), row.status);
    EXPECT_EQ(summary->getProjectID(), 23u);
    EXPECT_FALSE(summary->hasParentProject());
    XStringList padlocks;
    summary->getPadlockIDlist(padlocks);
    EXPECT_TRUE(padlocks.isEmpty());
    EXPECT_FALSE(summary->hasChild(WorkflowProject::kProprietaryID));
  }
}
