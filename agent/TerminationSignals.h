#pragma once
// SIGTERM and SIGINT end the program as File, Exit does (a session's logout, a terminal's Ctrl+C,
// scripts/run's stop), without asking whether it may: a question nobody may be there to answer
// would keep it running. Before the main window is there every event loop ends. The signal only
// writes a byte to a pipe; the event loop reads it.
#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject
{
  Q_OBJECT

public:
  // Takes the signals over for the process; the parent (the application) outlives the event loops.
  explicit TerminationSignals(QObject* parent);
  // Gives the signals their default action back.
  ~TerminationSignals() override;

private:
  void endTheProgram();

  QSocketNotifier* notifier = nullptr;
};
