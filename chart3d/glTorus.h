#pragma once

// A closed tube around the z axis.
class glTorus
{
public:
  virtual ~glTorus();

  void makeTorus(float tubeRadius, float ringRadius, int sides, int rings);
};
