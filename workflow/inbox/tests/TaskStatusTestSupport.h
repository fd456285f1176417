#pragma once
// What the tests of the status panel and dialogs share: jo's office and outbox of
// InboxWindowsTest, the workflow centre's stand-in on the same service recording every bulk
// request it takes, the tests' clock at 2005-05-03 14:05:09 local time with the work timer
// stopped, task summaries and task objects in transient collections, and a window that records
// the events it is posted.
#include "workflow/inbox/tests/InboxWindowsTestSupport.h"

#include "workflow/inbox/TaskStatusDlg.h"

#include "objects/model/SmartTransaction.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "utility/PTime.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

// A window that records the numbers of the custom events it is posted.
class EventRecorder : public QWidget
{
public:
  bool event(QEvent* e) override
  {
    if (e->type() >= QEvent::User)
      events.push_back(int(e->type()));
    return QWidget::event(e);
  }
  std::vector<int> events;
};

class TaskStatusTest : public InboxWindowsTest
{
protected:
  void SetUp() override
  {
    InboxWindowsTest::SetUp();
    TaskStatusDlg::MstartTime.setToTime0();
    setClock(20050503140509ull);
  }

  void TearDown() override
  {
    deleteTopLevelWindows<TaskStatusDlgBase>();
    TaskStatusDlg::MstartTime.setToTime0();
    PTime::ClearClockOverride();
    {
      SmartTransaction breaking(session);
      for (xcptref<SmartObject> const& object : made)
        if (object)
          modify(object)->shatter();
    }
    made.clear();
    InboxWindowsTest::TearDown();
  }

  static void setClock(uint64_t local)
  {
    PTime at;
    at.setDateTime(local);
    PTime::SetClockOverride(at.getUTC());
  }

  struct Summary
  {
    uint32_t id;
    char const* name;
    char const* project = "Estate";
    char const* assigner = "";
    uint32_t projectID = 1001;
  };

  // A transient collection of task summaries, each named by its identifier.
  xcptref<SmartObject> summaries(std::vector<Summary> const& tasks)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const collection(new SmartObject());
    for (Summary const& s : tasks) {
      xcptref<TaskSummary> const summary(new TaskSummary());
      modify(summary)->setValue(TaskSummary::kTaskID, s.id);
      modify(summary)->setTaskName(s.name);
      modify(summary)->setProjectName(s.project);
      modify(summary)->setProjectID(s.projectID);
      if (*s.assigner)
        modify(summary)->setAssigner(s.assigner);
      modify(collection)->addChild(std::to_string(s.id).c_str(), xcptref<SmartObject>(summary));
    }
    made.push_back(collection);
    return collection;
  }

  struct Task
  {
    uint32_t id;
    char const* name;
    uint8_t status = WorkflowTask::kAssigned;
    bool isNew = false;
  };

  // A project whose tasks lie in its "Tasks" collection, as the project editor holds them.
  xcptref<WorkflowProject> project(std::vector<Task> const& tasks)
  {
    SmartTransaction making(session);
    xcptref<WorkflowProject> const made_(new WorkflowProject());
    modify(made_)->setProjectName("Estate");
    xcptref<SmartObject> const own(new SmartObject());
    modify(made_)->addChild(WorkflowProject::kTasks, own);
    for (Task const& t : tasks) {
      xcptref<WorkflowTask> const task(new WorkflowTask());
      modify(task)->setTaskName(t.name);
      modify(task)->setStatus(t.status);
      modify(task)->assignToIndividual("jo", "c1", "Jo");
      if (t.isNew)
        modify(task)->setNewIDrequired(true);
      modify(own)->addChild(std::to_string(t.id).c_str(), xcptref<SmartObject>(task));
    }
    made.push_back(xcptref<SmartObject>(made_));
    return made_;
  }

  // The project's tasks named, as copies in a transient collection: what the editor changes.
  xcptref<SmartObject> copiesOf(xcptref<WorkflowProject> const& of, std::vector<char const*> const& names)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const collection(new SmartObject());
    xcptref<SmartObject> const own = of->getChildWithName(WorkflowProject::kTasks);
    for (char const* name : names)
      modify(collection)->addChild(name, own->getChildWithName(name)->deepClone(true));
    made.push_back(collection);
    return collection;
  }

  static xcptref<WorkflowTask> taskOf(xcptref<SmartObject> const& collection, char const* name)
  {
    return xcptref<WorkflowTask>(collection->getChildWithName(name));
  }

  // Every bulk function taken, in order, once count of them have arrived.
  std::vector<std::string> bulkTaken(size_t count)
  {
    std::vector<std::string> taken;
    EXPECT_TRUE(runEventsUntil([&] {
      taken.clear();
      for (WorkflowCentreStandIn::Put const& put : centre.puts())
        taken.push_back(put.function);
      return taken.size() >= count;
    })) << taken.size() << " of " << count;
    return taken;
  }

  // The export of what the centre imported for the function's i-th request.
  std::string importedFor(char const* function, size_t i = 0)
  {
    std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor(function);
    return i < puts.size() ? puts[i].imported : std::string();
  }

  // The top-level status dialogs open, by name.
  static std::vector<std::string> openStatusDialogs()
  {
    std::vector<std::string> names;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName().startsWith("TaskStatusDlg:") && window->isVisible())
        names.push_back(window->objectName().toStdString());
    std::sort(names.begin(), names.end());
    return names;
  }

  WorkflowCentreStandIn centre{postOfficeServer.configPath(), postOffice.service()};
  EventRecorder opener;
  std::vector<xcptref<SmartObject>> made;
};
