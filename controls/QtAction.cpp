#include "controls/QtAction.h"

QtAction::QtAction(QObject* parent, char const* name, bool toggle)
  : QAction(parent)
{
  setObjectName(QString::fromUtf8(name));
  setCheckable(toggle);
}

QtAction::QtAction(QString const& text, QIcon const& icon, QString const& menuText, QKeySequence accel,
                   QObject* parent, char const* name, bool toggle)
  : QAction(icon, menuText, parent)
{
  setUp(text, menuText, accel, name, toggle);
}

QtAction::QtAction(QString const& text, QString const& menuText, QKeySequence accel, QObject* parent,
                   char const* name, bool toggle)
  : QAction(menuText, parent)
{
  setUp(text, menuText, accel, name, toggle);
}

QtAction::~QtAction() = default;

void QtAction::setUp(QString const& text, QString const& menuText, QKeySequence const& accel, char const* name,
                     bool toggle)
{
  setObjectName(QString::fromUtf8(name));
  setText(menuText);
  // The short text names the action on tool buttons and in tool tips.
  setIconText(text);
  setToolTip(text);
  setShortcut(accel);
  setCheckable(toggle);
  connect(this, &QAction::triggered, this, &QtAction::onActivated);
}

void QtAction::onActivated()
{
  emit actionActivated(objectName());
  emit actionActivated(this);
}
