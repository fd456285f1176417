#pragma once
// ExportDigitalItemsDlg: copies one document, or a folder tree with its documents, from a
// contact's digital file into a local directory, step by step on the GUI thread. A folder export
// gathers the tree (phase 0) and each folder's item list (phase 1) through a directory cache of
// its own (event 1005), then fetches the documents one at a time (phase 2, event 1001), writing
// each as it arrives. Every name the store gives is made a safe local name, and nothing is
// written outside the directory chosen. The dialog deletes itself when it closes.
#include "documents/transfer/DigitalItemAccessDlg.h"

#ifndef Q_MOC_RUN
#include "officedata/documents/DigitalFilePaths.h"
#endif

class QtDigitalDirCache;

class ExportDigitalItemsDlg : public DigitalItemAccessDlg
{
  Q_OBJECT

public:
  enum Phase
  {
    CollectingFolders = 0,
    CollectingItems = 1,
    Exporting = 2
  };
  static constexpr int kDirCacheEvent = 1005;

  ExportDigitalItemsDlg(DigitalFilePath const& path, char const* destination, bool isFolder);
  ~ExportDigitalItemsDlg() override;

  // Exports the folder or document at path (its persistent object) to destination, after asking
  // about anything already there.
  static void ExportItem(DigitalFilePath const& path, xcptref<SmartObject> object, char const* destination,
                         bool isFolder);
  // True when nothing is at destination, or the member agreed to replace it and it was removed
  // (a directory only when empty).
  static bool ConfirmReplace(char const* destination);

  bool event(QEvent* event) override;

  int phase() const { return mPhase; }

protected:
  // False when the export ended at once (refused, or nothing to fetch).
  bool startExport(xcptref<SmartObject> object);

private:
  void onFolderTree();
  void onItemList();
  void onItemFetched(xcptref<SmartObject> const& fetched);
  // Creates the snapshot folder's directory and those of its sub-folders, in pre-order.
  void createDirectories(xcptref<SmartObject> const& folder, char const* directory);
  // The folders' paths relative to the exported folder, in pre-order; the root's is empty.
  void collectFolders(xcptref<SmartObject> const& folder, DigitalFilePath const& relative);
  void loadNextItemList();
  void exportNextItem();
  void setFolderDestination();
  // The destination's disk has room for bytes and the local database's, which holds each
  // document on its way, for one and a half times bytes (the sum where they are one disk); else
  // the member is told and the export ends.
  bool hasRoomFor(uint64_t bytes, char const* name);
  void showStatus();
  // A failure of a step is shown and ends the export; what was written stays.
  void fail(char const* text);

  // The base keeps a reference to its result text: it lives as long as the dialog.
  QString mResultText;
  XString mDestRoot;
  QtDigitalDirCache* mDirCache = nullptr;
  int mFolderCount = -1;
  DigitalFilePaths mFolderPaths;
  xcptref<SmartObject> mFolderTree;
  int mItemCount = -1;
  int mPhase = Exporting;
  DigitalFilePath mExportPath;
};
