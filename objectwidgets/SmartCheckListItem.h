#pragma once
#include "controls/LegacyCheckListItem.h"
#include "objects/model/xcptref.h"

class SmartListView;
class SmartObject;

// A check-box or radio-button row bound to a persistent object, toggled by a click anywhere on the
// row: on its box as any check item, and on its text as well. In a view of radio rows, the row that
// a click or toggleRadio switches on switches every other row of the view off.
class SmartCheckListItem : public LegacyCheckListItem
{
public:
  // A top-level row of the view, or a child row of `parent` that belongs to the view; no text.
  SmartCheckListItem(SmartListView* view, Type type);
  SmartCheckListItem(SmartListView* view, SmartCheckListItem* parent, Type type);
  ~SmartCheckListItem() override;

  xcptref<SmartObject> getObjectRef() const;
  void setObjectRef(xcptref<SmartObject> object);
  // Without it only the box toggles the row, as for any check item.
  void setAutoToggle(bool on);
  // Activates the row as a click on its box does.
  void toggleRadio();

  void activate() override;

private:
  bool autoToggle = true;
  SmartListView* view;
  xcptref<SmartObject> object;
};
