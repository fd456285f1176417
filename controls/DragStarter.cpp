#include "controls/DragStarter.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>

namespace
{
void runQtDrag(QWidget* source, QMimeData* data, QPixmap const& pixmap)
{
  auto* const drag = new QDrag(source);
  drag->setMimeData(data);
  if (!pixmap.isNull())
    drag->setPixmap(pixmap);
  drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
}

DragStarter::Starter& starter()
{
  static DragStarter::Starter current = runQtDrag;
  return current;
}
} // namespace

void DragStarter::Start(QWidget* source, QMimeData* data, QPixmap const& pixmap)
{
  starter()(source, data, pixmap);
}

void DragStarter::Set(Starter replacement)
{
  starter() = replacement ? std::move(replacement) : Starter(runQtDrag);
}
