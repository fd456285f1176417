#include "controls/QtColor.h"

#include <QWidget>

QtColor::QtColor() = default;

QtColor::QtColor(int red, int green, int blue)
  : QColor(red, green, blue)
{
}

QtColor::QtColor(int x, int y, int z, QColor::Spec spec)
{
  switch (spec) {
  case QColor::Hsv:
    setHsv(x, y, z);
    break;
  case QColor::Hsl:
    setHsl(x, y, z);
    break;
  default:
    setRgb(x, y, z);
    break;
  }
}

QtColor::QtColor(QRgb rgb, unsigned int pixel)
  : QColor(QColor::fromRgb(rgb))
{
  Q_UNUSED(pixel);
}

QtColor::QtColor(QString const& name)
  : QColor(QColor::fromString(name))
{
}

QtColor::QtColor(char const* name)
  : QColor(QColor::fromString(QString::fromUtf8(name)))
{
}

QtColor::QtColor(QColor const& colour)
  : QColor(colour)
{
}

QtColor::QtColor(uint32_t packed)
{
  setValue(packed);
}

QtColor::~QtColor() = default;

uint32_t QtColor::getValue() const
{
  return 0x01000000u | (uint32_t(red()) << 16) | (uint32_t(green()) << 8) | uint32_t(blue());
}

void QtColor::setValue(uint32_t packed)
{
  setRgb(int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF), int(packed & 0xFF));
}

void QtColor::OverrideButtonText(QWidget* widget, QColor colour)
{
  if (!widget)
    return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, QPalette::ButtonText, colour);
  palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
  widget->setPalette(palette);
}
