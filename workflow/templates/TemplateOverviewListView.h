#pragma once
// TemplateOverviewListView: the content of the template (or of the project being started from
// one) open in the template selection panel: the project at the top, its scheduled actions, its
// tasks, each task's actions and, where a task has dependencies, an entry "Dependencies" standing
// for them. Entries sort by class, then text.
#include "workflow/templates/TemplateListView.h"

#include "workflowdata/model/Action.h"

class TaskListView;
class TemplateOverviewListViewItem;
class WorkflowProject;
class WorkflowTask;

class TemplateOverviewListView : public TemplateListView
{
public:
  // The text of the entry of a task just made.
  static char const* const kNewTask;

  explicit TemplateOverviewListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~TemplateOverviewListView() override;

  // The project's entry with its actions and one entry per row of the details panel's task list.
  TemplateOverviewListViewItem* addProject(xcptref<WorkflowProject> project, char const* name, TaskListView* tasks);
  // One entry per row of the task list, from its first row down: the row's first text and its
  // second column's picture, with the task's actions and dependencies.
  void addTasks(TemplateOverviewListViewItem* projectItem, TaskListView* tasks);
  // One entry per child of the owner's "Actions", in store order; none for an unbound owner.
  void addActions(TemplateOverviewListViewItem* owner);
  // The "Dependencies" entry, when the entry's task depends on others.
  void addDependencies(TemplateOverviewListViewItem* taskItem);
  TemplateOverviewListViewItem* addDependencyItemTo(TemplateOverviewListViewItem* taskItem);
  TemplateOverviewListViewItem* addNewTask(TemplateOverviewListViewItem* projectItem, xcptref<WorkflowTask> task);
  TemplateOverviewListViewItem* addNewAction(TemplateOverviewListViewItem* owner, xcptref<Action> action,
                                             Action::ActionType type);
  // The text and picture of the action's type ("Close Task" under a task, "Close Project" else;
  // nothing for a type outside the table), opened and bound to the action.
  void setActionItemProperties(TemplateOverviewListViewItem* item, xcptref<Action> action, Action::ActionType type);
};
