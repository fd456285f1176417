#include "controls/QtReadOnlyTableItem.h"

int const QtReadOnlyTableItem::RTTI = 1003;

QtReadOnlyTableItem::QtReadOnlyTableItem(LegacyTable* table, QString const& text)
  : LegacyTableItem(table, Never, text)
{
}

QtReadOnlyTableItem::QtReadOnlyTableItem(LegacyTable* table, QString const& text, QPixmap const& pixmap)
  : LegacyTableItem(table, Never, text, pixmap)
{
}

QtReadOnlyTableItem::~QtReadOnlyTableItem() = default;

void QtReadOnlyTableItem::paint(QPainter* painter, QPalette const& colourGroup, QRect const& cell, bool selected)
{
  QPalette greyed = colourGroup;
  greyed.setColor(QPalette::Text, Qt::darkGray);
  LegacyTableItem::paint(painter, greyed, cell, selected);
}

int QtReadOnlyTableItem::rtti() const
{
  return RTTI;
}
