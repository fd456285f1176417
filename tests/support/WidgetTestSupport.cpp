#include "tests/support/WidgetTestSupport.h"

#include "tests/support/UntouchedFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QShortcut>
#include <QWidget>

#include <map>
#include <set>

#include <gtest/gtest.h>

namespace
{
// Whether the widget is shown with the window: neither it nor a parent below the window is hidden.
// A menu is a popup, hidden until it opens: it counts as shown with the widget it was made for.
bool shownWith(QWidget const* widget, QWidget const* window)
{
  for (; widget && widget != window; widget = widget->parentWidget())
    if (widget->isHidden() && !qobject_cast<QMenu const*>(widget))
      return false;
  return widget == window;
}

QString withoutMnemonic(QString text)
{
  return text.remove(QLatin1Char('&'));
}
} // namespace

std::vector<std::string> clashingShortcuts(QWidget& window)
{
  // Per key, what answers to it and its text.
  std::map<QString, std::map<QObject*, QString>> owners;
  auto own = [&owners](QKeySequence const& key, QObject* owner, QString const& text) {
    if (!key.isEmpty())
      owners[key.toString(QKeySequence::PortableText)][owner] = text;
  };
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* const widget : widgets) {
    if (!shownWith(widget, &window))
      continue;
    for (QAction* const action : widget->actions())
      // A key meant for one widget alone (a list's own keys) is no key of the window.
      if (action->shortcutContext() == Qt::WindowShortcut || action->shortcutContext() == Qt::ApplicationShortcut ||
          qobject_cast<QMenu*>(widget))
        for (QKeySequence const& key : action->shortcuts())
          own(key, action, withoutMnemonic(action->text()));
    auto* const button = qobject_cast<QAbstractButton*>(widget);
    if (button && !button->shortcut().isEmpty())
      own(button->shortcut(), button, withoutMnemonic(button->text().isEmpty() ? button->toolTip() : button->text()));
  }
  for (QShortcut* const shortcut : window.findChildren<QShortcut*>())
    if (shownWith(qobject_cast<QWidget*>(shortcut->parent()), &window) && shortcut->context() == Qt::WindowShortcut)
      for (QKeySequence const& key : shortcut->keys())
        own(key, shortcut, shortcut->objectName());
  std::vector<std::string> clashes;
  for (auto const& [key, answering] : owners) {
    if (answering.size() < 2)
      continue;
    QStringList texts;
    for (auto const& [owner, text] : answering)
      texts << text;
    texts.sort();
    clashes.push_back((key + QStringLiteral(": ") + texts.join(QStringLiteral(", "))).toStdString());
  }
  return clashes;
}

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
