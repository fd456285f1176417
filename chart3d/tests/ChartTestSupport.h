#pragma once
// What the chart engine's tests share: a current GL context, geometry read back through GL
// feedback mode in model coordinates, and glyph lists that say where each glyph was drawn.
#include <GL/gl.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <functional>
#include <memory>
#include <vector>

class glFont;

// A compatibility-profile context on an offscreen surface, current while the object lives.
class CurrentGLContext
{
public:
  CurrentGLContext();
  ~CurrentGLContext();
  bool valid() const { return current; }

private:
  QOffscreenSurface surface;
  QOpenGLContext context;
  bool current = false;
};

struct FeedbackVertex
{
  double x, y, z;
  float red, green, blue;
};

// One primitive of feedback mode: its token (GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_POINT_TOKEN, ...),
// its vertices and, for GL_PASS_THROUGH_TOKEN, the value passed.
struct FeedbackPrimitive
{
  GLenum token;
  std::vector<FeedbackVertex> vertices;
  float passed = 0;
};

// Runs `draw` in feedback mode with an identity modelview matrix, no lighting (unless `colours`
// keeps the caller's lighting and records lit colours) and no culling; the vertices come back in
// model coordinates, good to 1e-5 within -10..10.
std::vector<FeedbackPrimitive> captureFeedback(std::function<void()> const& draw, bool colours = false);

// Every vertex of the polygons, lines and points captured.
std::vector<FeedbackVertex> allVertices(std::vector<FeedbackPrimitive> const& primitives);

double polarRadius(FeedbackVertex const& v);
// The angle of a vertex in degrees, counter-clockwise from +x, in -180..180.
double polarDegrees(FeedbackVertex const& v);

// 256 lists standing in for a font's glyphs: list c passes c through and draws one point at the
// pen, then moves the pen by the font's advance of c, as a glyph list does. Returns the first list.
GLuint makeGlyphProbes(glFont const& font);

// The codes and pen positions of the probe glyphs drawn by `draw`.
struct DrawnGlyph
{
  int code;
  double x, y, z;
};
std::vector<DrawnGlyph> drawnGlyphs(std::function<void()> const& draw);
