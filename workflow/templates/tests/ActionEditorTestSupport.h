/*
 * Puts one project, its task and their two action collections into the store before each test, and
 * takes them out again afterwards. The editor factories build a panel on a collection or on one
 * stored action, show it, and keep it until TearDown. Message boxes and dialogs are answered by
 * callbacks that run inside the call under test, so a test reads the outcome as soon as that call
 * returns. Clock, answerers and caches outlive a test object, which is why TearDown puts them back
 * before the base fixture goes.
 */
#pragma once
// What the tests of the action editor share: the project "Audit" (P-1) with its task "Review",
// both with their action collections, filed in contact c1's digital file; editors made for a new
// or a stored action of either; the boxes the editor shows, written down and answered with OK;
// the clock set to a day the test chooses.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/ActionSelectorPanel.h"

#include "controls/LegacyListView.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "utility/PTime.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/ResourceCache.h"
#include "tests/support/ResourceCentreStandIn.h"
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
    // Pasted actions are named after this day, so tests can expect names that begin with 20240603.
    setToday(2024, 6, 3);
    // The callback captures this fixture, so TearDown has to uninstall it before the fixture dies.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      boxes << question.caption + ": " + question.text;
      ModalQuestion::Answer answer;
      answer.button = QMessageBox::Ok;
      return answer;
    });
    audit = project("Audit");
    review = task("Review");
    // Lives until SetUp returns, so the link and both collections are made in one transaction.
    SmartTransaction const making(session);
    modify(modify(audit)->getTasksNoFail())->addChild("Review", xcptref<SmartObject>(review));
    projectActions = modify(audit)->getActionsNoFail();
    taskActions = modify(review)->getActionsNoFail();
  }

  void TearDown() override
  {
    // Panels go first, while the session, the inbox and the actions they were built on still
    // exist.
    panels.clear();
    ModalQuestion::SetAnswerer(nullptr);
    if (RuzizorEdezivu::IsInitialized())
      RuzizorEdezivu::Destroy();
    if (ResourceCache::IsInitialized())
      ResourceCache::DestroyPrimary();
    PTime::ClearClockOverride();
    {
      // The inner scope ends this transaction before the base fixture takes its turn.
      SmartTransaction const dropping(session);
      modify(audit)->shatter();
      for (xcptref<SmartObject> const& selection : selections)
        modify(selection)->shatter();
    }
    TemplatesTest::TearDown();
  }

  // Noon of that day, local time.
  static void setToday(int year, int month, int day)
  {
    // Noon keeps the date twelve hours away from midnight on either side.
    PTime::SetClockOverride(QDateTime(QDate(year, month, day), QTime(12, 0)).toSecsSinceEpoch());
  }

  ActionSelectorPanel* newAction(bool forTask, bool allTypes = true, Action::ActionType type = Action::kDelivery,
                                 uint8_t readOnly = 0)
  {
    // The fixture owns the panel; the returned pointer stays good until TearDown, even when the
    // vector grows, because only the unique_ptr moves.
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
    // Takes the larger value per dimension: a hint of 800 by 500 gives 800 by 600.
    panel->resize(QSize(760, 600).expandedTo(panel->minimumSizeHint()));
    panel->show();
    return panel;
  }

  // A stored action linked under the task's or the project's actions.
  xcptref<Action> linkedAction(bool forTask, char const* name,
                               std::function<void(xcptref<Action> const&)> const& fill = {})
  {
    SmartTransaction const making(session);
    xcptref<Action> const made(new Action());
    // Calling an empty std::function throws, so the default is skipped. A fill runs inside the
    // transaction above and needs none of its own.
    if (fill)
      fill(made);
    modify(forTask ? taskActions : projectActions)->addChild(name, xcptref<SmartObject>(made));
    return made;
  }

  // As the member picks an entry.
  static void choose(QComboBox* box, int index)
  {
    // Qt emits activated only for a user's pick, not for setCurrentIndex, so the signal is sent by
    // hand afterwards.
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  static std::string exported(xcptref<SmartObject> const& object)
  {
    XString text;
    object->exportTo(text);
    return text.getConst();
  }

  struct ChosenContact
  {
    char const* id;
    char const* first;
    char const* last;
  };

  // The contact selector answers with these contacts; single tells whether it was opened for
  // one contact only.
  void answerContacts(std::vector<ChosenContact> const& chosen, bool* single = nullptr)
  {
    if (!RuzizorEdezivu::IsInitialized())
      RuzizorEdezivu::InitializePrimary(session, "jo");
    xcptref<SmartObject> selection;
    {
      SmartTransaction const making(session);
      selection = new SmartObject();
      for (ChosenContact const& each : chosen) {
        xcptref<ContactSummary> const contact(new ContactSummary());
        modify(contact)->setValue(ContactSummary::kContactID, each.id);
        modify(contact)->setValue(ContactSummary::kFirstName, each.first);
        modify(contact)->setValue(ContactSummary::kLastName, each.last);
        modify(selection)->addChild(each.id, xcptref<SmartObject>(contact));
      }
    }
    // These objects are not linked under the project, so TearDown shatters them one by one.
    selections.push_back(selection);
    // The pointer single is written when the dialog opens, so its target must live until then.
    ModalQuestion::SetDialogAnswerer([selection, single](QDialog& dialog) {
      auto* const selector = dynamic_cast<ContactSelectorDlg*>(&dialog);
      if (!selector)
        return;
      if (single)
        *single = selector->findChild<LegacyListView*>()->selectionMode() == LegacyListView::Single;
      emit selector->contactSelected(selection);
      dialog.accept();
    });
  }

  QStringList takeBoxes()
  {
    // Emptying the list makes the next check see only newer boxes.
    QStringList const shownBoxes = boxes;
    boxes.clear();
    return shownBoxes;
  }

  xcptref<WorkflowProject> audit;
  xcptref<WorkflowTask> review;
  xcptref<SmartObject> projectActions;
  xcptref<SmartObject> taskActions;
  QStringList boxes;
  std::vector<xcptref<SmartObject>> selections;
  std::vector<std::unique_ptr<ActionSelectorPanel>> panels;
};
