/*
 * Puts a new calendar tree panel into a dock widget, which is both its parent and the frame that
 * shows it.
 */
#include "calendar/tree/CalendarTreeDockWindow.h"

#include "calendar/tree/CalendarTreePanel.h"

CalendarTreeDockWindow::CalendarTreeDockWindow(QWidget* parent, char const* name, unsigned flags)
  : QDockWidget(parent, Qt::WindowFlags(flags))
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  mTree = new CalendarTreePanel(this, "mTree", 0);
  setWidget(mTree);
}

CalendarTreeDockWindow::~CalendarTreeDockWindow() = default;
