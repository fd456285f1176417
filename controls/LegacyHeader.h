#pragma once
#include <QHeaderView>

// The header of a LegacyListView under Qt 3's names: sections are columns ("sections"), their places
// on screen are indexes ("actual" positions), positions are in pixels from the header's start.
class LegacyHeader : public QHeaderView
{
  Q_OBJECT

public:
  explicit LegacyHeader(QWidget* parent);

  // The pixel position of the section shown at `index` (display order).
  int cellPos(int index) const;
  // The pixel position of a section.
  int sectionPos(int section) const;
  // Where a section is shown, and which section is shown at an index.
  int mapToActual(int section) const;
  int mapToSection(int index) const;
  int mapToLogical(int index) const;
  QString label(int section) const;
  void setClickEnabled(bool enabled);
  void setResizeEnabled(bool enabled, int section = -1);
  void setMovingEnabled(bool enabled);

signals:
  // A section's width changed from oldSize to newSize.
  void sizeChange(int section, int oldSize, int newSize);
};
