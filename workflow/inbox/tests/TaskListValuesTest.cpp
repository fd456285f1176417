// The values and status rules of the task lists: effective status, overdue, cell texts, the
// responsibility text, the status icon's marks and the three highlighting modes.
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskListViewItem.h"
#include "workflow/inbox/tests/InboxTestSupport.h"

#include "controls/QtMIMEfactory.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/GroupAssignee.h"

#include <gmock/gmock.h>

namespace
{
class TaskListValuesTest : public InboxTest
{
protected:
  void SetUp() override
  {
    InboxTest::SetUp();
    for (char const* title : {"Task Name", "Status", "Priority", "Hours", "Due Date"})
      list.addColumn(title, 100);
  }

  std::string value(xcptref<SmartObject> const& task, char const* key, double* total = nullptr)
  {
    return list.getValue(task, key, inbox(), total).getConst();
  }

  TaskListView list;
};
} // namespace

TEST_F(TaskListValuesTest, TheEffectiveStatusIsTheLocalChangeButOverdueTestsTheStoredStatus)
{
  struct Case
  {
    char const* name;
    uint8_t stored;
    signed char changed;
    uint64_t due;
    WorkflowTask::Status effective;
    bool overdue;
  };
  std::vector<Case> const cases = {
    {"suspended locally, past due", WorkflowTask::kAssigned, 3, 20260301000000ull, WorkflowTask::kSuspended, true},
    {"closed locally, past due", WorkflowTask::kAssigned, 2, 20260301000000ull, WorkflowTask::kClosed, true},
    {"closed, reopened locally", WorkflowTask::kClosed, 0, 20260301000000ull, WorkflowTask::kAssigned, false},
    {"no due date", WorkflowTask::kAssigned, -1, 0, WorkflowTask::kAssigned, false},
    {"due later", WorkflowTask::kAvailable, -1, 20260310120001ull, WorkflowTask::kAvailable, false},
    {"due a second ago", WorkflowTask::kAvailable, -1, 20260310115959ull, WorkflowTask::kAvailable, true},
  };
  for (Case const& c : cases) {
    xcptref<SmartObject> const task =
      addTask(base, {.id = c.name, .status = c.stored, .statusChanged = c.changed, .due = c.due});
    EXPECT_EQ(TaskListView::GetTaskStatus(task), c.effective) << c.name;
    EXPECT_TRUE(TaskListView::IsTaskOfStatus(task, c.effective)) << c.name;
    EXPECT_EQ(TaskListView::IsTaskOverdue(task), c.overdue) << c.name;
    EXPECT_FALSE(TaskListView::IsSummary(task)) << c.name;
  }
  xcptref<SmartObject> const summary =
    addSummary(base, {.id = 7, .status = uint8_t(WorkflowTask::kClosed | WorkflowTask::kCriticalError), .due = 20260301000000ull});
  EXPECT_TRUE(TaskListView::IsSummary(summary));
  EXPECT_FALSE(TaskListView::IsTaskOverdue(summary));
  EXPECT_TRUE(TaskListView::IsTaskClosedWithCriticalError(summary));
  EXPECT_FALSE(TaskListView::IsTaskStuckWithCriticalError(summary));
  EXPECT_EQ(value(summary, "Status"), "Closed With Critical Error");
}

TEST_F(TaskListValuesTest, CellTextsFollowTheColumnKey)
{
  xcptref<WorkflowTask> const task = addTask(base, {.id = "1", .name = "Draft", .priority = 4.9, .hours = 2.5,
                                                    .statusChanged = WorkflowTask::kSuspended});
  {
    SmartTransaction changing(session);
    modify(task)->setValue("Location", "Room 4");
  }
  double total = 1.0;
  EXPECT_EQ(value(task, "Hours", &total), "2.50 ");
  EXPECT_DOUBLE_EQ(total, 3.5);
  EXPECT_EQ(value(task, "Status"), "Suspended");
  EXPECT_EQ(value(task, "Name"), "Draft");
  EXPECT_EQ(value(task, "From"), "<Sender Pending>");
  EXPECT_EQ(value(task, "Location"), "Room 4");
  EXPECT_EQ(value(task, "Responsibility"), "Needs Assignment");
  EXPECT_EQ(value(task, "DueDate"), "none");

  struct Priority
  {
    double stored;
    char const* text;
  };
  for (Priority const& p : std::vector<Priority>{{4.9, "Bottom"}, {5.0, ""}, {2.7, "Normal"}, {0.0, "Top"},
                                                 {-1.0, ""}, {1e300, ""}}) {
    SmartTransaction changing(session);
    modify(task)->setPriority(p.stored);
    EXPECT_EQ(value(task, "Priority"), p.text) << p.stored;
  }
  EXPECT_EQ(TaskListView::PriorityIconName(""), "priority.png");
  EXPECT_TRUE(QtMIMEfactory::GetPixmap(TaskListView::PriorityIconName("")).isNull());

  list.setIsTemplate(true);
  EXPECT_EQ(value(task, "DueDate"), "Same day as the start of project");
  {
    SmartTransaction changing(session);
    modify(task)->setValue(WorkflowTask::kDueDaysAfter, uint32_t(3));
    modify(task)->setValue(WorkflowTask::kShowShared, true);
  }
  EXPECT_EQ(value(task, "DueDate"), "3 days after start of project");
  EXPECT_EQ(value(task, "TaskName"), "Draft (Shared Task)");
}

TEST_F(TaskListValuesTest, ResponsibilityNamesTheContactAndAPendingTransfer)
{
  xcptref<WorkflowTask> const task = addTask(base, {.id = "1", .name = "Draft"});
  {
    SmartTransaction changing(session);
    modify(task)->assignToContact("C-17", "Ann Lee");
    modify(task)->setTransfer(xcptref<Assignee>(new GroupAssignee("Sales", "")));
  }
  std::string const group = xcptref<Assignee>(task->getChildWithName(WorkflowTask::kTransferAssignee))->getAssignee().getConst();
  EXPECT_EQ(list.getResponsibilityText(task).getConst(), "Ann Lee- (pending transfer to " + group + ")");
  {
    SmartTransaction changing(session);
    modify(task)->setValue(WorkflowTask::kTransferFullName, "Sales team");
  }
  EXPECT_STREQ(list.getResponsibilityText(task), "Ann Lee- (pending transfer to Sales team)");
}

TEST_F(TaskListValuesTest, AnOverdueTaskWithActionsShowsTheLightningOnRedExceptInTemplates)
{
  xcptref<SmartObject> const late = addSummary(base, {.id = 1, .due = 20260301000000ull, .dblClick = true});
  QImage const plain = TaskListView::GetStatusIcon(WorkflowTask::kAssigned).toImage();
  QImage const template_ = TaskListView::GetStatusIcon(late, false, true).toImage();
  QImage const marked = TaskListView::GetStatusIcon(late, false, false).toImage();
  ASSERT_FALSE(plain.isNull());
  ASSERT_EQ(marked.size(), plain.size());
  EXPECT_NE(template_, plain) << "the lightning is drawn over the corner";
  int transparent = 0;
  for (int y = 0; y < template_.height(); ++y)
    for (int x = 0; x < template_.width(); ++x)
      if (qAlpha(template_.pixel(x, y)) == 0) {
        ++transparent;
        EXPECT_EQ(marked.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
      }
  EXPECT_GT(transparent, 0);
  // A task on time keeps the plain icon.
  xcptref<SmartObject> const onTime = addSummary(base, {.id = 2, .due = 20260320000000ull});
  EXPECT_EQ(TaskListView::GetStatusIcon(onTime, false, false).toImage(), plain);
}

TEST_F(TaskListValuesTest, HighlightingFollowsTheMembersMode)
{
  addSummary(base, {.id = 1, .name = "Unviewed", .viewed = 0});
  addSummary(base, {.id = 2, .name = "Viewed", .viewed = 1});
  struct Case
  {
    uint32_t mode;
    bool newArrival;
    bool bold1, italic1, bold2, italic2;
  };
  std::vector<Case> const cases = {
    {0, false, false, false, false, false},
    {1, false, true, false, false, false},
    {2, false, false, false, false, true},
    {2, true, true, false, true, false},
  };
  for (Case const& c : cases) {
    VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kOptionTaskHiliting, c.mode, nullptr);
    TaskListView view;
    for (char const* title : {"From", "Name", "Project", "Due Date", "Priority", "Hours", "Primary Contact"})
      view.addColumn(title, 80);
    TaskListView::PopulateList(base, &view, inbox(), false, 0, nullptr);
    if (c.newArrival) {
      XStringList ids("1", "2");
      view.updateItems(ids, base, inbox());
    }
    auto* const first = dynamic_cast<TaskListViewItem*>(view.getItemWithID("1"));
    auto* const second = dynamic_cast<TaskListViewItem*>(view.getItemWithID("2"));
    EXPECT_EQ(first->bold(), c.bold1) << c.mode;
    EXPECT_EQ(first->italic(), c.italic1) << c.mode;
    EXPECT_EQ(second->bold(), c.bold2) << c.mode;
    EXPECT_EQ(second->italic(), c.italic2) << c.mode;
  }
}
