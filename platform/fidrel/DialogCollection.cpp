#include "platform/fidrel/DialogCollection.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace
{
// The area the windows are arranged in: the free area of the parent's screen, else the primary one.
QRect availableArea(QWidget* parent)
{
  QScreen* screen = parent ? parent->screen() : nullptr;
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// Shows the window with its frame on the rectangle: move places the frame, resize the inside.
void placeFrame(QWidget* window, QRect const& frame)
{
  window->show();
  QMargins const margins(window->geometry().left() - window->frameGeometry().left(),
                         window->geometry().top() - window->frameGeometry().top(),
                         window->frameGeometry().right() - window->geometry().right(),
                         window->frameGeometry().bottom() - window->geometry().bottom());
  window->move(frame.topLeft());
  window->resize(frame.size().shrunkBy(margins));
}
} // namespace

DialogCollection::DialogCollection(QWidget* parent)
  : mParent(parent)
{
}

DialogCollection::~DialogCollection() = default;

uint32_t DialogCollection::getLength() const
{
  std::lock_guard const locked(mLock);
  return mWindows.getLength();
}

void DialogCollection::addLast(QWidget* window)
{
  std::lock_guard const locked(mLock);
  mWindows.addLast(window);
}

void DialogCollection::removeWnd(void* window)
{
  std::lock_guard const locked(mLock);
  mWindows.remove(window);
}

std::vector<QWidget*> DialogCollection::snapshot() const
{
  std::lock_guard const locked(mLock);
  std::vector<QWidget*> windows;
  windows.reserve(mWindows.getLength());
  MeatIter it = mWindows.getFirstHook();
  while (!it.isNull())
    windows.push_back(static_cast<QWidget*>(mWindows.getNext(it)));
  return windows;
}

QWidget* DialogCollection::forEachWnd(std::function<bool(QWidget* window)> const& visit) const
{
  std::lock_guard const locked(mLock);
  MeatIter it = mWindows.getFirstHook();
  while (!it.isNull()) {
    auto* const window = static_cast<QWidget*>(mWindows.getNext(it));
    if (visit(window))
      return window;
  }
  return nullptr;
}

void DialogCollection::removeAllWnd()
{
  // Closing runs the windows' own handlers, which may drop them from the list: not under the lock.
  for (QWidget* window : snapshot())
    if (window->close())
      removeWnd(window);
}

void DialogCollection::cascadeWindows()
{
  QRect const area = availableArea(mParent);
  QPoint at = area.topLeft();
  for (QWidget* window : snapshot()) {
    QSize const size = window->frameGeometry().size().boundedTo(area.size());
    if (at.x() + size.width() > area.right() + 1 || at.y() + size.height() > area.bottom() + 1)
      at = area.topLeft();
    placeFrame(window, QRect(at, size));
    window->raise();
    at += QPoint(kCascadeStep, kCascadeStep);
  }
}

void DialogCollection::tileWindows(bool horizontal)
{
  std::vector<QWidget*> const windows = snapshot();
  if (windows.empty())
    return;
  QRect const area = availableArea(mParent);
  int const count = int(windows.size());
  int const length = horizontal ? area.height() : area.width();
  for (int i = 0; i < count; ++i) {
    // The last ones take the pixels that do not divide evenly.
    int const from = length * i / count;
    int const to = length * (i + 1) / count;
    QRect const tile = horizontal ? QRect(area.left(), area.top() + from, area.width(), to - from)
                                  : QRect(area.left() + from, area.top(), to - from, area.height());
    placeFrame(windows[i], tile);
  }
}
