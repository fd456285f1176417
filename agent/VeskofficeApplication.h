#pragma once
// The program's QApplication. An XException that escapes an event handler ends only that handler:
// the member sees it in a box captioned "Operation failed" and the program goes on; any other
// exception is logged and shows nothing, and the program goes on as well, but a commit that the
// local database refused for want of room, which is told in the member's words. A copy started
// by a restart ("--newPrimary") runs the take-over timer, which asks once a second for the
// single-instance guard until it holds it, once the copy that started it has gone.
#include <QApplication>

class VeskofficeApplication : public QApplication
{
  Q_OBJECT

public:
  // The take-over timer's period in milliseconds.
  static int MtakeOverIntervalMs;

  // QApplication takes its own options out of argv; argc is copied, so the caller's count stays.
  // argv must outlive the application.
  VeskofficeApplication(int argc, char** argv);
  ~VeskofficeApplication() override;

  // How many words of argv are left once the toolkit has taken its own options out.
  static int RemainingArgumentCount() { return MargumentCount; }

  void startTakeOverTimer();
  // Whether the take-over timer runs (this copy does not hold the guard yet).
  bool isTakingOver() const { return takeOverTimer != 0; }

  bool notify(QObject* receiver, QEvent* e) override;
  // What the member reads when the local database's disk had no room for a change.
  static QString NoRoomText();

protected:
  bool event(QEvent* e) override;

private:
  // QApplication keeps a reference to the count it was given; one application lives at a time.
  static int MargumentCount;
  int takeOverTimer = 0;
};
