#pragma once
// SIGTERM and SIGINT end the program as File, Exit does (a session's logout, a terminal's Ctrl+C,
// scripts/run's stop), without asking whether it may: a question nobody may be there to answer
// would keep it running. Before the main window is there every event loop ends. The signal only
// writes a byte to two pipes: the event loop reads one, and a thread of its own the other, which
// cuts the exchanges with the service at once, so that the end waits for no work that waits on a
// service that does not answer (nor for a window that waits for that work's lock).
#include <QObject>

#include <thread>

class QSocketNotifier;

class TerminationSignals : public QObject
{
  Q_OBJECT

public:
  // Takes the signals over for the process; the parent (the application) outlives the event loops.
  explicit TerminationSignals(QObject* parent);
  // Gives the signals their default action back.
  ~TerminationSignals() override;

  // Whether a signal has asked the program to end: the start asks it before it goes on to the main
  // window, since an end asked before the window is there ends only the loops running then, and
  // every loop begun later until the main loop's would end at once.
  static bool EndAsked();

private:
  void endTheProgram();

  QSocketNotifier* notifier = nullptr;
  std::thread exchangesCutter;
};
