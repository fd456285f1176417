#pragma once
// What the tests of the assignee panel, the task combo box and the time spent dialog share: jo's
// office in the resource cache, filled over jo's dispatcher from the resource centre's answer
// (InboxServiceTest's office: the departments Tax, Estates and Ghost, the office-wide groups
// Everyone and Partners), jo's workflow inbox with its project templates (the departments Estates
// and Tax) and the assigned tasks that a test puts, jo's outbox online to the same stand-in
// service, whose workflow centre a test answers, and the modal questions answered and recorded.
#include "workflowdata/client/tests/InboxServiceTestSupport.h"

#include "platform/modal/ModalQuestion.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QApplication>

#include <functional>
#include <string>
#include <vector>

class InboxWindowsTest : public InboxServiceTest
{
protected:
  InboxWindowsTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    InboxServiceTest::SetUp();
    ProgramDatabase::use(&session);
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    std::string const templates = exportOf([] {
      xcptref<SmartObject> const root(new SmartObject());
      for (char const* department : {"Tax", "Estates"})
        modify(root)->setNode((std::string(VedureraZeraruv::kDepartments) + "~" + department).c_str(),
                              xcptref<SmartObject>(new SmartObject()));
      return root;
    });
    postOffice.on("listProjectTemplates",
                  [templates](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(templates); });
    deliver(xcptref<Message>(new UpdateProjectTemplatesMessage()));
    ASSERT_TRUE(RunEventsUntil([] { return !inbox().getProjectTemplates().isNull(); }));
    Outbox::Get().setInternetConnection(true);
  }

  void TearDown() override
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ModalQuestion::SetAnswerer(nullptr);
    ModalQuestion::SetDialogAnswerer(nullptr);
    ProgramDatabase::use(nullptr);
    InboxServiceTest::TearDown();
  }

  static VedureraZeraruvInbox& inbox() { return VedureraZeraruvInbox::Get(); }
  static bool runEventsUntil(std::function<bool()> const& done) { return RunEventsUntil(done); }

  // What the workflow centre answers to the function.
  void answerCentre(char const* function, ServiceStandIn::Handler handler)
  {
    postOffice.service().on(WorkflowCentreStandIn::kExpert, function, std::move(handler));
  }

  std::vector<std::string> centreFunctions(char const* function)
  {
    std::vector<std::string> found;
    for (auto const& request : postOffice.service().requestsFor(function))
      found.push_back(request.param("id"));
    return found;
  }

  // An assigned task of jo's, in project projectID (0: none) named project.
  void putAssigned(uint32_t id, char const* name, uint32_t projectID, char const* project,
                   uint8_t status = WorkflowTask::kAssigned)
  {
    std::string const key = keyOf("getAssignedTaskSummaries", "", "", "");
    putTask(key, id, name);
    xcptref<SyncedBundle> const bundle = master(key, TaskBundle::GetType());
    SmartTransaction changing(session);
    xcptref<SmartObject> const summary =
      modify(bundle)->getBundledChildWithNameNoFail(WorkflowTask::GetTaskID(id).getConst());
    modify(xcptref<TaskSummary>(summary))->setProjectID(projectID);
    modify(xcptref<TaskSummary>(summary))->setProjectName(project);
    modify(summary)->setValue(TaskSummary::kStatus, status);
    modify(bundle)->recordRevision(summary);
  }

  // The inbox takes the assigned tasks put so far.
  void fetchAssigned() { inbox().updateAssignedTaskBundle(nullptr); }

  // The export of a new object made by make, in a transaction of its own.
  std::string exportOf(std::function<xcptref<SmartObject>()> const& make)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const root = make();
    XString text;
    root->exportTo(text);
    modify(root)->shatter();
    return text.getConst();
  }

  // "caption: text" of each question asked.
  std::vector<std::string> asked;
};
