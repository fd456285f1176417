#include "controls/QtAVevent.h"

QtAVevent::QtAVevent(int eventNumber)
  : QEvent(QEvent::Type(eventNumber))
{
}

QtAVevent::QtAVevent(QtAVevent const& other) = default;
QtAVevent& QtAVevent::operator=(QtAVevent const& other) = default;
QtAVevent::~QtAVevent() = default;

QtAVevent* QtAVevent::clone() const
{
  return new QtAVevent(*this);
}

void QtAVevent::setAttributeValue(char const* name, char const* value)
{
  m_attributes.insert(QString::fromUtf8(name), QString::fromUtf8(value));
}

QString QtAVevent::getValueFor(char const* name) const
{
  return m_attributes.value(QString::fromUtf8(name));
}

bool QtAVevent::hasAttribute(char const* name) const
{
  return m_attributes.contains(QString::fromUtf8(name));
}

int QtAVevent::getCount() const
{
  return int(m_attributes.size());
}

QStringList QtAVevent::getKeyList() const
{
  return m_attributes.keys();
}
