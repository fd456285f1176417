#pragma once
#include <QList>
#include <QString>

class QObject;
class QWidget;

// Searches over Qt's object tree and the application's top-level widgets, by which windows reach one
// another by name.
class QtObjectFinder
{
public:
  // Whether any top-level widget is a dialog.
  static bool AreAnyTopLevelDialogsOpen();
  // Closes (and deletes, when they accept) every top-level dialog that has a name; one without a name
  // stays open. Each is looked up again by name before it closes, so dialogs that close others are fine.
  static void CloseAllTopLevelDialogs();
  static QWidget* FindTopLevelWidget(QString const& name);
  // The nearest ancestor (not the object itself) of that name, or null.
  static QObject* FindAncestorWithName(QObject* object, char const* name);
  // Depth first in child order, each child before its own descendants: the first of that class, or null.
  static QObject* FindDecendentWithClassName(QObject* object, char const* className);
  // Appends the direct children of that class, in child order.
  static void GetChildrenWithClassName(QList<QObject*>& list, QObject* object, char const* className);
  // Posts a custom event of that number and data to the ancestor of that name; false when there is none.
  static bool PostCustomEventToAncestorWithName(QObject* object, char const* name, unsigned long type, void* data);
};
