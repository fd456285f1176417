// The start-project dialog over the real outbox, a real Marlobase2 and the stand-in workflow
// centre: its form, the template chosen and edited, the checks before a start, the request it
// queues and its answers, the ways it is opened and how it closes.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/projects/StartProjectDlg.h"
#include "workflow/projects/StartProjectDlgBase.h"
#include "workflow/projects/VedureraZeraruvDlgBase.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflow/requests/tests/HeldAnswer.h"
#include "workflow/templates/TemplateDetailsPanel.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateSelectionPanel.h"

#include "controls/QtAVevent.h"
#include "controls/QtDateEdit.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtListViewCombo.h"
#include "documents/window/DigitalFileDlg.h"
#include "session/VeskserverCommThread.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/client/AccountInfo.h"
#include "tests/support/WidgetTestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <memory>

using ::testing::HasSubstr;

namespace {

// The workflow page, which keeps the number of every "projects started" it hears of.
class StartedPage : public VedureraZeraruvDlgBase
{
public:
  // The inner widget belongs to the page's projects frame. The tests pass it to the dialog as
  // parent, so the dialog sits some levels below the page and its events still have to reach the
  // page itself.
  StartedPage() : inside(new QWidget(mProjectsFrame)) {}

  // Notes the event before the base class handles it, then passes it on unchanged, so the page
  // behaves as it would without the recording.
  bool event(QEvent* e) override
  {
    if (e->type() >= QEvent::User)
      heard.push_back(int(e->type()));
    // The event's data pointer carries a plain number in place of an address, so it is cast back
    // to an integer and never dereferenced. A start for six contacts arrives here as 6.
    if (int(e->type()) == StartProjectDlg::kProjectsStartedEvent)
      started.push_back(reinterpret_cast<quintptr>(static_cast<LegacyCustomEvent*>(e)->data()));
    return VedureraZeraruvDlgBase::event(e);
  }

  QWidget* inside;
  // The type numbers of the custom events, those from QEvent::User upwards, in the order they
  // came.
  std::vector<int> heard;
  std::vector<quintptr> started;
};

// Each test opens a dialog inside a fresh page, waits with loaded() until the template has come,
// acts, and then waits with closed() or on the centre's records. The centre's records add up over
// a whole test, while the page's lists start empty with each opening.
class StartProjectDlgTest : public TemplatesTest
{
protected:
  void SetUp() override
  {
    TemplatesTest::SetUp();
    // This switch is static and shared by every dialog, so TearDown sets it back. With it off the
    // dialog hides its details panel, as the help test shows.
    DigitalFileDlg::ProjectInfo::MallowProjectEditing = true;
    VedureraZeraruv::SetOption(session, "jo", AccountInfo::kWfCid, "Acme", VedureraZeraruv::kAccountInfo);
    // The template's answer is in place before any dialog opens, because a dialog at "Sales" asks
    // for it without further clicks.
    answerTemplate(true);
    // Sales has one template and Legal none, so a test can reach both a loaded template and a
    // department where a project has to begin from nothing.
    serveTemplates([] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const departments = child(root, VedureraZeraruv::kDepartments);
      xcptref<SmartObject> const salesTemplates = child(child(departments, "Sales"), TemplateSelectionPanel::kTemplates);
      summary(salesTemplates, "Intake", "Intake");
      child(departments, "Legal");
      return root;
    });
  }

  void TearDown() override
  {
    // A test that ended early may still be holding the centre's answer. It is let go first, so
    // that nothing waits on it while the office is taken down.
    held.release();
    QCoreApplication::sendPostedEvents();
    // The pointer is null when the dialog has already deleted itself, and deleting null does
    // nothing. A dialog still open goes before the page that holds its parent widget.
    delete dialog.data();
    page.reset();
    DigitalFileDlg::ProjectInfo::MallowProjectEditing = false;
    TemplatesTest::TearDown();
  }

  // The centre's template: two tasks, both assigned to jo unless assigned is false.
  void answerTemplate(bool assigned)
  {
    // Calling this again replaces the answer for later loads, while a dialog that has loaded keeps
    // what it has. Each task is filed under its own name, which lets a test fetch it again with
    // getChildWithName("Call client").
    centre.answerObjects("getProjectTemplate", exportOf([assigned] {
                           xcptref<WorkflowProject> const made(new WorkflowProject());
                           modify(made)->setProjectName("Intake");
                           xcptref<SmartObject> const tasks = modify(made)->getTasksNoFail();
                           for (char const* name : {"Call client", "Send letter"}) {
                             xcptref<WorkflowTask> const task(new WorkflowTask());
                             modify(task)->setTaskName(name);
                             if (assigned)
                               modify(task)->assignToIndividual("jo", nullptr, nullptr);
                             modify(tasks)->addChild(name, task);
                           }
                           return xcptref<SmartObject>(made);
                         }));
  }

  // A new-project dialog inside the page at the address (null: the saved one), shown.
  StartProjectDlg* openNew(char const* address = "All Departments~Sales", char const* parentID = nullptr,
                           unsigned long parentDue = 0)
  {
    // The address has to be saved before the dialog is made, since the dialog opens at the saved
    // one.
    if (address)
      VedureraZeraruv::SaveTemplateAddress(session, "jo", address);
    // A new page takes the place of the last one, so its lists of events and started counts begin
    // empty even when a test opens a second dialog.
    page = std::make_unique<StartedPage>();
    dialog = new StartProjectDlg(inbox(), parentID, parentDue, page->inside, nullptr, true, 0);
    dialog->show();
    return dialog;
  }

  TemplateSelectionPanel& panel() { return *dialog->getAttributes(); }
  TemplateDetailsPanel& details() { return *dialog->getDetails(); }

  // Waits for three things that need not come together: the project, the first row of the
  // overview, and the name in the details. It fits templates named "Intake" alone, and it gives
  // false instead of crashing when the dialog is gone.
  bool loaded()
  {
    return runEventsUntil([&] {
      return dialog && panel().getProject() && panel().getOverviewList()->firstChild() &&
             details().mProjectName->text() == QStringLiteral("Intake");
    });
  }

  // True once the dialog is destroyed, not merely hidden. Qt's ordinary event processing can leave
  // deferred deletions pending, so they are sent by hand in each round of waiting.
  bool closed()
  {
    return runEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return dialog.isNull();
    });
  }

  // Single starts come first and starts for contacts after them, whatever order they arrived in.
  // back() is therefore the latest start just when a test uses one of the two functions.
  std::vector<WorkflowCentreStandIn::Put> starts() const
  {
    std::vector<WorkflowCentreStandIn::Put> all = centre.putsFor("addProject");
    for (WorkflowCentreStandIn::Put const& each : centre.putsFor("addProjects"))
      all.push_back(each);
    return all;
  }

  // Waiting for this before checking that a request was not sent makes the check mean something:
  // with the outbox empty, no queued request can still be on its way.
  bool outboxEmpty()
  {
    return runEventsUntil([] { return Outbox::Get().getOutboxRef()->getNumChildren() == 0; });
  }

  // Counts over the whole test, so a second close without a start is expected to bring it to 2,
  // not to 1 again.
  size_t pendingDeletes() const { return centre.queriesFor("deletePendingProjects").size(); }

  // Boxes are shown for real from now on: each is saved as a screenshot, noted and closed.
  void showBoxes(std::string const& name)
  {
    // The plain answerer has to go, or it would answer the question before any box is built. The
    // new one takes the name by value because it runs long after this call has returned.
    ModalQuestion::SetAnswerer(nullptr);
    ModalQuestion::SetDialogAnswerer([this, name](QDialog& shown) {
      auto* const box = qobject_cast<QMessageBox*>(&shown);
      if (!box)
        return;
      // The box is noted before the screenshot is named, so the numbers begin at 1: the first box
      // of "refused" is saved as "refused-1".
      asked.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
      saveScreenshot(*box, name + "-" + std::to_string(asked.size()));
      box->accept();
    });
  }

  // The identifiers are the keys and the names the values, so a contact without a name still
  // counts as one.
  void startWithContacts(std::initializer_list<std::pair<char const*, char const*>> contacts)
  {
    // The map is made on the heap and handed to the dialog, which takes it over. The tests do not
    // delete it.
    auto* const map = new XString2XStringMap(127);
    for (auto const& [id, name] : contacts)
      map->setAt(id, name);
    VedureraZeraruv::SaveTemplateAddress(session, "jo", "All Departments~Sales");
    page = std::make_unique<StartedPage>();
    dialog = new StartProjectDlg(inbox(), map, page->inside, nullptr, true, 0, "client");
    dialog->show();
  }

  HeldAnswer held;
  std::unique_ptr<StartedPage> page;
  // Becomes null by itself when the dialog is destroyed, which is what closed() waits for and what
  // lets TearDown delete it without asking first.
  QPointer<StartProjectDlg> dialog;
};

// ---- The form ----

class RecordingForm : public StartProjectDlgBase
{
public:
  QStringList calls;
  // The button's click arrives here through the base form's virtual slot, so the call recorded
  // shows that the form connects the button and that a derived dialog can replace what it does.
  void onHelpButtonClicked() override { calls << "help"; }
};

TEST_F(StartProjectDlgTest, TheFormShowsItsPlaceholdersButtonsAndSlotTable)
{
  RecordingForm form;
  EXPECT_EQ(form.objectName(), "StartProjectDlgBase");
  EXPECT_EQ(form.windowTitle(), "Start Project");
  // The designed size gives way where the style's fonts need more room: with a minimum hint of 700
  // by 530 the form would be 794 by 530.
  EXPECT_EQ(form.size(), QSize(794, 511).expandedTo(form.minimumSizeHint()));
  EXPECT_EQ(form.TextLabel1->text(), "To start a project from a template, select the project template on the left.");
  EXPECT_EQ(form.TextLabel1->palette().color(QPalette::WindowText), QColor(85, 0, 255));
  EXPECT_EQ(form.mStartProjectSplitter->orientation(), Qt::Horizontal);
  EXPECT_EQ(form.mStartProjectSplitter->widget(0), form.mTemplateSelectionGroup);
  EXPECT_EQ(form.mStartProjectSplitter->widget(1), form.mProjectDetailsGroup);
  for (QGroupBox* group : {form.mTemplateSelectionGroup, form.mProjectDetailsGroup}) {
    EXPECT_TRUE(group->title().isEmpty());
    EXPECT_TRUE(group->isFlat());
  }
  EXPECT_EQ(form.mTemplateSelectionLayoutWidget->text(), "Text Label Used Only For Layout Purposes");
  EXPECT_EQ(form.mDetailLayoutWidget->text(), "Text Label Used Only For Layout Purposes");
  for (auto const& [button, text, whatsThis] : std::vector<std::tuple<QPushButton*, char const*, char const*>>{
         {form.mStartProjectOK, "&OK", "Click here to close this screen and apply changes."},
         {form.StartProjectCancel, "&Cancel", "Click here to close this screen and discard changes."},
         {form.mHelpButton, "&Help", ""}}) {
    EXPECT_EQ(button->text(), text);
    EXPECT_EQ(button->whatsThis(), whatsThis);
    EXPECT_EQ(button->maximumSize(), QSize(70, 25));
    EXPECT_FALSE(button->icon().isNull());
  }

  QMetaObject const& meta = StartProjectDlgBase::staticMetaObject;
  QStringList table;
  // Starting at methodOffset leaves out what the form inherits from QDialog. The table is compared
  // in order, so adding, removing, renaming or reordering a slot of the form changes the result.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    table << QString::fromLatin1(meta.method(i).methodSignature());
  EXPECT_EQ(table, (QStringList{"StartProjectTaskListSelectionChanged(LegacyListViewItem*)",
                                "ProgressDetailsNewNoteClicked()", "ProjectNotesListSelectionChanged()",
                                "StartProjectTaskDetailsClicked()", "TaskAssignedToggled(bool)",
                                "TaskAvailableToggled(bool)", "TaskClosedToggled(bool)", "TaskSuspendedToggled(bool)",
                                "TaskWaitingOnDependencyToggled(bool)", "TaskWaitingOnFormSubmissionToggled(bool)",
                                "StartProjectOkClicked()", "StartProjectCancelClicked()",
                                "ActionSchedulerNewClicked()", "onHelpButtonClicked()", "languageChange()"}));

  form.show();
  saveScreenshot(form, "form");
  form.mHelpButton->click();
  EXPECT_EQ(form.calls, QStringList{"help"});
  form.mStartProjectOK->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  form.show();
  // Rejected is also the result of a dialog nobody has answered. Cancel is tried after OK has left
  // Accepted behind, so the change can come from nothing but this click.
  form.StartProjectCancel->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);

  QString shown;
  // The slot opens a dialog of its own and waits for it. The answerer notes its title and rejects
  // it, which lets the call return.
  ModalQuestion::SetDialogAnswerer([&shown](QDialog& action) {
    shown = action.windowTitle();
    action.reject();
  });
  form.ActionSchedulerNewClicked();
  EXPECT_EQ(shown, "Create/Edit action");
}

// ---- Starting ----

TEST_F(StartProjectDlgTest, ATemplateChosenAndEditedStartsOneProjectThatThePageHearsOf)
{
  openNew("All Departments");
  EXPECT_EQ(dialog->objectName(), StartProjectDlg::kStartProjectDlg);
  EXPECT_EQ(dialog->windowTitle(), "Start Project");
  // The base form's two placeholder labels must be gone altogether, not just hidden, since
  // findChild finds hidden children too.
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("mTemplateSelectionLayoutWidget")), nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("mDetailLayoutWidget")), nullptr);
  EXPECT_EQ(panel().getOverviewList()->columnText(0), "Project Items");
  // Only the root: nothing can be started yet.
  EXPECT_FALSE(dialog->mStartProjectOK->isEnabled());
  EXPECT_FALSE(details().isEnabled());
  saveScreenshot(*dialog, "before-template");

  // Choosing the department is enough: its single template is then selected and loaded without
  // touching the template box.
  panel().mLocationComboBox->setResultedPath("All Departments~Sales");
  ASSERT_TRUE(loaded());
  EXPECT_TRUE(dialog->mStartProjectOK->isEnabled());
  EXPECT_TRUE(details().isEnabled());
  details().mProjectName->setText(QStringLiteral("Intake for Smith"));
  saveScreenshot(*dialog, "after-template");

  dialog->mStartProjectOK->click();
  // These three checks run straight after the click, before any event is processed. The buttons
  // must be locked within the click itself, or a quick second click could queue the project twice.
  EXPECT_FALSE(dialog->mStartProjectOK->isEnabled());
  EXPECT_FALSE(dialog->StartProjectCancel->isEnabled());
  EXPECT_TRUE(dialog->isStartWaiting());
  ASSERT_TRUE(closed());
  std::vector<WorkflowCentreStandIn::Put> const sent = starts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(WorkflowCentreStandIn::OwnPairs(sent[0].query), "&function=addProject&department=Sales");
  EXPECT_THAT(sent[0].imported, HasSubstr("Intake for Smith"));
  EXPECT_THAT(sent[0].imported, ::testing::Not(HasSubstr("SubProjectOf")));
  EXPECT_EQ(page->started, (std::vector<quintptr>{1}));
  // The zero below counts only after the outbox has emptied, because a delete request still queued
  // would not have reached the centre.
  ASSERT_TRUE(outboxEmpty());
  EXPECT_EQ(pendingDeletes(), 0u) << "a started project leaves the pending projects alone";
  // openNew saved "All Departments", so this value can only come from the dialog keeping the
  // location chosen in it.
  EXPECT_EQ(std::string(VedureraZeraruv::GetTemplateAddress(session, "jo").getConst()), "All Departments~Sales");
  EXPECT_THAT(page->heard, ::testing::Contains(1004)) << "the page hears of the dialog as it opens";
}

TEST_F(StartProjectDlgTest, AChangedTemplateCollectionIsShownWithTheChoiceAndTheEditsKept)
{
  openNew();
  ASSERT_TRUE(loaded());
  details().mProjectName->setText(QStringLiteral("Intake for Ray"));
  serveTemplates([] {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject> const departments = child(root, VedureraZeraruv::kDepartments);
    summary(child(child(departments, "Sales"), TemplateSelectionPanel::kTemplates), "Intake", "Intake");
    child(departments, "Legal");
    child(departments, "Tax");
    return root;
  });
  // serveTemplates returns once the inbox has the new collection, which may be before the dialog
  // has rebuilt its list. The added "Tax" row shows that the rebuild has happened.
  ASSERT_TRUE(runEventsUntil([&] {
    return !panel().mLocationComboBox->getListView()->findItems(QStringLiteral("Tax"), Qt::MatchRecursive).isEmpty();
  }));
  EXPECT_EQ(panel().mLocationComboBox->getPath(), "All Departments~Sales");
  // One entry, not two: the refill replaces the templates shown earlier instead of adding to them.
  EXPECT_EQ(panel().mTemplateComboBox->count(), 1);
  EXPECT_EQ(details().mProjectName->text(), "Intake for Ray");
  EXPECT_TRUE(dialog->mStartProjectOK->isEnabled());
}

TEST_F(StartProjectDlgTest, ProjectsThatCannotBeStartedAreRefusedAndTheInputKept)
{
  struct Case
  {
    char const* name;
    bool assigned;
    std::function<void()> edit;
    char const* text;
  };
  // Each case breaks one condition and leaves the others met, so the text of the box tells which
  // check stopped the start.
  std::vector<Case> const cases = {
    {"blank name", true, [this] { details().mProjectName->setText(QStringLiteral("   ")); },
     StartProjectDlg::kNoNameError},
    {"all tasks marked", true,
     [this] {
       // Marked tasks stay in the project as children. The check has to count the unmarked ones:
       // here there are two tasks, both are marked, and none is left to start.
       SmartTransaction marking(session);
       xcptref<SmartObject> const tasks = panel().getProject()->getChildWithName(WorkflowProject::kTasks);
       for (char const* name : {"Call client", "Send letter"})
         modify(tasks->getChildWithName(name))->setValue(WorkflowTask::kToDelete, true);
     },
     StartProjectDlg::kNoTasksError},
    {"assignments missing", false, [] {}, StartProjectDlg::kNoAssignmentsError},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer is replaced before the dialog opens, since the template is fetched on opening and
    // later changes would not reach it.
    answerTemplate(c.assigned);
    // A refusal leaves the dialog open, so the previous round's is deleted here. In the first
    // round the pointer is null and nothing happens.
    delete dialog.data();
    openNew();
    ASSERT_TRUE(loaded());
    c.edit();
    // Read after the edit, so in the first case it holds three blanks. The field must keep exactly
    // those, neither trimmed nor filled with the template's name.
    QString const typed = details().mProjectName->text();
    showBoxes(c.name);
    dialog->mStartProjectOK->click();
    // No waiting is needed: the checks run inside the click, and the box has been shown and closed
    // by the time it returns.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, StartProjectDlg::kCannotCreateProject);
    EXPECT_EQ(asked[0].text, c.text);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(details().mProjectName->text(), typed);
    EXPECT_TRUE(dialog->mStartProjectOK->isEnabled());
    EXPECT_TRUE(dialog->StartProjectCancel->isEnabled());
    EXPECT_FALSE(dialog->isStartWaiting());
    asked.clear();
    // The boxes are answered without being shown again, so that opening the next round's dialog
    // starts from the usual state.
    ModalQuestion::SetDialogAnswerer(nullptr);
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
  }
  EXPECT_TRUE(starts().empty());
}

TEST_F(StartProjectDlgTest, ASubProjectCarriesItsParentAndItsDueDate)
{
  PTime due;
  due.setUTC(1900000000);
  openNew("All Departments~Sales", "P-77", 1900000000);
  ASSERT_TRUE(loaded());
  dialog->mStartProjectOK->click();
  ASSERT_TRUE(closed());
  ASSERT_EQ(starts().size(), 1u);
  // The exported text puts the value on the line after its name, so matching both together ties
  // "P-77" to this field and not to some other one.
  EXPECT_THAT(starts()[0].imported, HasSubstr("SmartStringValue SubProjectOf\n   Value P-77"));

  // A new project where there is no template is due with the parent.
  openNew("All Departments~Legal", "P-77", 1900000000);
  // Legal has no template to load, so loaded() would never come true here. The test waits for the
  // new-project button and then for the empty project it makes.
  ASSERT_TRUE(runEventsUntil([&] { return panel().mNewProjectTemplate->isEnabled(); }));
  panel().newProjectTemplateActivated();
  ASSERT_TRUE(runEventsUntil([&] { return panel().getProject() && details().isEnabled(); }));
  // Compared in whole minutes, because the date field need not keep seconds. 1900000000 / 60 is
  // 31666666 with 40 seconds over, and a date cut to 1899999960 gives the same 31666666.
  EXPECT_EQ(details().getDueDate().getUTC() / 60, due.getUTC() / 60);
}

TEST_F(StartProjectDlgTest, ContactsGoIntoOneRequestAndNameTheCaption)
{
  // One name among six contacts is not shown and the caption gives the number, whereas one name
  // among two is shown, as the second case below has it.
  startWithContacts({{"c1", "Ann"}, {"c2", ""}, {"c3", ""}, {"c4", ""}, {"c5", ""}, {"c6", ""}});
  EXPECT_EQ(dialog->windowTitle(), "Start Project for 6 Contacts");
  ASSERT_TRUE(loaded());
  dialog->mStartProjectOK->click();
  ASSERT_TRUE(closed());
  std::vector<WorkflowCentreStandIn::Put> const sent = starts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_THAT(WorkflowCentreStandIn::OwnPairs(sent[0].query),
              HasSubstr("&function=addProjects&contactParameterType=client"));
  for (char const* id : {"c1", "c2", "c3", "c4", "c5", "c6"})
    EXPECT_THAT(sent[0].imported, HasSubstr(id));
  // The page hears the number of projects, not of requests: one request for six contacts gives a
  // single entry of 6.
  EXPECT_EQ(page->started, (std::vector<quintptr>{6}));

  struct Case
  {
    std::vector<std::pair<char const*, char const*>> contacts;
    std::vector<std::string> captions;
  };
  // Two named contacts may appear in either order, since the map promises none, so that case
  // accepts both captions.
  std::vector<Case> const cases = {
    {{{"c1", "Ann"}}, {"Start Project for 'Ann'"}},
    {{{"c1", "Ann"}, {"c2", ""}}, {"Start Project for 'Ann'"}},
    {{{"c1", "A"}, {"c2", "B"}}, {"Start Project for 'A', 'B'", "Start Project for 'B', 'A'"}},
    {{{"c1", ""}, {"c2", ""}}, {"Start Project for 2 Contacts"}},
  };
  for (Case const& c : cases) {
    auto* const map = new XString2XStringMap(127);
    for (auto const& [id, name] : c.contacts)
      map->setAt(id, name);
    StartProjectDlg::StartProjectsFor(inbox(), map, "");
    // The static call hands nothing back, so the dialog is looked up among the top-level windows
    // by its object name.
    dialog = qobject_cast<StartProjectDlg*>(QtObjectFinder::FindTopLevelWidget(StartProjectDlg::kStartProjectDlg));
    ASSERT_TRUE(dialog);
    EXPECT_THAT(c.captions, ::testing::Contains(dialog->windowTitle().toStdString()));
    // It must be gone before the next round, because a second opening would merely raise this one
    // and keep its caption.
    delete dialog.data();
  }
}

TEST_F(StartProjectDlgTest, WithoutContactsNoPrimariesGoAndAnAnswerWithoutANumberCountsOne)
{
  openNew();
  ASSERT_TRUE(loaded());
  dialog->mStartProjectOK->click();
  ASSERT_TRUE(closed());
  ASSERT_EQ(starts().size(), 1u);
  EXPECT_THAT(starts()[0].query, ::testing::Not(HasSubstr("contactParameterType")));
  // The shortened word matches "Primary" as well as "Primaries", so neither form may appear in the
  // project sent.
  EXPECT_THAT(starts()[0].imported, ::testing::Not(HasSubstr("Primar")));
  EXPECT_EQ(page->started, (std::vector<quintptr>{1}));

  // "NumProjects" missing or not a number: the one project was started all the same.
  openNew();
  ASSERT_TRUE(loaded());
  // An empty string here means that the attribute is not set at all. Both answers are posted
  // before any event is processed, so the second reaches the dialog before the first has led to
  // its deletion, and each counts as 1.
  for (char const* number : {"", "many"}) {
    auto* const answer = new QtAVevent(StartProjectDlg::kProjectStartedEvent);
    if (*number)
      answer->setAttributeValue(StartProjectMessage::kNumProjects, number);
    QCoreApplication::postEvent(dialog, answer);
  }
  ASSERT_TRUE(closed());
  EXPECT_EQ(page->started, (std::vector<quintptr>{1, 1}));
}

TEST_F(StartProjectDlgTest, ARefusedStartIsToldAndTheDialogStaysWithItsInput)
{
  centre.refuse("addProject", "Project limit reached");
  openNew();
  ASSERT_TRUE(loaded());
  details().mProjectName->setText(QStringLiteral("Intake for Jones"));
  showBoxes("refused");
  dialog->mStartProjectOK->click();
  // Unlike the checks before a start, the refusal comes back from the centre through the outbox,
  // so the test has to wait for the box.
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, StartProjectDlg::kCannotCreateProject);
  EXPECT_THAT(asked[0].text, HasSubstr("Project limit reached"));
  EXPECT_TRUE(dialog->mStartProjectOK->isEnabled());
  EXPECT_TRUE(dialog->StartProjectCancel->isEnabled());
  EXPECT_EQ(details().mProjectName->text(), "Intake for Jones");
  EXPECT_FALSE(dialog->isStartWaiting());
  EXPECT_TRUE(page->started.empty());

  // An error without text, and the template load's error, are told in clear boxes too.
  asked.clear();
  // The empty message must not lead to an empty box: the dialog has to supply words of its own.
  QCoreApplication::postEvent(dialog, new QtErrorEvent("", StartProjectDlg::kStartErrorEvent));
  // The load error goes to the selection panel, not to the dialog, and still has to end in a box.
  QCoreApplication::postEvent(&panel(), new QtErrorEvent("Template is gone", LoadTemplateMessage::kLoadFailedEvent));
  ASSERT_TRUE(runEventsUntil([&] { return asked.size() == 2; }));
  EXPECT_EQ(asked[0].caption, StartProjectDlg::kCannotCreateProject);
  EXPECT_FALSE(asked[0].text.empty());
  EXPECT_EQ(asked[1].caption, StartProjectDlg::kCannotDisplayTemplateData);
  EXPECT_EQ(asked[1].text, "Template is gone");
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(StartProjectDlgTest, AnotherTemplateAfterEditsAsksAndEachAnswerGoesItsWay)
{
  serveTemplates([] {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject> const departments = child(root, VedureraZeraruv::kDepartments);
    xcptref<SmartObject> const salesTemplates = child(child(departments, "Sales"), TemplateSelectionPanel::kTemplates);
    summary(salesTemplates, "Intake", "Intake");
    summary(salesTemplates, "Renewal", "Renewal");
    return root;
  });
  struct Case
  {
    char const* name;
    int button;  // 0 Yes, 1 No, 2 Cancel
    bool loadsOther;
    size_t startsSent;
  };
  std::vector<Case> const cases = {
    {"cancel", 2, false, 0},
    {"no", 1, true, 0},
    {"yes", 0, false, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    delete dialog.data();
    // With two templates in Sales the saved name decides which one opens. It is set in each round,
    // as the round before may have moved on to "Renewal", and loaded() waits for "Intake".
    VedureraZeraruv::SaveTemplateName(session, "jo", "Intake");
    openNew();
    ASSERT_TRUE(loaded());
    details().mProjectName->setText(QStringLiteral("Intake for Max"));
    // The centre keeps its records from the earlier rounds, so each round compares with the counts
    // taken here.
    size_t const loadsBefore = centre.queriesFor("getProjectTemplate").size();
    size_t const startsBefore = starts().size();
    asked.clear();
    // The answer goes by button number, and a box without button texts of its own gets the first
    // button.
    ModalQuestion::SetAnswerer([this, &c](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::NoButton, question.buttonTexts.isEmpty() ? 0 : c.button, {}};
    });
    QComboBox* const templates = panel().mTemplateComboBox;
    templates->setCurrentIndex(templates->findText(QStringLiteral("Renewal")));
    // Setting the index in code does not make a QComboBox emit activated, which is kept for the
    // user's choice, so the slot is called directly.
    panel().templateComboBoxActivated(QStringLiteral("Renewal"));
    ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
    EXPECT_EQ(asked[0].caption, "Project has been modified ");
    if (c.startsSent > 0) {
      // The centre records the start before the page hears of it, so both are awaited.
      ASSERT_TRUE(runEventsUntil([&] { return starts().size() == startsBefore + 1 && !page->started.empty(); }));
      EXPECT_THAT(starts().back().imported, HasSubstr("Intake for Max"));
      EXPECT_TRUE(dialog) << "the member goes on with another project";
      EXPECT_TRUE(dialog->mStartProjectOK->isEnabled());
    } else {
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(starts().size(), startsBefore);
    }
    // For "yes" neither branch runs: false in loadsOther means that the test makes no claim about
    // a load, not that none may happen.
    if (c.loadsOther) {
      EXPECT_TRUE(runEventsUntil([&] { return centre.queriesFor("getProjectTemplate").size() > loadsBefore; }));
    } else if (c.button == 2) {
      EXPECT_NE(templates->currentText(), QStringLiteral("Renewal")) << "the template box goes back";
      EXPECT_EQ(details().mProjectName->text(), "Intake for Max");
    }
    ASSERT_TRUE(dialog);
  }
}

// ---- Opening ----

TEST_F(StartProjectDlgTest, ASecondOpeningOnlyRaisesTheFirstAndAGivenProjectCanAlwaysStart)
{
  xcptref<WorkflowProject> const built = project("Built elsewhere");
  {
    // The block ends the transaction before the project is handed over, so the dialog is given it
    // with its task already in place.
    SmartTransaction adding(session);
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName("Review");
    modify(task)->assignToIndividual("jo", nullptr, nullptr);
    modify(modify(built)->getTasksNoFail())->addChild("T1", task);
  }
  // At this address a start from a template has its OK button disabled, so the button being
  // enabled below is due to the given project.
  VedureraZeraruv::SaveTemplateAddress(session, "jo", "All Departments");
  StartProjectDlg::StartProjectWith(inbox(), built);
  dialog = qobject_cast<StartProjectDlg*>(QtObjectFinder::FindTopLevelWidget(StartProjectDlg::kStartProjectDlg));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(details().mProjectName->text(), "Built elsewhere");
  EXPECT_TRUE(dialog->mStartProjectOK->isEnabled()) << "a given project needs no location";
  EXPECT_TRUE(details().isEnabled());
  EXPECT_FALSE(panel().mLocationComboBox->isEnabled());

  // Neither the contacts (deleted, not leaked) nor another project reach the open dialog.
  auto* const contacts = new XString2XStringMap(127);
  contacts->setAt("c1", "Ann");
  StartProjectDlg::StartProjectsFor(inbox(), contacts, "client");
  StartProjectDlg::StartProjectWith(inbox(), project("Other"));
  QCoreApplication::sendPostedEvents();
  QList<StartProjectDlg*> open;
  // Looks at every top-level window instead of searching by name, since a search that stops at the
  // first match would miss a second dialog.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* const start = qobject_cast<StartProjectDlg*>(top))
      open << start;
  EXPECT_EQ(open, (QList<StartProjectDlg*>{dialog.data()}));
  EXPECT_EQ(dialog->windowTitle(), "Start Project");
  EXPECT_EQ(details().mProjectName->text(), "Built elsewhere");

  dialog->mStartProjectOK->click();
  ASSERT_TRUE(closed());
  ASSERT_EQ(starts().size(), 1u);
  // No department was chosen, so the request carries this flag to say where the project belongs.
  EXPECT_THAT(starts()[0].query, HasSubstr("startInUsersDept=1"));
}

// ---- Closing ----

TEST_F(StartProjectDlgTest, ClosingWithoutAStartDeletesThePendingProjects)
{
  openNew();
  ASSERT_TRUE(loaded());
  dialog->StartProjectCancel->click();
  ASSERT_TRUE(closed());
  // The dialog is gone before the delete request has reached the centre, so this has to be awaited
  // separately.
  ASSERT_TRUE(runEventsUntil([&] { return pendingDeletes() == 1; }));
  EXPECT_TRUE(asked.empty()) << "an untouched template is no modified project";
  EXPECT_TRUE(starts().empty());

  // Escape closes it the same way.
  openNew();
  ASSERT_TRUE(loaded());
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(closed());
  ASSERT_TRUE(runEventsUntil([&] { return pendingDeletes() == 2; }));
}

TEST_F(StartProjectDlgTest, EscapeDuringAStartDoesNothingAndClosingThenKeepsThePendingProjects)
{
  // The centre receives the start but its answer is held back, which keeps the dialog waiting for
  // as long as the test needs.
  centre.service().on(WorkflowCentreStandIn::kExpert, "addProject",
                      held.handler("200 OK FirstTaskID: 000000501 ProjectID: 1001"));
  openNew();
  ASSERT_TRUE(loaded());
  details().mProjectName->setText(QStringLiteral("Intake for Lee"));
  dialog->mStartProjectOK->click();
  ASSERT_TRUE(runEventsUntil([&] { return held.hasArrived(); }));
  QTest::keyClick(dialog, Qt::Key_Escape);
  dialog->close();
  // Had Escape or close() ended the dialog, its deferred deletion would be carried out here and
  // the next check would find a null pointer.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());

  // The workflow skill set closes it while the start is under way, the member declining to start
  // the project again: the start goes on unheard, and the pending projects stay for it.
  ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::No, 1, {}}; });
  // This way of closing works even during a start, where Escape and close() are ignored.
  EXPECT_TRUE(dialog->rejectDlg());
  ASSERT_TRUE(closed());
  // Released after the dialog is destroyed, so the answer arrives with nobody left to hear it and
  // must do no harm.
  held.release();
  ASSERT_TRUE(outboxEmpty());
  EXPECT_EQ(centre.service().requestsFor("addProject").size(), 1u);
  EXPECT_EQ(pendingDeletes(), 0u);
  EXPECT_TRUE(page->started.empty());
}

TEST_F(StartProjectDlgTest, YesToTheModificationQuestionStartsTheProjectRetriedAfterADroppedConnection)
{
  auto const retry = VeskserverCommThread::kRetryInterval;
  // The interval is static and shared by all connections. It is shortened so that the retry comes
  // within the test's waiting time, and the old value is put back afterwards.
  VeskserverCommThread::kRetryInterval = std::chrono::milliseconds(20);
  openNew();
  ASSERT_TRUE(loaded());
  details().mProjectName->setText(QStringLiteral("Intake for Kim"));
  std::atomic<int> dropped{0};
  centre.service().dropAnswersWhen([&dropped](ServiceStandIn::Request const& request) {
    return request.query.find("function=addProject") != std::string::npos && dropped++ == 0;
  });
  asked.clear();
  // Yes: start the modified project and close.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Yes, 0, {}};
  });
  dialog->StartProjectCancel->click();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].caption, "Project has been modified ");
  ASSERT_TRUE(closed());
  // At least one, not exactly one: the centre may have recorded the start whose answer was lost as
  // well as the retry.
  ASSERT_TRUE(runEventsUntil([&] { return starts().size() >= 1 && Outbox::Get().getOutboxRef()->getNumChildren() == 0; }));
  // The handler refers to the local counter, so it is taken away before the counter goes out of
  // scope.
  centre.service().dropAnswersWhen(nullptr);
  VeskserverCommThread::kRetryInterval = retry;
  EXPECT_GE(centre.service().requestsFor("addProject").size(), 2u) << "the start was tried again after the lost answer";
  EXPECT_THAT(starts().back().imported, HasSubstr("Intake for Kim"));
  EXPECT_EQ(pendingDeletes(), 0u);
  EXPECT_TRUE(page->started.empty()) << "a closed dialog hears no answer";
}

TEST_F(StartProjectDlgTest, HelpOpensTheStartPageOfTheWorkflowOrTheContactManager)
{
  for (bool const workflow : {true, false}) {
    SCOPED_TRACE(workflow ? "workflow" : "contacts");
    // Set before the dialog is made, so that the dialog is built with the value of this round.
    DigitalFileDlg::ProjectInfo::MallowProjectEditing = workflow;
    openNew();
    EXPECT_EQ(details().isVisibleTo(dialog), workflow) << "without project editing the details stay hidden";
    // This string hides the fixture's page of the same name until the end of the round. No
    // template has to be loaded first, as help does not depend on one.
    std::string const page = helpPageOpenedBy([&] { dialog->mHelpButton->click(); });
    // Only the end of the address is compared, since what comes before the path depends on the
    // server the test runs against.
    EXPECT_TRUE(QString::fromStdString(page).endsWith(workflow ? "/Vesk/help/VedureraZeraruv/startProjectScreen.html"
                                                               : "/Vesk/help/RuzizorEdezivu/startProjectScreen.html"))
      << page;
    delete dialog.data();
  }
}

} // namespace
