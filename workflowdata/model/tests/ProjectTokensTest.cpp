// Contact tokens of a project: identifiers and names of the related contacts put into texts,
// token texts and their descriptions, a token map replaced through the project, its tasks and
// actions, the primary-contact text of older projects, and the originator's name.
#include "objects/model/SmartPath.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using ProjectTokensTest = WorkflowTest;

namespace {

// A project under the default contact whose relations hold the contacts given.
xcptref<WorkflowProject> projectWith(
    std::initializer_list<std::pair<char const*, std::initializer_list<char const*>>> relations)
{
  xcptref<SmartObject> const owner(new SmartObject());
  xcptref<WorkflowProject> const project(new WorkflowProject());
  modify(owner)->addChild("P-1", project);
  modify(project)->setProjectName("Audit");
  modify(project)->addChild(WorkflowProject::kRelatedFiles, xcptref<SmartObject>(new SmartObject()));
  for (auto const& [relation, ids] : relations) {
    SmartPath const folder = project->getContactsFolderPath(relation);
    for (char const* id : ids)
      modify(project)->setNode(SmartPath(folder, id), xcptref<SmartObject>(new SmartObject()));
  }
  return project;
}

} // namespace

TEST_F(ProjectTokensTest, IdentifierTokensBecomeTheRelatedContactsJoinedByCommas)
{
  xcptref<WorkflowProject> const project =
      projectWith({{"Primary", {"C1", "C2"}}, {"Originator", {"O1"}}});
  XString text("Call #Primary# for #Originator:ContactID#, not #Manager#");
  EXPECT_TRUE(project->expandTokensIn(text));
  EXPECT_EQ(text, "Call C1,C2 for O1, not #Manager#");
  EXPECT_EQ(project->getPrimaryContactID(), "C1");

  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(project)->addTask(0u, task);
  EXPECT_EQ(task->getPrimaryContactID(), "C1");
  EXPECT_EQ(xcptref<WorkflowTask>(new WorkflowTask())->getPrimaryContactID(), "");

  xcptref<WorkflowProject> const lonely = projectWith({{"Originator", {"O1"}}});
  XString call("Call #Primary#");
  EXPECT_FALSE(lonely->expandTokensIn(call));
  EXPECT_EQ(call, "Call #Primary#");
  EXPECT_EQ(lonely->expandRelatedContactTokensIn("Primary", call), "");
  EXPECT_EQ(call, "Call ");

  XString onlyIDs("#Primary#");
  EXPECT_FALSE(project->expandContact(onlyIDs, "Primary", "Ann", "Lee"));
  EXPECT_EQ(onlyIDs, "C1,C2");
  XString named("Dear #Primary:FirstName# #Primary:LastName# (#Primary:ContactID#)");
  EXPECT_TRUE(project->expandContact(named, "Primary", "Ann", "Lee"));
  EXPECT_EQ(named, "Dear Ann Lee (C1,C2)");
}

TEST_F(ProjectTokensTest, TokensAndDescriptionsReadInTheSingularForOneContactRelations)
{
  EXPECT_EQ(WorkflowProject::GetContactToken("Primary", nullptr), "#Primary#");
  EXPECT_EQ(WorkflowProject::GetContactToken("Primary", "FirstName"), "#Primary:FirstName#");
  EXPECT_EQ(WorkflowProject::GetContactToken("Primary", ""), "#Primary:#");

  XString2XStringMap map;
  WorkflowProject::SetContactTokenValue(map, false, "Heirs", nullptr, nullptr, "A");
  WorkflowProject::SetContactTokenValue(map, false, "Heirs", nullptr, nullptr, "B");
  EXPECT_STREQ(map.lookup("#Heirs#"), "A,B");

  struct Row
  {
    char const* relation;
    char const* description;
  };
  for (Row const& row :
       {Row{"Primary", "The Contact Name of the \"Primary\" Related Contact."},
        Row{"Assigner", "The Contact Name of the \"Assigner\" Related Contact."},
        Row{"Heirs", "The Contact Name(s) of the \"Heirs\" Related Contact."}}) {
    WorkflowProject::SetContactTokenValue(map, true, row.relation, "ContactName", "Contact Name(s)",
                                          nullptr);
    EXPECT_STREQ(map.lookup(WorkflowProject::GetContactToken(row.relation, "ContactName")),
                 row.description)
        << row.relation;
  }
  WorkflowProject::SetContactTokenValue(map, true, "Heirs", nullptr, "Address(es)", nullptr);
  EXPECT_STREQ(map.lookup("#Heirs#"), "The Address(es) of the \"Heirs\" Related Contact.");
}

TEST_F(ProjectTokensTest, AMapIsReplacedThroughTheProjectItsTasksAndActionsAndTextsAreTrimmed)
{
  xcptref<WorkflowProject> const project = projectWith({});
  modify(project)->setProjectName("  Estate of #Primary#  ");
  modify(project)->setDescription("\tFor #Primary:FirstName#\n");
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName("Call #Primary#");
  xcptref<Action> const mail(new Action());
  modify(mail)->setSubjectText("Hello #Primary:FirstName#");
  modify(modify(task)->getActionsNoFail())->addChild("A1", mail);
  modify(project)->addTask(0u, task);

  XString2XStringMap map;
  map.setAt("#Primary#", "C1");
  map.setAt("#Primary:FirstName#", "Ann");
  EXPECT_TRUE(modify(project)->expandTokensInProject(map, false, false));
  EXPECT_EQ(project->getProjectName(), "Estate of C1");
  EXPECT_EQ(project->getDescription(), "For Ann");
  EXPECT_EQ(task->getTaskName(), "Call #Primary#");

  EXPECT_TRUE(modify(project)->expandTokensInProject(map, true, true));
  EXPECT_EQ(task->getTaskName(), "Call C1");
  EXPECT_EQ(mail->getSubjectText(), "Hello Ann");

  modify(project)->setProjectName(" Plain ");
  XString2XStringMap none;
  EXPECT_FALSE(modify(project)->expandTokensInProject(none, true, true));
  EXPECT_EQ(project->getProjectName(), "Plain");
}

TEST_F(ProjectTokensTest, OlderPrimaryTextsMoveAndTheOriginatorComesFromTheCreationNote)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  EXPECT_EQ(project->getPrimary(), "");
  modify(project)->convertPrimary();
  EXPECT_EQ(project->getPrimary(), "");

  // An older project, as the service sends it, keeps the text in its "Contacts" object.
  xcptref<SmartObject> const old(new SmartObject());
  modify(old)->setName("Contacts");
  modify(old)->setValue(WorkflowProject::kPrimary, "Smith, Ann");
  std::string body = "WorkflowProject 000000017\n Contacts\n";
  std::string const oldText = exported(old);
  for (size_t at = oldText.find('\n', oldText.find('\n') + 1) + 1; at < oldText.size();) {
    size_t const end = oldText.find('\n', at);
    body += "  " + oldText.substr(at, end - at + 1);
    at = end + 1;
  }
  xcptref<SmartObject> const loaded = imported(exportFile(body));
  ASSERT_TRUE(loaded && loaded->isOfType(WorkflowProject::GetType()));
  xcptref<WorkflowProject> const older(loaded);
  ASSERT_TRUE(older->getChildWithName(WorkflowProject::kContacts)) << body;
  modify(older)->convertPrimary();
  EXPECT_EQ(older->getPrimary(), "Smith, Ann");

  EXPECT_EQ(project->getOriginatorFullName(), "");
  modify(project)->addNote(ProgressNote::kTaskAssigned, PTime(), nullptr, 0.0, "bob");
  xcptref<ProgressNote> const created =
      modify(project)->addNote(ProgressNote::kProjectCreated, PTime(), nullptr, 0.0, "bob");
  modify(created)->setValue(ProgressNote::kFullName, "Bob Reed");
  EXPECT_EQ(project->getOriginatorFullName(), "Bob Reed");
  modify(modify(project)->getNotesNoFail())->deleteChild(xcptref<SmartObject>(created));
  EXPECT_EQ(project->getOriginatorFullName(), "");
}
