#pragma once
// A journey's picture of the screen as a PNG file: written for speed, not size (rows unfiltered,
// the fastest compression), since a journey takes one at every step and a person only looks at
// them. Qt's writer tries every row filter and compresses hard, which costs a journey more than
// many of its steps.
#include <QString>

class QImage;

class ScreenPicture
{
public:
  // Writes the image, as 8-bit RGB without its alpha, to path; false when the file cannot be written.
  static bool Save(QImage const& image, QString const& path);
};
