#include "objectwidgets/SmartCheckListItem.h"

#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"

SmartCheckListItem::SmartCheckListItem(SmartListView* view, Type type)
  : LegacyCheckListItem(view, QString(), type), view(view)
{
}

SmartCheckListItem::SmartCheckListItem(SmartListView* view, SmartCheckListItem* parent, Type type)
  : LegacyCheckListItem(parent, QString(), type), view(view)
{
}

SmartCheckListItem::~SmartCheckListItem() = default;

xcptref<SmartObject> SmartCheckListItem::getObjectRef() const
{
  return object;
}

void SmartCheckListItem::setObjectRef(xcptref<SmartObject> newObject)
{
  object = std::move(newObject);
}

void SmartCheckListItem::setAutoToggle(bool on)
{
  autoToggle = on;
}

void SmartCheckListItem::toggleRadio()
{
  activate();
}

void SmartCheckListItem::activate()
{
  // A click on the box, or the keyboard.
  LegacyCheckListItem::activate();
  if (!autoToggle)
    return;
  if (type() == RadioButton && isOn()) {
    if (view)
      view->uncheckAllBut(this);
    return;
  }
  LegacyListView* const shown = listView();
  QPoint position;
  if (!shown || !shown->isEnabled() || !isEnabled() || !activatedPos(position))
    return;
  // A click on the text toggles the row as one on its box does.
  int const limit = shown->treeStepSize() / (pixmap(0) ? 2 : 1) + 12;
  if (position.x() <= limit || boxRect().contains(position))
    return;
  setOn(!isOn());
  if (type() == RadioButton && isOn())
    if (view)
      view->uncheckAllBut(this);
}
