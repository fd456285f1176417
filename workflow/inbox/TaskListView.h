#pragma once
// The list of tasks of every task window: the member's inbox and available tasks, fast-find
// results, the resource manager's lists and a project's tasks. Each row shows one TaskSummary or
// one full WorkflowTask. The list fills itself from the children of a parent object, finds rows by
// task identifier through an index, shows a "syncing with server..." row while its data are
// fetched, totals the estimated hours in its Hours title, lets the member reorder priorities by
// dragging rows while it is sorted by priority, and turns a double click into a request that loads
// the task (or runs its double-click actions).
#include "skillsdk/VesklistView.h"
#include "workflow/inbox/TaskRowTexts.h"
#include "workflowdata/model/WorkflowTask.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"

#include <QPixmap>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

class ProjectDigitalFileDlg;
class QWidget;
class SmartObject;
class TaskListViewItem;
class TaskSummary;
class VedureraZeraruvInbox;
class WorkflowProject;
class XStringList;

class TaskListView : public VesklistView
{
  Q_OBJECT

public:
  // Column keys: the titles the owners give their columns.
  static char const* const kDueDate;
  static char const* const kFrom;
  static char const* const kHours;
  static char const* const kName;
  static char const* const kPriority;
  static char const* const kProject;
  static char const* const kResponsibility;
  static char const* const kStatus;
  static char const* const kTaskName;

  // Event numbers of the replies the list asks for.
  static constexpr int kErrorEvent = 1000;
  static constexpr int kPrimaryContactEvent = 1018;
  static constexpr int kRelatedItemsLocationEvent = 1028;
  static constexpr int kLoadedTaskEvent = 1031;

  // The arrow key that ended an in-place edit, -1 when none; the renamer continues in the row
  // above or below and sets it back.
  static int MkeyEvent;

  // What the task editor window is opened with, in the order its constructor takes them.
  struct TaskEditorArguments
  {
    VedureraZeraruvInbox* inbox = nullptr;
    xcptref<SmartObject> task;
    bool isNew = false;
    bool assigned = false;
    xcptref<WorkflowProject> project;
    bool readOnly = false;
    bool fromInbox = false;
    bool isTemplate = false;
    bool modal = false;
    bool noSave = false;
    unsigned char rights = 0;
    long index = 0;
    ProjectDigitalFileDlg* digitalFile = nullptr;
    bool available = false;
    XString projectID;
  };
  // Makes the task editor window (unshown, no parent); the editor's library sets it when it loads.
  using TaskEditorFactory = std::function<QWidget*(TaskEditorArguments const&)>;
  static void SetTaskEditorFactory(TaskEditorFactory factory);

  TaskListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~TaskListView() override;

  // ---- Population ----
  // The caller clears the list first.
  static void PopulateList(xcptref<SmartObject> parent, TaskListView* view, VedureraZeraruvInbox& inbox,
                           bool isTemplate, unsigned char rights, XString2XStringMap* hiddenTasks);
  static void CopyAssignedTo(VedureraZeraruvInbox& inbox, TaskListView* view);
  static void CopyAvailableTo(VedureraZeraruvInbox& inbox, TaskListView* view);
  // The project's tasks with the statuses given (null: all), keeping selection, current row and
  // scroll position.
  void copyFromToList(xcptref<WorkflowProject> project, VedureraZeraruvInbox& inbox, XStringList* statuses);
  // Refreshes, adds or removes the rows of exactly these identifiers.
  void updateItems(XStringList& ids, xcptref<SmartObject> parent, VedureraZeraruvInbox& inbox);
  // The row of the task of that name (its object's name).
  virtual LegacyListViewItem* addTask(VedureraZeraruvInbox& inbox, xcptref<SmartObject> task, char const* name);
  // Moves the row's children to the top level, forgets the identifier and deletes the row.
  void deleteItem(char const* id, LegacyListViewItem* row);
  void clear() override;
  void filterTasks(xcptref<SmartObject> tasks, XStringList* statuses, XString2XStringMap& hidden);
  bool shouldShowTask(char const* name, xcptref<SmartObject> task, XString2XStringMap* hidden);
  void setRights(unsigned char rights) { mRights = rights; }
  void setIsTemplate(bool isTemplate) { mIsTemplate = isTemplate; }
  bool isTemplate() const { return mIsTemplate; }
  virtual void cacheSortStringsFor(LegacyListViewItem* row);

  // ---- Lookup and selection ----
  LegacyListViewItem* getItemWithID(char const* id) const;
  TaskListViewItem* getItemWithIndex(unsigned long index, xcptref<SmartObject> object);
  bool getFirstSelectedTaskID(unsigned long& id);
  unsigned long getSelectedProjectID();
  bool isTaskWithPrimarySelected();
  XString getStatusMessage();
  void clearUnviewedIDs() { mUnviewedIDs.removeAll(); }
  // The pending primary-contact request's outbox name; empty when none is pending.
  XString const& getPendingPrimaryContactRequest() const { return mPendingPrimaryRequest; }

  // ---- Placeholder ----
  void showMessage(QString const& text);
  void showSyncingWithServer();
  bool isSyncingWithServer() const;

  // ---- Actions ----
  static bool PickTask(TaskListView* list, VedureraZeraruvInbox& inbox, bool assigned, bool skipActions,
                       bool readOnly, bool unused, bool runActions);
  bool openPrimaryContact();
  void setSorting(int column, bool ascending = true) override;

  // ---- Values and status rules ----
  static bool IsSummary(xcptref<SmartObject> task);
  static WorkflowTask::Status GetTaskStatus(xcptref<SmartObject> task);
  static bool IsTaskOfStatus(xcptref<SmartObject> task, WorkflowTask::Status status);
  static bool IsTaskOverdue(xcptref<SmartObject> task);
  static bool IsTaskStuckWithCriticalError(xcptref<SmartObject> task);
  static bool IsTaskClosedWithCriticalError(xcptref<SmartObject> task);
  static bool DoesTaskHaveDblClickAction(xcptref<SmartObject> task);
  static QPixmap GetStatusIcon(WorkflowTask::Status status);
  static QPixmap GetStatusIcon(xcptref<SmartObject> task, bool shared, bool noOverdueMark);
  // A summary's icon from the summary already open for reading (overdue marked).
  static QPixmap GetStatusIcon(TaskSummary const& summary);
  // The image name of a priority level text: "priority" + text + ".png".
  static QString PriorityIconName(char const* priorityText);
  void showTaskIcon(LegacyListViewItem* row, xcptref<SmartObject> task, bool shared);
  void showPriorityIcon(LegacyListViewItem* row, unsigned char column, char const* priorityText);
  void showPriorityIcon(TaskListViewItem* row, unsigned char column);
  XString getValue(xcptref<SmartObject> task, char const* key, VedureraZeraruvInbox& inbox, double* hoursTotal);
  XString getResponsibilityText(xcptref<SmartObject> task);
  void calculateHoursTotal(xcptref<SmartObject> project, XStringList& statuses);
  XString const& getNameFormat() const { return mNameFormat; }
  // The texts of the summary rows of the last fill or update, for its rows made later.
  TaskRowTexts& rowTexts() { return mRowTexts; }
  double getHoursTotal() const { return mHoursTotal; }

protected:
  // The row of the task of that name (null: its object's name, read here).
  virtual LegacyListViewItem* addToList(xcptref<SmartObject> task, char const* name, VedureraZeraruvInbox& inbox,
                                        LegacyListViewItem* after);
  virtual unsigned long getProjectID(xcptref<SmartObject> task);
  virtual void setAlignment();
  virtual void setDisplayData(unsigned char column, LegacyListViewItem* row, xcptref<SmartObject> task,
                              VedureraZeraruvInbox& inbox);
  virtual void updateItem(LegacyListViewItem* row, xcptref<SmartObject> task, VedureraZeraruvInbox& inbox);

  static void OpenTaskDetailsDlg(TaskEditorArguments const& arguments);

  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contentsMousePressEvent(QMouseEvent* e) override;
  void contentsMouseReleaseEvent(QMouseEvent* e) override;
  void contentsMouseMoveEvent(QMouseEvent* e) override;
  void contentsDragEnterEvent(QDragEnterEvent* e) override;
  void contentsDragMoveEvent(QDragMoveEvent* e) override;
  void contentsDragLeaveEvent(QDragLeaveEvent* e) override;
  void contentsDropEvent(QDropEvent* e) override;
  void moveIndexToPosition(long index, long position, unsigned long count) override;

  void setPriorityBetween(TaskListViewItem* moved, TaskListViewItem* a, TaskListViewItem* b);
  XString getDateTime(xcptref<SmartObject> task, char const* key, VedureraZeraruvInbox& inbox);
  XString getSafeColumnTitle(unsigned char column) const;
  void cacheHilitingMode(VedureraZeraruvInbox& inbox);
  // Records the row in the index under its task identifier.
  void registerRow(char const* id, LegacyListViewItem* row) { mRowIndex[id] = row; }
  void hiliteViewedStatus(TaskListViewItem* row, xcptref<SmartObject> task, VedureraZeraruvInbox& inbox);
  // The same for the task of that name, a full task or a summary, of that viewed status.
  void hiliteViewedStatus(TaskListViewItem* row, char const* name, bool fullTask, uint8_t viewed);
  // Reads the member's name format; the summary rows' texts are made again for it, and rows not
  // made yet are made first, in the format they were filled in.
  void readNameFormat(VedureraZeraruvInbox& inbox);

  // Set once the subclass's columns are aligned.
  bool mAlignmentSet = false;
  XString mNameFormat;

private:
  // The icon of the stored status byte (critical error included) or of the shown status, with the
  // lightning of a double-click action and the red of an overdue task.
  static QPixmap MarkedStatusIcon(uint8_t stored, WorkflowTask::Status status, bool lightning, bool overdue);
  // The title "Hours (<total> Total)" on the column whose title contains "Hours".
  void showHoursTotal(double total);
  // Remembers and restores selection, current row and scroll position by object name.
  class ViewState;
  void openContact(xcptref<SmartObject> contact);
  void showLoadedTask(QEvent* e);
  void openLocationContact(QEvent* e);

  uint32_t mHilitingMode = 1;
  double mHoursTotal = 0.0;
  std::unordered_map<std::string, LegacyListViewItem*> mRowIndex;
  XString mPendingPrimaryRequest;
  unsigned char mRights = 0;
  XString2XStringMap mHiddenTasks{127};
  bool mIsTemplate = false;
  XString2XStringMap mUnviewedIDs{127};
  TaskRowTexts mRowTexts;
};
