#pragma once
#include <GL/gl.h>

// The accumulation buffer of smoothing, for framebuffers that have none (a QOpenGLWidget draws into
// a framebuffer object without one): a floating-point colour buffer of its own into which passes
// drawn in the current framebuffer are loaded or added with a weight, and which is drawn back
// into the current framebuffer at the end. Works on the current viewport; needs the GL context
// in which it was first used.
class AccumulationBuffer
{
public:
  AccumulationBuffer() = default;
  AccumulationBuffer(AccumulationBuffer const&) = delete;
  AccumulationBuffer& operator=(AccumulationBuffer const&) = delete;

  // As glAccum(GL_LOAD, weight): the buffer becomes weight x what the viewport shows.
  void load(float weight);
  // As glAccum(GL_ACCUM, weight): weight x what the viewport shows is added to the buffer.
  void accumulate(float weight);
  // As glAccum(GL_RETURN, value): the viewport is replaced by value x the buffer, clamped to 0..1.
  // Does nothing when nothing was loaded since the buffer was made.
  void returnResult(float value);
  // Deletes its GL objects; the next pass makes them anew.
  void release();

private:
  void addViewport(float weight, bool replace);
  // Makes the framebuffer and its textures for a viewport of this size; false when the GL
  // implementation offers no floating-point colour buffer.
  bool prepare(GLsizei width, GLsizei height);

  GLuint framebuffer = 0;
  GLuint sum = 0;
  GLuint pass = 0;
  GLsizei width = 0;
  GLsizei height = 0;
  bool loaded = false;
};
