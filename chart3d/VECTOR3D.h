#pragma once

// A point, turn or scale in the chart's model space, passed by value.
class VECTOR3D
{
public:
  VECTOR3D(float x, float y, float z) : xValue(x), yValue(y), zValue(z) {}

  float x() const { return xValue; }
  float y() const { return yValue; }
  float z() const { return zValue; }

private:
  float xValue;
  float yValue;
  float zValue;
};
