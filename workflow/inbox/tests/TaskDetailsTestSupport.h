#pragma once
// What the task editor's tests share: jo's office of TaskStatusTest, tasks as the server sends
// them, the editor in a host window with the flags of its callers, and the due-date question
// answered by a button.
#include "workflow/inbox/tests/TaskStatusTestSupport.h"

#include "workflow/inbox/DueDateChangedDlg.h"
#include "workflow/inbox/TaskAdvancedDlg.h"
#include "workflow/inbox/TaskDetailsPanel.h"

#include "platform/modal/ModalQuestion.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <vector>

class TaskDetailsTest : public TaskStatusTest
{
protected:
  void TearDown() override
  {
    // Deleting one window may take others with it.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<TaskAdvancedDlg*>(window) || window->objectName() == "host" ||
          window->objectName() == "ProjectDetailsPanel")
        windows.emplace_back(window);
    for (QPointer<QWidget> const& window : windows)
      delete window.data();
    TaskStatusTest::TearDown();
  }

  struct Values
  {
    char const* name = "Draft the will";
    char const* description = "";
    double hours = 0.0;
    double priority = 2.5;
    uint8_t status = WorkflowTask::kAssigned;
    uint64_t due = 20050510170000ull; // local, 0 for none
    char const* rights = nullptr;     // the server's "Rights" text, none when null
  };

  // A task as the server sends it: assigned to jo, named by its identifier.
  xcptref<WorkflowTask> loadedTask(Values const& v, char const* id = "000000501")
  {
    SmartTransaction making(session);
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setName(id);
    modify(task)->setTaskName(v.name);
    modify(task)->setDescription(v.description);
    modify(task)->setTimeInHours(v.hours);
    modify(task)->setPriority(v.priority);
    modify(task)->setStatus(v.status);
    modify(task)->assignToIndividual("jo", nullptr, nullptr);
    if (v.due) {
      PTime due;
      due.setDateTime(v.due);
      modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
    }
    if (v.rights)
      modify(task)->setValue(WorkflowTask::kRights, v.rights);
    made.push_back(xcptref<SmartObject>(task));
    return task;
  }

  struct Flags
  {
    bool isNew = false;
    bool workingCopy = false;
    bool savedByCaller = false;
    bool active = true;
    bool waiting = false;
    bool isTemplate = false;
    unsigned char rights = 0;
    long defaultDue = 0;
    char const* projectID = "1001";
    xcptref<WorkflowProject> project = {};
  };

  // The editor in a host window, as the task details window holds it.
  TaskDetailsPanel* editor(xcptref<WorkflowTask> const& task, Flags const& f, QWidget* owner = nullptr,
                           char const* hostName = "host")
  {
    auto* const host = new QWidget();
    host->setObjectName(hostName);
    auto* const panel = new TaskDetailsPanel(owner, host, inbox(), nullptr, xcptref<SmartObject>(task), f.isNew,
                                             f.workingCopy, f.project, f.savedByCaller, f.active, f.waiting,
                                             f.isTemplate, false, f.rights, f.defaultDue, nullptr, false, f.projectID);
    host->resize(700, 520);
    panel->resize(700, 520);
    return panel;
  }

  static PTime local(uint64_t yyyymmddhhmmss)
  {
    PTime at;
    at.setDateTime(yyyymmddhhmmss);
    return at;
  }

  xcptref<SmartObject> remembered()
  {
    return VedureraZeraruv::GetSmartRefOption(session, "jo", "AssigneeSelection", nullptr);
  }

  // The due-date question's text, answered by the button named.
  std::vector<std::string> questions;
  void answerDueDate(char const* button)
  {
    ModalQuestion::SetDialogAnswerer([this, button](QDialog& dialog) {
      auto* const question = dynamic_cast<DueDateChangedDlg*>(&dialog);
      ASSERT_NE(question, nullptr);
      questions.push_back(question->mDueDateMessage->text().toStdString());
      question->findChild<QPushButton*>(button)->click();
    });
  }
};
