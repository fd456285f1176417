#pragma once
// The small month calendar docked beside the calendar tab's views: a click on a day shows that
// day in the tab's navigation panel, in the month and year the dock shows; asking for a new event
// on a day is passed to the tab window as event 1001 with the day. The dock is exactly as large as
// its panel's smallest size.
#include <QDockWidget>

class QtEventCalendarNavPanel;
class QuenbyCalendarNavPanel;

class MiniCalendarDockWindow : public QDockWidget
{
  Q_OBJECT

public:
  enum class Place
  {
    InDock,
    OutsideDock
  };

  MiniCalendarDockWindow(Place place, QWidget* parent, char const* name, QtEventCalendarNavPanel* mainPanel,
                         Qt::WindowFlags f = {});
  ~MiniCalendarDockWindow() override;

  QuenbyCalendarNavPanel* panel() const { return mPanel; }

public slots:
  void addEventOnDay(int day);
  void displayDay(int day);

private:
  QtEventCalendarNavPanel* mMainPanel;
  QWidget* mParent;
  QuenbyCalendarNavPanel* mPanel;
};
