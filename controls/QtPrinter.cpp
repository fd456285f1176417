#include "controls/QtPrinter.h"

#include <QSizeF>

QPageSize::PageSizeId QtPrinter::GetBestPageSize(unsigned long width, unsigned long height, unsigned long horizontalDpi,
                                                 unsigned long verticalDpi)
{
  if (horizontalDpi == 0 || verticalDpi == 0)
    return QPageSize::Custom;
  double const w = double(width) / double(horizontalDpi) * 25.4;
  double const h = double(height) / double(verticalDpi) * 25.4;
  double const area = w * h;
  // The B series of this table is Japan's (B0 is 1030 by 1456 mm), which Qt names JIS.
  static QPageSize::PageSizeId const table[] = {
    QPageSize::A0,        QPageSize::A1,     QPageSize::A2,      QPageSize::A3,     QPageSize::A4,
    QPageSize::A5,        QPageSize::A6,     QPageSize::A7,      QPageSize::A8,     QPageSize::A9,
    QPageSize::JisB0,     QPageSize::JisB1,  QPageSize::JisB10,  QPageSize::JisB2,  QPageSize::JisB3,
    QPageSize::JisB4,     QPageSize::JisB5,  QPageSize::JisB6,   QPageSize::JisB7,  QPageSize::JisB8,
    QPageSize::JisB9,     QPageSize::C5E,    QPageSize::Comm10E, QPageSize::DLE,    QPageSize::Executive,
    QPageSize::Folio,     QPageSize::Ledger, QPageSize::Legal,   QPageSize::Letter, QPageSize::Tabloid};
  // Rounding of the millimetre conversion only: a US Letter scan is exactly Letter.
  constexpr double kSlack = 0.005;
  QPageSize::PageSizeId best = QPageSize::Custom;
  double bestSurplus = 0;
  for (QPageSize::PageSizeId id : table) {
    QSizeF const paper = QPageSize::size(id, QPageSize::Millimeter);
    if (paper.width() + kSlack < w || paper.height() + kSlack < h)
      continue;
    double const surplus = paper.width() * paper.height() - area;
    if (best == QPageSize::Custom || surplus < bestSurplus) {
      best = id;
      bestSurplus = surplus;
    }
  }
  return best;
}
