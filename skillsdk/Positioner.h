#pragma once
// Windows reopen where the member left them: their position and size are kept in the member's
// profile entity under "positions", then the window's object name ("x", "y", "width", "height",
// each a signed 32-bit number), so two windows of one name share one geometry; a maximized window
// keeps there the client area it goes back to and "maximized" 1 beside it. A window restores itself once its
// object name is set and saves itself when it is destroyed.
#include "objects/model/SmartPath.h"

#include <QObject>

#include <cstdint>

class QRect;
class QWidget;
class SmartManager;

class Positioner : public QObject
{
public:
  static char const* const kPositions;
  static char const* const kX;
  static char const* const kY;
  static char const* const kWidth;
  static char const* const kHeight;
  static char const* const kMaximized;

  Positioner();
  ~Positioner() override;

  // A window without an object name is neither restored nor saved.
  // Without a member name, or with a stored width or height of 0, the window stays as it is.
  // A top-level window whose stored place lies on no screen present opens on the primary
  // screen at its stored size. A window saved maximized is made maximized again (shown so when
  // it is shown).
  static void Restore(QWidget* w);
  // Asks for the member's name when none is known; stores nothing without one. Mostly called as a
  // window goes, where a failure could not be passed on: a place that cannot be stored (a full
  // disk) is logged and not remembered this time.
  static void Save(QWidget* w) noexcept;
  // The free area of the window's screen (of the primary screen for none, or when it has none yet).
  static QRect AvailableArea(QWidget const* window);
  // Moves a window that is not maximized, full-screen or minimized into the free area, as far as
  // its size allows.
  static void MoveInside(QWidget* window);

protected:
  // The member's branch, "positions", then window and name where they are not null.
  static SmartPath GetOptionPath(char const* member, char const* name, char const* window);
  static int32_t GetSint32Option(SmartManager& db, char const* member, char const* name, int32_t defaultValue,
                                 char const* window);
  static void SetOption(SmartManager& db, char const* member, char const* name, int32_t value, char const* window);

private:
  static void SavePlace(QWidget* w);
};
