/*
 * Builds the data that the task-list tests run on, with the clock fixed for the length of each
 * test. SetUp makes a folder named after the running test, and the makers hang summaries, tasks
 * and further folders below a parent that the test passes, each in a transaction of its own. The
 * row and image readers turn what a list shows into plain values that a test can compare.
 */
#pragma once
// What the task-list tests share: jo's database, outbox and workflow inbox with the stand-in
// workflow centre (from the requests' tests), a folder of test objects under the root, and makers
// of task summaries, full tasks and progress notes.
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartTransaction.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/PTime.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QImage>

#include <string>

class InboxTest : public WorkflowRequestTest
{
protected:
  // Every time the lists read is 2026-03-10 12:00 local time.
  void SetUp() override
  {
    WorkflowRequestTest::SetUp();
    PTime noon;
    noon.buildDateTime(2026, 3, 10, 12, 0, 0);
    PTime::SetClockOverride(noon.getUTC());
    base = folder(testing::UnitTest::GetInstance()->current_test_info()->name(), session.getRoot());
  }

  void TearDown() override
  {
    // The override is static state of PTime, so without this call the fixed noon would carry over
    // into later tests of the same process.
    PTime::ClearClockOverride();
    WorkflowRequestTest::TearDown();
  }

  xcptref<SmartObject> folder(char const* name, xcptref<SmartObject> const& parent)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const made(new SmartObject());
    modify(parent)->addChild(name, made);
    return made;
  }

  struct Summary
  {
    uint32_t id = 0;
    char const* name = "";
    char const* project = "";
    double priority = 2.5;
    float hours = 0.0f;
    uint8_t status = WorkflowTask::kAssigned;
    uint64_t due = 0; // local yyyymmddhhmmss, 0 for none
    char const* assigner = "";
    char const* primary = "";
    uint8_t viewed = 0;
    bool dblClick = false;
    uint32_t projectID = 0;
  };

  xcptref<SmartObject> addSummary(xcptref<SmartObject> const& parent, Summary const& s)
  {
    SmartTransaction making(session);
    xcptref<TaskSummary> const made(new TaskSummary());
    {
      xcptref<TaskSummary>::WriteAccess const w(made);
      w->setValue(TaskSummary::kTaskID, s.id);
      w->setTaskName(s.name);
      w->setProjectName(s.project);
      w->setPriority(s.priority);
      w->setValue(TaskSummary::kEstimatedTimeInHours, s.hours);
      w->setValue(TaskSummary::kStatus, s.status);
      // A zero due date and empty names are skipped, so those fields keep whatever a new
      // TaskSummary starts with.
      if (s.due)
        w->setDueDate(s.due);
      // One string serves as both the assigner and the last name: "bo" gives the name Ann bo. The
      // primary below works alike, with Pat.
      if (*s.assigner) {
        w->setAssigner(s.assigner);
        w->setAssignerFirstName("Ann");
        w->setAssignerLastName(s.assigner);
      }
      if (*s.primary) {
        w->setPrimary(s.primary);
        w->setPrimaryFirstName("Pat");
        w->setPrimaryLastName(s.primary);
      }
      w->setValue(TaskSummary::kViewedStatus, s.viewed);
      w->setValue(TaskSummary::kDblClickAction, s.dblClick);
      w->setProjectID(s.projectID);
    }
    modify(parent)->addChild(std::to_string(s.id).c_str(), made);
    return made;
  }

  struct Task
  {
    char const* id = "";
    char const* name = "";
    double priority = 2.5;
    double hours = 0.0;
    uint8_t status = WorkflowTask::kAssigned;
    // -1 means not set: addTask then leaves out setStatusChanged, so 0 remains usable as a real
    // value.
    signed char statusChanged = -1;
    uint64_t due = 0;
    bool toDelete = false;
  };

  xcptref<WorkflowTask> addTask(xcptref<SmartObject> const& tasks, Task const& t)
  {
    SmartTransaction making(session);
    xcptref<WorkflowTask> const made(new WorkflowTask());
    {
      xcptref<WorkflowTask>::WriteAccess const w(made);
      w->setTaskName(t.name);
      w->setPriority(t.priority);
      w->setTimeInHours(t.hours);
      w->setStatus(t.status);
      if (t.statusChanged != -1)
        w->setStatusChanged(t.statusChanged);
      if (t.due) {
        PTime due;
        due.setDateTime(t.due);
        // A summary takes the yyyymmddhhmmss number as it is, while a task stores the 32-bit UTC
        // value that PTime works out from it.
        w->setValue(WorkflowTask::kDueDate, uint32_t(due.getUTC()));
      }
      if (t.toDelete)
        w->setValue(WorkflowTask::kToDelete, true);
    }
    modify(tasks)->addChild(t.id, made);
    return made;
  }

  // The texts of the rows in display order, columns joined by "|".
  static std::vector<std::string> rowTexts(LegacyListView& view)
  {
    std::vector<std::string> rows;
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->itemBelow()) {
      std::string line;
      // The bar goes before every column but the first, so empty cells still count: "a", "b" and
      // an empty third column give "a|b|".
      for (int column = 0; column < view.columns(); ++column)
        line += (column ? "|" : "") + row->text(column).toStdString();
      rows.push_back(line);
    }
    return rows;
  }

  // A row without an icon has a null pixmap pointer; it becomes a null image, which a test can
  // check with isNull.
  static QImage imageOf(QPixmap const* pixmap) { return pixmap ? pixmap->toImage() : QImage(); }

  VedureraZeraruvInbox& inbox() { return VedureraZeraruvInbox::Get(); }

  xcptref<SmartObject> base;
};
