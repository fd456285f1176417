#include "controls/QtImage.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTransform>

#include <array>
#include <climits>
#include <cstring>

namespace
{

QImage::Format formatOf(int depth, QImage::Format bitOrder)
{
  switch (depth) {
  case 1:
    return bitOrder == QImage::Format_Mono ? QImage::Format_Mono : QImage::Format_MonoLSB;
  case 8:
    return QImage::Format_Indexed8;
  case 32:
    return QImage::Format_RGB32;
  default:
    return QImage::Format_Invalid;
  }
}

// The stored row that holds image row y (rows are stored bottom up).
char const* storedRow(QByteArray const& data, int bits, int width, int height, int y)
{
  return data.constData() + qsizetype(height - 1 - y) * QtImage::GetScanLineLength(bits, width);
}

} // namespace

QtImage::QtImage() = default;

QtImage::QtImage(int width, int height, int depth, int colours, QImage::Format bitOrder)
  : QImage(width, height, formatOf(depth, bitOrder))
{
  if (depth <= 8 && colours > 0)
    setColorCount(colours);
}

QtImage::QtImage(QString const& fileName, char const* format)
  : QImage(fileName, format)
{
}

QtImage::QtImage(QImage const& image)
  : QImage(image)
{
}

QtImage::QtImage(QtImage const& other) = default;
QtImage& QtImage::operator=(QtImage const& other) = default;
QtImage::~QtImage() = default;

int QtImage::GetScanLineLength(int bits, int width)
{
  qint64 length = 0;
  switch (bits) {
  case 1:
    length = (qint64(width) + 7) / 8;
    break;
  case 8:
    length = width;
    break;
  case 32:
    length = 3 * qint64(width);
    break;
  default:
    return 0;
  }
  length = (length + 3) / 4 * 4;
  return length > INT_MAX || length < 0 ? 0 : int(length);
}

int QtImage::GetRealBits(int width, int height, int bits, QByteArray const& data)
{
  for (int depth : {1, 8, 32})
    if (qint64(GetScanLineLength(depth, width)) * height == data.size())
      return depth;
  return bits;
}

void QtImage::loadRaw(int width, int height, int bits, QByteArray const& data)
{
  *this = QtImage();
  if (width <= 0 || height <= 0)
    return;
  int const depth = GetRealBits(width, height, bits, data);
  // The data must be exactly as long as the depth's rows; anything else would be read past its end.
  if (depth != 1 && depth != 8 && depth != 32)
    return;
  if (qint64(GetScanLineLength(depth, width)) * height != data.size())
    return;
  if (depth == 1)
    loadRaw1(width, height, data);
  else if (depth == 8)
    loadRaw8(width, height, data);
  else
    loadRaw32(width, height, data);
}

void QtImage::loadRaw1(int width, int height, QByteArray const& data)
{
  QImage image(width, height, QImage::Format_MonoLSB);
  image.setColorTable({0xFF000000u, 0xFFFFFFFFu});
  // The stored bytes hold their first pixel in the top bit, the image's in the bottom one.
  static std::array<uchar, 256> const reversed = [] {
    std::array<uchar, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
      for (int bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit))
          table[size_t(byte)] |= uchar(0x80 >> bit);
    return table;
  }();
  int const bytes = (width + 7) / 8;
  for (int y = 0; y < height; ++y) {
    auto const* from = reinterpret_cast<uchar const*>(storedRow(data, 1, width, height, y));
    uchar* to = image.scanLine(y);
    for (int i = 0; i < bytes; ++i)
      to[i] = reversed[from[i]];
  }
  QImage::operator=(image);
}

void QtImage::loadRaw8(int width, int height, QByteArray const& data)
{
  QImage image(width, height, QImage::Format_Indexed8);
  QList<QRgb> greys(256);
  for (int i = 0; i < 256; ++i)
    greys[i] = 0xFF000000u + uint32_t(i) * 0x010101u;
  image.setColorTable(greys);
  for (int y = 0; y < height; ++y)
    memcpy(image.scanLine(y), storedRow(data, 8, width, height, y), size_t(width));
  QImage::operator=(image);
}

void QtImage::loadRaw32(int width, int height, QByteArray const& data)
{
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto const* from = reinterpret_cast<uchar const*>(storedRow(data, 32, width, height, y));
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      to[x] = qRgb(from[3 * x + 2], from[3 * x + 1], from[3 * x]);
  }
  QImage::operator=(image);
}

bool QtImage::Rotate(char const* fileName, double degrees)
{
  if (!fileName)
    return false;
  QString const path = QString::fromUtf8(fileName);
  QImage const image(path);
  if (image.isNull())
    return false;
  QImage const rotated = image.transformed(QTransform().rotate(degrees));
  QByteArray const format = QFileInfo(path).suffix().toUpper().toLatin1();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  if (!rotated.save(&file, format.isEmpty() ? nullptr : format.constData())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void QtImage::autoCropTo(QtImage& target) const
{
  if (isNull()) {
    target = QtImage();
    return;
  }
  QRgb const background = pixel(0, 0);
  auto rowDiffers = [&](int y) {
    for (int x = 0; x < width(); ++x)
      if (pixel(x, y) != background)
        return true;
    return false;
  };
  auto columnDiffers = [&](int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
      if (pixel(x, y) != background)
        return true;
    return false;
  };
  int top = 0;
  while (top < height() && !rowDiffers(top))
    ++top;
  int bottom = height() - 1;
  if (top == height())
    top = bottom; // nothing but background: the last row
  else
    while (bottom > top && !rowDiffers(bottom))
      --bottom;
  int left = 0;
  while (left < width() && !columnDiffers(left, top, bottom))
    ++left;
  int right = width() - 1;
  if (left == width())
    left = right;
  else
    while (right > left && !columnDiffers(right, top, bottom))
      --right;
  target = QtImage(copy(QRect(left, top, right - left + 1, bottom - top + 1)));
}

int QtImage::countPixels(int x, int y, int width, int height, unsigned int value) const
{
  QRect const area = QRect(x, y, width, height).intersected(rect());
  bool const indexed = depth() <= 8;
  int count = 0;
  for (int row = area.top(); row <= area.bottom(); ++row)
    for (int column = area.left(); column <= area.right(); ++column)
      if ((indexed ? uint(pixelIndex(column, row)) : pixel(column, row)) != value)
        ++count;
  return count;
}

void QtImage::drawRect(int x, int y, int width, int height, unsigned int value)
{
  auto set = [&](int column, int row) {
    if (valid(column, row))
      setPixel(column, row, value);
  };
  for (int row = y; row < y + height; ++row) {
    set(x, row);
    set(x + width - 1, row);
  }
  for (int column = x; column < x + width; ++column) {
    set(column, y);
    set(column, y + height - 1);
  }
}
