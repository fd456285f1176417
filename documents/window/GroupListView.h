#pragma once
// GroupListView: the firm's departments and office-wide groups as a tree: the top rows
// "Departments" and "Groups", under them a row per department (with its groups below it) and a
// row per office-wide group. A row's full path is the texts from the top down joined by ": ",
// the words of the padlock list's holder texts.
#include "objectwidgets/SmartListView.h"

#include <QPixmap>
#include <QString>

class GroupListView : public SmartListView
{
public:
  explicit GroupListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~GroupListView() override;

  // Rebuilds the view from the tree's children; a null tree leaves it empty.
  void copyFromToList(xcptref<SmartObject> tree);

  // "Departments: Sales", "Groups: Board", a top row's own text; null for no row.
  static QString GetFullPath(LegacyListViewItem* row);
  static QPixmap GetDepartmentPixmap();
  static QPixmap GetGroupPixmap();

protected:
  // The object's row, under the parent row (at the top for null), with all its descendants;
  // null for a null object.
  SmartListViewItem* addToList(xcptref<SmartObject> object, SmartListViewItem* parentRow);
};
