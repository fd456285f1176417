#include "skillsdk/VeskmainWindow.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "controls/QtMIMEfactory.h"

#include <QToolBar>
#include <QToolButton>

namespace
{
class VeskmainWindowTest : public MemberStateTest
{
protected:
  // Widths of the bar's buttons once the window shows.
  std::vector<int> buttonWidths(char const* shot)
  {
    VeskmainWindow window(nullptr, "mTasksWindow");
    QToolBar* const bar = window.addToolBar("Tasks");
    bar->addAction(QtMIMEfactory::GetPixmap("ok.png"), "OK");
    bar->addAction(QtMIMEfactory::GetPixmap("help.png"), "Open the user's guide");
    window.resizeToolbarButtons(bar);
    window.resize(500, 200);
    window.show();
    QApplication::processEvents();
    saveScreenshot(window, shot);
    style = window.toolButtonStyle();
    std::vector<int> widths;
    for (QToolButton* button : bar->findChildren<QToolButton*>())
      if (button->defaultAction())
        widths.push_back(button->width());
    return widths;
  }

  Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly;
};
} // namespace

TEST_F(VeskmainWindowTest, BigToolbarsShowTextUnderPicturesAtOneWidthSmallOnesKeepTheirOwn)
{
  std::vector<int> big = buttonWidths("big-toolbar");
  EXPECT_EQ(style, Qt::ToolButtonTextUnderIcon) << "big, unless the member turned them off";
  ASSERT_EQ(big.size(), 2u);
  EXPECT_EQ(big[0], big[1]);

  MemberProfile::SetShowBigToolbars(session, "jo", false);
  std::vector<int> small = buttonWidths("small-toolbar");
  EXPECT_EQ(style, Qt::ToolButtonIconOnly);
  ASSERT_EQ(small.size(), 2u);
  EXPECT_LT(small[0], big[0]);
}
