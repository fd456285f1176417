/*
 * Sums weighted copies of the viewport in a floating-point texture and draws the sum back, doing
 * the work of OpenGL's accumulation buffer with a framebuffer object. A series begins with load,
 * goes on with accumulate after each further pass, and ends with returnResult. Both adding calls
 * go through addViewport, which has prepare match the textures to the viewport, copies the pass
 * and draws it into the sum. A change of viewport size discards the sum, so a series needs one
 * size throughout.
 */
#include "chart3d/AccumulationBuffer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace
{
// Null when no context is current; prepare then fails and nothing is drawn.
QOpenGLFunctions* glFunctions()
{
  QOpenGLContext* context = QOpenGLContext::currentContext();
  return context ? context->functions() : nullptr;
}

// A texture name that exists is kept and only gets new storage. The null data leaves its contents
// undefined.
void makeTexture(GLuint& texture, GLint format, GLenum type, GLsizei width, GLsizei height)
{
  if (texture == 0)
    glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, type, nullptr);
}

// Draws `texture` over the whole viewport, each texel on its pixel, times `weight`; added to
// what is there when `add`, else in its place. Leaves every GL state as it found it.
void drawTexture(GLuint texture, float weight, bool add)
{
  // Saves the matrix mode too, but the matrices are no attributes, so each of the three stacks is
  // pushed by itself.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_ALPHA_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (add) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glDisable(GL_BLEND);
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Modulating multiplies texel by colour: 0.8 at weight 0.25 adds 0.2, and four such passes give
  // 0.8 again.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor4f(weight, weight, weight, weight);
  // With identity matrices, -1 to 1 spans the whole viewport.
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(-1, -1);
  glTexCoord2f(1, 0);
  glVertex2f(1, -1);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(0, 1);
  glVertex2f(-1, 1);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopAttrib();
}
} // namespace

void AccumulationBuffer::load(float weight)
{
  addViewport(weight, true);
}

// Adds to what the sum holds, so load must have come first at this viewport size.
void AccumulationBuffer::accumulate(float weight)
{
  addViewport(weight, false);
}

bool AccumulationBuffer::prepare(GLsizei newWidth, GLsizei newHeight)
{
  QOpenGLFunctions* functions = glFunctions();
  if (!functions || newWidth <= 0 || newHeight <= 0)
    return false;
  // Keeps the sum between passes; new storage would lose it.
  if (framebuffer != 0 && newWidth == width && newHeight == height)
    return true;
  GLint boundTexture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  makeTexture(pass, GL_RGBA8, GL_UNSIGNED_BYTE, newWidth, newHeight);
  // Floating point keeps small weighted shares that eight bits would round away.
  makeTexture(sum, GL_RGBA32F, GL_FLOAT, newWidth, newHeight);
  glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));
  GLint drawn = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  if (framebuffer == 0)
    functions->glGenFramebuffers(1, &framebuffer);
  functions->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  functions->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sum, 0);
  bool const complete = functions->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  functions->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawn));
  if (!complete) {
    // Clears the names and the size, so the next call starts afresh.
    release();
    return false;
  }
  width = newWidth;
  height = newHeight;
  loaded = false;
  return true;
}

void AccumulationBuffer::addViewport(float weight, bool replace)
{
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!prepare(viewport[2], viewport[3]))
    return;
  QOpenGLFunctions* functions = glFunctions();
  GLint drawn = 0;
  GLint read = 0;
  GLint boundTexture = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);

  // The pass, as the current framebuffer shows it in the viewport, into a texture of its own.
  glBindTexture(GL_TEXTURE_2D, pass);
  // Copied before the own framebuffer is bound, since the copy reads from the current one. With a
  // viewport at (10, 20), that pixel becomes texel (0, 0).
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], width, height);
  glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));

  functions->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPushAttrib(GL_VIEWPORT_BIT);
  // The sum's texture starts at its own origin, wherever the caller's viewport lies.
  glViewport(0, 0, width, height);
  drawTexture(pass, weight, !replace);
  glPopAttrib();
  functions->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawn));
  functions->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
  loaded = true;
}

// Replaces the current viewport's pixels with the sum times value. Without a loaded sum it draws
// nothing.
void AccumulationBuffer::returnResult(float value)
{
  if (!loaded || framebuffer == 0)
    return;
  drawTexture(sum, value, false);
}

void AccumulationBuffer::release()
{
  QOpenGLFunctions* functions = glFunctions();
  if (functions && framebuffer != 0)
    functions->glDeleteFramebuffers(1, &framebuffer);
  if (pass != 0)
    glDeleteTextures(1, &pass);
  if (sum != 0)
    glDeleteTextures(1, &sum);
  framebuffer = pass = sum = 0;
  width = height = 0;
  loaded = false;
}
