// The folder tree's user side: keys, painting, dragging folders and taking drops.
#include "controls/QtListViewSig.h"

#include "controls/LegacyHeader.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace
{
// How long the cursor rests on a closed folder under a drag before the folder opens.
constexpr int kOpenFolderDelayMs = 250;

QByteArray encodeFolderPaths(QStringList const& paths)
{
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << paths;
  return bytes;
}

QStringList decodeFolderPaths(QByteArray const& bytes)
{
  QStringList paths;
  QDataStream in(bytes);
  in >> paths;
  // Data that is not a whole list (another program's, or cut short) carries nothing usable.
  return in.status() == QDataStream::Ok ? paths : QStringList();
}
} // namespace

void QtListViewSig::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    QPointer<QtListViewSig> const guard(this);
    emit QtDeletePressed();
    if (!guard)
      return;
  }
  LegacyListView::keyPressEvent(event);
}

void QtListViewSig::paintEvent(QPaintEvent* event)
{
  LegacyListView::paintEvent(event);
  if (m_catchPaint)
    emit QtListViewRepainted();
}

// ---- Dragging the selected folders ----

void QtListViewSig::contentsMousePressEvent(QMouseEvent* event)
{
  QPointer<QtListViewSig> const guard(this);
  LegacyListView::contentsMousePressEvent(event);
  if (!guard || !m_canDrag)
    return;
  QPoint const at = event->position().toPoint();
  LegacyListViewItem* const item = itemAt(contentsToViewport(at));
  if (!item)
    return;
  if (isInBranchArea(item, at.x()))
    return;
  m_pressPosition = at;
  m_mousePressed = true;
}

void QtListViewSig::contentsMouseReleaseEvent(QMouseEvent* event)
{
  QPointer<QtListViewSig> const guard(this);
  LegacyListView::contentsMouseReleaseEvent(event);
  if (guard)
    m_mousePressed = false;
}

void QtListViewSig::contentsMouseMoveEvent(QMouseEvent* event)
{
  QPointer<QtListViewSig> const guard(this);
  LegacyListView::contentsMouseMoveEvent(event);
  if (!guard || !m_mousePressed || !(event->buttons() & Qt::LeftButton))
    return;
  if ((event->position().toPoint() - m_pressPosition).manhattanLength() <= QApplication::startDragDistance())
    return;
  m_mousePressed = false;
  if (!itemAt(contentsToViewport(m_pressPosition)) || !getPathOfSelected(m_pathList, nullptr))
    return;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kFolderPathsMimeType), encodeFolderPaths(m_pathList));
  auto* drag = new QDrag(viewport());
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
}

// ---- Taking drops ----

bool QtListViewSig::canDecode(QMimeData const* data)
{
  return data && (data->hasFormat(QString::fromLatin1(kFolderPathsMimeType)) || data->hasUrls());
}

QList<QPair<QString, bool>> QtListViewSig::droppedEntries(QMimeData const* data)
{
  QList<QPair<QString, bool>> entries;
  if (!data)
    return entries;
  QString const folders = QString::fromLatin1(kFolderPathsMimeType);
  if (data->hasFormat(folders)) {
    for (QString const& path : decodeFolderPaths(data->data(folders)))
      if (!path.isEmpty())
        entries.append({path, true});
    return entries;
  }
  for (QUrl const& url : data->urls()) {
    if (!url.isValid() || url.isEmpty())
      continue;
    QString const entry = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    if (!entry.isEmpty())
      entries.append({entry, false});
  }
  return entries;
}

void QtListViewSig::contentsDragEnterEvent(QDragEnterEvent* event)
{
  if (!m_canDrop || !canDecode(event->mimeData())) {
    event->ignore();
    return;
  }
  m_currentFolder = LegacyItemRef(currentItem());
  m_dropTarget = LegacyItemRef();
  event->acceptProposedAction();
}

void QtListViewSig::contentsDragMoveEvent(QDragMoveEvent* event)
{
  if (!m_canDrop || !canDecode(event->mimeData())) {
    event->ignore();
    return;
  }
  LegacyListViewItem* const item = itemAt(contentsToViewport(event->position().toPoint()));
  if (!item) {
    event->ignore();
    m_openTimer->stop();
    m_dropTarget = LegacyItemRef();
    return;
  }
  if (m_dropTarget.get() != item) {
    if (m_dropTarget)
      m_dropTarget->setSelected(false);
    // The target is set first, so that selecting it is not reported as a choice of folder.
    m_dropTarget = LegacyItemRef(item);
    setCurrentItem(item);
    setSelected(item, true);
    ensureItemVisible(item);
    event->accept();
    if (!item->isOpen())
      m_openTimer->start(kOpenFolderDelayMs);
  }
  switch (event->proposedAction()) {
  case Qt::CopyAction:
  case Qt::LinkAction:
  case Qt::MoveAction:
    event->acceptProposedAction();
    break;
  default:
    break;
  }
}

void QtListViewSig::openFolder()
{
  m_openTimer->stop();
  if (LegacyListViewItem* target = m_dropTarget.get(); target && !target->isOpen()) {
    target->setOpen(true);
    target->repaint();
  }
}

void QtListViewSig::contentsDragLeaveEvent(QDragLeaveEvent* event)
{
  Q_UNUSED(event);
  if (!m_canDrop)
    return;
  m_openTimer->stop();
  LegacyListViewItem* restore = m_currentFolder.get();
  if (m_selectDropItem && m_dropped) {
    restore = m_dropTarget.get();
    clearSelection();
  }
  if (restore) {
    setCurrentItem(restore);
    setSelected(restore, true);
  }
  m_dropTarget = LegacyItemRef();
}

void QtListViewSig::contentsDropEvent(QDropEvent* event)
{
  m_openTimer->stop();
  LegacyListViewItem* const target = itemAt(contentsToViewport(event->position().toPoint()));
  if (!m_canDrop || !target || !canDecode(event->mimeData())) {
    event->ignore();
    return;
  }
  QList<QPair<QString, bool>> const entries = droppedEntries(event->mimeData());
  if (entries.isEmpty()) {
    event->ignore();
    return;
  }
  QString const targetPath = fullPath(target);
  int const action = dropAction(event);
  Qt::DropAction const taken = event->dropAction();
  m_dropped = true;
  // The drop is over once its entries are reported: selection changes are reported again.
  m_dropTarget = LegacyItemRef();
  QPointer<QtListViewSig> const guard(this);
  for (auto const& [entry, internal] : entries) {
    emit QtItemDropped(entry, targetPath, action, internal);
    if (!guard)
      break;
  }
  event->setDropAction(taken);
  event->accept();
}
