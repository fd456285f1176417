#include "controls/QtDateTableItem.h"

#include "controls/LegacyTable.h"
#include "controls/QtDateEdit.h"

int const QtDateTableItem::RTTI = 1001;

namespace
{

QtDateEdit* dateEditorOf(LegacyTable* table, int row, int column)
{
  if (!table || row < 0)
    return nullptr;
  QWidget* const widget = table->cellWidget(row, column);
  return widget && widget->inherits("QtDateEdit") ? static_cast<QtDateEdit*>(widget) : nullptr;
}

} // namespace

QtDateTableItem::QtDateTableItem(LegacyTable* table, QDate const& date, EditType editType)
  : LegacyTableItem(table, editType, DateText(date))
  , m_date(date)
{
  setReplaceable(false);
}

QtDateTableItem::~QtDateTableItem() = default;

QString QtDateTableItem::DateText(QDate const& date)
{
  return date.isValid() ? date.toString(QStringLiteral("M/d/yyyy")) : QString();
}

QString QtDateTableItem::text() const
{
  if (QtDateEdit* editor = dateEditorOf(table(), row(), col()))
    return DateText(editor->date());
  return DateText(m_date);
}

QWidget* QtDateTableItem::createEditor() const
{
  if (!table())
    return nullptr;
  auto* editor = new QtDateEdit(table()->viewport(), "qt_editor_de", m_date);
  editor->setMinimumSize(5, 18);
  QObject::connect(editor, &QtDateEdit::valueChanged, table(), &LegacyTable::doValueChanged);
  m_editor = editor;
  return editor;
}

void QtDateTableItem::setContentFromEditor(QWidget* editor)
{
  if (!editor || !editor->inherits("QtDateEdit"))
    return;
  m_date = static_cast<QtDateEdit*>(editor)->date();
  LegacyTableItem::setText(DateText(m_date));
}

int QtDateTableItem::rtti() const
{
  return RTTI;
}

QDate QtDateTableItem::date() const
{
  if (QtDateEdit* editor = dateEditorOf(table(), row(), col()))
    return editor->date();
  return m_date;
}

void QtDateTableItem::setDate(QDate const& date)
{
  if (QtDateEdit* editor = dateEditorOf(table(), row(), col()))
    editor->setDate(date);
  m_date = date;
  LegacyTableItem::setText(DateText(date));
  if (table() && row() >= 0)
    table()->updateCell(row(), col());
}
