// The task editor's "Action Scheduler" page: which commands the member's rights and a working copy
// allow, Paste only with actions on the clipboard, the commands' menu and keys, cut and paste
// between two tasks with the owner told, and the action editor's captions.
#include "workflow/inbox/tests/TaskDetailsTestSupport.h"

#include "workflow/templates/ActionListView.h"
#include "workflow/templates/ActionSelectorDlg.h"
#include "workflow/templates/ActionSelectorPanel.h"

#include "workflowdata/model/Action.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TaskDetailsActionsTest : public TaskDetailsTest
{
protected:
  // A loaded task with two close actions in its actions folder.
  xcptref<WorkflowTask> withActions(Values const& v = {}, char const* id = "000000501")
  {
    xcptref<WorkflowTask> const task = loadedTask(v, id);
    SmartTransaction making(session);
    xcptref<SmartObject> const actions = modify(task)->getActionsNoFail();
    for (char const* name : {"A1", "A2"}) {
      xcptref<Action> const action(new Action());
      modify(action)->setActionType(Action::kClose);
      modify(actions)->addChild(name, xcptref<SmartObject>(action));
    }
    return task;
  }

  void clipboard(bool withAction, bool foreign = false)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const copied(new SmartObject());
    if (withAction)
      modify(copied)->addChild("A9", xcptref<SmartObject>(new Action()));
    if (foreign)
      modify(copied)->addChild("Note", xcptref<SmartObject>(new SmartObject()));
    made.push_back(copied);
    VedureraZeraruv::SaveToActionClipboard(session, "jo", copied);
  }

  static void selectFirst(TaskDetailsPanel* p)
  {
    p->mActionList->setSelected(p->mActionList->firstChild(), true);
  }

  // "button/action" states of Cut, Copy, Paste, New, Details and Delete: "1" enabled, "0" not.
  static std::string states(TaskDetailsPanel* p)
  {
    std::string out;
    for (QPushButton* button : {p->mActionCut, p->mActionCopy, p->mActionPaste, p->ActionSchedulerNew,
                                p->mActionSchedulerDetails, p->mActionDelete})
      out += button->isEnabled() ? '1' : '0';
    return out;
  }

  static std::string actionStates(TaskDetailsPanel* p)
  {
    std::string out;
    for (char const* name : {"cut", "copy", "paste", "new action", "view details", "delete"})
      out += p->findChild<QAction*>(name)->isEnabled() ? '1' : '0';
    return out;
  }
};

TEST_F(TaskDetailsActionsTest, RightsChooseTheCommandsAndPasteNeedsActionsOnTheClipboard)
{
  struct Case
  {
    unsigned char rights;
    bool clipboardHasAction;
    char const* unselected;
    char const* selected;
  };
  // Cut, Copy, Paste, New, View Details, Delete.
  for (Case const& c : {Case{0, false, "000100", "110111"}, Case{0, true, "001100", "111111"},
                        Case{2, true, "000000", "010010"}, Case{5, false, "000000", "010010"},
                        Case{6, true, "000000", "010010"}, Case{7, true, "000000", "000010"},
                        Case{8, false, "000000", "000010"}}) {
    clipboard(c.clipboardHasAction);
    TaskDetailsPanel* const p = editor(withActions(), {.rights = c.rights});
    EXPECT_EQ(p->mActionList->childCount(), 2);
    EXPECT_EQ(states(p), c.unselected) << int(c.rights);
    selectFirst(p);
    EXPECT_EQ(states(p), c.selected) << int(c.rights);
    EXPECT_EQ(actionStates(p), c.selected) << "the menu follows the buttons";
    EXPECT_EQ(p->findChild<QAction*>("new note")->isEnabled(), c.rights != 2 && c.rights != 7);
  }
}

TEST_F(TaskDetailsActionsTest, AWorkingCopyShowsItsActionsWithEveryControlDisabled)
{
  clipboard(true);
  TaskDetailsPanel* const p = editor(withActions(), {.workingCopy = true});
  EXPECT_EQ(p->mActionList->childCount(), 2);
  selectFirst(p);
  EXPECT_EQ(states(p), "000000");
  EXPECT_EQ(actionStates(p), "000000");
  EXPECT_FALSE(p->mActionList->isEnabled());
}

TEST_F(TaskDetailsActionsTest, TheMenuAndKeysOfTheCommands)
{
  TaskDetailsPanel* const p = editor(withActions(), {});
  struct Expected
  {
    char const* name;
    char const* text;
    char const* key;
  };
  for (Expected const& e : {Expected{"cut", "C&ut", "Ctrl+X"}, Expected{"copy", "&Copy", "Ctrl+C"},
                            Expected{"paste", "&Paste", "Ctrl+V"}, Expected{"new action", "New &Action", "Ctrl+Shift+A"},
                            Expected{"view details", "View &Details", "Ctrl+D"}, Expected{"delete", "De&lete", "Del"},
                            Expected{"new note", "New N&ote", "Ctrl+O"}}) {
    auto* const action = p->findChild<QAction*>(e.name);
    ASSERT_NE(action, nullptr) << e.name;
    EXPECT_EQ(action->text().toStdString(), e.text);
    EXPECT_EQ(action->shortcut().toString().toStdString(), e.key);
    EXPECT_FALSE(action->icon().isNull()) << e.name;
  }
  p->actionListContextMenuRequested(nullptr, QPoint(10, 10), 0);
  auto* const menu = p->findChild<QMenu*>("ActionListMenu");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> entries;
  for (QAction* entry : menu->actions())
    entries.push_back(entry->isSeparator() ? "-" : entry->objectName().toStdString());
  EXPECT_THAT(entries, ElementsAre("cut", "copy", "paste", "-", "new action", "view details", "delete"));
  menu->hide();
}

TEST_F(TaskDetailsActionsTest, ActionsCutFromOneTaskArePastedIntoAnotherAndTheOwnerIsTold)
{
  EventRecorder owner;
  xcptref<WorkflowTask> const from = withActions({}, "000000501");
  xcptref<WorkflowTask> const to = loadedTask({.name = "Sign"}, "000000502");
  TaskDetailsPanel* const source = editor(from, {});
  TaskDetailsPanel* const target = editor(to, {}, &owner);
  EXPECT_FALSE(target->mActionPaste->isEnabled());

  selectFirst(source);
  source->mActionCut->click();
  EXPECT_EQ(from->getActions()->getNumChildren(), 1u);
  EXPECT_EQ(source->mActionList->childCount(), 1);

  target->enableActionWidgets();
  ASSERT_TRUE(target->mActionPaste->isEnabled());
  target->mActionPaste->click();
  EXPECT_EQ(to->getActions()->getNumChildren(), 1u);
  EXPECT_EQ(target->mActionList->childCount(), 1);
  EXPECT_THAT(owner.events, IsEmpty()) << "posted, not sent";
  ASSERT_TRUE(runEventsUntil([&] { return !owner.events.empty(); }));
  EXPECT_THAT(owner.events, ElementsAre(TaskDetailsPanel::kActionsPastedEvent));

  selectFirst(target);
  target->mActionDelete->click();
  EXPECT_EQ(to->getActions()->getNumChildren(), 0u);
  EXPECT_FALSE(target->mActionDelete->isEnabled());
}

TEST_F(TaskDetailsActionsTest, AClipboardOfOtherObjectsPastesNothing)
{
  EventRecorder owner;
  clipboard(false, true);
  xcptref<WorkflowTask> const to = loadedTask({});
  TaskDetailsPanel* const p = editor(to, {}, &owner);
  p->pasteActions();
  EXPECT_EQ(p->mActionList->childCount(), 0);
  EXPECT_TRUE(!to->getActions() || to->getActions()->getNumChildren() == 0);
  EXPECT_THAT(asked, IsEmpty());
}

TEST_F(TaskDetailsActionsTest, TheActionEditorIsCaptionedForTheTaskAndATemplateTaskMustCommitFirst)
{
  TaskDetailsPanel* const p = editor(withActions({.name = "Draft"}), {});
  p->mTaskAdvancedTab->setCurrentIndex(2);
  p->window()->show();
  std::vector<std::string> captions;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    captions.push_back(dialog.windowTitle().toStdString());
    saveScreenshot(*p->window(), "TaskDetailsPanel-actions");
    static_cast<ActionSelectorDlg&>(dialog).ActionSelectorCancel->click();
  });
  p->ActionSchedulerNew->click();
  p->actionListDoubleClicked(nullptr);
  EXPECT_EQ(captions.size(), 1u) << "no row selected, nothing to view";
  selectFirst(p);
  p->mActionSchedulerDetails->click();
  EXPECT_THAT(captions, ElementsAre("Create action for task \"Draft\"", "Edit action for task \"Draft\""));

  // A template task without a name cannot be committed, so it gets no action.
  TaskDetailsPanel* const t = editor(withActions({}, "000000502"), {.savedByCaller = true, .isTemplate = true});
  t->mTaskName->setText("");
  captions.clear();
  t->ActionSchedulerNew->click();
  EXPECT_THAT(captions, IsEmpty());
  EXPECT_FALSE(asked.empty()) << "the refused commit says why";
}

} // namespace
