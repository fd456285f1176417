#include "controls/QtColor.h"
#include "controls/QtImage.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtXferAnimator.h"

#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

TEST(QtColor, PackedValues)
{
  EXPECT_EQ(QtColor(255, 0, 0).getValue(), 0x01FF0000u);
  EXPECT_EQ(QtColor(0, 0, 0).getValue(), 0x01000000u) << "no colour packs to 0";
  QtColor colour;
  colour.setValue(0x01FF8000);
  EXPECT_EQ(colour, QColor(255, 128, 0));
  EXPECT_EQ(QtColor(uint32_t(0x00102030)), QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(QtColor(uint32_t(0xAB102030)), QColor(0x10, 0x20, 0x30)) << "only the low 24 bits";
  EXPECT_EQ(QtColor("#DADAE6").getValue(), 0x01DADAE6u);
  EXPECT_EQ(QtColor(QColor(Qt::blue)).getValue(), 0x010000FFu);
  EXPECT_EQ(QtColor(120, 255, 255, QColor::Hsv), QColor::fromHsv(120, 255, 255));
}

TEST(QtColor, ButtonTextIsOverriddenButNotWhenDisabled)
{
  ensureWidgetApplication();
  QPushButton button("Send");
  QColor const disabledBefore = button.palette().color(QPalette::Disabled, QPalette::ButtonText);
  QtColor::OverrideButtonText(&button, Qt::white);
  EXPECT_EQ(button.palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::white));
  EXPECT_EQ(button.palette().color(QPalette::Inactive, QPalette::ButtonText), QColor(Qt::white));
  EXPECT_EQ(button.palette().color(QPalette::Disabled, QPalette::ButtonText), disabledBefore);
}

TEST(QtImage, ScanLinesAndDepths)
{
  EXPECT_EQ(QtImage::GetScanLineLength(1, 9), 4);
  EXPECT_EQ(QtImage::GetScanLineLength(8, 5), 8);
  EXPECT_EQ(QtImage::GetScanLineLength(32, 5), 16);
  EXPECT_EQ(QtImage::GetScanLineLength(16, 5), 0);
  // For a 2 by 2 image the 1-bit and the 8-bit sizes are both 8: the 1-bit test comes first.
  EXPECT_EQ(QtImage::GetRealBits(2, 2, 8, QByteArray(16, 0)), 32);
  EXPECT_EQ(QtImage::GetRealBits(2, 2, 32, QByteArray(8, 0)), 1);
  EXPECT_EQ(QtImage::GetRealBits(2, 2, 32, QByteArray(7, 0)), 32) << "fits none: the given depth";
}

TEST(QtImage, RawRowsAreReadBottomUp)
{
  // 1 bit, 9 by 2: stored bottom row first, most significant bit first, rows of 4 bytes.
  QByteArray bits(8, 0);
  bits[0] = char(0x80); // bottom row: pixel 0 white
  bits[4] = char(0x40); // top row: pixel 1 white
  bits[5] = char(0x80); // top row: pixel 8 white
  QtImage mono;
  mono.loadRaw(9, 2, 1, bits);
  ASSERT_EQ(mono.size(), QSize(9, 2));
  EXPECT_EQ(mono.format(), QImage::Format_MonoLSB);
  EXPECT_EQ(mono.pixel(0, 1), 0xFFFFFFFFu);
  EXPECT_EQ(mono.pixel(1, 1), 0xFF000000u);
  EXPECT_EQ(mono.pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(mono.pixel(8, 0), 0xFFFFFFFFu);
  EXPECT_EQ(mono.pixel(0, 0), 0xFF000000u);

  // 8 bits, 5 by 2 (rows of 8 bytes): grey levels.
  QByteArray grey(16, 0);
  grey[0] = char(10);
  grey[8 + 4] = char(200);
  QtImage greys;
  greys.loadRaw(5, 2, 8, grey);
  EXPECT_EQ(greys.format(), QImage::Format_Indexed8);
  EXPECT_EQ(greys.pixel(0, 1), qRgb(10, 10, 10));
  EXPECT_EQ(greys.pixel(4, 0), qRgb(200, 200, 200));

  // 32 bits (3 bytes blue, green, red), 2 by 1.
  QByteArray colour(8, 0);
  colour[0] = char(1);
  colour[1] = char(2);
  colour[2] = char(3);
  QtImage colours;
  colours.loadRaw(2, 1, 32, colour);
  EXPECT_EQ(colours.pixel(0, 0), qRgb(3, 2, 1));

  // Data that fits no depth gives an empty image, never a read past its end.
  QtImage broken;
  broken.loadRaw(100, 100, 32, QByteArray(10, 0));
  EXPECT_TRUE(broken.isNull());
  broken.loadRaw(-3, 5, 8, QByteArray());
  EXPECT_TRUE(broken.isNull());
}

TEST(QtImage, CroppingCountingAndFraming)
{
  QtImage image(10, 8, 32);
  image.fill(Qt::white);
  image.setPixel(3, 2, qRgb(0, 0, 0));
  image.setPixel(6, 5, qRgb(0, 0, 0));
  QtImage cropped;
  image.autoCropTo(cropped);
  EXPECT_EQ(cropped.size(), QSize(4, 4));
  EXPECT_EQ(cropped.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(cropped.format(), image.format());

  EXPECT_EQ(image.countPixels(0, 0, 10, 8, qRgb(255, 255, 255)), 2);
  EXPECT_EQ(image.countPixels(0, 0, 3, 3, qRgb(255, 255, 255)), 0);
  EXPECT_EQ(image.countPixels(4, 4, 0, 0, 0), 0);

  QtImage plain(5, 4, 32);
  plain.fill(Qt::red);
  plain.autoCropTo(cropped);
  EXPECT_EQ(cropped.size(), QSize(1, 1)) << "one colour: the bottom-right pixel";
  QtImage row(6, 1, 32);
  row.fill(Qt::red);
  row.setPixel(2, 0, qRgb(0, 0, 0));
  row.autoCropTo(cropped);
  EXPECT_EQ(cropped.size(), QSize(1, 1)) << "one row high: that row";
  EXPECT_EQ(cropped.pixel(0, 0), qRgb(0, 0, 0));

  plain.drawRect(1, 1, 3, 3, qRgb(0, 0, 255));
  EXPECT_EQ(plain.countPixels(0, 0, 5, 4, qRgb(255, 0, 0)), 8) << "the outline of a 3 by 3 square";
  EXPECT_EQ(plain.pixel(2, 2), qRgb(255, 0, 0)) << "the inside stays";
}

TEST(QtImage, RotatingAFileInPlace)
{
  ensureWidgetApplication();
  std::string const folder = TestFolder::make("rotate");
  QString const path = QString::fromStdString(folder + "/page.scan.png");
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(255, 0, 0));
  ASSERT_TRUE(image.save(path, "PNG"));
  EXPECT_TRUE(QtImage::Rotate(path.toUtf8().constData(), 90));
  QImage const rotated(path, "PNG");
  EXPECT_EQ(rotated.size(), QSize(2, 4)) << "written as PNG, by the last extension";
  EXPECT_EQ(rotated.pixel(1, 0), qRgb(255, 0, 0));

  // Unreadable or unwritable: false, and the file as it was.
  QString const notAnImage = QString::fromStdString(folder + "/notes.png");
  TestFolder::writeFile(notAnImage.toStdString(), "not a picture");
  EXPECT_FALSE(QtImage::Rotate(notAnImage.toUtf8().constData(), 90));
  EXPECT_EQ(TestFolder::readFile(notAnImage.toStdString()), "not a picture");
  QString const unknown = QString::fromStdString(folder + "/page.unknownformat");
  ASSERT_TRUE(image.save(unknown, "PNG"));
  EXPECT_FALSE(QtImage::Rotate(unknown.toUtf8().constData(), 90));
  EXPECT_EQ(QImage(unknown, "PNG").size(), QSize(4, 2));
  EXPECT_FALSE(QtImage::Rotate((folder + "/missing.png").c_str(), 90));
  EXPECT_FALSE(QtImage::Rotate(nullptr, 90));
}

TEST(QtXferAnimator, TheDocumentFliesInAnArc)
{
  ensureWidgetApplication();
  QtXferAnimator animator;
  animator.resize(200, 60);
  QPixmap const pc = QtMIMEfactory::GetPixmap("pc.png");
  QPixmap const server = QtMIMEfactory::GetPixmap("server.png");
  QPixmap const document = QtMIMEfactory::GetPixmap("document.png");
  int const left = pc.width() / 2;
  int const right = 200 - server.width() / 2;
  ASSERT_GE(pc.width(), 8);

  // From 0 to 3: left of the left end, so to the right end; then past it, so to the left end.
  animator.updateDocumentPosition();
  EXPECT_EQ(animator.documentX(), right);
  animator.updateDocumentPosition();
  EXPECT_EQ(animator.documentX(), left);
  // Along the arc: from the PC's height up to the top at the middle.
  std::vector<double> heights;
  while (animator.documentX() < (left + right) / 2 - 3) {
    animator.updateDocumentPosition();
    heights.push_back(animator.documentY());
  }
  ASSERT_GT(heights.size(), 5u);
  EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend())) << "rising";
  EXPECT_NEAR(heights.back(), document.height() / 2, 2.0);

  animator.setDirection(false);
  double const before = animator.documentX();
  animator.updateDocumentPosition();
  EXPECT_EQ(animator.documentX(), before - 3) << "towards the PC";

  animator.show();
  QApplication::processEvents();
  saveScreenshot(animator, "transfer");
}

} // namespace
