/*
 * Finds a picture by walking the table from its start, decodes it into an image of its own, and
 * registers one factory that serves such pictures. That factory calls back into findEmbeddedImage
 * when it is asked for a picture it has not stored yet.
 */
#include "assistants/collaboration/pages/EmbeddedImage.h"

#include "assistants/collaboration/pages/EmbeddedImageFactory.h"
#include "controls/QtMIMEfactory.h"

#include <QByteArray>
#include <QList>

namespace
{

// The one factory of the module while it is loaded.
EmbeddedImageFactory* embeddedImageFactory = nullptr;

QImage decode(EmbeddedImage const& entry)
{
  QByteArray const pixels = qUncompress(entry.data, qsizetype(entry.compressedLength));
  if (entry.width <= 0 || entry.height <= 0)
    return QImage();
  QImage::Format format;
  if (entry.depth == 32)
    format = entry.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  else if (entry.depth == 8 && entry.colorTable && entry.numColors > 0 && entry.numColors <= 256)
    format = QImage::Format_Indexed8;
  else
    return QImage();
  // Rounds a row up to whole 4-byte units: 10 pixels of 8 bits take 10 bytes, and (10 + 3) / 4 * 4
  // gives 12.
  qsizetype const rowBytes = (qsizetype(entry.width) * entry.depth / 8 + 3) / 4 * 4;
  // The image below reads height rows straight from this buffer, so a length that does not match,
  // including the empty result of a failed qUncompress, must stop here.
  if (pixels.size() != rowBytes * entry.height)
    return QImage();
  QImage image(reinterpret_cast<uchar const*>(pixels.constData()), entry.width, entry.height, rowBytes, format);
  if (format == QImage::Format_Indexed8)
    image.setColorTable(QList<QRgb>(entry.colorTable, entry.colorTable + entry.numColors));
  // A copy that owns its pixels once the uncompressed buffer goes.
  return image.copy();
}

} // namespace

QImage findEmbeddedImage(EmbeddedImage const* table, QString const& name)
{
  for (EmbeddedImage const* entry = table; entry->data; ++entry) {
    if (QString::fromUtf8(entry->name) == name)
      return decode(*entry);
  }
  return QImage();
}

QImage findEmbeddedImage(QString const& name)
{
  return findEmbeddedImage(kEmbeddedImages, name);
}

void initEmbeddedImages()
{
  if (embeddedImageFactory)
    return;
  embeddedImageFactory = new EmbeddedImageFactory;
  QtMIMEfactory::AddFactory(embeddedImageFactory);
}

void cleanupEmbeddedImages()
{
  if (!embeddedImageFactory)
    return;
  // Unregister before deleting, or QtMIMEfactory would be left with a dangling pointer. The reset
  // to null lets initEmbeddedImages add a new factory later.
  QtMIMEfactory::RemoveFactory(embeddedImageFactory);
  delete embeddedImageFactory;
  embeddedImageFactory = nullptr;
}
