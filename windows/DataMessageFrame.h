#pragma once
#include <QByteArray>

#include <cstdint>
#include <string>

// One data message on a window's local socket: the sender's tag, the sender's window (marker id and
// socket, both empty when it has none) and the bytes. Laid out as five little-endian 32-bit numbers (a
// magic number, the tag and the three lengths) followed by the id, the socket and the bytes. The receiver
// answers with one byte once its window has handled the message.
struct DataMessageFrame
{
  uint32_t tag = 0;
  std::string fromId;
  std::string fromServer;
  QByteArray data;

  static constexpr uint32_t kMagic = 0x444B5356; // "VSKD"
  static constexpr uint32_t kMaxNameBytes = 4096;
  // Larger messages are refused, so a confused peer cannot make the receiver take all memory.
  static constexpr uint32_t kMaxDataBytes = 64u * 1024 * 1024;
  static constexpr char kHandled = 1;

  QByteArray encode() const;
  // The frame at the start of bytes: its length when it is complete, 0 when more bytes are needed,
  // -1 when the bytes are no frame of ours.
  static int64_t decode(QByteArray const& bytes, DataMessageFrame& out);
};
