#pragma once
// The dock of the calendar tab that holds the buddies panel.
#include <QDockWidget>

class BuddiesPanel;
class SmartListView;

class BuddiesDockWindow : public QDockWidget
{
  Q_OBJECT

public:
  explicit BuddiesDockWindow(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = {});
  ~BuddiesDockWindow() override;

  SmartListView* listView();
  // Rebuilds the list; the calendar switched on or off does not matter, the shown ones are read anew.
  void update(char const* calendar, char const* owner);

  BuddiesPanel* mPanel;
};
