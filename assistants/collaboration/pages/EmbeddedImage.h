#pragma once
#include <QImage>
#include <QString>

#include <cstdint>

// One picture of the plug-in's own collection, compiled in by the build from its PNG file: its pixel
// rows, top row first, each padded to 4 bytes, compressed in qUncompress's form (a 4-byte big-endian
// length, then a zlib stream). A 32-bit pixel is an ARGB word in the machine's byte order; an 8-bit
// pixel indexes the colour table.
struct EmbeddedImage
{
  int32_t width;
  int32_t height;
  int32_t depth;
  unsigned char const* data;
  // The bytes at data, the length header included.
  uint32_t compressedLength;
  int32_t numColors;
  QRgb const* colorTable;
  bool alpha;
  // The file name, UTF-8, with its ".png".
  char const* name;
};

// The plug-in's pictures, ended by a record without data.
extern EmbeddedImage const kEmbeddedImages[];

// The decoded picture of exactly that name (case counts), or a null image when the collection has
// none or its data do not decode.
QImage findEmbeddedImage(QString const& name);
// The same lookup over another table ended by a record without data.
QImage findEmbeddedImage(EmbeddedImage const* table, QString const& name);

// Adds the collection to QtMIMEfactory, once; run when the module is loaded.
void initEmbeddedImages();
// Removes it again with every picture decoded from it; nothing when it is not added. Run when the
// module is unloaded.
void cleanupEmbeddedImages();
