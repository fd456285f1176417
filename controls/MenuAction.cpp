#include "controls/MenuAction.h"

#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

QAction* MakeMenuAction(QMenu* menu, QString const& name, QString const& text, QKeySequence const& accel, QObject* owner,
                        char const* image, char const* overlay, QSize const& overlayArea)
{
  QPixmap picture = image ? QtMIMEfactory::GetPixmap(QString::fromUtf8(image)) : QPixmap();
  if (overlay && !picture.isNull()) {
    QPixmap const top = QtMIMEfactory::GetPixmap(QString::fromUtf8(overlay));
    QRect const area = overlayArea.isEmpty() ? top.rect() : QRect(QPoint(0, 0), overlayArea);
    QPainter painter(&picture);
    painter.drawPixmap(QPoint(0, 0), top, area);
  }
  auto* action = new QAction(owner ? owner : static_cast<QObject*>(menu));
  action->setObjectName(name);
  action->setIconText(name);
  action->setText(text);
  action->setShortcut(accel);
  if (!picture.isNull())
    action->setIcon(QIcon(picture));
  if (menu)
    menu->addAction(action);
  return action;
}
