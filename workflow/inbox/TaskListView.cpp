/*
 * Fills a list view with one row per task and keeps the rows in step with later changes. A fill
 * empties the list, resets the hours total, skips hidden or deleted tasks, adds the others and
 * writes the total into the Hours title. Rows of task summaries are completed later, while rows of
 * full tasks get their cells at once. Task rows are registered by name in an index that updates
 * and removals rely on, so rows and index have to change together. A single row with a fixed text
 * stands in while the list waits for the server.
 */
#include "workflow/inbox/TaskListView.h"

#include "workflow/inbox/TaskListViewItem.h"
#include "workflow/requests/TaskMessages.h"

#include "controls/LegacyHeader.h"
#include "controls/ListViewRows.h"
#include "messengerdata/Outbox.h"
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SelectionSaver.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QCoreApplication>
#include <QScrollBar>

char const* const TaskListView::kDueDate = "Due Date";
char const* const TaskListView::kFrom = "From";
// Serves as the key for finding the column, while showHoursTotal() changes the title on screen to
// this word followed by the total.
char const* const TaskListView::kHours = "Hours";
char const* const TaskListView::kName = "Name";
char const* const TaskListView::kPriority = "Priority";
char const* const TaskListView::kProject = "Project";
char const* const TaskListView::kResponsibility = "Responsibility";
char const* const TaskListView::kStatus = "Status";
char const* const TaskListView::kTaskName = "Task Name";

int TaskListView::MkeyEvent = -1;

// Remembers the selected rows, the current row (unless the list shows its placeholder) and the
// scroll position by object name, and puts them back once the list is refilled.
class TaskListView::ViewState
{
public:
  // Has to be constructed while the old rows are still there, since it reads their names and the
  // scroll offsets from the live view. It keeps a reference to the view, so it must not outlive
  // it.
  explicit ViewState(TaskListView& view) : view(view)
  {
    view.getSelectedNames(selected);
    if (!view.isSyncingWithServer())
      current = view.getCurrentName();
    scrollX = view.contentsX();
    scrollY = view.contentsY();
  }

  void restore()
  {
    view.selectItemsWithSmartNames(selected, false);
    if (!current.isEmpty())
      view.setItemWithSmartNameAsCurrent(current);
    // Comes last so that the saved offsets win over any scrolling caused by selecting rows or
    // setting the current one.
    view.setContentsPos(scrollX, scrollY);
  }

private:
  TaskListView& view;
  XStringList selected;
  XString current;
  int scrollX = 0;
  int scrollY = 0;
};

TaskListView::TaskListView(QWidget* parent, char const* name)
    : VesklistView(parent, name ? name : "TaskListView")
{
  // Rows are told apart by their task identifier, the name of their object.
  itemIDkind = kSmartName;
  // Every task row shows its status picture, of the one size of all its pictures: the rows are laid
  // out by the first one's height, and rows not made yet need not be made to be measured.
  setRowsShareHeight(true);
  // Rows of full tasks are dropped on one another to reorder priorities.
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

TaskListView::~TaskListView()
{
  // An empty identifier means no request is waiting. The instance test comes first so that
  // destroying a list does not ask for an outbox that does not exist.
  if (!mPendingPrimaryRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mPendingPrimaryRequest);
}

// Existing rows are made before mNameFormat is replaced and mRowTexts is emptied, because
// addTask() handed both members to the rows it put off. After a clear() there are no rows to
// visit; updateItems() is the caller that meets filled lists. The shared texts are dropped even
// when the format is unchanged.
void TaskListView::readNameFormat(VedureraZeraruvInbox& inbox)
{
  XString const format = MemberProfile::GetNameFormat(inbox.getDB(), inbox.getMemberName());
  if (!(format == mNameFormat))
    for (LegacyListViewItem* row = firstChild(); row; row = SmartListViewItem::NextInTree(row))
      if (auto* const taskRow = dynamic_cast<TaskListViewItem*>(row))
        taskRow->make();
  mNameFormat = format;
  mRowTexts.clear();
}

// Adds to whatever rows are present, so callers clear the list first. A null parent adds nothing
// and leaves a total of zero in the title; a null hiddenTasks hides no task by name.
void TaskListView::PopulateList(xcptref<SmartObject> parent, TaskListView* view, VedureraZeraruvInbox& inbox,
                                bool isTemplate, unsigned char rights, XString2XStringMap* hiddenTasks)
{
  view->cacheHilitingMode(inbox);
  // The total and the rights are set before the first row is added: adding rows increases the
  // total, and addToList() reads mRights to decide whether hours can be edited.
  view->mHoursTotal = 0.0;
  view->mRights = rights;
  view->mIsTemplate = isTemplate;
  view->readNameFormat(inbox);

  view->mHiddenTasks.removeAll();
  if (hiddenTasks) {
    // The names are copied into the view's own map, since copyFromToList() passes a map that ends
    // with its call.
    XStringList hidden;
    hiddenTasks->getKeyList(hidden);
    view->mHiddenTasks.mergeFromList(hidden, "1");
  }

  if (parent) {
    // One transaction for the whole fill: each read outside one would end a transaction of its own.
    SmartTransaction reading(inbox.getDB());
    Fill const filling(*view);
    // The index grows once, not by doubling as each row comes.
    view->mRowIndex.reserve(view->mRowIndex.size() + parent->getNumChildren());
    SmartIterator children = parent->getIterToFirstAbstractChild();
    XString name;
    while (!children.isNull()) {
      xcptref<SmartObject> const child = children.next(&name);
      if (view->shouldShowTask(name, child, &view->mHiddenTasks))
        view->addToList(child, name, inbox, nullptr);
    }
  }
  view->showHoursTotal(view->mHoursTotal);
}

// Does nothing if the list has no Hours column. With a total of 12.25 the title becomes "Hours
// (12.25 Total)".
void TaskListView::showHoursTotal(double total)
{
  int const column = getColumnWithText(kHours, false);
  if (column < 0)
    return;
  XString hours;
  hours.fromFloat(total, 2);
  XString title(kHours);
  title << " (" << hours << " Total)";
  setColumnText(column, QString::fromUtf8(title.getConst()));
}

void TaskListView::CopyAssignedTo(VedureraZeraruvInbox& inbox, TaskListView* view)
{
  view->setAlignment();
  // Stays in scope until the function returns, so it spans both the clearing and the refill.
  SelectionSaver const kept(*view, false);
  view->showSyncingWithServer();
  view->clear();
  PopulateList(inbox.getAssignedTaskSummaries(), view, inbox, false, 0, nullptr);
}

void TaskListView::CopyAvailableTo(VedureraZeraruvInbox& inbox, TaskListView* view)
{
  view->setAlignment();
  // Captured before showSyncingWithServer(), which already clears the rows whose names are to be
  // remembered.
  ViewState state(*view);
  view->showSyncingWithServer();
  view->clear();
  PopulateList(inbox.getAvailableTaskSummaries(), view, inbox, false, 0, nullptr);
  state.restore();
}

// Refills from a project's tasks, keeping the template flag and rights the view already has. A
// null project, or one without a task child, leaves the list empty.
void TaskListView::copyFromToList(xcptref<WorkflowProject> project, VedureraZeraruvInbox& inbox,
                                  XStringList* statuses)
{
  xcptref<SmartObject> const tasks = project ? project->getChildWithName(WorkflowProject::kTasks) : nullptr;
  setAlignment();
  ViewState state(*this);
  clear();
  XString2XStringMap hidden(127);
  filterTasks(tasks, statuses, hidden);
  PopulateList(tasks, this, inbox, mIsTemplate, mRights, &hidden);
  state.restore();
}

// Brings just the named rows up to date: a task found under parent gets its row added or
// refreshed, and one no longer found has its row deleted. With a null parent no task is found, so
// the rows of all the given identifiers go.
void TaskListView::updateItems(XStringList& ids, xcptref<SmartObject> parent, VedureraZeraruvInbox& inbox)
{
  setAlignment();
  readNameFormat(inbox);
  for (uint32_t i = 0; i < ids.getLength(); ++i)
    mUnviewedIDs.setAt(ids.getAtIndex(i), "");
  // The placeholder has to go before real rows come, or it would remain first and
  // isSyncingWithServer() would still answer true.
  if (isSyncingWithServer())
    clear();
  for (uint32_t i = 0; i < ids.getLength(); ++i) {
    char const* const id = ids.getAtIndex(i);
    xcptref<SmartObject> const child = parent ? parent->getChildWithName(id) : nullptr;
    LegacyListViewItem* row = getItemWithID(id);
    if (child) {
      // A new row is made when first shown or read, as the rows of a whole fill are.
      if (!row)
        addToList(child, id, inbox, nullptr);
      else
        updateItem(row, child, inbox);
    } else if (row) {
      deleteItem(id, row);
    }
  }
}

// Makes and registers one row, then takes one of two paths. A summary returns early with its cells
// put off; a full task is filled column by column and can be dragged and dropped on.
LegacyListViewItem* TaskListView::addTask(VedureraZeraruvInbox& inbox, xcptref<SmartObject> task, char const* name)
{
  auto* const row = new TaskListViewItem(this);
  registerRow(name, row);
  setDataForItem(row, task);
  if (IsSummary(task)) {
    // A long list shows few of its rows: each is made when first shown or read. What sorts it and
    // its viewed mark are read now, under one access.
    xcptref<TaskSummary>::ReadAccess const reading{xcptref<TaskSummary>(task)};
    row->makeLater(sortColumn(), columns() == 8, mNameFormat, mRowTexts, *reading);
    // The column's total is the total of the hours its rows show, summaries' as full tasks'.
    mHoursTotal += double(reading->getEstimatedTimeInHours());
    hiliteViewedStatus(row, name, false, reading->getViewedStatus());
    return row;
  }
  hiliteViewedStatus(row, task, inbox);
  for (int column = 0; column < columns(); ++column)
    setDisplayData(static_cast<unsigned char>(column), row, task, inbox);
  row->setDragEnabled(true);
  row->setDropEnabled(true);
  return row;
}

LegacyListViewItem* TaskListView::addToList(xcptref<SmartObject> task, char const* name,
                                            VedureraZeraruvInbox& inbox, LegacyListViewItem*)
{
  // A null name is replaced by the object's own. The text is held in a local because the pointer
  // passed to addTask() has to stay valid during that call.
  XString const read = name ? XString() : NameOf(task);
  LegacyListViewItem* const row = addTask(inbox, task, name ? name : read.getConst());
  // Hours can be edited in place only on rows of full tasks, and only when the rights are 0, the
  // value both Copy functions pass.
  if (!IsSummary(task) && mRights == 0) {
    int const hours = getColumnWithText(kHours, false);
    if (hours >= 0)
      row->setRenameEnabled(hours, true);
  }
  return row;
}

// Rows of another type are left alone. A full task still gets its viewed mark refreshed, though
// its cells are not touched.
void TaskListView::updateItem(LegacyListViewItem* row, xcptref<SmartObject> task, VedureraZeraruvInbox& inbox)
{
  auto* const taskRow = dynamic_cast<TaskListViewItem*>(row);
  if (!taskRow)
    return;
  // Only summaries have a fixed layout to refresh; a full task's row is refilled by its owner.
  if (IsSummary(task)) {
    setDataForItem(taskRow, task);
    taskRow->updateCells(columns() == 8, mNameFormat, mRowTexts);
  }
  hiliteViewedStatus(taskRow, task, inbox);
}

void TaskListView::setDisplayData(unsigned char column, LegacyListViewItem* row, xcptref<SmartObject> task,
                                  VedureraZeraruvInbox& inbox)
{
  XString const key = getSafeColumnTitle(column);
  // getValue() receives the address of the running total and can change it, so calling this again
  // for a cell is not a mere repaint.
  XString const text = getValue(task, key, inbox, &mHoursTotal);
  if (columnText(column) == QLatin1String(kPriority))
    showPriorityIcon(row, column, text);
  // Work needed once per row hangs on the first column: the status picture and the cached sort
  // strings.
  if (column == 0) {
    showTaskIcon(row, task, false);
    cacheSortStringsFor(row);
  }
  // The value itself is the source text for translation; Qt returns it unchanged when there is no
  // translation.
  row->setText(column, QCoreApplication::translate("TaskListView", text.getConst()));
}

// Children are moved to the top level first so that they stay in the list when their parent row
// goes. The index entry is erased along with the row, or getItemWithID() would return a dangling
// pointer.
void TaskListView::deleteItem(char const* id, LegacyListViewItem* row)
{
  while (LegacyListViewItem* const child = row->firstChild()) {
    row->takeItem(child);
    insertItem(child);
  }
  mRowIndex.erase(id);
  delete row;
}

// Rows and index are emptied together, since the index holds plain pointers to the rows. The hours
// total and hidden names are left as they are; PopulateList() resets them.
void TaskListView::clear()
{
  VesklistView::clear();
  mRowIndex.clear();
}

// Collects the names of tasks whose status is not among those wanted. A null list, or one with six
// entries, means no filtering. Statuses are compared as text: with "1" and "2" wanted, a task of
// status 3 has its name put in hidden, and shouldShowTask() then rejects it. Children that are not
// workflow tasks are never added.
void TaskListView::filterTasks(xcptref<SmartObject> tasks, XStringList* statuses, XString2XStringMap& hidden)
{
  if (!tasks || !statuses || statuses->getLength() == 6)
    return;
  SmartIterator children = tasks->getIterToFirstAbstractChild();
  XString name;
  while (!children.isNull()) {
    xcptref<SmartObject> const child = children.next(&name);
    if (!child || !child->isDerivedFrom(WorkflowTask::GetType()))
      continue;
    XString const status(uint32_t(xcptref<WorkflowTask>(child)->getStatus()), false);
    if (!statuses->contains(status))
      hidden.setAt(name, "1");
  }
}

// A null task is not shown, nor is one flagged for deletion; a task without that flag counts as
// not deleted.
bool TaskListView::shouldShowTask(char const* name, xcptref<SmartObject> task, XString2XStringMap* hidden)
{
  if (hidden && hidden->lookup(name))
    return false;
  return task && !task->getBoolean(WorkflowTask::kToDelete, false);
}

// Takes effect once. While there is no Hours column the flag stays false, so a later call tries
// again.
void TaskListView::setAlignment()
{
  if (mAlignmentSet)
    return;
  int const column = getColumnWithText(kHours, false);
  if (column < 0)
    return;
  setColumnAlignment(column, Qt::AlignRight);
  mAlignmentSet = true;
}

void TaskListView::cacheSortStringsFor(LegacyListViewItem* row)
{
  if (auto* const taskRow = dynamic_cast<TaskListViewItem*>(row))
    taskRow->cacheSortStrings();
}

// A null identifier is looked up as the empty name. Rows made by showMessage() are not registered
// and cannot be found here.
LegacyListViewItem* TaskListView::getItemWithID(char const* id) const
{
  auto const found = mRowIndex.find(id ? id : "");
  return found == mRowIndex.end() ? nullptr : found->second;
}

// The index counts the children of object's parent, not rows on screen, so hidden tasks count too.
// The row is then found by comparing objects, one row after another. The caller must pass a
// non-null object; a missing parent, an index past the end or an unlisted child gives null.
TaskListViewItem* TaskListView::getItemWithIndex(unsigned long index, xcptref<SmartObject> object)
{
  xcptref<SmartObject> const parent = object->getParent(1);
  if (!parent || index >= parent->getNumChildren())
    return nullptr;
  xcptref<SmartObject> const child = parent->getChildWithName(parent->getChildName(uint32_t(index)));
  if (!child)
    return nullptr;
  for (LegacyListViewItem* row = firstChild(); row; row = row->itemBelow()) {
    xcptref<SmartObject> const shown = ObjectOf(row);
    if (shown && child->isDeepClone(shown))
      return dynamic_cast<TaskListViewItem*>(row);
  }
  return nullptr;
}

// Succeeds only for a summary; otherwise id is 0 and the result false, so the 0 is not to be taken
// for a task.
bool TaskListView::getFirstSelectedTaskID(unsigned long& id)
{
  id = 0;
  xcptref<SmartObject> const task = ObjectOf(getFirstSelectedItem());
  if (!IsSummary(task))
    return false;
  id = xcptref<TaskSummary>(task)->getID();
  return true;
}

unsigned long TaskListView::getSelectedProjectID()
{
  xcptref<SmartObject> const task = ObjectOf(getFirstSelectedItem());
  return task ? getProjectID(task) : 0;
}

// Gives 0 for a full task, just as getSelectedProjectID() does when nothing is selected.
unsigned long TaskListView::getProjectID(xcptref<SmartObject> task)
{
  return IsSummary(task) ? xcptref<TaskSummary>(task)->getProjectID() : 0;
}

bool TaskListView::isTaskWithPrimarySelected()
{
  auto* const row = dynamic_cast<TaskListViewItem*>(getFirstSelectedItem());
  return row && row->hasPrimaryContact();
}

// Two selected tasks of 1.5 and 2.75 hours give "2 tasks selected; 4.25 hours to complete these
// tasks." One selected row without an object empties the whole message, and a task without an
// estimate adds 0 hours.
XString TaskListView::getStatusMessage()
{
  LegacyListViewItem* const first = getFirstSelectedItem();
  if (!first || first->text(0) == QLatin1String(ServerComm::kSyncingWithServer))
    return XString();
  unsigned long count = 0;
  double hours = 0.0;
  for (LegacyListViewItem* const row : ListViewRows::Selected(*this)) {
    xcptref<SmartObject> const task = ObjectOf(row);
    if (!task)
      return XString();
    ++count;
    hours += task->getDouble(WorkflowTask::kEstimatedTimeInHours, 0.0);
  }
  XString hoursText;
  hoursText.fromFloat(hours, 2);
  XString message;
  message << uint32_t(count) << " " << (count < 2 ? "task" : "tasks") << " selected; " << hoursText
          << " hours to complete " << (count < 2 ? "this task." : "these tasks.");
  return message;
}

// Replaces all rows with a single one that carries text but no task.
void TaskListView::showMessage(QString const& text)
{
  clear();
  auto* const row = new TaskListViewItem(this);
  row->setText(0, text);
}

void TaskListView::showSyncingWithServer()
{
  showMessage(QString::fromUtf8(ServerComm::kSyncingWithServer));
}

// The placeholder is recognised by its text alone, so both functions must use the same constant.
// It is written as UTF-8 and compared as Latin-1, which agree only while the text is plain ASCII.
bool TaskListView::isSyncingWithServer() const
{
  LegacyListViewItem* const first = firstChild();
  return first && first->text(0) == QLatin1String(ServerComm::kSyncingWithServer);
}

// When count is below the number of columns, index skips the leading column. With 8 columns, index
// 2, position 0 and count 7, section 3 moves to visual place 1; with count 8 it would be section
// 2. A position of -1 moves nothing.
void TaskListView::moveIndexToPosition(long index, long position, unsigned long count)
{
  LegacyHeader* const sections = header();
  if (position != -1)
    sections->moveSection(sections->visualIndex(int(count < unsigned(columns()) ? index + 1 : index)),
                          int(position + 1));
  // Puts section 0 back in front whatever was moved, which is why the positions above are shifted
  // by one.
  sections->moveSection(sections->visualIndex(0), 0);
}
