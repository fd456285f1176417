#pragma once
// What the workflow centre client's tests share: the member jo (password "s3cret") with a profile
// in the test's own database on a fresh Marlobase2, the stand-in workflow centre as the hosted
// service, New York time with "now" fixed, and the outbox of jo started on demand.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "session/MemberProfile.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "utility/PTime.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <utility>
#include <vector>

class WorkflowCentreTest : public ServerSessionTest
{
protected:
  // 2007-03-07 16:57:00 in New York.
  static constexpr int64_t kNow = 1173304620;
  // The pairs every request of jo ends with.
  static constexpr char const* kIdentity = "&login=jo&password=s3cret";

  void SetUp() override
  {
    ServerSessionTest::SetUp();
    PTime::SetClockOverride(kNow);
    ServerComm::OverrideRemoteServerPort(centre.address().c_str());
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
  }

  void TearDown() override
  {
    Outbox::Destroy();
    ServerSessionTest::TearDown();
  }

  // The outbox of jo, started (online unless told otherwise).
  Outbox& startOutbox(bool online)
  {
    Outbox::InitializePrimary(session, "jo", "s3cret");
    if (online)
      Outbox::Get().setInternetConnection(true);
    return Outbox::Get();
  }

  // Waits (at most a minute, whatever the machine) until done holds; whether it did.
  static bool waitFor(std::function<bool()> const& done)
  {
    for (int i = 0; i < 6000; ++i) {
      if (done())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  // The messages waiting in the outbox, in order.
  std::vector<xcptref<SmartObject>> queued()
  {
    std::vector<xcptref<SmartObject>> messages;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();)
      messages.push_back(it.next(nullptr));
    return messages;
  }

  // The export text of obj under its own name.
  static std::string exported(xcptref<SmartObject> const& obj)
  {
    XString text;
    obj->exportTo(text);
    return text.getConst();
  }

  // What call throws, as text; empty when it throws nothing.
  static std::string thrown(std::function<void()> const& call)
  {
    try {
      call();
    } catch (std::exception const& error) {
      return error.what();
    }
    return "";
  }

  // A project "1001" with a note and the task 000000501, which has a note and a project
  // summary; both notes carry a "FullName"; the task was viewed (a "ViewedStatus" other than
  // the default).
  xcptref<WorkflowProject> sampleProject()
  {
    SmartTransaction making(session);
    xcptref<WorkflowProject> const project(new WorkflowProject());
    xcptref<WorkflowTask> const task(new WorkflowTask());
    {
      xcptref<WorkflowProject>::WriteAccess const write(project);
      write->setName("1001");
      write->setProjectName("Estate plan");
      write->addTask(501, task);
    }
    xcptref<ProgressNote> const projectNote =
      modify(project)->addNote(ProgressNote::kManual, PTime(), "Started", 5, "jo");
    modify(projectNote)->setValue(ProgressNote::kFullName, "Jo Smith");
    {
      xcptref<WorkflowTask>::WriteAccess const write(task);
      write->setTaskName("Draft the will");
      write->setViewedStatus(WorkflowTask::kViewed);
      write->setValue("ProjectSummary~ProjectID", "1001");
    }
    xcptref<ProgressNote> const taskNote =
      modify(task)->addNote(ProgressNote::kManual, PTime(), "Called the client", 10, "jo");
    modify(taskNote)->setValue(ProgressNote::kFullName, "Jo Smith");
    return project;
  }

  static xcptref<WorkflowTask> taskOf(xcptref<WorkflowProject> const& project)
  {
    return xcptref<WorkflowTask>(project->getChildWithName("Tasks~000000501"));
  }

  // A plain object named "Answer" with the values given, as the centre's export text.
  static std::string objectAnswer(std::vector<std::pair<char const*, char const*>> const& values)
  {
    xcptref<SmartObject> const answer(new SmartObject());
    modify(answer)->setName("Answer");
    for (auto const& [name, value] : values)
      modify(answer)->setValue(name, value);
    return exported(answer);
  }

  // New York time (a rule that needs no time-zone files), put back afterwards.
  FixedClock clock{"EST5EDT,M3.2.0,M11.1.0"};
  WorkflowCentreStandIn centre{server.configPath()};
  DadavediVuraraAPI api{session, "jo", "s3cret"};
};
