// The project details panel's core: what each rights value lets the member change on the General
// page, the reduction for another account's content, the name checks and the due dates.
#include "controls/QtDateEdit.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "objects/model/SmartTransaction.h"
#include "skillsdk/SkillSetManager.h"
#include "workflow/inbox/DueDateChangedDlg.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/projects/tests/ProjectsTestSupport.h"
#include "workflow/templates/ActionListView.h"
#include "workflow/templates/InsertIntoMessageDlg.h"
#include "workflow/templates/TokenTagListView.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The tests make a panel for a mode and a rights value, give it a project built directly in the
// inbox's database, and then call its methods or deliver events to it. State that the panel
// normally sets itself is sometimes set by hand, to reach one step without those before it.
class ProjectDetailsPanelTest : public ProjectsTest
{
protected:
  void TearDown() override
  {
    panel.reset();
    ProjectsTest::TearDown();
  }

  // Existing goes into two constructor arguments, so the tests using this helper cannot vary them
  // separately. Each call replaces the previous panel and ends the life of references to it.
  ProjectDetailsPanel& make(bool templateMode, bool existing, unsigned char rights)
  {
    panel = std::make_unique<ProjectDetailsPanel>(nullptr, nullptr, inbox(), templateMode, existing, nullptr,
                                                  existing, rights, false);
    return *panel;
  }

  // A project with the given owner account and number of tasks, for the panel to keep.
  xcptref<WorkflowProject> project(char const* owner, int tasks = 0, PTime due = PTime(), int32_t days = 0)
  {
    // This function hides the base fixture's project(), so its first argument is the owner account
    // and not a name. A null owner leaves the property unset, while an empty one is stored as
    // empty text.
    SmartTransaction making(inbox().getDB());
    xcptref<WorkflowProject> const made(new WorkflowProject());
    modify(made)->setProjectName("Audit");
    if (owner)
      modify(made)->setValue(WorkflowProject::kProprietaryID, owner);
    modify(made)->setValue(WorkflowProject::kDueDaysAfter, days);
    // The due date is set before the tasks are added, so there is no task whose date it could
    // affect.
    modify(made)->setDueDate(due.getDateTime(), WorkflowTask::kDoNotChange);
    for (int task = 0; task < tasks; ++task) {
      xcptref<WorkflowTask> const one(new WorkflowTask());
      // The tasks are named T0, T1 and so on; the cancelling test looks them up by these names.
      modify(made)->addTask(("T" + std::to_string(task)).c_str(), one);
    }
    return made;
  }

  std::unique_ptr<ProjectDetailsPanel> panel;
};

TEST_F(ProjectDetailsPanelTest, EachRightsValueOpensTheGeneralPageAsTheTableSays)
{
  struct Case
  {
    unsigned char rights;
    bool nameWritable;
    bool nameEnabled;
    bool descriptionWritable;
    bool descriptionEnabled;
    bool documents;
    bool newNote;
  };
  // Only 0 makes the name and the description writable. Values 2, 5 and 6 keep them enabled but
  // read-only, 7 and 8 disable them. Documents and new notes do not follow that order: 7 has
  // documents without notes, 5 and 6 have notes without documents, 8 has both and 2 neither.
  Case const cases[] = {
    {0, true, true, true, true, true, true},     {2, false, true, false, true, false, false},
    {5, false, true, false, true, false, true},  {6, false, true, false, true, false, true},
    {7, false, false, false, false, true, false}, {8, false, false, false, false, true, true},
  };
  for (bool const templateMode : {false, true}) {
    for (Case const& each : cases) {
      SCOPED_TRACE(std::string(templateMode ? "template" : "project") + " rights " + std::to_string(each.rights));
      ProjectDetailsPanel& shown = make(templateMode, !templateMode, each.rights);
      shown.enableWidgets();
      bool const editable = each.rights == 0;
      // Writable means enabled and not read-only. The two are checked apart because a read-only
      // field still lets its text be selected, which a disabled one does not.
      EXPECT_EQ(shown.mProjectName->isEnabled() && !shown.mProjectName->isReadOnly(), each.nameWritable);
      EXPECT_EQ(shown.mProjectName->isEnabled(), each.nameEnabled);
      QtTextEditControl* const description = shown.mDescription->getTextField();
      EXPECT_EQ(description->isEnabled() && !description->isReadOnly(), each.descriptionWritable);
      EXPECT_EQ(description->isEnabled(), each.descriptionEnabled);
      EXPECT_EQ(shown.mProjectDueDate->isEnabled(), editable);
      EXPECT_EQ(shown.mProjectDueTime->isEnabled(), editable);
      EXPECT_EQ(shown.mNumDaysFromStart->isEnabled(), editable);
      EXPECT_EQ(shown.ProjectDetailsInsertButton->isEnabled(), editable);
      // An existing project's perpetual flag is never changed here.
      EXPECT_EQ(shown.mProjectPerpetual->isEnabled(), editable && templateMode);
      // The percentage is disabled in all twelve combinations, even with full rights.
      EXPECT_FALSE(shown.mProjectPercentComplete->isEnabled());
      EXPECT_EQ(shown.mDocuments->isEnabled(), each.documents);
      EXPECT_EQ(shown.mProgressDetailsNewNote->isEnabled(), each.newNote);
      // A template shows days after the start, a project its due date and time.
      EXPECT_EQ(shown.mNumDaysFromStart->isHidden(), !templateMode);
      // isHidden() is used because the panel is not shown during these checks; isVisible() would
      // be false for every field.
      EXPECT_EQ(shown.mProjectDueDate->isHidden(), templateMode);
      EXPECT_EQ(shown.ProjectDetailsInsertButton->isHidden(), !templateMode);
      EXPECT_EQ(shown.mProjectTaskList->columns(), templateMode ? 6 : 7);
    }
  }
  ProjectDetailsPanel& foreign = make(false, true, 7);
  foreign.enableWidgets();
  foreign.show();
  saveScreenshot(foreign, "ProjectDetailsPanel-rights7");
}

TEST_F(ProjectDetailsPanelTest, AnotherAccountsContentLowersTheRights)
{
  // Makes A-1 the member's own account, so that content owned by B-2 counts as another account's
  // in the cases below.
  VedureraZeraruv::SetOption(inbox().getDB(), "jo", "WfCid", "A-1", "AccountInfo");
  struct Case
  {
    bool existing;
    char const* owner;
    unsigned char given;
    unsigned char expected;
  };
  // With the foreign owner B-2 an existing project falls to 8, except that 2 falls to 7, and a
  // template falls to 7 whatever was given. An owner that is A-1, empty or unset leaves the rights
  // alone, so the pair true, "", 2 stays 2.
  Case const cases[] = {
    {true, "A-1", 0, 0}, {true, "", 2, 2},  {true, nullptr, 6, 6}, {true, "B-2", 0, 8}, {true, "B-2", 5, 8},
    {true, "B-2", 6, 8}, {true, "B-2", 2, 7}, {false, "B-2", 0, 7}, {false, "B-2", 2, 7}, {false, "B-2", 6, 7},
    {false, "A-1", 5, 5},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::string(each.owner ? each.owner : "none") + " given " + std::to_string(each.given));
    ProjectDetailsPanel& shown = make(!each.existing, each.existing, each.given);
    shown.setProject(project(each.owner));
    shown.adjustRightsForProprietary();
    EXPECT_EQ(shown.mRights, each.expected);
    EXPECT_EQ(shown.mProjectName->isEnabled(), each.expected != 7 && each.expected != 8);
    // The next project starts again from the host's rights.
    shown.setProject(project("A-1"));
    shown.adjustRightsForProprietary();
    // The reduction has to start from the rights given at construction. If it started from the
    // current value, a panel lowered to 8 by one project would stay at 8 for the next.
    EXPECT_EQ(shown.mRights, each.given);
    EXPECT_TRUE(shown.mProjectName->isEnabled());
  }
}

TEST_F(ProjectDetailsPanelTest, ANameMustBeGivenWithoutTildeAndNotTheNewTemplateName)
{
  ProjectDetailsPanel& shown = make(true, false, 0);
  struct Case
  {
    char const* name;
    bool valid;
  };
  for (Case const& each : {Case{"", false}, Case{"   ", false}, Case{"Au~dit", false}, Case{"New Template", false},
                           Case{" New Template ", false}, Case{"Audit", true}}) {
    SCOPED_TRACE(each.name);
    shown.mProjectName->setText(QString::fromUtf8(each.name));
    asked.clear();
    // With false the check is silent, with true it shows the box. Both must return the same
    // verdict, and running the silent one first proves that the single box comes from the second
    // call.
    EXPECT_EQ(shown.verifyProjectHasName(false), each.valid);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(shown.verifyProjectHasName(true), each.valid);
    if (each.valid) {
      EXPECT_TRUE(asked.empty());
    } else {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].caption, "Project must have a valid name");
      EXPECT_EQ(asked[0].text,
                "You must enter a valid project name, to continue with this process.\n\nYou cannot enter a template "
                "with the name 'New Template', or with the name of an already existing project. Also, your project "
                "name cannot contain the '~' character.");
    }
  }
  shown.mProjectName->clear();
  EXPECT_FALSE(shown.hasProjectNameOrDes());
  // Either field is enough: the name is empty here and the description alone makes the answer
  // true.
  shown.mDescription->setText("<p>Yearly</p>");
  EXPECT_TRUE(shown.hasProjectNameOrDes());
}

TEST_F(ProjectDetailsPanelTest, DueDatesAreShownMeasuredAndAskedAbout)
{
  std::vector<std::string> questions;
  // The answer is also the index into the button names below, so that array has to keep the order
  // of the enum's values.
  int answer = WorkflowTask::kDoNotChange;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    QString text;
    for (QLabel* label : dialog.findChildren<QLabel*>())
      text += label->text();
    // All label texts of the dialog are joined, so the later comparison with MessageFor() also
    // proves that no other label carries text.
    questions.push_back(text.toStdString());
    char const* const buttons[] = {"mDoNotChange", "mSetToSameDate", "mAdjustBySameAmount", "mCancel"};
    dialog.findChild<QPushButton*>(buttons[answer])->click();
  });
  PTime start;
  start.buildDateTime(2026, 3, 10, 9, 0, 0);

  // A project without tasks is never asked.
  ProjectDetailsPanel& shown = make(false, true, 0);
  shown.setProject(project(nullptr, 0, start));
  {
    SmartTransaction setting(inbox().getDB());
    // The original project is given the same start date by hand, as it is what the panel measures
    // changes against.
    modify(shown.mOriginalProject)->setDueDate(start.getDateTime(), WorkflowTask::kDoNotChange);
  }
  shown.setDueDate(start);
  shown.mProjectDueDate->setDate(QDate(2026, 3, 12));
  // With no tasks to move, even an edited date does not count as a change to ask about.
  // testDueDate() then stores the new date without a dialog.
  EXPECT_FALSE(shown.mDueDateChanged);
  PTime due = shown.getDueDate();
  EXPECT_TRUE(shown.testDueDate(shown.getProject(), due));
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(shown.getProject()->getDueDate().getDateTime(), due.getDateTime());

  // 36 hours later is 1.5 days; a day and a second is 1.00.
  shown.setProject(project(nullptr, 2, start));
  // Setting the date from the program must not look like an edit; only the changes to the fields
  // below may set the flag.
  shown.setDueDate(start);
  EXPECT_FALSE(shown.mDueDateChanged);
  // From March 10th 09:00 to March 11th 21:00 are 36 hours, and 36 / 24 = 1.5.
  shown.mProjectDueDate->setDate(QDate(2026, 3, 11));
  shown.mProjectDueTime->setTime(QTime(21, 0, 0));
  EXPECT_TRUE(shown.mDueDateChanged);
  double days = 0;
  bool hasDate = false;
  EXPECT_TRUE(shown.didDueDateChange(days, hasDate));
  EXPECT_DOUBLE_EQ(days, 1.5);
  EXPECT_TRUE(hasDate);
  shown.mProjectDueDate->setDate(QDate(2026, 3, 11));
  // The difference is now 86401 seconds, about 1.00001 days. The comparison below allows only a
  // few units in the last place, so it holds only if the result is rounded.
  shown.mProjectDueTime->setTime(QTime(9, 0, 1));
  shown.didDueDateChange(days, hasDate);
  EXPECT_DOUBLE_EQ(days, 1.0);

  // Cancel writes nothing; "Set to Same Date" stores the new date.
  answer = WorkflowTask::kCancelDateChange;
  due = shown.getDueDate();
  // A cancelled question makes testDueDate() return false and leaves the old date in the project.
  // The single recorded question also shows that the project without tasks raised none.
  EXPECT_FALSE(shown.testDueDate(shown.getProject(), due));
  EXPECT_EQ(shown.getProject()->getDueDate().getDateTime(), start.getDateTime());
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(QString::fromStdString(questions[0]), DueDateChangedDlg::MessageFor(true, 1.0, true));
  answer = WorkflowTask::kSetToSameDate;
  EXPECT_TRUE(shown.testDueDate(shown.getProject(), due));
  EXPECT_EQ(shown.getProject()->getDueDate().getDateTime(), due.getDateTime());

  // An unset date shows no date and midnight.
  PTime unset;
  unset.setToTime0();
  shown.setDueDate(unset);
  EXPECT_FALSE(shown.mProjectDueDate->date().isValid());
  EXPECT_EQ(shown.mProjectDueTime->time(), QTime(0, 0, 0));
  // With an unset date in the fields hasDate turns false, which tells the caller that there is no
  // new date.
  shown.didDueDateChange(days, hasDate);
  EXPECT_FALSE(hasDate);
}

TEST_F(ProjectDetailsPanelTest, ATemplatesDaysAreMeasuredFromTheLoadedDays)
{
  int answer = WorkflowTask::kAdjustBySameAmount;
  std::vector<std::string> questions;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    questions.push_back("asked");
    char const* const buttons[] = {"mDoNotChange", "mSetToSameDate", "mAdjustBySameAmount", "mCancel"};
    dialog.findChild<QPushButton*>(buttons[answer])->click();
  });
  ProjectDetailsPanel& shown = make(true, false, 0);
  shown.setProject(project(nullptr, 1, PTime(), 7));
  {
    SmartTransaction setting(inbox().getDB());
    // The loaded number of days is put into the original project, because a template's change is
    // the difference from that value.
    modify(shown.mOriginalProject)->setValue(WorkflowProject::kDueDaysAfter, int32_t(7));
  }
  // The field says 10 and the original 7, so the change is 3 days.
  shown.mNumDaysFromStart->setText(QStringLiteral("10"));
  double days = 0;
  bool hasDate = false;
  EXPECT_TRUE(shown.didDueDateChange(days, hasDate));
  EXPECT_DOUBLE_EQ(days, 3.0);
  EXPECT_TRUE(hasDate);
  PTime due;
  // For a template the number of days is stored, not a date, so an unset due date can be passed
  // in.
  EXPECT_TRUE(shown.testDueDate(shown.getProject(), due));
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(shown.getProject()->getSint32(WorkflowProject::kDueDaysAfter, 0), 10);
  // The project's computed date is shown (now plus its 10 days) without counting as an edit.
  shown.mDueDateChanged = false;
  shown.calcDueDateForProject(shown.getProject());
  EXPECT_EQ(shown.getDueDate().getDateTime(), shown.getProject()->getDueDate().getDateTime());
  EXPECT_FALSE(shown.mDueDateChanged);
  // Letters count as no days: the template's days were 7, so 7 days less.
  shown.mNumDaysFromStart->setText(QStringLiteral("ab"));
  // The text counts as 0, and 0 - 7 = -7. The project itself already stores 10, so a result of -10
  // would mean that the wrong project was taken as the base.
  shown.didDueDateChange(days, hasDate);
  EXPECT_DOUBLE_EQ(days, -7.0);
}

// Receives what the panel posts to its host or parent.
class EventRecorder : public QWidget
{
public:
  std::vector<int> received;
  // Keeps only types from 1000 to 1099; 1000 is where Qt's range for custom events begins. Qt's
  // own events, such as those for showing or layout, are not recorded but still reach QWidget. A
  // panel event numbered outside this range would go unnoticed.
  bool event(QEvent* e) override
  {
    if (int(e->type()) >= 1000 && int(e->type()) < 1100)
      received.push_back(int(e->type()));
    return QWidget::event(e);
  }
};

TEST_F(ProjectDetailsPanelTest, TheTaskListsClipboardKeysWorkOnlyWhereTheFocusIs)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  struct Key
  {
    QAction* action;
    QPushButton* button;
    char const* key;
  };
  for (Key const& each : {Key{shown.mCopyTaskShortcut, shown.mProjectCopyTask, "Ctrl+C"},
                          Key{shown.mCutTaskShortcut, shown.mProjectCutTask, "Ctrl+X"},
                          Key{shown.mPasteTaskShortcut, shown.mProjectPasteTask, "Ctrl+V"}}) {
    SCOPED_TRACE(each.key);
    ASSERT_NE(each.action, nullptr);
    EXPECT_EQ(each.action->shortcut(), QKeySequence(QString::fromLatin1(each.key)));
    EXPECT_EQ(each.action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    // The action belongs to the list and its context is the widget with its children, so the key
    // works only while the list or something inside it has the focus.
    EXPECT_TRUE(shown.mProjectTaskList->actions().contains(each.action));
    // The button only names the key, so that the two never compete for it.
    EXPECT_TRUE(each.button->shortcut().isEmpty());
  }
  // The action page's Ctrl+X is its own list's.
  EXPECT_TRUE(shown.mActionCut->shortcut().isEmpty());
  // The action page follows the same pattern: its cut button has no shortcut, and the command sits
  // on the action list. Two Ctrl+X commands can therefore live in one panel.
  EXPECT_TRUE(shown.mActionList->actions().contains(shown.mActionCutAction));
  shown.disableAll();
  EXPECT_FALSE(shown.mCutTaskShortcut->isEnabled());
  // Enabling everything must not simply switch these keys on. No task is selected here, so cutting
  // stays disabled even though the member has full rights.
  shown.enableAll(true);
  // Enabled again by the task area's own rules: cutting wants a selected task, pasting a filled
  // clipboard.
  EXPECT_FALSE(shown.mCutTaskShortcut->isEnabled());
  EXPECT_FALSE(shown.mPasteTaskShortcut->isEnabled());
}

TEST_F(ProjectDetailsPanelTest, CancellingMarksOnlyOpenTasksAndAsksTheParentToCancel)
{
  EventRecorder parent;
  panel = std::make_unique<ProjectDetailsPanel>(nullptr, &parent, inbox(), false, true, nullptr, true, 0, false);
  xcptref<WorkflowProject> const shown = project(nullptr, 3);
  {
    SmartTransaction closing(inbox().getDB());
    xcptref<SmartObject> const tasks = shown->getChildWithName(WorkflowProject::kTasks);
    // T1 is closed beforehand, so a correct marking is true, false, true for T0 to T2.
    xcptref<WorkflowTask> const closed(tasks->getChildWithName("T1"));
    modify(closed)->setStatus(WorkflowTask::kClosed);
  }
  panel->setProject(shown);
  auto marked = [&] {
    std::vector<bool> flags;
    xcptref<SmartObject> const tasks = shown->getChildWithName(WorkflowProject::kTasks);
    for (char const* name : {"T0", "T1", "T2"})
      flags.push_back(tasks->getChildWithName(name)->getBoolean(WorkflowTask::kToDelete, false));
    return flags;
  };
  // The answer is the index of the pressed button: 1 declines here and 0 confirms.
  int answer = 1;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    // This answerer replaces the one in use before, so it has to fill asked itself for the checks
    // below.
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::NoButton, answer, {}};
  });
  panel->mProjectCancel->click();
  // Posted events wait in the queue. Delivering them now makes the empty list mean that nothing
  // was posted, not that it has not arrived yet.
  QCoreApplication::sendPostedEvents(&parent);
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(parent.received.empty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Cancel Project(s)");
  EXPECT_EQ(asked[0].text,
            "Cancelling will delete all open tasks and close this project.\n\nAre you sure you wish to continue?");
  answer = 0;
  panel->mProjectCancel->click();
  QCoreApplication::sendPostedEvents(&parent);
  EXPECT_EQ(marked(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(parent.received, std::vector<int>{ProjectDetailsPanel::kCancelProjectEvent});
  // A project without tasks changes nothing and asks the parent for nothing.
  parent.received.clear();
  panel->setProject(project(nullptr, 0));
  // The answer is still 0, so the missing event is due to the empty project and not to a declined
  // question.
  panel->mProjectCancel->click();
  QCoreApplication::sendPostedEvents(&parent);
  EXPECT_TRUE(parent.received.empty());
  // The local parent would delete the panel as its child at the end of the test, and the fixture's
  // pointer would then delete it again. Destroying the panel first takes it out of the parent.
  panel.reset();
}

TEST_F(ProjectDetailsPanelTest, TheReportEscapesTheNameAndIsSavedWholeOrNotAtAll)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  shown.mProjectName->setText(QStringLiteral("R&D <Q1>"));
  shown.mProjectDetailsNoteDisplay->setHtml(QStringLiteral("<p>Checked</p>"));
  std::string const body = shown.getReportBody().getConst();
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // report begins with the escaped name.
  EXPECT_EQ(body.rfind("<B>Project: R&amp;D &lt;Q1&gt;</B><BR><BR>", 0), 0u) << body;
  EXPECT_NE(body.find("Checked"), std::string::npos);

  QTemporaryDir folder;
  // The answerer captures this variable by reference, so changing it later sends the second save
  // to another path.
  QString target = folder.filePath(QStringLiteral("notes.html"));
  QStringList filters;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const files = dynamic_cast<QFileDialog*>(&dialog);
    ASSERT_NE(files, nullptr);
    filters = files->nameFilters();
    files->selectFile(target);
    // accept() is protected in QFileDialog, so it is called through the meta-object system.
    QMetaObject::invokeMethod(files, "accept");
  });
  shown.mSaveAs->click();
  EXPECT_EQ(filters, QStringList{"HTML (*.html *.htm)"});
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file must hold exactly what getReportBody() returned, byte for byte.
  EXPECT_EQ(saved.readAll().toStdString(), body);
  EXPECT_TRUE(asked.empty());
  // A folder that does not exist: a box, and no file anywhere.
  target = folder.filePath(QStringLiteral("gone/notes.html"));
  shown.mSaveAs->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Cannot Save Notes");
  EXPECT_FALSE(QFile::exists(target));
  // The listing still shows only the file from the first save, so the failed one left no partial
  // or temporary file in the folder.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"notes.html"});
}

TEST_F(ProjectDetailsPanelTest, TheNoteDisplayReadsNoFileThatItsBackgroundsName)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  UntouchedFiles untouched;
  shown.mProjectDetailsNoteDisplay->setHtml(QString::fromStdString(untouched.backgroundsPage(TestFolder::make("named"))));
  // The page is shown and captured before the check, because a background may be looked up only
  // when the text is laid out or painted.
  shown.window()->show();
  saveScreenshot(*shown.window(), "ProjectDetailsPanel-backgrounds");
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(ProjectDetailsPanelTest, TheHostHearsOfUpdatesTaskNamesAndErrors)
{
  EventRecorder host;
  panel = std::make_unique<ProjectDetailsPanel>(&host, nullptr, inbox(), false, false, nullptr, false, 0, false);
  QCoreApplication::postEvent(panel.get(), new QEvent(QEvent::Type(ProjectDetailsPanel::kProjectUpdatedEvent)));
  QCoreApplication::postEvent(panel.get(), new QEvent(QEvent::Type(ProjectDetailsPanel::kTaskNameEditedEvent)));
  // Two deliveries are needed in this order: the first lets the panel handle the events and post
  // its own to the host, the second hands those to the host.
  QCoreApplication::sendPostedEvents(panel.get());
  QCoreApplication::sendPostedEvents(&host);
  EXPECT_EQ(host.received, (std::vector<int>{ProjectDetailsPanel::kProjectUpdatedEvent,
                                             ProjectDetailsPanel::kTaskNameEditedEvent}));
  // A name set by the program, or typed elsewhere, is no edit of the member's.
  host.received.clear();
  // QLineEdit does not emit textEdited() for setText(), which is how typing by the member can be
  // told from a change made by the program.
  panel->mProjectName->setText(QStringLiteral("Audit"));
  QCoreApplication::sendPostedEvents(&host);
  EXPECT_TRUE(host.received.empty());

  // A name waits for the answer to a folder request. An error means that answer will not come, so
  // the waiting name must be dropped along with showing the box.
  panel->mPendingProjectName = "Audit 2";
  QtErrorEvent error("The centre is down.", TaskListView::kErrorEvent);
  EXPECT_FALSE(panel->event(&error));
  EXPECT_TRUE(panel->mPendingProjectName.isEmpty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "The centre is down.");

  // Syncing shows the note and locks the page; afterwards the rights apply again, and the note
  // goes (another one stays).
  QMainWindow main;
  // The main window whose status bar is used is reached through this static pointer. It points at
  // a local here and is set back to null before that window is destroyed.
  SkillSetManager::MagentDlg = &main;
  panel->disableForSyncing(true);
  EXPECT_EQ(main.statusBar()->currentMessage(), "Loading Project...");
  EXPECT_EQ(panel->mProjectName->text(), "syncing with server...");
  EXPECT_TRUE(panel->mProjectName->isReadOnly());
  EXPECT_FALSE(panel->mProjectDueDate->isEnabled());
  EXPECT_FALSE(panel->mProjectNewTask->isEnabled());
  EXPECT_FALSE(panel->mProgressDetailsNewNote->isEnabled());
  panel->disableForSyncing(false);
  EXPECT_EQ(main.statusBar()->currentMessage(), "");
  // The name field was made read-only and the other fields disabled; both have to be undone
  // according to the rights, which are 0 here.
  EXPECT_FALSE(panel->mProjectName->isReadOnly());
  EXPECT_TRUE(panel->mProjectDueDate->isEnabled());
  EXPECT_TRUE(panel->mProgressDetailsNewNote->isEnabled());
  panel->disableForSyncing(true);
  // Another message replaces the panel's own while it is still syncing. The panel may clear only
  // its own text, so this one has to survive.
  main.statusBar()->showMessage(QStringLiteral("3 tasks"));
  panel->disableForSyncing(false);
  EXPECT_EQ(main.statusBar()->currentMessage(), "3 tasks");
  SkillSetManager::MagentDlg = nullptr;
  // The panel keeps a pointer to the host, which is a local of this test, so the panel goes first
  // and not in TearDown().
  panel.reset();
}

TEST_F(ProjectDetailsPanelTest, TheMadePanelJoinsItsBoxsLayout)
{
  EventRecorder host;
  QGroupBox laidOut;
  auto* const layout = new QVBoxLayout(&laidOut);
  // With a label already in the layout, a count of 2 and index 1 show that the panel was appended
  // and replaced nothing.
  auto* const above = new QLabel(QStringLiteral("Above"), &laidOut);
  layout->addWidget(above);
  ProjectDetailsPanel* const made = ProjectDetailsPanel::CreateProjectDetailsPanel(
      inbox(), &host, &laidOut, true, false, "details", false, 5, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parentWidget(), &laidOut);
  EXPECT_EQ(made->objectName(), "details");
  EXPECT_EQ(layout->count(), 2);
  EXPECT_EQ(layout->indexOf(made), 1);
  EXPECT_EQ(made->mController, &host);
  EXPECT_TRUE(made->mTemplateMode);
  EXPECT_FALSE(made->mExistingProject);
  EXPECT_TRUE(made->mFixedStructure);
  EXPECT_EQ(made->mRights, 5);
  // Both rights values start out equal; the initial one is the base from which a later reduction
  // begins.
  EXPECT_EQ(made->mInitialRights, 5);
  // A box without a layout gets one, so that the panel is not left unplaced.
  QGroupBox bare;
  ProjectDetailsPanel* const placed = ProjectDetailsPanel::CreateProjectDetailsPanel(
      inbox(), nullptr, &bare, false, true, nullptr, true, 0, false);
  ASSERT_NE(bare.layout(), nullptr);
  EXPECT_EQ(bare.layout()->indexOf(placed), 0);
  // Nothing else in the test owns the panels apart from their boxes. Deleting a child removes it
  // from its parent, so the boxes do not delete it again.
  delete made;
  delete placed;
}

TEST_F(ProjectDetailsPanelTest, AStatusChangeReloadsTheTaskList)
{
  ProjectDetailsPanel& shown = make(false, true, 0);
  // Without a project there is nothing to reload.
  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(TaskStatusDlg::kAppliedEvent)));
  QCoreApplication::sendPostedEvents(&shown);
  EXPECT_EQ(shown.mProjectTaskList->childCount(), 0);
  shown.setProject(project(nullptr, 2));
  // setProject() alone does not fill the task list, so the two rows below can only come from the
  // status event.
  EXPECT_EQ(shown.mProjectTaskList->childCount(), 0);
  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(TaskStatusDlg::kAppliedEvent)));
  QCoreApplication::sendPostedEvents(&shown);
  EXPECT_EQ(shown.mProjectTaskList->childCount(), 2);
}

// Records the new-task button's slot, which the "&New Task" command reaches.
class NewTaskRecorder : public ProjectDetailsPanel
{
public:
  using ProjectDetailsPanel::ProjectDetailsPanel;
  int newTasks = 0;
  // Overrides the slot without calling the base, so that counting a click opens no task window.
  void ProjectNewTaskClicked() override { ++newTasks; }
};

TEST_F(ProjectDetailsPanelTest, TheNewTaskCommandAsksForANewTask)
{
  NewTaskRecorder recording(nullptr, nullptr, inbox(), false, false, nullptr, false, 0, false);
  // Calls the command's slot by name as a menu connection would. invokeMethod() returns false if
  // the name does not exist, which stops the test there.
  ASSERT_TRUE(QMetaObject::invokeMethod(&recording, "ProjectNewTaskActivated"));
  EXPECT_EQ(recording.newTasks, 1);
  // The button reaches the same override, so the counter goes from 1 to 2.
  recording.mProjectNewTask->click();
  EXPECT_EQ(recording.newTasks, 2);
}

TEST_F(ProjectDetailsPanelTest, APendingTokenOpensOneDialogOnceTheFoldersAreLoaded)
{
  ProjectDetailsPanel& shown = make(false, false, 0);
  std::vector<std::string> dialogs;
  bool choose = true;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    // The cast to a reference throws if any other kind of dialog opens, so a wrong dialog cannot
    // pass unnoticed.
    auto& tokens = dynamic_cast<InsertIntoMessageDlg&>(dialog);
    dialogs.push_back(tokens.windowTitle().toStdString() + " / " + tokens.mInsertInstructions->text().toStdString());
    // A folder loaded while the dialog is open opens no second one.
    shown.mDocuments->foldersLoaded();
    if (!choose) {
      tokens.InsertIntoMessageCancel->click();
      return;
    }
    auto* const row = new LegacyListViewItem(tokens.mTokenTagList);
    // The row shows the token in parentheses; in the name it appears between number signs, so
    // (Manager) becomes #Manager#.
    row->setText(0, QStringLiteral("(Manager)"));
    tokens.mTokenTagList->setSelected(row, true);
    saveScreenshot(tokens, "ProjectDetailsPanel-nameTokens");
    tokens.InsertIntoMessageOk->click();
  });
  // Nothing pending: the folders are only noted.
  shown.mDocuments->foldersLoaded();
  EXPECT_TRUE(shown.mFoldersLoaded);
  EXPECT_TRUE(dialogs.empty());

  shown.mProjectName->setText(QStringLiteral("Audit "));
  // Position 6 is the end of "Audit " with its trailing blank, so the token lands directly behind
  // it.
  shown.mProjectName->setCursorPosition(6);
  shown.mInsertTokenPending = true;
  shown.mDocuments->foldersLoaded();
  ASSERT_EQ(dialogs, std::vector<std::string>{
                         "Insert into Project Name / Select a token to insert into the project name."});
  EXPECT_EQ(shown.mProjectName->text(), "Audit #Manager#");
  EXPECT_FALSE(shown.mInsertTokenPending);
  EXPECT_FALSE(shown.mTokenDialogOpen);
  // Cancelled: the name stays as it was.
  choose = false;
  // The folders are already noted as loaded, yet the next signal must still serve a token that is
  // pending. Cancelling uses up the request as well, otherwise every later load would open the
  // dialog again.
  shown.mInsertTokenPending = true;
  shown.mDocuments->foldersLoaded();
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(shown.mProjectName->text(), "Audit #Manager#");
  EXPECT_FALSE(shown.mInsertTokenPending);
  // A new project starts with nothing loaded or pending.
  shown.clearDetail();
  EXPECT_FALSE(shown.mFoldersLoaded);
  // The answerer refers to locals of this test and is removed before they go out of scope.
  ModalQuestion::SetDialogAnswerer(nullptr);
}

} // namespace
