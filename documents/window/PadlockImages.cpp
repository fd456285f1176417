#include "documents/window/PadlockListView.h"

#include "controls/QtMIMEfactory.h"
#include "utility/XMath.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace
{

QPixmap plainPadlockPicture()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("padlock.png"));
}

// Shifts every pixel's hue, saturation and value by the step from the reference pixel's to the
// colour's, clamped rather than wrapped, keeping each pixel's alpha.
QPixmap recolouredPadlock(QPixmap const& padlock, QColor const& colour)
{
  QImage image = padlock.toImage().convertToFormat(QImage::Format_ARGB32);
  int const width = image.width();
  int const height = image.height();
  // (7, 10) at 16 by 16: a pixel of the body.
  int const referenceX = width / 2 - 1;
  int const referenceY = static_cast<int>(11.0 * height / 16.0 - 1.0);
  int h0 = 0, s0 = 0, v0 = 0;
  QColor(image.pixel(referenceX, referenceY)).getHsv(&h0, &s0, &v0);
  int h1 = 0, s1 = 0, v1 = 0;
  colour.getHsv(&h1, &s1, &v1);
  int64_t const dH = h1 - h0;
  int64_t const dS = s1 - s0;
  int64_t const dV = v1 - v0;
  for (int y = 0; y < height; ++y) {
    auto* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      QRgb const pixel = line[x];
      int h = 0, s = 0, v = 0;
      QColor(pixel).getHsv(&h, &s, &v);
      QColor const shifted = QColor::fromHsv(int(XMath::Truncate(h + dH, int64_t(0), int64_t(359))),
                                             int(XMath::Truncate(s + dS, int64_t(0), int64_t(255))),
                                             int(XMath::Truncate(v + dV, int64_t(0), int64_t(255))));
      line[x] = (shifted.rgb() & RGB_MASK) | (pixel & ~RGB_MASK);
    }
  }
  return QPixmap::fromImage(image);
}

} // namespace

QPixmap PadlockListView::GetCheckedPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("checkboxChecked.png"));
}

QPixmap PadlockListView::GetUnCheckedPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("checkbox.png"));
}

QPixmap PadlockListView::GetRightPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("redCheck.png"));
}

QPixmap PadlockListView::GetNoRightPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("transparent.png"));
}

QPixmap PadlockListView::GetPadlockKeyPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("key.png"));
}

QPixmap PadlockListView::GetContactPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("contact.png"));
}

QPixmap PadlockListView::GetGroupPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("group.png"));
}

QPixmap PadlockListView::GetDepartmentPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("department.png"));
}

QPixmap PadlockListView::GetPadlockPixmap(QColor const& colour)
{
  QPixmap const padlock = plainPadlockPicture();
  // Validity is asked first: an invalid colour holds the RGB word of black, whose padlock the
  // cache may hold. A missing picture has nothing to recolour.
  if (!colour.isValid() || padlock.isNull())
    return padlock;
  // Made on first use and kept to the end of the process (pixmaps must not outlive the
  // application's clean-up in a static destructor).
  static auto* const cache = new QHash<QRgb, QPixmap>;
  QRgb const key = colour.rgb();
  auto const cached = cache->constFind(key);
  if (cached != cache->constEnd())
    return *cached;
  QPixmap const made = recolouredPadlock(padlock, colour);
  cache->insert(key, made);
  return made;
}

QPixmap PadlockListView::GetPadlockPixmap(QStringList colours)
{
  if (colours.isEmpty())
    return QPixmap();
  QPixmap const padlock = plainPadlockPicture();
  int const width = padlock.width();
  QPixmap strip(int(colours.size()) * width, padlock.height());
  strip.fill(QColor(254, 255, 233));
  QPainter painter(&strip);
  int x = 0;
  for (QString const& name : colours) {
    painter.drawPixmap(x, 0, name.isEmpty() ? padlock : GetPadlockPixmap(QColor(name)));
    x += width;
  }
  return strip;
}
