// The PDF document control on any bytes: open, count the pages, select the objects of page 1 and
// read its image. A failure must be reported, never crash.
#include "platform/pdfcontrol/PdfDocument.h"

#include "platform/activex/AxControlError.h"
#include "platform/pdfcontrol/PdfSelectedObject.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  PdfDocument document;
  try {
    document.openBytes(QByteArray(reinterpret_cast<char const*>(data), qsizetype(size)), QString());
    if (document.pageCount() < 1)
      return 0;
    document.setCurrentPage(1);
    document.selectAllObjects(true);
    if (std::optional<PdfPageObject> selected = document.selectedObject()) {
      PdfSelectedObject object(std::move(*selected));
      for (char const* name : {"ObjectType", "BitsPerComponent", "BitmapHeight", "BitmapData", "BitmapWidth"})
        object.invoke("Attribute", "Attribute(QString)", {QString::fromLatin1(name)});
    }
  } catch (AxControlError const&) {
  } catch (std::exception const&) {
    // qpdf's own failures while selecting on a damaged page.
  }
  return 0;
}
