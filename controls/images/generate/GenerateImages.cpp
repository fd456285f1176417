// Draws a placeholder picture for every name of the image collection that has no picture yet, at its
// listed size, into the folder given on the command line (controls/images). Drawn pictures are meant to
// be replaced one by one; a file that exists is left alone, so replaced pictures stay.
//
//   cmake --build build --target SaltmereImageGenerator && build/bin/SaltmereImageGenerator controls/images
#include "controls/images/ImageCatalogue.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <cstdio>

namespace
{

// The name without ".png" and without its size suffix, so that the sizes of one picture look alike.
QString baseName(QString name)
{
  name.chop(4);
  name.remove(QRegularExpression(QStringLiteral("(\\d+x\\d+|24|32|48)$")));
  return name;
}

QColor colourOf(QString const& base)
{
  int const hue = int(qHash(base.toLower()) % 360);
  return QColor::fromHsv(hue, 150, 200);
}

void drawArrow(QPainter& painter, QRectF const& area, bool down, QColor const& colour)
{
  QPolygonF triangle;
  if (down)
    triangle << area.topLeft() << area.topRight() << QPointF(area.center().x(), area.bottom());
  else
    triangle << area.topLeft() << area.bottomLeft() << QPointF(area.right(), area.center().y());
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(triangle);
}

QImage draw(CatalogueImage const& entry)
{
  QImage image(entry.width, entry.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QString const name = QString::fromStdString(entry.name);
  QString const base = baseName(name);
  if (name == QLatin1String("transparent.png"))
    return image;
  if (name == QLatin1String("black.png")) {
    image.fill(Qt::black);
    return image;
  }

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor const colour = colourOf(base);
  QRectF const area = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (base == QLatin1String("downArrow") || base == QLatin1String("rightArrow") || base == QLatin1String("arrowRight")) {
    drawArrow(painter, area, base == QLatin1String("downArrow"), colour.darker(140));
    return image;
  }

  painter.setPen(QPen(colour.darker(160), 1));
  bool const banner = entry.width >= 3 * entry.height;
  if (banner) {
    QLinearGradient fill(0, 0, 0, entry.height);
    fill.setColorAt(0, colour.lighter(150));
    fill.setColorAt(1, colour);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 3, 3);
  } else if (qHash(base) % 2) {
    painter.setBrush(colour);
    painter.drawEllipse(area);
  } else {
    painter.setBrush(colour);
    painter.drawRoundedRect(area, entry.width / 6.0, entry.height / 6.0);
  }
  if (base == QLatin1String("checkboxChecked")) {
    painter.setPen(QPen(Qt::white, 2));
    painter.drawPolyline(QPolygonF() << QPointF(4, 8) << QPointF(7, 11) << QPointF(12, 4));
  } else if (qMin(entry.width, entry.height) >= 14 && base != QLatin1String("checkbox")) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qMax(8, qMin(entry.width, entry.height) * 3 / 5));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, base.left(1).toUpper());
  }
  return image;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <image folder>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QDir const folder(QString::fromLocal8Bit(argv[1]));
  int written = 0;
  for (CatalogueImage const& entry : ImageCatalogue()) {
    QString const path = folder.filePath(QString::fromStdString(entry.name));
    if (QFileInfo::exists(path))
      continue;
    // The strongest compression keeps the files small.
    if (!draw(entry).save(path, "PNG", 0)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    ++written;
  }
  std::printf("%d pictures drawn\n", written);
  return 0;
}
