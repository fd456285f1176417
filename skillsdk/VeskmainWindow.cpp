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
  SmartManager& db = SkillSetManager::GetDB();
  bool const big = MemberProfile::GetShowBigToolbars(db, MemberProfile::GetMemberName(db, true));
  int const small = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
  int const large = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
  int const side = big ? qMax(large, small * 3 / 2) : small;
  setIconSize(QSize(side, side));
  setToolButtonStyle(big ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  toolbar->update();
  if (big)
    QtToolBar::MakeButtonsSameWidth(toolbar);
}
