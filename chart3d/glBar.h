#pragma once

// The connecting bar that points from the core to the front wedge.
class glBar
{
public:
  virtual ~glBar();

  // A triangle pointing up from y = 1 to y = 1 + height, with two slanted side faces.
  void makeBar(float width, float height);
};
