// Build tool: writes the C++ table of an assistant plug-in's embedded pictures from its PNG files.
//   EmbedImages <output.cpp> <header to include> <table name> <picture.png>...
// Each picture becomes one EmbeddedImage record, in the order given, named by its file name: its pixel
// rows compressed in qUncompress's form; an 8-bit palette picture keeps its depth with a colour table
// of 256 entries, every other picture becomes 32-bit ARGB with its alpha channel. A picture that does
// not decode, or a name given twice, stops the build with a message.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace
{

int fail(QString const& message)
{
  std::fprintf(stderr, "EmbedImages: %s\n", qPrintable(message));
  return 1;
}

void writeBytes(QTextStream& out, QByteArray const& bytes)
{
  for (qsizetype index = 0; index < bytes.size(); ++index) {
    out << (index % 16 == 0 ? "\n  " : " ") << "0x" << QString::number(uchar(bytes[index]), 16).rightJustified(2, '0')
        << ',';
  }
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 5)
    return fail(QStringLiteral("usage: EmbedImages <output.cpp> <header> <table name> <picture.png>..."));
  QString const table = QString::fromUtf8(argv[3]);
  QString text;
  QTextStream out(&text);
  out << "// Made by EmbedImages from the plug-in's pictures; edit the pictures, not this file.\n"
      << "#include \"" << argv[2] << "\"\n\nnamespace\n{\n";
  QStringList records;
  QSet<QString> names;
  for (int arg = 4; arg < argc; ++arg) {
    QString const path = QString::fromUtf8(argv[arg]);
    QString const name = QFileInfo(path).fileName();
    if (names.contains(name))
      return fail(QStringLiteral("%1 is given twice").arg(name));
    names.insert(name);
    QImage image(path);
    if (image.isNull())
      return fail(QStringLiteral("%1 does not decode as a picture").arg(path));
    bool const indexed = image.format() == QImage::Format_Indexed8;
    QList<QRgb> colours;
    if (indexed) {
      colours = image.colorTable();
      colours.resize(256, qRgba(0, 0, 0, 255));
    } else {
      image = image.convertToFormat(QImage::Format_ARGB32);
    }
    int const depth = indexed ? 8 : 32;
    int const rowBytes = (image.width() * depth / 8 + 3) / 4 * 4;
    QByteArray pixels;
    for (int row = 0; row < image.height(); ++row)
      pixels.append(reinterpret_cast<char const*>(image.constScanLine(row)), rowBytes);
    QByteArray const compressed = qCompress(pixels, 9);
    int const number = arg - 4;
    out << "\nunsigned char const kPixels" << number << "[] = {";
    writeBytes(out, compressed);
    out << "\n};\n";
    if (indexed) {
      out << "\nQRgb const kColours" << number << "[] = {";
      for (int index = 0; index < colours.size(); ++index)
        out << (index % 6 == 0 ? "\n  " : " ") << "0x" << QString::number(colours[index], 16).rightJustified(8, '0')
            << "u,";
      out << "\n};\n";
    }
    records << QStringLiteral("  {%1, %2, %3, kPixels%4, %5u, %6, %7, %8, \"%9\"},")
                 .arg(image.width())
                 .arg(image.height())
                 .arg(depth)
                 .arg(number)
                 .arg(compressed.size())
                 .arg(indexed ? 256 : 0)
                 .arg(indexed ? QStringLiteral("kColours%1").arg(number) : QStringLiteral("nullptr"))
                 .arg(indexed ? QStringLiteral("false") : QStringLiteral("true"))
                 .arg(name);
  }
  out << "\n} // namespace\n\nEmbeddedImage const " << table << "[] = {\n"
      << records.join('\n') << "\n  {0, 0, 0, nullptr, 0u, 0, nullptr, false, nullptr},\n};\n";
  out.flush();
  QFile file(QString::fromUtf8(argv[1]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) != text.toUtf8().size())
    return fail(QStringLiteral("cannot write %1").arg(file.fileName()));
  return 0;
}
