// The exam scheduler against a real Marlobase2, the real outbox worker and the stand-ins of the post
// office, the workflow centre and the contact centre: its two pages, the exam list, the dates, the
// participants task item, the projects the workflow centre is asked to create (tasks, actions,
// primaries, related files) for one and three students, the tip after the last confirmation, and the
// mended cases (students by identifier, Finish again after an error, no exam, bad and late answers).
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"

#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistants/collaboration/pages/AddRemoveContactsPanel.h"
#include "assistants/collaboration/pages/ParticipantSelection.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/ExamFormer.h"
#include "assistants/education/panel/educationWizardPanel.h"
#include "controls/LegacyListBox.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "assistants/education/wizards/ExamSchedulerWizard.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "objects/model/SmartIterator.h"
#include "officedata/contacts/Contact.h"
#include "skillsdk/VesktipDlg.h"
#include "tests/support/ResourceCentreStandIn.h"
#include "tests/support/TestFolder.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{

// One form generator: the data it was made for and the texts of the files it wrote, in order.
struct Generation
{
  // For a student's form this is his contact identifier, by which the schedule test finds it
  // again.
  std::string data;
  std::vector<std::string> texts;
};

// The scheduler with its form generators recorded (into a list that outlives it).
class RecordingScheduler : public ExamSchedulerWizard
{
public:
  // Starts without an exam node, since the exam is picked later from the combo box.
  explicit RecordingScheduler(std::deque<Generation>& generations)
    : ExamSchedulerWizard(xcptref<SmartObject>()), generations(generations)
  {
  }

  // Refers to the fixture's list because the scheduler deletes itself on closing, while the tests
  // still read the records afterwards.
  std::deque<Generation>& generations;
  using ExamSchedulerWizard::setAfterActionForTask;
  using ExamSchedulerWizard::studentsFolder;

protected:
  class RecordingFormer : public ExamFormer
  {
  public:
    RecordingFormer(xcptref<SmartObject> exam, char const* data, PTime& reference, PTime const& due,
                    Generation& into)
      : ExamFormer(exam, data, reference, due), into(into)
    {
    }
    // Notes the text first and then writes the file as usual, so the attached file and the
    // recorded text can be compared by size and digest.
    XString writeReportFile(char const* prefix, char const* suffix, char const* extension,
                            XString const& text) override
    {
      into.texts.emplace_back(text.getConst());
      return ExamFormer::writeReportFile(prefix, suffix, extension, text);
    }
    // Stays valid while more generations are added, because a deque does not move its elements on
    // push_back; a vector could.
    Generation& into;
  };

  ExamFormer* newFormer(xcptref<SmartObject> exam, char const* data, PTime& reference, PTime const& due) override
  {
    // The data may be null, which a std::string must not be built from.
    generations.push_back({data ? data : "", {}});
    // No pointer is kept here, so the former belongs to the caller.
    return new RecordingFormer(exam, data, reference, due, generations.back());
  }
};

// One exam of jo's custom data.
struct ExamSpec
{
  char const* name;
  // Zero hours or minutes are not stored at all; with both zero the exam has no time limit.
  uint16_t hours;
  uint16_t minutes;
  bool showsScore;
};

// A project as the workflow centre was asked to create it, with the request's primaries.
struct Created
{
  // "addProject" for the teacher's results project, "addProjects" for that of a student.
  std::string function;
  xcptref<SmartObject> project;
  // Each identifier ends in a line break, as in "c2\n"; empty for the results project, whose
  // request has no such list.
  std::string primary;
};

std::string sha256(std::string const& bytes)
{
  // Hexadecimal in lower case, the form in which the digest stored in the action is compared.
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

std::vector<xcptref<SmartObject>> childrenOf(xcptref<SmartObject> const& node)
{
  std::vector<xcptref<SmartObject>> all;
  // A missing node counts as one without children, so callers need not check before they walk.
  if (node)
    for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();)
      all.push_back(it.next(nullptr));
  return all;
}

std::vector<xcptref<WorkflowTask>> tasksOf(xcptref<SmartObject> const& project)
{
  std::vector<xcptref<WorkflowTask>> tasks;
  // Tasks keep their child order, on which the index checks of the tests rely.
  for (xcptref<SmartObject> const& task : childrenOf(project->getChildWithName(WorkflowProject::kTasks)))
    tasks.emplace_back(task);
  return tasks;
}

std::vector<xcptref<Action>> actionsOf(xcptref<WorkflowTask> const& task)
{
  std::vector<xcptref<Action>> actions;
  for (xcptref<SmartObject> const& action : childrenOf(task->getChildWithName(WorkflowTask::kActions)))
    actions.emplace_back(action);
  return actions;
}

// "type/start@yyyymmddhhmmss" for an action started on a time, "type/start" otherwise.
std::string actionText(xcptref<Action> const& action)
{
  // Without a time the text is short, as "2/5"; the time is read only for a start at a set time,
  // where it belongs to the action.
  std::string text = std::to_string(action->getActionType()) + "/" + std::to_string(action->getStartTime());
  if (action->getStartTime() == Action::kOn)
    text += "@" + std::to_string(action->getOnValues().getDateTime());
  return text;
}

std::vector<std::string> actionTexts(xcptref<WorkflowTask> const& task)
{
  std::vector<std::string> texts;
  for (xcptref<Action> const& action : actionsOf(task))
    texts.push_back(actionText(action));
  return texts;
}

// The contact identifier of the action's transfer assignee; empty without one.
std::string transferTarget(xcptref<Action> const& action)
{
  xcptref<SmartObject> const assignee = action->getChildWithName(Action::kTransferAssignee);
  return assignee ? assignee->getXString(AnyContactAssignee::kContactID, "").getConst() : std::string();
}

// The contact identifier that the task's closing notice goes to; empty without one.
std::string closingRecipient(xcptref<WorkflowTask> const& task)
{
  // The first action that closes the task decides; later ones are not looked at.
  for (xcptref<Action> const& action : actionsOf(task))
    if (action->getUint8(Action::kTransferChangeStatus, 0) == WorkflowTask::kClosed)
      return action->getDeliveryContactText().getConst();
  return std::string();
}

class ExamSchedulerTest : public AssistantWalkTest
{
protected:
  // Monday 10 June 2024.
  static constexpr uint32_t kExamDay = 20240610;

  void SetUp() override
  {
    AssistantWalkTest::SetUp();
    // A fixed seed keeps the drawn keys the same from run to run.
    ExamFormer::SeedRandom(7);
    // The templates are copied into a folder of the test, so it does not work on the data folder
    // itself.
    plugins = TestFolder::make("PersonalAssistants");
    QDir().mkpath(QString::fromStdString(plugins + "/education"));
    QDir const data(QStringLiteral(EDUCATION_DATA_PATH "/education"));
    for (QString const& file : data.entryList(QDir::Files))
      QFile::copy(data.filePath(file), QString::fromStdString(plugins + "/education/") + file);
    // Must be set before the scheduler makes its first form, which needs these templates.
    PersonalAssistantPlugins::SetPluginsPath(plugins.c_str());
    // A second Ann Baker, no member, whom only her identifier tells from the first.
    person("c4", "Ann", "Baker", "", "Client");
    fillResourceCache();
    account("c1");
    // Without an answerer a modal dialog would wait for a user and stop the test. Each is noted by
    // its title, a tip also by its option name, and then accepted.
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      std::string shown = dialog.windowTitle().toStdString();
      if (auto* const tip = qobject_cast<VesktipDlg*>(&dialog))
        shown += std::string(" / ") + tip->getOptionName().getConst();
      dialogs.push_back(shown);
      dialog.accept();
    });
  }

  void TearDown() override
  {
    // The scheduler may already have deleted itself; the guarded pointer is then null and deleting
    // null does nothing.
    delete wizard.data();
    // Delivers deletions still posted now, while the resource cache they might touch is still
    // there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (ResourceCache::IsInitialized())
      ResourceCache::DestroyPrimary();
    // The path is shared by the whole process, so it must not keep pointing at this test's folder.
    PersonalAssistantPlugins::SetPluginsPath("");
    AssistantWalkTest::TearDown();
  }

  // jo's resource cache: jo is the contact c1.
  void fillResourceCache()
  {
    // Exported once and captured by value, because the handler runs after this method has
    // returned.
    std::string const office = exportOf(&ResourceCentreTrees::taxOffice);
    postOffice.on("getResourceCache",
                  [office](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(office); });
    ResourceCache::InitializePrimary(session, "jo");
    DeliverToJo(postOffice, xcptref<Message>(new GetResourcesMessage()), "jo");
    // Later steps read the cache, so set-up waits until its data has come in through the event
    // loop.
    ASSERT_TRUE(runEventsUntil([] { return ResourceCache::Get().hasData(); }));
  }

  void account(char const* yourContactID)
  {
    std::string const info = exportOf([yourContactID] {
      xcptref<AccountInfo> const made(new AccountInfo());
      modify(made)->setYourContactID(yourContactID);
      return xcptref<SmartObject>(made);
    });
    postOffice.on("getAccountInfo", [info](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(info); });
    // The new answer is registered first; the account info already held is then dropped, so that
    // it is fetched again and brings this contact.
    inbox().invalidateAccountInfo();
    ASSERT_TRUE(runEventsUntil([] { return !VedureraZeraruvInbox::Get().getAccountInfo().isNull(); }));
  }

  // jo's contact c1 with these exams in its custom data, each of one section of two questions.
  void storeExams(std::vector<ExamSpec> const& exams)
  {
    // Replaces the stored contact as a whole, so a second call would not add to the exams of the
    // first. Call it before open(), which asks for the list.
    contacts.putContact("c1", exportOf([&] {
                          xcptref<Contact> const contact = sampleContact("c1");
                          modify(contact)->setFirstName("Jo");
                          modify(contact)->setLastName("Member");
                          modify(contact)->setMember("jo");
                          for (ExamSpec const& spec : exams) {
                            xcptref<SmartObject> const exam(new SmartObject());
                            if (spec.hours)
                              modify(exam)->setValue(Exam::kTimeHours, spec.hours);
                            if (spec.minutes)
                              modify(exam)->setValue(Exam::kTimeMinutes, spec.minutes);
                            // An empty node without a value: the exam shows its score because the
                            // child is there.
                            if (spec.showsScore)
                              modify(exam)->addChild(Exam::kResultsScore, xcptref<SmartObject>(new SmartObject()));
                            addSection(exam);
                            // The exam's name is the last part of its path and so becomes a node
                            // name, which decides its place in the list.
                            std::string const path = std::string("CustomData~PAplugins~Education~Exams~") + spec.name;
                            modify(contact)->setNode(path.c_str(), exam);
                          }
                          return xcptref<SmartObject>(contact);
                        }));
  }

  // Both questions are drawn and both fit on one page, so each exam has a single page of
  // questions.
  static void addSection(xcptref<SmartObject> const& exam)
  {
    xcptref<SmartObject> const pool(new SmartObject());
    modify(pool)->setValue(QuestionPool::kPoolName, "Basics");
    modify(pool)->setValue(QuestionPool::kQuestionsFromPool, uint16_t(2));
    modify(pool)->setValue(QuestionPool::kQuestionsDefaultWeight, uint16_t(5));
    modify(pool)->setValue(QuestionPool::kQuestionsPerPage, uint16_t(2));
    for (char const* text : {"Is water wet?", "Is fire cold?"}) {
      xcptref<SmartObject> const question(new SmartObject());
      modify(question)->setValue(Question::kQuestionText, text);
      modify(question)->setValue(Question::kWeight, uint16_t(5));
      modify(question)->setValue(Question::kCorrectAnswer, "Yes");
      xcptref<SmartObject> const answers(new SmartObject());
      // Asking for a free name each time keeps the second answer from overwriting the first.
      for (char const* answer : {"Yes", "No"})
        modify(answers)->setValue(modify(answers)->getUniqueChildName(Question::kAnswerBaseName), answer);
      modify(question)->addChild(Question::kAnswers, answers);
      QuestionPool::AddQuestion(pool, question);
    }
    Exam::AddPool(exam, pool);
  }

  // A new scheduler, initialised and shown, once its exam list arrived (unless told not to wait).
  void open(bool waitForList = true)
  {
    // Not deleted here: the scheduler deletes itself when closed, and TearDown takes care of one
    // that is still open.
    wizard = new RecordingScheduler(recorded);
    wizard->initialize();
    wizard->show();
    if (waitForList) {
      // The combo box holds this placeholder until the list arrives. With a held outbox that never
      // happens, which is why a caller can choose not to wait.
      ASSERT_TRUE(runEventsUntil([&] { return wizard->mExamCombo->currentText() != "syncing with server..."; }));
    }
  }

  // Finish, then the boxes it showed once one did.
  std::vector<std::string> finishShowing()
  {
    // Boxes left from earlier steps would end the wait at once, so they are taken away first.
    takeBoxes();
    wizard->finishButton()->click();
    EXPECT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
    return takeBoxes();
  }

  QStringList examsListed() const
  {
    QStringList names;
    for (int i = 0; i < wizard->mExamCombo->count(); ++i)
      names << wizard->mExamCombo->itemText(i);
    return names;
  }

  AddRemoveContactsPanel* studentsPage() const { return wizard->findChild<AddRemoveContactsPanel*>(); }

  // On page 2 with these students chosen.
  void chooseStudents(std::vector<xcptref<SmartObject>> const& students)
  {
    // Next is pressed only from page 1; on page 2 there is nothing further to go to.
    if (wizard->currentPage() != wizard->mPage2)
      wizard->nextButton()->click();
    ASSERT_EQ(wizard->currentPage(), wizard->mPage2);
    xcptref<SmartObject> selection;
    {
      // The block ends the transaction before the finished selection is given to the panel.
      SmartTransaction making(session);
      selection = xcptref<SmartObject>(new SmartObject());
      for (xcptref<SmartObject> const& student : students)
        modify(selection)->addChild(xcptref<ContactSummary>(student)->getContactID().getConst(), student);
    }
    studentsPage()->existingResourceSelected(selection);
  }

  xcptref<SmartObject> annToo() { return summaryOf("c4", "Ann", "Baker", ""); }

  // The exam at 9:00 on the exam day.
  void startAtNine(char const* exam)
  {
    wizard->mExamCombo->setCurrentText(QString::fromLatin1(exam));
    wizard->mSpecificStartDate->setDate(QtDateEdit::GetFromYMD(kExamDay));
    // The time is one number read as hhmmss, so 90000 is 9:00:00.
    wizard->mSpecificStartTime->setHHMMSS(90000);
  }

  // Every project the centre was asked to create so far, in order.
  std::vector<Created> created() const
  {
    std::vector<Created> all;
    // Follows the order in which the requests came in, which the tests use to show that the
    // results project goes first.
    for (WorkflowCentreStandIn::Put const& put : centre.puts()) {
      if (put.function != "addProject" && put.function != "addProjects")
        continue;
      xcptref<SmartObject> const body = imported(put.imported);
      if (!body)
        continue;
      // Here the body is the project itself; the other request wraps the project together with its
      // primaries, so it is unpacked below.
      if (put.function == "addProject") {
        all.push_back({put.function, body, ""});
        continue;
      }
      all.push_back({put.function, body->getChildWithName(WorkflowProject::GetType()),
                     body->getXString(WorkflowProject::kPrimary, "").getConst()});
    }
    return all;
  }

  size_t createdCount(char const* function) const { return centre.putsFor(function).size(); }

  bool closed()
  {
    return runEventsUntil([&] {
      // The scheduler closes with a deferred deletion, which is delivered by hand on each round so
      // that the pointer can turn null.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return wizard.isNull();
    });
  }

  std::string plugins;
  std::vector<std::string> dialogs;
  // A deque because each recording former holds a reference to its own entry while more are added.
  std::deque<Generation> recorded;
  // Turns null when the scheduler deletes itself, which closed() waits for.
  QPointer<RecordingScheduler> wizard;
};

TEST_F(ExamSchedulerTest, BothPagesShowTheirTextsAndTheExamsOfTheMember)
{
  storeExams({{"Midterm", 1, 30, true}, {"Final", 0, 0, false}});
  open();
  EXPECT_EQ(wizard->windowTitle(), "Exam Scheduler Assistant");
  EXPECT_EQ(wizard->title(wizard->mPage1), "Step 1 of 2");
  EXPECT_EQ(wizard->title(wizard->mPage2), "Step 2 of 2");
  // Midterm was stored first, yet Final leads: the list follows the order of the child names.
  EXPECT_EQ(examsListed(), (QStringList{"Final", "Midterm"})) << "in the order of the list's children";
  EXPECT_FALSE(wizard->helpButton()->isVisible());
  EXPECT_TRUE(wizard->mSpecificDateTimeRadioButton->isChecked());
  EXPECT_TRUE(wizard->mSpecificStartDate->isEnabled());
  // Only the fields of the chosen kind of start can be edited; the clicks below swap the two
  // groups and back.
  EXPECT_FALSE(wizard->mStartAfterDate->isEnabled());
  EXPECT_FALSE(wizard->mStartBeforeTime->isEnabled());
  EXPECT_THAT(wizard->mStartAfterDate->whatsThis().toStdString(),
              HasSubstr("Enter the between due date and time to start the exam."));
  EXPECT_GE(wizard->width(), 602);
  EXPECT_GE(wizard->height(), 480);
  saveScreenshot(*wizard, "exam-scheduler-page1");

  wizard->mAnytimeDateTimeRadioButton->click();
  EXPECT_FALSE(wizard->mSpecificStartTime->isEnabled());
  EXPECT_TRUE(wizard->mStartAfterDate->isEnabled());
  EXPECT_TRUE(wizard->mStartBeforeTime->isEnabled());
  wizard->mSpecificDateTimeRadioButton->click();
  EXPECT_TRUE(wizard->mSpecificStartTime->isEnabled());
  EXPECT_FALSE(wizard->mStartBeforeDate->isEnabled());

  chooseStudents({ann(), carl()});
  EXPECT_EQ(wizard->mContactsPlaceholder->title(), "Participants Task");
  EXPECT_TRUE(wizard->finishEnabled(wizard->mPage2));
  saveScreenshot(*wizard, "exam-scheduler-page2");
}

TEST_F(ExamSchedulerTest, GoingBackAndOnKeepsOneParticipantsTaskItem)
{
  storeExams({{"Midterm", 0, 45, false}});
  open();
  chooseStudents({ann()});
  // Taken on the first visit and asked again after the moves, so a page rebuilt on the way would
  // be noticed.
  AddRemoveContactsPanel* const page = studentsPage();
  wizard->backButton()->click();
  wizard->nextButton()->click();
  wizard->backButton()->click();
  wizard->nextButton()->click();
  // The students chosen before stay: the page still has the first item.
  EXPECT_EQ(page->getContactCount(), 1);
  EXPECT_FALSE(page->isTaskListEmpty());
  // Held only now, as the exam list had to arrive first. Requests made from here on stay in the
  // queue, where they can be counted.
  holdOutbox();
  startAtNine("Midterm");
  wizard->finishButton()->click();
  EXPECT_FALSE(wizard->finishEnabled(wizard->mPage2));
  EXPECT_EQ(queuedStarts().size(), 1u) << "the results project alone, before its confirmation";

  // The after-delay action, which the scheduling itself does not use, waits for the exam's length.
  xcptref<WorkflowTask> task;
  {
    SmartTransaction making(session);
    task = xcptref<WorkflowTask>(new WorkflowTask());
  }
  // Called directly, since no button leads to it; the exam chosen above supplies the length.
  wizard->setAfterActionForTask(task);
  SmartTransaction reading(session);
  std::vector<xcptref<Action>> const actions = actionsOf(task);
  ASSERT_EQ(actions.size(), 1u);
  uint32_t count = 0;
  uint32_t unit = 0;
  XString time;
  actions[0]->getAfterValues(count, unit, time);
  EXPECT_EQ(actionText(actions[0]), "5/1");
  // Zero hours and 45 minutes give a single delay of 45 in minutes.
  EXPECT_EQ(count, 45u);
  EXPECT_EQ(unit, 1u) << "minutes";
  EXPECT_EQ(actions[0]->getUint8(Action::kTransferChangeStatus, 0), WorkflowTask::kClosed);
  // The task is closed but passed to nobody.
  EXPECT_FALSE(actions[0]->getChildWithName(Action::kTransferAssignee));
  xcptref<ProgressNote> const note(actions[0]->getChildWithName(Action::kTransferNote));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->getAddedBy(), "jo");
  EXPECT_TRUE(task->hasBeenModified());
}

TEST_F(ExamSchedulerTest, TheEducationTabStartsTheScheduler)
{
  storeExams({{"Midterm", 0, 45, false}});
  educationWizardPanel panel(nullptr);
  panel.show();
  auto* const entries = panel.findChild<LegacyListBox*>("mWizards");
  ASSERT_NE(entries, nullptr);
  // Taken as the last entry; the text check below stops the test if another one has moved there.
  int const scheduler = entries->count() - 1;
  ASSERT_EQ(entries->text(scheduler), "Exam Scheduler");
  entries->setCurrentItem(scheduler);
  entries->setSelected(scheduler, true);
  panel.startWizard(SmartRef());
  QPointer<ExamSchedulerWizard> started;
  // The started wizard has no parent, so it is found among the top-level windows and not beneath
  // the panel.
  for (QWidget* const window : QApplication::topLevelWidgets())
    if (auto* const found = qobject_cast<ExamSchedulerWizard*>(window))
      started = found;
  ASSERT_TRUE(started);
  EXPECT_TRUE(started->isVisible());
  EXPECT_FALSE(started->parentWidget()) << "a window of its own";
  ASSERT_TRUE(runEventsUntil([&] { return started->mExamCombo->currentText() == "Midterm"; }));
  started->cancelButton()->click();
  ASSERT_TRUE(runEventsUntil([&] {
    // Runs the deferred deletion within the wait, so the wizard does not outlive the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return started.isNull();
  }));
}

// The projects of one scheduling: a timed exam for one student with the score shown, an untimed one
// for three without it, and one taken within a window of days. Of the three students, Ann Baker the
// member (c2) and Ann Baker the client (c4) share a name: each project carries its own student.
struct ScheduleCase
{
  char const* label;
  // True for a start at any time between two dates, false for one set time.
  bool window;
  uint16_t hours;
  uint16_t minutes;
  bool showsScore;
  int students;
  // Start and due times are written as yyyymmddhhmmss in one number.
  uint64_t start;
  // Start plus length for a set time; the end of the window otherwise.
  uint64_t due;
  // In child order; the task for viewing results is there only when the score is shown.
  std::vector<std::string> studentTasks;
};

// One test body serves the three cases; the differences between them are all in the parameters.
class ExamScheduleTable : public ExamSchedulerTest, public ::testing::WithParamInterface<ScheduleCase>
{
};

TEST_P(ExamScheduleTable, FinishCreatesTheResultsProjectThenOneProjectPerStudent)
{
  ScheduleCase const& c = GetParam();
  storeExams({{"Algebra", c.hours, c.minutes, c.showsScore}});
  open();
  wizard->mExamCombo->setCurrentText("Algebra");
  if (c.window) {
    wizard->mAnytimeDateTimeRadioButton->click();
    wizard->mStartAfterDate->setDate(QtDateEdit::GetFromYMD(kExamDay));
    wizard->mStartAfterTime->setHHMMSS(80000);
    wizard->mStartBeforeDate->setDate(QtDateEdit::GetFromYMD(20240612));
    wizard->mStartBeforeTime->setHHMMSS(170000);
  } else {
    startAtNine("Algebra");
  }
  std::vector<xcptref<SmartObject>> students{ann(), carl(), annToo()};
  // Keeps the first ones: one student is c2 alone, three are c2, c3 and c4.
  students.resize(size_t(c.students));
  chooseStudents(students);
  wizard->finishButton()->click();
  // The scheduler closes by itself only after the last confirmation, so this one wait covers the
  // whole chain of requests.
  ASSERT_TRUE(closed()) << "the scheduler closes after the last student's confirmation; boxes: "
                        << ::testing::PrintToString(takeBoxes());
  EXPECT_THAT(dialogs, ElementsAre("Exam Scheduled / EducationPA:Exam Scheduled")) << "the tip, once";
  EXPECT_THAT(takeBoxes(), IsEmpty());

  std::vector<Created> const projects = created();
  ASSERT_EQ(projects.size(), size_t(c.students) + 1);
  SmartTransaction reading(session);
  // For a due time of 10:30:00 this gives 10:31:00, so the transfers come after the grading at
  // 10:30:15.
  PTime oneMinuteLate;
  oneMinuteLate.setDateTime(c.due);
  oneMinuteLate.addMinutes(1);
  PTime graded;
  graded.setDateTime(c.due);
  graded.addSeconds(15);
  // In the first case "5/3@20240610103100" for the transfer and "2/3@20240610103015" for the
  // grading.
  std::string const transferAt = "5/3@" + std::to_string(oneMinuteLate.getDateTime());
  std::string const gradeAt = "2/3@" + std::to_string(graded.getDateTime());

  // The teacher's results project comes first, with the results report.
  Created const& results = projects[0];
  EXPECT_EQ(results.function, "addProject");
  xcptref<WorkflowProject> const resultsProject(results.project);
  EXPECT_EQ(resultsProject->getProjectName(), "Administer Algebra");
  EXPECT_EQ(resultsProject->getDueDate().getDateTime(), c.due);
  EXPECT_EQ(resultsProject->getXString(WorkflowProject::kProjectPrimary, "").getConst(), std::string("c1"));
  std::vector<xcptref<WorkflowTask>> const resultsTasks = tasksOf(results.project);
  ASSERT_EQ(resultsTasks.size(), 1u);
  EXPECT_EQ(resultsTasks[0]->getTaskName(), "Double-click here to view exam results");
  EXPECT_EQ(resultsTasks[0]->getDueDate().getDateTime(), c.due);
  PTime handedOver;
  handedOver.subtractDays(1);
  std::string const remindersAt = "5/3@" + std::to_string(handedOver.getDateTime());
  EXPECT_THAT(actionTexts(resultsTasks[0]), ElementsAre(remindersAt, transferAt, "2/5"))
    << "kind 9 at once, the transfer to the teacher's contact, the double-click";
  // The second action hands the task to c1, the contact of the teacher who schedules.
  EXPECT_EQ(transferTarget(actionsOf(resultsTasks[0])[1]), "c1");
  xcptref<SmartObject> const reports = results.project->getChildWithName(WorkflowProject::kRelatedItems);
  ASSERT_TRUE(reports);
  EXPECT_TRUE(reports->getChildWithName("ExamResults.csv"));
  EXPECT_TRUE(reports->getChildWithName("ExamAggregatedResults.html"));
  std::string const resultsID = "1001";

  // Then each student's, in the order of the list, from a generator of his own.
  std::vector<std::string> const ids{"c2", "c3", "c4"};
  ASSERT_EQ(wizard.isNull(), true);
  for (int k = 0; k < c.students; ++k) {
    SCOPED_TRACE(ids[size_t(k)]);
    // One further on, as index 0 is the results project.
    Created const& student = projects[size_t(k) + 1];
    EXPECT_EQ(student.function, "addProjects");
    EXPECT_EQ(student.primary, ids[size_t(k)] + "\n") << "the student alone is the primary";
    xcptref<WorkflowProject> const project(student.project);
    EXPECT_EQ(project->getProjectName(), "Algebra");
    EXPECT_EQ(project->getDueDate().getDateTime(), c.due);
    EXPECT_EQ(project->getXString(WorkflowProject::kSubProjectOf, "").getConst(), resultsID);
    std::vector<xcptref<WorkflowTask>> const tasks = tasksOf(student.project);
    std::vector<std::string> names;
    for (xcptref<WorkflowTask> const& task : tasks)
      names.push_back(task->getTaskName().getConst());
    ASSERT_THAT(names, ElementsAreArray(c.studentTasks));
    EXPECT_EQ(tasks[0]->getDueDate().getDateTime(), c.start) << "the participant task waits for the start";
    EXPECT_EQ(tasks[1]->getDueDate().getDateTime(), c.due);
    // Grading is taken from the end, since its index is 3 with the results task and 2 without it.
    EXPECT_EQ(tasks.back()->getDueDate().getDateTime(), graded.getDateTime());
    // The student cannot begin early: this task stays blocked until the one it depends on, which
    // waits for the start, is done.
    EXPECT_EQ(tasks[1]->getStatus(), WorkflowTask::kWaitingOnDependency);
    EXPECT_EQ(tasks[1]->getDependencyList(), "0") << "on its own participant task alone";
    xcptref<SmartObject> const beginAssignee = tasks[1]->getChildWithName(WorkflowTask::kAssignee);
    EXPECT_EQ(beginAssignee->getXString(AnyContactAssignee::kContactID, "").getConst(), ids[size_t(k)]);
    bool const timed = c.hours != 0 || c.minutes != 0;
    // Without a time limit there is no length after which the task could be closed, so only one
    // action is left.
    EXPECT_EQ(actionsOf(tasks[1]).size(), timed ? 2u : 1u) << "a closing action only with a time limit";
    // The closing notices name the student of the selection, never the other of his name.
    EXPECT_EQ(closingRecipient(tasks[0]), ids[size_t(k)]);
    EXPECT_EQ(closingRecipient(tasks[1]), timed ? ids[size_t(k)] : std::string());
    // Index 2 is the task for viewing results only in these cases; otherwise it is the grading
    // task.
    if (c.showsScore) {
      std::vector<xcptref<Action>> const view = actionsOf(tasks[2]);
      ASSERT_EQ(view.size(), 3u);
      EXPECT_EQ(actionText(view[1]), transferAt);
      EXPECT_EQ(transferTarget(view[1]), ids[size_t(k)]);
    }
    std::vector<xcptref<Action>> const grading = actionsOf(tasks.back());
    ASSERT_EQ(grading.size(), 2u);
    EXPECT_EQ(actionText(grading[1]), gradeAt);
    EXPECT_TRUE(grading[1]->getBoolean(Action::kRunScript, false));
    EXPECT_TRUE(grading[1]->getBoolean(Action::kCloseAfterFileLaunch, false));

    // The student's own form: generated for him and attached before the next generation.
    xcptref<SmartObject> const items = student.project->getChildWithName(WorkflowProject::kRelatedItems);
    ASSERT_TRUE(items);
    xcptref<SmartObject> const form = items->getChildWithName("Exam.htmlf");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->getBoolean(DigitalItem::kContainsScript, false));
    Generation const* generation = nullptr;
    // Matches by identifier and not by position, because the results project has a generation in
    // the list too.
    for (Generation const& each : recorded)
      if (each.data == ids[size_t(k)])
        generation = &each;
    ASSERT_TRUE(generation);
    // One text means that this generator wrote the form and nothing else.
    ASSERT_EQ(generation->texts.size(), 1u);
    EXPECT_EQ(form->getUint64(DigitalItem::kSize, 0), generation->texts[0].size());
    // The digest ties the grading script to exactly the bytes recorded for this student; the size
    // above does the same for the attached item.
    EXPECT_EQ(grading[1]->getXString(Action::kBrowseFileDigest, "").getConst(), sha256(generation->texts[0]));
  }
}

// The first case is due 1 hour 30 after 9:00, at 10:30. The second has no length, so it is due at
// its start. The third is due when the window closes on 12 June at 17:00, whatever its 50 minutes.
INSTANTIATE_TEST_SUITE_P(
  Cases, ExamScheduleTable,
  ::testing::Values(
    ScheduleCase{"OneStudentTimedWithResults", false, 1, 30, true, 1, 20240610090000, 20240610103000,
                 {"Wait until the exam period begins", "CLICK HERE to begin the exam",
                  "CLICK HERE to view the results of the exam.", "This task makes the server grade the exam."}},
    ScheduleCase{"ThreeStudentsUntimedWithoutResults", false, 0, 0, false, 3, 20240610090000, 20240610090000,
                 {"Wait until the exam period begins", "CLICK HERE to begin the exam",
                  "This task makes the server grade the exam."}},
    ScheduleCase{"ThreeStudentsInAWindow", true, 0, 50, true, 3, 20240610080000, 20240612170000,
                 {"Wait until the exam period begins", "CLICK HERE to begin the exam",
                  "CLICK HERE to view the results of the exam.", "This task makes the server grade the exam."}}),
  [](::testing::TestParamInfo<ScheduleCase> const& info) { return std::string(info.param.label); });

TEST_F(ExamSchedulerTest, AStudentWithoutAContactIdentifierIsRefused)
{
  storeExams({{"Midterm", 0, 45, false}});
  open();
  startAtNine("Midterm");
  // One valid student is chosen as well, so the refusal below cannot come from an empty list.
  chooseStudents({ann()});
  // A participant record that names no contact, as a damaged selection would leave it.
  xcptref<SmartObject> const stranger = summaryOf("", "Sam", "Nobody", "");
  {
    SmartTransaction adding(session);
    // Sets an empty identifier outright, whatever the helper stored for it.
    modify(stranger)->setValue(ContactSummary::kContactID, "");
    xcptref<SmartObject> const folder = wizard->studentsFolder();
    ASSERT_TRUE(folder);
    // Added straight to the folder behind the page, under a made-up key, because the selection is
    // keyed by the identifier missing here.
    modify(folder)->addChild("unnamed", stranger);
  }
  holdOutbox();
  EXPECT_THAT(finishShowing(), ElementsAre(HasSubstr("Warning:: The student \"Sam Nobody\" has no contact record")));
  EXPECT_TRUE(wizard->finishEnabled(wizard->mPage2));
  // Not even the results project is queued, so the students are checked before anything is sent,
  // and ann's project is not sent alone.
  EXPECT_THAT(queuedStarts(), IsEmpty());
}

// Finish with no exam to schedule asks for one and stays usable.
struct NoExamCase
{
  char const* label;
  // True keeps the list from arriving; false lets it arrive empty.
  bool listOnItsWay;
};

class ExamSchedulerNoExam : public ExamSchedulerTest, public ::testing::WithParamInterface<NoExamCase>
{
};

TEST_P(ExamSchedulerNoExam, FinishAsksForAnExamAndStaysUsable)
{
  if (GetParam().listOnItsWay) {
    storeExams({{"Midterm", 0, 45, false}});
    // The outbox is held before the scheduler opens, so its request for the list cannot go out and
    // the placeholder stays.
    holdOutbox();
    open(false);
  } else {
    open();
    EXPECT_THAT(examsListed(), IsEmpty()) << "a member without exams";
    EXPECT_THAT(takeBoxes(), IsEmpty()) << "having none is no error";
  }
  chooseStudents({ann()});
  holdOutbox();
  // The placeholder text must not be taken for the name of an exam.
  EXPECT_THAT(finishShowing(), ElementsAre("Warning:: Please choose an exam."));
  if (GetParam().listOnItsWay) {
    EXPECT_EQ(wizard->mExamCombo->currentText(), "syncing with server...");
  }
  EXPECT_TRUE(wizard->finishEnabled(wizard->mPage2));
  EXPECT_THAT(queuedStarts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExamSchedulerNoExam,
                         ::testing::Values(NoExamCase{"ListStillOnItsWay", true}, NoExamCase{"NoExamsStored", false}),
                         [](::testing::TestParamInfo<NoExamCase> const& info) { return std::string(info.param.label); });

// A refused results project, or one the service started without saying which: the error, Finish
// usable, no student project; Finish again starts over and schedules the exam.
struct ResultsFailureCase
{
  char const* label;
  // The service answers with success but names no project, so the student projects would have no
  // parent to refer to.
  bool withoutProjectID;
  char const* shown;
};

class ExamSchedulerResultsFailure : public ExamSchedulerTest, public ::testing::WithParamInterface<ResultsFailureCase>
{
};

TEST_P(ExamSchedulerResultsFailure, FinishAgainStartsOver)
{
  storeExams({{"Midterm", 0, 45, true}});
  // A successful answer without an identifier, in contrast to the refusal below.
  if (GetParam().withoutProjectID)
    centre.answerText("addProject", "200 OK");
  else
    centre.refuse("addProject", "Project limit reached");
  open();
  startAtNine("Midterm");
  chooseStudents({ann(), carl()});
  EXPECT_THAT(finishShowing(), ElementsAre(std::string("Error: ") + GetParam().shown));
  ASSERT_FALSE(wizard.isNull());
  EXPECT_TRUE(wizard->finishEnabled(wizard->mPage2));
  EXPECT_EQ(createdCount("addProjects"), 0u) << "no student project before the results project stands";

  centre.forget("addProject");
  wizard->finishButton()->click();
  ASSERT_TRUE(closed()) << ::testing::PrintToString(takeBoxes());
  // The failed request is counted too: one failed, one accepted.
  EXPECT_EQ(createdCount("addProject"), 2u) << "the results project again, once";
  EXPECT_EQ(createdCount("addProjects"), 2u);
  EXPECT_THAT(dialogs, ElementsAre("Exam Scheduled / EducationPA:Exam Scheduled"));
}

INSTANTIATE_TEST_SUITE_P(
  Cases, ExamSchedulerResultsFailure,
  ::testing::Values(ResultsFailureCase{"Refused", false, "Project limit reached"},
                    ResultsFailureCase{"NoProjectID", true, StartProjectMessage::kNoProjectIDError}),
  [](::testing::TestParamInfo<ResultsFailureCase> const& info) { return std::string(info.param.label); });

TEST_F(ExamSchedulerTest, AfterAStudentsErrorFinishSendsOnlyHisProjectAgain)
{
  storeExams({{"Midterm", 0, 45, false}});
  // The second student's project is refused once.
  int studentRequests = 0;
  // Takes the place of the centre's own handler and passes the other requests on to it. The
  // refused one does not reach the centre and so is missing from its records.
  postOffice.service().on(WorkflowCentreStandIn::kExpert, "addProjects", [&](ServiceStandIn::Request const& request) {
    if (++studentRequests == 2)
      return ServiceStandIn::Answer::text("Project limit reached");
    return centre.handle(request);
  });
  open();
  startAtNine("Midterm");
  chooseStudents({ann(), carl(), annToo()});
  takeBoxes();
  wizard->finishButton()->click();
  // Waits for both: three projects (the results, c2 and c4) and the box. The box alone could
  // appear before the third student's project is in.
  ASSERT_TRUE(runEventsUntil([&] { return created().size() == 3 && !asked.empty(); }));
  EXPECT_THAT(takeBoxes(), ElementsAre("Error: Project limit reached"));
  ASSERT_FALSE(wizard.isNull()) << "two of three students confirmed";
  EXPECT_TRUE(wizard->finishEnabled(wizard->mPage2));
  EXPECT_THAT(dialogs, IsEmpty());

  wizard->finishButton()->click();
  ASSERT_TRUE(closed()) << ::testing::PrintToString(takeBoxes());
  std::vector<Created> const projects = created();
  std::vector<std::string> sent;
  for (Created const& each : projects)
    sent.push_back(each.function + " " + each.primary);
  // c3 comes last because only his project is sent again; the results project and the other two
  // are not repeated.
  EXPECT_THAT(sent, ElementsAre("addProject ", "addProjects c2\n", "addProjects c4\n", "addProjects c3\n"))
    << "the results project once, each student once";
  EXPECT_THAT(dialogs, ElementsAre("Exam Scheduled / EducationPA:Exam Scheduled"));
}

TEST_F(ExamSchedulerTest, ClosingWithdrawsThePendingRequestsAndLateAnswersReachNobody)
{
  storeExams({{"Midterm", 0, 45, false}});
  open();
  startAtNine("Midterm");
  chooseStudents({ann()});
  holdOutbox();
  wizard->finishButton()->click();
  // These references keep the message alive after the scheduler has gone, so its target can still
  // be checked.
  std::vector<xcptref<StartProjectMessage>> const queued = queuedStarts();
  ASSERT_EQ(queued.size(), 1u);
  wizard->cancelButton()->click();
  ASSERT_TRUE(closed()) << "the scheduler deletes itself when it closes";
  {
    SmartTransaction reading(session);
    // Closing takes away the receiver, so the answer has no deleted window to go to.
    EXPECT_FALSE(queued[0]->hasTarget());
  }
  takeBoxes();
  // The queued request is still sent and the project created; only its answer finds nobody.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(runEventsUntil([&] { return createdCount("addProject") == 1; }));
  // One more round of events gives a late answer the chance to show a box before the check.
  QCoreApplication::processEvents();
  EXPECT_THAT(takeBoxes(), IsEmpty());
  // The student projects would follow from the confirmation, which no longer reaches a scheduler.
  EXPECT_EQ(createdCount("addProjects"), 0u);
}

} // namespace
