/*
 * Builds the whole PNG in memory and writes it at the end: the image becomes RGB rows, zlib packs
 * them, and the signature and three chunks follow in the order PNG demands. A failed conversion or
 * compression returns before the path is opened, so a file already there stays as it was.
 */
#include "tests/journeys/support/ScreenPicture.h"

#include <QFile>
#include <QImage>

#include <zlib.h>

#include <cstdint>

namespace
{
void appendBigEndian(QByteArray& bytes, uint32_t value)
{
  // High byte first, as PNG stores integers: 1280 (0x500) goes out as 00 00 05 00.
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.append(char((value >> shift) & 0xff));
}

// A chunk: its length, type and data, and the CRC of type and data.
void appendChunk(QByteArray& file, char const (&type)[5], QByteArray const& data)
{
  appendBigEndian(file, uint32_t(data.size()));
  // Taken after the length is appended, because the CRC leaves the length out.
  qsizetype const start = file.size();
  file.append(type, 4);
  file.append(data);
  uLong const crc = ::crc32(::crc32(0, nullptr, 0), reinterpret_cast<Bytef const*>(file.constData() + start),
                            uInt(file.size() - start));
  appendBigEndian(file, uint32_t(crc));
}
} // namespace

bool ScreenPicture::Save(QImage const& image, QString const& path)
{
  QImage const rgb = image.convertToFormat(QImage::Format_RGB888);
  if (rgb.isNull())
    return false;
  // QImage pads its scan lines to four bytes: at width 5 a line takes 16 bytes, of which 15 are
  // copied.
  qsizetype const rowBytes = qsizetype(rgb.width()) * 3;
  // Each row after its filter type, 0: none.
  QByteArray rows;
  rows.reserve((rowBytes + 1) * rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    rows.append('\0');
    rows.append(reinterpret_cast<char const*>(rgb.constScanLine(y)), rowBytes);
  }
  // The worst case; compress2 replaces it with the size used.
  uLongf packedSize = ::compressBound(uLong(rows.size()));
  QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
  if (::compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<Bytef const*>(rows.constData()), uLong(rows.size()), Z_BEST_SPEED) != Z_OK)
    return false;
  packed.truncate(qsizetype(packedSize));

  QByteArray header;
  appendBigEndian(header, uint32_t(rgb.width()));
  appendBigEndian(header, uint32_t(rgb.height()));
  // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering's method 0, no interlace.
  header.append("\x08\x02\x00\x00\x00", 5);
  QByteArray file("\x89PNG\r\n\x1a\n", 8);
  appendChunk(file, "IHDR", header);
  appendChunk(file, "IDAT", packed);
  appendChunk(file, "IEND", QByteArray());
  QFile out(path);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(file) == file.size() && out.flush();
}
