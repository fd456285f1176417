// A project's documents in a real database: the paths of its folder in the related contact's
// digital file, the counts that skip documents only linked in, the padlocks taken once from the
// nearest level, the forms below a folder, the projects below an object and the department.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XStringList.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A new object of the kind, added under name to parent; the parent is returned for chaining.
template <typename T = SmartObject>
xcptref<SmartObject> put(xcptref<SmartObject> const& parent, char const* name)
{
  xcptref<SmartObject> const child(new T());
  modify(parent)->addChild(name, child);
  return child;
}

std::vector<std::string> textsOf(XStringList const& list)
{
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < list.getLength(); ++i)
    texts.emplace_back(list.getAtIndex(i));
  return texts;
}

std::vector<std::string> childNames(xcptref<SmartObject> const& object)
{
  XStringList names;
  if (object)
    object->getChildNames(names);
  return textsOf(names);
}

class ProjectFoldersTest : public WorkflowTest
{
protected:
  void SetUp() override
  {
    WorkflowTest::SetUp();
    session.connect(server.configPath().c_str(), false, nullptr);
    SmartTransaction writing(session);
    session.set("Contacts", buildContacts());
    session.set("Depts", buildDepartments());
  }

  // Contact 1234 holds the project folder "Audit 2007" with a folder of letters, a document, a
  // document of contact 77 only linked in, and the contacts folder naming 1234 as primary; the
  // default contact holds the folder of a project without a primary contact. Padlocks hang at
  // three levels; "Gone" has lost its parent.
  xcptref<SmartObject> buildContacts()
  {
    xcptref<SmartObject> const contacts(new SmartObject());
    xcptref<SmartObject> const other = put(contacts, "77");
    xcptref<SmartObject> const foreign = put<DigitalItem>(put(other, "Documents"), "linked.doc");

    contact = put(contacts, "1234");
    xcptref<SmartObject> const keys = put(contact, "Keys");
    for (char const* name : {"Lock A", "Lock B", "Lock C", "Gone"})
      put(keys, name);

    xcptref<SmartObject> const root = put(contact, WorkflowProject::kRelatedFiles);
    xcptref<SmartObject> const projects = put<DigitalFolder>(put(root, "Folders"), "Projects");
    xcptref<SmartObject> const audit = put<DigitalFolder>(put(projects, "Folders"), "Audit 2007");
    xcptref<SmartObject> const auditFolders = put(audit, "Folders");
    put<DigitalItem>(put(put<DigitalFolder>(auditFolders, "Letters"), "Items"), "a.doc");
    xcptref<SmartObject> const primary =
        put<DigitalFolder>(put(put<DigitalFolder>(auditFolders, "Contacts"), "Folders"), "Primary");
    modify(put(primary, "Items"))->addChild("1234", contact);
    xcptref<SmartObject> const items = put(audit, "Items");
    put<DigitalItem>(items, "plan.doc");
    modify(items)->addChild("linked.doc", foreign);

    auto link = [&](xcptref<SmartObject> const& padlocks, std::initializer_list<char const*> names) {
      for (char const* name : names)
        modify(padlocks)->addChild(name, keys->getChildWithName(name));
    };
    link(put(audit, "Padlocks"), {"Gone", "Lock A"});
    link(put(projects, "Padlocks"), {"Lock B"});
    link(put(root, "Padlocks"), {"Gone", "Lock A", "Lock C"});
    modify(keys->getChildWithName("Gone"))->makeOrphan();

    xcptref<SmartObject> const forms = put<DigitalFolder>(root->getChildWithName("Folders"), "Forms");
    put<DigitalItem>(put(forms, "Items"), "Intake");
    put<DigitalItem>(put(put<DigitalFolder>(put(forms, "Folders"), "Tax"), "Items"), "W2");

    defaultContact = put(contacts, "DefaultContact");
    put(defaultContact, WorkflowProject::kRelatedFiles);
    return contacts;
  }

  // Department Legal (under Depts) stores the project Audit-17, with the sub-project Sub-1
  // nested in it, and the default contact's project P-9.
  xcptref<SmartObject> buildDepartments()
  {
    xcptref<SmartObject> const depts(new SmartObject());
    xcptref<SmartObject> const legal = put(depts, "Legal");
    modify(legal)->setValue(WorkflowProject::kManager, "Ann");
    xcptref<SmartObject> const active = put(put(legal, "Workflow"), "Active");
    audit = put<WorkflowProject>(active, "Audit-17");
    modify(xcptref<WorkflowProject>(audit))->setProjectName("Audit 2007");
    modify(audit)->addChild(WorkflowProject::kRelatedFiles,
                            contact->getChildWithName(WorkflowProject::kRelatedFiles));
    put<WorkflowProject>(audit, "Sub-1");
    xcptref<SmartObject> const p9 = put<WorkflowProject>(active, "P-9");
    modify(xcptref<WorkflowProject>(p9))->setProjectName("Estate");
    modify(p9)->addChild(WorkflowProject::kRelatedFiles,
                         defaultContact->getChildWithName(WorkflowProject::kRelatedFiles));
    return depts;
  }

  xcptref<WorkflowProject> stored(char const* name)
  {
    return xcptref<WorkflowProject>(
        session.getObject((std::string("Depts~Legal~Workflow~Active~") + name).c_str()));
  }

  OdbServer server;
  SmartManager session;
  xcptref<SmartObject> contact;
  xcptref<SmartObject> defaultContact;
  xcptref<SmartObject> audit;
};

} // namespace

TEST_F(ProjectFoldersTest, PathsNameTheProjectFolderInThePrimaryOrTheDefaultContactsFile)
{
  xcptref<WorkflowProject> const project = stored("Audit-17");
  ASSERT_TRUE(project);
  EXPECT_TRUE(project->isUnderContact("1234"));
  EXPECT_FALSE(project->isUnderDefaultContact());
  EXPECT_EQ(project->getDigitalProjectPath(),
            "RelatedFiles~Folders~Projects~Folders~Audit 2007");
  EXPECT_EQ(project->getContactsFolderPath(nullptr),
            "RelatedFiles~Folders~Projects~Folders~Audit 2007~Folders~Contacts~Folders");
  EXPECT_EQ(project->getContactsFolderPath("1234"),
            "RelatedFiles~Folders~Projects~Folders~Audit 2007~Folders~Contacts~Folders~"
                        "1234~Items");
  EXPECT_EQ(project->getPrimaryItemsPath(),
            "RelatedFiles~Folders~Projects~Folders~Audit 2007~Folders~Contacts~Folders~"
                        "Primary~Items");
  EXPECT_EQ(project->getPrimaryContactID(), "1234");
  XStringList relations;
  project->getRelatedContacts(relations);
  EXPECT_EQ(textsOf(relations), std::vector<std::string>{"Primary"});
  DigitalFilePath const related = project->getRelatedItemsPath();
  EXPECT_EQ(related.getContactID(), "1234");
  EXPECT_EQ(related.getFolderPath(), "Projects~Audit 2007");

  xcptref<WorkflowProject> const p9 = stored("P-9");
  ASSERT_TRUE(p9);
  EXPECT_TRUE(p9->isUnderDefaultContact());
  EXPECT_EQ(p9->getDigitalProjectPath(), "RelatedFiles~Folders~Projects~Folders~P-9");
  EXPECT_EQ(p9->getPrimaryContactID(), "");
  DigitalFilePath const fallback = p9->getRelatedItemsPath();
  EXPECT_EQ(fallback.getContactID(), "DefaultContact");
  EXPECT_EQ(fallback.getFolderPath(), "Projects~P-9");
}

TEST_F(ProjectFoldersTest, CountingSkipsWhatIsOnlyLinkedIntoTheProjectFolder)
{
  unsigned long folders = 99;
  unsigned long files = 99;
  stored("Audit-17")->getNumRelatedFoldersAndFiles(folders, files);
  // Letters, Contacts and Primary; a.doc and plan.doc, not linked.doc nor the contact itself.
  EXPECT_EQ(folders, 3ul);
  EXPECT_EQ(files, 2ul);

  folders = files = 99;
  stored("P-9")->getNumRelatedFoldersAndFiles(folders, files);
  EXPECT_EQ(folders, 0ul);
  EXPECT_EQ(files, 0ul);
}

TEST_F(ProjectFoldersTest, PadlocksAreTakenOnceFromTheNearestLevelAndLostOnesArePruned)
{
  xcptref<SmartObject> padlocks;
  {
    SmartTransaction writing(session);
    padlocks = modify(stored("Audit-17"))->getProjectPadlocks();
  }
  ASSERT_TRUE(padlocks);
  EXPECT_FALSE(padlocks->hasParent());
  EXPECT_EQ(childNames(padlocks), (std::vector<std::string>{"Lock A", "Lock B", "Lock C"}));
  EXPECT_EQ(padlocks->getChildWithName("Lock A"),
            session.getObject("Contacts~1234~Keys~Lock A"));

  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  char const* const root = "Contacts~1234~RelatedFiles";
  EXPECT_EQ(childNames(other.getObject((std::string(root) + "~Padlocks").c_str())),
            (std::vector<std::string>{"Lock A", "Lock C"}));
  EXPECT_EQ(childNames(other.getObject(
                (std::string(root) + "~Folders~Projects~Folders~Audit 2007~Padlocks").c_str())),
            std::vector<std::string>{"Lock A"});
}

TEST_F(ProjectFoldersTest, FormsInSubFoldersAndNestedProjectsAreListed)
{
  XStringList paths("stale");
  WorkflowProject::GetFormPaths(session.getObject("Contacts~1234~RelatedFiles"), paths);
  EXPECT_EQ(textsOf(paths), (std::vector<std::string>{"Folders~Forms~Folders~Tax~Items~W2",
                                                       "Folders~Forms~Items~Intake"}));
  WorkflowProject::GetFormPaths(session.getObject("Contacts~DefaultContact~RelatedFiles"), paths);
  EXPECT_TRUE(paths.isEmpty());

  XStringList names("stale");
  WorkflowProject::GetAllProjectNamesFrom(session.getObject("Depts"), names);
  EXPECT_EQ(textsOf(names), (std::vector<std::string>{"Audit-17", "Sub-1", "P-9"}));
  WorkflowProject::GetAllProjectNamesFrom(nullptr, names);
  EXPECT_TRUE(names.isEmpty());
}

TEST_F(ProjectFoldersTest, TheDepartmentLiesThreeLevelsUpAndNamesItsManager)
{
  xcptref<WorkflowProject> const project = stored("Audit-17");
  EXPECT_EQ(project->getDepartmentName(), "Legal");
  EXPECT_EQ(project->getManagerFromDepartment(), "Ann");
  EXPECT_TRUE(project->isWithin("Depts"));

  xcptref<WorkflowProject> const loose(new WorkflowProject());
  EXPECT_EQ(loose->getManagerFromDepartment(), "");
  EXPECT_FALSE(loose->isWithin(""));
}

TEST_F(ProjectFoldersTest, ASummaryTakesTheProjectsStateMarksPadlocksAndPrimaryNames)
{
  xcptref<ProjectSummary> const summary(new ProjectSummary());
  xcptref<ProjectSummary> const given(new ProjectSummary());
  {
    SmartTransaction writing(session);
    modify(contact)->setValue(Contact::kFirstName, "Ann");
    modify(contact)->setValue(Contact::kLastName, "Lee");
    modify(contact)->setValue(Contact::kNickname, "Annie");
    modify(contact)->setValue(Contact::kMember, "ann.lee");
    xcptref<WorkflowProject> const project = stored("Audit-17");
    modify(project)->setValue(WorkflowProject::kPerpetual, true);
    modify(project)->setValue(WorkflowProject::kSharedIndex, int32_t(1));
    modify(project)->setValue(WorkflowProject::kSubProjectOf, "9");
    modify(project)->setValue(WorkflowProject::kProprietaryID, "X-1");
    modify(project)->setValue(WorkflowProject::kDueDate, uint32_t(kNow));
    modify(summary)->createSummaryFor(xcptref<SmartObject>(project), "17", nullptr);
    modify(given)->createSummaryFor(xcptref<SmartObject>(project), "18", "4");
    // Anything but a project leaves the summary as it is.
    modify(given)->createSummaryFor(contact, "19", "5");
    modify(given)->createSummaryFor(nullptr, "19", "5");
  }
  // No open task: closed, perpetual and shared.
  EXPECT_EQ(summary->getUint8(ProjectSummary::kStatus), 15);
  EXPECT_EQ(summary->getProjectID(), 17u);
  EXPECT_EQ(summary->getParentProjectID(), 9u);
  EXPECT_EQ(summary->getProjectName(), "Audit 2007");
  EXPECT_EQ(summary->getDueDate().getUTC(), kNow);
  EXPECT_FLOAT_EQ(summary->getFloat(ProjectSummary::kPercentComplete), 100.0f);
  XStringList padlocks;
  summary->getPadlockIDlist(padlocks);
  EXPECT_EQ(textsOf(padlocks), (std::vector<std::string>{"Lock A", "Lock B", "Lock C"}));
  EXPECT_EQ(summary->getXString(ProjectSummary::kPrimaryFirstName, ""), "Ann");
  EXPECT_EQ(summary->getXString(ProjectSummary::kPrimaryLastName, ""), "Lee");
  EXPECT_EQ(summary->getXString(ProjectSummary::kPrimaryNickName, ""), "Annie");
  EXPECT_EQ(summary->getPrimaryMemberName(), "ann.lee");
  EXPECT_EQ(summary->getXString(WorkflowProject::kProprietaryID, ""), "X-1");
  EXPECT_FALSE(summary->hasParent());
  EXPECT_EQ(given->getProjectID(), 18u);
  EXPECT_EQ(given->getParentProjectID(), 4u);
}
