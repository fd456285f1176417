#pragma once
#include "controls/QtAVevent.h"
#include "objects/model/xcptref.h"

class SmartObject;
class XStringList;

// A set of named texts that also carries a persistent object, for the answers that a worker thread
// hands to a window. Attributes may hold lists: the entries each followed by a line feed.
class SmartEvent : public QtAVevent
{
public:
  explicit SmartEvent(int type);
  SmartEvent(SmartEvent const& other);
  SmartEvent& operator=(SmartEvent const& other);
  ~SmartEvent() override;
  SmartEvent* clone() const override;

  xcptref<SmartObject> getObjectRef() const;
  void setObjectRef(xcptref<SmartObject> object);

  // Stores the entries, each followed by a line feed.
  void setAttributeValues(char const* attribute, XStringList const& values);
  // Appends the entries of the attribute to values (a last line feed adds no empty entry, two in a
  // row add one); false, and values untouched, when the event has no such attribute.
  bool getAttributeValues(char const* attribute, XStringList& values) const;
  // Sets one attribute per key, named by it and holding it; the number of keys.
  static uint32_t CopyToKeysValues(XStringList const& keys, QtAVevent& event);

private:
  xcptref<SmartObject> object;
};
