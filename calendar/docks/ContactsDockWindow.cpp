/*
 * Fills a dock with one contacts panel and hands out that panel's list.
 */
#include "calendar/docks/ContactsDockWindow.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"

// The saved search is looked up under this id, so changing it would lose sight of searches already
// saved.
char const* const ContactsDockWindow::kCollectionID = "mPanel";

ContactsDockWindow::ContactsDockWindow(QWidget* parent, char const* name, Qt::WindowFlags f) : QDockWidget(parent, f)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  mPanel = new ContactsPanel(this, "mPanel", {}, kCollectionID);
  setWidget(mPanel);
  mPanel->show();
}

ContactsDockWindow::~ContactsDockWindow() = default;

SmartListView* ContactsDockWindow::listView()
{
  return mPanel->getContactListView();
}
