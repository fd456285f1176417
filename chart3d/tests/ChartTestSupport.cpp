/*
 * Reads drawn geometry back as numbers for the tests. captureFeedback runs a draw callback through
 * GL feedback mode, decodes the token stream and undoes the viewport and projection; other helpers
 * filter or measure its result. For text, makeGlyphProbes builds marker lists in place of glyphs,
 * and drawnGlyphs pairs up the code and point that each one emits. The functions that call GL need
 * a current context.
 */
#include "chart3d/tests/ChartTestSupport.h"

#include "chart3d/glFont.h"

#include <QSurfaceFormat>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr double kFeedbackReach = 10;
constexpr int kFeedbackPixels = 1000;
} // namespace

CurrentGLContext::CurrentGLContext()
{
  surface.setFormat(QSurfaceFormat::defaultFormat());
  surface.create();
  context.setFormat(QSurfaceFormat::defaultFormat());
  // Stays false when either step fails, so a test can check valid() before it draws.
  current = context.create() && context.makeCurrent(&surface);
}

CurrentGLContext::~CurrentGLContext()
{
  if (current)
    context.doneCurrent();
}

std::vector<FeedbackPrimitive> captureFeedback(std::function<void()> const& draw, bool colours)
{
  std::vector<GLfloat> buffer(1 << 20);
  // The saved attributes include the viewport, matrix mode and enables but not the matrices, so
  // those are pushed separately, and the attributes are popped last to bring the matrix mode back.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glViewport(0, 0, kFeedbackPixels, kFeedbackPixels);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-kFeedbackReach, kFeedbackReach, -kFeedbackReach, kFeedbackReach, -kFeedbackReach, kFeedbackReach);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
  if (!colours)
    glDisable(GL_LIGHTING);
  glFeedbackBuffer(GLsizei(buffer.size()), colours ? GL_3D_COLOR : GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // The count of floats written, or a negative value when the buffer overflowed; then nothing is
  // decoded and the result is empty.
  GLint const used = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();

  std::vector<FeedbackPrimitive> primitives;
  int const stride = colours ? 7 : 3;
  size_t at = 0;
  auto vertex = [&] {
    FeedbackVertex v{};
    // Window pixels back to model units: 750 gives 750 * 20 / 1000 - 10 = 5. Depth 0 is the near
    // plane at z = +10, hence the minus for z: a depth of 0.25 gives 5.
    v.x = buffer[at] * 2.0 * kFeedbackReach / kFeedbackPixels - kFeedbackReach;
    v.y = buffer[at + 1] * 2.0 * kFeedbackReach / kFeedbackPixels - kFeedbackReach;
    v.z = -(2.0 * buffer[at + 2] - 1.0) * kFeedbackReach;
    if (colours) {
      v.red = buffer[at + 3];
      v.green = buffer[at + 4];
      v.blue = buffer[at + 5];
    }
    // With colours the stride of 7 also steps over alpha, which is not kept.
    at += size_t(stride);
    return v;
  };
  while (used > 0 && at < size_t(used)) {
    FeedbackPrimitive primitive{GLenum(buffer[at++]), {}};
    int count = 0;
    switch (primitive.token) {
    case GL_POLYGON_TOKEN:
      count = int(buffer[at++]);
      break;
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN:
      count = 2;
      break;
    case GL_POINT_TOKEN:
    case GL_BITMAP_TOKEN:
    case GL_DRAW_PIXEL_TOKEN:
    case GL_COPY_PIXEL_TOKEN:
      count = 1;
      break;
    case GL_PASS_THROUGH_TOKEN:
      primitive.passed = buffer[at++];
      break;
    default:
      // Without knowing the token's length the next token cannot be found, so decoding ends with
      // what was read so far.
      ADD_FAILURE() << "unknown feedback token " << primitive.token;
      return primitives;
    }
    for (int i = 0; i < count; ++i)
      primitive.vertices.push_back(vertex());
    primitives.push_back(std::move(primitive));
  }
  return primitives;
}

std::vector<FeedbackVertex> allVertices(std::vector<FeedbackPrimitive> const& primitives)
{
  std::vector<FeedbackVertex> vertices;
  for (FeedbackPrimitive const& primitive : primitives)
    if (primitive.token == GL_POLYGON_TOKEN || primitive.token == GL_LINE_TOKEN
        || primitive.token == GL_LINE_RESET_TOKEN || primitive.token == GL_POINT_TOKEN)
      vertices.insert(vertices.end(), primitive.vertices.begin(), primitive.vertices.end());
  return vertices;
}

double polarRadius(FeedbackVertex const& v)
{
  return std::hypot(v.x, v.y);
}

double polarDegrees(FeedbackVertex const& v)
{
  return std::atan2(v.y, v.x) * 180.0 / std::numbers::pi;
}

GLuint makeGlyphProbes(glFont const& font)
{
  GLuint const base = glGenLists(256);
  for (int code = 0; code < 256; ++code) {
    glNewList(base + GLuint(code), GL_COMPILE);
    glPassThrough(GLfloat(code));
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 0);
    glEnd();
    glTranslatef(font.gmf[code].gmfCellIncX, font.gmf[code].gmfCellIncY, 0);
    glEndList();
  }
  return base;
}

std::vector<DrawnGlyph> drawnGlyphs(std::function<void()> const& draw)
{
  std::vector<DrawnGlyph> glyphs;
  int code = -1;
  for (FeedbackPrimitive const& primitive : captureFeedback(draw)) {
    if (primitive.token == GL_PASS_THROUGH_TOKEN) {
      code = int(primitive.passed);
    } else if (primitive.token == GL_POINT_TOKEN && code >= 0) {
      glyphs.push_back({code, primitive.vertices[0].x, primitive.vertices[0].y, primitive.vertices[0].z});
      // Reset so that a further point with no code of its own before it is not counted as another
      // glyph.
      code = -1;
    }
  }
  return glyphs;
}
