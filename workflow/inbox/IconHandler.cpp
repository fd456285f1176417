#include "workflow/inbox/IconHandler.h"

#include <QPainter>

QPixmap IconHandler::GetIndentedIcon(QPixmap icon)
{
  if (icon.isNull())
    return icon;
  QPixmap indented(icon.width() * 2, icon.height());
  indented.setDevicePixelRatio(icon.devicePixelRatio());
  indented.fill(Qt::transparent);
  QPainter painter(&indented);
  painter.drawPixmap(QPointF(icon.width() / icon.devicePixelRatio(), 0), icon);
  return indented;
}
