/*
 * Checks pixel by pixel that indenting an icon doubles its width, leaves the left half transparent
 * and keeps the picture unchanged on the right, and that a null pixmap stays null.
 */
#include "workflow/inbox/IconHandler.h"

#include "controls/QtMIMEfactory.h"
#include "tests/support/WidgetTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(IconHandlerTest, TheIndentedIconIsTwiceAsWideWithATransparentLeftHalf)
{
  ensureWidgetApplication();
  QPixmap icon(16, 16);
  icon.fill(QColor(10, 20, 200));
  for (QPixmap const& original : {icon, QtMIMEfactory::GetPixmap("assignedTask.png")}) {
    ASSERT_FALSE(original.isNull());
    // Both images go to ARGB32, so pixel values compare directly whatever formats the pixmaps
    // convert to.
    QImage const before = original.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage const after = IconHandler::GetIndentedIcon(original).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(after.size(), QSize(before.width() * 2, before.height()));
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x) {
        EXPECT_EQ(qAlpha(after.pixel(x, y)), 0);
        EXPECT_EQ(after.pixel(before.width() + x, y), before.pixel(x, y));
      }
  }
  EXPECT_TRUE(IconHandler::GetIndentedIcon(QPixmap()).isNull());
}
