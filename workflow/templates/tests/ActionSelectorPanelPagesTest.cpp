// The action editor's pages besides delivery: a program or data file to open with its command
// line, a contact folder to select, a project to start, the task's status and transfer; what each
// refuses, what a commit stores and how a stored action is shown again; every page on screen.
#include "workflow/templates/tests/ActionEditorTestSupport.h"

#include "workflow/templates/TemplateListView.h"

#include "controls/LegacyTextEdit.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/GroupListView.h"
#include "session/MemberProfile.h"
#include "workflow/inbox/TaskStatusPanel.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Works the remaining pages of the action editor: each test opens a panel for a new or stored
// Action, sets the controls of a page, commits, and reads the values back from the Action, often
// through a second panel as well. The helpers supply a template tree, wait for contact folders
// that arrive while events run, and read the member's text clipboard. Some state lives outside the
// panels: the excluded template path is static, and the clipboard and the browse folder are kept
// for the member "jo".
class ActionSelectorPanelPagesTest : public ActionEditorTest
{
protected:
  void TearDown() override
  {
    // The path is static and outlasts the test that sets it. Left in place, it could make a later
    // test's template be refused.
    TemplateListView::MpathToExclude = SmartPath();
    ActionEditorTest::TearDown();
  }

  // Hands back the new node rather than the parent, so calls can be nested: child(child(root,
  // "A"), "B") builds A with B below it and returns B.
  static xcptref<SmartObject> child(xcptref<SmartObject> const& parent, char const* name)
  {
    xcptref<SmartObject> const made(new SmartObject());
    modify(parent)->addChild(name, made);
    return made;
  }

  // The department Sales with the template "Client Intake".
  void listTemplates()
  {
    serveTemplates([] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const templates =
        child(child(child(root, VedureraZeraruv::kDepartments), "Sales"), "Templates");
      xcptref<ProjectSummary> const intake(new ProjectSummary());
      // The row is found by this name and not by the child key "Intake". The level "Templates"
      // doesn't show either: the selected path reads All Departments, Sales, Client Intake.
      modify(intake)->setValue(ProjectSummary::kProjectName, "Client Intake");
      modify(templates)->addChild("Intake", intake);
      return root;
    });
  }

  // Waits until the select-contact page has loaded the project's contact folders.
  bool contactFoldersIn(ActionSelectorPanel* panel)
  {
    // rowNamed gives null until the row is there, so the row "Smith" serves as the sign that
    // loading is done. Selecting a folder before that would find no row.
    return runEventsUntil([panel] { return rowNamed(panel->getContactFolders()->getFileTreeView(), "Smith"); });
  }

  std::string clipboard() { return VedureraZeraruv::GetFromTextClipboard(session, "jo").getConst(); }

  // The first setPosition moves anchor and caret together, the second only the caret, which spans
  // the selection; equal positions just place the caret. textCursor returns a copy, so the field
  // changes only when the cursor is set back.
  static void selectText(LegacyTextEdit* field, int from, int to)
  {
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
  }
};

// Starts in the data file mode, where the command line can't be edited, switches to running a
// program, cuts and pastes in the command line, picks the program, and then commits and shows the
// action again.
TEST_F(ActionSelectorPanelPagesTest, TheOpenFilePageNamesAProgramAndEditsItsCommandLineThroughTheTextClipboard)
{
  ActionSelectorPanel* const panel = newAction(true, false, Action::kOpenFile);
  EXPECT_FALSE(panel->mCloseAfterFileLaunch->isHidden());
  EXPECT_FALSE(panel->commitChanges());
  EXPECT_EQ(takeBoxes(), QStringList{"File not selected: You must select a file to launch. "});

  // While a data file is to be launched, the command line only shows and copies.
  VedureraZeraruv::SaveToTextClipboard(session, "jo", "--quiet");
  // A read-only field refuses typing but still takes text set from code, so there is something to
  // select and copy.
  panel->mCmdLine->setPlainText("stored");
  selectText(panel->mCmdLine, 0, 3);
  EXPECT_FALSE(panel->ActionSelectorOpenCut->isEnabled());
  EXPECT_TRUE(panel->ActionSelectorOpenCopy->isEnabled());
  // The clipboard was filled just above, so it is the mode that keeps Paste disabled and not a
  // lack of text.
  EXPECT_FALSE(panel->ActionSelectorOpenPaste->isEnabled());
  EXPECT_FALSE(panel->ActionSelectorOpenInsert->isEnabled());
  EXPECT_TRUE(panel->mCmdLine->isReadOnly());
  EXPECT_FALSE(panel->mOpenRunApp->isEnabled());

  panel->mRadioOpenRunApp->click();
  EXPECT_FALSE(panel->mRadioOpenLaunchDataFile->isChecked());
  EXPECT_FALSE(panel->mCmdLine->isReadOnly());
  EXPECT_FALSE(panel->ActionOpenBrowseDataFile->isEnabled());
  EXPECT_TRUE(panel->ActionOpenBrowseApp->isEnabled());
  panel->mCmdLine->setPlainText("-v #Manager#");
  // Positions 0 to 3 cover "-v " with its trailing blank, which the cut then moves to the
  // clipboard in place of "--quiet".
  selectText(panel->mCmdLine, 0, 3);
  EXPECT_TRUE(panel->ActionSelectorOpenCut->isEnabled());
  EXPECT_TRUE(panel->ActionSelectorOpenPaste->isEnabled());
  EXPECT_TRUE(panel->ActionSelectorOpenInsert->isEnabled());
  panel->ActionSelectorOpenCut->click();
  EXPECT_EQ(clipboard(), "-v ");
  EXPECT_EQ(panel->mCmdLine->toPlainText(), "#Manager#");
  // The cut leaves no selection behind, so there is nothing more to cut.
  EXPECT_FALSE(panel->ActionSelectorOpenCut->isEnabled());
  // "#Manager#" has nine characters, so position 9 is its end and the pasted text is appended.
  selectText(panel->mCmdLine, 9, 9);
  panel->ActionSelectorOpenPaste->click();
  EXPECT_EQ(panel->mCmdLine->toPlainText(), "#Manager#-v ");

  // A command line alone isn't enough: the program's name is still empty.
  EXPECT_FALSE(panel->commitChanges());
  EXPECT_EQ(takeBoxes(), QStringList{"Application not selected: You must select an application to run. "});

  // The picker offers any file; the action keeps the name, the member's option the folder.
  QTemporaryDir folder;
  QString const tool = QDir(folder.path()).filePath("report-tool");
  {
    QFile file(tool);
    // The picker is to select an existing file, so an empty one is made. It is closed when the
    // block ends, before the dialog opens.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  }
  QStringList filters;
  QString caption;
  // Runs inside the click on the browse button and fills the locals by reference. A failing ASSERT
  // in here leaves only this lambda, not the test.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const files = dynamic_cast<QFileDialog*>(&dialog);
    ASSERT_NE(files, nullptr);
    filters = files->nameFilters();
    caption = files->windowTitle();
    files->selectFile(tool);
    // accept is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(files, "accept");
  });
  panel->ActionOpenBrowseApp->click();
  EXPECT_EQ(filters, QStringList{"Application (*)"});
  EXPECT_EQ(caption, "Choose an application to run");
  EXPECT_EQ(panel->mOpenRunApp->text(), "report-tool");
  SmartData const none("");
  EXPECT_EQ(QString::fromUtf8(MemberProfile::GetOption(session, "jo", "VedureraZeraruvSkill", "BrowsePath", &none)
                                .getString()),
            folder.path());

  // The blanks around the name are dropped by the commit: the action holds "report-tool" below.
  panel->mOpenRunApp->setText("  report-tool  ");
  panel->mCloseAfterFileLaunch->setChecked(true);
  ASSERT_TRUE(panel->commitChanges());
  xcptref<Action> const action = panel->getAction();
  // Preset to the opposite of the expected value, so the check fails if the call doesn't write it.
  // False means a program to run, true a data file.
  bool openFile = true;
  action->getOpenSelection(openFile);
  EXPECT_FALSE(openFile);
  XString file;
  action->getBrowseFile(file);
  EXPECT_STREQ(file.getConst(), "report-tool");
  XString line;
  action->getCmdLine(line);
  EXPECT_STREQ(line.getConst(), "#Manager#-v ");
  EXPECT_TRUE(action->getBoolean(Action::kCloseAfterFileLaunch, false));

  ActionSelectorPanel* const again = storedAction(action, false);
  EXPECT_TRUE(again->mRadioOpenRunApp->isChecked());
  EXPECT_FALSE(again->mRadioOpenLaunchDataFile->isChecked());
  EXPECT_EQ(again->mOpenRunApp->text(), "report-tool");
  EXPECT_EQ(again->mCmdLine->toPlainText(), "#Manager#-v ");
  EXPECT_TRUE(again->mCloseAfterFileLaunch->isChecked());
}

// Switching a stored action from data file to program without naming one is refused, and the
// switch itself mustn't reach the stored action.
TEST_F(ActionSelectorPanelPagesTest, ARefusedOpenFileCommitKeepsTheStoredOpenSelection)
{
  xcptref<Action> const stored = linkedAction(false, "20240105", [](xcptref<Action> const& action) {
    modify(action)->setActionType(Action::kOpenFile);
    modify(action)->setOpenSelection(true);
    modify(action)->setBrowseFile("Plan.doc");
  });
  std::string const before = exported(stored);
  ActionSelectorPanel* const panel = storedAction(stored);
  EXPECT_EQ(panel->mOpenLaunchDataFile->text(), "Plan.doc");
  // This action belongs to a project, where the option is hidden; for the task in the test above
  // it is shown.
  EXPECT_TRUE(panel->mCloseAfterFileLaunch->isHidden());
  panel->mRadioOpenRunApp->click();
  EXPECT_FALSE(panel->commitChanges());
  EXPECT_EQ(takeBoxes(), QStringList{"Application not selected: You must select an application to run. "});
  // The panel is let go before the comparison, so a write made on closing would be noticed too.
  panels.clear();
  EXPECT_EQ(exported(stored), before);
}

// Tries the rows that must be refused first, then an empty selection, and at the end the one
// contact that is accepted.
TEST_F(ActionSelectorPanelPagesTest, TheSelectContactPageTakesOnlyTheProjectsOwnContactFolders)
{
  // The tilde separates the levels of a path, so these two documents bring the folders Manager and
  // Originator into the project's contacts.
  putDocuments("c1", {"Projects~Audit~Contacts~Manager~m.doc", "Projects~Audit~Contacts~Originator~o.doc"});
  ActionSelectorPanel* const panel = newAction(true, false, Action::kSelectContact);
  ASSERT_TRUE(contactFoldersIn(panel));
  DigitalFileTreeView* const tree = panel->getContactFolders()->getFileTreeView();
  QString const refusal = "Invalid Contact Selection: You must choose a valid Contact\n\nYou cannot select contacts "
                          "who are directly related to this task or project (Manager, Originator, etc), and cannot "
                          "be modified.";
  // Four names of related contacts and the "Contacts" folder that holds them all; each gets the
  // same refusal. The trace names the row when one of them fails.
  for (char const* refused : {"Manager", "Originator", "AssignedTo", "Assigner", "Contacts"}) {
    SCOPED_TRACE(refused);
    selectRows(tree, {refused});
    EXPECT_FALSE(panel->commitChanges());
    EXPECT_EQ(takeBoxes(), QStringList{refusal});
  }
  tree->clearSelection();
  EXPECT_FALSE(panel->commitChanges()) << "nothing selected";
  EXPECT_EQ(takeBoxes(), QStringList{refusal});
  // The row may be absent, and then this check is skipped.
  if (LegacyListViewItem* const below = rowNamed(tree, "Sub")) {
    tree->setSelected(below, true);
    EXPECT_FALSE(panel->commitChanges()) << "a folder below a contact's";
    // Taken without a look at the text, only so that the box doesn't turn up in a later check.
    takeBoxes();
  }
  selectRows(tree, {"Smith"});
  ASSERT_TRUE(panel->commitChanges());
  EXPECT_STREQ(panel->getAction()->getSelectedContact().getConst(), "Smith");
  // The project's identifier is stored beside the contact's name.
  EXPECT_STREQ(panel->getAction()->getSelectedProjectID().getConst(), "P-1");
  saveScreenshot(*panel, "ActionSelectorPanel-task-select-contact");

  ActionSelectorPanel* const again = storedAction(panel->getAction());
  ASSERT_TRUE(contactFoldersIn(again));
  // The stored contact may be selected only after the folders have loaded, so seeing the rows
  // isn't enough and the selection is waited for separately.
  ASSERT_TRUE(runEventsUntil([again] {
    LegacyListViewItem* const chosen = again->getContactFolders()->getFileTreeView()->getFirstSelectedItem();
    return chosen && chosen->text(0) == "Smith";
  }));
}

// Goes through the template check first and then the three ways to name primary contacts, stored
// as options 0, 1 and 2. Each way is left incomplete once before it is filled in.
TEST_F(ActionSelectorPanelPagesTest, TheStartProjectPageNeedsATemplateAndItsPrimaryContacts)
{
  listTemplates();
  ActionSelectorPanel* const panel = newAction(true, false, Action::kStartProject);
  TemplateListView* const templates = panel->mProjectTemplatesList;
  EXPECT_FALSE(panel->commitChanges());
  EXPECT_EQ(takeBoxes(), QStringList{"Entry Not Complete: You must select a template."});
  selectRows(templates, {"Sales"});
  EXPECT_FALSE(panel->commitChanges()) << "a department is no template";
  EXPECT_EQ(takeBoxes(), QStringList{"Entry Not Complete: You must select a template."});

  selectRows(templates, {"Client Intake"});
  // Joined with newlines, the form in which the action stores the path, so the two can be compared
  // directly below.
  XString const path = templates->getSelectedPath('\n');
  // The template open in the library is refused; any other passes.
  TemplateListView::MpathToExclude = SmartPath("Sales~Client Intake");
  // The excluded path is "Sales~Client Intake", without the top row "All Departments", and still
  // matches the selected row.
  EXPECT_FALSE(panel->commitChanges());
  EXPECT_EQ(takeBoxes(),
            QStringList{"Cannot select template: You cannot select the template that you are currently modifying"});
  TemplateListView::MpathToExclude = SmartPath("Sales~Other");
  ASSERT_TRUE(panel->commitChanges());
  // 0 is the choice the page starts with, the same contacts as this project, so nothing more has
  // to be picked.
  EXPECT_EQ(panel->getAction()->getStartProjectPrimaryOption(), 0);
  EXPECT_STREQ(panel->getAction()->getSelectedTemplate().getConst(), path.getConst());
  // rfind with position 0 tests whether the text starts this way; whatever follows the template's
  // name isn't compared.
  EXPECT_EQ(std::string(path.getConst()).rfind("All Departments\nSales\nClient Intake", 0), 0u) << path.getConst();

  panel->mSelectAnIndividual->click();
  EXPECT_FALSE(panel->mSelectSameAsThisProject->isChecked());
  EXPECT_TRUE(panel->mSelectAnIndividualButton->isEnabled());
  EXPECT_FALSE(panel->mDepartmentGroupList->isEnabled());
  // The template is still selected and accepted, so this refusal can only concern the contacts.
  EXPECT_FALSE(panel->commitChanges());
  EXPECT_EQ(takeBoxes(), QStringList{"Entry Not Complete: You must select atleast one primary contact using the "
                                     "'Select' button."});
  answerContacts({{"303", "Cy", "Jones"}, {"304", "Di", "Lane"}});
  panel->mSelectAnIndividualButton->click();
  EXPECT_EQ(panel->mSelectIndividualText->text(), "Cy Jones,Di Lane");
  panel->mProjectSubProjectOf->setChecked(true);
  panel->mCloseAfterProjectStart->setChecked(true);
  ASSERT_TRUE(panel->commitChanges());
  xcptref<Action> const action = panel->getAction();
  EXPECT_EQ(action->getStartProjectPrimaryOption(), 1);
  // As with delivery recipients, the identifiers and the display names are stored apart and in the
  // same order.
  EXPECT_STREQ(action->getStartProjectPrimaryName().getConst(), "303,304");
  EXPECT_STREQ(action->getStartProjectPrimaryNamesText().getConst(), "Cy Jones,Di Lane");
  EXPECT_TRUE(action->isSubProject());
  EXPECT_TRUE(action->getBoolean(Action::kCloseOnceProjectStarted, false));

  ActionSelectorPanel* const again = storedAction(action, false);
  EXPECT_EQ(again->mProjectTemplatesList->getSelectedPath('\n'), path);
  EXPECT_TRUE(again->mSelectAnIndividual->isChecked());
  EXPECT_EQ(again->mSelectIndividualText->text(), "Cy Jones,Di Lane");
  EXPECT_TRUE(again->mProjectSubProjectOf->isChecked());
  EXPECT_TRUE(again->mCloseAfterProjectStart->isChecked());

  // A department or group of the list, never its top row.
  xcptref<SmartObject> groups;
  {
    // The tree is built while this transaction is open, and the block closes it before the list
    // reads the tree. groups is declared outside so that it outlives the block.
    SmartTransaction const making(session);
    groups = new SmartObject();
    child(child(groups, "Departments"), "Tax");
  }
  selections.push_back(groups);
  again->mDepartmentGroupList->copyFromToList(groups);
  again->mSelectDepartmentGroup->click();
  // The template and the option pass, but no row of the list is selected yet.
  EXPECT_FALSE(again->commitChanges());
  EXPECT_EQ(takeBoxes(), QStringList{"Entry Not Complete: You must select a department or group"});
  selectRows(again->mDepartmentGroupList, {"Departments"});
  EXPECT_FALSE(again->commitChanges());
  EXPECT_EQ(takeBoxes(), QStringList{"Entry Not Complete: You must select a department or group"});
  selectRows(again->mDepartmentGroupList, {"Tax"});
  ASSERT_TRUE(again->commitChanges());
  EXPECT_EQ(action->getStartProjectPrimaryOption(), 2);
  // The row is stored as its path from "Departments" down, joined with newlines like the
  // template's; only the beginning is compared.
  EXPECT_EQ(std::string(action->getStartProjectPrimaryName().getConst()).rfind("Departments\nTax", 0), 0u);
}

// Commits the untouched page first, then each status in turn on the same panel and action, and
// finally goes back to no change.
TEST_F(ActionSelectorPanelPagesTest, TheStatusPageStoresAChangeATransferAndAlwaysANote)
{
  fillResourceCache();
  ActionSelectorPanel* const panel = newAction(true, false, Action::kTransferTask);
  TaskStatusPanel* const status = panel->getTaskStatusPanel();
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->mReminderGroup->isHidden());
  EXPECT_TRUE(status->mTaskStatusNoChange->isChecked());
  EXPECT_TRUE(status->mTaskStatusTransferNoTransferCheck->isChecked());
  ASSERT_TRUE(panel->commitChanges());
  xcptref<Action> const action = panel->getAction();
  // No change and no transfer are stored as absent children, not as a zero, while the note is
  // written even then.
  EXPECT_FALSE(action->getChildWithName(Action::kTransferChangeStatus));
  EXPECT_FALSE(action->getChildWithName(Action::kTransferAssignee));
  xcptref<SmartObject> const note = action->getChildWithName(Action::kTransferNote);
  ASSERT_TRUE(note);
  // The child is known only as a SmartObject, so its type is checked before it is converted to a
  // ProgressNote.
  ASSERT_TRUE(note->isDerivedFrom(ProgressNote::GetType()));
  EXPECT_EQ(xcptref<ProgressNote>(note)->getAction(), ProgressNote::kActionPerformed);

  struct StatusCase
  {
    // A pointer to member isn't tied to one panel, so the same case can click the button on the
    // first panel and check it on the one shown again.
    QRadioButton* TaskStatusPanel::*radio;
    int stored;
  };
  // The stored numbers are 2, 3 and 6, so they can't be taken for the positions of the buttons.
  for (StatusCase const each : {StatusCase{&TaskStatusPanel::mTaskStatusClosed, 2},
                                StatusCase{&TaskStatusPanel::mTaskStatusSuspended, 3},
                                StatusCase{&TaskStatusPanel::mTaskStatusReactivated, 6}}) {
    SCOPED_TRACE(each.stored);
    (status->*each.radio)->click();
    ASSERT_TRUE(panel->commitChanges());
    // The fallback of -1 matches none of the cases, so a missing child fails.
    EXPECT_EQ(action->getSint8(Action::kTransferChangeStatus, -1), each.stored);
    ActionSelectorPanel* const again = storedAction(action, false);
    EXPECT_TRUE((again->getTaskStatusPanel()->*each.radio)->isChecked());
    EXPECT_TRUE(again->getTaskStatusPanel()->mTaskStatusTransferNoTransferCheck->isChecked());
  }
  status->mTaskStatusNoChange->click();
  ASSERT_TRUE(panel->commitChanges());
  // The loop left 6 stored; going back to no change has to remove it, or the action would still
  // reactivate the task.
  EXPECT_FALSE(action->getChildWithName(Action::kTransferChangeStatus));

  // A status outside the three shows as no change.
  xcptref<Action> const odd = linkedAction(true, "odd", [](xcptref<Action> const& stored) {
    // 9 is none of 2, 3 and 6. It is written straight into the action, since none of the page's
    // buttons used above stores it.
    modify(stored)->setActionType(Action::kTransferTask);
    modify(stored)->setValue(Action::kTransferChangeStatus, uint8_t(9));
  });
  ActionSelectorPanel* const oddPanel = storedAction(odd);
  // The panel opens on the page that fits the action's type, here the tab with index 4.
  EXPECT_EQ(oddPanel->mActionTab->currentIndex(), 4);
  EXPECT_TRUE(oddPanel->getTaskStatusPanel()->mTaskStatusNoChange->isChecked());
}

// Turns to each tab for a project and then for a task, and checks that the tab has an icon.
TEST_F(ActionSelectorPanelPagesTest, EveryPageOfAProjectAndATaskIsShown)
{
  listTemplates();
  fillResourceCache();
  for (bool const forTask : {false, true}) {
    ActionSelectorPanel* const panel = newAction(forTask);
    // Waits before the first picture, so that the contact page isn't caught half loaded.
    ASSERT_TRUE(contactFoldersIn(panel));
    for (int page = 0; page < panel->mActionTab->count(); ++page) {
      panel->mActionTab->setCurrentIndex(page);
      EXPECT_FALSE(panel->mActionTab->tabIcon(page).isNull());
      // The kind and the page's object name make up the file name, so a project's picture and a
      // task's don't overwrite each other.
      saveScreenshot(*panel, std::string("ActionSelectorPanel-") + (forTask ? "task-" : "project-") +
                               panel->mActionTab->widget(page)->objectName().toStdString());
    }
  }
}

// Shows an action whose template and department can't be found and whose option is out of range;
// it must open without a selection and be refused at commit.
TEST_F(ActionSelectorPanelPagesTest, AStaleTemplatePathSelectsNothing)
{
  listTemplates();
  xcptref<Action> const stale = linkedAction(true, "stale", [](xcptref<Action> const& action) {
    modify(action)->setActionType(Action::kStartProject);
    // The served tree has only the department Sales, so "Gone" leads nowhere.
    modify(action)->setSelectedTemplate("All Departments\nGone\nOld Template\n");
    // The page itself stores 0, 1 or 2; 7 falls through to the last choice.
    modify(action)->setStartProjectPrimaryOption(7);
    modify(action)->setStartProjectPrimaryName("Departments\nNowhere\n");
  });
  ActionSelectorPanel* const panel = storedAction(stale);
  // No row may be selected in place of the missing one, or a commit would quietly store another
  // template.
  EXPECT_EQ(panel->mProjectTemplatesList->getFirstSelectedItem(), nullptr);
  EXPECT_TRUE(panel->mSelectDepartmentGroup->isChecked()) << "any other option is a department or group";
  EXPECT_FALSE(panel->commitChanges());
  // A single box: the template is refused first, and the unknown department isn't reported beside
  // it.
  EXPECT_EQ(takeBoxes(), QStringList{"Entry Not Complete: You must select a template."});
}

} // namespace
