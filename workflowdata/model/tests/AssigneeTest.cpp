// The assignees of a task: what each kind answers, and their export form.
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct AssigneeCase
{
  char const* what;
  std::function<xcptref<Assignee>()> make;
  char const* text;
  bool individual;
  bool group;
  bool contact;
  bool wasContact;
  char const* groupName;  // with the department, what getGroup fills in; null: it returns false
  char const* department;
};

xcptref<Assignee> withValue(xcptref<Assignee> assignee, char const* name, char const* value)
{
  modify(assignee)->setValue(name, value);
  return assignee;
}

} // namespace

TEST(AssigneeTest, EachKindAnswersForItself)
{
  AssigneeCase const cases[] = {
      {"nobody", [] { return xcptref<Assignee>(new Assignee()); }, "", false, false, false, false, nullptr, nullptr},
      {"a member", [] { return xcptref<Assignee>(new IndividualAssignee("alice")); }, "alice", true, false,
       false, false, nullptr, nullptr},
      {"a member chosen through a contact",
       [] { return withValue(new IndividualAssignee("alice"), AnyContactAssignee::kContactID, "C1"); }, "alice",
       true, false, false, true, nullptr, nullptr},
      {"a member with an empty contact identifier",
       [] { return withValue(new IndividualAssignee("alice"), AnyContactAssignee::kContactID, ""); }, "alice",
       true, false, false, false, nullptr, nullptr},
      {"an unnamed member", [] { return xcptref<Assignee>(new IndividualAssignee(nullptr)); }, "", true, false,
       false, false, nullptr, nullptr},
      {"a departmental group", [] { return xcptref<Assignee>(new GroupAssignee("Sales team", "Sales")); },
       "Sales team", false, true, false, false, "Sales team", "Sales"},
      {"an office-wide group", [] { return xcptref<Assignee>(new GroupAssignee("Everyone", nullptr)); },
       "Everyone", false, true, false, false, "Everyone", ""},
      {"a contact not known as a member", [] { return xcptref<Assignee>(new AnyContactAssignee("C2", "Carol")); },
       "", false, false, true, false, nullptr, nullptr},
      {"a contact known as a member",
       [] { return withValue(new AnyContactAssignee("C2", "Carol"), AnyContactAssignee::kIndividual, "carol"); },
       "carol", true, false, true, false, nullptr, nullptr},
  };
  for (AssigneeCase const& c : cases) {
    SCOPED_TRACE(c.what);
    xcptref<Assignee> const assignee = c.make();
    xcptref<SmartObject> const project(new SmartObject());
    EXPECT_EQ(assignee->getAssignee(), c.text);
    EXPECT_EQ(assignee->getAssignee(project), c.text);
    EXPECT_EQ(assignee->isIndividual(project, nullptr), c.individual);
    EXPECT_EQ(assignee->isGroup(nullptr, nullptr), c.group);
    EXPECT_EQ(assignee->isContact(), c.contact);
    EXPECT_EQ(assignee->wasContact(), c.wasContact);
    XString group("unchanged");
    XString department("unchanged");
    EXPECT_EQ(assignee->getGroup(nullptr, group, department), c.groupName != nullptr);
    EXPECT_EQ(group, c.groupName ? c.groupName : "unchanged");
    EXPECT_EQ(department, c.department ? c.department : "unchanged");
  }
}

TEST(AssigneeTest, AGroupKnowsItsDepartmentAndAContactItsValues)
{
  xcptref<GroupAssignee> const sales(new GroupAssignee("Sales team", "Sales"));
  EXPECT_TRUE(sales->isDepartmentalGroup());
  EXPECT_EQ(sales->getDepartment(), "Sales");
  EXPECT_FALSE(xcptref<GroupAssignee>(new GroupAssignee("Everyone", ""))->isDepartmentalGroup());

  // A null name stores no "ContactName"; a null identifier stores an empty one.
  xcptref<AnyContactAssignee> const unnamed(new AnyContactAssignee(nullptr, nullptr));
  EXPECT_TRUE(unnamed->hasChild(AnyContactAssignee::kContactID));
  EXPECT_FALSE(unnamed->hasChild(AnyContactAssignee::kContactName));
  xcptref<AnyContactAssignee> const carol(new AnyContactAssignee("C2", "Carol"));
  EXPECT_EQ(carol->getContactID(), "C2");
  EXPECT_EQ(carol->getContactName(), "Carol");
}

TEST(AssigneeTest, AssigneesExportTheirFieldsAndImportAsClones)
{
  xcptref<Assignee> const group(new GroupAssignee("Sales team", "Sales"));
  modify(group)->setName("Assignee");
  EXPECT_EQ(exported(group), exportFile("GroupAssignee Assignee\n"
                                        " Department Sales\n"
                                        " Group Sales team\n"));
  xcptref<Assignee> const contact(new AnyContactAssignee("C2", "Carol"));
  modify(contact)->setName("Assignee");
  EXPECT_EQ(exported(contact), exportFile("AnyContactAssignee Assignee\n"
                                          " Children {\n"
                                          "  SmartStringValue ContactID\n"
                                          "   Value C2\n"
                                          "  SmartStringValue ContactName\n"
                                          "   Value Carol\n"
                                          " }\n"));
  for (xcptref<Assignee> const& assignee :
       {group, contact, withValue(new IndividualAssignee("alice"), AnyContactAssignee::kContactID, "C1")}) {
    xcptref<SmartObject> const back = reimported(assignee);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isDeepClone(assignee)) << exported(back);
  }

  // An office-wide group as old templates write it: no department.
  xcptref<SmartObject> const old = imported(exportFile("GroupAssignee Assignee\n"
                                                       " Department \n"
                                                       " Group Everyone\n"));
  ASSERT_TRUE(old && old->isOfType(GroupAssignee::GetType()));
  EXPECT_FALSE(xcptref<GroupAssignee>(old)->isDepartmentalGroup());
  EXPECT_EQ(xcptref<GroupAssignee>(old)->getAssignee(), "Everyone");
}
