#pragma once
#include <QColor>
#include <QProxyStyle>

class QPainter;
class QWidget;

// The application's rich look: Qt's "Windows" style with blue metal bevels and a light grey-blue
// palette. Its static functions paint outside the style too: the diagonal background gradient of list
// views and calendar days.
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
};
