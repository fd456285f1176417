// Local reminders of a task: a delivery to contacts or a transfer to a member, scheduled on a
// time and named by the day they were added.
#include "objects/model/SmartIterator.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/TaskNotification.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TaskNotificationTest = WorkflowTest;

namespace {

std::vector<std::string> reminderNamesOf(xcptref<WorkflowTask> const& task)
{
  std::vector<std::string> names;
  for (SmartIterator it = task->getActions()->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    names.emplace_back(name.getConst());
  }
  return names;
}

} // namespace

TEST_F(TaskNotificationTest, DeliveryRemindersCarryTheirTextsAndStartOnTheTime)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName("Call the bank");
  XString const empty;
  XString const plain("Bring the papers");
  XString const message("<b>Bring the papers</b>");
  XString const subject("Bank");
  uint32_t const time = uint32_t(kNow) + 3600;

  xcptref<Action> const first =
      TaskNotification::AddDeliveryReminderTo(task, time, "C1,C2", &empty, &empty, nullptr);
  EXPECT_EQ(first->getActionType(), Action::kDelivery);
  EXPECT_EQ(first->getStartTime(), Action::kOn);
  EXPECT_EQ(first->getOnValues().getUTC(), time);
  EXPECT_EQ(first->getDeliveryContactText(), "C1,C2");
  EXPECT_EQ(first->getSubjectText(), "Reminder: task [ Call the bank ]");
  EXPECT_FALSE(first->hasChild(Action::kMessageText));
  EXPECT_FALSE(first->hasChild(Action::kPlainMessageText));

  xcptref<Action> const second =
      TaskNotification::AddDeliveryReminderTo(task, time, "C1", nullptr, &plain, &subject);
  EXPECT_EQ(second->getSubjectText(), "Bank");
  EXPECT_FALSE(second->hasChild(Action::kMessageText));
  EXPECT_EQ(second->getPlainMessageText(), "Bring the papers");

  xcptref<Action> const third =
      TaskNotification::AddDeliveryReminderTo(task, time, "C1", &message, nullptr, &empty);
  EXPECT_EQ(third->getSubjectText(), "");
  EXPECT_EQ(third->getMessageText(), "<b>Bring the papers</b>");

  // Named by today's local date; later ones the same day get names of their own.
  std::vector<std::string> const names = reminderNamesOf(task);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "20070307");
  EXPECT_NE(names[1], names[0]);
  EXPECT_NE(names[2], names[1]);
  EXPECT_EQ(task->getActions()->getChildWithName("20070307"), xcptref<SmartObject>(first));
}

TEST_F(TaskNotificationTest, TransferRemindersNameTheMemberAndNothingElse)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  uint32_t const time = uint32_t(kNow) + 86400;
  xcptref<Action> const action = TaskNotification::AddTransferReminderTo(task, time, "bob");
  EXPECT_EQ(action->getActionType(), Action::kTransferTask);
  EXPECT_EQ(action->getStartTime(), Action::kOn);
  EXPECT_EQ(action->getOnValues().getUTC(), time);
  for (char const* value : {Action::kSubjectText, Action::kMessageText, Action::kPlainMessageText,
                            Action::kContact})
    EXPECT_FALSE(action->hasChild(value)) << value;
  xcptref<SmartObject> const assignee = action->getChildWithName(Action::kTransferAssignee);
  ASSERT_TRUE(assignee && assignee->isOfType(IndividualAssignee::GetType()));
  EXPECT_EQ(xcptref<IndividualAssignee>(assignee)->getAssignee(nullptr), "bob");
  EXPECT_EQ(reminderNamesOf(task), std::vector<std::string>{"20070307"});

  // The record refers to one contact, none when new.
  xcptref<TaskNotification> const record(new TaskNotification());
  EXPECT_FALSE(record->getChildWithName(TaskNotification::kContact));
  std::string const text = exported(xcptref<SmartObject>(record));
  EXPECT_NE(text.find("TaskNotification"), std::string::npos) << text;
  EXPECT_NE(text.find(" Contact"), std::string::npos) << text;
}
