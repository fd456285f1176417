#pragma once
// What the tests of the action editor share: the project "Audit" (P-1) with its task "Review",
// both with their action collections, filed in contact c1's digital file; editors made for a new
// or a stored action of either; the boxes the editor shows, written down and answered with OK;
// the clock set to a day the test chooses.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/ActionSelectorPanel.h"

#include "objects/model/SmartTransaction.h"
#include "utility/PTime.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QComboBox>
#include <QDateTime>
#include <functional>

#include <memory>
#include <string>
#include <vector>

class ActionEditorTest : public TemplatesTest
{
protected:
  void SetUp() override
  {
    TemplatesTest::SetUp();
    fileAudit();
    setToday(2024, 6, 3);
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      boxes << question.caption + ": " + question.text;
      ModalQuestion::Answer answer;
      answer.button = QMessageBox::Ok;
      return answer;
    });
    audit = project("Audit");
    review = task("Review");
    SmartTransaction const making(session);
    modify(modify(audit)->getTasksNoFail())->addChild("Review", xcptref<SmartObject>(review));
    projectActions = modify(audit)->getActionsNoFail();
    taskActions = modify(review)->getActionsNoFail();
  }

  void TearDown() override
  {
    panels.clear();
    ModalQuestion::SetAnswerer(nullptr);
    PTime::ClearClockOverride();
    {
      SmartTransaction const dropping(session);
      modify(audit)->shatter();
    }
    TemplatesTest::TearDown();
  }

  // Noon of that day, local time.
  static void setToday(int year, int month, int day)
  {
    PTime::SetClockOverride(QDateTime(QDate(year, month, day), QTime(12, 0)).toSecsSinceEpoch());
  }

  ActionSelectorPanel* newAction(bool forTask, bool allTypes = true, Action::ActionType type = Action::kDelivery,
                                 uint8_t readOnly = 0)
  {
    panels.push_back(std::make_unique<ActionSelectorPanel>(
      nullptr, nullptr, forTask ? taskActions : projectActions, inbox(), audit, SmartPath("Projects~Audit"), "c1", "",
      readOnly, nullptr, allTypes, type));
    return shown(panels.back().get());
  }

  ActionSelectorPanel* storedAction(xcptref<Action> action, bool allTypes = true, uint8_t readOnly = 0)
  {
    panels.push_back(std::make_unique<ActionSelectorPanel>(nullptr, nullptr, action, inbox(),
                                                           SmartPath("Projects~Audit"), "c1", "", readOnly, nullptr,
                                                           allTypes));
    return shown(panels.back().get());
  }

  static ActionSelectorPanel* shown(ActionSelectorPanel* panel)
  {
    panel->resize(760, 600);
    panel->show();
    return panel;
  }

  // A stored action linked under the task's or the project's actions.
  xcptref<Action> linkedAction(bool forTask, char const* name,
                               std::function<void(xcptref<Action> const&)> const& fill = {})
  {
    SmartTransaction const making(session);
    xcptref<Action> const made(new Action());
    if (fill)
      fill(made);
    modify(forTask ? taskActions : projectActions)->addChild(name, xcptref<SmartObject>(made));
    return made;
  }

  // As the member picks an entry.
  static void choose(QComboBox* box, int index)
  {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  static std::string exported(xcptref<SmartObject> const& object)
  {
    XString text;
    object->exportTo(text);
    return text.getConst();
  }

  QStringList takeBoxes()
  {
    QStringList const shownBoxes = boxes;
    boxes.clear();
    return shownBoxes;
  }

  xcptref<WorkflowProject> audit;
  xcptref<WorkflowTask> review;
  xcptref<SmartObject> projectActions;
  xcptref<SmartObject> taskActions;
  QStringList boxes;
  std::vector<std::unique_ptr<ActionSelectorPanel>> panels;
};
