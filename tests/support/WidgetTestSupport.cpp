#include "tests/support/WidgetTestSupport.h"

#include "tests/support/UntouchedFiles.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

void ensureWidgetApplication()
{
  if (QCoreApplication::instance())
    return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "VeskWidgetTests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: a QApplication torn down among the other static objects at exit can crash.
  new QApplication(argc, argv);
}

std::string saveScreenshot(QWidget& widget, std::string const& name)
{
  QString fileName = QString::fromStdString(name);
  if (testing::TestInfo const* test = testing::UnitTest::GetInstance()->current_test_info())
    fileName = QStringLiteral("%1.%2-%3").arg(test->test_suite_name(), test->name(), fileName);
  // Letters, digits, dots and dashes only, so that every file name is easy to pass around.
  for (QChar& c : fileName)
    if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
      c = QLatin1Char('-');
  QDir folder(QStringLiteral(VESK_SCREENSHOT_FOLDER));
  folder.mkpath(QStringLiteral("."));
  QString const path = folder.filePath(fileName + QStringLiteral(".png"));
  EXPECT_TRUE(widget.grab().save(path, "PNG")) << "cannot save the screenshot " << path.toStdString();
  return path.toStdString();
}

WatchedPictureAndFifo watchPictureAndFifo(UntouchedFiles& untouched, std::string const& folder)
{
  WatchedPictureAndFifo const watched{folder + "/red.png", folder + "/wait.png"};
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  if (!red.save(QString::fromStdString(watched.picture), "PNG"))
    ADD_FAILURE() << "cannot write " << watched.picture;
  untouched.watchFile(watched.picture);
  untouched.makeFifo(watched.fifo);
  return watched;
}
