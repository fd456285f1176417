/*
 * Builds actions that pass on their own toggled signal together with a pointer to themselves. The
 * constructor with an icon goes through the one without, which makes the connection; the short
 * constructor makes none.
 */
#include "documents/window/PadlockAction.h"

PadlockAction::PadlockAction(QObject* parent, char const* name, bool toggle) : QAction(parent)
{
  setObjectName(QString::fromUtf8(name));
  setCheckable(toggle);
}

PadlockAction::PadlockAction(QString const& text, QIcon const& icon, QString const& menuText,
                             QKeySequence const& accel, QObject* parent, char const* name, bool toggle)
  : PadlockAction(text, menuText, accel, parent, name, toggle)
{
  setIcon(icon);
}

PadlockAction::PadlockAction(QString const& text, QString const& menuText, QKeySequence const& accel,
                             QObject* parent, char const* name, bool toggle)
  : PadlockAction(parent, name, toggle)
{
  // The menu text, where there is one, is what menus show; the text is the tool tip's.
  setText(menuText.isEmpty() ? text : menuText);
  // Set explicitly, since Qt would otherwise derive the icon text and the tool tip from the menu
  // text.
  setIconText(text);
  setToolTip(text);
  setShortcut(accel);
  connect(this, &QAction::toggled, this, &PadlockAction::onToggled);
}

PadlockAction::~PadlockAction() = default;

void PadlockAction::onToggled(bool on)
{
  emit padlockActionToggled(this, on);
}
