#pragma once
// Indented copies of small icons: combo boxes cannot indent their entries, so a second-level
// entry gets an icon twice as wide whose left half is transparent, which pushes its text right
// by one icon width.
#include <QPixmap>

class IconHandler
{
public:
  static QPixmap GetIndentedIcon(QPixmap icon);
};
