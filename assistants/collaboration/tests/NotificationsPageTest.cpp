// The notifications and reminders page: its form, the two wordings, and its check boxes turned into
// the scheduled actions, the member's closing task and the project's closing action of a project in
// memory, against the stand-in contact centre.
#include "assistants/collaboration/tests/ContactCentrePagesTestSupport.h"

#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "objects/model/SmartIterator.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMetaMethod>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace
{

using Kinds = std::vector<std::pair<int, int>>; // action type, start

class NotificationsPageTest : public ContactCentrePagesTest
{
protected:
  void SetUp() override
  {
    ContactCentrePagesTest::SetUp();
    PTime::SetClockOverride(1800000000);
  }

  // A project due in ten days with n tasks, each due a day earlier and assigned to Ann.
  xcptref<WorkflowProject> projectWith(int n)
  {
    xcptref<WorkflowProject> const project(new WorkflowProject());
    modify(project)->setProjectName("Année 2027");
    PTime due;
    due.addDays(10);
    modify(project)->setDueDate(due.getDateTime(), WorkflowTask::kDoNotChange);
    for (int i = 0; i < n; ++i) {
      xcptref<WorkflowTask> const task(new WorkflowTask());
      modify(task)->setTaskName(("Task " + std::to_string(i + 1)).c_str());
      PTime taskDue;
      taskDue.addDays(9);
      modify(task)->setDueDate(taskDue, WorkflowTask::kDoNotChange);
      EmailWizard::AssignTaskToIndividual(task, "ann");
      modify(project)->addTask(project->getNumTasks(), task);
    }
    return project;
  }

  static std::vector<xcptref<WorkflowTask>> tasksOf(xcptref<WorkflowProject> const& project)
  {
    std::vector<xcptref<WorkflowTask>> tasks;
    xcptref<SmartObject> const all = project->getChildWithName(WorkflowProject::kTasks);
    for (SmartIterator it = all->getIterToFirstAbstractChild(); !it.isNull();)
      tasks.emplace_back(it.next(nullptr));
    return tasks;
  }

  static std::vector<std::string> taskIDsOf(xcptref<WorkflowProject> const& project)
  {
    XStringList names;
    project->getChildWithName(WorkflowProject::kTasks)->getChildNames(names);
    std::vector<std::string> ids;
    for (MeatIter it = names.getFirstHook(); !it.isNull();)
      ids.emplace_back(names.getNext(it));
    return ids;
  }

  // Type and start of each action under the container, in the container's order.
  static Kinds kindsIn(xcptref<SmartObject> const& actions)
  {
    Kinds kinds;
    if (actions.isNull())
      return kinds;
    for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<Action> const action(it.next(nullptr));
      kinds.emplace_back(action->getActionType(), action->getStartTime());
    }
    return kinds;
  }

  // Every task's actions for the page's choices.
  void finish(NotificationsRemindersPanel& page, xcptref<WorkflowProject> const& project)
  {
    for (xcptref<WorkflowTask> const& task : tasksOf(project))
      page.setRemindersNotifications(task, "jo", 5, project);
  }

  static std::vector<QCheckBox*> visibleBoxes(NotificationsRemindersPanel& page)
  {
    std::vector<QCheckBox*> shown;
    for (QCheckBox* box : page.findChildren<QCheckBox*>())
      if (box->isVisibleTo(&page))
        shown.push_back(box);
    return shown;
  }

  static std::pair<int, int> const kCritical;
};

std::pair<int, int> const NotificationsPageTest::kCritical{Action::kDelivery, Action::kUponCriticalError};

TEST_F(NotificationsPageTest, TheFormHoldsNineBoxesAndElevenSlots)
{
  NotificationsRemindersPanelBase form;
  EXPECT_EQ(form.objectName(), "NotificationsRemindersPanelBase");
  EXPECT_EQ(form.windowTitle(), "NotificationsRemindersPanel");
  EXPECT_GE(form.width(), 560);
  EXPECT_GE(form.height(), 274);
  auto* const grid = form.findChild<QGridLayout*>("NotificationsRemindersPanelBaseLayout");
  ASSERT_NE(grid, nullptr);
  std::vector<std::pair<QCheckBox*, int>> const rows{
    {form.mRemindCheckBox1, 0}, {form.mRemindCheckBox2, 1},         {form.mPastDueCheckBox, 2},
    {form.mForwardTaskCheckBox, 3}, {form.mTaskClosedCheckBox, 4},  {form.mAssignCheckBox, 5},
    {form.mCancelCheckBox, 6},      {form.mAssignmentGradedCheckBox, 7}, {form.mDesignerCheckBox, 9}};
  for (auto const& [box, row] : rows) {
    SCOPED_TRACE(box->objectName().toStdString());
    int at = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(box), &at, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(at, row);
    EXPECT_EQ(column, 1);
    EXPECT_FALSE(box->isChecked());
  }
  EXPECT_GE(form.mDesignerCheckBox->minimumHeight(), 40);
  EXPECT_TRUE(form.mPastDueCheckBox->whatsThis().contains(QChar(0x2019)));
  EXPECT_TRUE(form.mForwardTaskCheckBox->whatsThis().contains(QStringLiteral("participant\u2019s task")));
  EXPECT_EQ(form.mForwardTaskCheckBox->text(), "Forward task to me when a participant's task is two days past due.");

  QMetaObject const& meta = NotificationsRemindersPanelBase::staticMetaObject;
  std::vector<std::string> publicSlots;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).access() == QMetaMethod::Public)
      publicSlots.push_back(meta.method(i).methodSignature().toStdString());
  EXPECT_EQ(publicSlots, (std::vector<std::string>{
                     "onSelectParticipantButtonClicked()", "onRemoveParticipantButtonClicked()",
                     "onCreateNewContactButtonClicked()", "mCreateNewContactButton_clicked()", "onCreateButtonClicked()",
                     "onTaskNameLineEditTextChanged()", "onAddTaskButtonClicked()", "onEditTaskButtonClicked()",
                     "onRemoveTaskButtonClicked()", "onCreateNewParticipantButtonClicked()",
                     "mSelectParticipantButton_clicked()"}));
  EXPECT_EQ(NotificationsRemindersPanel::staticMetaObject.methodCount(), meta.methodCount()) << "the page adds none";
}

TEST_F(NotificationsPageTest, TheCollaborationAndClassroomWordings)
{
  NotificationsRemindersPanel page(nullptr, "RequestForInfo");
  page.show();
  EXPECT_EQ(visibleBoxes(page), (std::vector<QCheckBox*>{page.mRemindCheckBox1, page.mRemindCheckBox2,
                                                        page.mPastDueCheckBox, page.mForwardTaskCheckBox,
                                                        page.mTaskClosedCheckBox, page.mAssignCheckBox,
                                                        page.mCancelCheckBox}));
  EXPECT_TRUE(page.mRemindCheckBox1->isChecked() && page.mRemindCheckBox2->isChecked() &&
              page.mPastDueCheckBox->isChecked());
  EXPECT_FALSE(page.mTaskClosedCheckBox->isChecked());
  EXPECT_EQ(page.focusWidget(), page.mRemindCheckBox1);
  EXPECT_FALSE(page.isDesignerBoxChecked());
  saveScreenshot(page, "notifications");

  NotificationsRemindersPanel classroom(nullptr, "Classroom");
  classroom.show();
  EXPECT_EQ(visibleBoxes(classroom), (std::vector<QCheckBox*>{classroom.mRemindCheckBox1, classroom.mRemindCheckBox2,
                                                             classroom.mPastDueCheckBox, classroom.mTaskClosedCheckBox,
                                                             classroom.mAssignmentGradedCheckBox}));
  EXPECT_EQ(classroom.mRemindCheckBox1->text(), "Remind student(s) one day before their assignment is due.");
  EXPECT_EQ(classroom.mTaskClosedCheckBox->text(),
            "Notify me when the student(s) has completed their assignment (task closed).");
  saveScreenshot(classroom, "notifications-classroom");

  NotificationsRemindersPanel lower(nullptr, "classroom");
  EXPECT_EQ(lower.mRemindCheckBox1->text(), "Remind participants one day before their task is due.");
  EXPECT_TRUE(lower.mAssignmentGradedCheckBox->isHidden()) << "lower case is not the classroom";
  lower.mDesignerCheckBox->setChecked(true);
  EXPECT_TRUE(lower.isDesignerBoxChecked());
}

TEST_F(NotificationsPageTest, TheBoxesBecomeEachTasksActionsInTheirOrder)
{
  std::pair<int, int> const onTime{Action::kDelivery, Action::kOn};
  struct Case
  {
    char const* what;
    std::vector<QCheckBox* NotificationsRemindersPanelBase::*> checked;
    Kinds perTask;
  };
  std::vector<Case> const cases{
    {"nothing", {}, {kCritical}},
    {"the defaults",
     {&NotificationsRemindersPanelBase::mRemindCheckBox1, &NotificationsRemindersPanelBase::mRemindCheckBox2,
      &NotificationsRemindersPanelBase::mPastDueCheckBox},
     {onTime, onTime, onTime, kCritical}},
    {"forward and closed",
     {&NotificationsRemindersPanelBase::mForwardTaskCheckBox, &NotificationsRemindersPanelBase::mTaskClosedCheckBox},
     {{Action::kTransferTask, Action::kOn}, {Action::kDelivery, Action::kUponCompletion}, kCritical}},
    {"a hidden box counts, the graded one does not",
     {&NotificationsRemindersPanelBase::mAssignmentGradedCheckBox, &NotificationsRemindersPanelBase::mTaskClosedCheckBox},
     {{Action::kDelivery, Action::kUponCompletion}, kCritical}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    NotificationsRemindersPanel page(nullptr, "Meeting");
    for (QCheckBox* box : page.findChildren<QCheckBox*>())
      box->setChecked(false);
    for (auto const member : c.checked)
      (page.*member)->setChecked(true);
    xcptref<WorkflowProject> const project = projectWith(2);
    finish(page, project);
    for (xcptref<WorkflowTask> const& task : tasksOf(project))
      EXPECT_EQ(kindsIn(task->getActions()), c.perTask);
    EXPECT_TRUE(kindsIn(project->getActions()).empty());
    page.setCancelProject(project);
    page.setAssignTaskOnWorkCompletion(project, XStringList(), "");
    EXPECT_TRUE(kindsIn(project->getActions()).empty()) << "no closing action without the cancel choice";
    EXPECT_EQ(project->getNumTasks(), 2u) << "no closing task without the assign choice";
  }
}

TEST_F(NotificationsPageTest, TheCancelChoiceGivesTwoNoticesPerTaskAndOneClose)
{
  NotificationsRemindersPanel page(nullptr, "Meeting");
  page.mCancelCheckBox->setChecked(true);
  xcptref<WorkflowProject> const project = projectWith(3);
  finish(page, project);
  page.setCancelProject(project);
  Kinds const onProject = kindsIn(project->getActions());
  std::pair<int, int> const notice{Action::kDelivery, Action::kOn};
  std::pair<int, int> const close{Action::kClose, Action::kOn};
  EXPECT_EQ(std::count(onProject.begin(), onProject.end(), notice), 6) << "2n notices";
  EXPECT_EQ(std::count(onProject.begin(), onProject.end(), close), 1);
  EXPECT_EQ(onProject.size(), 7u);
  PTime notices = project->getDueDate();
  notices.addDays(30);
  for (SmartIterator it = project->getActions()->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<Action> const action(it.next(nullptr));
    int64_t const late = action->getOnValues().getUTC() - notices.getUTC();
    EXPECT_EQ(late, action->getActionType() == Action::kClose ? 15 : 0) << "the close comes after the notices";
  }
  for (xcptref<WorkflowTask> const& task : tasksOf(project))
    EXPECT_EQ(kindsIn(task->getActions()).size(), 4u) << "the defaults stay";
}

TEST_F(NotificationsPageTest, TheMembersClosingTask)
{
  PTime const now;
  {
    NotificationsRemindersPanel page(nullptr, "Meeting");
    page.mAssignCheckBox->setChecked(true);
    xcptref<WorkflowProject> const project = projectWith(2);
    std::vector<std::string> const ids = taskIDsOf(project);
    page.setAssignTaskOnWorkCompletion(project, XStringList(), "");
    ASSERT_EQ(project->getNumTasks(), 3u);
    xcptref<WorkflowTask> const closing = tasksOf(project).back();
    EXPECT_EQ(std::string(closing->getTaskName()), "Event Reminder: All tasks completed");
    EXPECT_EQ(std::string(closing->getDescription()), "All participants have completed their tasks for this project.");
    EXPECT_EQ(closing->getDueDate().getDateTime(), now.getDateTime()) << "due when the project is built";
    EXPECT_NE(closing->getStatus(), WorkflowTask::kWaitingOnDependency) << "nothing to wait for";
    EXPECT_TRUE(kindsIn(closing->getActions()).empty());

    xcptref<WorkflowProject> const waiting = projectWith(2);
    XStringList names;
    for (std::string const& id : taskIDsOf(waiting))
      names.addLast(id.c_str());
    page.setAssignTaskOnWorkCompletion(waiting, names, "");
    EXPECT_EQ(tasksOf(waiting).back()->getStatus(), WorkflowTask::kWaitingOnDependency);
  }
  {
    NotificationsRemindersPanel page(nullptr, "Classroom");
    page.mAssignmentGradedCheckBox->setChecked(true);
    xcptref<WorkflowProject> const project = projectWith(1);
    page.setAssignTaskOnWorkCompletion(project, XStringList(), "ann");
    ASSERT_EQ(project->getNumTasks(), 2u) << "the classroom always gets it";
    xcptref<WorkflowTask> const closing = tasksOf(project).back();
    EXPECT_EQ(std::string(closing->getTaskName()), "Année 2027 Assignment Complete");
    EXPECT_EQ(closing->getDueDate().getDateTime(), project->getDueDate().getDateTime());
    EXPECT_EQ(kindsIn(closing->getActions()),
              (Kinds{{Action::kDelivery, Action::kUponCompletion}})) << "the grading notice to the student";
  }
}

} // namespace
