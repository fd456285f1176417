// The member's task clipboard between project details panels, and the dependencies and same-as
// assignments kept consistent when tasks are cut: what a paste makes of the copies, what the
// confirmation says, the dependency dialog and the renumbering before a save.
#include "workflow/projects/tests/ProjectTasksTestSupport.h"

#include "controls/LegacyCustomEvent.h"
#include "objectwidgets/SmartCheckListItem.h"
#include "workflow/inbox/TaskCheckList.h"
#include "workflow/inbox/TaskSelectDlg.h"
#include "workflow/inbox/TaskSelectPanel.h"
#include "workflowdata/client/NamedChildren.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Keeps the updates the panel posts to its host: true for those that changed the clipboard.
class UpdateRecorder : public QWidget
{
public:
  // Filled in the order the events arrive. They are posted, so a test has to run the event loop
  // before it reads this.
  std::vector<bool> updates;
  bool event(QEvent* e) override
  {
    // Only whether data() is null counts; it is not dereferenced. The cast relies on the type
    // number being checked first.
    if (int(e->type()) == ProjectDetailsPanel::kProjectUpdatedEvent)
      updates.push_back(static_cast<LegacyCustomEvent*>(e)->data() != nullptr);
    return QWidget::event(e);
  }
};

// Adds to the panel tests a look at the stored clipboard, read anew at each call, and a way to
// answer questions. A test that passes a local host to a panel must clear panels itself, as the
// local is destroyed before anything the fixture holds.
class ProjectTaskClipboardTest : public ProjectTasksTest
{
protected:
  static xcptref<SmartObject> clipboard()
  {
    return VedureraZeraruv::GetFromTaskClipboard(inbox().getDB(), "jo", false);
  }

  static std::vector<std::string> childNames(xcptref<SmartObject> const& object)
  {
    std::vector<std::string> names;
    if (object)
      for (auto const& [name, child] : NamedChildrenOf(object))
        names.emplace_back(name.getConst());
    return names;
  }

  // Answers the next questions with the button of that index and records them.
  void answerWith(int button)
  {
    // Stays in force until another answerer is set. The index follows the order of the buttons: in
    // the cut confirmation 0 is Yes and 1 is No.
    ModalQuestion::SetAnswerer([this, button](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::NoButton, button, {}};
    });
  }
};

// Copies four tasks of different kinds, pastes them by the button and again by the action, and
// checks that the eight results have lost their ties to the source project.
TEST_F(ProjectTaskClipboardTest, CopiedTasksPasteTwiceIntoAnotherPanelAsNewIndependentTasks)
{
  UpdateRecorder host;
  ProjectDetailsPanel& from = make(false, true, 0, false, &host);
  // Needed twice: the closed Plans must have a row to be selected, and the stored filter lets the
  // panel made later list the pasted copies of it too.
  from.mTaskClosed->setChecked(true);
  // The last two strings are the dependencies, as positions in the project, and the assignee: a
  // plain name is an individual, @ marks a group, and = gives the position of the task whose
  // assignee is meant.
  show(from, {{"000000001", "Survey", WorkflowTask::kWaitingOnDependency, "3", "jo"},
              {"000000002", "Zoning", WorkflowTask::kWaitingOnDependency, "3", "@Staff"},
              {"000000003", "Plans", WorkflowTask::kClosed, "", "jo"},
              {"000000004", "Letters", WorkflowTask::kAssigned, "", "=0"}});
  {
    SmartTransaction naming(inbox().getDB());
    modify(taskOf(from, "000000001"))->setValue(WorkflowTask::kAssignedFullName, "Jo Smith");
  }
  ProjectDetailsPanel& into = make(false, true, 0);
  xcptref<WorkflowProject> const target = show(into, {{"000000050", "Budget"}});
  EXPECT_FALSE(into.mProjectPasteTask->isEnabled());
  select(from, {"000000001", "000000002", "000000003", "000000004"});
  from.mProjectCopyTask->click();
  ASSERT_TRUE(runEventsUntil([&] { return !host.updates.empty(); }));
  EXPECT_EQ(host.updates, std::vector<bool>{false});
  // On the clipboard the copies keep the IDs of their sources as names; new ones are given at each
  // paste.
  EXPECT_EQ(childNames(clipboard()), (std::vector<std::string>{"000000001", "000000002", "000000003", "000000004"}));
  // Nothing here tells this panel of the copy made in the other one, so it is asked to look at the
  // clipboard again.
  into.enableTaskWidgets();
  EXPECT_TRUE(into.mProjectPasteTask->isEnabled());
  into.mProjectPasteTask->click();
  into.mTaskPasteAction->trigger();
  // The clipboard stays as it was.
  EXPECT_EQ(childNames(clipboard()).size(), 4u);
  std::vector<std::string> const ids = taskIDs(target);
  ASSERT_EQ(ids.size(), 9u);
  EXPECT_EQ(ids[0], "000000050");
  struct Expected
  {
    char const* name;
    uint8_t status;
    bool assigned;
  };
  // The waiting tasks lose their dependencies and with them their waiting: Survey belongs to an
  // individual and becomes Assigned, Zoning to a group and becomes Available. Plans stays closed.
  // Letters loses its assignee, as =0 would point at an unrelated task in the target.
  Expected const expected[] = {{"Survey", WorkflowTask::kAssigned, true},
                               {"Zoning", WorkflowTask::kAvailable, true},
                               {"Plans", WorkflowTask::kClosed, true},
                               {"Letters", WorkflowTask::kAssigned, false}};
  std::vector<std::string> seen;
  for (size_t i = 1; i < ids.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(ids[i].rfind("NewTask", 0), 0u);
    xcptref<WorkflowTask> const pasted(target->getTaskWithName(ids[i].c_str()));
    // ids[1] to ids[4] are the first paste and ids[5] to ids[8] the second: for i = 6, (6 - 1) % 4
    // is 1, Zoning.
    Expected const& want = expected[(i - 1) % 4];
    EXPECT_STREQ(pasted->getTaskName().getConst(), want.name);
    EXPECT_EQ(pasted->getStatus(), want.status);
    EXPECT_TRUE(pasted->getDependencyList().isEmpty());
    EXPECT_EQ(!pasted->getChildWithName(WorkflowTask::kAssignee).isNull(), want.assigned);
    EXPECT_TRUE(pasted->isNewIDrequired());
    EXPECT_FALSE(pasted->hasChild(WorkflowTask::kToDelete));
    EXPECT_STREQ(pasted->getXString(WorkflowTask::kAssignedFullName, "?").getConst(), "");
    seen.push_back(ids[i]);
  }
  // unique() finds only neighbouring duplicates, so the names are sorted first; both pastes are in
  // the list, which catches a name used again by the second.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(into.mTaskList->childCount(), 9);
  // The source is unchanged.
  EXPECT_STREQ(taskOf(from, "000000001")->getDependencyList().getConst(), "3");
  panels.clear(); // before their host
}

// A plain object named note lies beside a real task; the paste has to take the task alone and not
// stop at the other.
TEST_F(ProjectTaskClipboardTest, SomethingOnTheClipboardThatIsNoTaskIsPassedOver)
{
  {
    SmartTransaction filling(inbox().getDB());
    xcptref<SmartObject> const copied(new SmartObject());
    modify(copied)->addChild("note", xcptref<SmartObject>(new SmartObject()));
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName("Survey");
    modify(copied)->addChild("000000007", xcptref<SmartObject>(task));
    VedureraZeraruv::SaveToTaskClipboard(inbox().getDB(), "jo", copied);
    modify(copied)->shatter();
  }
  ProjectDetailsPanel& into = make(false, true, 0);
  xcptref<WorkflowProject> const target = show(into, {});
  into.pasteTasks();
  ASSERT_EQ(taskIDs(target).size(), 1u);
  EXPECT_STREQ(xcptref<WorkflowTask>(target->getTaskWithName(taskIDs(target)[0].c_str()))->getTaskName().getConst(),
               "Survey");
}

TEST_F(ProjectTaskClipboardTest, SharingMarksCopiesAndAPlainCopyDropsOnlyTheShownMark)
{
  ProjectDetailsPanel& templ = make(true, false, 0);
  // The path of a shared task is this location with the task's ID put straight behind it, hence
  // the closing ~: the copy below gets Departments~Tax~000000001.
  templ.setLocation("Departments~Tax~");
  show(templ, {{"000000001", "Survey"},
               {"000000002", "Zoning", WorkflowTask::kWaitingOnFormSubmission},
               {"000000003", "Plans", WorkflowTask::kWaitingOnDependency, "0"},
               {"000000004", "Letters", WorkflowTask::kAssigned, "", "=0"},
               {"000000005", "Shared", WorkflowTask::kAssigned}});
  {
    SmartTransaction sharing(inbox().getDB());
    xcptref<WorkflowTask> const shared = taskOf(templ, "000000005");
    modify(shared)->setAsShared("Departments~Estates~Will~000000009");
    modify(shared)->setValue(WorkflowTask::kShowShared, true);
    modify(shared)->setValue(WorkflowTask::kSharedIndex, uint32_t(2));
  }
  struct Case
  {
    std::vector<char const*> selected;
    bool shareable;
  };
  // In a template a task can be shared if it is neither waiting nor assigned the same as another
  // task, and one unsuitable task spoils the whole selection.
  Case const cases[] = {
    {{"000000001"}, true},  {{"000000002"}, false}, {{"000000003"}, false},
    {{"000000004"}, false}, {{"000000001", "000000002"}, false},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.selected.back());
    select(templ, each.selected);
    EXPECT_EQ(templ.isSelectedShareable(), each.shareable);
    EXPECT_EQ(templ.mProjectCopySharedTask->isEnabled(), each.shareable);
  }
  // In a project nothing is shared.
  ProjectDetailsPanel& project = make(false, true, 0);
  show(project, {{"000000001", "Survey"}});
  select(project, {"000000001"});
  EXPECT_FALSE(project.isSelectedShareable());

  select(templ, {"000000001"});
  templ.mTaskCopySharedAction->trigger();
  xcptref<SmartObject> copy = clipboard()->getChildWithName("000000001");
  ASSERT_TRUE(copy);
  EXPECT_STREQ(xcptref<WorkflowTask>(copy)->getShared().getConst(), "Departments~Tax~000000001");
  EXPECT_TRUE(copy->getBoolean(WorkflowTask::kShowShared, false));
  EXPECT_TRUE(templ.areAnyTasksShared(clipboard()));
  // The template's own task is not touched.
  EXPECT_FALSE(taskOf(templ, "000000001")->hasChild(WorkflowTask::kShowShared));

  select(templ, {"000000005"});
  templ.mProjectCopyTask->click();
  copy = clipboard()->getChildWithName("000000005");
  ASSERT_TRUE(copy);
  EXPECT_STREQ(xcptref<WorkflowTask>(copy)->getShared().getConst(), "Departments~Estates~Will~000000009");
  EXPECT_FALSE(copy->hasChild(WorkflowTask::kShowShared));
  EXPECT_EQ(copy->getUint32(WorkflowTask::kSharedIndex, 0), 2u);
  // Still shared although the shown mark is gone, so that mark is not what the answer goes by.
  EXPECT_TRUE(templ.areAnyTasksShared(clipboard()));
  EXPECT_FALSE(templ.areAnyTasksShared(xcptref<SmartObject>()));
  select(templ, {"000000001"});
  templ.copySelectedTasks();
  // A copy replaces the clipboard's content; were it added, the shared task from before would
  // still be found.
  EXPECT_FALSE(templ.areAnyTasksShared(clipboard()));
}

// First tries only the check, for several selections, then goes through a refused cut, an accepted
// cut and a deletion on the same project, each starting from what the last one left.
TEST_F(ProjectTaskClipboardTest, CuttingAsksBeforeOtherTasksChangeAndNoLeavesEverything)
{
  UpdateRecorder host;
  ProjectDetailsPanel& shown = make(false, true, 0, false, &host);
  xcptref<WorkflowProject> const project =
    show(shown, {{"000000001", "A"},
                 {"000000002", "B"},
                 {"000000003", "C", WorkflowTask::kWaitingOnDependency, "0"},
                 {"000000004", "D", WorkflowTask::kAssigned, "", "=1"},
                 {"000000005", "E", WorkflowTask::kWaitingOnDependency, "0,1"}});
  std::string const intro = "Other tasks in the project will be affected by the removal of\nthe selected task(s)...\n\n";
  struct Case
  {
    std::vector<char const*> cut;
    std::string text;
  };
  // By position A is 0, B 1, C 2, D 3 and E 4. C and E depend on A, E also on B, and D is assigned
  // the same as B. Only tasks that stay are named: cutting A, C and E asks nothing, as both
  // dependents go too, and cutting B and E leaves D alone to mention.
  Case const cases[] = {
    {{"000000001", "000000002"},
     intro + "Task dependencies will be re-organized for:\nC\nE\n\nTask 'Same As' assignments will be removed "
             "for:\nD\n\nWould you like to proceed?"},
    {{"000000001", "000000003", "000000005"}, ""},
    {{"000000002", "000000005"}, intro + "Task 'Same As' assignments will be removed for:\nD\n\nWould you like to proceed?"},
    {{"000000003"}, ""},
  };
  {
    SmartTransaction filling(inbox().getDB());
    xcptref<SmartObject> const before(new SmartObject());
    // A task that is not in the project, so that the clipboard can later be seen to be untouched
    // by the refused cut.
    modify(before)->addChild("000000099", xcptref<SmartObject>(new WorkflowTask()));
    VedureraZeraruv::SaveToTaskClipboard(inbox().getDB(), "jo", before);
    modify(before)->shatter();
  }
  answerWith(1);
  for (Case const& each : cases) {
    SCOPED_TRACE(each.cut.front());
    asked.clear();
    select(shown, each.cut);
    XStringList positions;
    xcptref<SmartObject> collection;
    {
      SmartTransaction making(inbox().getDB());
      collection = xcptref<SmartObject>(new SmartObject());
      shown.mTaskList->getSelectedCollection(collection, true, false);
    }
    // Gives true without a question when no remaining task is touched, otherwise the answer, here
    // No. The cases share one project, so the check itself must leave the tasks as they are.
    bool const allowed = shown.validateDependenciesAndAssignments(collection, positions);
    {
      SmartTransaction discarding(inbox().getDB());
      modify(collection)->shatter();
    }
    if (each.text.empty()) {
      EXPECT_TRUE(allowed);
      EXPECT_TRUE(asked.empty());
    } else {
      EXPECT_FALSE(allowed);
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].caption, "Cut Confirmation");
      EXPECT_EQ(asked[0].text, each.text);
    }
  }
  // No: nothing marked, the dependencies and the clipboard as they were.
  select(shown, {"000000001"});
  EXPECT_FALSE(shown.deleteSelectedTasks(true));
  EXPECT_FALSE(project->hasMarkedTasks());
  EXPECT_STREQ(taskOf(shown, "000000005")->getDependencyList().getConst(), "0,1");
  EXPECT_EQ(childNames(clipboard()), (std::vector<std::string>{"000000099"}));
  // Yes: marked, hidden, on the clipboard, the others renumbered.
  answerWith(0);
  shown.mProjectCutTask->click();
  // A cut only marks the task and takes its row away; it is still in the project.
  EXPECT_TRUE(taskOf(shown, "000000001")->getBoolean(WorkflowTask::kToDelete, false));
  EXPECT_EQ(rowOf(shown, "000000001"), nullptr);
  EXPECT_EQ(childNames(clipboard()), (std::vector<std::string>{"000000001"}));
  // Position 0, A, is dropped from "0,1", and B moves from 1 to 0, so what remains is "0".
  EXPECT_STREQ(taskOf(shown, "000000005")->getDependencyList().getConst(), "0");
  // Deleting (no clipboard) leaves the clipboard alone.
  select(shown, {"000000002"});
  // E still depends on B and D is the same as B, so other tasks are affected again; the Yes set
  // above still answers.
  EXPECT_TRUE(shown.deleteSelectedTasks(false));
  EXPECT_TRUE(taskOf(shown, "000000002")->getBoolean(WorkflowTask::kToDelete, false));
  EXPECT_EQ(childNames(clipboard()), (std::vector<std::string>{"000000001"}));
  // The host heard of the cut (the clipboard changed) and of the deletion, not of the refusal.
  ASSERT_TRUE(runEventsUntil([&] { return host.updates.size() >= 2; }));
  // The refusal came first, so an event from it would stand ahead of these two.
  EXPECT_EQ(host.updates, (std::vector<bool>{true, false}));
  panels.clear(); // before their host
}

TEST_F(ProjectTaskClipboardTest, ConfirmationBoxLooksRight)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  show(shown, {{"000000001", "Survey the site"}, {"000000002", "Draw the plans", WorkflowTask::kWaitingOnDependency, "0"}});
  // With an answerer set, questions are answered without a dialog; it is removed so that the real
  // box is built and can be captured.
  ModalQuestion::SetAnswerer(nullptr);
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    saveScreenshot(dialog, "CutConfirmation");
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("&No"))
        button->click();
  });
  select(shown, {"000000001"});
  EXPECT_FALSE(shown.deleteSelectedTasks(true));
  EXPECT_FALSE(shown.getProject()->hasMarkedTasks());
}

TEST_F(ProjectTaskClipboardTest, DependenciesNeverCloseACycleAndSetTheStatus)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  shown.mTaskClosed->setChecked(true);
  // B waits for A, C for B, and G for A; of G's entries only 0 names a task, as there are five. A
  // can therefore be offered D alone: B and G depend on it directly and C through B.
  show(shown, {{"000000001", "A"},
               {"000000002", "B", WorkflowTask::kWaitingOnDependency, "0"},
               {"000000003", "C", WorkflowTask::kWaitingOnDependency, "1"},
               {"000000004", "D", WorkflowTask::kClosed, "", "jo"},
               {"000000005", "G", WorkflowTask::kWaitingOnDependency, "0,9,x", "@Staff"}});
  // The offered collection is the caller's to shatter, which is why its names are taken out first.
  // The IDs of the current dependencies are added to the vector without clearing it.
  auto available = [&](char const* id, std::vector<std::string>* current) {
    XStringList now;
    xcptref<SmartObject> const offered = shown.getAvailableDependenciesForTask(taskOf(shown, id), &now);
    std::vector<std::string> names = childNames(offered);
    if (current)
      for (uint32_t i = 0; i < now.getLength(); ++i)
        current->emplace_back(now.getAtIndex(i));
    SmartTransaction discarding(inbox().getDB());
    modify(offered)->shatter();
    return names;
  };
  // G depends on A through position 0.
  EXPECT_EQ(available("000000001", nullptr), (std::vector<std::string>{"000000004"}));
  std::vector<std::string> current;
  // Nothing depends on C, so each other task is offered, including B, which it depends on already.
  EXPECT_EQ(available("000000003", &current),
            (std::vector<std::string>{"000000001", "000000002", "000000004", "000000005"}));
  EXPECT_EQ(current, (std::vector<std::string>{"000000002"}));
  // Positions past the end and letters are left out of the current ones.
  current.clear();
  available("000000005", &current);
  EXPECT_EQ(current, (std::vector<std::string>{"000000001"}));

  // Through the dialog: C's current dependency ticked; choosing A as well.
  std::string caption;
  // Runs while the click on the dependencies button is waiting for the modal dialog, so the checks
  // inside are done before that click returns. The cast holds because the button opens a
  // TaskSelectDlg.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    auto& chooser = static_cast<TaskSelectDlg&>(dialog);
    for (LegacyListViewItem* row = chooser.getPanel()->mTaskSelectList->firstChild(); row; row = row->nextSibling()) {
      auto* const item = dynamic_cast<SmartCheckListItem*>(row);
      XString name;
      item->getObjectRef()->getName(name);
      if (name == "000000001") {
        EXPECT_FALSE(item->isOn());
        item->setOn(true);
      }
      if (name == "000000002") {
        EXPECT_TRUE(item->isOn());
      }
    }
    saveScreenshot(dialog, "TaskSelectDlg-dependencies");
    chooser.TaskSelectOK->click();
  });
  select(shown, {"000000003"});
  shown.mProjectTaskDependencies->click();
  EXPECT_EQ(caption, "Select Dependencies for C");
  // The chosen IDs are turned back into positions: A is 0 and B 1.
  EXPECT_STREQ(taskOf(shown, "000000003")->getDependencyList().getConst(), "0,1");
  EXPECT_TRUE(taskOf(shown, "000000003")->hasBeenModified());

  struct Case
  {
    char const* id;
    std::vector<char const*> chosen;
    uint8_t status;
  };
  // The cases run in order on one project: the last one makes B wait for D only after D has lost
  // its dependency on A. A waiting task left without dependencies becomes Assigned or Available by
  // its assignee, while one given dependencies waits unless it is closed.
  Case const cases[] = {
    {"000000002", {}, WorkflowTask::kAssigned},          // waiting, an individual's
    {"000000005", {}, WorkflowTask::kAvailable},         // waiting, a group's
    {"000000004", {"000000001"}, WorkflowTask::kClosed}, // a closed task is not reopened
    {"000000004", {}, WorkflowTask::kClosed},
    {"000000002", {"000000004"}, WorkflowTask::kWaitingOnDependency},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.id);
    XStringList names;
    for (char const* name : each.chosen)
      names.addLast(name);
    shown.updateTaskWithDependencies(taskOf(shown, each.id), names);
    EXPECT_EQ(taskOf(shown, each.id)->getStatus(), each.status);
    EXPECT_EQ(taskOf(shown, each.id)->getDependencyList().isEmpty(), each.chosen.empty());
  }
}

// Indexes are positions, so each has to drop by the number of marked tasks that stand before it,
// or it would name a different task once the marked ones are gone.
TEST_F(ProjectTaskClipboardTest, SameAsIndexesAreRenumberedForTheMarkedTasksBeforeSaving)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  // Positions run from A at 0 to G at 6; B (1) and D (3) get marked. C's 4 passes both and becomes
  // 2, E's 2 passes only B and becomes 1, F's 1 has no marked task before it and stays, and G's 99
  // becomes 97.
  xcptref<WorkflowProject> const project = show(shown, {{"000000001", "A"},
                                                         {"000000002", "B"},
                                                         {"000000003", "C", WorkflowTask::kAssigned, "", "=4"},
                                                         {"000000004", "D"},
                                                         {"000000005", "E", WorkflowTask::kAssigned, "", "=2"},
                                                         {"000000006", "F", WorkflowTask::kAssigned, "", "=1"},
                                                         {"000000007", "G", WorkflowTask::kAssigned, "", "=99"}});
  {
    SmartTransaction marking(inbox().getDB());
    for (char const* id : {"000000002", "000000004"})
      modify(taskOf(shown, id))->setValue(WorkflowTask::kToDelete, true);
  }
  shown.updateSameAsAssignmentsForServer(project);
  struct Case
  {
    char const* id;
    uint32_t index;
    bool modified;
  };
  // An index past the end is lowered like any other; it still names no task.
  for (Case const& each : {Case{"000000003", 2, true}, Case{"000000005", 1, true}, Case{"000000006", 1, false},
                           Case{"000000007", 97, true}}) {
    SCOPED_TRACE(each.id);
    xcptref<SmartObject> const assignee = taskOf(shown, each.id)->getChildWithName(WorkflowTask::kAssignee);
    ASSERT_TRUE(assignee && assignee->isDerivedFrom(SameAsAssignee::GetType()));
    EXPECT_EQ(xcptref<SameAsAssignee>(assignee)->getTaskIndex(), each.index);
    // A task counts as modified only when its index really changed, so F stays unmodified.
    EXPECT_EQ(taskOf(shown, each.id)->hasBeenModified(), each.modified);
  }
  // Without tasks nothing happens.
  ProjectDetailsPanel& empty = make(false, true, 0);
  empty.updateSameAsAssignmentsForServer(show(empty, {}));
  empty.updateSameAsAssignmentsForServer(xcptref<WorkflowProject>());
}

} // namespace
