#include "composer/QtTextTableItemRadio.h"

QtTextTableItemRadio::QtTextTableItemRadio(LegacyTable* table, QString const& text, EditType et)
  : EditorTextCell(table, text, et)
{
}

QtTextTableItemRadio::QtTextTableItemRadio(LegacyTable* table, QString const& text, QPixmap const& p, EditType et)
  : EditorTextCell(table, text, p, et)
{
}

QtTextTableItemRadio::~QtTextTableItemRadio() = default;

void QtTextTableItemRadio::setContentFromEditor(QWidget* w)
{
  takeFrom(w);
}
