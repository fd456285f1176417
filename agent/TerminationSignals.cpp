#include "agent/TerminationSignals.h"

#include "agent/VeskofficeDlg.h"
#include "skillsdk/SkillSetManager.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// The pipe's ends: the handler writes, the notifier reads.
int gSignalled[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT};

void noteSignal(int)
{
  char const byte = 1;
  // Nothing else is safe in a handler; a full pipe already holds a note.
  [[maybe_unused]] ssize_t const written = ::write(gSignalled[0], &byte, 1);
}
} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalled) != 0)
    return;
  notifier = new QSocketNotifier(gSignalled[1], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::endTheProgram);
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
  for (int& end : gSignalled) {
    if (end >= 0)
      ::close(end);
    end = -1;
  }
}

void TerminationSignals::endTheProgram()
{
  char notes[16];
  while (::read(gSignalled[1], notes, sizeof notes) > 0) {
  }
  if (auto* const window = qobject_cast<VeskofficeDlg*>(SkillSetManager::MagentDlg))
    window->exitUnasked();
  else
    QCoreApplication::exit(0);
}
