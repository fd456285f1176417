// Feeds arbitrary bytes, as a PDF file dropped into the binder's "in" folder, to the reading of its
// pages' images as the binder takes a scanned document apart: each page whose only object is an
// image gives that image's bits, which become a picture saved as PNG. A failure must be reported,
// never crash or stall.
#include "controls/QtImage.h"
#include "platform/activex/AxControlError.h"
#include "platform/pdfcontrol/PdfDocument.h"
#include "platform/pdfcontrol/PdfSelectedObject.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
// Enough pages to reach past the first, few enough to keep each run short.
constexpr int kMostPages = 4;

// The object's attribute as the binder asks the control for it.
QVariant attributeOf(PdfSelectedObject& object, char const* name)
{
  return object.invoke("Attribute", "Attribute(QString)", {QString::fromLatin1(name)});
}

void savePageImage(PdfDocument& document, int page)
{
  document.setCurrentPage(page);
  document.selectAllObjects(true);
  bool const single = document.selectedObjectCount() == 1;
  std::optional<PdfPageObject> selected = document.selectedObject();
  document.selectAllObjects(false);
  if (!single || !selected)
    return;
  PdfSelectedObject object(std::move(*selected));
  if (attributeOf(object, "ObjectType").toInt() != PdfPageObject::kImage)
    return;
  QtImage image;
  image.loadRaw(attributeOf(object, "BitmapWidth").toInt(),
                attributeOf(object, "BitmapHeight").toInt(),
                attributeOf(object, "BitsPerComponent").toInt(),
                attributeOf(object, "BitmapData").toByteArray());
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  image.save(&png, "PNG");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  PdfDocument document;
  try {
    document.openBytes(QByteArray(reinterpret_cast<char const*>(data), qsizetype(size)), QString());
    int const pages = std::min(document.pageCount(), kMostPages);
    for (int page = 1; page <= pages; ++page)
      savePageImage(document, page);
  } catch (AxControlError const&) {
  } catch (std::exception const&) {
    // qpdf's own failures while selecting on a damaged page.
  }
  return 0;
}
