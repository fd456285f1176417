#pragma once
#include "controls/LegacyItemRef.h"
#include "controls/LegacyListView.h"

#include <QBitArray>
#include <QKeySequence>
#include <QPoint>
#include <QStringList>

class QAction;
class QIcon;
class QMenu;
class QPixmap;
class QTimer;

// The folder tree: folders named in column 0 and addressed by paths (the column-0 names from the top
// level down joined with "~", compared exactly). It changes no data of its owner: it reports what the
// user does (selection, rename, new folder, drop, Delete) through signals, and asks the owner to fill it
// through QtLoaditemsRequest.
//
// Dragging carries the full paths of the selected folders in a MIME type of the tree's own; drops take
// such paths (reported as internal) and outside files or links (reported as their local paths or URLs).
class QtListViewSig : public LegacyListView
{
  Q_OBJECT
  Q_PROPERTY(bool qCanDrag READ getcanDrag WRITE setcanDrag STORED false)
  Q_PROPERTY(bool qCanDrop READ getcanDrop WRITE setcanDrop STORED false)
  Q_PROPERTY(bool qCatchPaint READ getcatchPaint WRITE setcatchPaint STORED false)

public:
  // The MIME type that carries the dragged folder paths (a QDataStream of a QStringList).
  static char const* const kFolderPathsMimeType;

  explicit QtListViewSig(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtListViewSig() override;

  void listenForEvents();

  void setcanDrag(bool on);
  bool getcanDrag() const;
  void setcanDrop(bool on);
  bool getcanDrop() const;
  void setcatchPaint(bool on);
  bool getcatchPaint() const;
  // When a drag leaves the tree after a drop, the folder last hovered is selected rather than the one
  // that was current when the drag came in.
  void setSelectDropItem(bool on);
  bool getSelectDropItem() const;

  // A set flag forbids two siblings of the same text in that column (column 0's is set at first).
  void setNoDuplicate(bool on, unsigned int column);
  bool getNoDuplicate(unsigned int column) const;

  int addColumn(QString const& label, int width = -1) override;
  int addColumn(QIcon const& icon, QString const& label, int width = -1);
  void removeColumn(int column) override;

  // ---- Paths and lookup ----
  // Sets the current path only; nothing is selected.
  void setPath(char const* path);
  // Sets the current path and selects that folder, opening its ancestors, when it exists.
  void setPathWithExpand(char const* path);
  // A base path put in front of every dragged path.
  void setPathExternal(char const* path);
  QString getPath() const;
  // The folder of that path, or null. The first name is looked for over the whole tree (from the
  // current item on), each further one among the children of the folder found so far.
  LegacyListViewItem* findItemByPath(char const* path) const;
  // Deletes the folder of that path with its branch; false when there is none.
  bool deleteByPath(char const* path);
  // With a parent: its first child of that text in the column; without: the first item of that text
  // over the whole tree, from the current item on. Null when none.
  LegacyListViewItem* getChildItemWithName(LegacyListViewItem* parent, char const* name, unsigned long column) const;
  LegacyListViewItem* getRootItemWithName(char const* name, unsigned char column) const;
  // Another sibling of the item (the top-level items for a top-level one) of that text, or null.
  LegacyListViewItem* isSiblingExist(LegacyListViewItem* item, char const* name, unsigned char column) const;
  // Takes the child of that column-0 text out of the parent; it is deleted once control is back in the
  // event loop.
  bool deleteChildItemWithName(LegacyListViewItem* parent, char const* name);
  // Selects the item that getChildItemWithName finds; nothing changes when there is none.
  void selectItemWithText(char const* text, unsigned long column, LegacyListViewItem* parent);
  void setItemText(LegacyListViewItem* item, unsigned long column, char const* text);
  // A new top-level item with the text in column 0: first, or after the last one.
  LegacyListViewItem* addFirst(char const* text);
  LegacyListViewItem* addLast(char const* text);
  signed char getColumnWithText(char const* text, bool exact) const;
  int getFirstItem(QString text, int column) const;
  QString getFirstSelectedText(unsigned long column) const;
  void removeColumnsAfter(char const* name);
  unsigned long getCount() const;
  unsigned long getSelectedCount() const;
  LegacyListViewItem* getFirstSelectedItem() const;
  LegacyListViewItem* getItemAtIndex(int index) const;
  int getItemIndex() const;
  void unselectAllBut(LegacyListViewItem* keep);
  // Takes every selected row (with its branch) out; the rows are deleted once control is back in the
  // event loop.
  void removeSelectedItems();
  void removeLastColumn();
  // The tree offers no menu actions: adds nothing and answers null.
  static QAction* SetMenuItem(QMenu* menu, char const* text, char const* menuText, QKeySequence accel,
                              QObject* parent, char const* image);

  // ---- Folders created and loaded ----
  // Empties the tree, asks the owner to fill it (QtLoaditemsRequest) and selects the folder of the
  // current path again, or the first folder when it is gone.
  void invalidate();
  // A new folder named "New Folder" (or "New Folder (n)" beside one of that name) in the current folder,
  // or at the top level when there is none and `inSelectedOnly` is false; reported, then opened for
  // renaming.
  void addNewItem(QPixmap& pixmap, bool inSelectedOnly);

  // ---- Drag paths ----
  // Empties the list, then adds the path of every selected row (prefixed); true when any.
  bool getPathOfSelected(QStringList& list, char const* prefix) const;
  void addPath(char const* name, char const* prefix);
  void clearPathList();

signals:
  void QtDeletePressed();
  void QtSelectionChanged(QString const& iPath);
  void QtItemRenamed(QString const& iOldName, QString const& iNewName);
  void QtLoaditemsRequest(QWidget* iList, char const* iPath, bool iReadOnly);
  void QtAddItemRequest(QString const& iNewItem);
  void QtItemDropped(QString const& iOldPath, QString const& iNewPath, int iDropAction, bool iInternal);
  void QtListViewRepainted();
  void QtValidateCreateNewFolder(bool* iCanCreate);

protected slots:
  // Opens the folder under a drag once the cursor has rested on it.
  virtual void openFolder();
  virtual void selChanged(LegacyListViewItem* iItem);
  virtual void itemRenameComplete(LegacyListViewItem* iItem, int iCol, QString const& iName);

protected:
  QString fullPath(LegacyListViewItem const* item) const;

  bool eventFilter(QObject* object, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contentsMousePressEvent(QMouseEvent* event) override;
  void contentsMouseReleaseEvent(QMouseEvent* event) override;
  void contentsMouseMoveEvent(QMouseEvent* event) override;
  void contentsDragEnterEvent(QDragEnterEvent* event) override;
  void contentsDragMoveEvent(QDragMoveEvent* event) override;
  void contentsDragLeaveEvent(QDragLeaveEvent* event) override;
  void contentsDropEvent(QDropEvent* event) override;

private:
  // A dragged path: the base path (when there is one), "~" and the folder's path.
  QString externalPath(QString const& path) const;
  // The entries of a drag's data, each with whether it came from a folder tree; empty when the data
  // carries neither folder paths nor URLs.
  static QList<QPair<QString, bool>> droppedEntries(QMimeData const* data);
  static bool canDecode(QMimeData const* data);

  QTimer* m_openTimer;
  bool m_canDrag = false;
  bool m_canDrop = false;
  bool m_catchPaint = false;
  QString m_path;
  QString m_itemName;
  LegacyItemRef m_dropTarget;
  bool m_dropped = false;
  QString m_pathExternal;
  bool m_mousePressed = false;
  bool m_adding = false;
  QBitArray m_noDuplicate;
  LegacyItemRef m_currentFolder;
  QStringList m_pathList;
  QPoint m_pressPosition;
  bool m_selectDropItem = false;
};
