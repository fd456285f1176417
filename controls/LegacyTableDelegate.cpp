#include "controls/LegacyTableDelegate.h"

#include "controls/LegacyTable.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

LegacyTableDelegate::LegacyTableDelegate(LegacyTable* table)
  : QAbstractItemDelegate(table)
  , m_table(table)
{
}

void LegacyTableDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
  LegacyTableItem* const item = m_table ? m_table->item(index.row(), index.column()) : nullptr;
  if (!item)
    return;
  QPalette colourGroup = option.palette;
  if (!(option.state & QStyle::State_Enabled) || !item->isEnabled())
    colourGroup.setCurrentColorGroup(QPalette::Disabled);
  else
    colourGroup.setCurrentColorGroup(option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive);

  QRect const cell = option.rect;
  painter->save();
  painter->translate(cell.topLeft());
  painter->setClipRect(QRect(0, 0, cell.width(), cell.height()), Qt::IntersectClip);
  painter->setFont(m_table->font());
  item->paint(painter, colourGroup, cell, option.state & QStyle::State_Selected);
  painter->restore();

  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = cell.adjusted(1, 1, -1, -1);
    focus.backgroundColor = colourGroup.color(option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Base);
    m_table->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_table);
  }
}

QSize LegacyTableDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const
{
  LegacyTableItem* const item = m_table ? m_table->item(index.row(), index.column()) : nullptr;
  if (!item)
    return QSize();
  QFontMetrics const metrics(m_table->font());
  QSize size(metrics.horizontalAdvance(item->text()) + 4, metrics.height() + 4);
  QPixmap const pixmap = item->pixmap();
  if (!pixmap.isNull())
    size = QSize(size.width() + pixmap.width() + 2, qMax(size.height(), pixmap.height()));
  return size;
}

QWidget* LegacyTableDelegate::createEditor(QWidget* parent, QStyleOptionViewItem const&, QModelIndex const& index) const
{
  LegacyTableItem* const item = m_table ? m_table->item(index.row(), index.column()) : nullptr;
  if (!item || item->editType() == LegacyTableItem::Never || !item->isEnabled())
    return nullptr;
  bool const replacing = m_table->m_replaceRequested && item->isReplaceable();
  QWidget* editor = nullptr;
  if (replacing) {
    auto* fresh = new QLineEdit(parent);
    fresh->setObjectName("qt_tableeditor");
    fresh->setFrame(false);
    editor = fresh;
  } else {
    editor = item->createEditor();
  }
  if (!editor)
    return nullptr;
  if (editor->parentWidget() != parent)
    editor->setParent(parent);
  m_table->editorOpened(editor, index, replacing);
  // The view watches the editor itself; keys and focus changes reach the widgets it hands its focus to.
  for (QWidget* proxy = editor->focusProxy(); proxy; proxy = proxy->focusProxy())
    proxy->installEventFilter(const_cast<LegacyTableDelegate*>(this));
  return editor;
}

void LegacyTableDelegate::setEditorData(QWidget*, QModelIndex const&) const
{
}

void LegacyTableDelegate::setModelData(QWidget* editor, QAbstractItemModel*, QModelIndex const& index) const
{
  LegacyTableItem* const item = m_table ? m_table->item(index.row(), index.column()) : nullptr;
  if (!item)
    return;
  auto const open = m_table->m_editors.constFind(editor);
  if (open != m_table->m_editors.cend() && open->replacing) {
    if (auto* fresh = qobject_cast<QLineEdit*>(editor))
      item->setText(fresh->text());
  } else {
    item->setContentFromEditor(editor);
  }
  emit m_table->valueChanged(index.row(), index.column());
}

void LegacyTableDelegate::updateEditorGeometry(QWidget* editor, QStyleOptionViewItem const& option,
                                               QModelIndex const&) const
{
  editor->setGeometry(option.rect);
}

void LegacyTableDelegate::destroyEditor(QWidget* editor, QModelIndex const& index) const
{
  if (m_table)
    m_table->editorGone(editor);
  QAbstractItemDelegate::destroyEditor(editor, index);
}

void LegacyTableDelegate::tableGone()
{
  m_table = nullptr;
}

bool LegacyTableDelegate::eventFilter(QObject* object, QEvent* event)
{
  QWidget* const editor = m_table ? m_table->editorHolding(object) : nullptr;
  if (!editor)
    return false;
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
      emit closeEditor(editor, RevertModelCache);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit commitData(editor);
      emit closeEditor(editor, SubmitModelCache);
      return true;
    case Qt::Key_Tab:
      emit commitData(editor);
      emit closeEditor(editor, EditNextItem);
      return true;
    case Qt::Key_Backtab:
      emit commitData(editor);
      emit closeEditor(editor, EditPreviousItem);
      return true;
    default:
      return false;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    // A pop-up of the editor (the date picker) or another window (a dialog the editor runs, another
    // program) takes the focus for a while: the edit goes on.
    Qt::FocusReason const reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
      return false;
    for (QWidget* focus = QApplication::focusWidget(); focus; focus = focus->parentWidget())
      if (focus == editor)
        return false;
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
  }
  return false;
}
