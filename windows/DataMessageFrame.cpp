#include "windows/DataMessageFrame.h"

namespace
{

constexpr int64_t kHeaderBytes = 20;

void appendNumber(QByteArray& out, uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t numberAt(QByteArray const& bytes, int64_t at)
{
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(static_cast<qsizetype>(at + i)))) << (8 * i);
  return value;
}

} // namespace

QByteArray DataMessageFrame::encode() const
{
  QByteArray out;
  appendNumber(out, kMagic);
  appendNumber(out, tag);
  appendNumber(out, static_cast<uint32_t>(fromId.size()));
  appendNumber(out, static_cast<uint32_t>(fromServer.size()));
  appendNumber(out, static_cast<uint32_t>(data.size()));
  out.append(fromId.data(), static_cast<qsizetype>(fromId.size()));
  out.append(fromServer.data(), static_cast<qsizetype>(fromServer.size()));
  out.append(data);
  return out;
}

int64_t DataMessageFrame::decode(QByteArray const& bytes, DataMessageFrame& out)
{
  int64_t available = bytes.size();
  if (available >= 4 && numberAt(bytes, 0) != kMagic)
    return -1;
  if (available < kHeaderBytes)
    return 0;
  uint32_t idLength = numberAt(bytes, 8);
  uint32_t serverLength = numberAt(bytes, 12);
  uint32_t dataLength = numberAt(bytes, 16);
  if (idLength > kMaxNameBytes || serverLength > kMaxNameBytes || dataLength > kMaxDataBytes)
    return -1;
  int64_t total = kHeaderBytes + int64_t(idLength) + serverLength + dataLength;
  if (available < total)
    return 0;
  out.tag = numberAt(bytes, 4);
  char const* at = bytes.constData() + kHeaderBytes;
  out.fromId.assign(at, idLength);
  out.fromServer.assign(at + idLength, serverLength);
  out.data = bytes.mid(kHeaderBytes + idLength + serverLength, dataLength);
  return total;
}
