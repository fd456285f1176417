#pragma once
// The memorized task page: the member's reusable tasks, each a record bound to a row of a list view
// and ticked by its first column's picture. Records come in and go out as deep copies: the memorized
// task dialog and the assistant dismantle the records they hold when they go.
#include "assistants/collaboration/pages/MemorizedTaskPanelBase.h"
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class LegacyListViewItem;
class SmartListView;
class SmartObject;
class WorkflowProject;

using SmartRef = xcptref<SmartObject>;

class MemorizedTaskPanel : public MemorizedTaskPanelBase
{
  Q_OBJECT

public:
  MemorizedTaskPanel(xcptref<WorkflowProject> project, XString assistantName, QWidget* parent = nullptr,
                     char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~MemorizedTaskPanel() override;

  // One unticked row for a deep copy of each child of the checklist, in child order; a child that is
  // no memorized task record is left out with a note in the log. Nothing for null.
  void setMemorizedTaskList(xcptref<SmartObject> checklist);
  // Under the name "Task", in list order: copies of the ticked records, each task given the page's due
  // date and, with documents included and files given, the links to them in its description.
  void buildTaskCollection(xcptref<SmartObject> collection);
  // Under the name "Task", in list order: unchanged copies of every record.
  void buildMemorizedTaskCollection(xcptref<SmartObject> collection);

  void setFileList(XStringList files);
  void setIsDocumentIncluded(bool included);
  void setProjectName(XString name);
  void setProjectDueDate(PTime dueDate);
  void setTaskItem(xcptref<SmartObject> item);
  // The present moment as the due date, written to the project too.
  void setProjectDateTime();

  // The list of rows, for the assistant's checks and the tests.
  SmartListView* taskListView() const { return mTaskListView; }
  // Whether the row shows the ticked picture.
  static bool IsTicked(LegacyListViewItem const* row);

public slots:
  void onAddTaskButtonClicked() override;
  void onEditTaskButtonClicked() override;
  void onRemoveTaskButtonClicked() override;
  void onSelectAllButtonClicked() override;
  virtual void onTaskDoubleClicked(LegacyListViewItem* item);
  void onSelectNoneButtonClicked() override;
  // A row for a deep copy of the record, ticked or not, made current.
  virtual void updateTaskList(const SmartRef& record, bool iCheckedItem);

private:
  void tickAll(bool ticked);
  // Runs the memorized task dialog on the record (null: a new one); whether it was saved.
  bool runTaskDialog(xcptref<SmartObject> record, bool ticked, bool isNew);
  // The rows from the first down, as shown.
  template <typename Visit>
  void forEachRow(Visit const& visit) const;

  XStringList mFileList;
  bool mIsDocumentIncluded = false;
  xcptref<WorkflowProject> mProject;
  PTime mProjectDueDate;
  XString mProjectName;
  xcptref<SmartObject> mTaskItem;
  SmartListView* mTaskListView;
  XString mAssistantName;
};
