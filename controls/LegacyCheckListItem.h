#pragma once
#include "controls/LegacyItemRef.h"
#include "controls/LegacyListViewItem.h"

#include <QList>
#include <QPair>

// Qt 3's check-list item: a check box or radio button in column 0, or a controller of such items. Its
// state changes only through activate() (a click on the box, or Space) and setOn(); the view itself never
// toggles it, so one click toggles it once. A check-box controller is tri-state: its box shows whether
// all, some or none of its check boxes are on, and a click turns them all on, all off, or back to the
// mixed choice they had before the controller last turned them all on.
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

  enum ToggleState
  {
    Off,
    NoChange,
    On
  };

  Type type() const;
  // A check-box controller with check boxes is on when all of them are.
  bool isOn() const;
  // NoChange only for a check-box controller whose check boxes are partly on.
  ToggleState state() const;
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
  QList<LegacyCheckListItem*> checkBoxes() const;
  // A check-box controller's click: all on, all off, or back to the stored mixed choice.
  void cycleController();

  Type m_type;
  bool m_on = false;
  // The mixed choice of a check-box controller's boxes, kept when a click turned them all on.
  QList<QPair<LegacyItemRef, bool>> m_mixedChoice;
};
