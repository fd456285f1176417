#include "agent/TerminationSignals.h"

#include "agent/VeskofficeDlg.h"
#include "network/ServerComm.h"
#include "skillsdk/SkillSetManager.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// The pipes' ends: the handler writes, the notifier and the exchanges' cutter read.
int gSignalled[2] = {-1, -1};
int gCutExchanges[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT};
// What the cutter reads: a signal came, or the program ends without one.
constexpr char kSignalCame = 1;
constexpr char kCutterEnds = 0;
// Set by the event loop's reading of a signal's note.
bool gEndAsked = false;

void noteSignal(int)
{
  // Nothing else is safe in a handler; a full pipe already holds a note.
  [[maybe_unused]] ssize_t const noted = ::write(gSignalled[0], &kSignalCame, 1);
  [[maybe_unused]] ssize_t const cut = ::write(gCutExchanges[0], &kSignalCame, 1);
}

void cutExchangesAtASignal(int reading)
{
  char note = kCutterEnds;
  while (::read(reading, &note, 1) == 1 && note == kSignalCame) {
    ServerComm::AbandonExchanges(ServerComm::kExchangeGraceOnExit);
    // One cut is the end's: the later notes change nothing.
  }
}
} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
  // A run of its own: no end asked yet.
  gEndAsked = false;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalled) != 0)
    return;
  notifier = new QSocketNotifier(gSignalled[1], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::endTheProgram);
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gCutExchanges) == 0) {
    // The handler must never wait on a full pipe.
    ::fcntl(gCutExchanges[0], F_SETFL, ::fcntl(gCutExchanges[0], F_GETFL) | O_NONBLOCK);
    exchangesCutter = std::thread(cutExchangesAtASignal, gCutExchanges[1]);
  }
  struct sigaction action{};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int const signal : kSignals)
    ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
  for (int const signal : kSignals)
    ::signal(signal, SIG_DFL);
  delete notifier;
  if (exchangesCutter.joinable()) {
    // Blocking for this note: a pipe full of the signals' notes is read up to it.
    ::fcntl(gCutExchanges[0], F_SETFL, ::fcntl(gCutExchanges[0], F_GETFL) & ~O_NONBLOCK);
    [[maybe_unused]] ssize_t const written = ::write(gCutExchanges[0], &kCutterEnds, 1);
    exchangesCutter.join();
  }
  for (int* pipe : {gSignalled, gCutExchanges})
    for (int end = 0; end < 2; ++end) {
      if (pipe[end] >= 0)
        ::close(pipe[end]);
      pipe[end] = -1;
    }
}

void TerminationSignals::endTheProgram()
{
  char notes[16];
  while (::read(gSignalled[1], notes, sizeof notes) > 0) {
  }
  gEndAsked = true;
  if (auto* const window = qobject_cast<VeskofficeDlg*>(SkillSetManager::MagentDlg))
    window->exitUnasked();
  else
    QCoreApplication::exit(0);
}

bool TerminationSignals::EndAsked()
{
  return gEndAsked;
}
