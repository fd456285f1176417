#include "controls/LegacyTable.h"

#include "controls/LegacyTableDelegate.h"

#include <QScopedValueRollback>

LegacyTable::LegacyTable(QWidget* parent, char const* name)
  : QTableWidget(parent)
{
  init(name);
}

LegacyTable::LegacyTable(int rows, int columns, QWidget* parent, char const* name)
  : QTableWidget(rows, columns, parent)
{
  init(name);
}

LegacyTable::~LegacyTable()
{
  m_delegate->tableGone();
}

void LegacyTable::init(char const* name)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  m_delegate = new LegacyTableDelegate(this);
  setItemDelegate(m_delegate);
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
}

LegacyTableItem* LegacyTable::legacy(QTableWidgetItem* item)
{
  return item && item->type() == LegacyTableItem::kItemType ? static_cast<LegacyTableItem*>(item) : nullptr;
}

int LegacyTable::numRows() const
{
  return rowCount();
}

int LegacyTable::numCols() const
{
  return columnCount();
}

void LegacyTable::setNumRows(int rows)
{
  setRowCount(qMax(0, rows));
}

void LegacyTable::setNumCols(int columns)
{
  setColumnCount(qMax(0, columns));
}

void LegacyTable::setItem(int row, int column, LegacyTableItem* item)
{
  if (!item)
    return;
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() || item->tableWidget()) {
    delete item;
    return;
  }
  dropEditor(row, column);
  QTableWidget::setItem(row, column, item);
  if (item->editType() == LegacyTableItem::Always)
    openPersistentEditor(item);
}

LegacyTableItem* LegacyTable::item(int row, int column) const
{
  return legacy(QTableWidget::item(row, column));
}

void LegacyTable::takeItem(LegacyTableItem* item)
{
  if (!item || item->tableWidget() != this)
    return;
  int const row = item->row();
  int const column = item->col();
  dropEditor(row, column);
  QTableWidget::takeItem(row, column);
}

void LegacyTable::clearCell(int row, int column)
{
  if (LegacyTableItem* cell = item(row, column)) {
    takeItem(cell);
    delete cell;
  }
}

QString LegacyTable::text(int row, int column) const
{
  LegacyTableItem* const cell = item(row, column);
  return cell ? cell->text() : QString();
}

void LegacyTable::setText(int row, int column, QString const& text)
{
  if (LegacyTableItem* cell = item(row, column)) {
    cell->setText(text);
    updateCell(row, column);
  } else {
    setItem(row, column, new LegacyTableItem(this, LegacyTableItem::OnTyping, text));
  }
}

QWidget* LegacyTable::cellWidget(int row, int column) const
{
  if (QWidget* editor = openEditor(row, column))
    return editor;
  return QTableWidget::cellWidget(row, column);
}

void LegacyTable::setCellWidget(int row, int column, QWidget* widget)
{
  dropEditor(row, column);
  QTableWidget::setCellWidget(row, column, widget);
}

void LegacyTable::clearCellWidget(int row, int column)
{
  if (openEditor(row, column))
    dropEditor(row, column);
  else
    removeCellWidget(row, column);
}

void LegacyTable::updateCell(int row, int column)
{
  QModelIndex const index = model()->index(row, column);
  if (index.isValid())
    viewport()->update(visualRect(index));
}

void LegacyTable::editCell(int row, int column, bool replace)
{
  QModelIndex const index = model()->index(row, column);
  if (!index.isValid())
    return;
  QScopedValueRollback<bool> const replacing(m_replaceRequested, replace);
  QTableWidget::edit(index, AllEditTriggers, nullptr);
}

void LegacyTable::endEdit(int row, int column, bool accept, bool)
{
  QWidget* const editor = openEditor(row, column);
  if (!editor)
    return;
  if (accept)
    QTableWidget::commitData(editor);
  QTableWidget::closeEditor(editor, accept ? QAbstractItemDelegate::SubmitModelCache
                                           : QAbstractItemDelegate::RevertModelCache);
}

bool LegacyTable::isEditing() const
{
  return editing() != nullptr;
}

int LegacyTable::currEditRow() const
{
  OpenEditor const* const open = editing();
  return open ? open->index.row() : -1;
}

int LegacyTable::currEditCol() const
{
  OpenEditor const* const open = editing();
  return open ? open->index.column() : -1;
}

void LegacyTable::doValueChanged()
{
  if (QWidget* editor = editorHolding(sender())) {
    QModelIndex const index = m_editors.value(editor).index;
    emit valueChanged(index.row(), index.column());
  } else if (OpenEditor const* open = editing()) {
    emit valueChanged(open->index.row(), open->index.column());
  }
}

bool LegacyTable::edit(QModelIndex const& index, EditTrigger trigger, QEvent* event)
{
  // Typing on a cell replaces its content, where the cell allows it.
  QScopedValueRollback<bool> const replacing(m_replaceRequested, m_replaceRequested || trigger == AnyKeyPressed);
  return QTableWidget::edit(index, trigger, event);
}

void LegacyTable::currentChanged(QModelIndex const& current, QModelIndex const& previous)
{
  // The edit of the cell left behind ends, taking its value.
  if (QWidget* editor = openEditor(previous.row(), previous.column())) {
    if (m_editors.value(editor).persistent)
      QTableWidget::commitData(editor);
  }
  QTableWidget::currentChanged(current, previous);
  LegacyTableItem* const cell = item(current.row(), current.column());
  if (cell && cell->editType() == LegacyTableItem::WhenCurrent && !openEditor(current.row(), current.column()))
    QTableWidget::edit(current);
}

void LegacyTable::editorOpened(QWidget* editor, QModelIndex const& index, bool replacing)
{
  LegacyTableItem* const cell = item(index.row(), index.column());
  m_editors.insert(editor, {QPersistentModelIndex(index), replacing,
                            cell && cell->editType() == LegacyTableItem::Always});
}

void LegacyTable::editorGone(QWidget* editor)
{
  m_editors.remove(editor);
}

QWidget* LegacyTable::openEditor(int row, int column) const
{
  for (auto open = m_editors.cbegin(); open != m_editors.cend(); ++open)
    if (open->index.row() == row && open->index.column() == column && open->index.isValid() &&
        indexWidget(open->index) == open.key())
      return open.key();
  return nullptr;
}

QWidget* LegacyTable::editorHolding(QObject* object) const
{
  for (QWidget* widget = qobject_cast<QWidget*>(object); widget; widget = widget->parentWidget()) {
    auto const open = m_editors.constFind(widget);
    if (open != m_editors.cend())
      return open->index.isValid() && indexWidget(open->index) == widget ? widget : nullptr;
  }
  return nullptr;
}

LegacyTable::OpenEditor const* LegacyTable::editing() const
{
  for (auto open = m_editors.cbegin(); open != m_editors.cend(); ++open)
    if (!open->persistent && open->index.isValid() && indexWidget(open->index) == open.key())
      return &open.value();
  return nullptr;
}

void LegacyTable::dropEditor(int row, int column)
{
  QWidget* const editor = openEditor(row, column);
  if (!editor)
    return;
  if (m_editors.value(editor).persistent)
    QAbstractItemView::closePersistentEditor(model()->index(row, column));
  else
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
}
