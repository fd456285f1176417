#pragma once
// The main window's place on the screen. At the member's first start it takes a share of the
// screen's free area (without panels and task bars), centred; later it opens where and as the
// member left it (Positioner), within that area. Whatever its pages ask, it never grows beyond
// the area: its least size is its layout's, cut to the area, and its largest the area itself, so a
// page that wants more room is squeezed within the window.
#include "skillsdk/Positioner.h"

class QWidget;

class MainWindowPlace : public Positioner
{
public:
  // Of the free area's width and height, in percent, at the first start.
  static constexpr int kFirstStartShare = 80;

  // Restores the window as Positioner keeps it, or sizes it for a first start; then holds it
  // within the screen.
  static void Restore(QWidget* window);
  // Bounds the window's least and largest size by the free area of its screen; a window that grows
  // to a larger least size is moved back into that area.
  static void HoldWithinScreen(QWidget* window);
};
