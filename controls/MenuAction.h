#pragma once
#include <QKeySequence>
#include <QSize>
#include <QString>

class QAction;
class QMenu;
class QObject;

// A menu action of the system's menus: not checkable, named `name`, showing `text`, with a picture of the
// image collection and, optionally, a second picture drawn over its top-left corner (over `overlayArea`
// of it, or all of it when that is empty), where that one is not transparent. Added to the menu.
QAction* MakeMenuAction(QMenu* menu, QString const& name, QString const& text, QKeySequence const& accel, QObject* owner,
                        char const* image, char const* overlay, QSize const& overlayArea);
