// The template designer window on the real outbox, Marlobase2 and the stand-in workflow centre:
// opening once, closing by every road, the save's answer closing it, the request errors, and the
// new-folder dialog, also in a folder whose name holds tags.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/ModifyTemplatesDlg.h"
#include "workflow/templates/NewFolderDlg.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateSelectionPanel.h"

#include "controls/QtListViewCombo.h"
#include "controls/QtObjectFinder.h"
#include "objects/model/SmartIterator.h"
#include "workflow/inbox/PasteItemDlg.h"
#include "workflow/inbox/TaskDetailsPanel.h"
#include "workflow/inbox/TaskSelectPanel.h"
#include "workflow/templates/ActionSelectorPanel.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/requests/ContinueErrorEvent.h"
#include "workflowdata/client/AccountInfo.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The fixture runs the designer against prepared answers from the centre and the post office.
// Tests call open(), wait with loaded() before touching the project or the overview rows, then act
// on the panel and check the questions collected in asked or the queries the centre received. The
// window can go away in the middle of a test, so it is held through a guarded pointer, and
// closed() waits for its destruction.
class ModifyTemplatesDlgTest : public TemplatesTest
{
protected:
  void SetUp() override
  {
    TemplatesTest::SetUp();
    postOffice.on("renameDigitalItem", store.handler());
    // The answer is a project with two tasks. "Call client" holds one close action and "Send
    // letter" depends on "1", which give the overview the "Close Task" and "Dependencies" entries
    // that later tests look up by their text.
    centre.answerObjects("getProjectTemplate", exportOf([] {
                           xcptref<WorkflowProject> const made(new WorkflowProject());
                           modify(made)->setProjectName("Intake");
                           xcptref<WorkflowTask> const task(new WorkflowTask());
                           modify(task)->setTaskName("Call client");
                           modify(task)->assignToIndividual("jo", nullptr, nullptr);
                           xcptref<SmartObject> const tasks = modify(made)->getTasksNoFail();
                           modify(tasks)->addChild("T1", task);
                           xcptref<Action> const close(new Action());
                           modify(close)->setActionType(Action::kClose);
                           // The child name matters: the cut test looks the action up on the
                           // clipboard under this same "20070301".
                           modify(modify(task)->getActionsNoFail())->addChild("20070301", close);
                           xcptref<WorkflowTask> const next(new WorkflowTask());
                           modify(next)->setTaskName("Send letter");
                           modify(next)->assignToIndividual("jo", nullptr, nullptr);
                           modify(next)->setValue(WorkflowTask::kDependencies, "1");
                           modify(tasks)->addChild("T2", next);
                           return xcptref<SmartObject>(made);
                         }));
    // Sales holds one template and an empty folder "Letters", so tests can open a place with a
    // template and one without. The vendor Acme has no "Letters", which the new-folder test relies
    // on.
    serveTemplates([] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const sales = child(child(root, VedureraZeraruv::kDepartments), "Sales");
      summary(child(sales, TemplateSelectionPanel::kTemplates), "Intake", "Intake");
      child(child(sales, "Folders"), "Letters");
      child(child(child(root, DeptListView::kVendors), "Acme"), TemplateSelectionPanel::kTemplates);
      return root;
    });
    VedureraZeraruv::SetOption(session, "jo", AccountInfo::kWfCid, "Acme", VedureraZeraruv::kAccountInfo);
  }

  void TearDown() override
  {
    // Deleting null does nothing, so a test that has already closed its window passes through
    // here. The window goes before the base fixture is taken down.
    delete designer.data();
    TemplatesTest::TearDown();
  }

  // The returned window may still be waiting for its template, so callers wait with loaded()
  // before using the project or the rows. A second call in one test points designer at the newly
  // opened window.
  ModifyTemplatesDlg& open(char const* address = "All Departments~Sales")
  {
    // The address has to be saved before the window opens, because the opening call is given only
    // a parent and the inbox, not a location.
    VedureraZeraruv::SaveTemplateAddress(session, "jo", address);
    designer = ModifyTemplatesDlg::OpenTemplateDesigner(nullptr, inbox());
    return *designer;
  }

  // Needs an open window: once closed() has returned true the pointer is null and this must not be
  // called until the next open().
  TemplateSelectionPanel& panel() { return *designer->getAttributes(); }

  // Waits for both the project and the first overview row, since tests go on to read the one and
  // select in the other. A place without a template gives no project, so tests there wait for
  // something else.
  bool loaded()
  {
    return runEventsUntil([&] { return panel().getOrigProject() && panel().getOverviewList()->firstChild(); });
  }

  // The guarded pointer turns null when the object is destroyed, so this proves the window is gone
  // and not merely hidden.
  bool closed()
  {
    return runEventsUntil([&] { return designer.isNull(); });
  }

  // Every box answered with the button of that number.
  void answerWith(int index)
  {
    // The index is captured by value because the answerer outlives this call. Each question is
    // recorded before it is answered, so a test can check both that it was asked and its wording.
    ModalQuestion::SetAnswerer([this, index](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::Ok, index, {}};
    });
  }

  // Changes the field only and sends nothing. The loaded template then differs from the saved one,
  // which is what makes closing ask its question.
  void changeTemplate() { designer->getDetailsPanel()->mProjectName->setText(QStringLiteral("Intake changed")); }

  LegacyListViewItem* entry(QString const& text) { return rowNamed(panel().getOverviewList(), text); }

  // As a click does: the list holds one selected entry at a time.
  void select(LegacyListViewItem* row)
  {
    panel().getOverviewList()->setSelected(row, true);
    // Work posted in reaction to the new selection is delivered here, so the caller sees the panel
    // already settled on the row.
    QCoreApplication::sendPostedEvents();
  }

  // Reads the panel's working project afresh on each call, so edits made since the last call are
  // seen. An unknown name gives an empty reference, and the callers use the result unchecked, so
  // the name must exist.
  xcptref<WorkflowTask> taskNamed(char const* name)
  {
    xcptref<SmartObject> const tasks = panel().getProject()->getChildWithName(WorkflowProject::kTasks);
    // The loop header has no step because next() in the body both returns the child and moves on.
    for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const task = it.next(nullptr);
      if (task && task->getXString(WorkflowTask::kTaskName, "") == name)
        return xcptref<WorkflowTask>(task);
    }
    return {};
  }

  xcptref<SmartObject> actionsOf(char const* task)
  {
    return taskNamed(task)->getChildWithName(WorkflowTask::kActions);
  }

  // The window deletes itself on closing, so a plain pointer would be left dangling; this one
  // becomes null instead.
  QPointer<ModifyTemplatesDlg> designer;
};

TEST_F(ModifyTemplatesDlgTest, OpeningTwiceRaisesTheOneDesigner)
{
  open();
  ASSERT_TRUE(loaded());
  EXPECT_EQ(designer->objectName(), QStringLiteral("ModifyTemplatesDlg"));
  EXPECT_EQ(designer->windowTitle(), QStringLiteral("Template Designer"));
  EXPECT_TRUE(designer->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(designer->parentWidget(), nullptr);
  EXPECT_EQ(designer->findChild<QLabel*>(QStringLiteral("mTemplateSelectionLayoutWidget")), nullptr);
  EXPECT_EQ(panel().getOverviewList()->columnText(0), QStringLiteral("Template Items"));
  // Kept as a plain pointer so that the second opening can be compared with the very same object.
  ModifyTemplatesDlg* const first = designer;
  EXPECT_EQ(ModifyTemplatesDlg::OpenTemplateDesigner(nullptr, inbox()), first);
  int designers = 0;
  // Comparing pointers alone would miss an extra window created and left behind, so the top-level
  // windows of that name are counted as well.
  for (QWidget* const window : QApplication::topLevelWidgets())
    designers += window->objectName() == QStringLiteral("ModifyTemplatesDlg") ? 1 : 0;
  EXPECT_EQ(designers, 1);
  designer->resize(1100, 620);
  saveScreenshot(*designer, "template-designer");

  // Unchanged, Cancel closes at once and the window goes.
  asked.clear();
  designer->mModifyTemplatesCancel->click();
  EXPECT_TRUE(closed());
  EXPECT_TRUE(asked.empty());
  // With no window of that name left to find, a later opening has to build a new one.
  EXPECT_EQ(QtObjectFinder::FindTopLevelWidget(QStringLiteral("ModifyTemplatesDlg")), nullptr);
}

// The button numbers for this question are 0 for Yes, 1 for No and 2 for Cancel. Each answer is
// tried on a changed template, and queries add up over both windows opened here.
TEST_F(ModifyTemplatesDlgTest, ClosingAChangedTemplateFollowsTheAnswer)
{
  // Cancel keeps the window; nothing is saved.
  open();
  ASSERT_TRUE(loaded());
  changeTemplate();
  answerWith(2);
  EXPECT_FALSE(designer->rejectDlg());
  // A close that was only posted would happen here, so the checks that follow really show that the
  // window stays.
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(designer.isNull());
  EXPECT_TRUE(designer->isVisible());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "This project has been modified. Do you want to save the changes you made?");

  // No closes at once, without a save.
  answerWith(1);
  designer->mModifyTemplatesCancel->click();
  EXPECT_TRUE(closed());
  // No query so far means that the single one counted at the end comes from the Yes answer alone.
  EXPECT_TRUE(centre.queriesFor("modifyTemplate").empty());

  // Yes holds the window open until the save has answered; closing meanwhile is ignored.
  open();
  ASSERT_TRUE(loaded());
  changeTemplate();
  answerWith(0);
  // False here means "not yet" and not "no": the save is under way and its answer will close the
  // window.
  EXPECT_FALSE(designer->rejectDlg());
  QCoreApplication::sendPostedEvents();
  // The save may already have been answered while the posted events ran, in which case there is no
  // window left to reject.
  if (!designer.isNull()) {
    // Going through QDialog reaches the virtual reject(), the one Qt itself calls when Escape is
    // pressed.
    static_cast<QDialog*>(designer.data())->reject();
    EXPECT_FALSE(designer.isNull());
  }
  EXPECT_TRUE(closed());
  EXPECT_EQ(centre.queriesFor("modifyTemplate").size(), 1u);
}

TEST_F(ModifyTemplatesDlgTest, OkClosesAtOnceWithoutATemplateAndAfterTheSaveWithOne)
{
  open("All Departments~Sales~Letters");
  // "Letters" has no template, so loaded() would not become true here; the location path is
  // awaited instead.
  ASSERT_TRUE(runEventsUntil([&] { return panel().mLocationComboBox->getPath() == "All Departments~Sales~Letters"; }));
  designer->mProjectTemplatesOK->click();
  EXPECT_TRUE(closed());

  open();
  ASSERT_TRUE(loaded());
  changeTemplate();
  designer->mProjectTemplatesOK->click();
  // Checked right after the click, before any events run: the save has not been answered, so the
  // window must still be there, with mClosing remembering that it is to close.
  EXPECT_FALSE(designer.isNull());
  EXPECT_TRUE(designer->getDetailsPanel()->mClosing);
  EXPECT_TRUE(closed());
  EXPECT_EQ(centre.queriesFor("modifyTemplate").size(), 1u);
}

TEST_F(ModifyTemplatesDlgTest, OnlyTheModifyRequestsErrorNamesALocation)
{
  open();
  ASSERT_TRUE(loaded());
  // Without a change pending, a text with a colon is shown whole.
  asked.clear();
  ContinueErrorEvent error("All Departments~Sales:gone", 1000, true);
  // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
  // and the question is already recorded on the next line.
  QCoreApplication::sendEvent(designer, &error);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "All Departments~Sales:gone");

  // The modify request's error goes back to its location and shows its message.
  changeTemplate();
  // The refusal has to be in place before the commit, since it decides how the centre answers that
  // request.
  centre.refuse("modifyTemplate", "Name taken");
  ASSERT_TRUE(panel().commitTemplate("Intake", false, nullptr, false));
  // Moving to another folder while the request is pending makes the return to Sales visible;
  // otherwise the path check below would pass without any move.
  panel().mLocationComboBox->setPath("All Departments~Sales~Letters");
  asked.clear();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text.find("All Departments"), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[0].text.find("Name taken"), std::string::npos) << asked[0].text;
  EXPECT_EQ(panel().mLocationComboBox->getPath(), QStringLiteral("All Departments~Sales"));
  // After the error the pending request is forgotten and both buttons work again, so the user can
  // correct the name and retry.
  EXPECT_TRUE(panel().getModifyRequest().isEmpty());
  EXPECT_TRUE(designer->mProjectTemplatesOK->isEnabled());
  EXPECT_TRUE(designer->mModifyTemplatesCancel->isEnabled());
}

TEST_F(ModifyTemplatesDlgTest, ANewFolderNeedsAUniqueNameAndIsAddedWhereItWasAsked)
{
  open();
  ASSERT_TRUE(loaded());
  struct Case
  {
    char const* location;
    // Only whether this is null counts: a non-null value means the request must mention "vendor",
    // null means it must not.
    char const* vendorPair;
  };
  for (Case const c : {Case{"All Departments~Sales", nullptr}, Case{"All Vendors~Acme", "vendor"}}) {
    SCOPED_TRACE(c.location);
    // Set before the dialog is built, because the dialog shows the text that the location box
    // displays at that point.
    panel().mLocationComboBox->setPath(c.location);
    SmartPath const location(c.location);
    // Passed to the dialog as both input and result: a refused name leaves it alone, an accepted
    // one extends it, as in "All Departments~Sales" becoming "All Departments~Sales~Wills".
    XString path(c.location);
    NewFolderDlg dialog(inbox(), *panel().mLocationComboBox, location, path);
    EXPECT_EQ(std::string(dialog.metaObject()->className()), "NewFolderDlgBase");
    EXPECT_EQ(dialog.objectName(), QStringLiteral("NewFolderDlg"));
    EXPECT_EQ(dialog.mNewFolderLocation->text(), panel().mLocationComboBox->getLineEdit()->text());
    asked.clear();
    // One name is blank after trimming, the other is already taken in Sales. Acme has no
    // "Letters", so there the second name would be valid and is skipped.
    for (char const* refused : {"   ", "Letters"}) {
      if (std::string(c.location).find("Vendors") != std::string::npos && std::string(refused) == "Letters")
        continue;
      dialog.mNewFolderName->setText(QString::fromUtf8(refused));
      dialog.newFolderOKclicked();
      // Rejected is also the result of a dialog that has not finished, so this shows that the
      // click did not accept it.
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
      EXPECT_EQ(std::string(path.getConst()), c.location);
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().caption, "Invalid Folder Name");
    EXPECT_EQ(asked.back().text, "You must enter a folder name that is unique.");
    saveScreenshot(dialog, "new-folder");
    // The spaces around the name must be trimmed: both the path and the request below expect plain
    // "Wills".
    dialog.mNewFolderName->setText(QStringLiteral(" Wills "));
    dialog.newFolderOKclicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(std::string(path.getConst()), std::string(c.location) + "~Wills");
    // Queries from the earlier case are still in the list, so the last one is the one this case
    // sent.
    std::vector<std::string> const adds = centre.queriesFor("addTemplateFolder");
    ASSERT_FALSE(adds.empty());
    SmartPath below(c.location);
    // The request leaves out the top branch: "All Departments~Sales" becomes "Sales", and the
    // query must hold "Sales%0AWills%0A", each name ending in an encoded line feed.
    below.removeFirstBranch(nullptr);
    EXPECT_NE(adds.back().find(std::string(below.getConst()) + "%0AWills%0A"), std::string::npos) << adds.back();
    EXPECT_EQ(adds.back().find("vendor") != std::string::npos, c.vendorPair != nullptr) << adds.back();
  }
}

TEST_F(ModifyTemplatesDlgTest, TheNewFolderCommandOpensTheDialogAtTheLocation)
{
  open();
  ASSERT_TRUE(loaded());
  // Plays the user while the command's dialog is open, so it must be installed before the command
  // runs.
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("mNewFolderName"))->setText(QStringLiteral("Wills"));
    dialog.findChild<QPushButton*>(QStringLiteral("mNewFolderOK"))->click();
  });
  panel().newFolderActivated();
  ASSERT_EQ(centre.queriesFor("addTemplateFolder").size(), 1u);
  EXPECT_EQ(panel().getLastLocationPath(), "All Departments~Sales~Wills");
}

// A template folder that another member named with tags naming the member's files (a FIFO, where a
// reader would wait for ever, and a picture): the New Folder dialog opened in it shows its place as
// written, and nothing is read.
TEST_F(ModifyTemplatesDlgTest, TheNewFolderDialogInAFolderNamedWithTagsShowsItsPlaceAsWritten)
{
  UntouchedFiles untouched;
  WatchedPictureAndFifo const watched = watchPictureAndFifo(untouched, TestFolder::make("named-folder"));
  // Rich text turns the entity back into a slash, so the paths would still lead to the two files
  // if the name were read as markup.
  auto entities = [](std::string const& path) { return QString::fromStdString(path).replace("/", "&#47;"); };
  QString const name = QStringLiteral("<img src=%1><table background=%2><tr><td>Wills</td></tr></table>")
                         .arg(entities(watched.fifo), entities(watched.picture));
  QByteArray const folder = name.toUtf8();
  // Replaces the tree from SetUp and must come before open(), which loads the folders from it.
  serveTemplates([&] {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject> const sales = child(child(root, VedureraZeraruv::kDepartments), "Sales");
    summary(child(sales, TemplateSelectionPanel::kTemplates), "Intake", "Intake");
    child(child(sales, "Folders"), folder.constData());
    return root;
  });
  open();
  ASSERT_TRUE(loaded());
  panel().mLocationComboBox->setPath(("All Departments~Sales~" + folder).constData());
  QString shown;
  // Starts at a value other than the expected one, so the check on plain text fails if the dialog
  // was not opened at all.
  Qt::TextFormat format = Qt::AutoText;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const place = dialog.findChild<QLabel*>(QStringLiteral("mNewFolderLocation"));
    // A failed assertion leaves only this lambda. The text then stays empty and the checks after
    // the command fail as well.
    ASSERT_NE(place, nullptr);
    saveScreenshot(dialog, "new-folder-in-named-folder");
    shown = place->text();
    format = place->textFormat();
  });
  panel().newFolderActivated();
  EXPECT_TRUE(shown.contains(name)) << shown.toStdString();
  // text() returns what was set whether or not the label renders it as markup, so the format has
  // to be checked separately.
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(ModifyTemplatesDlgTest, NewTasksDependenciesAndActionsGetTheirEntryAndEditor)
{
  open();
  ASSERT_TRUE(loaded());
  // A dependencies entry under a task opens the dependencies panel.
  select(entry(QStringLiteral("Call client")));
  panel().newDependencyActivated();
  ASSERT_NE(panel().getOverviewList()->getFirstSelectedItem(), nullptr);
  EXPECT_EQ(panel().getOverviewList()->getFirstSelectedItem()->text(0), QStringLiteral("Dependencies"));
  EXPECT_NE(panel().dependenciesPanel(), nullptr);

  // Each kind of action under the project and a task.
  struct Case
  {
    char const* owner;
    // A pointer to the command lets one loop run them all. The same close command appears twice,
    // because its entry reads "Close Project" under the project and "Close Task" under a task.
    void (TemplateSelectionPanel::*command)();
    char const* text;
  };
  std::vector<Case> const cases = {
    {"Intake", &TemplateSelectionPanel::newDeliveryActionActivated, "Delivery"},
    {"Intake", &TemplateSelectionPanel::newStartProjectActionActivated, "Start Project"},
    {"Intake", &TemplateSelectionPanel::newOpenFileActionActivated, "Open Document/Application"},
    {"Intake", &TemplateSelectionPanel::newSelectContactActionActivated, "Select Contact"},
    {"Intake", &TemplateSelectionPanel::newCloseActionActivated, "Close Project"},
    {"Send letter", &TemplateSelectionPanel::newCloseActionActivated, "Close Task"},
    {"Send letter", &TemplateSelectionPanel::newTransferActionActivated, "Transfer"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    select(entry(QString::fromUtf8(c.owner)));
    (panel().*c.command)();
    LegacyListViewItem* const made = panel().getOverviewList()->getFirstSelectedItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->text(0), QString::fromUtf8(c.text));
    EXPECT_EQ(made->parent()->text(0), QString::fromUtf8(c.owner));
    ASSERT_NE(panel().actionEditor(), nullptr);
    EXPECT_TRUE(panel().actionEditor()->isVisible());
    // The editor and the remembered entry are dropped before the row is deleted, so that neither
    // goes on referring to it in the next case.
    panel().deleteActionSelectorPanel();
    panel().forgetRememberedEntry();
    delete made;
  }

  // New Task from the details panel's command reaches the designer through the host.
  panel().mNewTask->trigger();
  TaskDetailsPanel* const taskEditor = panel().taskDetailsPanel();
  ASSERT_NE(taskEditor, nullptr);
  EXPECT_EQ(taskEditor->mTaskName->text(), QStringLiteral("New Task"));
  // The whole name is selected, so the first key typed replaces it.
  EXPECT_EQ(taskEditor->mTaskName->selectedText(), QStringLiteral("New Task"));
  ASSERT_NE(panel().getOverviewList()->getFirstSelectedItem(), nullptr);
  EXPECT_EQ(panel().getOverviewList()->getFirstSelectedItem()->text(0), QStringLiteral("New Task"));
  saveScreenshot(*designer, "new-task");

  // A task without a name refuses the commit: the selection stays on it and no second task is made.
  taskEditor->mTaskName->setText(QString());
  asked.clear();
  panel().mNewTask->trigger();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(panel().taskDetailsPanel(), taskEditor);
  EXPECT_FALSE(asked.empty());
  int newTasks = 0;
  // Walks only the direct children of the first entry, the template, where new tasks are placed.
  // The row still reads "New Task" although the name field was emptied.
  for (LegacyListViewItem* row = panel().getOverviewList()->firstChild()->firstChild(); row; row = row->nextSibling())
    newTasks += row->text(0) == QStringLiteral("New Task") ? 1 : 0;
  EXPECT_EQ(newTasks, 1);
}

TEST_F(ModifyTemplatesDlgTest, DeleteAsksByKindAndNoLeavesEverythingAlone)
{
  open();
  ASSERT_TRUE(loaded());
  struct Case
  {
    QString entry;
    char const* kind;
  };
  std::vector<Case> const cases = {
    {QStringLiteral("Intake"), "template"},
    {QStringLiteral("Call client"), "task"},
    {QStringLiteral("Close Task"), "action"},
    {QStringLiteral("Dependencies"), "collection of dependencies"},
  };
  // Button 1 is No for this question, so each pass must leave the entries in place for the next
  // one.
  answerWith(1);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.kind);
    select(entry(c.entry));
    asked.clear();
    panel().mDelete->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Delete Item ");
    EXPECT_EQ(asked[0].text, std::string("Are you sure you want to delete this ") + c.kind + " and all of its contents?");
  }
  // Removals that were only posted would run now, before the counts below are taken.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(panel().mTemplateComboBox->count(), 1);
  EXPECT_EQ(taskNamed("Send letter")->getXString(WorkflowTask::kDependencies, ""), "1");
  EXPECT_EQ(actionsOf("Call client")->getNumChildren(), 1u);
  EXPECT_TRUE(centre.queriesFor("removeTemplate").empty());
}

TEST_F(ModifyTemplatesDlgTest, DeletingDependenciesEmptiesThemAndATaskActionMarksItsTask)
{
  open();
  ASSERT_TRUE(loaded());
  answerWith(0);
  select(entry(QStringLiteral("Dependencies")));
  panel().deleteFromOverview();
  QCoreApplication::sendPostedEvents();
  // The task itself stays and can still be found; only its dependency value goes from "1" to
  // empty.
  EXPECT_EQ(taskNamed("Send letter")->getXString(WorkflowTask::kDependencies, ""), "");

  select(entry(QStringLiteral("Close Task")));
  panel().deleteFromOverview();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(actionsOf("Call client")->getNumChildren(), 0u);
  // Deleting marks the task as modified, whereas cutting the same action leaves the mark unset, as
  // the clipboard test checks.
  EXPECT_TRUE(taskNamed("Call client")->getBoolean(WorkflowTask::kModified, false));
  EXPECT_EQ(panel().actionEditor(), nullptr);

  // The template itself: the request names its place, ending with its name and a line feed.
  select(entry(QStringLiteral("Intake")));
  panel().deleteFromOverview();
  // The template leaves the chooser at once, while the request to the centre is only awaited
  // further down.
  EXPECT_EQ(panel().mTemplateComboBox->count(), 0);
  EXPECT_FALSE(designer->mProjectTemplatesOK->isEnabled());
  ASSERT_TRUE(runEventsUntil([&] { return !centre.queriesFor("removeTemplate").empty(); }));
  EXPECT_NE(centre.queriesFor("removeTemplate")[0].find("Sales%0AIntake%0A"), std::string::npos)
    << centre.queriesFor("removeTemplate")[0];
}

TEST_F(ModifyTemplatesDlgTest, CuttingATaskActionStoresItOnceAndCopyingKeepsIt)
{
  open();
  ASSERT_TRUE(loaded());
  select(entry(QStringLiteral("Close Task")));
  panel().copyActivated();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(actionsOf("Call client")->getNumChildren(), 1u);
  xcptref<SmartObject> stored = VedureraZeraruv::GetFromActionClipboard(session, "jo");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->getNumChildren(), 1u);

  select(entry(QStringLiteral("Close Task")));
  panel().cutActivated();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(actionsOf("Call client")->getNumChildren(), 0u);
  EXPECT_FALSE(taskNamed("Call client")->getBoolean(WorkflowTask::kModified, false));
  stored = VedureraZeraruv::GetFromActionClipboard(session, "jo");
  ASSERT_TRUE(stored);
  // The earlier copy put this action on the clipboard already; one child rather than two shows
  // that the cut did not add it again.
  ASSERT_EQ(stored->getNumChildren(), 1u);
  xcptref<SmartObject> const kept = stored->getChildWithName("20070301");
  ASSERT_TRUE(kept);
  // A missing type would come back as 255 and fail the comparison.
  EXPECT_EQ(kept->getUint8("ActionType", 255), uint8_t(Action::kClose));

  // Pasted into the open task without a question: only actions are on offer for a task.
  select(entry(QStringLiteral("Call client")));
  ASSERT_NE(panel().taskDetailsPanel(), nullptr);
  bool choiceShown = false;
  // Any dialog at all sets the flag, so the paste has to finish without opening one.
  ModalQuestion::SetDialogAnswerer([&](QDialog&) { choiceShown = true; });
  panel().pasteActivated();
  EXPECT_FALSE(choiceShown);
  EXPECT_EQ(panel().taskDetailsPanel()->mActionList->childCount(), 1);
}

TEST_F(ModifyTemplatesDlgTest, TemplatesGoToTheClipboardAndPasteAsTheRecordSays)
{
  open();
  ASSERT_TRUE(loaded());
  select(entry(QStringLiteral("Intake")));
  // Copy as shared does not save a change; copy does, first.
  QCheckBox* const deleteWhenDone = designer->getDetailsPanel()->mDeleteUponCompletion;
  // Toggled rather than set, so that the template counts as changed whatever its initial value
  // was.
  deleteWhenDone->setChecked(!deleteWhenDone->isChecked());
  ASSERT_TRUE(panel().hasTemplateChanged());
  panel().copySharedActivated();
  xcptref<SmartObject> record = VedureraZeraruv::GetFromProjectClipboard(session, "jo");
  ASSERT_TRUE(record);
  // The location omits "All Departments" and ends each name with a line feed.
  EXPECT_EQ(record->getXString(VedureraZeraruv::kLocation, ""), "Sales\nIntake\n");
  EXPECT_TRUE(record->getBoolean(VedureraZeraruv::kShared, false));
  // The default is the opposite of the expected value, so a record that lacks the entry fails too.
  EXPECT_FALSE(record->getBoolean(VedureraZeraruv::kMove, true));
  EXPECT_TRUE(record->getBoolean(VedureraZeraruv::kWithinDept, false));
  EXPECT_TRUE(centre.queriesFor("modifyTemplate").empty());
  panel().copyActivated();
  ASSERT_TRUE(runEventsUntil([&] { return panel().getModifyRequest().isEmpty() && panel().isEnabled(); }));
  EXPECT_EQ(centre.queriesFor("modifyTemplate").size(), 1u);
  record = VedureraZeraruv::GetFromProjectClipboard(session, "jo");
  EXPECT_FALSE(record->getBoolean(VedureraZeraruv::kShared, true));

  // With templates and actions on offer the choice dialog asks, without the task button.
  {
    // The block ends the transaction before the paste below looks at the clipboard.
    SmartTransaction storing(session);
    xcptref<SmartObject> const actions(new SmartObject());
    xcptref<Action> const action(new Action());
    modify(actions)->addChild("20070309", action);
    VedureraZeraruv::SaveToActionClipboard(session, "jo", actions);
  }
  select(entry(QStringLiteral("Intake")));
  std::vector<bool> shown;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    // Casting to a reference throws if some other dialog comes up, so the wrong one cannot pass
    // unnoticed.
    auto& choice = dynamic_cast<PasteItemDlg&>(dialog);
    // isVisibleTo() tells whether a button would show along with its dialog, so the result does
    // not depend on the dialog being on screen yet.
    shown = {choice.mProjects->isVisibleTo(&dialog), choice.mTasks->isVisibleTo(&dialog),
             choice.mActions->isVisibleTo(&dialog)};
    saveScreenshot(dialog, "paste-choice");
    choice.mProjects->click();
  });
  panel().pasteActivated();
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
  // The pasted copy is chosen under a name the folder does not have yet.
  EXPECT_EQ(std::string(panel().getLastTemplate().getConst()), "Intake_0");
  EXPECT_EQ(centre.queriesFor("addTemplatesFolder").size(), 1u);
  ASSERT_TRUE(runEventsUntil([&] { return !centre.queriesFor("insertTemplate").empty(); }));
  std::string const insert = centre.queriesFor("insertTemplate")[0];
  EXPECT_NE(insert.find("Intake"), std::string::npos) << insert;
}

TEST_F(ModifyTemplatesDlgTest, ACutTemplateLeavesTheListAndItsPasteClearsTheClipboard)
{
  open();
  ASSERT_TRUE(loaded());
  select(entry(QStringLiteral("Intake")));
  panel().cutActivated();
  EXPECT_TRUE(panel().wasTemplateCut());
  EXPECT_EQ(panel().mTemplateComboBox->count(), 0);
  EXPECT_FALSE(designer->getDetailsPanel()->isEnabled());
  xcptref<SmartObject> const record = VedureraZeraruv::GetFromProjectClipboard(session, "jo");
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->getBoolean(VedureraZeraruv::kMove, false));

  panel().mLocationComboBox->setPath("All Departments~Sales~Letters");
  panel().pasteProjects();
  // The cut state lasts until the paste has gone through, so the clipboard is checked only after
  // it has cleared.
  ASSERT_TRUE(runEventsUntil([&] { return !panel().wasTemplateCut(); }));
  EXPECT_FALSE(VedureraZeraruv::GetFromProjectClipboard(session, "jo"));
  // at() throws on an empty list, so a missing request fails the test instead of reading past the
  // end.
  std::string const insert = centre.queriesFor("insertTemplate").at(0);
  EXPECT_NE(insert.find("Letters"), std::string::npos) << insert;
}

TEST_F(ModifyTemplatesDlgTest, DiscardingANewTemplateDeletesOnlyTheFolderMadeForIt)
{
  open();
  ASSERT_TRUE(loaded());
  // A new template that never got its folder deletes nothing, whatever the chooser shows.
  panel().newProjectTemplateActivated();
  ASSERT_TRUE(panel().isNewTemplate());
  ASSERT_TRUE(designer->getDetailsPanel()->mNeedsRelatedFiles);
  // The chooser is made to name an existing template, so a deletion that went by its text would
  // hit "Intake".
  panel().mTemplateComboBox->setEditText(QStringLiteral("Intake"));
  designer->deleteNewItem(false);
  EXPECT_TRUE(postOffice.service().requestsFor("deleteDigitalObject").empty());

  // One whose folder the details panel asked for loses that folder only.
  centre.answerText("doesTemplateExist", "200 OK\nTemplateDoesNotExist");
  // These answers must be ready before the folder is asked for: the name is reported as free, and
  // both the folder and the copy succeed.
  centre.answerText("addTemplatesFolder", "200 OK");
  postOffice.service().on(DigitalFileStandIn::kExpert, "copyDigitalItem",
                          [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  panel().newProjectTemplateActivated();
  ASSERT_TRUE(panel().isNewTemplate());
  ProjectDetailsPanel* const details = designer->getDetailsPanel();
  details->mProjectName->setText(QStringLiteral("Fresh"));
  ASSERT_TRUE(details->createDigitalFileForProject(true));
  // An empty request means that the folder's creation has been answered, so discarding the
  // template now has a folder to remove.
  ASSERT_TRUE(runEventsUntil([&] { return details->mRelatedFilesRequest.isEmpty(); }));
  panel().mTemplateComboBox->setEditText(QStringLiteral("Intake"));
  designer->deleteNewItem(false);
  ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("deleteDigitalObject").empty(); }));
  std::vector<ServiceStandIn::Request> const deletions = postOffice.service().requestsFor("deleteDigitalObject");
  ASSERT_EQ(deletions.size(), 1u);
  // Query and body are searched together, so the check holds wherever the request carries the
  // name.
  std::string const sent = deletions[0].query + deletions[0].body;
  EXPECT_NE(sent.find("Fresh"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("Intake"), std::string::npos) << sent;
}

} // namespace
