/*
 * Fills a dock with one buddies panel, hands out its list and turns a calendar change into a
 * rebuild.
 */
#include "calendar/docks/BuddiesDockWindow.h"

#include "calendar/docks/BuddiesPanel.h"
#include "messenger/BuddiesListView.h"

BuddiesDockWindow::BuddiesDockWindow(QWidget* parent, char const* name, Qt::WindowFlags f) : QDockWidget(parent, f)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  mPanel = new BuddiesPanel(this, "mPanel");
  setWidget(mPanel);
  mPanel->show();
}

// The panel is a child of the dock, so Qt deletes it.
BuddiesDockWindow::~BuddiesDockWindow() = default;

SmartListView* BuddiesDockWindow::listView()
{
  return mPanel->mInOutList;
}

void BuddiesDockWindow::update(char const*, char const*)
{
  mPanel->updateBuddies();
}
