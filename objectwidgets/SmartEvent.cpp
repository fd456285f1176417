#include "objectwidgets/SmartEvent.h"

#include "objects/model/SmartObject.h"
#include "utility/XStringList.h"

SmartEvent::SmartEvent(int type) : QtAVevent(type)
{
}

SmartEvent::SmartEvent(SmartEvent const& other) = default;

SmartEvent& SmartEvent::operator=(SmartEvent const& other) = default;

SmartEvent::~SmartEvent() = default;

SmartEvent* SmartEvent::clone() const
{
  return new SmartEvent(*this);
}

xcptref<SmartObject> SmartEvent::getObjectRef() const
{
  return object;
}

void SmartEvent::setObjectRef(xcptref<SmartObject> newObject)
{
  object = std::move(newObject);
}

void SmartEvent::setAttributeValues(char const* attribute, XStringList const& values)
{
  XString joined;
  values.cat(joined, '\n');
  setAttributeValue(attribute, joined);
}

bool SmartEvent::getAttributeValues(char const* attribute, XStringList& values) const
{
  if (!hasAttribute(attribute))
    return false;
  values.split(getValueFor(attribute).toUtf8().constData(), '\n');
  return true;
}

uint32_t SmartEvent::CopyToKeysValues(XStringList const& keys, QtAVevent& event)
{
  for (MeatIter it = keys.getFirstHook(); !it.isNull();) {
    char const* key = keys.getNext(it);
    event.setAttributeValue(key, key);
  }
  return keys.getLength();
}
