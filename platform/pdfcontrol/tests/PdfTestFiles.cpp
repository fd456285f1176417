#include "platform/pdfcontrol/tests/PdfTestFiles.h"

#include <poppler-qt6.h>

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace {

// A PDF written object by object, with its cross-reference table.
class PdfText
{
public:
  // The next object's number.
  int next() const { return int(offsets.size()) + 1; }

  void object(QByteArray const& body)
  {
    offsets.push_back(text.size());
    text += QByteArray::number(next() - 1) + " 0 obj\n" + body + "\nendobj\n";
  }

  void stream(QByteArray const& dictionary, QByteArray const& data)
  {
    object("<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream");
  }

  QByteArray finish(int root)
  {
    qsizetype const xref = text.size();
    text += "xref\n0 " + QByteArray::number(next()) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
      text += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    text += "trailer\n<< /Size " + QByteArray::number(next()) + " /Root " + QByteArray::number(root) +
            " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return text;
  }

  QByteArray text = "%PDF-1.4\n";
  std::vector<qsizetype> offsets;
};

} // namespace

void PdfTestFiles::WriteTextPages(std::string const& path, QStringList const& texts)
{
  QPdfWriter writer(QString::fromStdString(path));
  writer.setPageSize(QPageSize(QPageSize::A6));
  writer.setResolution(72);
  QPainter painter(&writer);
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (i > 0)
      writer.newPage();
    painter.drawText(QRect(0, 0, 250, 300), Qt::AlignCenter, texts[i]);
  }
  painter.end();
}

QImage PdfTestFiles::Bands(int width, int height, int seed)
{
  QImage image(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixelColor(x, y, QColor((x * 8 + seed * 40) % 256, (y * 8) % 256, ((x / 8 + y / 8 + seed) % 2) * 200));
  return image;
}

void PdfTestFiles::WriteScannedPages(std::string const& path, std::vector<QImage> const& pages, Encoding encoding)
{
  PdfText pdf;
  // Catalog 1, page tree 2, then page, content and image of each page.
  QByteArray kids;
  for (size_t i = 0; i < pages.size(); ++i)
    kids += QByteArray::number(3 + 3 * int(i)) + " 0 R ";
  pdf.object("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qsizetype(pages.size())) + " >>");
  for (QImage const& page : pages) {
    QImage const rgb = page.convertToFormat(QImage::Format_RGB888);
    QByteArray const width = QByteArray::number(rgb.width());
    QByteArray const height = QByteArray::number(rgb.height());
    int const number = pdf.next();
    pdf.object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + width + " " + height + "] /Contents " +
               QByteArray::number(number + 1) + " 0 R /Resources << /XObject << /Im0 " + QByteArray::number(number + 2) +
               " 0 R >> >> >>");
    pdf.stream("", "q " + width + " 0 0 " + height + " 0 0 cm /Im0 Do Q");
    QByteArray data;
    QByteArray filter;
    if (encoding == Encoding::Jpeg) {
      QBuffer buffer(&data);
      buffer.open(QIODevice::WriteOnly);
      rgb.save(&buffer, "JPG", 90);
      filter = "/DCTDecode";
    } else {
      QByteArray samples;
      for (int y = 0; y < rgb.height(); ++y)
        samples.append(reinterpret_cast<char const*>(rgb.constScanLine(y)), rgb.width() * 3);
      // qCompress puts the length before the zlib stream.
      data = qCompress(samples).mid(4);
      filter = "/FlateDecode";
    }
    pdf.stream("/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB /BitsPerComponent 8 /Width " + width +
                 " /Height " + height + " /Filter " + filter,
               data);
  }
  QFile file(QString::fromStdString(path));
  if (file.open(QIODevice::WriteOnly))
    file.write(pdf.finish(1));
}

QStringList PdfTestFiles::PageTexts(std::string const& path)
{
  QStringList texts;
  std::unique_ptr<Poppler::Document> const document = Poppler::Document::load(QString::fromStdString(path));
  if (!document)
    return texts;
  for (int i = 0; i < document->numPages(); ++i)
    texts.append(document->page(i)->text(QRectF()).trimmed());
  return texts;
}

std::vector<int> PdfTestFiles::PageRotations(std::string const& path)
{
  std::vector<int> rotations;
  std::unique_ptr<Poppler::Document> const document = Poppler::Document::load(QString::fromStdString(path));
  for (int i = 0; document && i < document->numPages(); ++i) {
    switch (document->page(i)->orientation()) {
    case Poppler::Page::Landscape:
      rotations.push_back(90);
      break;
    case Poppler::Page::UpsideDown:
      rotations.push_back(180);
      break;
    case Poppler::Page::Seascape:
      rotations.push_back(270);
      break;
    default:
      rotations.push_back(0);
    }
  }
  return rotations;
}

QStringList PdfTestFiles::Outline(std::string const& path)
{
  QStringList lines;
  std::unique_ptr<Poppler::Document> const document = Poppler::Document::load(QString::fromStdString(path));
  if (!document)
    return lines;
  std::function<void(QVector<Poppler::OutlineItem> const&, QString const&)> const walk =
    [&](QVector<Poppler::OutlineItem> const& items, QString const& indent) {
      for (Poppler::OutlineItem const& item : items) {
        QSharedPointer<Poppler::LinkDestination const> const target = item.destination();
        QString const page = target && target->pageNumber() > 0 ? QString::number(target->pageNumber()) : QStringLiteral("-");
        lines.append(indent + item.name() + QStringLiteral(" -> ") + page);
        walk(item.children(), indent + QStringLiteral("  "));
      }
    };
  walk(document->outline(), QString());
  return lines;
}
