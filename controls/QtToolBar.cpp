#include "controls/QtToolBar.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolButton>

QtToolBar::QtToolBar(QMainWindow* mainWindow)
  : QToolBar(mainWindow)
{
  if (mainWindow)
    mainWindow->addToolBar(this);
}

QtToolBar::~QtToolBar() = default;

void QtToolBar::MakeButtonsSameWidth(QToolBar* bar)
{
  if (!bar)
    return;
  // The bar's own overflow button is not one of its buttons.
  QList<QToolButton*> buttons;
  for (QObject* child : bar->children())
    if (auto* button = qobject_cast<QToolButton*>(child); button && button->objectName() != "qt_toolbar_ext_button")
      buttons << button;
  QFontMetrics const metrics(QApplication::font());
  int widest = 0;
  for (QToolButton* button : buttons)
    widest = qMax(widest, metrics.horizontalAdvance(QLatin1Char(' ') + button->text() + QLatin1Char(' ')));
  for (QToolButton* button : buttons)
    button->setFixedWidth(widest + (button->menu() ? 15 : 0));
}
