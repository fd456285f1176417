#include "controls/QtListViewItem.h"

#include "controls/QtListView.h"

#include <QPainter>

QtListViewItem::QtListViewItem(QtListView* parent)
  : LegacyListViewItem(parent)
{
}

QtListViewItem::QtListViewItem(QtListViewItem* parent)
  : LegacyListViewItem(parent)
{
}

QtListViewItem::QtListViewItem(QtListView* parent, QtListViewItem* after)
  : LegacyListViewItem(parent, after)
{
}

QtListViewItem::QtListViewItem(QtListViewItem* parent, LegacyListViewItem* after)
  : LegacyListViewItem(parent, after)
{
}

QtListViewItem::~QtListViewItem() = default;

void QtListViewItem::setStyle(uint32_t bit, bool on)
{
  m_style = on ? (m_style | bit) : (m_style & ~bit);
  repaint();
}

void QtListViewItem::setBold(bool on)
{
  setStyle(Bold, on);
}

void QtListViewItem::setItalic(bool on)
{
  setStyle(Italic, on);
}

void QtListViewItem::setUnderline(bool on)
{
  setStyle(Underline, on);
}

bool QtListViewItem::bold() const
{
  return m_style & Bold;
}

bool QtListViewItem::italic() const
{
  return m_style & Italic;
}

bool QtListViewItem::underline() const
{
  return m_style & Underline;
}

void QtListViewItem::setMultiLinesEnabled(bool enabled)
{
  m_multiLine = enabled;
  LegacyListViewItem::setMultiLinesEnabled(enabled);
}

void QtListViewItem::setup()
{
  LegacyListViewItem::setup();
  LegacyListView* const view = listView();
  if (!m_multiLine || !view)
    return;
  // As tall as the tallest text wrapped into its column.
  QFontMetrics const metrics(view->font());
  int tallest = height();
  for (int column = 0; column < view->columns(); ++column) {
    QRect const box(0, 0, view->columnWidth(column), 1 << 20);
    tallest = qMax(tallest, metrics.boundingRect(box, Qt::TextWordWrap, text(column)).height());
  }
  setHeight(tallest);
}

void QtListViewItem::paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment)
{
  QFont const saved = painter->font();
  QFont styled = saved;
  if (m_style & Bold)
    styled.setWeight(QFont::Bold);
  if (m_style & Italic)
    styled.setItalic(true);
  if (m_style & Underline)
    styled.setUnderline(true);
  painter->setFont(styled);
  LegacyListViewItem::paintCell(painter, colourGroup, column, width, alignment);
  painter->setFont(saved);
}
