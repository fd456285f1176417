#include "chart3d/glBar.h"

#include <GL/gl.h>

#include <cmath>

namespace
{
// tan(5 degrees) / 2: how far the slanted side faces stand out.
constexpr float kSideOffset = 0.0437443f;
} // namespace

glBar::~glBar() = default;

void glBar::makeBar(float width, float height)
{
  float const top = 1 + height;
  glBegin(GL_POLYGON);
  glNormal3f(0, 0, 1);
  glVertex3f(-width, 1, 0);
  glVertex3f(0, top, 0);
  glVertex3f(0, top, 0);
  glVertex3f(width, 1, 0);
  glEnd();

  // The side normals as the chart's shading was tuned: the angles are 5 and -5 radians.
  glBegin(GL_POLYGON);
  glNormal3d(std::cos(-5.0) + 1, std::sin(-5.0) + 1, 0);
  glVertex3f(-width - kSideOffset, 1, 0.5f);
  glVertex3f(-kSideOffset, top, 0.5f);
  glVertex3f(0, top, 0);
  glVertex3f(-width, 1, 0);
  glEnd();

  glBegin(GL_POLYGON);
  glNormal3d(std::cos(5.0), std::sin(5.0), 0);
  glVertex3f(width, 1, 0);
  glVertex3f(0, top, 0);
  glVertex3f(kSideOffset, top, 0);
  glVertex3f(kSideOffset + width, 1, 0);
  glEnd();
}
