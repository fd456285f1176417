#include "controls/LegacyItemDelegate.h"

#include "controls/LegacyHeader.h"
#include "controls/LegacyListView.h"

#include <QPainter>

LegacyItemDelegate::LegacyItemDelegate(LegacyListView* view)
  : QAbstractItemDelegate(view)
  , m_view(view)
{
}

void LegacyItemDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
  LegacyListViewItem* const item = m_view->itemOf(index);
  if (!item)
    return;
  int const column = index.column();
  QRect const cell = option.rect;
  QPalette colourGroup = option.palette;
  if (!(option.state & QStyle::State_Enabled))
    colourGroup.setCurrentColorGroup(QPalette::Disabled);
  else
    colourGroup.setCurrentColorGroup(option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive);

  painter->save();
  painter->translate(cell.topLeft());
  painter->setClipRect(QRect(0, 0, cell.width(), cell.height()), Qt::IntersectClip);
  painter->setFont(m_view->font());
  m_view->setGradientOrigin(painter);
  item->paintCell(painter, colourGroup, column, cell.width(), m_view->columnAlignment(column));
  painter->restore();

  if (column == 0 && (option.state & QStyle::State_HasFocus) && !m_view->allColumnsShowFocus()) {
    painter->save();
    item->paintFocus(painter, colourGroup, cell);
    painter->restore();
  }
  if (m_view->columnWidthMode(column) == LegacyListView::Maximum) {
    int const indent = cell.left() - m_view->header()->sectionViewportPosition(column);
    m_view->noteNeededWidth(column, indent + item->width(QFontMetrics(m_view->font()), m_view, column));
  }
}

QSize LegacyItemDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const
{
  LegacyListViewItem* const item = m_view->itemOf(index);
  if (!item)
    return QSize();
  // Measuring a row while the view lays its rows out must not ask for another layout.
  bool const wasMeasuring = m_view->m_measuring;
  m_view->m_measuring = true;
  int const height = item->height();
  m_view->m_measuring = wasMeasuring;
  // The tree view lays rows out by their heights alone; measuring every text of a long list for a width
  // that it does not read would cost more than the filling. A column's width comes from the items'
  // width() where the view needs it (columns that grow to fit, adjustColumn).
  return QSize(0, height);
}
