#pragma once
// The dock of the calendar tab that holds the calendar tree.
#include <QDockWidget>

class CalendarTreePanel;

class CalendarTreeDockWindow : public QDockWidget
{
  Q_OBJECT

public:
  explicit CalendarTreeDockWindow(QWidget* parent = nullptr, char const* name = nullptr, unsigned flags = 0);
  ~CalendarTreeDockWindow() override;

  CalendarTreePanel* mTree;
};
