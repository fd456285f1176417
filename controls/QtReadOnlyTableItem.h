#pragma once
#include "controls/LegacyTableItem.h"

// A table cell that is never edited, its text drawn in dark grey.
class QtReadOnlyTableItem : public LegacyTableItem
{
public:
  static int const RTTI;

  QtReadOnlyTableItem(LegacyTable* table, QString const& text);
  QtReadOnlyTableItem(LegacyTable* table, QString const& text, QPixmap const& pixmap);
  ~QtReadOnlyTableItem() override;

  void paint(QPainter* painter, QPalette const& colourGroup, QRect const& cell, bool selected) override;
  int rtti() const override;
};
