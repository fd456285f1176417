#include "windows/CopyDataEvent.h"

CopyDataEvent::CopyDataEvent(WindowHandle from, uint32_t tag, QByteArray data)
  : QEvent(Type()), m_from(std::move(from)), m_tag(tag), m_data(std::move(data))
{
}

CopyDataEvent::~CopyDataEvent() = default;

QEvent::Type CopyDataEvent::Type()
{
  static QEvent::Type const type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}
