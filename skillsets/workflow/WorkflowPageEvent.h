#pragma once
// The custom events of the workflow manager's page: the skill set's data callbacks, the
// start-project dialog and the template designer post them; the page handles them on the GUI
// thread. 1000 is the error event of every page. The plain ones are LegacyCustomEvents whose data
// is a number carried as the pointer value (1006: connected or not; 1046: projects started).
namespace WorkflowPageEvent
{
enum Type
{
  RefreshConnection = 1004,
  ConnectionChanged = 1006,
  LaunchActions = 1011,
  AssignedTasksChanged = 1044,
  AvailableTasksChanged = 1045,
  ProjectsStarted = 1046,
  ProjectSummariesChanged = 1047,
  // The resource cache changed (posted from the thread that refreshed it).
  ResourcesChanged = 1048,
  ProjectTemplatesChanged = 1049
};
} // namespace WorkflowPageEvent
