// The resource manager's task lists: the selected tasks drag out as a task list; drops re-prioritise
// by the neighbours rule while a list is sorted by priority, sending each changed priority to the
// resource centre, and a refused one is put back. Each list keeps its own sort and press.
#include "resources/tests/ResourceTreeTestSupport.h"

#include "resources/QtTaskDrag.h"
#include "resources/TransferableTaskListView.h"

#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "workflow/inbox/TaskListViewItem.h"
#include "workflowdata/model/TaskSummary.h"

#include <QApplication>
#include <QDropEvent>
#include <QTest>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class TransferableTaskListViewTest : public ResourceWidgetTest
{
protected:
  void SetUp() override
  {
    ResourceWidgetTest::SetUp();
    tasks = addTasksFolder();
  }

  void TearDown() override
  {
    lists.clear();
    ResourceWidgetTest::TearDown();
  }

  void addSummary(uint32_t id, char const* name, double priority)
  {
    ResourceWidgetTest::addSummary(tasks, id, name, priority);
  }

  // A list of the seven columns of the panels, filled with the summaries and shown.
  TransferableTaskListView& makeList(int sortColumn = 4, bool ascending = true)
  {
    auto& list = *lists.emplace_back(std::make_unique<TransferableTaskListView>());
    for (char const* title : {"From", "Task Name", "Project", "Due Date", "Priority", "Hours", "Primary Contact"})
      list.addColumn(title, 80);
    list.setSelectionMode(LegacyListView::Extended);
    TaskListView::PopulateList(tasks, &list, VedureraZeraruvInbox::Get(), false, 0, nullptr);
    list.setSorting(sortColumn, ascending);
    list.sort();
    list.resize(600, 200);
    list.show();
    QApplication::processEvents();
    return list;
  }

  LegacyListViewItem* row(TransferableTaskListView& list, uint32_t id)
  {
    return list.getItemWithID(std::to_string(id).c_str());
  }

  double priorityOf(uint32_t id)
  {
    return xcptref<TaskSummary>(tasks->getChildWithName(std::to_string(id).c_str()))->getPriority();
  }

  std::vector<std::string> namesInOrder(TransferableTaskListView& list)
  {
    std::vector<std::string> names;
    for (LegacyListViewItem* each = list.firstChild(); each; each = each->itemBelow())
      names.push_back(each->text(1).toStdString());
    return names;
  }

  // Presses on the row of `from` in `source`, then drags a task list onto the row `onto` of
  // `target` (null: below its last row) and drops it; whether the drop was taken.
  bool dragAndDrop(TransferableTaskListView& source, uint32_t from, TransferableTaskListView& target,
                   LegacyListViewItem* onto)
  {
    QPoint const press = source.itemRect(row(source, from)).center();
    QTest::mousePress(source.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(source.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QtTaskDrag data;
    data.setUnicodeUris({QString::number(from)});
    QRect const last = target.itemRect(target.lastItem());
    QPoint const at = onto ? target.itemRect(onto).center() : QPoint(last.center().x(), last.bottom() + 20);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &drop);
    return drop.isAccepted();
  }

  xcptref<SmartObject> tasks;
  std::vector<std::unique_ptr<TransferableTaskListView>> lists;
};
} // namespace

TEST_F(TransferableTaskListViewTest, SelectedTasksDragOutInListOrder)
{
  addSummary(501, "Survey", 1.0);
  addSummary(502, "Draft", 2.0);
  addSummary(503, "Sign", 3.0);
  TransferableTaskListView& list = makeList();
  list.setSelected(row(list, 503), true);
  list.setSelected(row(list, 501), true);
  // A press on a selected row keeps the selection for the drag.
  QPoint const press = list.itemRect(row(list, 503)).center();
  QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, press);
  // Within the start distance nothing starts.
  QMouseEvent near(QEvent::MouseMove, press + QPoint(1, 0), list.viewport()->mapToGlobal(press), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &near);
  EXPECT_TRUE(drags.empty());
  QPoint const far = press + QPoint(QApplication::startDragDistance() + 2, 0);
  QMouseEvent move(QEvent::MouseMove, far, list.viewport()->mapToGlobal(far), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &move);
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_TRUE(QtTaskDrag::canDecode(drags.back().get()));
  EXPECT_EQ(lastDragEntries(), (QStringList{"501", "503"}));
  EXPECT_EQ(dragSources.back(), list.viewport());
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, far);
  saveScreenshot(list, "tasks");
}

TEST_F(TransferableTaskListViewTest, DropsSetPrioritiesByTheirNeighboursAndSendThem)
{
  addSummary(501, "Survey", 1.0);
  addSummary(502, "Draft", 2.0);
  addSummary(503, "Sign", 3.0);
  TransferableTaskListView& list = makeList();
  ASSERT_THAT(namesInOrder(list), ElementsAre("Survey", "Draft", "Sign"));

  // Its own row: nothing changes, nothing is sent.
  dragAndDrop(list, 502, list, row(list, 502));
  EXPECT_DOUBLE_EQ(priorityOf(502), 2.0);
  EXPECT_THAT(calls(), IsEmpty());
  // Onto the first row, ascending: between nothing and it.
  EXPECT_TRUE(dragAndDrop(list, 503, list, row(list, 501)));
  EXPECT_DOUBLE_EQ(priorityOf(503), 0.5);
  EXPECT_THAT(namesInOrder(list), ElementsAre("Sign", "Survey", "Draft"));
  // Below the last row, ascending: between the last row and nothing.
  EXPECT_TRUE(dragAndDrop(list, 501, list, nullptr));
  EXPECT_DOUBLE_EQ(priorityOf(501), 3.5);
  EXPECT_THAT(calls(), ElementsAre("changeTasksPriority&taskID=503&toPriority=0.50000000",
                                   "changeTasksPriority&taskID=501&toPriority=3.50000000"));

  // Descending: onto a row, between the row below it and it; below the last row, between nothing
  // and the last row.
  list.setSorting(4, false);
  list.sort();
  ASSERT_THAT(namesInOrder(list), ElementsAre("Survey", "Draft", "Sign"));
  EXPECT_TRUE(dragAndDrop(list, 503, list, row(list, 501)));
  EXPECT_DOUBLE_EQ(priorityOf(503), 2.75);  // between Draft (2) and Survey (3.5)
  EXPECT_TRUE(dragAndDrop(list, 501, list, nullptr));
  EXPECT_DOUBLE_EQ(priorityOf(501), 1.0);  // half the last row's (Draft, 2)
  EXPECT_EQ(calls().size(), 4u);
}

TEST_F(TransferableTaskListViewTest, AnUnchangedPrioritySendsNothingAndARefusedOneIsPutBack)
{
  addSummary(501, "Survey", 2.0);
  addSummary(502, "Draft", 2.0);
  addSummary(503, "Sign", 2.0);
  TransferableTaskListView& list = makeList();
  // Between two rows of priority 2: still 2.
  std::vector<std::string> const before = namesInOrder(list);
  LegacyListViewItem* const middle = list.firstChild()->itemBelow();
  uint32_t const moved = list.lastItem() == row(list, 503) ? 503 : (list.lastItem() == row(list, 502) ? 502 : 501);
  dragAndDrop(list, moved, list, middle);
  EXPECT_DOUBLE_EQ(priorityOf(moved), 2.0);
  EXPECT_THAT(calls(), IsEmpty());

  answerCentre("changeTasksPriority", "403 Not your task");
  EXPECT_TRUE(dragAndDrop(list, moved, list, list.firstChild()));
  EXPECT_THAT(calls(), ElementsAre(::testing::HasSubstr("changeTasksPriority&taskID=")));
  EXPECT_DOUBLE_EQ(priorityOf(moved), 2.0);
  EXPECT_EQ(namesInOrder(list), before);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_THAT(asked[0].text, ::testing::HasSubstr("403 Not your task"));
}

TEST_F(TransferableTaskListViewTest, EachListKeepsItsOwnSortAndPress)
{
  addSummary(501, "Survey", 1.0);
  addSummary(502, "Draft", 2.0);
  TransferableTaskListView& byPriority = makeList(4, true);
  TransferableTaskListView& byName = makeList(1, true);
  // The list sorted last is sorted by name; the other still re-prioritises.
  EXPECT_TRUE(dragAndDrop(byPriority, 502, byPriority, row(byPriority, 501)));
  EXPECT_DOUBLE_EQ(priorityOf(502), 0.5);
  // A list not sorted by priority ignores task drags.
  EXPECT_FALSE(dragAndDrop(byName, 501, byName, row(byName, 502)));
  EXPECT_DOUBLE_EQ(priorityOf(501), 1.0);
  // Tasks pressed in another list are not moved by a drop here.
  EXPECT_FALSE(dragAndDrop(byName, 501, byPriority, row(byPriority, 502)));
  EXPECT_DOUBLE_EQ(priorityOf(501), 1.0);
  EXPECT_EQ(calls().size(), 1u);
}
