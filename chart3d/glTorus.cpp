/*
 * Draws a torus around the z axis in immediate mode, one closed quad strip per ring segment,
 * giving each vertex its outward normal.
 */
#include "chart3d/glTorus.h"

#include <GL/gl.h>

#include <cmath>

namespace
{
constexpr double kFullTurn = 6.2831853;
} // namespace

glTorus::~glTorus() = default;

void glTorus::makeTorus(float tubeRadius, float ringRadius, int sides, int rings)
{
  if (sides <= 0 || rings <= 0)
    return;
  double const ringStep = kFullTurn / rings;
  double const sideStep = kFullTurn / sides;
  for (int i = 0; i < rings; ++i) {
    double const p = i * ringStep;
    double const q = p + ringStep;
    glBegin(GL_QUAD_STRIP);
    // Runs to sides + 1 so the last vertex pair meets the first and closes the tube: with 4 sides,
    // f goes from 90 to 450 degrees.
    for (int j = 1; j <= sides + 1; ++j) {
      double const f = j * sideStep;
      double const e = ringRadius + tubeRadius * std::cos(f);
      glNormal3d(std::cos(q) * std::cos(f), -std::sin(q) * std::cos(f), std::sin(f));
      glVertex3d(e * std::cos(q), -e * std::sin(q), tubeRadius * std::sin(f));
      glNormal3d(std::cos(p) * std::cos(f), -std::sin(p) * std::cos(f), std::sin(f));
      glVertex3d(e * std::cos(p), -e * std::sin(p), tubeRadius * std::sin(f));
    }
    glEnd();
  }
}
