#pragma once
// The windows that the inbox's task commands open, each entry set by the code of that window when
// it is built into the library: the status dialog and its close, reply, forward and record-progress
// variants, the task editor on a new task, the time slips of a loaded task and the project window
// of the selected tasks. A command whose entry is empty does nothing.
#include "workflow/inbox/TaskListView.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <functional>

class PTime;
class QWidget;
class SmartObject;
class VedureraZeraruvInbox;

struct TaskDialogOpeners
{
  // A status dialog on the tasks of a transient collection (each named by its identifier) with
  // the opener that it tells, the template flag, the one project of all of them (empty when they
  // are of several), whether that project is active and the first selected summary.
  using StatusDialog = std::function<void(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                                          bool isTemplate, XString const& projectID, bool projectActive,
                                          xcptref<SmartObject> first)>;
  // The task editor on a new working-copy task, shown and made the active window, its due date and
  // time set to `due` and its "Add To:" choice to the selected project or a new one.
  using NewTaskEditor = std::function<void(QWidget* owner, TaskListView::TaskEditorArguments const& arguments,
                                           PTime const& due, bool selectedProject)>;
  // The time slips of the loaded task, run modally.
  using TimeSlips = std::function<void(xcptref<SmartObject> task, VedureraZeraruvInbox& inbox)>;
  // The project window of each selected task of the list, on tab 0 ("General") or 1
  // ("Documents/Related Items").
  using ProjectForTask = std::function<void(TaskListView* list, int tab)>;

  StatusDialog closeTask;
  StatusDialog replyTask;
  StatusDialog forwardTask;
  StatusDialog recordProgress;
  StatusDialog taskStatus;
  NewTaskEditor newTask;
  TimeSlips timeSlips;
  ProjectForTask projectForTask;

  // The one table of the process.
  static TaskDialogOpeners& Get();
};
