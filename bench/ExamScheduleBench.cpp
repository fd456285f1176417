// Scheduling a 100-question exam (4 sections of 25 questions, four answers each, five per page,
// results shown) for 200 students into the outbox: from Finish, the results project built and
// queued, its confirmation answered, then for each student his project built, his form generated
// and read into his message, and the message queued. The outbox stays offline, so nothing leaves
// it; the students and the teacher are known to the stand-in contact centre on loopback, which the
// scheduler asks as it assigns the tasks. The reference, in the same run: the plain string build of
// the same form 200 times and 200 StartProjectMessages of an empty project queued. Goal: the
// scheduler at least 0.3 of the reference.
#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistants/collaboration/pages/AddRemoveContactsPanel.h"
#include "assistants/education/wizards/ExamSchedulerWizard.h"
#include "bench/BenchExam.h"
#include "bench/BenchSession.h"
#include "bench/OffscreenBench.h"
#include "controls/QtAVevent.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "services/ExportText.h"
#include "utility/XStringList.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QComboBox>
#include <QPointer>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace
{
constexpr BenchExamShape kShape{4, 25, 4, 5};
constexpr int kStudents = 200;
constexpr int kRepetitions = 3;
constexpr char kExamName[] = "Algebra midterm";
// What the service answers for the results project.
constexpr char kResultsProjectID[] = "9001";

std::string studentID(int n)
{
  return "s" + std::to_string(1000 + n);
}

class Setup
{
public:
  Setup()
  {
    PersonalAssistantPlugins::SetPluginsPath(EDUCATION_DATA_PATH);
    // No box may wait for an answer: each is told, and counts as a failure of the run.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      std::fprintf(stderr, "ExamScheduleBench: %s: %s\n", question.caption.toUtf8().constData(),
                   question.text.toUtf8().constData());
      ++boxes;
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    templates = ReadExamTemplates(EDUCATION_DATA_PATH);
    contacts.setContactID(BenchSession::kMember, "c1");
    {
      SmartTransaction making(bench.session);
      contacts.putContact("c1", contactExport("c1", "Jo", "Teacher"));
      for (int n = 0; n < kStudents; ++n)
        contacts.putContact(studentID(n), contactExport(studentID(n), "Student", std::to_string(n)));
      examList = xcptref<SmartObject>(new SmartObject());
      xcptref<SmartObject> const exam = MakeBenchExam(kShape, kExamName);
      modify(exam)->setValue(Exam::kTimeMinutes, uint16_t(45));
      modify(exam)->setValue(Exam::kResultsScore, true);
      modify(examList)->addChild(kExamName, exam);
      students = xcptref<SmartObject>(new SmartObject());
      for (int n = 0; n < kStudents; ++n) {
        xcptref<SmartObject> const chosen(new ContactSummary());
        modify(chosen)->setValue(ContactSummary::kContactID, studentID(n).c_str());
        modify(chosen)->setValue(ContactSummary::kFirstName, "Student");
        modify(chosen)->setValue(ContactSummary::kLastName, std::to_string(n).c_str());
        modify(students)->addChild(studentID(n).c_str(), chosen);
      }
    }
    // Offline from the start: what is queued stays in the outbox. The caches queue their requests in it.
    Outbox::InitializePrimary(bench.session, BenchSession::kMember, BenchSession::kPassword);
    Outbox::Get().setInternetConnection(false);
    ResourceCache::InitializePrimary(bench.session, BenchSession::kMember);
    VedureraZeraruvInbox::InitializePrimary(bench.session, BenchSession::kMember, BenchSession::kPassword);
  }

  ~Setup()
  {
    closeScheduler();
    emptyOutbox();
    VedureraZeraruvInbox::Destroy();
    ResourceCache::DestroyPrimary();
    Outbox::Destroy();
    SmartTransaction dismantling(bench.session);
    modify(examList)->shatter();
    modify(students)->shatter();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // A contact as the contact centre keeps it: reached by the work address.
  static std::string contactExport(std::string const& id, char const* first, std::string const& last)
  {
    xcptref<Contact> const contact(new Contact());
    {
      xcptref<Contact>::WriteAccess const write(contact);
      write->setName(id.c_str());
      write->setFirstName(first);
      write->setLastName(last.c_str());
      write->setValue(Contact::kWorkEmail, (id + "@school.example").c_str());
      write->setValue(Contact::kPreferredEmail, uint8_t(Contact::kPreferWorkEmail));
      write->setValue(Contact::kContactMedium, uint8_t(Contact::kContactByPreferredEmail));
    }
    std::string const text = services::exportText(xcptref<SmartObject>(contact));
    modify(contact)->shatter();
    return text;
  }

  // A scheduler as the teacher leaves it before Finish: the exam chosen, the students page shown
  // with the 200 students.
  void openScheduler()
  {
    scheduler = new ExamSchedulerWizard(xcptref<SmartObject>());
    scheduler->initialize();
    SmartEvent list(ExamSchedulerWizard::kExamListEvent);
    list.setObjectRef(examList);
    QCoreApplication::sendEvent(scheduler, &list);
    scheduler->mExamCombo->setCurrentIndex(scheduler->mExamCombo->findText(QString::fromUtf8(kExamName)));
    QMetaObject::invokeMethod(scheduler, "next");
    auto* const panel = scheduler->findChild<AddRemoveContactsPanel*>();
    if (!panel)
      throw std::runtime_error("the scheduler has no students page");
    panel->existingResourceSelected(students);
    if (panel->getContactCount() != kStudents)
      throw std::runtime_error("not every student was taken");
  }

  // Finish, and the service's confirmation of the results project, which starts the students'.
  void schedule()
  {
    scheduler->accept();
    xcptref<SmartObject> const results = lastStart();
    if (!results)
      throw std::runtime_error("Finish queued no results project");
    {
      SmartTransaction answering(bench.session);
      modify(results)->setValue(StartProjectMessage::kProjectID, kResultsProjectID);
    }
    QtAVevent confirmed(ExamSchedulerWizard::kProjectStartedEvent);
    confirmed.setAttributeValue(StartProjectMessage::kNumProjects, "1");
    confirmed.setAttributeValue(StartProjectMessage::kProjectID, kResultsProjectID);
    QCoreApplication::sendEvent(scheduler, &confirmed);
  }

  void closeScheduler()
  {
    if (!scheduler)
      return;
    scheduler->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete scheduler.data();
  }

  // The reference: each form built as plain text and an empty project's message queued.
  void plainSchedule()
  {
    for (int n = 0; n < kStudents; ++n)
      benchmark::DoNotOptimize(WritePlainExamForm(templates, kShape));
    for (int n = 0; n < kStudents; ++n) {
      xcptref<StartProjectMessage> request;
      {
        SmartTransaction making(bench.session);
        request = xcptref<StartProjectMessage>(new StartProjectMessage(nullptr, ExamSchedulerWizard::kProjectStartedEvent));
        auto const write = modify(request);
        write->setRecipient(BenchSession::kMember);
        write->setSender(BenchSession::kMember);
        write->setProject(xcptref<SmartObject>(new WorkflowProject()));
        write->startInUsersDept(true);
      }
      Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
    }
  }

  // The project requests waiting in the outbox.
  int queuedStarts()
  {
    SmartTransaction reading(bench.session);
    int count = 0;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();)
      count += it.next(nullptr)->isOfType(StartProjectMessage::GetType()) ? 1 : 0;
    return count;
  }

  void emptyOutbox()
  {
    SmartTransaction emptying(bench.session);
    xcptref<SmartObject> const outbox = Outbox::Get().lockItemsOf(Outbox::kOutbox);
    XStringList names;
    outbox->getChildNames(names);
    for (MeatIter it = names.getFirstHook(); !it.isNull();) {
      char const* const name = names.getNext(it);
      xcptref<SmartObject> const message = outbox->getChildWithName(name);
      modify(outbox)->deleteChild(name);
      modify(message)->shatter();
    }
  }

private:
  // The project request queued last.
  xcptref<SmartObject> lastStart()
  {
    SmartTransaction reading(bench.session);
    xcptref<SmartObject> found;
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const message = it.next(nullptr);
      if (message->isOfType(StartProjectMessage::GetType()))
        found = message;
    }
    return found;
  }

public:
  ServiceStandIn service;
  ContactCentreStandIn contacts{service};
  BenchSession bench{"ExamScheduleBench", service.address().c_str()};
  QHash<QString, QString> templates;
  xcptref<SmartObject> examList;
  xcptref<SmartObject> students;
  QPointer<ExamSchedulerWizard> scheduler;
  int boxes = 0;
};

std::unique_ptr<Setup> shared;

// Empties the outbox; false, the run failed, when it did not hold the expected project requests
// or a box was shown.
bool emptiedAsExpected(benchmark::State& state, int expected)
{
  int const queued = shared->queuedStarts();
  shared->emptyOutbox();
  if (queued == expected && shared->boxes == 0)
    return true;
  state.SkipWithError(("the outbox held " + std::to_string(queued) + " project requests").c_str());
  return false;
}

void ScheduleExam(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    state.PauseTiming();
    try {
      setup.openScheduler();
      state.ResumeTiming();
      setup.schedule();
      state.PauseTiming();
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      break;
    }
    setup.closeScheduler();
    if (!emptiedAsExpected(state, kStudents + 1))
      break;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kStudents);
}

void PlainSchedule(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    setup.plainSchedule();
    state.PauseTiming();
    if (!emptiedAsExpected(state, kStudents))
      break;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kStudents);
}

#define SCHEDULE_BENCHMARK(name)                                                                    \
  BENCHMARK(name)->Iterations(1)->Repetitions(kRepetitions)->UseRealTime()->Unit(benchmark::kMillisecond)
SCHEDULE_BENCHMARK(ScheduleExam);
SCHEDULE_BENCHMARK(PlainSchedule);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"100-question exam for 200 students against plain forms and messages (goal 0.3)", "ScheduleExam",
      "PlainSchedule"}});
}
