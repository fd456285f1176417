#include "controls/LegacyCustomEvent.h"

LegacyCustomEvent::LegacyCustomEvent(int type, void* data)
  : QEvent(QEvent::Type(type))
  , m_data(data)
{
}

LegacyCustomEvent::LegacyCustomEvent(LegacyCustomEvent const& other) = default;
LegacyCustomEvent::~LegacyCustomEvent() = default;

LegacyCustomEvent* LegacyCustomEvent::clone() const
{
  return new LegacyCustomEvent(*this);
}

void* LegacyCustomEvent::data() const
{
  return m_data;
}

void LegacyCustomEvent::setData(void* data)
{
  m_data = data;
}
