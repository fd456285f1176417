#pragma once
// Keeps a status bar's note and its normal widgets from being drawn over each other. The bar hides
// its normal widgets while a note shows, but only those visible at that moment: a note shown while
// the window is hidden (before its first show, in the notification area, minimized) leaves them to
// appear with the window, under the note's text. The guard shows the note again when the bar comes
// into view, so that the bar hides them then.
//
//   StatusNoteGuard::Watch(window->statusBar(), noteMilliseconds);
#include <QObject>

class QStatusBar;

class StatusNoteGuard : public QObject
{
public:
  // The guard lives as long as the bar; a note shown again stays for noteMilliseconds.
  static void Watch(QStatusBar* bar, int noteMilliseconds);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  StatusNoteGuard(QStatusBar* bar, int noteMilliseconds);

  int const noteMilliseconds;
};
