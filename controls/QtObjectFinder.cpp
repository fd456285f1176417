#include "controls/QtObjectFinder.h"

#include "controls/LegacyCustomEvent.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace
{
bool isDialog(QWidget const* widget)
{
  Qt::WindowType const type = widget->windowType();
  return type == Qt::Dialog || type == Qt::Sheet;
}
} // namespace

bool QtObjectFinder::AreAnyTopLevelDialogsOpen()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (isDialog(widget))
      return true;
  return false;
}

void QtObjectFinder::CloseAllTopLevelDialogs()
{
  QStringList names;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (isDialog(widget) && !widget->objectName().isEmpty())
      names << widget->objectName();
  for (QString const& name : names) {
    QPointer<QWidget> dialog = FindTopLevelWidget(name);
    if (dialog && dialog->close() && dialog)
      delete dialog.data();
  }
}

QWidget* QtObjectFinder::FindTopLevelWidget(QString const& name)
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name)
      return widget;
  return nullptr;
}

QObject* QtObjectFinder::FindAncestorWithName(QObject* object, char const* name)
{
  QString const wanted = QString::fromUtf8(name);
  for (QObject* up = object ? object->parent() : nullptr; up; up = up->parent())
    if (up->objectName() == wanted)
      return up;
  return nullptr;
}

QObject* QtObjectFinder::FindDecendentWithClassName(QObject* object, char const* className)
{
  if (!object)
    return nullptr;
  for (QObject* child : object->children()) {
    if (qstrcmp(child->metaObject()->className(), className) == 0)
      return child;
    if (QObject* found = FindDecendentWithClassName(child, className))
      return found;
  }
  return nullptr;
}

void QtObjectFinder::GetChildrenWithClassName(QList<QObject*>& list, QObject* object, char const* className)
{
  if (!object)
    return;
  for (QObject* child : object->children())
    if (qstrcmp(child->metaObject()->className(), className) == 0)
      list.append(child);
}

bool QtObjectFinder::PostCustomEventToAncestorWithName(QObject* object, char const* name, unsigned long type, void* data)
{
  QObject* const ancestor = FindAncestorWithName(object, name);
  if (!ancestor)
    return false;
  QCoreApplication::postEvent(ancestor, new LegacyCustomEvent(int(type), data));
  return true;
}
