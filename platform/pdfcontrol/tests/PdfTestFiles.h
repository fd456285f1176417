#pragma once
// Small PDF files the tests write themselves, and what the tests read back from PDF files.
#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

class PdfTestFiles
{
public:
  // One page a text, drawn large by Qt's PDF writer.
  static void WriteTextPages(std::string const& path, QStringList const& texts);
  // A scan: one image a page, filling it; JPEG (DCT) or lossless (Flate) image streams.
  enum class Encoding { Jpeg, Flate };
  static void WriteScannedPages(std::string const& path, std::vector<QImage> const& pages, Encoding encoding);
  // A page of RGB colour bands, distinct for each seed.
  static QImage Bands(int width, int height, int seed);

  // The text of each page (Poppler), trimmed.
  static QStringList PageTexts(std::string const& path);
  // The /Rotate of each page (qpdf).
  static std::vector<int> PageRotations(std::string const& path);
  // The outline, depth-first: indentation by level, the title, and the target page ("-" for none).
  static QStringList Outline(std::string const& path);
};
