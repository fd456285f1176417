#include "controls/LegacyHeader.h"

LegacyHeader::LegacyHeader(QWidget* parent)
  : QHeaderView(Qt::Horizontal, parent)
{
  connect(this, &QHeaderView::sectionResized, this, &LegacyHeader::sizeChange);
}

int LegacyHeader::cellPos(int index) const
{
  return sectionPosition(logicalIndex(index));
}

int LegacyHeader::sectionPos(int section) const
{
  return sectionPosition(section);
}

int LegacyHeader::mapToActual(int section) const
{
  return visualIndex(section);
}

int LegacyHeader::mapToSection(int index) const
{
  return logicalIndex(index);
}

int LegacyHeader::mapToLogical(int index) const
{
  return logicalIndex(index);
}

QString LegacyHeader::label(int section) const
{
  return model() ? model()->headerData(section, orientation(), Qt::DisplayRole).toString() : QString();
}

void LegacyHeader::setClickEnabled(bool enabled)
{
  setSectionsClickable(enabled);
}

void LegacyHeader::setResizeEnabled(bool enabled, int section)
{
  ResizeMode const mode = enabled ? Interactive : Fixed;
  if (section >= 0)
    setSectionResizeMode(section, mode);
  else
    setSectionResizeMode(mode);
}

void LegacyHeader::setMovingEnabled(bool enabled)
{
  setSectionsMovable(enabled);
}
