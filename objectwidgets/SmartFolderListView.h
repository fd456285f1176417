#pragma once
#include "objectwidgets/SmartListView.h"

// An object-bound list view that shows a stored hierarchy of folders and items as a tree. A
// collection, and each folder in it, has up to two children: "Folders", whose children are its
// folders, and one named by the caller (for example "Forms"), whose children are its items. Folders
// show with "folder.png", items with the caller's picture, each row under its object's name and
// bound to the object. Each new row goes first among its siblings: unsorted, a folder's sub-folders
// show above its items, each group in the reverse of its stored order.
class SmartFolderListView : public SmartListView
{
public:
  explicit SmartFolderListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~SmartFolderListView() override;

  // Adds the collection's folders (with everything below them) and items to the view, which is not
  // emptied first; nothing for a null collection.
  static void CopyCollectionFrom(xcptref<SmartObject> collection, SmartFolderListView* view, char const* itemsName,
                                 QPixmap const& itemImage);
  // One folder row, a child of `parent` or a top-level row for null.
  SmartListViewItem* addFolder(SmartListViewItem* parent, xcptref<SmartObject> folder);
  // A folder row with its items and sub-folders, to any depth.
  void addFolderToTree(SmartListViewItem* parent, xcptref<SmartObject> folder, char const* itemsName,
                       QPixmap const& itemImage);
  // One item row, a child of `parent` or a top-level row for null.
  void addItemToTree(SmartListViewItem* parent, xcptref<SmartObject> item, QPixmap const& itemImage);
};
