#pragma once
// DigitalFileTreeView: the list view of a contact's digital file, as a folder tree or as the item
// list of one folder (the flat list). Its rows are the DigitalFileListViewItem family.
//
// Paths use "~" between names. A row's display path is the chain of column-0 texts from the top
// level down (in the flat list: the shown folder's display path, then the row's name); its smart
// path is the path of its object below the contact's digital file: the display path with the root
// row's name replaced by the root path, the trash's paths ("Trash", "Trash~...") kept as they are.
#include "skillsdk/VesklistView.h"

#include <QString>

class DigitalFileListViewItem;
class LegacyListViewItem;

class DigitalFileTreeView : public VesklistView
{
  Q_OBJECT

public:
  explicit DigitalFileTreeView(QWidget* parent = nullptr, char const* name = nullptr);
  ~DigitalFileTreeView() override;

  // True (the default): the item list of one folder; false: the folder tree.
  void setListViewFlag(bool flat);
  bool isFlatListView() const;
  // In the flat list, the tree row whose folder the list shows.
  void setParentItem(LegacyListViewItem* row);
  LegacyListViewItem* getParentItem() const;
  // The object path that stands for the root row in smart paths.
  void setRootPath(QString const& path);
  QString getRootPath() const;

  // Empty for a null row.
  QString getFullPath(LegacyListViewItem* row) const;
  // The shown folder's display path in the flat list; empty otherwise.
  QString getParentFullPath() const;
  QString getSmartPath(LegacyListViewItem* row) const;
  QString getSmartPath(QString const& displayPath) const;
  QString getParentSmartPath() const;

  // The smart path is the trash itself.
  bool isTrashCan(QString const& smartPath) const;
  bool isTrashCan(LegacyListViewItem* row) const;

signals:
  // A rename of the row was cancelled; a row made for a new object is out of the view by now,
  // and parentRow is the row it was under (null for a top-level row).
  void itemRenameCancelled(DigitalFileListViewItem* row, DigitalFileTreeView* view, DigitalFileListViewItem* parentRow);

public slots:
  // Reports a cancelled rename (itemRenameCancelled with the same arguments).
  virtual void cancelItemRename(DigitalFileListViewItem* row, DigitalFileTreeView* view, DigitalFileListViewItem* parentRow);

private:
  // The column-0 texts of the row and its ancestors, top first, joined by "~".
  static QString treePath(LegacyListViewItem* row);

  bool mFlatListView = true;
  LegacyListViewItem* mParentItem = nullptr;
  QString mRootPath;
};
