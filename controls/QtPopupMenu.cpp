#include "controls/QtPopupMenu.h"

#include "controls/MenuAction.h"

#include <QAction>
#include <QRegularExpression>

namespace
{
char const* const kIdProperty = "legacyMenuId";

int newId()
{
  // As Qt 3 numbered items inserted without an id.
  static int next = -2;
  return next--;
}
} // namespace

QtPopupMenu::QtPopupMenu(QWidget* parent, char const* name)
  : QMenu(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
}

QtPopupMenu::~QtPopupMenu() = default;

int QtPopupMenu::IdOf(QAction* action)
{
  if (!action)
    return -1;
  QVariant const id = action->property(kIdProperty);
  if (id.isValid())
    return id.toInt();
  int const given = newId();
  action->setProperty(kIdProperty, given);
  return given;
}

QAction* QtPopupMenu::findItem(int id) const
{
  for (QAction* action : actions())
    if (action->property(kIdProperty).isValid() && action->property(kIdProperty).toInt() == id)
      return action;
  return nullptr;
}

int QtPopupMenu::insertItem(QString const& text, int id)
{
  QAction* const action = addAction(text);
  action->setProperty(kIdProperty, id == -1 ? newId() : id);
  return IdOf(action);
}

int QtPopupMenu::insertSeparator()
{
  return IdOf(addSeparator());
}

QString QtPopupMenu::text(int id) const
{
  QAction* const action = findItem(id);
  return action ? action->text() : QString();
}

void QtPopupMenu::setItemEnabled(int id, bool enabled)
{
  if (QAction* action = findItem(id))
    action->setEnabled(enabled);
}

bool QtPopupMenu::isItemEnabled(int id) const
{
  QAction* const action = findItem(id);
  return action && action->isEnabled();
}

void QtPopupMenu::setItemChecked(int id, bool checked)
{
  if (QAction* action = findItem(id)) {
    action->setCheckable(true);
    action->setChecked(checked);
  }
}

bool QtPopupMenu::isItemChecked(int id) const
{
  QAction* const action = findItem(id);
  return action && action->isChecked();
}

void QtPopupMenu::removeItem(int id)
{
  if (QAction* action = findItem(id)) {
    removeAction(action);
    if (action->parent() == this)
      delete action;
  }
}

int QtPopupMenu::FindItemWithText(QMenu* menu, char const* text)
{
  if (!menu)
    return -1;
  QString const wanted = QString::fromUtf8(text);
  for (QAction* action : menu->actions())
    if (action->text().contains(wanted))
      return IdOf(action);
  return -1;
}

QAction* QtPopupMenu::SetMenuItem(QMenu* menu, char const* name, char const* text, QKeySequence accel, QObject* parent,
                                  char const* image, char const* overlay)
{
  Q_UNUSED(parent); // the menu owns the action
  return MakeMenuAction(menu, QString::fromUtf8(name), QString::fromUtf8(text), accel, menu, image, overlay, QSize());
}

void QtPopupMenu::add(char const* text, QKeySequence accel, char const* member, char const* image, char const* overlay)
{
  QString name = QString::fromUtf8(text);
  name.remove(QRegularExpression(QStringLiteral("[^0-9,a-z,A-Z]")));
  QByteArray const nameBytes = name.toUtf8();
  QAction* const action = SetMenuItem(this, nameBytes.constData(), text, accel, parent(), image, overlay);
  if (parent() && member)
    connect(action, SIGNAL(triggered()), parent(), member);
}
