// Feeds arbitrary bytes, as the PDF document a scanned page is filed into, to the digital-file
// store's adding of pages (the PDF worker's work): the page is added or the document refused with
// a reason, never a crash or a stall. The seeds are PDF documents as the print queue files them.
#include "services/digitalfile/PagesPdfWork.h"

#include <QBuffer>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace
{
// A small grey page, as a scanner's page reaches the store: a PNG file.
std::string const& scannedPage()
{
  static std::string const page = [] {
    QImage picture(8, 6, QImage::Format_Grayscale8);
    picture.fill(200);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    return png.data().toStdString();
  }();
  return page;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  try {
    std::string const added =
      PagesPdfWork::Append(std::string(reinterpret_cast<char const*>(data), size), {scannedPage()});
    PagesPdfWork::Pictures(added);
  } catch (std::runtime_error const&) {
  }
  return 0;
}
