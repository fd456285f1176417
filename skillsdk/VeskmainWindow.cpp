#include "skillsdk/VeskmainWindow.h"

#include "skillsdk/SkillSetManager.h"

#include "controls/QtToolBar.h"
#include "session/MemberProfile.h"

#include <QStyle>
#include <QToolBar>

VeskmainWindow::VeskmainWindow(QWidget* parent, char const* name) : QMainWindow(parent, Qt::Window)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
}

VeskmainWindow::~VeskmainWindow() = default;

void VeskmainWindow::init() {}

void VeskmainWindow::resizeToolbarButtons(QToolBar* toolbar)
{
  ResizeToolbarButtons(this, toolbar);
}

void VeskmainWindow::ResizeToolbarButtons(QMainWindow* window, QToolBar* toolbar)
{
  SmartManager& db = SkillSetManager::GetDB();
  ResizeToolbarButtons(window, toolbar, MemberProfile::GetShowBigToolbars(db, MemberProfile::GetMemberName(db, true)));
}

void VeskmainWindow::ResizeToolbarButtons(QMainWindow* window, QToolBar* toolbar, bool big)
{
  int const small = window->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, window);
  int const large = window->style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, window);
  int const side = big ? qMax(large, small * 3 / 2) : small;
  window->setIconSize(QSize(side, side));
  window->setToolButtonStyle(big ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  toolbar->update();
  if (big)
    QtToolBar::MakeButtonsSameWidth(toolbar);
}
