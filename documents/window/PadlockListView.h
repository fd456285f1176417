#pragma once
// PadlockListView: the padlock pictures of every window. A padlock is drawn in its own colour
// wherever it is shown; the pictures of rights, keys and holders are shared images of the image
// factory, so that lists tell a cell's state by the identity of its image.
#include "objectwidgets/SmartListView.h"

#include <QColor>
#include <QPixmap>
#include <QStringList>

class PadlockListView : public SmartListView
{
public:
  // A right or an Apply cell that is on; off.
  static QPixmap GetCheckedPixmap();
  static QPixmap GetUnCheckedPixmap();
  // A right the member has; lacks.
  static QPixmap GetRightPixmap();
  static QPixmap GetNoRightPixmap();
  static QPixmap GetPadlockKeyPixmap();
  static QPixmap GetContactPixmap();
  // Groups, department groups and users without a summary.
  static QPixmap GetGroupPixmap();
  static QPixmap GetDepartmentPixmap();

  // The padlock recoloured so that its body takes the colour, its shading and transparency
  // kept; made once per colour and kept to the end of the process. An invalid colour gives the
  // plain padlock. GUI thread only.
  static QPixmap GetPadlockPixmap(QColor const& colour);
  // One padlock per colour name, left to right on a pale yellow ground; an empty name (or one
  // that is no colour) draws the plain padlock. A null pixmap for an empty list.
  static QPixmap GetPadlockPixmap(QStringList colours);
};
