#include "controls/LegacyIconView.h"

#include <QContextMenuEvent>
#include <QIcon>

LegacyIconViewItem::LegacyIconViewItem(LegacyIconView* view, QString const& text, QPixmap const& pixmap)
  : QListWidgetItem(view, kType)
{
  setText(text);
  setPixmap(pixmap);
}

LegacyIconViewItem::~LegacyIconViewItem() = default;

LegacyIconView* LegacyIconViewItem::iconView() const
{
  return static_cast<LegacyIconView*>(listWidget());
}

int LegacyIconViewItem::index() const
{
  LegacyIconView const* const view = iconView();
  return view ? view->index(this) : -1;
}

QPixmap LegacyIconViewItem::pixmap() const
{
  return data(Qt::UserRole).value<QPixmap>();
}

void LegacyIconViewItem::setPixmap(QPixmap const& pixmap)
{
  setData(Qt::UserRole, pixmap);
  setIcon(QIcon(pixmap));
}

LegacyIconView::LegacyIconView(QWidget* parent, char const* name)
  : QListWidget(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setResizeMode(Adjust);
  setSelectionMode(SingleSelection);
  applyLayout();
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    emit doubleClicked(FromListItem(item));
  });
}

LegacyIconView::~LegacyIconView() = default;

LegacyIconViewItem* LegacyIconView::FromListItem(QListWidgetItem* item)
{
  return item && item->type() == LegacyIconViewItem::kType ? static_cast<LegacyIconViewItem*>(item) : nullptr;
}

void LegacyIconView::applyLayout()
{
  // Qt's icon mode puts the text below the picture, its list mode to the right of it; either mode
  // resets the movement and wrapping that the view keeps.
  setViewMode(m_textPos == Bottom ? IconMode : ListMode);
  setMovement(Static);
  setWrapping(true);
  setFlow(m_arrangement == LeftToRight ? QListView::LeftToRight : QListView::TopToBottom);
}

void LegacyIconView::setArrangement(Arrangement arrangement)
{
  m_arrangement = arrangement;
  applyLayout();
}

LegacyIconView::Arrangement LegacyIconView::arrangement() const
{
  return m_arrangement;
}

void LegacyIconView::setItemTextPos(ItemTextPos position)
{
  m_textPos = position;
  applyLayout();
}

LegacyIconView::ItemTextPos LegacyIconView::itemTextPos() const
{
  return m_textPos;
}

LegacyIconViewItem* LegacyIconView::firstItem() const
{
  return item(0);
}

LegacyIconViewItem* LegacyIconView::item(int index) const
{
  return FromListItem(QListWidget::item(index));
}

LegacyIconViewItem* LegacyIconView::currentItem() const
{
  return FromListItem(QListWidget::currentItem());
}

void LegacyIconView::setCurrentItem(LegacyIconViewItem* item)
{
  QListWidget::setCurrentItem(item);
}

int LegacyIconView::index(LegacyIconViewItem const* item) const
{
  return item && item->listWidget() == this ? row(item) : -1;
}

LegacyIconViewItem* LegacyIconView::findItem(QPoint const& viewportPoint) const
{
  return FromListItem(itemAt(viewportPoint));
}

void LegacyIconView::contextMenuEvent(QContextMenuEvent* event)
{
  if (event->reason() == QContextMenuEvent::Keyboard) {
    LegacyIconViewItem* const current = currentItem();
    QPoint const at = current ? visualItemRect(current).center() : QPoint(0, 0);
    emit contextMenuRequested(current, viewport()->mapToGlobal(at));
  } else {
    emit contextMenuRequested(findItem(event->pos()), event->globalPos());
  }
  event->accept();
}
