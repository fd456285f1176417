#pragma once
class PInOut;
class SmartObject;

// What the member writers need while they walk the fields of one object: the stream the lines
// go to and the object whose members they are.
class SmartOut
{
public:
  SmartOut(PInOut* out, SmartObject const* object) : out(out), object(object) {}
  virtual ~SmartOut() = default;

  PInOut* out;
  SmartObject const* object;
};
