#pragma once
// A collection of free-standing windows (the chat windows, the send windows): windows join at the
// end and leave by pointer, can be closed together, and are cascaded or tiled over the available
// area of the screen that shows the collection's parent widget (the primary screen without one).
//
// The list may be read from another thread while the GUI thread changes it: every read and change
// holds the list's lock, and forEachWnd runs its visitor under that lock, so that a window found
// there cannot leave the list (and must not be destroyed) before the visitor returns. The windows
// themselves are the GUI thread's; the collection never owns or deletes them.
#include "utility/MeatRack.h"

#include <functional>
#include <mutex>

class QWidget;

class DialogCollection
{
public:
  explicit DialogCollection(QWidget* parent);
  // Forgets the windows still listed; they stay open.
  virtual ~DialogCollection();
  DialogCollection(DialogCollection const&) = delete;
  DialogCollection& operator=(DialogCollection const&) = delete;

  QWidget* parentWidget() const { return mParent; }
  uint32_t getLength() const;

  void addLast(QWidget* window);
  // Drops the window from the list; nothing when it is not listed.
  void removeWnd(void* window);
  // Closes every listed window (QWidget::close, in list order); a window that refuses to close
  // stays listed. A window that leaves the list while it closes is welcome to.
  void removeAllWnd();
  // Each window keeps its size (at most that of the area) and moves one step down and right of the
  // one before, in list order, starting again at the area's corner when a window would leave it.
  void cascadeWindows();
  // horizontal: the windows one above the other, each as wide as the area; otherwise side by side,
  // each as high as the area.
  void tileWindows(bool horizontal);

  // Calls visit with each window in list order, under the list's lock, until it returns true; the
  // window that ended the walk, or null.
  QWidget* forEachWnd(std::function<bool(QWidget* window)> const& visit) const;

  // The distance between two cascaded windows.
  static constexpr int kCascadeStep = 30;

private:
  // The windows in list order, copied under the lock.
  std::vector<QWidget*> snapshot() const;

  QWidget* mParent;
  mutable std::mutex mLock;
  MeatRack mWindows;
};
