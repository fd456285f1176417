// The Projects panel's commands reaching the stand-in workflow centre through the real outbox
// worker or at once: the confirmations as worded, the projects each command acts on, the rights
// checked on exactly those, the padlock drop-down and its requests, the export to a project file,
// the time slip and the report.
#include "workflow/projects/tests/ProjectsPanelTestSupport.h"

#include "composerdata/Overseer.h"
#include "documents/window/PadlockAction.h"
#include "documents/window/PadlockEditorDlg.h"
#include "network/HTTPexception.h"
#include "session/MemberProfile.h"
#include "utility/XException.h"
#include "workflow/inbox/DuviZoviDlg.h"
#include "workflow/projects/ProjectReportGeneratorDlg.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflow/templates/ModifyTemplatesDlg.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

namespace {

using testing::HasSubstr;

// 3 with its sub-project 5, 8 with its sub-project 9, and 11 under the "Read only" padlock; 3, 5
// and 8 are selected.
class ProjectsPanelOperationsTest : public ProjectsPanelTest
{
protected:
  // The base fixture runs first because the panel and the centre used here belong to it. The
  // number given to deliver is the total of projects put so far, so a test that adds one more to
  // these five passes 6.
  void SetUp() override
  {
    ProjectsPanelTest::SetUp();
    put(3, 0, "Audit");
    put(5, 3, "Budget");
    put(8, 0, "Pay roll");
    put(9, 8, "Pay slips");
    put(11, 0, "Locked", padlocks("1"));
    deliver(5);
    panel->updateProjectList(false);
    panel->expandAllProjects();
    // Rows must exist before they can be selected, so this comes after the list is updated. The
    // selection mixes a parent with its own child (3 and 5) and a parent whose child is left out
    // (8 without 9), which is what tells the commands apart.
    select({"3", "5", "8"});
  }

  // The project identifiers of the entries that the last put of the function carried, in order.
  std::vector<std::string> carried(char const* function)
  {
    // The put arrives from the outbox worker, so events are run until it shows up. The check is an
    // EXPECT because an ASSERT can't be used in a function that returns a value; after a timeout
    // the code goes on to the empty test below.
    EXPECT_TRUE(runEventsUntil([&] { return !centre.putsFor(function).empty(); })) << function;
    std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor(function);
    std::vector<std::string> ids;
    // Taking back() of an empty vector is undefined, so a put that never came yields an empty
    // list, and the caller's comparison fails as well.
    if (puts.empty())
      return ids;
    // Matches a line indented by exactly two blanks: "\n  SmartObject 3" gives "3", while a line
    // indented by four doesn't match. The first line of the text is never an entry, as no line
    // break precedes it.
    static std::regex const entry(R"(\n  \w+ (\d+)\b)");
    // Refers into the local copy of the puts, which therefore has to outlive the loop; the regex
    // iterator keeps pointers into this text as well.
    std::string const& text = puts.back().imported;
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it)
      ids.push_back((*it)[1]);
    return ids;
  }

  // Sets the answer for file dialogs opened from now on: an empty path cancels, any other path is
  // chosen and accepted. It stays in force until another answerer replaces it, and it captures the
  // fixture, so a test that uses it removes it before it ends.
  void answerFile(QString const& path)
  {
    ModalQuestion::SetDialogAnswerer([this, path](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      // Read before selectFile replaces the panel's proposal with the test's path. With no file
      // proposed, value(0) gives an empty string instead of reading out of range.
      suggested = files.selectedFiles().value(0);
      filter = files.nameFilters().join(';');
      if (path.isEmpty()) {
        dialog.reject();
        return;
      }
      files.selectFile(path);
      dialog.accept();
    });
  }

  // What the last answered file dialog proposed and which name filters it offered, joined by
  // semicolons. Both are also filled in when the dialog is then cancelled.
  QString suggested;
  QString filter;
};

// Runs each command twice, first refused and then confirmed, and compares the wording and the
// project identifiers sent. Three ways of deriving the projects from one selection show up: as
// selected, reduced to the parents, and widened by the sub-projects.
TEST_F(ProjectsPanelOperationsTest, EachCommandAsksAsWordedAndSendsTheProjectsItActsOn)
{
  // The counts served here return in the delete question as 2 digital folders and 7 digital files.
  // The 4 projects named there are counted by the panel: 3, 5, 8 and the unselected 9.
  centre.answerObjects("getDigFileSize", exportOf([] {
                         xcptref<SmartObject> const sizes(new SmartObject());
                         modify(sizes)->setValue(WorkflowProject::kNumRelatedFolders, uint32_t(2));
                         modify(sizes)->setValue(WorkflowProject::kNumRelatedFiles, uint32_t(7));
                         return sizes;
                       }));
  struct Case
  {
    std::function<void()> run;
    char const* function;
    char const* question;
    std::vector<std::string> sent;
  };
  // From the selection 3, 5, 8, suspend and reactivate send all three. Cancel leaves out 5,
  // because its parent 3 is already in the list. Delete adds 9, because it lies under 8.
  std::vector<Case> const cases = {
    {[&] { panel->suspendProjects(); }, "suspendProjects",
     "Suspend Confirmation / Continuing with this operation will suspend the selected project(s).  \n\nAre you sure "
     "you want to suspend the selected project(s)?",
     {"3", "5", "8"}},
    {[&] { panel->reactivateProjects(); }, "reactivateProjects",
     "Reactivate Confirmation / Continuing with this operation will reactivate the selected project(s).  \n\nAre you "
     "sure you want to reactivate the selected project(s)?",
     {"3", "5", "8"}},
    {[&] { panel->projectCancelActivated(); }, "cancelProjects",
     "Cancel Project(s) / Cancelling will delete all open tasks and close this project.\n\nAre you sure you wish to "
     "continue?",
     {"3", "8"}},
    {[&] { panel->ProjectDeleteActivated(); }, "removeProjects",
     "Delete Confirmation / Continuing with this operation will permanently delete the selected project(s).  4 "
     "projects (sub-projects included), 2 digital folders and 7 digital files will be deleted as well.\n\nAre you "
     "sure you want to delete the selected project(s)?",
     {"3", "5", "8", "9"}},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.function);
    boxes.clear();
    // Answer 1 declines and answer 0 confirms. Both runs ask, so boxes[0] belongs to the declined
    // run and boxes[1] to the confirmed one.
    answerBoxes(1);
    each.run();
    answerBoxes(0);
    each.run();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], each.question);
    // Has to come before the count below, since carried() waits for the worker to deliver the put.
    // Counting first could see none yet.
    EXPECT_EQ(carried(each.function), each.sent);
    EXPECT_EQ(centre.putsFor(each.function).size(), 1u) << "No sends nothing";
  }
  // The size request names the widened list, so the unselected sub-project 9 is counted in the
  // question too.
  EXPECT_THAT(centre.queriesFor("getDigFileSize").back(), HasSubstr("id=3&id=5&id=8&id=9"));

  // Priority asks nothing and takes the first selected row's level.
  panel->mPriorityHighAction->trigger();
  // The first selected row, 3, is at the top level, so 8 goes along and 5, one level down, is left
  // out.
  EXPECT_EQ(carried("changeProjectsPriority"), (std::vector<std::string>{"3", "8"}));
  EXPECT_THAT(centre.putsFor("changeProjectsPriority").back().query, HasSubstr("priority=1"));

  // Detach goes at once with every selected project.
  boxes.clear();
  // No new answer is set: the 0 from the loop's last pass still confirms. The request is checked
  // without running events, because this command doesn't pass through the outbox worker.
  panel->mDetachAction->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Detach Confirmation / Are you sure you want to detach the selected projects from their parent "
                      "projects?");
  ASSERT_EQ(centre.queriesFor("detachFromParentProject").size(), 1u);
  // Here the identifiers travel in the query itself, separated by commas, so carried() is of no
  // use.
  EXPECT_THAT(centre.queriesFor("detachFromParentProject")[0], HasSubstr("ids=3,5,8"));
}

TEST_F(ProjectsPanelOperationsTest, RightsAreCheckedOnEveryProjectACommandActsOn)
{
  // The locked sub-project of a deleted project stops the delete before anything is asked.
  put(16, 3, "Locked sub-project", padlocks("1"));
  // Five projects from SetUp and the one just added make six.
  deliver(6);
  panel->updateProjectList(false);
  // Only the parent is selected and it has no padlock of its own, so the refusal can come only
  // from the sub-project 16 that the delete would take along.
  select({"3"});
  panel->ProjectDeleteActivated();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Cannot Delete Selected Projects");
  // The rights are checked before the centre is asked for sizes, so a refused delete costs no
  // request.
  EXPECT_TRUE(centre.queriesFor("getDigFileSize").empty());

  // Without the administrative right on one selected project: no suspend, no detach, no padlocks.
  select({"8", "11"});
  for (auto const& [command, caption] : std::vector<std::pair<std::function<void()>, std::string>>{
         {[&] { panel->suspendProjects(); }, "Cannot Suspend Selected Projects"},
         {[&] { panel->reactivateProjects(); }, "Cannot Reactivate Selected Projects"},
         {[&] { panel->onRemoveAllPadlocks(); }, "Cannot Change Padlocks"},
         {[&] { panel->onEditPadlocks(); }, "Cannot Change Padlocks"}}) {
    asked.clear();
    command();
    ASSERT_EQ(asked.size(), 1u) << caption;
    EXPECT_EQ(asked[0].caption, caption);
  }
  // The list of messages is cleared at the start of each pass, so it still holds the one from the
  // last command, onEditPadlocks.
  EXPECT_EQ(asked[0].text, "You do not have sufficient rights to change this project's padlocks.");
  asked.clear();
  panel->detachFromParent(panel->mProjectList);
  // Detach leaves two messages where the commands above leave one, and the refusal is the second.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].text, "You do not have sufficient rights to change this project's parentage.");
  EXPECT_TRUE(centre.queriesFor("detachFromParentProject").empty());

  // A size request that fails asks nothing and deletes nothing.
  select({"8"});
  centre.refuse("getDigFileSize", "The centre is closed");
  asked.clear();
  // The failure reaches the caller as an exception and isn't shown by the panel itself, hence the
  // empty list of messages.
  EXPECT_THROW(panel->ProjectDeleteActivated(), XException);
  EXPECT_TRUE(asked.empty());
}

TEST_F(ProjectsPanelOperationsTest, ThePadlockDropDownAppliesTheCurrentPadlockToTheSelectedProjects)
{
  // The padlocks in the member's order after "Edit Padlock"; the first is current.
  std::vector<std::string> entries;
  // Separators are written as "-", so that one comparison covers both the entries and their
  // grouping.
  for (QAction* action : panel->mPadlockButton->menu()->actions())
    entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  EXPECT_EQ(entries, (std::vector<std::string>{"Edit Padlock", "-", "Read only", "Keeper", "Partners", "Elsewhere"}));
  EXPECT_EQ(panel->mPadlockButton->toolTip(), "Read only");
  host->show();
  QMenu* const dropDown = panel->mPadlockButton->menu();
  // popup() returns at once, unlike exec(), so the test can wait for the menu to be visible and
  // take its picture.
  dropDown->popup(panel->mPadlockButton->mapToGlobal(QPoint(0, panel->mPadlockButton->height())));
  ASSERT_TRUE(runEventsUntil([&] { return dropDown->isVisible(); }));
  saveScreenshot(*dropDown, "projects-panel-padlocks");
  dropDown->hide();

  // A read key asks first; Cancel sends nothing, Proceed one request for both projects in order.
  select({"8", "3"});
  answerBoxes(1);
  panel->mPadlockButton->click();
  answerBoxes(0);
  panel->mPadlockButton->click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_THAT(boxes[0], HasSubstr("Apply padlock / Your key to the selected padlock does not grant you "
                                  "administrative rights."));
  ASSERT_TRUE(runEventsUntil([&] { return !centre.queriesFor("applyPadlockToProjects").empty(); }));
  std::vector<std::string> applied = centre.queriesFor("applyPadlockToProjects");
  // Two clicks but a single request, so the cancelled one sent nothing.
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_THAT(applied[0], HasSubstr("padlockID=1"));
  EXPECT_EQ(carried("applyPadlockToProjects"), (std::vector<std::string>{"3", "8"}));

  // Partners grants the administrative right: nothing is asked. After "Edit Padlock" the next
  // activation is swallowed.
  auto* const partners = panel->mPadlockOptions->findChild<PadlockAction*>("3");
  ASSERT_NE(partners, nullptr);
  partners->trigger();
  EXPECT_EQ(panel->mPadlockButton->toolTip(), "Partners");
  int editors = 0;
  // Counts only padlock editors but rejects whatever dialog opens, so that a modal one can't hold
  // up the test.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    editors += dynamic_cast<PadlockEditorDlg*>(&dialog) ? 1 : 0;
    dialog.reject();
  });
  panel->mEditPadlockAction->trigger();
  EXPECT_EQ(editors, 1);
  boxes.clear();
  // The first click is the swallowed one and the second applies Partners. Together with the
  // request sent earlier that makes two.
  panel->mPadlockButton->click();
  panel->mPadlockButton->click();
  EXPECT_TRUE(boxes.empty());
  ASSERT_TRUE(runEventsUntil([&] { return centre.queriesFor("applyPadlockToProjects").size() == 2; }));
  EXPECT_THAT(centre.queriesFor("applyPadlockToProjects")[1], HasSubstr("padlockID=3"));

  // Removing all padlocks asks, then sends the selection.
  panel->onRemoveAllPadlocks();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Confirm Remove All Padlocks / Are you sure you want to remove all of the padlocks applied to "
                      "the selected project(s)?");
  EXPECT_EQ(carried("removePadlocksFromProjects"), (std::vector<std::string>{"3", "8"}));

  // One project's padlocks in the editor, whose confirmation has the summaries rebuilt.
  select({"3"});
  QString caption;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    saveScreenshot(dialog, "project-padlock-editor");
    // The signal is sent by hand and the dialog is then rejected, so the rebuild below follows
    // from the signal and not from the dialog's result.
    emit dynamic_cast<PadlockEditorDlg&>(dialog).appliedPadlocksChanged(QStringLiteral("3"));
    dialog.reject();
  });
  panel->onEditPadlocks();
  EXPECT_EQ(caption, "Edit Padlocks on Projects/Audit");
  ASSERT_TRUE(runEventsUntil([&] { return !centre.putsFor("rebuildProjectSummaries").empty(); }));
  // The entry is indented by four blanks here, which carried() would not match, so the text is
  // searched directly.
  EXPECT_THAT(centre.putsFor("rebuildProjectSummaries").back().imported, HasSubstr("\n    SmartObject 3\n"));
  // The answerer refers to the local caption, so it has to go before the test returns.
  ModalQuestion::SetDialogAnswerer({});
}

TEST_F(ProjectsPanelOperationsTest, ExportWritesTheProjectFileUnlessAProprietaryTemplateForbidsIt)
{
  // answerFile needs Qt's own file dialog, whose proposal it can read and whose file it can
  // choose; the platform's native window would not take part in that.
  MemberProfile::SetOption(session, "jo", nullptr, "UseNativeFileDialog", SmartData(false));
  QTemporaryDir folder;
  // The stored path is where the dialog starts, as the check on the suggested path shows. A
  // successful export later moves it to the folder chosen.
  MemberProfile::SetOption(session, "jo", "VedureraZeraruvSkill", VedureraZeraruv::kBrowsePath,
                           SmartData(folder.path().toUtf8().constData()));
  // The member's own firm. A template marked with the same identifier may be exported, one marked
  // "another-firm" may not.
  VedureraZeraruv::SetOption(session, "jo", AccountInfo::kWfCid, "firm-1", VedureraZeraruv::kAccountInfo);
  auto serve = [&](char const* proprietary) {
    centre.answerObjects("getProject", exportOf([proprietary] {
                           xcptref<WorkflowProject> const made(new WorkflowProject());
                           modify(made)->setProjectName("Pay roll");
                           modify(made)->setValue(WorkflowProject::kProprietaryID, proprietary);
                           return xcptref<SmartObject>(made);
                         }));
  };
  select({"8"});
  QString const target = folder.filePath(QStringLiteral("out/Payroll.ptx"));
  // The target lies one folder below the starting path, so the change of the stored path after the
  // export can be told from its old value.
  QDir(folder.path()).mkdir(QStringLiteral("out"));

  // Cancelled: nothing is fetched.
  answerFile(QString());
  panel->exportActivated();
  EXPECT_EQ(QFileInfo(suggested).fileName(), "Payroll.ptx") << "blanks removed";
  EXPECT_EQ(QFileInfo(suggested).absolutePath(), folder.path());
  EXPECT_EQ(filter, "Vesk VedureraZeraruv Project (*.ptx)");
  EXPECT_TRUE(centre.queriesFor("getProject").empty());

  serve("another-firm");
  answerFile(target);
  // Caught by hand instead of with EXPECT_THROW because the message is checked too. ADD_FAILURE
  // reports the case where nothing was thrown.
  try {
    panel->exportActivated();
    ADD_FAILURE() << "exported";
  } catch (HTTPexception const& refused) {
    EXPECT_THAT(std::string(refused.what()), HasSubstr("proprietary template"));
  }
  // The user had already chosen the name, yet a refused export must not leave a file there.
  EXPECT_FALSE(QFile::exists(target));

  serve("firm-1");
  // The answerer from the refused attempt is still installed and chooses the same target again.
  panel->exportActivated();
  QFile written(target);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  QByteArray const text = written.readAll();
  EXPECT_TRUE(text.contains("Template")) << text.constData();
  // The blank is dropped from the proposed file name only; the project inside the file keeps its
  // name as it was.
  EXPECT_TRUE(text.contains("Pay roll"));
  SmartData const none("");
  EXPECT_EQ(std::string(MemberProfile::GetOption(session, "jo", "VedureraZeraruvSkill", VedureraZeraruv::kBrowsePath,
                                                 &none)
                          .getString()),
            QFileInfo(target).absolutePath().toStdString());
  EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files), QStringList{"Payroll.ptx"})
    << "no temporary file is left";
  ModalQuestion::SetDialogAnswerer({});
}

TEST_F(ProjectsPanelOperationsTest, TheTimeSlipOfAClosedLockedProjectIsRefusedAndTheReportRunsModally)
{
  put(20, 0, "Closed", status(ProjectSummary::kStateClosed));
  put(21, 0, "Closed and locked", status(ProjectSummary::kStateClosed, "1"));
  // State and perpetual flag are bits of one value, hence the or. This row differs from 21 only in
  // the perpetual bit, and that alone makes the time slip available again.
  put(22, 0, "Perpetual closed and locked", status(ProjectSummary::kStateClosed | ProjectSummary::kPerpetualBit, "1"));
  deliver(8);
  panel->updateProjectList(false);
  centre.answerObjects("getProject", exportOf([] {
                         xcptref<WorkflowProject> const made(new WorkflowProject());
                         modify(made)->setProjectName("Closed");
                         return xcptref<SmartObject>(made);
                       }));
  std::vector<std::string> dialogs;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    if (dynamic_cast<DuviZoviDlg*>(&dialog))
      dialogs.push_back("time slip");
    if (auto* const report = dynamic_cast<ProjectReportGeneratorDlg*>(&dialog)) {
      // Whether the dialog is modal has to be read while it is open, before it is rejected below.
      dialogs.push_back(report->isModal() ? "modal report" : "report");
      saveScreenshot(dialog, "project-report-generator");
    }
    dialog.reject();
  });
  // Closed alone (20) opens the time slip, closed with the padlock (21) is refused, and the
  // perpetual project (22) opens in spite of both.
  for (auto const& [id, opens] : std::vector<std::pair<char const*, bool>>{{"20", true}, {"21", false}, {"22", true}}) {
    dialogs.clear();
    asked.clear();
    select({id});
    panel->ProjectDuviZoviClicked();
    EXPECT_EQ(dialogs.size(), opens ? 1u : 0u) << id;
    if (!opens) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].caption, "Cannot Modify Time Slip");
      EXPECT_EQ(asked[0].text, "You Cannot Modify a Time Slip for a Closed Project");
    }
  }
  dialogs.clear();
  select({"3", "8"});
  // Set up just for the report and destroyed right after it, so that no later test finds it alive.
  Overseer::InitializePrimary(session, "jo", "s3cret");
  panel->generateReportActivated();
  Overseer::Destroy();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"modal report"}));
  EXPECT_EQ(inbox().getProjectSummaries()->getChildWithName("3").isNull(), false) << "the summaries stay the inbox's";
  ModalQuestion::SetDialogAnswerer({});
}

TEST_F(ProjectsPanelOperationsTest, TheStartProjectDialogAndTheDesignerOpenOnceAndAreFoundWhileOpen)
{
  EXPECT_EQ(panel->getStartProjectDlg(), nullptr);
  EXPECT_EQ(panel->getTemplatesDlg(), nullptr);
  panel->startProject(nullptr, 0);
  // The pointer turns null by itself when the dialog is deleted, so the comparisons below never
  // use a dangling address.
  QPointer<StartProjectDlg> const starting = panel->getStartProjectDlg();
  ASSERT_FALSE(starting.isNull());
  // Asked for a sub-project while it is open, the dialog only comes to the front.
  select({"3"});
  panel->mStartSubProjectButton->trigger();
  int dialogs = 0;
  // Every top-level widget is counted, because the getter returns one dialog and could not reveal
  // a second.
  for (QWidget* top : QApplication::topLevelWidgets())
    dialogs += top->objectName() == QLatin1String(StartProjectDlg::kStartProjectDlg) ? 1 : 0;
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(panel->getStartProjectDlg(), starting.data());
  // Deleting the dialog must also clear what the panel finds; the getter has to answer null and
  // not a stale pointer.
  delete starting.data();
  EXPECT_EQ(panel->getStartProjectDlg(), nullptr);

  panel->mTemplatesButton->trigger();
  QPointer<ModifyTemplatesDlg> const designer = panel->getTemplatesDlg();
  ASSERT_FALSE(designer.isNull());
  // The second request calls the slot directly while the designer is open, and must give back the
  // same window.
  panel->TemplatesButtonClicked();
  EXPECT_EQ(panel->getTemplatesDlg(), designer.data());
  delete designer.data();
  EXPECT_EQ(panel->getTemplatesDlg(), nullptr);
}

} // namespace
