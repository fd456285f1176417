#pragma once
#include <QPageSize>

// The standard paper for an image.
class QtPrinter
{
public:
  // The smallest standard paper (portrait, by surplus area; the earlier in its table on a tie) that holds
  // an image of that many pixels at that resolution, measured at the paper's exact size; Custom when none
  // does. The B sizes are Japan's (QPageSize::JisB0 to JisB10).
  static QPageSize::PageSizeId GetBestPageSize(unsigned long width, unsigned long height, unsigned long horizontalDpi,
                                               unsigned long verticalDpi);
};
