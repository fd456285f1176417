#include "controls/LegacyTableItem.h"

#include "controls/LegacyTable.h"

#include <QLineEdit>
#include <QPainter>

LegacyTableItem::LegacyTableItem(LegacyTable* table, EditType editType)
  : LegacyTableItem(table, editType, QString(), QPixmap())
{
}

LegacyTableItem::LegacyTableItem(LegacyTable* table, EditType editType, QString const& text)
  : LegacyTableItem(table, editType, text, QPixmap())
{
}

LegacyTableItem::LegacyTableItem(LegacyTable* table, EditType editType, QString const& text,
                                 QPixmap const& pixmap)
  : QTableWidgetItem(kItemType)
  , m_table(table)
  , m_editType(editType)
  , m_pixmap(pixmap)
{
  QTableWidgetItem::setData(Qt::DisplayRole, text);
  applyFlags();
}

LegacyTableItem::~LegacyTableItem() = default;

LegacyTable* LegacyTableItem::table() const
{
  return m_table;
}

LegacyTableItem::EditType LegacyTableItem::editType() const
{
  return m_editType;
}

int LegacyTableItem::row() const
{
  return tableWidget() ? QTableWidgetItem::row() : -1;
}

int LegacyTableItem::col() const
{
  return tableWidget() ? QTableWidgetItem::column() : -1;
}

QString LegacyTableItem::text() const
{
  return QTableWidgetItem::data(Qt::DisplayRole).toString();
}

void LegacyTableItem::setText(QString const& text)
{
  QTableWidgetItem::setData(Qt::DisplayRole, text);
}

QPixmap LegacyTableItem::pixmap() const
{
  return m_pixmap;
}

void LegacyTableItem::setPixmap(QPixmap const& pixmap)
{
  m_pixmap = pixmap;
  if (m_table && row() >= 0)
    m_table->updateCell(row(), col());
}

int LegacyTableItem::alignment() const
{
  QString const text = this->text();
  bool number = false;
  text.toInt(&number);
  if (!number)
    text.toDouble(&number);
  return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void LegacyTableItem::setWordWrap(bool wrap)
{
  m_wordWrap = wrap;
}

bool LegacyTableItem::wordWrap() const
{
  return m_wordWrap;
}

QWidget* LegacyTableItem::createEditor() const
{
  if (!m_table)
    return nullptr;
  auto* editor = new QLineEdit(m_table->viewport());
  editor->setObjectName("qt_tableeditor");
  editor->setFrame(false);
  editor->setText(text());
  return editor;
}

void LegacyTableItem::setContentFromEditor(QWidget* editor)
{
  if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
    setText(lineEdit->text());
}

void LegacyTableItem::setReplaceable(bool replaceable)
{
  m_replaceable = replaceable;
}

bool LegacyTableItem::isReplaceable() const
{
  return m_replaceable;
}

void LegacyTableItem::paint(QPainter* painter, QPalette const& colourGroup, QRect const& cell, bool selected)
{
  int const w = cell.width();
  int const h = cell.height();
  painter->fillRect(0, 0, w, h, colourGroup.brush(selected ? QPalette::Highlight : QPalette::Base));
  int x = 0;
  if (!m_pixmap.isNull()) {
    painter->drawPixmap(0, (h - m_pixmap.height()) / 2, m_pixmap);
    x = m_pixmap.width() + 2;
  }
  painter->setPen(colourGroup.color(selected ? QPalette::HighlightedText : QPalette::Text));
  int flags = alignment();
  if (m_wordWrap)
    flags |= Qt::TextWordWrap;
  painter->drawText(x + 2, 0, w - x - 4, h, flags, text());
}

void LegacyTableItem::setEnabled(bool enabled)
{
  m_enabled = enabled;
  applyFlags();
}

bool LegacyTableItem::isEnabled() const
{
  return m_enabled;
}

int LegacyTableItem::rtti() const
{
  return 0;
}

QVariant LegacyTableItem::data(int role) const
{
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return text();
  return QTableWidgetItem::data(role);
}

void LegacyTableItem::applyFlags()
{
  Qt::ItemFlags flags = Qt::ItemIsSelectable;
  if (m_enabled)
    flags |= Qt::ItemIsEnabled;
  if (m_enabled && m_editType != Never)
    flags |= Qt::ItemIsEditable;
  setFlags(flags);
}
