#pragma once
#include "controls/LegacyListViewItem.h"

#include <cstdint>

class QtListView;

// The item of the system's list views: its text can be bold, italic or underlined, and with multiple
// lines enabled the row grows to show its texts wrapped at word boundaries within their columns.
class QtListViewItem : public LegacyListViewItem
{
public:
  explicit QtListViewItem(QtListView* parent);
  explicit QtListViewItem(QtListViewItem* parent);
  QtListViewItem(QtListView* parent, QtListViewItem* after);
  QtListViewItem(QtListViewItem* parent, LegacyListViewItem* after);
  ~QtListViewItem() override;

  void setBold(bool on);
  void setItalic(bool on);
  void setUnderline(bool on);
  bool bold() const;
  bool italic() const;
  bool underline() const;

  void setup() override;
  void paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment) override;
  void setMultiLinesEnabled(bool enabled) override;

private:
  enum Style : uint32_t
  {
    Bold = 1,
    Italic = 2,
    Underline = 4
  };
  void setStyle(uint32_t bit, bool on);

  uint32_t m_style = 0;
  bool m_multiLine = false;
};
