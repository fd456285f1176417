#include "outlook/common/QtMimeSource.h"

#include <QBuffer>
#include <QImage>

namespace {

char const* const kImageFormat = "application/x-qt-image";

// A picture is held by the toolkit as an image, not as bytes: it is kept as PNG.
QByteArray encodedDataOf(QMimeData const& source, QString const& format)
{
  if (format != QLatin1String(kImageFormat))
    return source.data(format);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  qvariant_cast<QImage>(source.imageData()).save(&buffer, "PNG");
  return png;
}

} // namespace

QtMimeSource::QtMimeSource() = default;

QtMimeSource::QtMimeSource(QMimeData const* source)
{
  copyMimeSource(source);
}

QtMimeSource::QtMimeSource(QtMimeSource const& other) : QMimeData(), mFormats(other.mFormats), mData(other.mData) {}

QtMimeSource& QtMimeSource::operator=(QtMimeSource const& other)
{
  mFormats = other.mFormats;
  mData = other.mData;
  return *this;
}

QtMimeSource::~QtMimeSource() = default;

void QtMimeSource::copyMimeSource(QMimeData const* source)
{
  mFormats.clear();
  mData.clear();
  if (!source)
    return;
  for (QString const& name : source->formats()) {
    mFormats.append(name);
    mData.append(encodedDataOf(*source, name));
  }
}

QString QtMimeSource::format(int i) const
{
  return i >= 0 && i < mFormats.size() ? mFormats.at(i) : QString();
}

QByteArray QtMimeSource::encodedData(QString const& format) const
{
  qsizetype const at = mFormats.indexOf(format);
  return at < 0 ? QByteArray() : mData.at(at);
}

QStringList QtMimeSource::formats() const
{
  return mFormats;
}

bool QtMimeSource::hasFormat(QString const& mimeType) const
{
  return mFormats.contains(mimeType);
}

QVariant QtMimeSource::retrieveData(QString const& mimeType, QMetaType type) const
{
  qsizetype const at = mFormats.indexOf(mimeType);
  if (at < 0)
    return QVariant();
  if (type.id() == QMetaType::QImage)
    return QImage::fromData(mData.at(at));
  return QVariant(mData.at(at));
}
