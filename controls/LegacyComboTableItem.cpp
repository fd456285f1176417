#include "controls/LegacyComboTableItem.h"

#include "controls/LegacyTable.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

int const LegacyComboTableItem::RTTI = 1;

namespace
{

QComboBox* openComboOf(LegacyTable* table, int row, int column)
{
  if (!table || row < 0)
    return nullptr;
  return qobject_cast<QComboBox*>(table->cellWidget(row, column));
}

} // namespace

LegacyComboTableItem::LegacyComboTableItem(LegacyTable* table, QStringList const& list, bool editable)
  : LegacyTableItem(table, WhenCurrent, list.value(0))
  , m_list(list)
  , m_current(list.isEmpty() ? -1 : 0)
  , m_editable(editable)
{
  setReplaceable(false);
}

LegacyComboTableItem::~LegacyComboTableItem() = default;

QStringList LegacyComboTableItem::stringList() const
{
  return m_list;
}

void LegacyComboTableItem::setStringList(QStringList const& list)
{
  m_list = list;
  m_current = list.isEmpty() ? -1 : 0;
  LegacyTableItem::setText(list.value(0));
}

int LegacyComboTableItem::count() const
{
  return m_list.size();
}

QString LegacyComboTableItem::text(int index) const
{
  return m_list.value(index);
}

int LegacyComboTableItem::currentItem() const
{
  if (QComboBox* const combo = openComboOf(table(), row(), col()))
    return combo->currentIndex();
  return m_current;
}

void LegacyComboTableItem::setCurrentItem(int index)
{
  if (index < 0 || index >= m_list.size())
    return;
  m_current = index;
  LegacyTableItem::setText(m_list.at(index));
  if (QComboBox* const combo = openComboOf(table(), row(), col()))
    combo->setCurrentIndex(index);
  if (table() && row() >= 0)
    table()->updateCell(row(), col());
}

QString LegacyComboTableItem::currentText() const
{
  if (QComboBox* const combo = openComboOf(table(), row(), col()))
    return combo->currentText();
  return m_list.value(m_current);
}

bool LegacyComboTableItem::isEditable() const
{
  return m_editable;
}

void LegacyComboTableItem::setEditable(bool editable)
{
  m_editable = editable;
}

QString LegacyComboTableItem::text() const
{
  return currentText();
}

QWidget* LegacyComboTableItem::createEditor() const
{
  if (!table())
    return nullptr;
  auto* combo = new QComboBox(table()->viewport());
  combo->setObjectName("qt_editor_cb");
  combo->addItems(m_list);
  combo->setEditable(m_editable);
  combo->setCurrentIndex(m_current);
  QObject::connect(combo, &QComboBox::activated, table(), &LegacyTable::doValueChanged);
  return combo;
}

void LegacyComboTableItem::setContentFromEditor(QWidget* editor)
{
  auto* const combo = qobject_cast<QComboBox*>(editor);
  if (!combo)
    return;
  m_list.clear();
  for (int i = 0; i < combo->count(); ++i)
    m_list.append(combo->itemText(i));
  m_current = combo->currentIndex();
  // A typed text that the combo box has not taken among its entries becomes the last entry.
  if (m_editable && combo->currentText() != m_list.value(m_current)) {
    m_list.append(combo->currentText());
    m_current = m_list.size() - 1;
  }
  LegacyTableItem::setText(m_list.value(m_current));
}

void LegacyComboTableItem::paint(QPainter* painter, QPalette const& colourGroup, QRect const& cell, bool selected)
{
  QStyleOptionComboBox option;
  option.rect = QRect(0, 0, cell.width(), cell.height());
  option.palette = colourGroup;
  option.state = QStyle::State_Enabled;
  if (selected)
    option.state |= QStyle::State_Selected | QStyle::State_HasFocus;
  option.editable = false;
  option.currentText = currentText();
  QStyle* const style = table() ? table()->style() : QApplication::style();
  style->drawComplexControl(QStyle::CC_ComboBox, &option, painter, table());
  style->drawControl(QStyle::CE_ComboBoxLabel, &option, painter, table());
}

int LegacyComboTableItem::rtti() const
{
  return RTTI;
}
