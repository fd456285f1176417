// The workflow manager's options in a real database: their paths, typed values read with
// another type than they were written, the department, template, view and project-details
// settings, and the clipboards and ready actions.
#include "messengerdata/tests/MessengerTestSupport.h"
#include "network/ServerComm.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartTransaction.h"
#include "profiles/ProfilerRoot.h"
#include "session/tests/SessionTestSupport.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using VZ = VedureraZeraruv;

namespace {

class WorkflowOptionsTest : public SessionDatabaseTest
{
protected:
  void SetUp() override
  {
    SessionDatabaseTest::SetUp();
    MakeMember(session, "jo");
  }

  // The type of what is stored at the option.
  std::string storedType(char const* option, char const* branch = nullptr)
  {
    SmartData value;
    session.get(VZ::GetOptionPath("jo", option, branch), value);
    return value.getTypeAsString();
  }

  static std::vector<std::string> keysOf(xcptref<SmartObject> const& node)
  {
    XStringList names;
    node->getChildNames(names);
    return namesOf(names);
  }

  // A holder of actions named as given, each with its own "Subject".
  static xcptref<SmartObject> actions(std::initializer_list<char const*> names)
  {
    xcptref<SmartObject> const holder(new SmartObject());
    for (char const* name : names) {
      xcptref<SmartObject> const action(new SmartObject());
      modify(action)->setValue("Subject", name);
      modify(holder)->addChild(name, action);
    }
    return holder;
  }
};

TEST_F(WorkflowOptionsTest, TheBranchStandsBetweenOptionsAndTheOptionsName)
{
  SmartPath const options(ProfilerRoot::GetProfileEntityPath("jo"), "VedureraZeraruv", "Options");
  EXPECT_EQ(VZ::GetOptionPath("jo", nullptr, nullptr), options);
  EXPECT_EQ(VZ::GetOptionPath("jo", "Height", nullptr), SmartPath(options, "Height"));
  EXPECT_EQ(VZ::GetOptionPath("jo", "Height", "ProjectDetails"), SmartPath(options, "ProjectDetails", "Height"));
  EXPECT_EQ(VZ::GetOptionPath("jo", nullptr, "ProjectDetails"), SmartPath(options, "ProjectDetails"));

  VZ::SetOption(session, "jo", VZ::kHeight, uint32_t(500), "ProjectDetails");
  EXPECT_EQ(VZ::GetUint32Option(session, "jo", VZ::kHeight, 465, "ProjectDetails"), 500u);
  EXPECT_EQ(VZ::GetUint32Option(session, "jo", VZ::kHeight, 465, nullptr), 465u);
  EXPECT_EQ(VZ::GetUint32Option(session, "bob", VZ::kHeight, 465, "ProjectDetails"), 465u);
}

TEST_F(WorkflowOptionsTest, FlagsWrittenAsNumbersReadAsBooleans)
{
  bool flags[5];
  VZ::GetProjectViewInfo(session, "jo", flags[0], flags[1], flags[2], flags[3], flags[4]);
  EXPECT_THAT(flags, ElementsAre(true, true, true, false, true));
  VZ::SetOption(session, "jo", VZ::kViewActive, uint32_t(0), nullptr);
  VZ::SetOption(session, "jo", VZ::kViewClosed, uint32_t(1), nullptr);
  VZ::SetOption(session, "jo", VZ::kViewPerpetual, false, nullptr);
  VZ::GetProjectViewInfo(session, "jo", flags[0], flags[1], flags[2], flags[3], flags[4]);
  EXPECT_THAT(flags, ElementsAre(false, true, true, true, false));
  EXPECT_EQ(storedType(VZ::kViewClosed), "Uint32");

  // A flag written as a boolean reads as a number too.
  VZ::SetOption(session, "jo", VZ::kOptionShowQuickTaskArea, true, nullptr);
  EXPECT_EQ(VZ::GetUint32Option(session, "jo", VZ::kOptionShowQuickTaskArea, 0, nullptr), 1u);
  EXPECT_EQ(VZ::GetUint32Option(session, "jo", VZ::kOptionTaskHiliting, 1, nullptr), 1u);
  EXPECT_EQ(VZ::GetXStringOption(session, "jo", VZ::kLinkTokenName, "Click Here", VZ::kLinkTokenOptions), "Click Here");
}

TEST_F(WorkflowOptionsTest, DepartmentAndTemplateSettings)
{
  XString department("old");
  EXPECT_TRUE(VZ::GetDepartment(session, "jo", department));
  EXPECT_EQ(department, "");
  VZ::SaveDepartment(session, "jo", "Tax", false);
  EXPECT_FALSE(VZ::GetDepartment(session, "jo", department));
  EXPECT_EQ(department, "Tax");
  EXPECT_EQ(storedType(VZ::kOptionVendor), "Uint32");

  // The built-in address until one is saved.
  EXPECT_EQ(VZ::GetTemplateAddress(session, "jo"), "All Departments~General");
  EXPECT_TRUE(VZ::GetTemplateDepartment(session, "jo", department));
  EXPECT_EQ(department, "General");
  struct
  {
    char const* address;
    bool underDepartments;
    char const* department;
  } const rows[] = {
      {"All Departments", true, ""},
      {"All Departments~Estates~Wills", true, "Estates"},
      {"All Vendors~Acme", false, "Acme"},
      {"Tax", false, ""},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.address);
    VZ::SaveTemplateAddress(session, "jo", row.address);
    EXPECT_EQ(VZ::GetTemplateAddress(session, "jo"), row.address);
    EXPECT_EQ(VZ::GetTemplateDepartment(session, "jo", department), row.underDepartments);
    EXPECT_EQ(department, row.department);
  }
  EXPECT_EQ(VZ::GetTemplateName(session, "jo"), "");
  VZ::SaveTemplateName(session, "jo", "Will & Trust");
  EXPECT_EQ(VZ::GetTemplateName(session, "jo"), "Will & Trust");

  // The built-in department is a setting.
  XString const saved = VZ::MdefaultTemplateDepartment;
  VZ::MdefaultTemplateDepartment = "Main";
  EXPECT_EQ(VZ::GetTemplateAddress(session, "bob"), "All Departments~Main");
  VZ::MdefaultTemplateDepartment = saved;
}

TEST_F(WorkflowOptionsTest, ProjectDetailsOptionsAndTheLinkTokenAddress)
{
  XString department("x");
  XString projectID("y");
  bool isDepartment = false;
  bool active = false;
  VZ::GetProjectDetailsRetrievalOptions(session, "jo", department, projectID, isDepartment, active);
  EXPECT_EQ(department, "");
  EXPECT_EQ(projectID, "");
  EXPECT_TRUE(isDepartment);
  EXPECT_TRUE(active);
  VZ::SetProjectDetailsRetrievalOptions(session, "jo", "Tax", "P9", false, true);
  VZ::GetProjectDetailsRetrievalOptions(session, "jo", department, projectID, isDepartment, active);
  EXPECT_EQ(department, "Tax");
  EXPECT_EQ(projectID, "P9");
  EXPECT_FALSE(isDepartment);
  EXPECT_EQ(storedType(VZ::kProjectDetailsIsDept, VZ::kProjectDetailsOptions), "Boolean");

  // The default link address is the service's public site, as set.
  XString const site = ServerComm::MpublicSitePort;
  for (auto const& [port, url] : {std::pair{"www.example.com:80", "https://www.example.com"},
                                  std::pair{"www.example.com", "https://www.example.com"},
                                  std::pair{"test.example.com:8080", "http://test.example.com:8080"}}) {
    ServerComm::MpublicSitePort = port;
    EXPECT_EQ(VZ::GetDefaultLinkTokenURL(), url);
  }
  ServerComm::MpublicSitePort = site;
}

TEST_F(WorkflowOptionsTest, ClipboardsHandOutCopiesOfWhatWasSavedLast)
{
  EXPECT_TRUE(VZ::GetFromActionClipboard(session, "jo").isNull());
  EXPECT_TRUE(VZ::GetFromProjectClipboard(session, "jo").isNull());
  EXPECT_EQ(VZ::GetFromTextClipboard(session, "jo"), "");

  VZ::SaveToActionClipboard(session, "jo", actions({"Call"}));
  VZ::SaveToActionClipboard(session, "jo", actions({"Mail", "Fax"}));
  xcptref<SmartObject> const copy = VZ::GetFromActionClipboard(session, "jo");
  EXPECT_THAT(keysOf(copy), ElementsAre("Fax", "Mail"));
  xcptref<SmartObject> const stored = VZ::GetSmartRefOption(session, "jo", VZ::kClipboardActions, nullptr);
  EXPECT_NE(copy, stored);
  EXPECT_EQ(copy->getXString("Fax~Subject", ""), "Fax");
  EXPECT_FALSE(copy->hasParent());

  xcptref<SmartObject> const project(new SmartObject());
  modify(project)->setValue(VZ::kLocation, "All Departments~Tax");
  modify(project)->setValue(VZ::kMove, true);
  VZ::SaveToProjectClipboard(session, "jo", project);
  EXPECT_TRUE(VZ::GetFromProjectClipboard(session, "jo")->getBoolean(VZ::kMove, false));
  VZ::ClearProjectClipboard(session, "jo");
  EXPECT_TRUE(VZ::GetFromProjectClipboard(session, "jo").isNull());

  VZ::SaveToTextClipboard(session, "jo", "Pasted text");
  EXPECT_EQ(VZ::GetFromTextClipboard(session, "jo"), "Pasted text");

  // A null object stores nothing.
  EXPECT_THROW(VZ::SaveToActionClipboard(session, "jo", nullptr), SmartException);
  EXPECT_THROW(VZ::SaveToTaskClipboard(session, "jo", nullptr), SmartException);
  EXPECT_THROW(VZ::AddToActionClipboard(session, "jo", nullptr), SmartException);
  EXPECT_THAT(keysOf(VZ::GetFromActionClipboard(session, "jo")), ElementsAre("Fax", "Mail"));
  EXPECT_TRUE(VZ::GetSmartRefOption(session, "jo", VZ::kClipboardTasks, nullptr).isNull());
}

TEST_F(WorkflowOptionsTest, TheTaskClipboardKeepsTheTasksNames)
{
  EXPECT_TRUE(VZ::GetFromTaskClipboard(session, "jo", false).isNull());
  xcptref<SmartObject> const empty = VZ::GetFromTaskClipboard(session, "jo", true);
  ASSERT_FALSE(empty.isNull());
  EXPECT_TRUE(keysOf(empty).empty());

  VZ::SaveToTaskClipboard(session, "jo", actions({"000000002", "000000001"}));
  xcptref<SmartObject> const stored = VZ::GetFromTaskClipboard(session, "jo", false);
  xcptref<SmartObject> const pasted = VZ::GetFromTaskClipboard(session, "jo", true);
  EXPECT_THAT(keysOf(pasted), ElementsAre("000000001", "000000002"));
  EXPECT_EQ(pasted->getXString("000000002~Subject", ""), "000000002");
  EXPECT_TRUE(stored->hasParent());
  EXPECT_NE(pasted->getChildWithName("000000001"), stored->getChildWithName("000000001"));
}

TEST_F(WorkflowOptionsTest, AddingToACollectionKeepsEveryStoredChild)
{
  // Into an empty option the whole copy goes, its own values included.
  xcptref<SmartObject> const first = actions({"Call"});
  modify(first)->setValue("Owner", "jo");
  VZ::AddToActionClipboard(session, "jo", first);
  xcptref<SmartObject> clipboard = VZ::GetFromActionClipboard(session, "jo");
  EXPECT_EQ(clipboard->getXString("Owner", ""), "jo");

  // Into an existing one only the children, each under a name still free.
  xcptref<SmartObject> const second = actions({"Call", "Fax"});
  modify(second)->setValue("Owner", "bob");
  VZ::AddToActionClipboard(session, "jo", second);
  clipboard = VZ::GetFromActionClipboard(session, "jo");
  EXPECT_EQ(clipboard->getXString("Owner", ""), "jo");
  EXPECT_EQ(clipboard->getXString("Call~Subject", ""), "Call");
  EXPECT_EQ(clipboard->getXString("Call_0~Subject", ""), "Call");
  EXPECT_EQ(clipboard->getXString("Fax~Subject", ""), "Fax");
  // What was added is a copy.
  EXPECT_TRUE(second->getChildWithName("Fax")->hasParent());
  xcptref<SmartObject> const stored = VZ::GetSmartRefOption(session, "jo", VZ::kClipboardActions, nullptr);
  EXPECT_NE(stored->getChildWithName("Fax"), second->getChildWithName("Fax"));
}

TEST_F(WorkflowOptionsTest, ReadyActionsAreReplacedReadAndDeletedOneByOne)
{
  EXPECT_TRUE(VZ::GetFromReadyActions(session, "jo").isNull());
  VZ::SaveToReadyActions(session, "jo", actions({"Launch1"}));
  VZ::SaveToReadyActions(session, "jo", actions({"Launch2"}));
  EXPECT_THAT(keysOf(VZ::GetFromReadyActions(session, "jo")), ElementsAre("Launch2"));
  VZ::AddToReadyActions(session, "jo", actions({"Launch3"}));
  EXPECT_THAT(keysOf(VZ::GetFromReadyActions(session, "jo")), ElementsAre("Launch2", "Launch3"));
  VZ::DeleteFromReadyActions(session, "jo", "Launch2");
  VZ::DeleteFromReadyActions(session, "jo", "Nothing");
  VZ::DeleteFromReadyActions(session, "jo", "A~B");
  EXPECT_THAT(keysOf(VZ::GetFromReadyActions(session, "jo")), ElementsAre("Launch3"));
  VZ::DeleteFromReadyActions(session, "bob", "Launch3");
}

} // namespace
