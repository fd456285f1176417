// What the PDF worker does (PagesPdfWork.h), with qpdf.
#include "services/digitalfile/PagesPdfWork.h"

#include <QByteArray>
#include <QImage>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kPointsPerInch = 72;

// The picture's size on the page, in points, along one side.
double pointsAlong(int pixels, int dotsPerMetre)
{
  // A side of 2480 pixels at 11811 dots per metre has 299.9994 dpi and comes to 595.2012 points;
  // without a resolution it is 2480 points, one for each pixel.
  double const dpi = dotsPerMetre > 0 ? dotsPerMetre * kMetresPerInch : kPointsPerInch;
  return pixels * kPointsPerInch / dpi;
}

std::string number(double value)
{
  // Fixed notation, because PDF numbers have no exponent; QByteArray writes a decimal point
  // whatever the locale.
  QByteArray const text = QByteArray::number(value, 'f', 4);
  return std::string(text.constData(), size_t(text.size()));
}

QPDFObjectHandle pageOf(QPDF& pdf, QImage picture)
{
  // Judged by the pixels' colours, not by the format alone: a scan stored as colour but holding
  // only greys takes one byte a pixel instead of three.
  bool const grey = picture.isGrayscale();
  picture = picture.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  size_t const row = size_t(picture.width()) * (grey ? 1 : 3);
  std::string pixels;
  pixels.reserve(row * size_t(picture.height()));
  // Only the pixels of each row are taken. A colour row 5 pixels wide is 15 bytes, but QImage
  // keeps it in 16, and the padding would shift all later rows.
  for (int y = 0; y < picture.height(); ++y)
    pixels.append(reinterpret_cast<char const*>(picture.constScanLine(y)), row);

  // The stream holds bare pixels and names no filter; the writer in Append compresses them.
  QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, pixels);
  QPDFObjectHandle dictionary = image.getDict();
  dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
  dictionary.replaceKey("/Width", QPDFObjectHandle::newInteger(picture.width()));
  dictionary.replaceKey("/Height", QPDFObjectHandle::newInteger(picture.height()));
  dictionary.replaceKey("/ColorSpace", QPDFObjectHandle::newName(grey ? "/DeviceGray" : "/DeviceRGB"));
  dictionary.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));

  std::string const width = number(pointsAlong(picture.width(), picture.dotsPerMeterX()));
  std::string const height = number(pointsAlong(picture.height(), picture.dotsPerMeterY()));
  QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
  xobjects.replaceKey("/Page", image);
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/XObject", xobjects);
  QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
  page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
  page.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 " + width + " " + height + "]"));
  page.replaceKey("/Resources", resources);
  // An image is drawn into the unit square, so the matrix stretches that square to the width and
  // height of the MediaBox. The name /Page here must be the key under which the image stands in
  // /XObject.
  page.replaceKey("/Contents",
                  QPDFObjectHandle::newStream(&pdf, "q " + width + " 0 0 " + height + " 0 0 cm /Page Do Q\n"));
  // The page tree refers to its pages, so the page must be an object of its own in the document.
  return pdf.makeIndirectObject(page);
}

// A picture of the kinds pageOf writes; null for any other.
QImage pictureOf(QPDFObjectHandle image)
{
  QPDFObjectHandle dictionary = image.getDict();
  QPDFObjectHandle width = dictionary.getKey("/Width");
  QPDFObjectHandle height = dictionary.getKey("/Height");
  QPDFObjectHandle space = dictionary.getKey("/ColorSpace");
  QPDFObjectHandle depth = dictionary.getKey("/BitsPerComponent");
  // A missing key comes back as a null object and fails these type checks. A colour space given as
  // an array, such as an ICC profile, is no name and is passed over as well.
  if (!width.isInteger() || !height.isInteger() || !space.isName() || !depth.isInteger() || depth.getIntValue() != 8)
    return QImage();
  bool const grey = space.getName() == "/DeviceGray";
  if (!grey && space.getName() != "/DeviceRGB")
    return QImage();
  QImage picture(int(width.getIntValue()), int(height.getIntValue()), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  // Decodes lossy filters as well, so a JPEG picture of a fitting kind is also read. A stream that
  // cannot be decoded throws, which fails the whole reading and not just this page.
  std::shared_ptr<Buffer> const data = image.getStreamData(qpdf_dl_all);
  size_t const row = size_t(picture.width()) * (grey ? 1 : 3);
  // Data shorter than the size promises would be read past its end below; surplus bytes are
  // ignored.
  if (picture.isNull() || data->getSize() < row * size_t(picture.height()))
    return QImage();
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(picture.scanLine(y), data->getBuffer() + row * size_t(y), row);
  return picture;
}

// The document reads its objects from bytes as they are needed and keeps no copy, so bytes must
// outlive pdf. Both callers pass a string that does.
void read(QPDF& pdf, std::string const& bytes)
{
  pdf.setSuppressWarnings(true);
  try {
    pdf.processMemoryFile("document", bytes.data(), bytes.size());
  } catch (std::exception const& failure) {
    throw std::runtime_error(std::string("the document is no PDF that can be read: ") + failure.what());
  }
}

} // namespace

std::string PagesPdfWork::Append(std::string const& pdf, std::vector<std::string> const& pictures)
{
  // All pictures are decoded before the document is touched, so a bad picture is reported even
  // when the document is bad too.
  std::vector<QImage> images;
  for (std::string const& bytes : pictures) {
    QImage image;
    // The pictures read so far give the place: with two in the list, the failing one is picture 3.
    if (!image.loadFromData(reinterpret_cast<uchar const*>(bytes.data()), int(bytes.size())))
      throw std::runtime_error("picture " + std::to_string(images.size() + 1) + " is no image that can be read");
    images.push_back(image);
  }
  QPDF document;
  if (pdf.empty())
    document.emptyPDF();
  else
    read(document, pdf);
  QPDFPageDocumentHelper pages(document);
  // The false asks for the place after the last page rather than before the first, which keeps the
  // pictures in their order.
  for (QImage const& image : images)
    pages.addPage(QPDFPageObjectHelper(pageOf(document, image)), false);
  QPDFWriter writer(document);
  writer.setOutputMemory();
  // Packs the bare pixel streams without loss.
  writer.setStreamDataMode(qpdf_s_compress);
  writer.write();
  std::shared_ptr<Buffer> const written = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<char const*>(written->getBuffer()), written->getSize());
}

std::vector<QImage> PagesPdfWork::Pictures(std::string const& pdf)
{
  QPDF document;
  read(document, pdf);
  std::vector<QImage> pictures;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
    // The map is sorted by name as text, so the first picture is not always the lowest number:
    // /Im10 comes before /Im2.
    std::map<std::string, QPDFObjectHandle> const images = page.getImages();
    if (images.empty())
      continue;
    QImage const picture = pictureOf(images.begin()->second);
    if (!picture.isNull())
      pictures.push_back(picture);
  }
  return pictures;
}

namespace {
// The next blob of the input; false at its end.
bool readBlob(std::istream& in, std::string& blob)
{
  unsigned char size[8];
  if (!in.read(reinterpret_cast<char*>(size), sizeof size))
    return false;
  // Built from the last byte down, the reverse of how appendBlob writes it: 2c 01 and six zeros
  // give 1, then 0x12c, which is 300.
  uint64_t length = 0;
  for (int i = 7; i >= 0; --i)
    length = length << 8 | size[i];
  blob.clear();
  // Read in parts: a length the input does not hold is no reason to ask for that much memory.
  constexpr uint64_t kPart = 1 << 20;
  std::string part;
  // A blob of 2.5 MiB comes in three parts. When the input ends within one, the answer is false,
  // as it is at the end of the input, and blob holds only what came before.
  while (length > 0) {
    part.resize(size_t(std::min(length, kPart)));
    if (!in.read(part.data(), std::streamsize(part.size())))
      return false;
    blob += part;
    length -= part.size();
  }
  return true;
}

uint64_t numberOf(std::string const& blob)
{
  // Lowest byte first, as in the lengths: 02 and seven zeros give 2. An empty blob gives 0.
  uint64_t number = 0;
  for (size_t i = blob.size(); i-- > 0;)
    number = number << 8 | static_cast<unsigned char>(blob[i]);
  return number;
}

} // namespace

std::string PagesPdfWork::Carry(std::istream& in)
{
  std::string what;
  std::getline(in, what);
  std::string pdf;
  // Both kinds of work begin with the document, so it is read before the kind is looked at.
  if (!readBlob(in, pdf))
    throw std::runtime_error("the work is cut short");
  if (what == "pictures") {
    std::string records;
    for (QImage const& picture : Pictures(pdf)) {
      // Written in the machine's own byte order, which serves because the reader runs on the same
      // machine.
      uint32_t const head[] = {uint32_t(picture.width()), uint32_t(picture.height()),
                               uint32_t(picture.format() == QImage::Format_Grayscale8)};
      records.append(reinterpret_cast<char const*>(head), sizeof head);
      size_t const row = size_t(picture.width()) * (head[2] ? 1 : 3);
      for (int y = 0; y < picture.height(); ++y)
        records.append(reinterpret_cast<char const*>(picture.constScanLine(y)), row);
    }
    return records;
  }
  if (what != "append")
    throw std::runtime_error("no such work: " + what);
  std::string count;
  if (!readBlob(in, count))
    throw std::runtime_error("the work is cut short");
  std::vector<std::string> pictures;
  // No room is set aside for n pictures beforehand: a count larger than the input holds ends at
  // the first missing blob.
  for (uint64_t i = 0, n = numberOf(count); i < n; ++i) {
    pictures.emplace_back();
    if (!readBlob(in, pictures.back()))
      throw std::runtime_error("the work is cut short");
  }
  return Append(pdf, pictures);
}
