#include "controls/QtTextTableItem.h"

#include "controls/LegacyTable.h"
#include "controls/QtTextEditor.h"

int const QtTextTableItem::RTTI = 1002;

QtTextTableItem::QtTextTableItem(LegacyTable* table, QString const& text, EditType editType)
  : LegacyTableItem(table, editType, text)
  , m_text(text)
{
  setReplaceable(false);
}

QtTextTableItem::QtTextTableItem(LegacyTable* table, QString const& text, QPixmap const& pixmap, EditType editType)
  : LegacyTableItem(table, editType, text, pixmap)
  , m_text(text)
{
  setReplaceable(false);
}

QtTextTableItem::~QtTextTableItem() = default;

QString QtTextTableItem::text() const
{
  if (table() && row() >= 0) {
    QWidget* const widget = table()->cellWidget(row(), col());
    if (widget && widget->inherits("QtTextEditor"))
      return static_cast<QtTextEditor*>(widget)->text();
  }
  return m_text;
}

QWidget* QtTextTableItem::createEditor() const
{
  if (!table())
    return nullptr;
  auto* editor = new QtTextEditor(table()->viewport(), "qt_editor_te");
  editor->setText(m_text);
  QObject::connect(editor, &QtTextEditor::textChanged, table(), &LegacyTable::doValueChanged);
  QObject::connect(editor, &QtTextEditor::returnPressed, table(), &LegacyTable::doValueChanged);
  m_editor = editor;
  return editor;
}

void QtTextTableItem::setContentFromEditor(QWidget* editor)
{
  if (!editor || !editor->inherits("QtTextEditor"))
    return;
  m_text = static_cast<QtTextEditor*>(editor)->text();
  LegacyTableItem::setText(m_text);
}

int QtTextTableItem::rtti() const
{
  return RTTI;
}
