// A main window of the program's width at the README's pictures (800 pixels) with a status bar as the
// program fills it: a note shown while the window is hidden, before its first show or in the
// notification area, is never drawn over the bar's widgets once the window shows.
#include "controls/StatusNoteGuard.h"

#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int kNoteMilliseconds = 60000;

// Made before the window, which needs the application.
struct WidgetApplication
{
  WidgetApplication() { ensureWidgetApplication(); }
};

class StatusNoteGuardTest : public testing::Test, WidgetApplication
{
protected:
  void SetUp() override
  {
    window.resize(800, 600);
    QStatusBar* const bar = window.statusBar();
    StatusNoteGuard::Watch(bar, kNoteMilliseconds);
    auto* const meter = new QProgressBar(bar);
    meter->setValue(42);
    meter->setMaximumWidth(200);
    normal = {new QLabel(QStringLiteral("Storage"), bar), meter, new QPushButton(QStringLiteral("Get more storage"), bar),
              new QPushButton(QStringLiteral("Add a User"), bar)};
    for (QWidget* const widget : normal)
      bar->addWidget(widget);
    bar->addPermanentWidget(new QProgressBar(bar));
    bar->addPermanentWidget(new QLabel(QStringLiteral("padlock"), bar));
  }

  // The note's text as the bar draws it, from its left edge.
  QRect noteText() const
  {
    QStatusBar const* const bar = window.statusBar();
    return QRect(0, 0, bar->fontMetrics().horizontalAdvance(bar->currentMessage()) + 8, bar->height());
  }

  // The bar's visible widgets that meet the note's text or each other.
  std::vector<std::string> overlaps() const
  {
    std::vector<QWidget*> shown;
    for (QWidget* const widget : window.statusBar()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (widget->isVisible())
        shown.push_back(widget);
    std::vector<std::string> found;
    auto const name = [](QWidget const* widget) {
      auto const* const label = qobject_cast<QLabel const*>(widget);
      auto const* const button = qobject_cast<QPushButton const*>(widget);
      return (label ? label->text() : button ? button->text() : QString::fromLatin1(widget->metaObject()->className()))
        .toStdString();
    };
    for (size_t i = 0; i < shown.size(); ++i) {
      if (!window.statusBar()->currentMessage().isEmpty() && shown[i]->geometry().intersects(noteText()))
        found.push_back("the note and " + name(shown[i]));
      for (size_t j = i + 1; j < shown.size(); ++j)
        if (shown[i]->geometry().intersects(shown[j]->geometry()))
          found.push_back(name(shown[i]) + " and " + name(shown[j]));
    }
    return found;
  }

  QMainWindow window;
  std::vector<QWidget*> normal;
};

TEST_F(StatusNoteGuardTest, ANoteShownWhileTheWindowIsHiddenHidesTheBarsWidgetsWhenItShows)
{
  struct Case
  {
    char const* when;
    std::function<void(QMainWindow&)> before;
  };
  Case const cases[] = {
    {"before the first show", [](QMainWindow&) {}},
    {"while the window is in the notification area",
     [](QMainWindow& shown) {
       shown.show();
       QApplication::processEvents();
       shown.hide();
     }},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.when);
    each.before(window);
    window.statusBar()->showMessage(QStringLiteral("0 tasks, select one to complete this task"), kNoteMilliseconds);
    window.show();
    QApplication::processEvents();
    saveScreenshot(window, std::string("status-note-") + (&each == cases ? "first-show" : "shown-again"));
    EXPECT_EQ(overlaps(), std::vector<std::string>{});
    for (QWidget const* const widget : normal)
      EXPECT_FALSE(widget->isVisible()) << "under the note";

    window.statusBar()->clearMessage();
    QApplication::processEvents();
    EXPECT_EQ(overlaps(), std::vector<std::string>{});
    for (QWidget const* const widget : normal)
      EXPECT_TRUE(widget->isVisible()) << "once the note has gone";
    window.hide();
  }
}
} // namespace
