#pragma once
#include "chart3d/glFont.h"

// Ring wedges, their frames and the core quadrants as immediate-mode primitives, for the lists
// being compiled. Angles are in degrees, counter-clockwise from +x; every piece is centred on +y.
class glWedge
{
public:
  glWedge();
  virtual ~glWedge();

  // A slab sector between radius - halfWidth and radius + halfWidth, `height` high, whose side
  // faces lean outward by 5 degrees from top to bottom; drawn 6 units behind the current origin.
  void makeWedge(float radius, float halfWidth, float sweep, float height);
  // A sector from the centre out to twice `radius` (the second argument is not used).
  void makeCoreWedge(float radius, float, float sweep, float height);
  // The flat frame behind a wedge: 0.08 wider on each edge and 2 degrees on each side.
  void makeWedgeBkgrnd(float radius, float halfWidth, float sweep);

  // The number of wedges in the ring being built; exactly 1 draws one closed ring.
  float wedgeCount;
  glFont font;
};
