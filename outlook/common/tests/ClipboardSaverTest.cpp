// The clipboard saver over the application's clipboard: nothing, or text and a picture, come back
// as they were, whatever was put on the clipboard in between.
#include "outlook/common/QtClipboardSaver.h"
#include "outlook/common/QtMimeSource.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class ClipboardSaverTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    clipboard = QGuiApplication::clipboard();
  }

  void TearDown() override { clipboard->clear(); }

  QClipboard* clipboard = nullptr;
};

TEST_F(ClipboardSaverTest, AnEmptyClipboardComesBackEmpty)
{
  clipboard->clear();
  {
    QtClipboardSaver const saver(nullptr);
    clipboard->setText(QStringLiteral("borrowed"));
  }
  EXPECT_TRUE(clipboard->mimeData()->formats().isEmpty());
  EXPECT_TRUE(clipboard->text().isEmpty());
}

TEST_F(ClipboardSaverTest, TextAndAPictureComeBackInTheirOrder)
{
  QImage picture(4, 3, QImage::Format_ARGB32);
  picture.fill(QColor(10, 200, 30));
  auto* const data = new QMimeData();
  data->setText(QStringLiteral("kept text"));
  data->setImageData(picture);
  clipboard->setMimeData(data);
  QStringList const before = clipboard->mimeData()->formats();
  {
    QtClipboardSaver const saver(clipboard);
    clipboard->setImage(QImage(16, 16, QImage::Format_ARGB32));
  }
  EXPECT_EQ(clipboard->mimeData()->formats(), before);
  EXPECT_EQ(clipboard->text(), QStringLiteral("kept text"));
  QImage const back = clipboard->image();
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), picture.size());
  EXPECT_EQ(back.pixelColor(2, 1), QColor(10, 200, 30));
}

TEST_F(ClipboardSaverTest, ACopyHoldsTheSourcesFormatsAndNothingElse)
{
  QMimeData source;
  source.setData(QStringLiteral("text/plain"), "one");
  source.setData(QStringLiteral("application/x-vesk"), "two");
  QtMimeSource const copy(&source);
  EXPECT_EQ(copy.format(0), QStringLiteral("text/plain"));
  EXPECT_EQ(copy.format(1), QStringLiteral("application/x-vesk"));
  EXPECT_TRUE(copy.format(2).isNull());
  EXPECT_TRUE(copy.format(-1).isNull());
  EXPECT_EQ(copy.encodedData(QStringLiteral("application/x-vesk")), QByteArray("two"));
  EXPECT_TRUE(copy.encodedData(QStringLiteral("image/png")).isEmpty());
  QtMimeSource shared(copy);
  EXPECT_EQ(shared.formats(), copy.formats());
  shared.copyMimeSource(nullptr);
  EXPECT_TRUE(shared.formats().isEmpty());
  shared = copy;
  EXPECT_EQ(shared.encodedData(QStringLiteral("text/plain")), QByteArray("one"));
}

} // namespace

namespace {

// Run in a process of its own (the tests' one process has its application object already).
TEST(ClipboardSaverWithoutApplicationTest, ASaverMakesTheApplicationItNeedsAndEndsIt)
{
  if (QCoreApplication::instance())
    GTEST_SKIP() << "the process has its application object";
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  {
    QtClipboardSaver const saver(nullptr);
    EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("borrowed"));
  }
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

} // namespace
