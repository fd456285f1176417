#pragma once
#include "controls/LegacyListViewItem.h"

// Qt 3's check-list item: a check box or radio button in column 0, or a controller of such items. Its
// state changes only through activate() (a click on the box, or Space) and setOn(); the view itself never
// toggles it, so one click toggles it once.
class LegacyCheckListItem : public LegacyListViewItem
{
public:
  enum Type
  {
    RadioButton,
    CheckBox,
    Controller,
    RadioButtonController = Controller,
    CheckBoxController
  };

  LegacyCheckListItem(LegacyListView* parent, QString const& text, Type type = RadioButtonController);
  LegacyCheckListItem(LegacyListViewItem* parent, QString const& text, Type type = RadioButtonController);
  LegacyCheckListItem(LegacyListView* parent, LegacyListViewItem* after, QString const& text,
                      Type type = RadioButtonController);
  LegacyCheckListItem(LegacyListViewItem* parent, LegacyListViewItem* after, QString const& text,
                      Type type = RadioButtonController);
  ~LegacyCheckListItem() override;

  Type type() const;
  bool isOn() const;
  // Switches the item; a radio button switched on switches its siblings under a radio controller off;
  // a check-box controller switches its check boxes with it.
  virtual void setOn(bool on);

  // A click toggles a check box (and switches a radio button on) only when it falls on the box; Space
  // always does.
  void activate() override;
  int rtti() const override;
  void setup() override;
  int width(QFontMetrics const& metrics, LegacyListView const* view, int column) const override;
  void paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment) override;

  // Where the box lies in the item's row (x in contents coordinates, y from the row's top).
  QRect boxRect() const;

protected:
  // Called after the state changed.
  virtual void stateChange(bool on);

private:
  bool hasBox() const;
  int boxSize() const;

  Type m_type;
  bool m_on = false;
};
