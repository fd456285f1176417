#include "messenger/MsgListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtObjectFinder.h"
#include "messenger/MessengerPageEvent.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "objects/services/SmartVFS.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace
{
char const* const kUriList = "text/uri-list";

// Drags carry folder paths, whose branches are separated by "~".
QString LastBranch(QString const& path)
{
  return path.section(QLatin1Char('~'), -1);
}

QString FirstBranch(QString const& path)
{
  return path.section(QLatin1Char('~'), 0, 0);
}
} // namespace

MsgListView::MsgListView(QWidget* parent, char const* name) : MessagesListView(parent, name)
{
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  mOpenTimer = new QTimer(this);
  mOpenTimer->setSingleShot(true);
  connect(mOpenTimer, &QTimer::timeout, this, &MsgListView::openFolder);
}

MsgListView::~MsgListView() = default;

QMimeData* MsgListView::MakePathsData(QStringList const& paths)
{
  QByteArray list;
  for (QString const& path : paths)
    list += QUrl::toPercentEncoding(path, "~/") + "\r\n";
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kUriList), list);
  return data;
}

QStringList MsgListView::ReadPaths(QMimeData const* data, bool& ok)
{
  QStringList paths;
  ok = data && data->hasFormat(QString::fromLatin1(kUriList));
  if (!ok)
    return paths;
  // Both ends of the drag are ours: every escape is turned back, so "#" and "%" survive the trip.
  for (QByteArray const& line : data->data(QString::fromLatin1(kUriList)).split('\n')) {
    QByteArray const uri = line.trimmed();
    if (!uri.isEmpty() && !uri.startsWith('#'))
      paths.append(QUrl::fromPercentEncoding(uri));
  }
  return paths;
}

void MsgListView::addPath(char const* path)
{
  mPaths.append(QString::fromUtf8(path));
}

void MsgListView::clearPathList()
{
  mPaths.clear();
}

LegacyListViewItem* MsgListView::findItemByPath(char const* path)
{
  QString const text = QString::fromUtf8(path ? path : "");
  if (text.isEmpty())
    return nullptr;
  LegacyListViewItem* row = nullptr;
  for (QString const& branch : text.split(QLatin1Char('~'))) {
    row = getChildItemWithName(row, branch.toUtf8().constData(), 0);
    if (!row)
      return nullptr;
  }
  return row;
}

LegacyListViewItem* MsgListView::getChildItemWithName(LegacyListViewItem* parent, char const* name,
                                                      unsigned long column)
{
  QString const text = QString::fromUtf8(name);
  if (!parent)
    return findItem(text, int(column), ExactMatch | CaseSensitive);
  for (LegacyListViewItem* child = parent->firstChild(); child; child = child->nextSibling())
    if (child->text(int(column)) == text)
      return child;
  return nullptr;
}

bool MsgListView::isDrag() const
{
  return mDragOver;
}

QString MsgListView::fullPath(LegacyListViewItem* row) const
{
  QStringList names;
  for (; row; row = row->parent())
    names.prepend(row->text(0));
  return names.join(QLatin1Char('~'));
}

void MsgListView::openFolder()
{
  mOpenTimer->stop();
  LegacyListViewItem* const row = mHoverItem.get();
  if (row && !row->isOpen()) {
    setOpen(row, true);
    row->repaint();
  }
}

void MsgListView::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
    emit deleteKeyPresed();
  MessagesListView::keyPressEvent(event);
}

void MsgListView::paintEvent(QPaintEvent* event)
{
  if (mAnnounceSeen)
    QtObjectFinder::PostCustomEventToAncestorWithName(this, MessengerPageEvent::kPageName,
                                                      MessengerPageEvent::MessagesSeen, nullptr);
  MessagesListView::paintEvent(event);
}

void MsgListView::contentsMousePressEvent(QMouseEvent* event)
{
  MessagesListView::contentsMousePressEvent(event);
  if (!mDragSource || mPaths.isEmpty())
    return;
  QPoint const at = event->position().toPoint();
  LegacyListViewItem* const row = itemAt(contentsToViewport(at));
  if (!row || isInBranchArea(row, at.x()))
    return;
  mDragArmed = true;
  mPressPos = at;
}

void MsgListView::contentsMouseReleaseEvent(QMouseEvent* event)
{
  MessagesListView::contentsMouseReleaseEvent(event);
  mDragArmed = false;
}

void MsgListView::contentsMouseMoveEvent(QMouseEvent* event)
{
  MessagesListView::contentsMouseMoveEvent(event);
  if (!mDragSource || !mDragArmed)
    return;
  if ((event->position().toPoint() - mPressPos).manhattanLength() <= QApplication::startDragDistance())
    return;
  mDragArmed = false;
  if (!itemAt(contentsToViewport(mPressPos)))
    return;
  auto* drag = new QDrag(viewport());
  drag->setMimeData(MakePathsData(mPaths));
  drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

bool MsgListView::takesDrag(QDropEvent* event) const
{
  bool decodes = false;
  ReadPaths(event->mimeData(), decodes);
  if (mDropTarget && decodes)
    return true;
  event->ignore();
  return false;
}

void MsgListView::contentsDragEnterEvent(QDragEnterEvent* event)
{
  if (!takesDrag(event))
    return;
  // A drag whose entry is not accepted never moves over the view nor drops on it.
  event->acceptProposedAction();
  mDragOver = true;
  mItemBeforeDrag = LegacyItemRef(currentItem());
  if (LegacyListViewItem* const row = itemAt(contentsToViewport(event->position().toPoint()))) {
    mHoverItem = LegacyItemRef(row);
    mOpenTimer->start(MhoverOpenDelay);
  }
}

void MsgListView::contentsDragMoveEvent(QDragMoveEvent* event)
{
  if (!takesDrag(event))
    return;
  mDragOver = true;
  LegacyListViewItem* const row = itemAt(contentsToViewport(event->position().toPoint()));
  if (!row) {
    event->ignore();
    mOpenTimer->stop();
    mHoverItem = LegacyItemRef();
    return;
  }
  setSelected(row, true);
  event->accept();
  if (row != mHoverItem.get()) {
    mHoverItem = LegacyItemRef(row);
    mOpenTimer->start(MhoverOpenDelay);
  }
  switch (dropAction(event)) {
  case DropCopy:
  case DropLink:
  case DropMove:
    event->acceptProposedAction();
    break;
  default:
    break;
  }
}

void MsgListView::contentsDragLeaveEvent(QDragLeaveEvent*)
{
  endDrag();
}

void MsgListView::endDrag()
{
  mOpenTimer->stop();
  if (LegacyListViewItem* const before = mItemBeforeDrag.get()) {
    setCurrentItem(before);
    setSelected(before, true);
  }
  mHoverItem = LegacyItemRef();
  mItemBeforeDrag = LegacyItemRef();
  mDragOver = false;
}

void MsgListView::contentsDropEvent(QDropEvent* event)
{
  if (!mDropTarget) {
    event->ignore();
    return;
  }
  mOpenTimer->stop();
  bool decodes = false;
  QStringList const sources = ReadPaths(event->mimeData(), decodes);
  LegacyListViewItem* const row = itemAt(contentsToViewport(event->position().toPoint()));
  if (!decodes || !row) {
    event->ignore();
    endDrag();
    return;
  }
  event->acceptProposedAction();
  QString const folder = fullPath(row);
  int const action = dropAction(event);
  bool moved = false;
  mLinkedPaths.clear();
  for (QString const& source : sources) {
    if (!dropPath(source, folder, !row->parent(), action, moved)) {
      event->ignore();
      endDrag();
      return;
    }
  }
  if (moved)
    emit itemsMoved();
  if (!mLinkedPaths.isEmpty())
    emit needRefresh();
  event->accept();
  endDrag();
}

bool MsgListView::dropPath(QString const& source, QString const& folder, bool topLevelFolder, int action,
                           bool& moved)
{
  if (topLevelFolder && folder != QString::fromUtf8(Messenger::kSavedMessages) &&
      folder != QString::fromUtf8(Messenger::kSentMessages))
    return false;
  QString const name = LastBranch(source);
  QString const destination = folder + QLatin1Char('~') + name;
  if (destination == source)
    return false;
  SmartVFS& vfs = Outbox::Get().getVFS();
  QByteArray const from = source.toUtf8();
  QByteArray const to = destination.toUtf8();
  // The operations' results are not reported: a drop that does nothing changes nothing.
  if (FirstBranch(source) == QString::fromUtf8(Messenger::kTrashCan)) {
    vfs.restoreFromBin(name.toUtf8().constData());
    moved = true;
    return true;
  }
  switch (action) {
  case DropCopy:
    vfs.copyItemTo(from.constData(), to.constData());
    break;
  case DropLink:
    vfs.shareItem(from.constData(), to.constData());
    mLinkedPaths << destination;
    break;
  case DropMove:
    vfs.moveItem(from.constData(), to.constData());
    moved = true;
    break;
  default:
    break;
  }
  return true;
}
