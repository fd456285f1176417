#pragma once
// What the tests of the project details panel's task area share: a panel of jo's over a project
// whose tasks a test describes (object name, task name, status, dependencies, assignee), and the
// rows of its task list by task object name.
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

class ProjectTasksTest : public ProjectsTest
{
protected:
  struct TaskSpec
  {
    char const* id;
    char const* name;
    uint8_t status = WorkflowTask::kAssigned;
    char const* dependencies = "";
    // "jo" an individual, "@Staff" a group, "=N" the same as the task at position N, "" none.
    char const* assignee = "jo";
  };

  void TearDown() override
  {
    panels.clear();
    ProjectsTest::TearDown();
  }

  ProjectDetailsPanel& make(bool templateMode, bool existing, unsigned char rights, bool fixed = false,
                            QWidget* controller = nullptr)
  {
    panels.push_back(std::make_unique<ProjectDetailsPanel>(controller, nullptr, inbox(), templateMode, false, nullptr,
                                                           existing, rights, fixed));
    ProjectDetailsPanel& made = *panels.back();
    made.mProjectName->setText(QStringLiteral("Audit"));
    return made;
  }

  // A project of the tasks, in the panel's session, shown by the panel.
  xcptref<WorkflowProject> show(ProjectDetailsPanel& panel, std::vector<TaskSpec> const& tasks)
  {
    xcptref<WorkflowProject> made;
    {
      SmartTransaction making(inbox().getDB());
      made = xcptref<WorkflowProject>(new WorkflowProject());
      modify(made)->setName("P-1");
      modify(made)->setProjectName("Audit");
      for (TaskSpec const& spec : tasks) {
        xcptref<WorkflowTask> const task(new WorkflowTask());
        modify(task)->setTaskName(spec.name);
        modify(made)->addTask(spec.id, task);
        modify(task)->setStatus(spec.status);
        if (*spec.dependencies)
          modify(task)->setValue(WorkflowTask::kDependencies, spec.dependencies);
        std::string const assignee = spec.assignee;
        if (assignee.empty())
          modify(task)->assignToNone();
        else if (assignee[0] == '@')
          modify(task)->assignToGroup(assignee.c_str() + 1, "Tax");
        else if (assignee[0] == '=')
          modify(task)->assignTo(xcptref<Assignee>(new SameAsAssignee(uint32_t(std::stoul(assignee.substr(1))))));
        else
          modify(task)->assignToIndividual(assignee.c_str(), "", "");
      }
    }
    panel.setProject(made);
    panel.loadTasks(made);
    return made;
  }

  static xcptref<WorkflowTask> taskOf(ProjectDetailsPanel& panel, char const* id)
  {
    return xcptref<WorkflowTask>(panel.getProject()->getTaskWithName(id));
  }

  static LegacyListViewItem* rowOf(ProjectDetailsPanel& panel, char const* id)
  {
    return panel.mTaskList->getItemWithSmartName(id);
  }

  // The list's selection becomes exactly the rows of these tasks.
  static void select(ProjectDetailsPanel& panel, std::vector<char const*> const& ids)
  {
    panel.mTaskList->clearSelection();
    for (char const* id : ids) {
      LegacyListViewItem* const row = rowOf(panel, id);
      ASSERT_NE(row, nullptr) << id;
      panel.mTaskList->setSelected(row, true);
    }
  }

  // The object names of the tasks in the project, in their order, marked ones included.
  static std::vector<std::string> taskIDs(xcptref<WorkflowProject> const& project)
  {
    XStringList ids;
    project->getTaskIDs(ids);
    std::vector<std::string> all;
    for (uint32_t i = 0; i < ids.getLength(); ++i)
      all.emplace_back(ids.getAtIndex(i));
    return all;
  }

  std::vector<std::unique_ptr<ProjectDetailsPanel>> panels;
};
