#pragma once
#include <qpdf/QPDFObjectHandle.hh>

#include <memory>
#include <vector>

class QPDF;

// One object that a page's content draws: a text block, a painted path, an image or another
// drawing (a form or an inline image).
struct PdfPageObject
{
  enum Type { kText = 1, kPath = 2, kOther = 3, kImage = 7 };

  Type type = kOther;
  // For an image: its stream.
  QPDFObjectHandle image;
  // The document the image is read from, kept while the object is.
  std::shared_ptr<void const> owner;

  // The objects the page's content draws, in drawing order.
  static std::vector<PdfPageObject> OfPage(QPDFObjectHandle page);
};
