#include "controls/LegacyCheckListItem.h"

#include "controls/LegacyHeader.h"
#include "controls/LegacyListView.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <utility>

LegacyCheckListItem::LegacyCheckListItem(LegacyListView* parent, QString const& text, Type type)
  : LegacyListViewItem(parent)
  , m_type(type)
{
  setText(0, text);
}

LegacyCheckListItem::LegacyCheckListItem(LegacyListViewItem* parent, QString const& text, Type type)
  : LegacyListViewItem(parent)
  , m_type(type)
{
  setText(0, text);
}

LegacyCheckListItem::LegacyCheckListItem(LegacyListView* parent, LegacyListViewItem* after, QString const& text, Type type)
  : LegacyListViewItem(parent, after)
  , m_type(type)
{
  setText(0, text);
}

LegacyCheckListItem::LegacyCheckListItem(LegacyListViewItem* parent, LegacyListViewItem* after, QString const& text,
                                         Type type)
  : LegacyListViewItem(parent, after)
  , m_type(type)
{
  setText(0, text);
}

LegacyCheckListItem::~LegacyCheckListItem() = default;

LegacyCheckListItem::Type LegacyCheckListItem::type() const
{
  return m_type;
}

bool LegacyCheckListItem::isOn() const
{
  return state() == On;
}

QList<LegacyCheckListItem*> LegacyCheckListItem::checkBoxes() const
{
  QList<LegacyCheckListItem*> boxes;
  for (LegacyListViewItem* child = firstChild(); child; child = child->nextSibling())
    if (auto* box = dynamic_cast<LegacyCheckListItem*>(child); box && box->m_type == CheckBox)
      boxes.append(box);
  return boxes;
}

LegacyCheckListItem::ToggleState LegacyCheckListItem::state() const
{
  if (m_type != CheckBoxController)
    return m_on ? On : Off;
  QList<LegacyCheckListItem*> const boxes = checkBoxes();
  if (boxes.isEmpty())
    return m_on ? On : Off;
  auto const on = std::count_if(boxes.begin(), boxes.end(), [](LegacyCheckListItem const* box) { return box->m_on; });
  return on == boxes.size() ? On : on == 0 ? Off : NoChange;
}

void LegacyCheckListItem::setOn(bool on)
{
  if (m_type == RadioButtonController || state() == (on ? On : Off))
    return;
  m_on = on;
  auto* parentCheck = dynamic_cast<LegacyCheckListItem*>(parent());
  if (m_type == RadioButton && on && parentCheck && parentCheck->m_type == RadioButtonController) {
    for (LegacyListViewItem* sibling = parentCheck->firstChild(); sibling; sibling = sibling->nextSibling())
      if (auto* radio = dynamic_cast<LegacyCheckListItem*>(sibling); radio && radio != this && radio->m_on)
        radio->setOn(false);
  }
  if (m_type == CheckBoxController)
    for (LegacyCheckListItem* box : checkBoxes())
      box->setOn(on);
  // A controller above shows its boxes' state.
  if (m_type == CheckBox && parentCheck && parentCheck->m_type == CheckBoxController)
    parentCheck->repaint();
  repaint();
  stateChange(on);
}

void LegacyCheckListItem::cycleController()
{
  switch (state()) {
  case On:
    setOn(false);
    return;
  case NoChange:
    m_mixedChoice.clear();
    for (LegacyCheckListItem* box : checkBoxes())
      m_mixedChoice.append({LegacyItemRef(box), box->m_on});
    setOn(true);
    return;
  case Off:
    break;
  }
  QList<QPair<LegacyItemRef, bool>> const choice = std::exchange(m_mixedChoice, {});
  bool restored = false;
  for (auto const& [box, on] : choice)
    if (auto* const check = static_cast<LegacyCheckListItem*>(box.get()); check && check->parent() == this) {
      check->setOn(on);
      restored = restored || on;
    }
  if (!restored)
    setOn(true);
}

void LegacyCheckListItem::stateChange(bool)
{
}

void LegacyCheckListItem::activate()
{
  LegacyListView* const view = listView();
  if (!view || !view->isEnabled() || !isEnabled())
    return;
  QPoint position;
  if (activatedPos(position) && !boxRect().contains(position))
    return;
  if (m_type == CheckBoxController)
    cycleController();
  else if (m_type == CheckBox)
    setOn(!m_on);
  else if (m_type == RadioButton)
    setOn(true);
}

int LegacyCheckListItem::rtti() const
{
  return 1;
}

bool LegacyCheckListItem::hasBox() const
{
  return m_type != RadioButtonController;
}

int LegacyCheckListItem::boxSize() const
{
  LegacyListView* const view = listView();
  QStyle* const style = view ? view->style() : QApplication::style();
  return m_type == RadioButton ? style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, view)
                               : style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view);
}

QRect LegacyCheckListItem::boxRect() const
{
  LegacyListView* const view = listView();
  if (!view || !hasBox())
    return QRect();
  int const levels = depth() + (view->rootIsDecorated() ? 1 : 0);
  int const left = view->header()->sectionPos(0) + levels * view->treeStepSize() + view->itemMargin();
  int const size = boxSize();
  return QRect(left, (height() - size) / 2, size, size);
}

void LegacyCheckListItem::setup()
{
  LegacyListViewItem::setup();
  if (hasBox() && height() < boxSize() + 2)
    setHeight(boxSize() + 2);
}

int LegacyCheckListItem::width(QFontMetrics const& metrics, LegacyListView const* view, int column) const
{
  int const width = LegacyListViewItem::width(metrics, view, column);
  return column == 0 && hasBox() ? width + boxSize() + (view ? view->itemMargin() : 1) * 2 : width;
}

void LegacyCheckListItem::paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment)
{
  LegacyListView* const view = listView();
  if (column != 0 || !hasBox() || !view) {
    LegacyListViewItem::paintCell(painter, colourGroup, column, width, alignment);
    return;
  }
  // The box, then the rest of the cell beside it.
  int const margin = view->itemMargin();
  int const size = boxSize();
  int const boxWidth = size + 2 * margin;
  paintBackground(painter, colourGroup, QRect(0, 0, boxWidth, height()));
  QStyleOptionButton box;
  box.initFrom(view);
  box.rect = QRect(margin, (height() - size) / 2, size, size);
  box.palette = colourGroup;
  ToggleState const shown = state();
  box.state = (shown == On ? QStyle::State_On : shown == NoChange ? QStyle::State_NoChange : QStyle::State_Off) |
              (isEnabled() && view->isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
  view->style()->drawPrimitive(m_type == RadioButton ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                               &box, painter, view);
  painter->save();
  painter->translate(boxWidth, 0);
  LegacyListViewItem::paintCell(painter, colourGroup, column, width - boxWidth, alignment);
  painter->restore();
}
