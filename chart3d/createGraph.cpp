/*
 * Compiles the chart's parts into OpenGL display lists. createPerformanceGraph is the way in: it
 * bounds the wedge counts, has setGeometry fix the sizes for the ring count and the core, and then
 * lets the create methods record one part each. Colours, labels, frontWedge and animating are read
 * while a list is compiled, so a change to them shows only after another build. One wedge object
 * and one font object serve both rings, so each ring sets the wedge count and label radius anew
 * before using them. LensFlares stands apart and draws at once.
 */
#include "chart3d/createGraph.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{
struct Colour
{
  float red, green, blue;
};

constexpr Colour operator*(float factor, Colour c)
{
  return {factor * c.red, factor * c.green, factor * c.blue};
}

constexpr Colour kRed{0.999f, 0.255f, 0.255f};
constexpr Colour kYellow{0.949f, 0.957f, 0.235f};
constexpr Colour kBlue{0.486f, 0.541f, 0.929f};
constexpr Colour kGrey{0.847f, 0.847f, 0.847f};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kDarkGrey{0.3f, 0.3f, 0.3f};
constexpr Colour kBarGrey{0.4f, 0.4f, 0.4f};
constexpr float kDim = 0.67f;
constexpr float kFrame = 0.65f;
constexpr Colour kDimRed = kDim * kRed;
constexpr Colour kDimYellow = kDim * kYellow;
constexpr Colour kDimBlueA = kDim * Colour{0.467f, 0.518f, 0.89f};
constexpr Colour kDimBlueB = kDim * kBlue;
constexpr Colour kDimGrey = kDim * kGrey;
constexpr Colour kFrameRed = kFrame * kRed;
constexpr Colour kFrameYellow = kFrame * kYellow;
constexpr Colour kFrameBlue = kFrame * kBlue;

constexpr int kListsPerRing = 21;
constexpr float kWedgeHeight = 0.6f;
constexpr float kGapDegrees = 5;
char const kLabelFace[] = "lucinda sans";
char const* const kCoreWords[4] = {"CASH", "CUSTOMERS", "RETURN", "GROWTH"};

void setColour(Colour const& c)
{
  GLfloat const values[4] = {c.red, c.green, c.blue, 1};
  // Between glNewList and glEndList this is recorded instead of carried out, and the colour stays
  // current after the list has run.
  glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, values);
}

// Colours by status code 0 to 7; null: no colour of its own.
using StatusColours = std::array<Colour const*, 8>;

// Sets the colour of `code` in `table`; a code the table does not list sets nothing, so the part
// takes the material current when its list runs.
void setStatusColour(StatusColours const& table, int code)
{
  if (code >= 0 && size_t(code) < table.size() && table[size_t(code)])
    setColour(*table[size_t(code)]);
}

constexpr StatusColours kCoreBright = {&kRed, &kYellow, &kBlue, &kBlue, nullptr, &kGrey, &kDimGrey, &kDimBlueB};
constexpr StatusColours kCoreDimmed = {&kDimRed, &kDimYellow, &kDimBlueA, &kDimBlueB, nullptr, &kDimGrey, &kDimGrey, &kDimBlueB};
// Entries not listed are null, so codes 4 to 7 give a primary wedge no colour of its own.
constexpr StatusColours kPrimaryBright = {&kRed, &kYellow, &kBlue, &kBlue};
constexpr StatusColours kPrimaryDimmed = {&kDimRed, &kDimYellow, &kDimBlueB, &kDimBlueB};
constexpr StatusColours kPrimaryFrame = {&kFrameRed, &kFrameYellow, &kFrameBlue, &kFrameBlue};
constexpr StatusColours kSecondaryBright = {nullptr, nullptr, &kBlue, nullptr, nullptr, &kGrey};
constexpr StatusColours kSecondaryDimmed = {nullptr, nullptr, &kDimBlueA, nullptr, nullptr, &kDimGrey};

// Entry `index` of a status array, or 4 (no colour of its own) outside it.
int statusAt(int const (&statuses)[createGraph::kMaxWedges], int index)
{
  return index >= 0 && index < createGraph::kMaxWedges ? statuses[index] : 4;
}

void setLight2()
{
  GLfloat const position[4] = {0, 0, 1.1f, 0.3f};
  GLfloat const specular[4] = {0.55f, 0.55f, 0.55f, 0.3f};
  // With w at 0.3 the light is a point at z = 1.1 / 0.3, about 3.67, placed by the modelview
  // matrix in force when the list runs.
  glLightfv(GL_LIGHT2, GL_POSITION, position);
  glLightfv(GL_LIGHT2, GL_SPECULAR, specular);
}

struct CoreLabelPlaces
{
  VECTOR3D scale, cash, customers, returns, growth;
};
} // namespace

createGraph::createGraph()
  : wedgeCoreStatus(), coreRender(0), animating(0), frontWedge(0), targetWedge(0), ringNum(0), viewHeight(0),
    viewWidth(0), numWedges(0), numSecWedges(0), wedgeStatus(), secStatus(), wedgeLists(0), secLists(0), coreLists(0),
    barList(0), diskList(0), coreLinesList(0), ringLists(0), coreScale(0), wedgeHalfWidth(0), wedgeRadius(0),
    secHalfWidth(0), secRadius(0), barWidth(0), barHeight(0), barY(0)
{
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  GLfloat const lightPosition[4] = {-60, 75, 40, 1};
  GLfloat const ambient[4] = {0.55f, 0.55f, 0.55f, 0.55f};
  GLfloat const diffuse[4] = {0.8f, 0.8f, 1.8f, 1};
  GLfloat const specular[4] = {1.5f, 1.8f, 1.5f, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);
  font.initFont(1, kLabelFace);
}

createGraph::~createGraph() = default;

void createGraph::createPerformanceGraph()
{
  numWedges = std::clamp(numWedges, 0, kMaxWedges);
  numSecWedges = std::clamp(numSecWedges, 0, kMaxWedges);
  ringLists = glGenLists(3);
  setGeometry();
  if (coreRender == 1) {
    createDisk();
    createCore();
    createCoreLines();
  } else {
    // A core list leaves light 2 switched on when it has run; after a change to no core it would
    // go on lighting the rings.
    glDisable(GL_LIGHT2);
  }
  createPrimaryRing();
  createConnectingRing(1);
  if (coreRender == 1)
    createConnectingBar();
  if (ringNum == 2) {
    createSecondaryRing();
    createConnectingRing(2);
  }
  font.setRingNum(ringNum);
}

void createGraph::setGeometry()
{
  bool const core = coreRender == 1;
  // With a core, the second ring shrinks the scale from 0.95 to 0.8, which brings the primary
  // radius from 2.47 down to 2.08 and leaves room for the secondary's 2.75.
  if (ringNum == 2) {
    coreScale = 0.8f;
    wedgeRadius = core ? 2.6f * coreScale : 1.85f;
    wedgeHalfWidth = core ? 0.376f * coreScale : 0.3825f;
    barWidth = 0.18f;
    barHeight = 0.25f;
    barY = 0.45f;
  } else {
    coreScale = 0.95f;
    wedgeRadius = core ? 2.6f * coreScale : 2.2f;
    wedgeHalfWidth = core ? 0.376f * coreScale : 0.55f;
    barWidth = 0.16f;
    barHeight = 0.33f;
    barY = 0.7f;
  }
  secRadius = core ? 2.75f : 2.6f;
  // Derived from the primary half width, so it must come after the branches: with core and two
  // rings, 0.376 x 0.8 is 0.301, and 0.55 of that is 0.165.
  secHalfWidth = (core ? 0.55f : 0.5f) * wedgeHalfWidth;
}

void createGraph::createCore()
{
  CoreLabelPlaces const places = ringNum == 2
    ? CoreLabelPlaces{{0.2f, 0.2f, 0.2f}, {0.12f, 0.95f, 0}, {0.84f, 1.45f, 0}, {0.95f, 1.1f, 0}, {0.67f, 0.43f, 0}}
    : CoreLabelPlaces{{0.27f, 0.22f, 0.25f}, {0.03f, 1.0f, 0}, {0.82f, 1.75f, 0}, {1.0f, 1.15f, 0}, {0.67f, 0.53f, 0}};
  bool const validFront = frontWedge >= 0 && frontWedge < kMaxWedges;
  coreLists = glGenLists(5);
  for (int k = 0; k < 4; ++k) {
    glNewList(coreLists + GLuint(k), GL_COMPILE);
    setCoreMaterial(validFront ? wedgeCoreStatus[frontWedge][k] : 4);
    if (animating == 1)
      glDisable(GL_LIGHT2);
    wedge.makeCoreWedge(coreScale, 50, 85, 1);
    // The black word is drawn without these two lights, so it gets no highlight from them. Both
    // are on again at the end of the list for whatever is drawn next.
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT2);
    setColour(kBlack);
    font.addLabelCore(places.scale, places.cash, places.customers, places.returns, places.growth,
                      QString::fromLatin1(kCoreWords[k]), k);
    glDisable(GL_LIGHT0);
    setLight2();
    glEnable(GL_LIGHT2);
    glEnable(GL_LIGHT0);
    glEndList();
  }
}

void createGraph::createPrimaryRing()
{
  wedgeLists = glGenLists(kListsPerRing);
  wedge.wedgeCount = float(numWedges);
  font.setRingNum(ringNum);
  if (ringNum == 2)
    font.labelRadius = coreRender == 1 ? 6.8f : 8.2f;
  else
    font.labelRadius = coreRender == 1 ? 6.2f : 6.8f;
  // Ends before the division below; the list names are reserved but stay empty.
  if (numWedges <= 0)
    return;
  // Each wedge gives up 5 degrees as the gap to its neighbour: 6 wedges sweep 55 degrees each, 20
  // wedges 13.
  float const sweep = 360.0f / float(numWedges) - kGapDegrees;
  for (int i = 0; i < numWedges; ++i) {
    glNewList(wedgeLists + GLuint(i), GL_COMPILE);
    // Only the still picture has backgrounds: black for the front wedge, a darker shade of the
    // status colour for the others.
    if (animating == 0) {
      if (i == frontWedge)
        setColour(kBlack);
      else
        setPrimWedgeBorderMaterial(i);
      wedge.makeWedgeBkgrnd(wedgeRadius, wedgeHalfWidth, sweep);
    }
    setMaterial(1, i, animating == 0 ? 1 : 0);
    glDisable(GL_CULL_FACE);
    wedge.makeWedge(wedgeRadius, wedgeHalfWidth, sweep, kWedgeHeight);
    setColour(kBlack);
    // value() gives an empty string past the end of the names, so there may be fewer names than
    // wedges.
    font.addLabelWedge(wedgeRadius, wedgeNames.value(i));
    glEndList();
  }
}

void createGraph::createSecondaryRing()
{
  secLists = glGenLists(kListsPerRing);
  wedge.wedgeCount = float(numSecWedges);
  font.setRingNum(ringNum);
  font.labelRadius = 5.5f;
  if (numSecWedges <= 0)
    return;
  float const sweep = 360.0f / float(numSecWedges) - kGapDegrees;
  for (int j = 0; j < numSecWedges; ++j) {
    glNewList(secLists + GLuint(j), GL_COMPILE);
    // Unlike the primary ring's, this background is recorded during a turn too.
    setColour(kBlack);
    wedge.makeWedgeBkgrnd(secRadius, secHalfWidth, sweep);
    setMaterial(2, j, animating == 0 ? 1 : 0);
    glDisable(GL_CULL_FACE);
    wedge.makeWedge(secRadius, secHalfWidth, sweep, kWedgeHeight);
    setColour(kDarkGrey);
    font.addLabelWedge(secRadius, secNames.value(j));
    glEndList();
  }
}

void createGraph::createConnectingRing(int ring)
{
  float const radius = ring == 1 ? wedgeRadius : secRadius;
  int const count = ring == 1 ? numWedges : numSecWedges;
  glNewList(ringLists + GLuint(ring == 1 ? 1 : 2), GL_COMPILE);
  setColour(kBlack);
  if (count > 0) {
    double const step = 360.0 / count;
    for (int i = 0; i < count; ++i) {
      GLUquadric* quadric = gluNewQuadric();
      // The arcs are as wide as the gaps and lie half a step off the multiples of the step: with 6
      // wedges the first runs from (60 - 5) / 2 = 27.5 to 32.5 degrees, the next from 87.5.
      // gluPartialDisk counts clockwise from the y axis.
      gluPartialDisk(quadric, radius - 0.05, radius + 0.05, 40, 2, (step - kGapDegrees) / 2 + i * step, kGapDegrees);
      gluDeleteQuadric(quadric);
    }
  }
  glEndList();
}

void createGraph::createConnectingBar()
{
  barList = glGenLists(2);
  glNewList(barList, GL_COMPILE);
  setColour(kBarGrey);
  bar.makeBar(barWidth, barHeight);
  glEndList();
}

void createGraph::createDisk()
{
  diskList = glGenLists(1);
  glNewList(diskList, GL_COMPILE);
  setColour(kBlack);
  GLUquadric* quadric = gluNewQuadric();
  gluDisk(quadric, 2 * coreScale, 2 * coreScale + 0.04, 50, 1);
  gluDeleteQuadric(quadric);
  glEndList();
}

void createGraph::createCoreLines()
{
  coreLinesList = glGenLists(1);
  glNewList(coreLinesList, GL_COMPILE);
  glLineWidth(4.0f);
  setColour(kBlack);
  // Ends 0.01 short of the outer edge of createDisk's rim, so the lines reach into the rim without
  // standing out: 1.93 against 1.94 at scale 0.95.
  double const reach = 2 * coreScale + 0.03;
  glBegin(GL_LINES);
  for (double degrees : {45.0, 135.0, 225.0, 315.0}) {
    double const angle = degrees * std::numbers::pi / 180.0;
    glVertex3d(0, 0, 0);
    glVertex3d(reach * std::cos(angle), reach * std::sin(angle), 0);
  }
  glEnd();
  glEndList();
}

void createGraph::setCoreMaterial(int code)
{
  if (animating == 1)
    setStatusColour(kCoreDimmed, code);
  else
    setStatusColour(kCoreBright, code);
}

void createGraph::setMaterial(int ring, int index, int bright)
{
  if (ring == 1)
    setStatusColour(bright ? kPrimaryBright : kPrimaryDimmed, statusAt(wedgeStatus, index));
  else
    setStatusColour(bright ? kSecondaryBright : kSecondaryDimmed, statusAt(secStatus, index));
}

void createGraph::setPrimWedgeBorderMaterial(int index)
{
  setStatusColour(kPrimaryFrame, statusAt(wedgeStatus, index));
}

void createGraph::LensFlares()
{
  constexpr double pi = std::numbers::pi;
  // Saves the blending, lighting and line settings changed below. GL_BLEND is not switched on
  // here, so the alphas count only if the caller has done so.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushMatrix();
  glTranslatef(-1.2f, 2.6f, 0);
  glDisable(GL_LIGHTING);
  glEnable(GL_LINE_SMOOTH);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  glBegin(GL_TRIANGLE_FAN);
  glColor4f(1, 1, 0.8f, 0.5f);
  glVertex3f(0, 0, 0);
  glColor4f(1, 1, 0.8f, 0.01f);
  // 64 steps of pi/32 make the full circle; the 65th point repeats the first and closes the fan.
  for (int i = 0; i <= 64; ++i)
    glVertex3d(0.4 * std::cos(i * pi / 32), 0.4 * std::sin(i * pi / 32), 0);
  glEnd();

  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glPushMatrix();
  glScalef(0.6f, 0.6f, 0.6f);
  auto band = [](double from, double to, double a, double b, Colour inner, float innerAlpha, Colour outer,
                 float outerAlpha) {
    // The corners go round the quad, inner edge forth and outer edge back; another order could
    // make it cross itself. One colour per edge gives a fade across the band.
    glColor4f(inner.red, inner.green, inner.blue, innerAlpha);
    glVertex3d(from * std::cos(a), from * std::sin(a), 0);
    glVertex3d(from * std::cos(b), from * std::sin(b), 0);
    glColor4f(outer.red, outer.green, outer.blue, outerAlpha);
    glVertex3d(to * std::cos(b), to * std::sin(b), 0);
    glVertex3d(to * std::cos(a), to * std::sin(a), 0);
  };
  Colour const pale{1, 1, 0.8f};
  Colour const glow{1, 0.2f, 0};
  glBegin(GL_QUADS);
  for (int i = 0; i < 64; ++i) {
    double const a = i * pi / 32;
    double const b = (i + 1) * pi / 32;
    // The two bands meet at radius 0.4, where the glow peaks at alpha 0.3 and fades to either
    // side; the scale of 0.6 brings that radius to 0.24.
    band(0.38, 0.4, a, b, pale, 0.01f, glow, 0.3f);
    band(0.4, 0.42, a, b, glow, 0.3f, pale, 0.01f);
  }
  glEnd();
  glPopMatrix();

  auto ray = [](double angle, Colour centre, float centreAlpha, Colour end, float endAlpha) {
    glColor4f(centre.red, centre.green, centre.blue, centreAlpha);
    glVertex3d(0, 0, 0);
    glColor4f(end.red, end.green, end.blue, endAlpha);
    glVertex3d(0.6 * std::cos(angle), 0.6 * std::sin(angle), 0);
  };
  glLineWidth(2);
  glBegin(GL_LINES);
  // 11.7809725 is 3.75 pi, the same direction as 315 degrees, so the four rays form a diagonal
  // cross.
  for (int k = 0; k < 4; ++k)
    ray(k * pi / 2 + 11.7809725, {1, 1, 1}, 0.2f, {0.2f, 0, 1}, 0);
  glEnd();
  glLineWidth(1);
  glBegin(GL_LINES);
  // std::rand moves on with each ray, so the faint rays lie differently from call to call; with
  // additive blending they build up near the centre, where they overlap.
  for (int k = 0; k < 960; ++k)
    ray(k * pi / 2 + 1.5 * std::rand(), {0.58f, 0.58f, 0.58f}, 0.045f, {0.3f, 0.2f, 0.2f}, 0);
  glEnd();

  // The matrix stack is not part of the saved attributes and needs its own pop.
  glPopMatrix();
  glEnable(GL_LIGHTING);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPopAttrib();
}
