#pragma once
// DigitalFileTreeView: the list view of a contact's digital file, as a folder tree or as the item
// list of one folder (the flat list). Its rows are the DigitalFileListViewItem family.
//
// Paths use "~" between names. A row's display path is the chain of column-0 texts from the top
// level down (in the flat list: the shown folder's display path, then the row's name); its smart
// path is the path of its object below the contact's digital file: the display path with the root
// row's name replaced by the root path, the trash's paths ("Trash", "Trash~...") kept as they are;
// its digital path adds the contact and, for a document of the flat list, splits off its name.
//
// The folders with a fixed meaning (projects with their contacts and forms, vendors' forms,
// contact notes, e-mail, the private client site, the trash) are told from smart paths alone,
// and they decide which rows may be renamed and what may be dropped where.
#include "skillsdk/VesklistView.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "documents/window/DigitalFileListViewItem.h"
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

#include <QPixmap>
#include <QPoint>
#include <QSet>
#include <functional>
#include <QString>
#include <QStringList>

class DigitalFilePath;
class DigitalListViewItem;
class DigitalTreeViewItem;
class LegacyListViewItem;
class QFocusEvent;
class QMimeData;
class QTimer;
class QtDropIndicator;
class SmartObject;

class DigitalFileTreeView : public VesklistView
{
  Q_OBJECT

public:
  enum SortOrder
  {
    SortAscending = 0,
    SortDescending = 1,
    // Not sorted: the rows keep the member's own order.
    SortCustom = 2
  };
  // What a paste or drop does; the mode field of a transfer list's header entry.
  enum ClipboardType
  {
    ClipboardCut = 0,
    ClipboardCopy = 1,
    ClipboardCopyAsShared = 2
  };

  // Milliseconds a drag hovers over a closed row before it opens.
  static constexpr int autoopenTime = 1000;
  // The key under which an opened project goes to the window's owner.
  static constexpr char const* kViewProject = "ViewProject";

  explicit DigitalFileTreeView(QWidget* parent = nullptr, char const* name = nullptr);
  ~DigitalFileTreeView() override;

  // Once, after setListViewFlag: the auto-open timer, drops, and in the flat list the header's
  // sorting and the reorder indicator.
  void initialize();

  void setContactID(QString const& contactID);
  // True (the default): the item list of one folder; false: the folder tree.
  void setListViewFlag(bool flat);
  bool isFlatListView() const;
  void setMemberName(QString const& member);
  QString getMemberName() const;
  // In the flat list, the tree row whose folder the list shows.
  void setParentItem(LegacyListViewItem* row);
  LegacyListViewItem* getParentItem() const;
  // The prefix of every project-relative test ("Projects" unless set).
  void setProjectRootPath(QString const& path);
  // The object path that stands for the root row in smart paths.
  void setRootPath(QString const& path);
  QString getRootPath() const;
  void setRootItemName(QString const& name);
  QString getRootItemName() const;
  void setSortOrder(SortOrder order);
  bool isCustomSortMode() const;
  QString getOldCurrentPath() const;

  // ---- Filling ----
  // asRoot: the root row with its folder subtree (and the trash row first when a root path is
  // set); otherwise one row of the flat list, of the class the object's type calls for. Null for
  // a null object. A row whose object lacks what it shows is deleted and the error passed on.
  DigitalFileListViewItem* addToList(xcptref<SmartObject> object, bool asRoot, bool readOnly);
  // A folder row under a tree row, with its sub-folders, depth first.
  DigitalFileListViewItem* addToList(xcptref<SmartObject> object, DigitalTreeViewItem* parent, bool readOnly);
  // Empties the view and fills it from the collection (its children in the flat list, the
  // collection as the root row in the tree); then, unless the collection is null, stops columns
  // from growing with their contents. A child that makes no row is left out of the flat list.
  void copyFromToList(xcptref<SmartObject> collection, bool readOnly);
  // The same for folders and then items (each when not null); the columns stop growing always.
  void copyFromToList(xcptref<SmartObject> folders, xcptref<SmartObject> items, bool readOnly);
  // Shows the parent row's sub-folders and the items in the flat list, keeping the selected and
  // open rows. When the list shows that folder already, only the rows that changed are made again:
  // a row whose object is new or no longer the same is made anew in its old row's place (selected
  // and current as that row was), a row whose object is gone goes, the others stay as they are.
  void updateWithItems(xcptref<SmartObject> items, bool editable);
  // Deletes every row; the list no longer shows a folder's items.
  void clear() override;
  // Makes a row of the flat list that was filled to be made later (DigitalListViewItem::makeLater):
  // its values and texts, then its icon and rename rule, as a row made at once gets them. A row
  // whose object cannot be read then keeps empty texts (the failure goes to the log).
  void makeRow(DigitalListViewItem* row, bool readOnly);

  // ---- Paths ----
  // Empty for a null row.
  QString getFullPath(LegacyListViewItem* row) const;
  QString getFullPath(LegacyListViewItem* row, bool contactItem) const;
  // The shown folder's display path in the flat list; empty otherwise.
  QString getParentFullPath() const;
  QString getParentSmartPath() const;
  DigitalFilePath getParentDigPath() const;
  QString getSmartPath(LegacyListViewItem* row) const;
  // The same for a row already known to be a contact row or not: its object is not read for it.
  QString getSmartPath(LegacyListViewItem* row, bool contactItem) const;
  // The same again with the shown folder's display path (getParentFullPath) made once for many
  // rows of the flat list.
  QString getSmartPath(QString const& parentFullPath, LegacyListViewItem* row, bool contactItem) const;
  QString getSmartPath(QString const& displayPath) const;
  // path with branch appended; throws the object model's SmartException 8 for an empty branch or
  // one that holds "~".
  static QString ConstructSmartPath(QString const& path, QString const& branch);
  // Without the root row's name; relative to the root path.
  DigitalFilePath getRelativeDigitalPath(LegacyListViewItem* row) const;
  // Below the root path.
  DigitalFilePath getAbsoluteDigitalPath(LegacyListViewItem* row) const;
  // The row whose chain of column-0 texts is the path, matched from the top level down; null for
  // an empty path or a miss.
  LegacyListViewItem* getItemByPath(QString const& displayPath) const;
  // "Forms~Vendors~" and the member's vendor identifier; empty when the member has none.
  SmartPath getThisVendorPath() const;
  // The first "ProjectID" from the shown folder up; empty when none.
  XString getFormsProjectID() const;
  // The name, or (when a row has it) the name numbered " (2)", " (3)"... before its first ".".
  QString getUniqueItemName(char const* name) const;

  // ---- Folder kinds ----
  static bool IsProjectsFolder(QString const& path);
  static bool IsContactNotesFolder(QString const& path);
  // The e-mail folder or below it.
  static bool IsEmailFolder(QString const& path);
  static bool IsPrivateClientSiteFolder(QString const& path);
  // The row's object is shared (has "SharedLinkPaths").
  static bool IsShared(DigitalFileListViewItem* row);

  // A project's own folder (the project root and one name).
  bool isProjectFolder(QString const& path) const;
  bool isProjectFolder(LegacyListViewItem* row) const;
  bool isPrivateClientSiteFolder(LegacyListViewItem* row) const;
  // The smart path is the trash itself.
  bool isTrashCan(QString const& smartPath) const;
  bool isTrashCan(LegacyListViewItem* row) const;
  // Inside the trash: by path, or a row of the flat list while it shows the trash.
  bool isTrashItem(QString const& path) const;
  bool isTrashItem(LegacyListViewItem* row) const;
  // A project's Contacts folder, a folder directly in it, and an item of such a folder.
  bool isContactsFolder(QString const& path) const;
  bool isContactsFolder(LegacyListViewItem* row) const;
  bool isContactFolder(QString const& path) const;
  bool isContactFolder(LegacyListViewItem* row) const;
  bool isContactItem(QString const& path) const;
  // A project's contact folder of one of the roles.
  bool isPredefinedContactFolder(LegacyListViewItem* row) const;
  // count: the rows of the item list; "Primary" is read-only once it holds a contact.
  bool isReadOnlyContactFolder(QString const& path, unsigned long count) const;
  bool isWriteableContactFolder(QString const& path, unsigned long count) const;
  // Anything whose fourth project section names a role.
  bool isReadOnlyContact(LegacyListViewItem* row) const;
  bool isReadOnlyItem(DigitalFileListViewItem* row) const;
  // A project's Forms folder itself; any of its folders; its folders below it.
  bool isFormsFolder(QString const& path) const;
  bool isFormsFolder(LegacyListViewItem* row) const;
  bool isFormFolder(QString const& path) const;
  bool isFormFolder(LegacyListViewItem* row) const;
  bool isFormsSubFolder(QString const& path) const;
  bool isFormsSubFolder(LegacyListViewItem* row) const;
  bool isFormItem(QString const& path) const;
  bool isFormItem(LegacyListViewItem* row) const;
  // In a vendor's forms folder; own (when given) tells whether it is the member's own vendor's.
  bool isInVendorFormsFolder(QString const& path, bool* own = nullptr) const;
  bool isInVendorFormsFolder(LegacyListViewItem* row, bool* own = nullptr) const;
  bool isDigitalFolder(DigitalFileListViewItem* row) const;

  // ---- Rules ----
  bool canBeRenamed(DigitalFileListViewItem* row, bool readOnly) const;
  // May the transfer list (a header entry "contact~mode" and smart paths, or "file:/" entries)
  // go into the target row's folder, or without a target into the folder the flat list shows.
  bool canContain(DigitalFileListViewItem* target, QStringList const& paths) const;
  QPixmap itemIcon(DigitalFileListViewItem* row) const;

  // ---- Drag and drop ----
  // Runs a drag of the data (owned by the starter from then on) on the view; the default runs
  // Qt's drag loop, which a test without a screen replaces to see what would be dragged.
  using DragStarter = std::function<void(DigitalFileTreeView* view, QMimeData* data)>;
  static void SetDragStarter(DragStarter starter);
  // A press that must not start a drag.
  void cancelMousePress();

signals:
  // The dragged paths and the destination; a receiver may change both.
  void dragCopy(QStringList& paths, QString& destination);
  void dragMove(QStringList& paths, QString& destination);
  void dragShare(QStringList& paths, QString& destination);
  void headerClicked(int column, int sortOrder);
  // A rename of the row was cancelled; a row made for a new object is out of the view by now,
  // and parentRow is the row it was under (null for a top-level row).
  void itemRenameCancelled(DigitalFileListViewItem* row, DigitalFileTreeView* view, DigitalFileListViewItem* parentRow);
  void itemReordered();
  void signalFocusIn(QFocusEvent* event);
  void signalFocusOut(QFocusEvent* event);

public slots:
  // Reports a cancelled rename (itemRenameCancelled with the same arguments).
  virtual void cancelItemRename(DigitalFileListViewItem* row, DigitalFileTreeView* view, DigitalFileListViewItem* parentRow);
  // Column 0 cycles ascending, descending, custom; other columns swap ascending and descending.
  virtual void onHeaderClicked(int column);
  // The auto-open timer: opens the row under the drag.
  virtual void openFolder();

protected:
  // Only reported, so that the window decides what focus means.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

  // ---- Drag and drop ----
  void contentsMousePressEvent(QMouseEvent* event) override;
  void contentsMouseMoveEvent(QMouseEvent* event) override;
  void contentsMouseReleaseEvent(QMouseEvent* event) override;
  void contentsDragEnterEvent(QDragEnterEvent* event) override;
  void contentsDragMoveEvent(QDragMoveEvent* event) override;
  void contentsDragLeaveEvent(QDragLeaveEvent* event) override;
  void contentsDropEvent(QDropEvent* event) override;
  virtual void startDragging();
  virtual void stopDragging();
  // Where the reorder indicator goes for a contents position, in viewport coordinates; notes the
  // row it follows and whether the position is over a folder.
  QPoint indicatorPos(QPoint const& contentsPos);
  void moveIndicator(QPoint const& contentsPos);

  LegacyListViewItem* getItemByPath(QString const& displayPath, LegacyListViewItem* below) const;
  // The last top-level row.
  LegacyListViewItem* lastChild() const;
  // The headers of the shown folder's kind: the trash, e-mail, or documents.
  void setColumnHeaders();
  void setColumnWidthModeToManual();

private:
  // Adds the collection's rows: its children to the flat list, itself as the tree's root row.
  void fillFrom(xcptref<SmartObject> const& collection, bool readOnly);
  // updateWithItems on the folder the list shows: the rows are brought to the folders and items.
  void mergeRows(xcptref<SmartObject> const& folders, xcptref<SmartObject> const& items, bool readOnly);
  // Puts the row right after previous (first for null) unless only rows that go lie between; the
  // row stays selected and current if it was.
  void placeAfter(LegacyListViewItem* row, LegacyListViewItem* previous, QSet<LegacyListViewItem*> const& going);
  // The column-0 texts of the row and its ancestors, top first, joined by "~".
  static QString treePath(LegacyListViewItem* row);
  // A flat list's row below the shown folder's display path.
  static QString listedPath(QString const& parentFullPath, LegacyListViewItem* row, bool contactItem);
  // A list row for a document, a contact item or a folder, made when first shown; null for any
  // other object.
  DigitalListViewItem* newLaterRow(SmartObject const& object, xcptref<SmartObject> const& bound);
  // A list row of the class the object's type calls for: a filed e-mail's or a recycle-bin entry's.
  DigitalFileListViewItem* newListRow(SmartObject const& object);
  // Icon in column 0 (that of a row not selected: the icon a row is made with) and, when allowed,
  // renaming of column 0; facts are those of the row's object.
  void dressRow(DigitalFileListViewItem* row, DigitalFileListViewItem::IconFacts const& facts, bool contactItem,
                bool readOnly, bool renamable);
  // dressRow of a folder-tree row, its object's facts read here; whether the object is shared.
  bool dressTreeRow(DigitalFileListViewItem* row, bool readOnly, bool renamable);
  // The sections after the project root (section 0 before the first "~"); false when the path
  // does not begin with the project root.
  bool projectSections(QString const& path, QStringList& sections) const;
  bool isPredefinedContactFolderPath(QString const& path) const;
  bool isReadOnlyContactPath(QString const& path) const;
  // The rules for a row whose smart path and whether it is a contact item are known, so that a
  // fill works them out once a row.
  bool canBeRenamed(DigitalFileListViewItem* row, QString const& smartPath, bool contactItem, bool readOnly) const;
  // selected: a plain folder shows the open folder.
  QPixmap itemIcon(DigitalFileListViewItem* row, QString const& smartPath,
                   DigitalFileListViewItem::IconFacts const& facts, bool selected) const;
  static bool IsFolderObject(xcptref<SmartObject> const& object);
  // The transfer list of the selected rows (list mode) or of the pressed folder (tree mode);
  // empty when nothing may be dragged.
  QStringList dragList();
  void listDragEntries(QString& header, QStringList& entries, bool& cancelled);
  // Every dragged path is a row of the folder the list shows, in this contact's file: only such
  // a drag can reorder, whichever view or window it came from.
  bool isFromListedFolder(QStringList const& list) const;
  // Moves the rows named by the dragged paths behind the indicator's row, in their order.
  void reorder(QStringList const& list);
  void stopAutoOpen();
  // The drag's data: the transfer list, and the dragged documents and folders for the desktop.
  QMimeData* dragData(QStringList const& list);

  QString mContactID;
  bool mFlatListView = true;
  QString mMemberName;
  LegacyListViewItem* mParentItem = nullptr;
  QString mProjectRootPath;
  QString mRootPath;
  QString mRootItemName;
  QTimer* mAutoOpenTimer = nullptr;
  LegacyListViewItem* mDragEnterItem = nullptr;
  LegacyListViewItem* mDropTarget = nullptr;
  QString mOldCurrentPath;
  QPoint mPressPos;
  bool mMousePressed = false;
  QtDropIndicator* mDropIndicator = nullptr;
  bool mNoReorder = false;
  LegacyListViewItem* mIndicatorAfter = nullptr;
  bool mOverFolder = true;
  SortOrder mSortOrder = SortAscending;
  // The flat list shows the items of the folder of this display path (updateWithItems), with the
  // rename rule of mListedReadOnly; false once it was emptied or filled otherwise.
  bool mListsFolder = false;
  QString mListedFolderPath;
  bool mListedReadOnly = false;
};
