// The action page of the project details editor: which commands the rights, the fixed structure,
// the selection and the member's action clipboard allow, the clipboard commands on the project's
// actions, and the action editor opened with the project's caption.
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/tests/ProjectsTestSupport.h"
#include "workflow/templates/ActionListView.h"
#include "workflow/templates/ActionSelectorDlg.h"
#include "workflow/templates/ActionSelectorPanel.h"

#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the panel's "project updated" events.
class Controller : public QWidget
{
public:
  int updates = 0;

protected:
  bool event(QEvent* event) override
  {
    if (event->type() == QEvent::Type(ProjectDetailsPanel::kProjectUpdatedEvent))
      ++updates;
    return QWidget::event(event);
  }
};

class ProjectDetailsActionsTest : public ProjectsTest
{
protected:
  void TearDown() override
  {
    panel.reset();
    ProjectsTest::TearDown();
  }

  // "Audit" with a close action and a delivery, or without an actions branch.
  xcptref<WorkflowProject> withActions(bool actions = true)
  {
    xcptref<WorkflowProject> const made = project("Audit");
    if (!actions)
      return made;
    SmartTransaction making(session);
    xcptref<SmartObject> const branch = modify(made)->getActionsNoFail();
    for (auto const& [name, type] : {std::pair{"20240101", Action::kClose}, std::pair{"20240102", Action::kDelivery}}) {
      xcptref<Action> const action(new Action());
      modify(action)->setActionType(type);
      modify(action)->setStartTime(Action::kUponCompletion);
      modify(branch)->addChild(name, action);
    }
    return made;
  }

  ProjectDetailsPanel& show(xcptref<WorkflowProject> shown, unsigned char rights = 0, bool fixed = false)
  {
    panel.reset();
    panel = std::make_unique<ProjectDetailsPanel>(&controller, nullptr, inbox(), false, true, nullptr, true, rights,
                                                  fixed);
    panel->setProject(shown);
    panel->setActions(shown);
    panel->mProjectName->setText(QStringLiteral("Audit"));
    panel->enableWidgets();
    panel->Project_Details_Tab->setCurrentIndex(ProjectDetailsPanel::kActionsTab);
    panel->resize(760, 480);
    panel->show();
    return *panel;
  }

  ActionListView* list() const { return panel->mActionList; }

  void selectFirst()
  {
    list()->clearSelection();
    list()->setSelected(list()->firstChild(), true);
  }

  // The enabled state of Cut, Copy, Paste, New, Details and Delete, buttons and commands alike.
  std::string commands() const
  {
    std::string states;
    QPushButton* const buttons[] = {panel->mActionCut,          panel->mActionCopy,
                                    panel->mActionPaste,        panel->ActionSchedulerNew,
                                    panel->mActionSchedulerDetails, panel->mActionDelete};
    QAction* const actions[] = {panel->mActionCutAction, panel->mActionCopyAction,    panel->mActionPasteAction,
                                panel->mActionNewAction, panel->mActionDetailsAction, panel->mActionDeleteAction};
    for (size_t i = 0; i < std::size(buttons); ++i) {
      EXPECT_EQ(buttons[i]->isEnabled(), actions[i]->isEnabled()) << i;
      states += buttons[i]->isEnabled() ? '1' : '0';
    }
    return states;
  }

  size_t actionsOf(xcptref<WorkflowProject> const& shown) const
  {
    xcptref<SmartObject> const branch = shown->getActions();
    return branch ? branch->getNumChildren() : 0;
  }

  Controller controller;
  std::unique_ptr<ProjectDetailsPanel> panel;
};

TEST_F(ProjectDetailsActionsTest, TheCommandsFollowRightsStructureSelectionAndClipboard)
{
  // Cut Copy Paste New Details Delete, with a row selected and an empty clipboard.
  struct Case
  {
    unsigned char rights;
    bool fixed;
    char const* selected;
  };
  Case const cases[] = {
    {0, false, "110111"}, {0, true, "110011"}, {2, false, "010010"}, {5, false, "010010"},
    {6, false, "010010"}, {7, false, "000010"}, {8, false, "000010"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::to_string(each.rights) + (each.fixed ? " fixed" : ""));
    show(withActions(), each.rights, each.fixed);
    selectFirst();
    EXPECT_EQ(commands(), each.selected);
    list()->clearSelection();
    EXPECT_EQ(commands(), std::string("00") + each.selected[2] + each.selected[3] + "00");
  }

  // A copy fills the member's clipboard: Paste is offered wherever the member may add, also in a
  // panel made afterwards, and never under a fixed structure.
  show(withActions(), 2);
  selectFirst();
  panel->mActionCopy->click();
  show(withActions(false), 0);
  EXPECT_EQ(commands(), "001100");
  show(withActions(), 0, true);
  EXPECT_EQ(commands(), "000000");
  show(withActions(), 6);
  EXPECT_EQ(commands(), "000000");
}

TEST_F(ProjectDetailsActionsTest, TheClipboardCommandsChangeTheProjectsActions)
{
  xcptref<WorkflowProject> const source = withActions();
  show(source);
  selectFirst();
  panel->mActionCopy->click();
  EXPECT_EQ(actionsOf(source), 2u);
  ASSERT_TRUE(runEventsUntil([&] { return controller.updates == 1; }));
  // Delete takes the selection without a question and leaves the clipboard alone.
  std::vector<std::string> boxes;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    boxes.push_back(question.caption.toStdString());
    return ModalQuestion::Answer();
  });
  selectFirst();
  panel->mActionDelete->click();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(actionsOf(source), 1u);
  EXPECT_EQ(list()->childCount(), 1);
  // Cut moves the last one to the clipboard.
  selectFirst();
  panel->mActionCut->click();
  EXPECT_EQ(actionsOf(source), 0u);

  // A project without actions shows an empty list. Pasted twice on one day: two actions under
  // two names, the branch made on the way.
  xcptref<WorkflowProject> const empty = withActions(false);
  show(empty);
  EXPECT_EQ(list()->childCount(), 0);
  panel->mActionPaste->click();
  panel->mActionPaste->click();
  ASSERT_EQ(actionsOf(empty), 2u);
  xcptref<SmartObject> const pasted = empty->getActions();
  EXPECT_NE(pasted->getChildName(0), pasted->getChildName(1));
  EXPECT_EQ(list()->childCount(), 2);
  ASSERT_TRUE(runEventsUntil([&] { return controller.updates == 5; }));
}

TEST_F(ProjectDetailsActionsTest, NewAndDetailsOpenTheEditorWithTheProjectsCaption)
{
  xcptref<WorkflowProject> const shown = withActions(false);
  show(shown);
  std::vector<std::string> captions;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& editor = static_cast<ActionSelectorDlg&>(dialog);
    captions.push_back(editor.windowTitle().toStdString());
    if (captions.size() == 1)
      saveScreenshot(editor, "newAction");
    editor.getPanel()->mActionTab->setCurrentIndex(4);
    editor.ActionSelectorOK->click();
  });
  // Details without a selection opens nothing.
  panel->ActionSchedulerDetailsClicked();
  EXPECT_TRUE(captions.empty());
  panel->ActionSchedulerNew->click();
  EXPECT_EQ(captions, std::vector<std::string>{"Create action for project \"Audit\""});
  EXPECT_EQ(actionsOf(shown), 1u) << "New makes the branch";
  ASSERT_EQ(list()->childCount(), 1);
  selectFirst();
  panel->actionListDoubleClicked(list()->firstChild());
  EXPECT_EQ(captions.back(), "Edit action for project \"Audit\"");
  // An inactive list ignores double clicks.
  panel->disableAll();
  panel->actionListDoubleClicked(list()->firstChild());
  EXPECT_EQ(captions.size(), 2u);
}

TEST_F(ProjectDetailsActionsTest, TheMenuHoldsTheSixCommandsWithKeysOfTheListAlone)
{
  show(withActions());
  panel->ActionListContextMenuRequested(nullptr, panel->mapToGlobal(QPoint(40, 60)), 0);
  auto* const menu = panel->findChild<QMenu*>(QStringLiteral("ActionListMenu"));
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> entries;
  for (QAction* entry : menu->actions())
    entries.push_back(entry->isSeparator() ? "-" : entry->objectName().toStdString() + " " +
                                                     entry->shortcut().toString().toStdString());
  EXPECT_EQ(entries, (std::vector<std::string>{"cut Ctrl+X", "copy Ctrl+C", "paste Ctrl+V", "-",
                                               "new action Ctrl+Shift+A", "view details Ctrl+D", "delete Del"}));
  QApplication::processEvents();
  saveScreenshot(*panel, "actions");
  menu->close();
  for (QAction* entry : menu->actions()) {
    if (!entry->isSeparator()) {
      EXPECT_EQ(entry->shortcutContext(), Qt::WidgetWithChildrenShortcut) << entry->objectName().toStdString();
    }
  }
  // The buttons keep no window-wide keys that would clash with the task list's.
  EXPECT_TRUE(panel->mActionCut->shortcut().isEmpty());
  EXPECT_TRUE(panel->mActionCopy->shortcut().isEmpty());
  EXPECT_TRUE(panel->mActionPaste->shortcut().isEmpty());
}

} // namespace
