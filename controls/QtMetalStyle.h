#pragma once
#include <QColor>
#include <QPalette>
#include <QProxyStyle>

class QPainter;
class QWidget;

// The application's rich look: Qt's "Windows" style whose buttons, tabs, header sections, scroll-bar
// buttons and sliders, tool buttons, combo-box buttons, handles and splitters are drawn as blue metal
// bevels with a five-colour gradient, and menus and menu bars in a metal frame, on a light grey-blue
// palette (menu rows on the window background, as under Qt's own styles). Its static
// functions paint outside the style too: the diagonal background gradient of list views and calendar
// days, and the white button texts of some dialogs.
class QtMetalStyle : public QProxyStyle
{
  Q_OBJECT

public:
  QtMetalStyle();
  ~QtMetalStyle() override;

  // The colour that windows give their own panels so that they match the style.
  static char const* const kMetalStyleBackground;
  // The background of every combo box's drop-down list.
  static char const* const kListBoxBackground;
  // The texts and field of a disabled control, and the caption of a disabled button.
  static char const* const kDisabledText;
  static char const* const kDisabledBase;
  static char const* const kDisabledButtonText;

  // The application palette of the style, the palette of buttons, headers and tab bars, and the one
  // they had before.
  void polish(QApplication* application) override;
  void unpolish(QApplication* application) override;
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;

  void drawPrimitive(PrimitiveElement element, QStyleOption const* option, QPainter* painter,
                     QWidget const* widget = nullptr) const override;
  void drawControl(ControlElement element, QStyleOption const* option, QPainter* painter,
                   QWidget const* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, QStyleOptionComplex const* option, QPainter* painter,
                          QWidget const* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, QStyleOption const* option = nullptr, QWidget const* widget = nullptr) const override;

  // The palette given to push buttons, tool buttons, headers and tab bars (built by polish).
  QPalette buttonPalette() const;

  // The quadratic blend from `from` (i = 0) to `to` (i = n): each of red, green and blue is
  // from + (to - from) * i * i / (n * n), truncated toward zero; `from` for n = 0.
  static QColor ColorLine(QColor const& from, QColor const& to, int i, int n);
  // The diagonal gradient from the widget's top-left to its bottom-right corner over `rect`: from white
  // to (199, 220, 239) on a white widget, else from its background colour to that colour darkened 150.
  static void DrawBackGradient(QPainter* painter, QWidget const* widget, QRect const& rect);
  // The same between two colours. The painter's brush origin, mapped through its transformation, says
  // where the painted rectangle lies in the widget, so that pieces painted apart line up.
  static void DrawBackGradient(QColor const& from, QColor const& to, QPainter* painter, QWidget const* widget,
                               QRect const& rect);
  // White button texts under this style, nothing under any other.
  static void FixButtonText(QWidget* widget);

private:
  void drawMetalButton(QPainter* painter, QRect const& rect, bool sunken, bool horizontal, bool flat, bool lit) const;
  void drawMetalFrame(QPainter* painter, QRect const& rect, bool lit) const;
  void drawMetalGradient(QPainter* painter, QRect const& rect, bool sunken, bool horizontal, bool flat, bool lit) const;
  void drawMetalHandle(QPainter* painter, QRect const& rect) const;

  QPalette m_buttonPalette;
  QPalette m_savedPalette;
};
