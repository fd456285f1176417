// The task list on real stored summaries and project tasks: the inbox layout, value sorting, the
// status filter, row updates by identifier, priority dragging, the status-bar text, and the
// requests behind a double click and the primary contact, through the real outbox worker.
#include "workflow/inbox/TaskCheckList.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskListViewItem.h"
#include "workflow/inbox/tests/InboxTestSupport.h"

#include "controls/QtErrorEvent.h"
#include "objects/model/SmartData.h"
#include "session/MemberProfile.h"
#include "tests/support/ScopedLocale.h"
#include "utility/XStringList.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStringList>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Opens protected parts of the list to the tests.
class ProbedTaskList : public TaskListView
{
public:
  using TaskListView::setPriorityBetween;
};

class TaskListViewTest : public InboxTest
{
protected:
  void SetUp() override
  {
    InboxTest::SetUp();
    for (char const* title : {"From", "Name", "Project", "Due Date", "Priority", "Hours", "Primary Contact",
                              "Responsibility"})
      summaries.addColumn(title, 90);
    // Priority and due date where the rows keep their value keys.
    for (char const* title : {"Task Name", "Status", "Hours", "Due Date", "Priority"})
      projectList.addColumn(title, 110);
    projectList.setSelectionMode(LegacyListView::Extended);
    SmartTransaction making(session);
    project = xcptref<WorkflowProject>(new WorkflowProject());
    modify(base)->addChild("1001", project);
    tasks = xcptref<SmartObject>(new SmartObject());
    modify(project)->addChild(WorkflowProject::kTasks, tasks);
    inboxTasks = xcptref<SmartObject>(new SmartObject());
    modify(base)->addChild("inbox", inboxTasks);
  }

  void TearDown() override
  {
    TaskListView::SetTaskEditorFactory(nullptr);
    WorkflowRequestTest::TearDown();
  }

  void show(QWidget& widget)
  {
    widget.resize(820, 200);
    widget.show();
    QApplication::processEvents();
  }

  // Three project tasks of 5, 7.5 and (to be deleted) 3 hours, with priorities 1, 2 and 3.
  void fillProject()
  {
    addTask(tasks, {.id = "000000701", .name = "Survey", .priority = 1.0, .hours = 5.0});
    addTask(tasks, {.id = "000000702", .name = "Draft", .priority = 2.0, .hours = 7.5,
                    .status = WorkflowTask::kSuspended});
    addTask(tasks, {.id = "000000703", .name = "Gone", .priority = 3.0, .hours = 3.0, .toDelete = true});
    addTask(tasks, {.id = "000000704", .name = "Sign", .priority = 3.0, .hours = 0.0,
                    .status = WorkflowTask::kClosed});
  }

  std::vector<std::string> namesInOrder(TaskListView& view)
  {
    std::vector<std::string> names;
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->itemBelow())
      names.push_back(row->text(0).toStdString());
    return names;
  }

  TaskListView summaries;
  ProbedTaskList projectList;
  xcptref<WorkflowProject> project;
  xcptref<SmartObject> tasks;
  xcptref<SmartObject> inboxTasks;
};
} // namespace

TEST_F(TaskListViewTest, SummaryRowsFollowTheInboxLayoutAndSortByValue)
{
  addSummary(inboxTasks, {.id = 501, .name = "Draft the will", .project = "Estate", .priority = 4.9, .hours = 9.5f,
                    .assigner = "Smith", .primary = "Lee"});
  addSummary(inboxTasks, {.id = 502, .name = "File", .priority = 5.0, .hours = 10.0f, .due = 20260320170000ull});
  addSummary(inboxTasks, {.id = 503, .name = "Call", .priority = 0.5, .hours = 2.5f, .due = 20260301090000ull,
                    .dblClick = true});
  TaskListView::PopulateList(inboxTasks, &summaries, inbox(), false, 0, nullptr);
  show(summaries);
  saveScreenshot(summaries, "summaries");

  auto* const draft = dynamic_cast<TaskListViewItem*>(summaries.getItemWithID("501"));
  ASSERT_NE(draft, nullptr);
  EXPECT_EQ(draft->text(0), "Smith, Ann");
  EXPECT_EQ(draft->text(1), "Draft the will");
  EXPECT_EQ(draft->text(2), "Estate");
  EXPECT_EQ(draft->text(4), "Bottom");
  EXPECT_EQ(draft->text(5), "9.50 ");
  EXPECT_EQ(draft->text(3), "none");
  EXPECT_EQ(draft->text(6), "Lee, Pat");
  EXPECT_EQ(draft->text(7), "--");
  EXPECT_TRUE(draft->hasPrimaryContact());
  EXPECT_EQ(draft->key(5, true), "0000000950");
  ASSERT_NE(draft->pixmap(4), nullptr);
  EXPECT_FALSE(draft->pixmap(4)->isNull());
  // A priority of 5 has no level, so its icon name names no image.
  LegacyListViewItem* const file = summaries.getItemWithID("502");
  EXPECT_EQ(file->text(4), "");
  EXPECT_TRUE(!file->pixmap(4) || file->pixmap(4)->isNull());
  PTime due;
  due.setDateTime(20260320170000ull);
  EXPECT_EQ(file->text(3).toStdString(), due.toString().getConst());
  // The total is the rows' total.
  EXPECT_EQ(summaries.columnText(5), "Hours (22.00 Total)");

  struct Sort
  {
    int column;
    std::vector<std::string> order;
  };
  for (Sort const& sort : std::vector<Sort>{{5, {"Call", "Draft the will", "File"}},
                                            {4, {"Call", "Draft the will", "File"}},
                                            {3, {"Draft the will", "Call", "File"}}}) {
    summaries.setSorting(sort.column, true);
    summaries.sort();
    std::vector<std::string> names;
    for (LegacyListViewItem* row = summaries.firstChild(); row; row = row->itemBelow())
      names.push_back(row->text(1).toStdString());
    EXPECT_EQ(names, sort.order) << "column " << sort.column;
  }

  // A list of seven columns never gets an eighth cell.
  TaskListView seven;
  for (int column = 0; column < 7; ++column)
    seven.addColumn(summaries.columnText(column), 80);
  TaskListView::PopulateList(inboxTasks, &seven, inbox(), false, 0, nullptr);
  EXPECT_EQ(seven.getItemWithID("501")->text(7), "");
}

TEST_F(TaskListViewTest, RowsSharingPeopleDatesAndHoursShowTheirOwnAndARefillTakesNewFormats)
{
  struct Row
  {
    uint32_t id;
    char const* assigner;
    char const* primary;
    uint64_t due;
    float hours;
    double priority;
  };
  // Without a member a person's fields are all empty: "--" as the sender, "none" as the contact.
  std::vector<Row> const rows{{601, "Smith", "Smith", 20260301090000ull, 2.5f, 1.0},
                              {602, "Smith", "", 20260301090000ull, 2.5f, 1.0},
                              {603, "", "Lee", 20260320170000ull, 7.5f, 3.2},
                              {604, "", "", 0, 0.0f, 3.2},
                              {605, "Lee", "Smith", 20260320170000ull, 7.5f, 1.0}};
  for (Row const& row : rows)
    addSummary(inboxTasks, {.id = row.id, .name = "Task", .priority = row.priority, .hours = row.hours,
                            .due = row.due, .assigner = row.assigner, .primary = row.primary});

  auto expectShown = [&](std::string const& format) {
    for (Row const& row : rows) {
      LegacyListViewItem* const shown = summaries.getItemWithID(std::to_string(row.id).c_str());
      ASSERT_NE(shown, nullptr);
      auto name = [&](char const* member, char const* first, char const* none) {
        if (!*member)
          return std::string(none);
        return format == "first last" ? std::string(first) + " " + member : std::string(member) + ", " + first;
      };
      PTime due;
      due.setDateTime(row.due);
      XString hours;
      hours.fromFloat(row.hours, 2);
      EXPECT_EQ(shown->text(0).toStdString(), name(row.assigner, "Ann", "--")) << row.id << " " << format;
      EXPECT_EQ(shown->text(6).toStdString(), name(row.primary, "Pat", "none")) << row.id << " " << format;
      EXPECT_EQ(shown->text(3).toStdString(), row.due ? due.toString().getConst() : "none") << row.id;
      EXPECT_EQ(shown->text(5).toStdString(), std::string(hours.getConst()) + " ") << row.id;
      EXPECT_EQ(shown->text(4).toStdString(), WorkflowTask::GetPriorityString(uint8_t(row.priority))) << row.id;
      EXPECT_EQ(shown->key(3, true), TaskListViewItem::DueDateKey(row.due ? uint32_t(due.getUTC()) : 0)) << row.id;
      EXPECT_EQ(shown->key(4, true), TaskListViewItem::PriorityKey(row.priority)) << row.id;
    }
  };
  TaskListView::PopulateList(inboxTasks, &summaries, inbox(), false, 0, nullptr);
  expectShown("last, first");

  XString const savedFormat = PTime::MtimeFormat;
  PTime::MtimeFormat = "%Y-%m-%d %H:%M";
  MemberProfile::SetOption(session, inbox().getMemberName().getConst(), nullptr, MemberProfile::kNameFormat,
                          SmartData("#FirstName# #LastName#"));
  summaries.clear();
  TaskListView::PopulateList(inboxTasks, &summaries, inbox(), false, 0, nullptr);
  expectShown("first last");
  EXPECT_EQ(summaries.getItemWithID("601")->text(3), "2026-03-01 09:00");
  PTime::MtimeFormat = savedFormat;
}

TEST_F(TaskListViewTest, FilledRowsReadLaterShowWhatRowsMadeAtOnceShow)
{
  addSummary(inboxTasks, {.id = 701, .name = "Draft", .project = "Estate", .priority = 4.9, .hours = 9.5f,
                          .assigner = "Smith", .primary = "Lee", .viewed = 1});
  addSummary(inboxTasks, {.id = 702, .name = "File", .priority = 0.5, .hours = 2.5f, .due = 20260320170000ull,
                          .assigner = "Smith", .dblClick = true});
  addSummary(inboxTasks, {.id = 703, .name = "Call", .priority = 2.0, .status = WorkflowTask::kClosed,
                          .due = 20260301090000ull, .primary = "Smith"});
  XStringList ids("701", "702");
  ids.addLast("703");
  // Rows updated by identifier are made at once, each cell told to the view.
  TaskListView madeAtOnce;
  for (int column = 0; column < summaries.columns(); ++column)
    madeAtOnce.addColumn(summaries.columnText(column), 90);
  madeAtOnce.updateItems(ids, inboxTasks, inbox());

  auto expectSame = [&](char const* when) {
    for (char const* id : {"701", "702", "703"}) {
      auto* const filled = dynamic_cast<TaskListViewItem*>(summaries.getItemWithID(id));
      auto* const made = dynamic_cast<TaskListViewItem*>(madeAtOnce.getItemWithID(id));
      ASSERT_TRUE(filled && made) << id;
      for (int column = 0; column < summaries.columns(); ++column) {
        EXPECT_EQ(filled->text(column), made->text(column)) << id << " column " << column << " " << when;
        EXPECT_EQ(filled->key(column, true), made->key(column, true)) << id << " column " << column << " " << when;
        QPixmap const* const picture = filled->pixmap(column);
        QPixmap const* const expected = made->pixmap(column);
        ASSERT_EQ(picture == nullptr, expected == nullptr) << id << " column " << column << " " << when;
        if (picture)
          EXPECT_EQ(picture->toImage(), expected->toImage()) << id << " column " << column << " " << when;
      }
      EXPECT_EQ(filled->bold(), made->bold()) << id << " " << when;
      EXPECT_EQ(filled->italic(), made->italic()) << id << " " << when;
    }
  };
  TaskListView::PopulateList(inboxTasks, &summaries, inbox(), false, 0, nullptr);
  expectSame("read before shown");
  summaries.clear();
  TaskListView::PopulateList(inboxTasks, &summaries, inbox(), false, 0, nullptr);
  show(summaries);
  saveScreenshot(summaries, "filled");
  expectSame("read after shown");

  // Sorted by any column before a row was read: in the order of the keys of the rows made at once.
  for (int column = 0; column < summaries.columns(); ++column) {
    summaries.clear();
    TaskListView::PopulateList(inboxTasks, &summaries, inbox(), false, 0, nullptr);
    summaries.setSorting(column, false);
    summaries.sort();
    QStringList keys;
    for (LegacyListViewItem* row = summaries.firstChild(); row; row = row->itemBelow())
      keys << madeAtOnce.getItemWithID(SmartListView::NameOf(SmartListView::ObjectOf(row)))->key(column, false);
    QStringList descending = keys;
    std::sort(descending.begin(), descending.end(),
              [](QString const& a, QString const& b) { return LegacyListViewItem::CompareTexts(a, b) > 0; });
    EXPECT_EQ(keys, descending) << "column " << column;
  }
}

TEST_F(TaskListViewTest, RowsNotReadWhenTheNameFormatChangesShowTheFormatTheyWereFilledIn)
{
  addSummary(inboxTasks, {.id = 801, .name = "Draft", .assigner = "Smith"});
  addSummary(inboxTasks, {.id = 802, .name = "File", .assigner = "Smith"});
  TaskListView::PopulateList(inboxTasks, &summaries, inbox(), false, 0, nullptr);
  MemberProfile::SetOption(session, inbox().getMemberName().getConst(), nullptr, MemberProfile::kNameFormat,
                           SmartData("#FirstName# #LastName#"));
  // One row updated in the new format; the other keeps the fill's, as when the fill made its texts.
  XStringList changed("801");
  summaries.updateItems(changed, inboxTasks, inbox());
  EXPECT_EQ(summaries.getItemWithID("801")->text(0), "Ann Smith");
  EXPECT_EQ(summaries.getItemWithID("802")->text(0), "Smith, Ann");
}

TEST_F(TaskListViewTest, TheStatusFilterAndDeletionDecideWhichProjectTasksAreListed)
{
  fillProject();
  struct Case
  {
    char const* name;
    bool withStatuses;
    std::vector<char const*> statuses;
    std::vector<std::string> listed;
    char const* hoursTitle;
  };
  std::vector<Case> const cases = {
    {"no filter", false, {}, {"Sign", "Draft", "Survey"}, "Hours (12.50 Total)"},
    {"all six", true, {"0", "1", "2", "3", "4", "5"}, {"Sign", "Draft", "Survey"}, "Hours (12.50 Total)"},
    {"assigned only", true, {"0"}, {"Survey"}, "Hours (5.00 Total)"},
    {"none chosen", true, {}, {}, "Hours (0.00 Total)"},
  };
  for (Case const& c : cases) {
    XStringList statuses;
    for (char const* status : c.statuses)
      statuses.addLast(status);
    projectList.copyFromToList(project, inbox(), c.withStatuses ? &statuses : nullptr);
    projectList.setSorting(-1);
    EXPECT_EQ(namesInOrder(projectList), c.listed) << c.name;
    EXPECT_EQ(projectList.columnText(2).toStdString(), c.hoursTitle) << c.name;
    if (c.withStatuses) {
      projectList.calculateHoursTotal(project, statuses);
      EXPECT_EQ(projectList.columnText(2).toStdString(), c.hoursTitle) << c.name << " recomputed";
    }
  }
}

TEST_F(TaskListViewTest, StatusBarTextCountsTheSelectedTasksAndTheirHours)
{
  addTask(tasks, {.id = "1", .name = "A", .hours = 2.5});
  addTask(tasks, {.id = "2", .name = "B", .hours = 2.5});
  addTask(tasks, {.id = "3", .name = "C", .hours = 2.5});
  projectList.copyFromToList(project, inbox(), nullptr);
  EXPECT_EQ(std::string(projectList.getStatusMessage()), "");
  projectList.setSelected(projectList.getItemWithID("2"), true);
  EXPECT_EQ(std::string(projectList.getStatusMessage()), "1 task selected; 2.50 hours to complete this task.");
  projectList.selectAll(true);
  EXPECT_EQ(std::string(projectList.getStatusMessage()), "3 tasks selected; 7.50 hours to complete these tasks.");
  projectList.showSyncingWithServer();
  projectList.selectAll(true);
  EXPECT_TRUE(projectList.isSyncingWithServer());
  EXPECT_EQ(std::string(projectList.getStatusMessage()), "");
}

TEST_F(TaskListViewTest, UpdatesTouchOnlyTheGivenIdentifiers)
{
  addSummary(inboxTasks, {.id = 501, .name = "Draft"});
  addSummary(inboxTasks, {.id = 502, .name = "File"});
  summaries.showSyncingWithServer();
  XStringList ids("501", "502");
  summaries.updateItems(ids, inboxTasks, inbox());
  EXPECT_FALSE(summaries.isSyncingWithServer());
  EXPECT_EQ(summaries.getCount(), 2u);

  LegacyListViewItem* const file = summaries.getItemWithID("502");
  file->setText(1, "untouched");
  auto* const child = new TaskListViewItem(dynamic_cast<TaskListViewItem*>(summaries.getItemWithID("501")));
  child->setText(1, "a child row");
  {
    SmartTransaction changing(session);
    modify(inboxTasks)->deleteChild("501");
    addSummary(inboxTasks, {.id = 503, .name = "New"});
  }
  XStringList changed("501", "503");
  summaries.updateItems(changed, inboxTasks, inbox());
  EXPECT_EQ(summaries.getItemWithID("501"), nullptr);
  ASSERT_NE(summaries.getItemWithID("503"), nullptr);
  EXPECT_EQ(summaries.getItemWithID("502")->text(1), "untouched");
  // The removed row's children stay, at the top level.
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->listView(), &summaries);
}

TEST_F(TaskListViewTest, DraggingARowWhileSortedByPrioritySetsItsPriorityBetweenItsNewNeighbours)
{
  fillProject();
  projectList.copyFromToList(project, inbox(), nullptr);
  show(projectList);
  projectList.setSorting(4, true);
  projectList.sort();
  ASSERT_EQ(namesInOrder(projectList), (std::vector<std::string>{"Survey", "Draft", "Sign"}));

  auto priorityOf = [&](char const* id) { return xcptref<WorkflowTask>(tasks->getChildWithName(id))->getPriority(); };
  auto dragAndDrop = [&](char const* from, LegacyListViewItem* onto, QPoint below = QPoint()) {
    LegacyListViewItem* const pressed = projectList.getItemWithID(from);
    QPoint const press = projectList.itemRect(pressed).center();
    QTest::mousePress(projectList.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(projectList.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QMimeData data;
    data.setData("text/uri-list", pressed->text(0).toUtf8() + "\r\n");
    QPoint const at = onto ? projectList.itemRect(onto).center() : below;
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(projectList.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(projectList.viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(projectList.viewport(), &drop);
  };

  // On itself: nothing changes.
  dragAndDrop("000000702", projectList.getItemWithID("000000702"));
  EXPECT_DOUBLE_EQ(priorityOf("000000702"), 2.0);
  // On the first row, ascending: half the first row's priority.
  dragAndDrop("000000704", projectList.getItemWithID("000000701"));
  EXPECT_DOUBLE_EQ(priorityOf("000000704"), 0.5);
  EXPECT_EQ(namesInOrder(projectList), (std::vector<std::string>{"Sign", "Survey", "Draft"}));
  EXPECT_EQ(projectList.getItemWithID("000000704")->text(4), "Top");
  // On a middle row: between it and the row above.
  dragAndDrop("000000704", projectList.getItemWithID("000000702"));
  EXPECT_DOUBLE_EQ(priorityOf("000000704"), 1.5);
  // Below the last row: between it and 5.
  QRect const last = projectList.itemRect(projectList.lastItem());
  dragAndDrop("000000701", nullptr, QPoint(last.center().x(), last.bottom() + 20));
  EXPECT_DOUBLE_EQ(priorityOf("000000701"), 3.5);
  EXPECT_TRUE(xcptref<WorkflowTask>(tasks->getChildWithName("000000701"))->hasBeenModified());
  EXPECT_EQ(namesInOrder(projectList), (std::vector<std::string>{"Sign", "Draft", "Survey"}));

  // A drag under way over a row selects only that row.
  QMimeData data;
  data.setData("text/uri-list", "Sign\r\n");
  QPoint const over = projectList.itemRect(projectList.getItemWithID("000000702")).center();
  QDragEnterEvent enter(over, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(projectList.viewport(), &enter);
  QDragMoveEvent move(over, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(projectList.viewport(), &move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_EQ(projectList.getFirstSelectedItem(), projectList.getItemWithID("000000702"));
  saveScreenshot(projectList, "drag-under-way");

  // The edges of the range, directly.
  auto* const a = dynamic_cast<TaskListViewItem*>(projectList.getItemWithID("000000704"));
  auto* const moved = dynamic_cast<TaskListViewItem*>(projectList.getItemWithID("000000701"));
  projectList.setPriorityBetween(moved, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(priorityOf("000000701"), 3.5);
  projectList.setPriorityBetween(moved, a, nullptr);
  EXPECT_DOUBLE_EQ(priorityOf("000000701"), 3.25);
}

TEST_F(TaskListViewTest, PrioritiesAreNotDraggedUnlessSortedByPriority)
{
  fillProject();
  projectList.copyFromToList(project, inbox(), nullptr);
  show(projectList);
  projectList.setSorting(0, true);
  LegacyListViewItem* const pressed = projectList.getItemWithID("000000704");
  QTest::mousePress(projectList.viewport(), Qt::LeftButton, Qt::NoModifier, projectList.itemRect(pressed).center());
  QTest::mouseRelease(projectList.viewport(), Qt::LeftButton, Qt::NoModifier, projectList.itemRect(pressed).center());
  QMimeData data;
  data.setData("text/uri-list", "Sign\r\n");
  QPoint const onto = projectList.itemRect(projectList.getItemWithID("000000701")).center();
  QDragEnterEvent enter(onto, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(projectList.viewport(), &enter);
  QDropEvent drop(onto, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(projectList.viewport(), &drop);
  EXPECT_DOUBLE_EQ(xcptref<WorkflowTask>(tasks->getChildWithName("000000704"))->getPriority(), 3.0);
}

TEST_F(TaskListViewTest, ArrowKeysEndAnInPlaceEditAndCancellingResetsTheKey)
{
  fillProject();
  projectList.copyFromToList(project, inbox(), nullptr);
  show(projectList);
  projectList.activateWindow();
  LegacyListViewItem* const row = projectList.getItemWithID("000000701");
  projectList.setCurrentItem(row);
  ASSERT_TRUE(row->renameEnabled(2));
  row->startRename(2);
  ASSERT_TRUE(projectList.isRenaming());
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(&projectList, &down);
  EXPECT_EQ(TaskListView::MkeyEvent, int(Qt::Key_Down));
  EXPECT_FALSE(projectList.isRenaming());

  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  row->startRename(2);
  ASSERT_TRUE(projectList.isRenaming());
  QLineEdit* const editor = projectList.findChildren<QLineEdit*>().value(0);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_FALSE(projectList.isRenaming());
  QApplication::processEvents();
  EXPECT_EQ(TaskListView::MkeyEvent, -1);
}

TEST_F(TaskListViewTest, PickingATaskLoadsItIntoTheEditorOrRunsItsActions)
{
  start();
  std::vector<TaskListView::TaskEditorArguments> opened;
  std::vector<std::unique_ptr<QWidget>> editors;
  TaskListView::SetTaskEditorFactory([&](TaskListView::TaskEditorArguments const& arguments) {
    opened.push_back(arguments);
    editors.push_back(std::make_unique<QWidget>());
    editors.back()->setObjectName("501");
    return editors.back().get();
  });
  addSummary(inboxTasks, {.id = 501, .name = "Draft", .projectID = 1001});
  addSummary(inboxTasks, {.id = 502, .name = "Launch me", .dblClick = true, .projectID = 1001});
  TaskListView::PopulateList(inboxTasks, &summaries, inbox(), false, 0, nullptr);

  // Nothing selected: nothing asked.
  EXPECT_FALSE(TaskListView::PickTask(&summaries, inbox(), true, false, true, false, true));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(centreQueries(), IsEmpty());

  centre.answerObjects("getTask", exportOf([] {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setName("000000501");
    modify(task)->setValue(WorkflowTask::kRights, int8_t(2));
    return xcptref<SmartObject>(task);
  }));
  summaries.setSelected(summaries.getItemWithID("501"), true);
  EXPECT_TRUE(TaskListView::PickTask(&summaries, inbox(), true, false, true, false, true));
  ASSERT_TRUE(runEventsUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened[0].inbox, &inbox());
  EXPECT_TRUE(opened[0].assigned);
  EXPECT_TRUE(opened[0].readOnly);
  EXPECT_TRUE(opened[0].fromInbox);
  EXPECT_FALSE(opened[0].available);
  EXPECT_EQ(opened[0].rights, 2);
  EXPECT_EQ(std::string(opened[0].projectID), "1001");
  EXPECT_TRUE(editors[0]->isVisible());
  // The editor already open for the task is brought up, not made again.
  EXPECT_TRUE(TaskListView::PickTask(&summaries, inbox(), true, false, true, false, true));
  ASSERT_TRUE(waitForEmptyOutbox());
  ASSERT_TRUE(runEventsUntil([&] { return centre.queriesFor("getTask").size() == 2; }));
  deliverPosted();
  EXPECT_EQ(opened.size(), 1u);

  // A task with a double-click action runs it; success answers nothing, a failure is a box.
  summaries.clearSelection();
  summaries.setSelected(summaries.getItemWithID("502"), true);
  EXPECT_TRUE(TaskListView::PickTask(&summaries, inbox(), true, false, true, false, true));
  ASSERT_TRUE(waitForEmptyOutbox());
  deliverPosted();
  EXPECT_THAT(centre.queriesFor("launchDblClickActions"), ElementsAre("&function=launchDblClickActions&taskID=502"));
  EXPECT_THAT(asked, IsEmpty());
  centre.refuse("launchDblClickActions", "No actions to run");
  EXPECT_TRUE(TaskListView::PickTask(&summaries, inbox(), true, false, true, false, true));
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "No actions to run");
  // Another event of that number is no error and shows nothing.
  QEvent notAnError{QEvent::Type(TaskListView::kErrorEvent)};
  QCoreApplication::sendEvent(&summaries, &notAnError);
  EXPECT_EQ(asked.size(), 1u);
  // Not run when skipped: loaded instead.
  EXPECT_TRUE(TaskListView::PickTask(&summaries, inbox(), true, true, true, false, true));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(centre.queriesFor("getTask").size(), 3u);
}

TEST_F(TaskListViewTest, AListDestroyedFirstHearsNothingAndItsPrimaryContactRequestIsCancelled)
{
  start(false);
  int editorsMade = 0;
  TaskListView::SetTaskEditorFactory([&](TaskListView::TaskEditorArguments const&) {
    ++editorsMade;
    return nullptr;
  });
  centre.answerObjects("getTask", exportOf([] {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setName("000000501");
    return xcptref<SmartObject>(task);
  }));
  addSummary(inboxTasks, {.id = 501, .name = "Draft", .projectID = 1001});
  addSummary(inboxTasks, {.id = 502, .name = "No project"});
  {
    TaskListView view;
    for (char const* title : {"From", "Name", "Project", "Due Date", "Priority", "Hours", "Primary Contact"})
      view.addColumn(title, 80);
    TaskListView::PopulateList(inboxTasks, &view, inbox(), false, 0, nullptr);
    view.setSelected(view.getItemWithID("502"), true);
    EXPECT_FALSE(view.openPrimaryContact());
    view.clearSelection();
    view.setSelected(view.getItemWithID("501"), true);
    EXPECT_TRUE(view.openPrimaryContact());
    EXPECT_FALSE(view.getPendingPrimaryContactRequest().isEmpty());
    // An answer ends the wait (one without a contact opens nothing).
    SmartEvent answer(TaskListView::kPrimaryContactEvent);
    QCoreApplication::sendEvent(&view, &answer);
    EXPECT_TRUE(view.getPendingPrimaryContactRequest().isEmpty());
    EXPECT_TRUE(view.openPrimaryContact());
    // The task it asked for arrives after the list has gone: nobody is told.
    EXPECT_TRUE(TaskListView::PickTask(&view, inbox(), true, false, true, false, true));
  }
  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  deliverPosted();
  // The first request was no longer waited for; the second was cancelled.
  EXPECT_EQ(centre.queriesFor("getProjectsPrimaryContact").size(), 1u);
  EXPECT_EQ(centre.queriesFor("getTask").size(), 1u);
  EXPECT_EQ(editorsMade, 0);
}

TEST_F(TaskListViewTest, CheckListRowsSortUndatedTasksLast)
{
  TaskCheckList checks;
  for (char const* title : {"From", "Name", "Due Date", "Priority", "Status", "Responsibility", "Hours"})
    checks.addColumn(title, 80);
  addSummary(inboxTasks, {.id = 501, .name = "Undated", .priority = 1.0, .hours = 10.0f});
  addSummary(inboxTasks, {.id = 502, .name = "Later", .priority = 3.25, .hours = 9.5f, .due = 20270101000000ull});
  addSummary(inboxTasks, {.id = 503, .name = "Soon", .priority = 2.0, .hours = 0.5f, .due = 20260401000000ull});
  checks.setRadioButtons(true);
  TaskListView::PopulateList(inboxTasks, &checks, inbox(), false, 0, nullptr);
  auto* const soon = dynamic_cast<TaskCheckListItem*>(checks.getItemWithID("503"));
  ASSERT_NE(soon, nullptr);
  EXPECT_EQ(soon->type(), LegacyCheckListItem::RadioButton);
  EXPECT_EQ(soon->text(1), "Soon");
  EXPECT_EQ(soon->key(3, true), "2.000000");
  EXPECT_EQ(soon->key(6, true), "0000000000.50");
  EXPECT_EQ(soon->key(2, true), "20260401000000");
  struct Sort
  {
    int column;
    std::vector<std::string> order;
  };
  for (Sort const& sort : std::vector<Sort>{{2, {"Soon", "Later", "Undated"}},
                                            {3, {"Undated", "Soon", "Later"}},
                                            {6, {"Soon", "Later", "Undated"}}}) {
    checks.setSorting(sort.column, true);
    checks.sort();
    std::vector<std::string> names;
    for (LegacyListViewItem* row = checks.firstChild(); row; row = row->itemBelow())
      names.push_back(row->text(1).toStdString());
    EXPECT_EQ(names, sort.order) << "column " << sort.column;
  }
  show(checks);
  saveScreenshot(checks, "check-list");
}

// Under the member's locale (a decimal comma in German) the sort keys keep the one form in which
// text order is value order.
TEST_F(TaskListViewTest, CheckListSortKeysHaveTheirFormUnderEveryLocale)
{
  TaskCheckList checks;
  for (char const* title : {"From", "Name", "Due Date", "Priority", "Status", "Responsibility", "Hours"})
    checks.addColumn(title, 80);
  addSummary(inboxTasks, {.id = 502, .name = "Later", .priority = 3.25, .hours = 9.5f, .due = 20270101000000ull});
  TaskListView::PopulateList(inboxTasks, &checks, inbox(), false, 0, nullptr);
  auto* const later = dynamic_cast<TaskCheckListItem*>(checks.getItemWithID("502"));
  ASSERT_NE(later, nullptr);
  for (char const* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    ScopedLocale const locale(name);
    if (!locale.isAvailable())
      GTEST_SKIP() << "this machine has no " << name << " locale";
    EXPECT_EQ(later->key(3, true), "3.250000") << name;
    EXPECT_EQ(later->key(6, true), "0000000009.50") << name;
  }
}
