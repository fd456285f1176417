#pragma once
#include "windows/WindowHandle.h"

#include <QByteArray>
#include <QEvent>

#include <cstdint>

// A block of bytes handed to a window or to a thread (Hermes): the sender's window (null when there is
// none), the sender's tag (Hermes::kCopyDataTag for window data, 0 for thread data) and the bytes. The
// event owns its copy of the bytes, so a posted event stays valid until its receiver has read it.
class CopyDataEvent : public QEvent
{
public:
  CopyDataEvent(WindowHandle from, uint32_t tag, QByteArray data);
  ~CopyDataEvent() override;

  // The event type, registered with Qt once per process.
  static QEvent::Type Type();

  WindowHandle const& from() const { return m_from; }
  uint32_t tag() const { return m_tag; }
  QByteArray const& data() const { return m_data; }

private:
  WindowHandle m_from;
  uint32_t m_tag;
  QByteArray m_data;
};
