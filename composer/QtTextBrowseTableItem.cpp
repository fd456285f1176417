#include "composer/QtTextBrowseTableItem.h"

QtTextBrowseTableItem::QtTextBrowseTableItem(LegacyTable* table, QString const& text, EditType et)
  : EditorTextCell(table, text, et)
{
}

QtTextBrowseTableItem::QtTextBrowseTableItem(LegacyTable* table, QString const& text, QPixmap const& p, EditType et)
  : EditorTextCell(table, text, p, et)
{
}

QtTextBrowseTableItem::~QtTextBrowseTableItem() = default;

void QtTextBrowseTableItem::setContentFromBrowseDlg(QWidget* w)
{
  takeFrom(w);
}
