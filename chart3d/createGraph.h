#pragma once
#include "chart3d/glBar.h"
#include "chart3d/glFont.h"
#include "chart3d/glWedge.h"

#include <GL/gl.h>
#include <QStringList>

// Compiles one snapshot of the chart into display lists: the core quadrants with their words, the
// core's disk and dividing lines, the connecting bar, the primary and secondary rings of labelled
// wedges and the black pieces in the gaps between wedges. Its constructor sets the lighting and
// builds the label font; the renderer deletes the lists.
class createGraph
{
public:
  // The most wedges a ring holds.
  static constexpr int kMaxWedges = 20;

  createGraph();
  virtual ~createGraph();

  void createPerformanceGraph();
  void setGeometry();
  void createCore();
  void createPrimaryRing();
  void createSecondaryRing();
  // Ring 1 is the primary ring, any other value the secondary one.
  void createConnectingRing(int ring);
  void createConnectingBar();
  void createDisk();
  void createCoreLines();
  void setCoreMaterial(int code);
  // Ring 1 colours entry `index` of `wedgeStatus`, any other ring entry `index` of `secStatus`.
  void setMaterial(int ring, int index, int bright);
  void setPrimWedgeBorderMaterial(int index);
  // A glare drawn at once in the current matrix, not into a list.
  void LensFlares();

  int wedgeCoreStatus[kMaxWedges][4];
  QStringList coreTips;
  QStringList wedgeTips;
  QStringList secTips;
  QStringList wedgeNames;
  QStringList secNames;
  glBar bar;
  glWedge wedge;
  glFont font;
  int coreRender;
  int animating;
  int frontWedge;
  int targetWedge;
  int ringNum;
  int viewHeight;
  int viewWidth;
  int numWedges;
  int numSecWedges;
  int wedgeStatus[kMaxWedges];
  int secStatus[kMaxWedges];
  GLuint wedgeLists;
  GLuint secLists;
  GLuint coreLists;
  GLuint barList;
  GLuint diskList;
  GLuint coreLinesList;
  GLuint ringLists;
  float coreScale;
  float wedgeHalfWidth;
  float wedgeRadius;
  float secHalfWidth;
  float secRadius;
  float barWidth;
  float barHeight;
  float barY;
};
