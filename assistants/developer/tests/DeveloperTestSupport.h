#pragma once
// What the developer assistants' tests share: the project windows' fixture (jo's office online
// against the stand-in post office, which also answers as the workflow centre, the contact centre
// and the digital-file store, and jo's workflow inbox), jo's template view on "Vesk Initiatives" of
// the departments, the copy of a template's related files answered, the service's template for
// each request made of named tasks, the modal questions answered and recorded, and the projects
// the centre was asked to start, read back.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "guides/tests/WizardTestSupport.h"

#include "assistants/developer/DeveloperSettings.h"
#include "controls/LegacyWizard.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "services/ExportText.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <initializer_list>
#include <string>
#include <vector>

class DeveloperTest : public TemplatesTest
{
protected:
  void SetUp() override
  {
    TemplatesTest::SetUp();
    postOffice.service().on(DigitalFileStandIn::kExpert, "copyDigitalItem", [](ServiceStandIn::Request const& request) {
      return ServiceStandIn::Answer::text("200 OK\n" + request.param("destPath"));
    });
    showTemplatesOf(DeveloperSettings::kDefaultDepartment);
  }

  void TearDown() override
  {
    for (QPointer<QWidget> const& window : windows)
      delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TemplatesTest::TearDown();
  }

  void showTemplatesOf(char const* department)
  {
    VedureraZeraruv::SaveTemplateAddress(session, "jo", SmartPath(VedureraZeraruv::kAllDepartments, department));
  }

  // The centre's template: a project of these tasks, named T1, T2, ...
  void serveTemplate(std::initializer_list<char const*> tasks)
  {
    centre.answerObjects("getProjectTemplate", exportOf([&] {
                           xcptref<WorkflowProject> const made(new WorkflowProject());
                           modify(made)->setProjectName("Template");
                           xcptref<SmartObject> const list = modify(made)->getTasksNoFail();
                           int number = 0;
                           for (char const* name : tasks) {
                             xcptref<WorkflowTask> const task(new WorkflowTask());
                             modify(task)->setTaskName(name);
                             modify(list)->addChild(("T" + std::to_string(++number)).c_str(), task);
                           }
                           return xcptref<SmartObject>(made);
                         }));
  }

  // A window the test owns until its end, deleted when it closes as the developer tab's are.
  template <class Window>
  Window* keep(Window* window)
  {
    window->setAttribute(Qt::WA_DeleteOnClose);
    windows.emplace_back(window);
    return window;
  }

  // Whether the window closed and went within the wait.
  bool gone(QPointer<QWidget> const& window)
  {
    return runEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return window.isNull();
    });
  }

  // The projects the centre was asked to start since the last look, read back, in order.
  std::vector<xcptref<WorkflowProject>> started()
  {
    std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("addProject");
    std::vector<xcptref<WorkflowProject>> projects;
    for (size_t i = startsSeen; i < puts.size(); ++i)
      projects.emplace_back(services::importText(puts[i].imported));
    startsSeen = puts.size();
    return projects;
  }

  // The tasks of a project, by name.
  static std::vector<xcptref<WorkflowTask>> tasksOf(xcptref<WorkflowProject> const& project)
  {
    std::vector<xcptref<WorkflowTask>> tasks;
    xcptref<SmartObject> const list = project->getChildWithName(WorkflowProject::kTasks);
    for (SmartIterator it = list->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const task = it.next(nullptr))
        tasks.emplace_back(task);
    return tasks;
  }

  // What the member types into a rich-text editor, in its own rich form.
  static void write(QtRichTextEditorPanel* editor, char const* html)
  {
    editor->getTextField()->setHtml(QString::fromUtf8(html));
  }

  // The outbox keeps what is queued from now on.
  static void holdOutbox() { Outbox::Get().setInternetConnection(false); }

  std::vector<xcptref<SmartObject>> queued() { return wizardtest::queued(session); }
  static bool outboxEmpty() { return wizardtest::outboxEmpty(); }
  static void screenshot(QWidget& window, std::string const& name) { wizardtest::screenshot(window, name); }

  std::vector<std::string> takeAsked()
  {
    std::vector<std::string> texts;
    for (AskedQuestion const& question : asked)
      texts.push_back(question.caption + ": " + question.text);
    asked.clear();
    return texts;
  }

  std::vector<QPointer<QWidget>> windows;
  size_t startsSeen = 0;
};
