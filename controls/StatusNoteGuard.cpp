#include "controls/StatusNoteGuard.h"

#include <QEvent>
#include <QStatusBar>

void StatusNoteGuard::Watch(QStatusBar* bar, int noteMilliseconds)
{
  bar->installEventFilter(new StatusNoteGuard(bar, noteMilliseconds));
}

StatusNoteGuard::StatusNoteGuard(QStatusBar* bar, int noteMilliseconds)
  : QObject(bar), noteMilliseconds(noteMilliseconds)
{
}

bool StatusNoteGuard::eventFilter(QObject* watched, QEvent* event)
{
  // By the bar's Show event its widgets are shown: the note, shown again, hides them until it goes.
  // (The bar takes a note equal to the one it shows as no change.)
  if (event->type() == QEvent::Show)
    if (auto* const bar = qobject_cast<QStatusBar*>(watched); bar && !bar->currentMessage().isEmpty()) {
      QString const note = bar->currentMessage();
      bar->clearMessage();
      bar->showMessage(note, noteMilliseconds);
    }
  return false;
}
