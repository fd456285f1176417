#pragma once
#include "chart3d/VECTOR3D.h"

#include <GL/gl.h>
#include <QString>

#include <memory>
#include <vector>

class QOpenGLContext;

// Metrics of one outline glyph, in units of the em of the font the glyphs were built from; the
// origin is on the baseline and y points up.
struct GLYPHMETRICSFLOAT
{
  float gmfBlackBoxX = 0;
  float gmfBlackBoxY = 0;
  float gmfptGlyphOriginX = 0;
  float gmfptGlyphOriginY = 0;
  float gmfCellIncX = 0;
  float gmfCellIncY = 0;
};

// A decoded bitmap: its width and height and its RGB bytes, three a pixel, rows from the bottom up,
// with no padding between rows.
struct AUX_RGBImageRec
{
  GLint sizeX = 0;
  GLint sizeY = 0;
  std::vector<unsigned char> data;
};

// Text of the chart as OpenGL display lists, 256 lists a font, one per Latin-1 code: filled
// outline glyphs in model space, bitmap glyphs at the raster position and textured quads cut from
// a sheet of 16 x 16 glyph cells. Texts are Latin-1 bytes; a character of a QString beyond Latin-1
// becomes code 255, which has no glyph and advances by 0.
class glFont
{
public:
  glFont();
  virtual ~glFont();

  // Builds the font of `type` with the current GL context: 0 bitmap, 2 texture (from
  // "Data/Font.bmp"), any other outline.
  void initFont(int type, char const* face);
  void Update();

  void BuildBitmapFont(char const* face, int weight);
  void BuildOutlineFont(char const* face, int weight, float depth);
  void BuildTextureFont();
  // 1 when the bitmap at `path` was loaded into `texture`, else 0.
  int LoadGLTextures(char const* path);
  // The decoded bitmap, or null when the path is null, cannot be read, is no Windows bitmap or is
  // larger than any texture.
  std::unique_ptr<AUX_RGBImageRec> LoadBMP(char const* path);

  void killBitmapFont();
  void killOutlineFont();
  void killTextureFont();

  void setRingNum(int ring);
  void setItalic(bool on);
  void setUnderline(bool on);

  void glPrintOL(VECTOR3D pos, VECTOR3D rot, VECTOR3D scale, char const* text);
  void glPrintOLtoPath(VECTOR3D pos, VECTOR3D rot, VECTOR3D scale, char const* text);
  void glPrintOL(char const* format, ...) __attribute__((format(printf, 2, 3)));
  void glPrintBM(char const* format, ...) __attribute__((format(printf, 2, 3)));
  void glPrintBM(VECTOR3D pos, VECTOR3D rot, VECTOR3D scale, char const* format, ...)
    __attribute__((format(printf, 5, 6)));
  void glPrintTexture(float x, float y, int set, char const* format, ...) __attribute__((format(printf, 5, 6)));
  void glPrintTexture(float x, float y, float scaleX, float scaleY, int set, char const* format, ...)
    __attribute__((format(printf, 7, 8)));

  void addLabelCore(VECTOR3D scale, VECTOR3D posCash, VECTOR3D posCustomers, VECTOR3D posReturn, VECTOR3D posGrowth,
                    QString word, int quadrant);
  void addLabelWedge(float radius, QString label);
  void addGraphTitle(VECTOR3D scale, VECTOR3D pos, QString title);

  // Where a bent wedge label starts: the larger, the nearer the top of the ring.
  float labelRadius;
  int ringNum;
  GLuint texture;
  GLYPHMETRICSFLOAT gmf[256];
  // The GL context current when the font was last built; its lists belong to it.
  QOpenGLContext* hDC;
  bool underline;
  bool italic;
  GLuint textureBase;
  GLuint bitmapBase;
  GLuint outlineBase;

protected:
  bool getItalic();
  bool getUnderline();

private:
  // Sum of the x advances and largest y advance (at least 0) of `text`'s outline glyphs.
  void measure(char const* text, float& width, float& height) const;
  void callGlyphs(GLuint base, char const* text, int length);
  void printTexture(float x, float y, float scaleX, float scaleY, int set, char const* text);
  // The filled outline of `code` at the pen, then the pen moved on by its advance.
  void drawOutlineGlyph(unsigned char code);

  // Triangles (x, y, z each) of each outline glyph, in em units; empty until the font is built.
  std::vector<std::vector<GLfloat>> outlineTriangles;
};
