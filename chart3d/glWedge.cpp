/*
 * Emits ring sectors, core quadrants and flat frames as strips of vertex pairs in polar
 * coordinates. The solid pieces derive a top and a foot outline from the slant, cover the top with
 * one strip and wrap a second around the sides; no bottom is drawn. The ring pieces read
 * wedgeCount, so it has to be set before the call.
 */
#include "chart3d/glWedge.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace
{
// tan(5 degrees) as the chart was tuned with it: the slant of a side face per unit of height.
constexpr double kSlantRadians = 0.0872664600610733;
constexpr int kSegments = 30;
constexpr int kRingSegments = 50;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr float kFrameBorder = 0.08f;

void polarVertex(double radius, double degrees, double z)
{
  glVertex3d(radius * std::cos(degrees * kDegree), radius * std::sin(degrees * kDegree), z);
}

// The normal of an inner side face at foot angle b (degrees), as the chart's shading was tuned:
// 135 is added to the angle in radians.
void innerSideNormal(double footDegrees)
{
  double const angle = footDegrees * kDegree + 135.0;
  glNormal3d(std::cos(angle), std::sin(angle), 0);
}

void outerSideNormal(double topDegrees)
{
  glNormal3d(std::cos(topDegrees * kDegree), std::sin(topDegrees * kDegree), 0);
}
} // namespace

glWedge::glWedge() : wedgeCount(0) {}

glWedge::~glWedge() = default;

void glWedge::makeWedge(float radius, float halfWidth, float sweep, float height)
{
  // Exactly 1 gives a full ring in 50 steps and ignores sweep; the constructor's 0 gives a sector
  // in 30.
  bool const closedRing = wedgeCount == 1.0f;
  int const n = closedRing ? kRingSegments : kSegments;
  double const span = closedRing ? 360.0 : sweep;
  double const slant = std::tan(kSlantRadians) * height;
  // Takes slant as an arc length at radius 1 and turns it into degrees: height 0.6 gives a slant
  // of about 0.0525 and a widening of about 3, so a sector's foot starts 1.5 degrees before its
  // top.
  double const widening = slant * 180.0 / std::numbers::pi;
  auto top = [&](int k) { return 90.0 - span / 2 + k * span / n; };
  auto foot = [&](int k) { return closedRing ? top(k) : 90.0 - span / 2 - widening / 2 + k * (span + widening) / n; };
  double const innerTop = radius - halfWidth > 0 ? radius - halfWidth : 0.0;
  double const outerTop = double(radius) + halfWidth;
  // Clamped at 0 because a negative radius would put the vertex on the opposite side of the
  // centre.
  double const innerFoot = innerTop - slant < 0 ? 0.0 : innerTop - slant;
  double const outerFoot = outerTop + slant;

  // The shift stays in the current matrix after the call, so drawing that follows starts from
  // there.
  glTranslatef(0, 0, -6);
  glNormal3f(0, 0, 1);
  glBegin(GL_QUAD_STRIP);
  for (int k = 0; k <= n; ++k) {
    polarVertex(innerTop, top(k), height);
    polarVertex(outerTop, top(k), height);
    glNormal3f(0, 0, 1);
  }
  glEnd();

  glBegin(GL_QUAD_STRIP);
  for (int k = 0; k <= n; ++k) {
    polarVertex(innerFoot, foot(k), 0);
    polarVertex(innerTop, top(k), height);
    innerSideNormal(foot(k));
  }
  // Coming back along the outer edge in the same strip makes the jump at k = n an end face; the
  // pair after the loop closes the other end.
  for (int k = n; k >= 0; --k) {
    polarVertex(outerFoot, foot(k), 0);
    polarVertex(outerTop, top(k), height);
    outerSideNormal(top(k));
  }
  polarVertex(innerFoot, foot(0), 0);
  polarVertex(innerTop, top(0), height);
  outerSideNormal(top(0));
  glEnd();
}

void glWedge::makeCoreWedge(float radius, float, float sweep, float height)
{
  double const slant = std::tan(kSlantRadians) * height;
  double const widening = slant * 180.0 / std::numbers::pi;
  auto top = [&](int k) { return 90.0 - sweep / 2.0 + k * double(sweep) / kSegments; };
  auto foot = [&](int k) { return 90.0 - sweep / 2.0 - widening / 2 + k * (sweep + widening) / kSegments; };
  double const topRadius = 2.0 * radius - slant;
  double const footRadius = 2.0 * radius;
  // The tip of the top sits slant away from the origin along +y, the sector's middle, so the two
  // straight sides lean as well.
  auto apex = [&] { glVertex3d(0, slant, height); };

  glTranslatef(0, 0, -6);
  glNormal3f(0, 0, 1);
  glBegin(GL_TRIANGLE_STRIP);
  for (int k = 0; k <= kSegments; ++k) {
    apex();
    polarVertex(topRadius, top(k), height);
    glNormal3f(0, 0, 1);
  }
  glEnd();
  // The normal again (unchanged) parts the triangle strip from the quad strip in a list: Mesa's
  // selection and feedback modes lose primitives of different types that follow each other.
  glNormal3f(0, 0, 1);

  glBegin(GL_QUAD_STRIP);
  for (int k = 0; k <= kSegments; ++k) {
    glVertex3d(0, 0, 0);
    apex();
    innerSideNormal(foot(k));
  }
  for (int k = kSegments; k >= 0; --k) {
    polarVertex(footRadius, foot(k), 0);
    polarVertex(topRadius, top(k), height);
    outerSideNormal(top(k));
  }
  glVertex3d(0, 0, 0);
  apex();
  outerSideNormal(top(0));
  glEnd();
}

void glWedge::makeWedgeBkgrnd(float radius, float halfWidth, float sweep)
{
  bool const closedRing = wedgeCount == 1.0f;
  int const n = closedRing ? kRingSegments : kSegments;
  // A closed ring gets the 4 degrees too, so its frame spans 364 and overlaps itself.
  double const span = (closedRing ? 360.0 : double(sweep)) + 4.0;
  double const inner = (radius - halfWidth > 0 ? radius - halfWidth : 0.0) - kFrameBorder;
  double const outer = double(radius) + halfWidth + kFrameBorder;
  glBegin(GL_QUAD_STRIP);
  for (int k = 0; k <= n; ++k) {
    double const angle = 90.0 - span / 2 + k * span / n;
    polarVertex(inner, angle, 0);
    polarVertex(outer, angle, 0);
    glNormal3f(0, 0, 1);
  }
  glEnd();
}
