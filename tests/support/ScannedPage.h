#pragma once
// A scanned page as the program uploads it for filing: a grey picture of SANE's test page size
// (157 by 196 pixels at 50 dots per inch), and the bytes of its PNG file.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string>

namespace scannedpage {

// Pictures of different shades differ in every pixel.
inline QImage picture(int shade = 0)
{
  QImage page(157, 196, QImage::Format_Grayscale8);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      page.scanLine(y)[x] = uchar((x * 3 + y + shade) % 256);
  page.setDotsPerMeterX(1969);
  page.setDotsPerMeterY(1969);
  return page;
}

inline std::string png(QImage const& page)
{
  QByteArray bytes;
  QBuffer file(&bytes);
  file.open(QIODevice::WriteOnly);
  page.save(&file, "PNG");
  return bytes.toStdString();
}

} // namespace scannedpage
