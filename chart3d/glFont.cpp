/*
 * Builds the chart's three kinds of font as OpenGL display lists and prints texts with them.
 * initFont picks a builder, and the builder reserves 256 lists so that a character's list is the
 * font's base plus its byte code. The outline builder also fills gmf, from which measure takes
 * text widths, and outlineTriangles, from which outline glyphs are drawn directly. QString labels
 * pass through latin1Codes to the printing methods, and these end in callGlyphs or printTexture.
 * Building, printing and deleting need the same GL context current, and a font has to be built
 * before its texts show.
 */
#include "chart3d/glFont.h"

#include <GL/glu.h>
#include <QFile>
#include <QFont>
#include <QtEndian>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QOpenGLContext>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <numbers>

namespace
{
// One list for each value a byte can take, so base plus code stays inside the reserved run for any
// text.
constexpr int kGlyphs = 256;
// Codes 0 to 254 get glyphs; 255 has none, as in the fonts the chart was designed with.
constexpr int kGlyphCodes = 255;
// The outline glyphs are cut from a font this many pixels high; their metrics are in its em.
constexpr float kOutlineEmPixels = 50;
constexpr int kBitmapPixels = 24;
constexpr int kBitmapAverageWidth = 9;
// A glyph sheet larger than this is no glyph sheet: it is refused before it is decoded.
constexpr int kLargestSheetSide = 8192;
// The offset of the left edge of a centred text, as a share of its width.
constexpr float kLeftShare = 0.15384615384615385f;
// Room for the terminating zero included: a formatted text is cut after 255 bytes.
constexpr int kFormattedLength = 256;
// A relative path, so it is resolved against the working directory of the process.
constexpr char kTextureSheet[] = "Data/Font.bmp";

// Latin-1 codes of a text; characters beyond Latin-1 become 255, which has no glyph.
QByteArray latin1Codes(QString const& text)
{
  // One byte for each UTF-16 unit, so a character outside the basic plane gives two codes of 255.
  // U+00E9 stays 0xE9, while U+20AC becomes 255.
  QByteArray codes(text.size(), '\0');
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t const c = text.at(i).unicode();
    codes[i] = char(c <= 0xff ? c : 0xff);
  }
  return codes;
}

QFont chartFont(char const* face, int weight, bool italic, bool underline, int pixelSize)
{
  QFont font(QString::fromUtf8(face ? face : ""));
  font.setPixelSize(pixelSize);
  // QFont takes weights from 1 to 1000 only, so other values are brought into that range.
  font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
  font.setItalic(italic);
  font.setUnderline(underline);
  // The outline font needs glyphs that exist as paths; a bitmap face would give none to
  // tessellate.
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

// The font's index for a Latin-1 code, or 0 when it has none; index 0 is the missing-glyph entry
// of a font, so callers can treat it as "skip".
quint32 glyphIndex(QRawFont const& font, int code)
{
  QChar const character{char16_t(code)};
  quint32 index = 0;
  // Goes in as the room in `index` and comes back as the number of glyphs found.
  int count = 1;
  if (!font.glyphIndexesForChars(&character, 1, &index, &count) || count != 1)
    return 0;
  return index;
}

// The GLU tessellator's callbacks: they collect the triangles of one glyph.
struct Tessellation
{
  // A deque because the tessellator keeps pointers to the coordinates until the polygon ends:
  // push_back leaves the addresses of stored elements alone, where a vector could move them.
  std::deque<std::array<GLdouble, 3>> points;
  std::vector<GLfloat>* triangles = nullptr;
};

// Runs once for each triangle corner, so three calls in a row make one triangle. `vertex` is the
// pointer that was given to gluTessVertex or returned by tessCombine.
void GLAPIENTRY tessVertex(void* vertex, void* data)
{
  auto const* point = static_cast<GLdouble const*>(vertex);
  std::vector<GLfloat>& triangles = *static_cast<Tessellation*>(data)->triangles;
  triangles.insert(triangles.end(), {GLfloat(point[0]), GLfloat(point[1]), GLfloat(point[2])});
}

void GLAPIENTRY tessEdgeFlag(GLboolean)
{
  // Only there so that the tessellator gives plain triangles, no fans or strips.
}

// Called where contours cross or points merge and a new vertex is needed. The point is stored with
// the others so that it outlives this call, and its address is what tessVertex receives later.
void GLAPIENTRY tessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data)
{
  auto* tessellation = static_cast<Tessellation*>(data);
  tessellation->points.push_back({coords[0], coords[1], coords[2]});
  *out = tessellation->points.back().data();
}

void GLAPIENTRY tessError(GLenum)
{
  // A glyph the tessellator cannot fill is drawn with what it managed; nothing to report.
}

// Turns the current matrix by the angles of `rot` about x, y and z, in that order.
void rotateXYZ(VECTOR3D rot)
{
  // Each call multiplies the matrix on the right, so a vertex is turned about z first and about x
  // last.
  glRotatef(rot.x(), 1, 0, 0);
  glRotatef(rot.y(), 0, 1, 0);
  glRotatef(rot.z(), 0, 0, 1);
}

// Qt's reader decodes a bitmap cut short without complaint: an uncompressed bitmap must hold every
// row its header announces. Compressed ones are left to the decoder.
bool holdsAnnouncedPixels(QString const& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // 54 bytes are the 14-byte file header and the common 40-byte info header; the shorter, older
  // header needs 26 bytes in all.
  QByteArray const header = file.read(54);
  if (header.size() < 26 || !header.startsWith("BM"))
    return false;
  auto u16 = [&](int at) { return qint64(qFromLittleEndian<quint16>(header.constData() + at)); };
  auto u32 = [&](int at) { return qint64(qFromLittleEndian<quint32>(header.constData() + at)); };
  qint64 width, height, bits, compression = 0;
  // An info header of 12 bytes is the old core format, with 16-bit sizes and no compression field,
  // so compression keeps its 0.
  if (u32(14) == 12) {
    width = u16(18);
    height = u16(20);
    bits = u16(24);
  } else {
    if (header.size() < 34)
      return false;
    width = qFromLittleEndian<qint32>(header.constData() + 18);
    // A negative height marks rows stored from the top down. Widening to 64 bits before std::abs
    // keeps the smallest 32-bit value from overflowing.
    height = std::abs(qint64(qFromLittleEndian<qint32>(header.constData() + 22)));
    bits = u16(28);
    compression = u32(30);
  }
  // Values 0 and 3 are the plain and the bit-field layouts, both with rows of fixed length; for
  // the others the size can't be derived from the header.
  if (compression != 0 && compression != 3)
    return true;
  // Rows are padded to whole groups of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
  // 3 groups, so 12 bytes.
  qint64 const rowBytes = (width * bits + 31) / 32 * 4;
  // The 32-bit field at 10 is where the pixels begin. A sheet of 256 x 256 at 24 bits with its
  // pixels at 54 needs 54 + 768 * 256 = 196662 bytes.
  return width > 0 && height > 0 && u32(10) + rowBytes * height <= file.size();
}

// The triangles (x, y, z each) that fill the glyph's outline, in em units with y up.
std::vector<GLfloat> tessellateOutline(GLUtesselator* tessellator, QPainterPath const& path)
{
  std::vector<GLfloat> triangles;
  // Qt's y axis points down, so the negative y factor turns the glyph upright while 50 pixels
  // become 1 em.
  QTransform const toEm = QTransform::fromScale(1.0 / kOutlineEmPixels, -1.0 / kOutlineEmPixels);
  QList<QPolygonF> const contours = path.toSubpathPolygons(toEm);
  if (contours.isEmpty())
    return triangles;
  Tessellation tessellation;
  tessellation.triangles = &triangles;
  // All points are stored before the first is handed over, because adding to a deque invalidates
  // its iterators and `stored` walks through it below.
  for (QPolygonF const& contour : contours)
    for (QPointF const& point : contour)
      tessellation.points.push_back({point.x(), point.y(), 0.0});
  auto stored = tessellation.points.begin();
  gluTessBeginPolygon(tessellator, &tessellation);
  for (QPolygonF const& contour : contours) {
    // A closed subpath repeats its first point at its end; the tessellator closes contours itself.
    qsizetype const count = contour.size() > 1 && contour.first() == contour.last() ? contour.size() - 1 : contour.size();
    gluTessBeginContour(tessellator);
    // The coordinates are passed twice: once as the position to tessellate and once as the data
    // that tessVertex gets back.
    for (qsizetype i = 0; i < count; ++i)
      gluTessVertex(tessellator, stored[i].data(), stored[i].data());
    gluTessEndContour(tessellator);
    // Steps over the repeated end point too, since it was stored: a closed triangle stores 4
    // points, hands over 3 and moves on by 4.
    stored += contour.size();
  }
  // The filling is finished here, so `points` and `triangles` have to live until this call
  // returns.
  gluTessEndPolygon(tessellator);
  return triangles;
}
} // namespace

glFont::glFont()
  : labelRadius(0), ringNum(0), texture(0), gmf(), hDC(nullptr), underline(false), italic(false), textureBase(0),
    bitmapBase(0), outlineBase(0)
{
}

// Makes no GL call, so it may run without a context; the lists and the texture are released by the
// kill methods, which have to be called before.
glFont::~glFont() = default;

// The new base overwrites the old one, so an earlier font of the same kind has to be released with
// its kill method first. Italic and underline are read while the font is built and must be set
// before.
void glFont::initFont(int type, char const* face)
{
  Update();
  if (type == 0) {
    BuildBitmapFont(face, 700);
  } else if (type == 2) {
    // Comes before the lists because BuildTextureFont binds `texture`, which gets its name here.
    LoadGLTextures(kTextureSheet);
    BuildTextureFont();
  } else {
    BuildOutlineFont(face, 800, 0.5f);
  }
}

void glFont::Update()
{
  hDC = QOpenGLContext::currentContext();
}

// Draws each character with QPainter into a grey image, cuts it to one bit a pixel at half
// brightness and compiles it as a glBitmap call. The font is stretched first, so all metrics below
// belong to the stretched font.
void glFont::BuildBitmapFont(char const* face, int weight)
{
  QFont font = chartFont(face, weight, italic, underline, kBitmapPixels);
  // Narrowed or widened to the average character width the chart's bitmap text was laid out for.
  int const average = QFontMetrics(font).averageCharWidth();
  // The stretch is a percentage: an average width of 12 gives 9 * 100 / 12 = 75, which narrows the
  // text to about 9 pixels a character. An average of 0 can't be divided by and leaves the font as
  // it is.
  if (average > 0)
    font.setStretch(std::clamp(kBitmapAverageWidth * 100 / average, 1, 4000));
  QFontMetrics const metrics(font);
  int const height = std::max(1, metrics.ascent() + metrics.descent());

  bitmapBase = glGenLists(kGlyphs);
  if (bitmapBase == 0)
    return;
  // The unpack settings are client state that texture uploads use too, so they are saved here and
  // restored after the loop. glBitmap reads them while a list is compiled, so they must be in
  // force before the loop.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  for (int code = 0; code < kGlyphCodes; ++code) {
    QChar const character{char16_t(code)};
    int const advance = metrics.horizontalAdvance(character);
    // QImage needs at least one pixel, so a character without advance gets a blank column, while
    // the pen still moves by its own advance of 0.
    int const width = std::max(1, advance);
    QImage glyph(width, height, QImage::Format_Grayscale8);
    glyph.fill(0);
    // Control codes keep a blank image; drawing them could put a placeholder box into the text.
    if (character.isPrint()) {
      QPainter painter(&glyph);
      painter.setFont(font);
      painter.setPen(Qt::white);
      painter.drawText(0, metrics.ascent(), QString(character));
    }
    // One bit a pixel, the most significant first, rows from the bottom up.
    int const rowBytes = (width + 7) / 8;
    // For a width of 11 a row takes 2 bytes, and pixel 10 is the bit 0x80 >> 2 = 0x20 of the
    // second one.
    std::vector<GLubyte> bits(size_t(rowBytes) * size_t(height), 0);
    for (int row = 0; row < height; ++row) {
      uchar const* line = glyph.constScanLine(height - 1 - row);
      for (int x = 0; x < width; ++x)
        if (line[x] >= 128)
          bits[size_t(row) * size_t(rowBytes) + size_t(x / 8)] |= GLubyte(0x80u >> (x % 8));
    }
    glNewList(bitmapBase + GLuint(code), GL_COMPILE);
    // The origin lies `descent` rows above the bitmap's bottom, which puts the baseline on the
    // raster position. The advance moves the raster position, not the matrix, so that a run of
    // these lists forms a line of text.
    glBitmap(width, height, 0, float(metrics.descent()), float(std::max(0, advance)), 0, bits.data());
    glEndList();
  }
  glPopClientAttrib();
}

// Cuts the glyphs from a 50-pixel font and stores them in em units, as metrics in gmf, as
// triangles in outlineTriangles and as lists. The glyphs are flat, at z = 0.
void glFont::BuildOutlineFont(char const* face, int weight, float)
{
  QRawFont const font = QRawFont::fromFont(chartFont(face, weight, italic, underline, int(kOutlineEmPixels)));
  outlineBase = glGenLists(kGlyphs);
  if (outlineBase == 0)
    return;
  GLUtesselator* tessellator = gluNewTess();
  gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&tessVertex));
  // With edge flags the tessellator gives plain triangles only, no fans or strips: Mesa's
  // selection and feedback modes lose or crash on lists that mix primitive types back to back.
  gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&tessEdgeFlag));
  gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&tessCombine));
  gluTessCallback(tessellator, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&tessError));
  // A region is filled where the contours wind round it at all: overlapping strokes stay solid,
  // and a hole is left where an inner contour runs the other way.
  gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  // With the normal given, the triangles run counterclockwise as seen from +z, so they are front
  // faces and survive the face culling that glPerfGraph::initGL enables.
  gluTessNormal(tessellator, 0, 0, 1);

  // Every code gets an empty entry and zero metrics first, so codes skipped below can be looked up
  // and draw nothing.
  outlineTriangles.assign(kGlyphs, {});
  for (int code = 0; code < kGlyphs; ++code)
    gmf[code] = GLYPHMETRICSFLOAT();
  for (int code = 0; code < kGlyphCodes; ++code) {
    quint32 const index = font.isValid() ? glyphIndex(font, code) : 0;
    if (index == 0)
      continue;  // no glyph: an empty list that advances by 0
    QPointF advance;
    font.advancesForGlyphIndexes(&index, &advance, 1);
    QPainterPath const path = font.pathForGlyph(index);
    QRectF const box = path.boundingRect();
    GLYPHMETRICSFLOAT& metrics = gmf[code];
    metrics.gmfBlackBoxX = float(box.width()) / kOutlineEmPixels;
    metrics.gmfBlackBoxY = float(box.height()) / kOutlineEmPixels;
    metrics.gmfptGlyphOriginX = float(box.left()) / kOutlineEmPixels;
    // Qt's box has its top at a negative y above the baseline; the sign is turned for y up. A top
    // at -35 pixels gives 0.7 em.
    metrics.gmfptGlyphOriginY = float(-box.top()) / kOutlineEmPixels;
    metrics.gmfCellIncX = float(advance.x()) / kOutlineEmPixels;
    metrics.gmfCellIncY = float(-advance.y()) / kOutlineEmPixels;

    // Triangles and metrics must be in place before the list is compiled, because drawOutlineGlyph
    // reads both and the list records their values.
    outlineTriangles[size_t(code)] = tessellateOutline(tessellator, path);
    glNewList(outlineBase + GLuint(code), GL_COMPILE);
    drawOutlineGlyph(static_cast<unsigned char>(code));
    glEndList();
  }
  gluDeleteTess(tessellator);
}

// Each list draws one cell of the sheet as a quad of 16 x 16 units and then moves the matrix on.
// The lists hold no texture binding, so printTexture binds the sheet itself.
void glFont::BuildTextureFont()
{
  textureBase = glGenLists(kGlyphs);
  if (textureBase == 0)
    return;
  glBindTexture(GL_TEXTURE_2D, texture);
  for (int code = 0; code < kGlyphs; ++code) {
    // Column and row of the cell as shares of the sheet: cell 33 is column 1, row 2, so cx =
    // 0.0625 and cy = 0.125. Row 0 is at the top, where t is 1, so this cell covers t from 0.8125
    // to 0.875.
    float const cx = float(code % 16) / 16.0f;
    float const cy = float(code / 16) / 16.0f;
    glNewList(textureBase + GLuint(code), GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(cx, 1 - cy - 0.0625f);
    glVertex2i(0, 0);
    glTexCoord2f(cx + 0.0625f, 1 - cy - 0.0625f);
    glVertex2i(16, 0);
    glTexCoord2f(cx + 0.0625f, 1 - cy);
    glVertex2i(16, 16);
    glTexCoord2f(cx, 1 - cy);
    glVertex2i(0, 16);
    glEnd();
    // One unit less than the quad's width, so neighbouring cells overlap by one unit.
    glTranslated(15, 0, 0);
    glEndList();
  }
}

std::unique_ptr<AUX_RGBImageRec> glFont::LoadBMP(char const* path)
{
  if (!path)
    return nullptr;
  QString const file = QString::fromLocal8Bit(path);
  if (!holdsAnnouncedPixels(file))
    return nullptr;
  QImageReader reader(file, "bmp");
  // Keeps the reader to the bmp format named above, whatever the content looks like.
  reader.setAutoDetectImageFormat(false);
  // The size comes from the header, so an oversized sheet is turned away before memory for its
  // pixels is taken.
  QSize const size = reader.size();
  if (!reader.canRead() || !size.isValid() || size.width() > kLargestSheetSide || size.height() > kLargestSheetSide)
    return nullptr;
  QImage image;
  if (!reader.read(&image) || image.size() != size)
    return nullptr;
  // OpenGL takes the first row as the bottom one, while QImage starts at the top, so the rows are
  // turned over.
  image = image.convertToFormat(QImage::Format_RGB888).mirrored(false, true);
  auto bitmap = std::make_unique<AUX_RGBImageRec>();
  bitmap->sizeX = image.width();
  bitmap->sizeY = image.height();
  size_t const rowBytes = size_t(image.width()) * 3;
  bitmap->data.resize(rowBytes * size_t(image.height()));
  // Copied row by row because QImage pads its rows to 4 bytes: at a width of 3 only 9 of 12 bytes
  // are pixels.
  for (int row = 0; row < image.height(); ++row)
    std::copy_n(image.constScanLine(row), rowBytes, bitmap->data.data() + rowBytes * size_t(row));
  return bitmap;
}

// On failure the method returns before any texture call, so a sheet loaded earlier stays as it
// was. A later load reuses the texture name and replaces its image.
int glFont::LoadGLTextures(char const* path)
{
  std::unique_ptr<AUX_RGBImageRec> const bitmap = LoadBMP(path);
  if (!bitmap)
    return 0;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (bitmap->sizeX > largest || bitmap->sizeY > largest)
    return 0;
  if (texture == 0)
    glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The default minifying filter expects mipmaps; none are made here, and without this line the
  // texture would be incomplete and not be applied.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // The rows are packed without padding, so the default alignment of 4 would shear a sheet whose
  // row length isn't a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, bitmap->sizeX, bitmap->sizeY, 0, GL_RGB, GL_UNSIGNED_BYTE, bitmap->data.data());
  glPopClientAttrib();
  return 1;
}

// Clearing the base makes a second call harmless and lets callGlyphs see that there is no font.
void glFont::killBitmapFont()
{
  if (bitmapBase != 0)
    glDeleteLists(bitmapBase, kGlyphs);
  bitmapBase = 0;
}

void glFont::killOutlineFont()
{
  if (outlineBase != 0)
    glDeleteLists(outlineBase, kGlyphs);
  outlineBase = 0;
  outlineTriangles.clear();
}

// Reads outlineTriangles[code] unchecked, so it may run only while the outline font is built;
// callGlyphs tests for that.
void glFont::drawOutlineGlyph(unsigned char code)
{
  std::vector<GLfloat> const& triangles = outlineTriangles[code];
  glNormal3f(0, 0, 1);
  if (!triangles.empty()) {
    glBegin(GL_TRIANGLES);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
      glVertex3fv(&triangles[i]);
    glEnd();
  }
  // Each glyph moves the pen on by its advance, so that a text is a run of glyphs.
  glTranslatef(gmf[code].gmfCellIncX, gmf[code].gmfCellIncY, 0);
}

void glFont::killTextureFont()
{
  if (textureBase != 0)
    glDeleteLists(textureBase, kGlyphs);
  textureBase = 0;
  // The glyph sheet belongs to the texture font and goes with it.
  if (texture != 0)
    glDeleteTextures(1, &texture);
  texture = 0;
}

void glFont::setRingNum(int ring)
{
  ringNum = ring;
}

// Takes effect at the next build; glyphs already compiled keep their shape.
void glFont::setItalic(bool on)
{
  italic = on;
}

void glFont::setUnderline(bool on)
{
  underline = on;
}

bool glFont::getItalic()
{
  return italic;
}

bool glFont::getUnderline()
{
  return underline;
}

// The sums are in em units, before any scaling by the caller. An empty text gives 0 for both. The
// cast keeps codes above 127 from becoming negative indexes.
void glFont::measure(char const* text, float& width, float& height) const
{
  width = 0;
  height = 0;
  for (char const* c = text; *c; ++c) {
    GLYPHMETRICSFLOAT const& metrics = gmf[static_cast<unsigned char>(*c)];
    width += metrics.gmfCellIncX;
    height = std::max(height, metrics.gmfCellIncY);
  }
}

// Draws `length` bytes of `text` with the font at `base`; a font that wasn't built has base 0 and
// draws nothing.
void glFont::callGlyphs(GLuint base, char const* text, int length)
{
  if (base == 0 || length <= 0)
    return;
  // Outline glyphs go into the list being compiled as triangles of their own, not as calls of the
  // glyph lists: Mesa corrupts a glyph list's vertices when lists that call it are compiled.
  if (base == outlineBase && !outlineTriangles.empty()) {
    for (int i = 0; i < length; ++i)
      drawOutlineGlyph(static_cast<unsigned char>(text[i]));
    return;
  }
  // The list base is saved and restored, so a caller's own setting survives.
  glPushAttrib(GL_LIST_BIT);
  glListBase(base);
  glCallLists(length, GL_UNSIGNED_BYTE, text);
  glPopAttrib();
}

// Draws at `pos`, shifted left by 2/13 of the unscaled width: a text 2.6 em wide starts 0.4 to the
// left. The matrix is saved around it, which also undoes the advances of the glyphs.
void glFont::glPrintOL(VECTOR3D pos, VECTOR3D rot, VECTOR3D scale, char const* text)
{
  if (!text)
    return;
  float width, height;
  measure(text, width, height);
  glPushMatrix();
  glTranslatef(pos.x() - width * kLeftShare, pos.y() + height / 2, pos.z());
  rotateXYZ(rot);
  glScalef(scale.x(), scale.y(), scale.z());
  callGlyphs(outlineBase, text, int(std::strlen(text)));
  glPopMatrix();
}

// Sets the letters one by one on a circle about the origin, each turned to stand on the arc, going
// clockwise from a start angle left of the top. rot.z() isn't used, as the letter's angle takes
// its place. labelRadius has to be other than 0, since the width is divided by it.
void glFont::glPrintOLtoPath(VECTOR3D pos, VECTOR3D rot, VECTOR3D scale, char const* text)
{
  if (!text)
    return;
  float width, height;
  measure(text, width, height);
  float const radius = pos.y() + height / 2;
  // Degrees from the top, cut to whole ones. With pos.x 0, width 4, labelRadius 4 and radius 2,
  // atan(-0.5) is about -26.6 degrees, so start is 26 and the first letter stands at 116 degrees.
  double const start = std::fabs(std::trunc(std::atan((pos.x() - width / labelRadius) / radius) * 180.0 / std::numbers::pi));
  double theta = (90.0 + start) * std::numbers::pi / 180.0;
  for (char const* c = text; *c; ++c) {
    glPushMatrix();
    glTranslatef(float(radius * std::cos(theta)), float(radius * std::sin(theta)), pos.z());
    glRotatef(rot.x(), 1, 0, 0);
    glRotatef(rot.y(), 0, 1, 0);
    glRotatef(float(theta * 180.0 / std::numbers::pi - 90.0), 0, 0, 1);
    glScalef(scale.x(), scale.y(), scale.z());
    callGlyphs(outlineBase, c, 1);
    glPopMatrix();
    // The step is an angle in radians that depends on the advance but not on the radius: an
    // advance of 0.6 turns the next letter 0.075 radians, about 4.3 degrees.
    theta -= 0.125 * gmf[static_cast<unsigned char>(*c)].gmfCellIncX;
  }
}

// Declares the buffer `text` in the calling function and fills it. It is a macro because va_start
// must run in the function that has the variable arguments, and its return leaves that function
// when the format is null.
#define VESK_FORMAT_TEXT(format, last, text)                                                                           \
  char text[kFormattedLength];                                                                                       \
  if (!(format))                                                                                                      \
    return;                                                                                                           \
  {                                                                                                                   \
    va_list arguments;                                                                                                \
    va_start(arguments, last);                                                                                        \
    std::vsnprintf(text, sizeof text, format, arguments);                                                             \
    va_end(arguments);                                                                                                \
  }

// Works on the caller's matrix without saving it: the shift, the scaling and the glyph advances
// stay in force afterwards, so a caller that draws more has to push the matrix itself.
void glFont::glPrintOL(char const* format, ...)
{
  VESK_FORMAT_TEXT(format, format, text)
  float width, height;
  measure(text, width, height);
  glTranslatef(-width / 2, 0, 0);
  glScalef(0.5f, 0.5f, 0);
  callGlyphs(outlineBase, text, int(std::strlen(text)));
}

void glFont::glPrintBM(char const* format, ...)
{
  VESK_FORMAT_TEXT(format, format, text)
  float width, height;
  measure(text, width, height);
  // The raster position goes through the current matrix once, here; afterwards the glyphs move it
  // themselves in pixels.
  glRasterPos2f(-width / 2, -1);
  callGlyphs(bitmapBase, text, int(std::strlen(text)));
}

void glFont::glPrintBM(VECTOR3D pos, VECTOR3D rot, VECTOR3D, char const* format, ...)
{
  VESK_FORMAT_TEXT(format, format, text)
  float width, height;
  measure(text, width, height);
  glRasterPos2f(pos.x() - width * kLeftShare, pos.y() + height / 2);
  rotateXYZ(rot);
  callGlyphs(bitmapBase, text, int(std::strlen(text)));
}

void glFont::glPrintTexture(float x, float y, int set, char const* format, ...)
{
  VESK_FORMAT_TEXT(format, format, text)
  printTexture(x, y, 1, 1, set, text);
}

void glFont::glPrintTexture(float x, float y, float scaleX, float scaleY, int set, char const* format, ...)
{
  VESK_FORMAT_TEXT(format, format, text)
  printTexture(x, y, scaleX, scaleY, set, text);
}

#undef VESK_FORMAT_TEXT

// Replaces the current matrix with its own placement and leaves it changed, so callers have to
// save theirs. Texturing is off when it returns after drawing.
void glFont::printTexture(float x, float y, float scaleX, float scaleY, int set, char const* text)
{
  if (set > 1 || set < 0)
    set = 0;
  if (textureBase == 0)
    return;
  // The sheet's first cell is the space: a character's cell is its code - 32 (+ 128 for the second
  // set). Characters whose cell would fall outside the sheet draw nothing.
  std::vector<GLuint> cells;
  for (char const* c = text; *c; ++c) {
    // 'A' is code 65, so cell 33 in set 0 and cell 161 in set 1. A control code such as 10 gives
    // -22 in set 0 and is left out.
    int const cell = static_cast<unsigned char>(*c) + 128 * set - 32;
    if (cell >= 0 && cell < kGlyphs)
      cells.push_back(GLuint(cell));
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_TEXTURE_2D);
  glLoadIdentity();
  glTranslatef(x, y, 1);
  glScalef(scaleX * 0.013f, scaleY * 0.02f, 1);
  glPushAttrib(GL_LIST_BIT);
  glListBase(textureBase);
  glCallLists(GLsizei(cells.size()), GL_UNSIGNED_INT, cells.data());
  glPopAttrib();
  glDisable(GL_TEXTURE_2D);
}

// A quadrant outside 0 to 3 adds nothing. The turn of 270 degrees a quadrant cancels the 90
// degrees a quadrant by which glPerfGraph::renderGraph turns the core lists: for quadrant 1, 270 +
// 90 is a full turn, so a word in such a list stands upright.
void glFont::addLabelCore(VECTOR3D scale, VECTOR3D posCash, VECTOR3D posCustomers, VECTOR3D posReturn,
                          VECTOR3D posGrowth, QString word, int quadrant)
{
  VECTOR3D const positions[] = {posCash, posCustomers, posReturn, posGrowth};
  if (quadrant < 0 || quadrant > 3)
    return;
  QByteArray const codes = latin1Codes(word);
  glPrintOL(positions[quadrant], VECTOR3D(0, 0, float(quadrant * 270)), scale, codes.constData());
}

// Bends the label along the ring a little inside `radius`: with 2 the letters stand at 1.95. Where
// it starts depends on labelRadius, which has to be set first.
void glFont::addLabelWedge(float radius, QString label)
{
  QByteArray const codes = latin1Codes(label);
  glPrintOLtoPath(VECTOR3D(0, radius - 0.05f, 0), VECTOR3D(0, 0, 0), VECTOR3D(0.25f, 0.2f, 0), codes.constData());
}

void glFont::addGraphTitle(VECTOR3D scale, VECTOR3D pos, QString title)
{
  QByteArray const codes = latin1Codes(title);
  glPrintOL(pos, VECTOR3D(0, 0, 0), scale, codes.constData());
}
