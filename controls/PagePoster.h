#pragma once
// Posts events to a page from any thread until the page closes it: the page's
// destructor closes it first, so no event is posted to a page being destroyed.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <mutex>

class PagePoster
{
public:
  void open(QWidget* page)
  {
    std::lock_guard<std::mutex> guard(lock);
    target = page;
  }
  void close()
  {
    std::lock_guard<std::mutex> guard(lock);
    target = nullptr;
  }
  // Closes it only while it posts to page, so that a later page opened meanwhile keeps it.
  void closeFor(QWidget const* page)
  {
    std::lock_guard<std::mutex> guard(lock);
    if (target == page)
      target = nullptr;
  }
  // Takes the event; false (the event deleted) when the page is closed.
  bool post(QEvent* event)
  {
    std::lock_guard<std::mutex> guard(lock);
    if (!target) {
      delete event;
      return false;
    }
    QCoreApplication::postEvent(target, event);
    return true;
  }

private:
  std::mutex lock;
  QWidget* target = nullptr;
};
