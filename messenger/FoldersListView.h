#pragma once
// Fills a list view with the tree of message folders of the messenger's folder store, and makes the
// row of a new sub-folder that waits for its name. Made on an existing view, without a parent, and
// never shown itself: it lends that view the object-bound rows it needs.
#include "objectwidgets/SmartListView.h"

class LegacyListView;
class LegacyListViewItem;
class SmartVFS;
class SmartVFSFolder;

class FoldersListView : public SmartListView
{
public:
  // The top-level folders, and the name of a new folder's row.
  static char const* const kInbox;
  static char const* const kOutbox;
  static char const* const kSavedMessages;
  static char const* const kSearchResults;
  static char const* const kTrashCan;
  static char const* const kNewFolder;

  explicit FoldersListView(LegacyListView* view);
  ~FoldersListView() override;

  void loadFolders(SmartVFS& vfs, bool readOnly);
  // Adds the store's whole folder tree to the view, which is not emptied first. Rows are plain rows
  // whatever smartItems says; with readOnly no row can be renamed, else every row below the top level.
  static void LoadFolders(LegacyListView* view, SmartVFS& vfs, bool readOnly, bool smartItems);

  // The texts of the row's ancestors from the top level down, then its own.
  SmartPath getPathForItem(LegacyListViewItem* item);
  // A row "New Folder" (or "New Folder (n)" beside a taken name) under the current row, in rename
  // mode. Cancelling the rename removes the row and clears *namingFlag. Under a top-level folder
  // other than "Saved Messages" and "Sent Messages" nothing is made.
  void createEmptySubFolder(bool* namingFlag);

  LegacyListView* mView;

protected:
  static void LoadFolder(LegacyListView* view, xcptref<SmartVFSFolder> folder, LegacyListViewItem* parent,
                         XString& name, bool readOnly, bool smartItems);
};
