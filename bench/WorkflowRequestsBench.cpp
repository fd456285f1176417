// The workflow requests on a real Marlobase2, carried out by the outbox's worker against the
// stand-in workflow centre and digital-file store over loopback HTTP: 500 mixed requests (a
// project started with two small related files, a padlock put on two projects, a template's
// related-files folder made by a copy) queued, each in a commit of its own as a window queues it,
// and drained; beside a plain loop making the same DadavediVuraraAPI and DigitalFileAPI calls
// directly, the project and its files built the same way. Goal: the queued road at least 0.5 of
// the direct one.
#include "bench/BenchMember.h"
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "messengerdata/Outbox.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/odb/socket.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "utility/XStringList.h"
#include "workflow/requests/ProjectMaintenanceMessages.h"
#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{
constexpr int kRequests = 500;
constexpr int kRepetitions = 3;
// The longest wait for a drain before the run is given up.
constexpr auto kDrainLimit = std::chrono::minutes(5);

char const kMember[] = "jo";
char const kPassword[] = "s3cret";

// Points the home and runtime folders of this process into the scratch folder, so that nothing
// of the run reaches the real ones.
void keepToScratch(std::string const& folder)
{
  for (char const* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
    setenv(variable, folder.c_str(), 1);
}

XStringList listOf(std::initializer_list<char const*> entries)
{
  XStringList list;
  for (char const* entry : entries)
    list.addLast(entry);
  return list;
}

// The member jo known to the program with a connected database session, the workflow inbox and
// the outbox (offline until a drain) on it, the stand-ins as the hosted service, and the two
// related files.
class Setup
{
public:
  Setup()
  {
    socket_t::connect_delay_unit_ms = 0;
    // The stand-ins speak plain HTTP, as the service does for "--nossl".
    SSLswitch::SwitchOff();
    CreateBenchMember(session, kMember);
    MemberProfile::SetMemberName(session, kMember, true);
    MemberProfile::SetMemberPassword(session, kMember, kPassword, false);
    // The store copies whole folders as the service does: the copy's path comes back.
    files.answer("copyDigitalItem", [](ServiceStandIn::Request const& request) {
      return ServiceStandIn::Answer::text("200 OK\n" + request.param("destPath"));
    });
    ServerComm::OverrideRemoteServerPort(centre.address().c_str());
    for (std::string const& path : {notes, script})
      std::ofstream(path) << "Minutes of the first meeting, agreed by all.\n";
    paths = listOf({notes.c_str(), script.c_str()});
    scripts = listOf({script.c_str()});
    VedureraZeraruvInbox::InitializePrimary(session, kMember, kPassword);
    Outbox::InitializePrimary(session, kMember, kPassword);
  }

  ~Setup()
  {
    Outbox::Destroy();
    VedureraZeraruvInbox::Destroy();
    ServerComm::ShutdownKeepAliveConnection();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  xcptref<SmartObject> newProject(int i)
  {
    xcptref<WorkflowProject> const project(new WorkflowProject());
    modify(project)->setProjectName(("Estate plan " + std::to_string(i)).c_str());
    return xcptref<SmartObject>(project);
  }

  // Request i of the mix, made and filled as its window does, without a window to answer.
  xcptref<Message> request(int i)
  {
    SmartTransaction making(session);
    xcptref<QtRequestMessage> made;
    switch (i % 3) {
    case 0: {
      xcptref<StartProjectMessage> const start(new StartProjectMessage(nullptr, 1025));
      modify(start)->setProject(newProject(i));
      modify(start)->setDepartment("Tax");
      modify(start)->addRelatedItems(paths, &scripts);
      made = xcptref<QtRequestMessage>(start);
      break;
    }
    case 1: {
      xcptref<ChangePadlocksOnProjectsMessage> const padlock(new ChangePadlocksOnProjectsMessage(nullptr, 1019));
      modify(padlock)->setProjectIDs(listOf({"1001", "1002"}));
      modify(padlock)->setPadlockID("7");
      made = xcptref<QtRequestMessage>(padlock);
      break;
    }
    default: {
      xcptref<CreateRelatedFilesMessage> const folder(new CreateRelatedFilesMessage(nullptr, 1027));
      modify(folder)->setNew(true);
      modify(folder)->setTemplate(true);
      modify(folder)->setDepartment("Tax");
      modify(folder)->setProjectName(("Audit " + std::to_string(i)).c_str());
      made = xcptref<QtRequestMessage>(folder);
      break;
    }
    }
    modify(made)->addressToSelf();
    return xcptref<Message>(made);
  }

  // The same work as request i, by direct calls.
  void callDirectly(int i)
  {
    DadavediVuraraAPI centreAPI(session, kMember, kPassword);
    SmartTransaction calling(session);
    switch (i % 3) {
    case 0: {
      // The files are read into a message first, as a window does, and go into the project.
      xcptref<StartProjectMessage> const reader(new StartProjectMessage(nullptr, 1025));
      modify(reader)->addRelatedItems(paths, &scripts);
      xcptref<SmartObject> const project = newProject(i);
      modify(reader)->moveChild(StartProjectMessage::kRelatedItems, project, WorkflowProject::kRelatedItems);
      XStringList primaries;
      XString projectID;
      centreAPI.createProject(xcptref<WorkflowProject>(project), "Tax", &primaries, "", false, &projectID);
      if (projectID.isEmpty())
        throw std::runtime_error("no project was started");
      break;
    }
    case 1:
      centreAPI.applyPadlockToProjects("7", listOf({"1001", "1002"}));
      break;
    default: {
      std::string const name = "Audit " + std::to_string(i);
      centreAPI.addTemplatesFolder("Tax", false);
      DigitalFileAPI(session, kMember, kPassword)
        .copyDigitalItem(Contact::kDefaultContact, SmartPath(DefaultContact::kTemplates, WorkflowProject::kNewTemplate),
                         Contact::kDefaultContact, SmartPath(DefaultContact::kTemplates, "Tax", name.c_str()), true);
      break;
    }
    }
  }

  uint32_t waiting()
  {
    SmartTransaction reading(session);
    return Outbox::Get().getOutboxRef()->getNumChildren();
  }

  // Lets the worker go online and waits until the outbox is empty; offline again afterwards.
  // False when it is not empty within the limit.
  bool drain()
  {
    auto const deadline = std::chrono::steady_clock::now() + kDrainLimit;
    Outbox::Get().setInternetConnection(true);
    bool empty = false;
    while (!(empty = waiting() == 0) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Outbox::Get().setInternetConnection(false);
    return empty;
  }

  size_t centreRequests() { return centre.service().requestCount(); }

  // The program's own session on the member's database, opened as the program opens it: the
  // requests read the member from it.
  static SmartManager& ProgramSession(Marlobase2Scratch const& store)
  {
    keepToScratch(store.folder);
    SmartManager::Initialize();
    SkillSetManager::ConnectToDB(store.config.c_str());
    return SkillSetManager::GetDB();
  }

  Marlobase2Scratch store{"WorkflowRequestsBench"};
  SmartManager& session = ProgramSession(store);
  WorkflowCentreStandIn centre{store.config};
  DigitalFileStandIn files{centre.service()};
  std::string notes = store.folder + "/notes.txt";
  std::string script = store.folder + "/setup.js";
  XStringList paths;
  XStringList scripts;
};

std::unique_ptr<Setup> shared;

void countRequests(benchmark::State& state)
{
  state.SetItemsProcessed(int64_t(state.iterations()) * kRequests);
}

// Requests to the service per mix of three: a project, a padlock, a folder and its copy.
constexpr size_t kCallsPerThree = 4;

void QueuedRequests(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    size_t const before = setup.centreRequests();
    for (int i = 0; i < kRequests; ++i)
      Outbox::Get().saveMessageToOutbox(setup.request(i));
    if (!setup.drain()) {
      state.SkipWithError("the outbox was not drained");
      break;
    }
    state.PauseTiming();
    if (setup.centreRequests() - before < size_t(kRequests) / 3 * kCallsPerThree)
      state.SkipWithError("not every request reached the service");
    state.ResumeTiming();
  }
  countRequests(state);
}

void DirectCalls(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state)
    for (int i = 0; i < kRequests; ++i)
      setup.callDirectly(i);
  countRequests(state);
}

#define REQUESTS_BENCHMARK(name)                                                                 \
  BENCHMARK(name)->Iterations(1)->Repetitions(kRepetitions)->UseRealTime()->Unit(benchmark::kMillisecond)
REQUESTS_BENCHMARK(QueuedRequests);
REQUESTS_BENCHMARK(DirectCalls);
} // namespace

int main(int argc, char** argv)
{
  try {
    shared = std::make_unique<Setup>();
  } catch (std::exception const& error) {
    // Returned, so that the storage server stops with the scratch folder.
    std::fprintf(stderr, "WorkflowRequestsBench: %s\n", error.what());
    return 1;
  }
  int const result = RunAndCompare(
    argc, argv, {{"500 mixed requests queued against direct calls (goal 0.5)", "QueuedRequests", "DirectCalls"}});
  shared.reset();
  return result;
}
