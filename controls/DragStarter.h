#pragma once
// Starts the drags of the list views: Qt's drag loop with the data and the picture, unless a test
// has put its own starter in its place (which must take ownership of the data).
#include <functional>

class QMimeData;
class QPixmap;
class QWidget;

class DragStarter
{
public:
  using Starter = std::function<void(QWidget* source, QMimeData* data, QPixmap const& pixmap)>;

  static void Start(QWidget* source, QMimeData* data, QPixmap const& pixmap);
  // Null puts Qt's drag loop back.
  static void Set(Starter starter);
};
