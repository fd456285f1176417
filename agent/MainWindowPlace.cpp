#include "agent/MainWindowPlace.h"

#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <QLayout>
#include <QRect>
#include <QWidget>

void MainWindowPlace::Restore(QWidget* window)
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, false);
  QByteArray const name = window->objectName().toUtf8();
  bool const stored = !member.isEmpty() && !name.isEmpty() &&
                      GetSint32Option(db, member, kWidth, 0, name.constData()) != 0 &&
                      GetSint32Option(db, member, kHeight, 0, name.constData()) != 0;
  if (stored) {
    Positioner::Restore(window);
  } else {
    QRect const area = AvailableArea(window);
    QRect place(QPoint(), area.size() * kFirstStartShare / 100);
    place.moveCenter(area.center());
    window->resize(place.size());
    window->move(place.topLeft());
  }
  HoldWithinScreen(window);
  MoveInside(window);
}

void MainWindowPlace::HoldWithinScreen(QWidget* window)
{
  QRect const area = AvailableArea(window);
  if (area.isEmpty())
    return;
  QSize const frame = window->frameGeometry().size() - window->size();
  QSize const room = (area.size() - frame).expandedTo(QSize(1, 1));
  QSize const wanted = window->layout() ? window->layout()->totalMinimumSize() : window->minimumSizeHint();
  // Set explicitly, the least size is no longer raised by the layout to what its pages ask.
  QSize const least = wanted.boundedTo(room).expandedTo(QSize(1, 1));
  if (window->maximumSize() != room)
    window->setMaximumSize(room);
  if (window->minimumSize() == least)
    return;
  window->setMinimumSize(least);
  // Grown to what a page asks, the window may reach past the screen's edge; a window the member
  // put partly off the screen stays where it is otherwise.
  MoveInside(window);
}
