#pragma once
// The dock of the calendar tab that holds a contact list with its query bar. The list, its search
// and its saved search all belong to the collection named after the panel ("mPanel"), so a search
// changes what the dock shows. Its rows drag as "Contacts" lines onto the calendar's events.
#include <QDockWidget>

class ContactsPanel;
class SmartListView;

class ContactsDockWindow : public QDockWidget
{
  Q_OBJECT

public:
  static char const* const kCollectionID;

  explicit ContactsDockWindow(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = {});
  ~ContactsDockWindow() override;

  SmartListView* listView();

  ContactsPanel* mPanel;
};
