// The outbox drained by other processes of the member: processes killed at random moments
// while the post office sometimes acts and then loses its answer, and two processes draining
// one outbox at once. Each drainer is this test program run again with only the test
// OutboxDrainer.DISABLED_DrainsTheOutbox, on the same Marlobase2 and post office.
#include "messengerdata/tests/OutboxTestSupport.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <random>

extern char** environ;

namespace {

char const kServiceVariable[] = "OUTBOX_TEST_SERVICE";

// A drainer process; killed (SIGKILL) when it is still running as it goes.
class Drainer
{
public:
  Drainer(std::string const& databaseConfig, std::string const& service)
  {
    char self[PATH_MAX];
    ssize_t const length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
      return;
    self[length] = 0;
    std::vector<std::string> arguments{self, "--gtest_filter=OutboxDrainer.DISABLED_DrainsTheOutbox",
                                       "--gtest_also_run_disabled_tests"};
    std::vector<std::string> environment{"ODB_TEST_CONFIG=" + databaseConfig,
                                         std::string(kServiceVariable) + "=" + service};
    for (char** e = environ; *e; ++e)
      environment.emplace_back(*e);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), envp.data()) != 0)
      pid = -1;
  }
  ~Drainer() { kill(); }
  Drainer(Drainer const&) = delete;
  Drainer& operator=(Drainer const&) = delete;

  bool started() const { return pid > 0; }
  bool running()
  {
    if (pid <= 0)
      return false;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid)
      return true;
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid = -1;
    return false;
  }
  void kill()
  {
    if (!running())
      return;
    ::kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
  }
  // Waits (two minutes at most) until it ends by itself; its exit status, -1 when it did not.
  int finish()
  {
    for (int waited = 0; waited < 120000 && running(); waited += 20)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (running()) {
      kill();
      return -1;
    }
    return exitStatus;
  }

private:
  static std::vector<char*> pointersTo(std::vector<std::string>& texts)
  {
    std::vector<char*> pointers;
    for (std::string& text : texts)
      pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  pid_t pid = -1;
  int exitStatus = -1;
};

class OutboxDrainersTest : public OutboxTest
{
protected:
  void SetUp() override
  {
    OutboxTest::SetUp();
    postOffice.on("doWork", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  }

  // Queues the requests "call r<i>" and the mails "&ref=m<i>" offline in one commit, the
  // outbox of this process stopped again afterwards: the drainers do the work.
  void queue(int requests, int mails)
  {
    Outbox& outbox = start(false);
    SmartTransaction queueing(session);
    for (int i = 0; i < requests || i < mails; ++i) {
      if (i < requests)
        outbox.saveMessageToOutbox(request(("call r" + std::to_string(i)).c_str()));
      if (i < mails)
        outbox.saveMessageToOutbox(mail("m", "bob", Message::kStandardMessage, ("&ref=m" + std::to_string(i)).c_str()));
    }
  }

  std::unique_ptr<Drainer> drainer()
  {
    return std::make_unique<Drainer>(server.configPath(), postOffice.address());
  }

  // How often the post office acted on each piece of work, by its reference.
  std::map<std::string, int> actions()
  {
    std::map<std::string, int> seen;
    for (ServiceStandIn::Request const& each : postOffice.actedOn())
      if (each.param("function") == "doWork" || each.param("function") == "putMessage")
        ++seen[each.param("ref")];
    return seen;
  }

  // The requests of the outbox's work that reached the post office, repeats included.
  size_t deliveries()
  {
    return postOffice.service().requestsFor("doWork").size() + postOffice.service().requestsFor("putMessage").size();
  }

  void expectEachActedOnOnce(size_t count)
  {
    std::map<std::string, int> const seen = actions();
    EXPECT_EQ(seen.size(), count);
    for (auto const& [ref, times] : seen)
      EXPECT_EQ(times, 1) << ref;
    EXPECT_TRUE(outboxNames().empty());
  }
};

} // namespace

// The drainer: the outbox of jo on the database and post office the environment names, online
// until the outbox is empty.
TEST(OutboxDrainer, DISABLED_DrainsTheOutbox)
{
  char const* config = std::getenv("ODB_TEST_CONFIG");
  char const* service = std::getenv(kServiceVariable);
  ASSERT_TRUE(config && service);
  SmartManager db;
  db.connect(config, false, nullptr);
  socket_t::connect_delay_unit_ms = 0;
  SSLswitch::SwitchOff();
  ServerComm::OverrideRemoteServerPort(service);
  VeskserverCommThread::kRetryInterval = std::chrono::milliseconds(20);
  OutboxTestRequest::Mdb = &db;
  Outbox::InitializePrimary(db, "jo", "s3cret");
  Outbox::Get().setInternetConnection(true);
  // Looked at seldom: a look walks the whole outbox, in the worker's way.
  bool emptied = false;
  for (int waited = 0; waited < 120000 && !emptied; waited += 250) {
    XStringList names;
    Outbox::Get().getOutboxRef()->getChildNames(names);
    emptied = names.getLength() == 0;
    if (!emptied)
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  Outbox::Destroy();
  OutboxTestRequest::Mdb = nullptr;
  EXPECT_TRUE(emptied);
}

TEST_F(OutboxDrainersTest, TwoProcessesDrainingOneOutboxCarryOutEachRequestOnce)
{
  constexpr int kRequests = 150;
  queue(kRequests, 0);
  std::unique_ptr<Drainer> const first = drainer();
  std::unique_ptr<Drainer> const second = drainer();
  ASSERT_TRUE(first->started() && second->started());
  EXPECT_EQ(first->finish(), 0);
  EXPECT_EQ(second->finish(), 0);
  // Neither performed what the other had handled.
  EXPECT_EQ(deliveries(), size_t(kRequests));
  expectEachActedOnOnce(kRequests);
}

TEST_F(OutboxDrainersTest, ProcessesKilledAtRandomMomentsWhileAnswersAreLostDeliverEachPieceOfWorkOnce)
{
  constexpr int kRequests = 400;
  constexpr int kMails = 100;
  constexpr int kKills = 12;
  std::mt19937 random(20261217);
  queue(kRequests, kMails);
  // Now and then the post office acts and the answer is lost.
  std::mutex randomLock;
  std::atomic<int> lostAnswers{0};
  std::mt19937 dropping(random());
  postOffice.service().dropAnswersWhen([&](ServiceStandIn::Request const& request) {
    std::string const function = request.param("function");
    if (function != "doWork" && function != "putMessage")
      return false;
    std::lock_guard<std::mutex> guard(randomLock);
    bool const drop = std::uniform_int_distribution<int>(0, 24)(dropping) == 0;
    lostAnswers += drop;
    return drop;
  });

  for (int kill = 0; kill < kKills; ++kill) {
    std::unique_ptr<Drainer> const running = drainer();
    ASSERT_TRUE(running->started());
    // Killed after a random number of deliveries (the drainers send nothing else), a random
    // moment later.
    size_t const target = postOffice.service().requestCount() + std::uniform_int_distribution<size_t>(1, 20)(random);
    int const delayMicroseconds = std::uniform_int_distribution<int>(0, 3000)(random);
    ASSERT_TRUE(waitFor([&] { return postOffice.service().requestCount() >= target || !running->running(); },
                        std::chrono::milliseconds(1), std::chrono::minutes(1)));
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
    ASSERT_TRUE(running->running()) << "the work was done before kill " << kill;
    running->kill();
  }
  std::unique_ptr<Drainer> const last = drainer();
  EXPECT_EQ(last->finish(), 0);
  postOffice.service().dropAnswersWhen(nullptr);

  expectEachActedOnOnce(kRequests + kMails);
  EXPECT_EQ(postOffice.queued("bob").size(), size_t(kMails));
  // A kill repeats at most the one piece of work under way, a lost answer its own.
  EXPECT_LE(deliveries(), size_t(kRequests + kMails + kKills + lostAnswers.load()));
}
