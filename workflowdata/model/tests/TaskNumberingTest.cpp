// A project's tasks by number: renumbering, positions with and without the tasks marked for
// deletion, lookups, translated lists, marking and removing, template values, and the mapping of
// groups and templates onto tasks and start-project actions.
#include "utility/XString2XStringMap.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TaskNumberingTest = WorkflowTest;

namespace {

// A project whose tasks have these identifier numbers and display names "Task <number>".
xcptref<WorkflowProject> projectNumbered(std::vector<uint32_t> const& numbers)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  for (uint32_t number : numbers) {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(("Task " + std::to_string(number)).c_str());
    modify(project)->addTask(number, task);
  }
  return project;
}

std::string nameOf(xcptref<SmartObject> const& obj)
{
  if (!obj)
    return "(none)";
  XString name;
  obj->getName(name);
  return name.getConst();
}

void mark(xcptref<WorkflowProject> const& project, char const* id)
{
  modify(project->getTaskWithName(id))->setValue(WorkflowTask::kToDelete, true);
}

// Opens the protected mapping operations to the tests.
class MappingProject : public WorkflowProject
{
public:
  using WorkflowProject::changeActionMapping;
  using WorkflowProject::changeTaskMapping;
};

} // namespace

TEST_F(TaskNumberingTest, RenumbersFromTheGivenNumberInOrder)
{
  xcptref<WorkflowProject> const project = projectNumbered({0, 5, 7});
  modify(xcptref<WorkflowTask>(project->getTaskWithName("000000005")))->setNewIDrequired(true);
  EXPECT_EQ(modify(project)->setTaskIDs(100), 103u);
  XStringList ids;
  project->getTaskIDs(ids);
  EXPECT_EQ(entriesOf(ids), (std::vector<std::string>{"000000100", "000000101", "000000102"}));
  std::vector<std::string> names;
  for (char const* id : {"000000100", "000000101", "000000102"}) {
    xcptref<WorkflowTask> const task(project->getTaskWithName(id));
    names.emplace_back(task->getTaskName().getConst());
    EXPECT_FALSE(task->isNewIDrequired());
    EXPECT_EQ(task->getParent(2), project);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Task 0", "Task 5", "Task 7"}));

  EXPECT_EQ(modify(projectNumbered({}))->setTaskIDs(100), 100u);
  xcptref<WorkflowProject> const empty = projectNumbered({});
  modify(empty)->getTasksNoFail();
  EXPECT_EQ(modify(empty)->setTaskIDs(100), 100u);
}

TEST_F(TaskNumberingTest, CountsPositionsWithAndWithoutMarkedTasks)
{
  xcptref<WorkflowProject> const project = projectNumbered({0, 1, 2});
  mark(project, "000000001");
  EXPECT_TRUE(project->hasMarkedTasks());
  EXPECT_EQ(nameOf(project->getTaskAtPosition(1, false)), "000000002");
  EXPECT_EQ(nameOf(project->getTaskAtPosition(1, true)), "000000001");
  EXPECT_EQ(nameOf(project->getTaskAtPosition(2, false)), "(none)");
  EXPECT_EQ(nameOf(project->getTaskAtPosition(3, true)), "(none)");
  EXPECT_EQ(project->getTaskPosition("000000001", false), -1);
  EXPECT_EQ(project->getTaskPosition("000000001", true), 1);
  EXPECT_EQ(project->getTaskPosition("000000002", false), 1);
  EXPECT_EQ(project->getTaskPosition("", true), -1);
  EXPECT_EQ(project->getTaskPosition(nullptr, true), -1);
  EXPECT_EQ(project->getTaskPosition("000000009", true), -1);

  xcptref<WorkflowProject> const none = projectNumbered({});
  EXPECT_EQ(nameOf(none->getTaskAtPosition(0, true)), "(none)");
  EXPECT_EQ(none->getTaskPosition("000000000", true), -1);
  EXPECT_FALSE(none->hasMarkedTasks());
}

TEST_F(TaskNumberingTest, FindsTasksByNameAssignmentAndAction)
{
  xcptref<WorkflowProject> const project = projectNumbered({0, 1, 2, 3});
  auto task = [&](char const* id) { return xcptref<WorkflowTask>(project->getTaskWithName(id)); };
  modify(task("000000000"))->assignToIndividual("bob", nullptr, nullptr);
  modify(task("000000000"))->setStatus(WorkflowTask::kClosed);
  modify(task("000000001"))->assignToGroup("Lawyers", "Legal");
  modify(task("000000001"))->setStatus(WorkflowTask::kAssigned);
  modify(task("000000002"))->assignToIndividual("alice", nullptr, nullptr);
  modify(task("000000002"))->setStatus(WorkflowTask::kAssigned);
  modify(task("000000003"))->assignToIndividual("bob", nullptr, nullptr);
  modify(task("000000003"))->setStatus(WorkflowTask::kAssigned);
  modify(task("000000003"))->setTaskName("Task 1");
  xcptref<Action> const transfer(new Action());
  modify(transfer)->setActionType(Action::kTransferTask);
  modify(transfer)->setStartTime(Action::kOn);
  modify(modify(task("000000002"))->getActionsNoFail())->addChild("1", transfer);

  EXPECT_EQ(nameOf(project->getWithTaskName("Task 1")), "000000001");
  EXPECT_EQ(nameOf(project->getWithTaskName("task 1")), "(none)");
  EXPECT_EQ(nameOf(project->getTaskWithName("000000002")), "000000002");
  EXPECT_EQ(nameOf(project->getTaskWithName("000000002~Actions")), "(none)");
  EXPECT_EQ(nameOf(project->getTaskWithName(nullptr)), "(none)");
  EXPECT_EQ(nameOf(project->getFirstAssignedTask(nullptr)), "000000002");
  EXPECT_EQ(nameOf(project->getFirstAssignedTask("bob")), "000000003");
  EXPECT_EQ(nameOf(project->getFirstAssignedTask("carol")), "(none)");
  EXPECT_EQ(nameOf(project->getTaskWithActionOfType(Action::kTransferTask, -1)), "000000002");
  EXPECT_EQ(nameOf(project->getTaskWithActionOfType(Action::kTransferTask, Action::kOn)), "000000002");
  EXPECT_EQ(nameOf(project->getTaskWithActionOfType(Action::kTransferTask, Action::kImmediately)), "(none)");
  EXPECT_EQ(nameOf(project->getTaskWithActionOfType(Action::kClose, -1)), "(none)");
}

TEST_F(TaskNumberingTest, TranslatesListsAndDropsWhatNamesNoTask)
{
  xcptref<WorkflowProject> const project = projectNumbered({1});
  modify(xcptref<WorkflowTask>(project->getTaskWithName("000000001")))->setTaskName("Review");
  XStringList names = listOf({"000000001", "999999999"});
  project->replaceObjectNamesWithTaskNames(names);
  EXPECT_EQ(entriesOf(names), (std::vector<std::string>{"Review"}));

  xcptref<WorkflowProject> const three = projectNumbered({0, 4, 8});
  mark(three, "000000004");
  // Positions count every task; text that is no number reads as position 0.
  XStringList positions = listOf({"2", "x", "3", "-1", "1"});
  three->replaceTaskPositionsWithObjectNames(positions);
  EXPECT_EQ(entriesOf(positions), (std::vector<std::string>{"000000008", "000000000", "000000004"}));
}

TEST_F(TaskNumberingTest, MarksAndRemovesTasks)
{
  xcptref<WorkflowProject> const project = projectNumbered({0, 1, 2, 3});
  modify(xcptref<WorkflowTask>(project->getTaskWithName("000000002")))->setNewIDrequired(true);
  XStringList const chosen = listOf({"000000001", "000000002", "000000042"});
  modify(project)->markTasksForDelete(SmartObject::CreateCollectionFrom(chosen));
  EXPECT_FALSE(project->getTaskWithName("000000000")->getBoolean(WorkflowTask::kToDelete, false));
  EXPECT_TRUE(project->getTaskWithName("000000001")->getBoolean(WorkflowTask::kToDelete, false));

  auto ids = [&] {
    XStringList list;
    project->getTaskIDs(list);
    return entriesOf(list);
  };
  // Only the new marked task goes; the other keeps its mark.
  modify(project)->removeMarkedTasks(true);
  EXPECT_EQ(ids(), (std::vector<std::string>{"000000000", "000000001", "000000003"}));
  EXPECT_TRUE(project->hasMarkedTasks());
  project->deleteMarkedTasks();
  EXPECT_EQ(ids(), (std::vector<std::string>{"000000000", "000000003"}));
  EXPECT_FALSE(project->hasMarkedTasks());

  modify(project)->deleteTasks(SmartObject::CreateCollectionFrom(listOf({"000000003", "nothing"})));
  EXPECT_EQ(ids(), (std::vector<std::string>{"000000000"}));
  modify(project)->deleteTasks(nullptr);
  modify(project)->markTasksForDelete(nullptr);

  // A selection may hold the tasks themselves, linked under other names.
  xcptref<SmartObject> const selection(new SmartObject());
  modify(selection)->addChild("row 1", project->getTaskWithName("000000000"));
  modify(project)->markTasksForDelete(selection);
  EXPECT_TRUE(project->hasMarkedTasks());

  for (char const* name : {"A", "B"})
    modify(project)->addAction(name, xcptref<Action>(new Action()));
  modify(project)->deleteActions(SmartObject::CreateCollectionFrom(listOf({"B"})));
  EXPECT_EQ(project->getNumActions(false), 1u);
  EXPECT_TRUE(project->getActions()->hasChild("A"));
  xcptref<WorkflowProject> const bare = projectNumbered({});
  modify(bare)->deleteActions(SmartObject::CreateCollectionFrom(listOf({"A"})));
  EXPECT_FALSE(bare->getActions());
}

TEST_F(TaskNumberingTest, RemovesTheTemplateValues)
{
  xcptref<WorkflowProject> const project = projectNumbered({0, 1});
  {
    xcptref<WorkflowProject>::WriteAccess p(project);
    p->setValue(WorkflowProject::kDueDaysAfter, uint32_t(10));
    p->incrementSharedIndex();
    p->setValue(WorkflowProject::kPendingProjectName, "Next audit");
    p->setValue(WorkflowProject::kPerpetual, true);
  }
  xcptref<WorkflowTask> const first(project->getTaskWithName("000000000"));
  {
    xcptref<WorkflowTask>::WriteAccess t(first);
    t->setValue(WorkflowTask::kDueDaysAfter, uint32_t(3));
    t->setValue(WorkflowTask::kShowShared, true);
    t->incrementSharedIndex();
    t->setAsShared("000000099");
  }
  modify(project)->removeTemplateChildren();
  for (char const* gone : {WorkflowProject::kDueDaysAfter, WorkflowProject::kSharedIndex,
                           WorkflowProject::kPendingProjectName})
    EXPECT_FALSE(project->hasChild(gone)) << gone;
  EXPECT_TRUE(project->hasChild(WorkflowProject::kPerpetual));
  for (char const* gone : {WorkflowTask::kDueDaysAfter, WorkflowTask::kShowShared, WorkflowTask::kSharedIndex})
    EXPECT_FALSE(first->hasChild(gone)) << gone;
  EXPECT_TRUE(first->isShared());
}

TEST_F(TaskNumberingTest, MapsGroupsOntoTasks)
{
  xcptref<MappingProject> const project(new MappingProject());
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->assignToIndividual("alice", nullptr, nullptr);
  XString group;
  XString department;

  project->changeTaskMapping(task, "All Office-Wide Groups~Everyone");
  EXPECT_TRUE(task->getAssignedGroup(group, department));
  EXPECT_EQ(group, "Everyone");
  EXPECT_EQ(department, "");
  EXPECT_FALSE(xcptref<GroupAssignee>(task->getChildWithName(WorkflowTask::kAssignee))->isDepartmentalGroup());

  project->changeTaskMapping(task, "Legal~Lawyers");
  EXPECT_TRUE(task->getAssignedGroup(group, department));
  EXPECT_EQ(group, "Lawyers");
  EXPECT_EQ(department, "Legal");

  project->changeTaskMapping(task, nullptr);
  EXPECT_EQ(task->getAssignedTo(false), "Lawyers");
}

TEST_F(TaskNumberingTest, MapsTemplatesAndGroupsOntoStartProjectActions)
{
  xcptref<MappingProject> const project(new MappingProject());
  XString2XStringMap templates;
  templates.setAt("Audit", "Finance");
  XString2XStringMap groups;
  groups.setAt("Legal~Lawyers", "All Office-Wide Groups~Counsel");
  groups.setAt("All Office-Wide Groups~Everyone", "Sales~Sales team");

  auto startAction = [](char const* selected, uint8_t option, char const* primary) {
    xcptref<Action> const action(new Action());
    xcptref<Action>::WriteAccess a(action);
    a->setActionType(Action::kStartProject);
    a->setSelectedTemplate(selected);
    a->setStartProjectPrimaryOption(option);
    a->setStartProjectPrimaryName(primary);
    return action;
  };

  xcptref<Action> const departmental = startAction("All Departments\nOld\nAudit\n", 2, "Departments\nLegal\nLawyers");
  project->changeActionMapping(departmental, templates, groups);
  EXPECT_EQ(departmental->getSelectedTemplate(), "All Departments\nFinance\nAudit\n");
  EXPECT_EQ(departmental->getStartProjectPrimaryName(), "Groups\nCounsel");

  xcptref<Action> const officeWide = startAction("All Departments\nOld\nPayroll", 2, "Groups\nEveryone");
  project->changeActionMapping(officeWide, templates, groups);
  EXPECT_EQ(officeWide->getSelectedTemplate(), "All Departments\nOld\nPayroll");
  EXPECT_EQ(officeWide->getStartProjectPrimaryName(), "Departments\nSales\nSales team");

  // The group is mapped only for the primary option 2; no other kind of action changes.
  xcptref<Action> const otherOption = startAction("All Departments\nOld\nAudit", 1, "Groups\nEveryone");
  project->changeActionMapping(otherOption, templates, groups);
  EXPECT_EQ(otherOption->getSelectedTemplate(), "All Departments\nFinance\nAudit\n");
  EXPECT_EQ(otherOption->getStartProjectPrimaryName(), "Groups\nEveryone");

  xcptref<Action> const delivery = startAction("All Departments\nOld\nAudit", 2, "Groups\nEveryone");
  modify(delivery)->setActionType(Action::kDelivery);
  project->changeActionMapping(delivery, templates, groups);
  EXPECT_EQ(delivery->getSelectedTemplate(), "All Departments\nOld\nAudit");
  EXPECT_EQ(delivery->getStartProjectPrimaryName(), "Groups\nEveryone");

  xcptref<Action> const unknown = startAction("Audit", 2, "Contacts\nC1");
  project->changeActionMapping(unknown, templates, groups);
  EXPECT_EQ(unknown->getSelectedTemplate(), "Audit");
  EXPECT_EQ(unknown->getStartProjectPrimaryName(), "Contacts\nC1");
}
