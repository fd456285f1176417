#include "skillsdk/Positioner.h"

#include "skillsdk/SkillSetManager.h"

#include "objects/model/SmartManager.h"
#include "network/Log.h"
#include "objects/model/SmartTransaction.h"
#include "profiles/ProfilerRoot.h"
#include "session/MemberProfile.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <exception>

char const* const Positioner::kPositions = "positions";
char const* const Positioner::kX = "x";
char const* const Positioner::kY = "y";
char const* const Positioner::kWidth = "width";
char const* const Positioner::kHeight = "height";
char const* const Positioner::kMaximized = "maximized";

namespace
{
// Whether some screen present shows part of the rectangle.
bool isOnAScreen(QRect const& place)
{
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->geometry().intersects(place))
      return true;
  return false;
}
} // namespace

Positioner::Positioner() = default;

Positioner::~Positioner() = default;

SmartPath Positioner::GetOptionPath(char const* member, char const* name, char const* window)
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(member);
  path << kPositions;
  if (window)
    path << window;
  if (name)
    path << name;
  return path;
}

int32_t Positioner::GetSint32Option(SmartManager& db, char const* member, char const* name, int32_t defaultValue,
                                    char const* window)
{
  return db.getSint32(GetOptionPath(member, name, window), defaultValue);
}

void Positioner::SetOption(SmartManager& db, char const* member, char const* name, int32_t value, char const* window)
{
  db.set(GetOptionPath(member, name, window), value);
}

void Positioner::Restore(QWidget* w)
{
  // A window without a name has no place of its own to keep.
  if (w->objectName().isEmpty())
    return;
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, false);
  if (member.isEmpty())
    return;
  QByteArray const window = w->objectName().toUtf8();
  int32_t const x = GetSint32Option(db, member, kX, 0, window.constData());
  int32_t const y = GetSint32Option(db, member, kY, 0, window.constData());
  int32_t const width = GetSint32Option(db, member, kWidth, 0, window.constData());
  int32_t const height = GetSint32Option(db, member, kHeight, 0, window.constData());
  if (width == 0 || height == 0)
    return;
  w->resize(width, height);
  QRect place(x, y, w->width(), w->height());
  if (w->isWindow() && !isOnAScreen(place)) {
    if (QScreen* const primary = QGuiApplication::primaryScreen()) {
      QRect const area = primary->availableGeometry();
      place.moveCenter(area.center());
      place.moveTopLeft(QPoint(std::max(place.left(), area.left()), std::max(place.top(), area.top())));
    }
  }
  if (GetSint32Option(db, member, kMaximized, 0, window.constData()) == 0) {
    w->move(place.topLeft());
    return;
  }
  // The normal place of a maximized window is kept as its client area's, which its frame, not
  // known before it shows, does not move.
  w->setGeometry(place);
  w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

void Positioner::Save(QWidget* w) noexcept
{
  try {
    SavePlace(w);
  } catch (std::exception const& failure) {
    Log() << "The place of the window \"" << w->objectName().toUtf8().constData()
          << "\" is not remembered: " << failure.what();
  }
}

void Positioner::SavePlace(QWidget* w)
{
  if (w->objectName().isEmpty())
    return;
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  if (member.isEmpty())
    return;
  QByteArray const window = w->objectName().toUtf8();
  // A maximized window keeps the size it goes back to, so that un-maximizing it after a restart
  // leaves the screen's size.
  bool const maximized = w->isWindow() && w->isMaximized();
  QRect const place = maximized ? w->normalGeometry() : QRect(w->pos(), w->size());
  SmartTransaction saving(db);
  SetOption(db, member, kX, place.x(), window.constData());
  SetOption(db, member, kY, place.y(), window.constData());
  SetOption(db, member, kWidth, place.width(), window.constData());
  SetOption(db, member, kHeight, place.height(), window.constData());
  SetOption(db, member, kMaximized, maximized ? 1 : 0, window.constData());
}

QRect Positioner::AvailableArea(QWidget const* window)
{
  QScreen* screen = window ? window->screen() : nullptr;
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void Positioner::MoveInside(QWidget* window)
{
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
    return;
  QRect const area = AvailableArea(window);
  QRect const outer = window->frameGeometry();
  QPoint const inside(std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                      std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  if (inside != outer.topLeft())
    window->move(inside);
}
