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
  // The buttons of the bar's visible actions: not the bar's own overflow button, nor the button of
  // an action taken off the bar, which stays its child until it is deleted later.
  QList<QToolButton*> buttons;
  for (QAction* action : bar->actions())
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)); button && action->isVisible())
      buttons << button;
  QFontMetrics const metrics(QApplication::font());
  int widest = 0;
  for (QToolButton* button : buttons)
    widest = qMax(widest, metrics.horizontalAdvance(QLatin1Char(' ') + button->text() + QLatin1Char(' ')));
  for (QToolButton* button : buttons)
    button->setFixedWidth(widest + (button->menu() ? 15 : 0));
}
