#pragma once
#include <QColor>

#include <cstdint>

class QWidget;

// A colour that can be kept as one packed number: 0x01RRGGBB, red in bits 16 to 23, green in 8 to 15,
// blue in 0 to 7, and bit 24 always set by getValue, so that no colour packs to 0.
class QtColor : public QColor
{
public:
  QtColor();
  QtColor(int red, int green, int blue);
  QtColor(int x, int y, int z, QColor::Spec spec);
  QtColor(QRgb rgb, unsigned int pixel);
  QtColor(QString const& name);
  QtColor(char const* name);
  QtColor(QColor const& colour);
  // From a packed value; only its low 24 bits count.
  explicit QtColor(uint32_t packed);
  virtual ~QtColor();

  uint32_t getValue() const;
  void setValue(uint32_t packed);

  // Gives the widget's button texts that colour in its active and inactive states (not when disabled).
  static void OverrideButtonText(QWidget* widget, QColor colour);
};
