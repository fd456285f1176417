#pragma once
#include "controls/QtListView.h"
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QPixmap>

class SmartCheckListItem;
class SmartListViewItem;
class SmartObject;
class XStringList;

// The list view whose rows are persistent objects (SmartListViewItem rows, or SmartCheckListItem
// rows for the check-list operations): a row per object shows in each column the object's value
// named after the column's title without blanks and "/" (a column "Due Date" shows the value
// "DueDate"). Rows are found by object, by object name, by value and by identifier; the rows that
// are selected, open and current are reported and restored by identifier; the selected or checked
// objects are gathered into a collection object.
//
// Rows are the items in display order (children of closed items are not rows), except where a walk
// of the whole tree is said. Finders answer null, and never throw, when nothing is found; they give
// a row as a SmartListViewItem, so a row of another kind that matches counts as found but is given
// as null.
class SmartListView : public QtListView
{
public:
  // The identifier of a row: its view path (the column-0 texts from its top-level ancestor down to
  // it, each followed by a line feed), its object's name, or its object's path. Names of rows
  // without object, or of plain items, are empty.
  enum ItemID
  {
    kItemPath = 0,
    kSmartName = 1,
    kSmartPath = 2
  };
  // The value under which getSelectedCollection records a row's view path.
  static char const* const kLocation;

  explicit SmartListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~SmartListView() override;

  // ---- Rows ----
  // A row without text or object, first among the top-level rows or after the view's last item.
  SmartListViewItem* addFirst(char const* unused = nullptr);
  SmartListViewItem* addLast(char const* unused = nullptr);
  // A new first top-level row for the object, showing its values; null for a view without columns.
  SmartListViewItem* addToList(xcptref<SmartObject> object);
  // The same, with the picture in the column shown first.
  SmartListViewItem* addToList(xcptref<SmartObject> object, QPixmap const& pixmap);
  // Empties the view and adds a row for each child of the parent (with the picture unless it is
  // null); each row goes first, so an unsorted view shows them in reverse order.
  void copyFromToList(xcptref<SmartObject> parent, QPixmap const& pixmap);
  // Takes out and deletes every top-level row.
  void clear() override;
  // Puts the object in the place of the child row (of `parent`, or of the view for null) whose
  // object has the same name, and of that object in the database.
  void updateChildWithSmartObject(xcptref<SmartObject> object, SmartListViewItem* parent);
  // Empties the view, shows the one row "syncing with server..." and disables the view; whoever
  // fills it again enables it.
  void showSyncingWithServer();
  bool isSyncingWithServer() const;

  // ---- Finding rows ----
  // The first row whose object is that very object.
  SmartListViewItem* getItemWithSmartObject(xcptref<SmartObject> object) const;
  // Over the whole tree, depth first: the first row whose object has that name, or whose value
  // under key (dflt when it has none) is that text; rows without object are passed over.
  SmartListViewItem* getItemWithSmartName(char const* name) const;
  SmartListViewItem* getItemWithSmartValue(char const* key, char const* value, char const* dflt) const;
  // The first direct child (top-level row for a null parent) whose object has the name; null for an
  // empty name. A child without object raises the object model's null-reference exception.
  SmartListViewItem* findChildWithSmartName(XString const& name, SmartListViewItem* parent) const;
  // Selects and shows the next row, below the lowest selected row (forward) or above the highest
  // (backward), that holds the text in any column, matched as Unicode text (accents included,
  // letter case as matchCase says); false, the selection kept, when there is none.
  bool find(char const* text, bool forward, bool matchCase);
  // Whether any row holds the text, matched as find matches it.
  bool holds(char const* text, bool matchCase) const;

  // ---- Identifiers, paths and objects ----
  void getItemPath(LegacyListViewItem* row, XStringList& texts) const;
  // The column-0 texts from the top level down, each followed by the separator (-1: none).
  XString getItemPath(LegacyListViewItem* row, int separator) const;
  XString getCurrentItemsID() const;
  XString getCurrentItemsPath() const;
  XString getCurrentName() const;
  XString getCurrentSmartPath() const;
  xcptref<SmartObject> getCurrentObjectRef() const;
  xcptref<SmartObject> getSelectedObjectRef() const;
  // The names of the first selected row's object and its ancestors, from the root down.
  SmartPath getSelectedObjectPath() const;
  XString getSelectedPath(int separator) const;

  // ---- Selection, current row and open rows, by identifier ----
  void getSelectedItemIDs(XStringList& ids) const;
  void getSelectedItemPaths(XStringList& ids) const;
  void getSelectedNames(XStringList& ids) const;
  void getSelectedSmartPaths(XStringList& ids) const;
  void getOpenItemIDs(XStringList& ids) const;
  // Opens every row with one of the identifiers and closes the others; nothing for an empty list.
  void openItemsWithIDs(XStringList const& ids);
  // Selects the rows with one of the identifiers (others keep their state), showing each when
  // `show`; the first of them.
  SmartListViewItem* selectItemsWithIDs(XStringList const& ids, bool show);
  SmartListViewItem* selectItemsWithPaths(XStringList const& ids, bool show);
  SmartListViewItem* selectItemsWithSmartNames(XStringList const& ids, bool show);
  SmartListViewItem* selectItemsWithSmartPaths(XStringList const& ids, bool show);
  // Makes the first row with the identifier current.
  SmartListViewItem* setItemWithIDasCurrent(char const* id);
  SmartListViewItem* setItemWithPathAsCurrent(char const* id);
  SmartListViewItem* setItemWithSmartNameAsCurrent(char const* id);
  SmartListViewItem* setItemWithSmartPathAsCurrent(char const* id);
  void openAllItems();
  // Selects and shows the row found by its column-0 texts from the top level down, the path split
  // at the separator.
  SmartListViewItem* setSelectedPath(char const* path, char separator);

  // ---- Collections and check lists ----
  // Adds each selected row's object (or a deep copy) to the collection under its name; with
  // withLocation it gets the value "Location": the row's view path.
  void getSelectedCollection(xcptref<SmartObject> collection, bool copies, bool withLocation);
  // Adds the object of every row that is on to the collection under its name.
  void getCheckedCollection(xcptref<SmartObject> collection);
  // Switches on every row whose object's name is in the list; the first of them.
  SmartCheckListItem* checkItemsWithSmartNames(XStringList& names);
  void uncheckAllBut(SmartCheckListItem* keep);

  // True when the cell holds a number (or nothing); otherwise warns, resets the cell to resetText
  // (unless null) and opens it for renaming.
  static bool AssureItemIsFloat(LegacyListViewItem* item, unsigned long column, char const* resetText);
  // Warns with the caption and text, then, where the row is still there after the box (whose
  // event loop may draw the list again), resets the cell to resetText (unless null) and opens it
  // for renaming.
  static void RefuseEntry(LegacyListViewItem* item, int column, QString const& caption, QString const& text,
                          char const* resetText);
  // The picture with the top-left 16 by 16 pixels of "shared.png" drawn over its corner.
  static QPixmap GetSharedPixmap(QPixmap const& pixmap);

  // The object of a row of either kind; null for other items.
  static xcptref<SmartObject> ObjectOf(LegacyListViewItem const* row);
  // The name of the object; a null object raises the object model's null-reference exception.
  static XString NameOf(xcptref<SmartObject> const& object);
  // The name of the row's object, read without making it; empty for a row without one.
  static XString NameOfRow(LegacyListViewItem const* row);
  // The row as the finders give it: a SmartListViewItem, else null.
  static SmartListViewItem* AsSmartRow(LegacyListViewItem* row);
  // The column's title without blanks and "/": the name of the value a row shows in it.
  XString getSafeColumnTitle(unsigned char column) const;

protected:
  void setDataForItem(SmartListViewItem* row, xcptref<SmartObject> object);
  void setDataForItem(SmartCheckListItem* row, xcptref<SmartObject> object);
  XString getValue(xcptref<SmartObject> object, char const* key) const;
  static void getSafeValue(XString& text);

  XString getItemsID(LegacyListViewItem* row, ItemID kind) const;
  XString getCurrentItemsName(ItemID kind) const;
  void getSelectedItems(XStringList& ids, ItemID kind) const;
  void getOpenItems(XStringList& ids, ItemID kind) const;
  void openItemsNamed(XStringList const& ids, ItemID kind);
  SmartListViewItem* selectItemsNamed(XStringList const& ids, ItemID kind, bool show);
  SmartListViewItem* setCurrentItemNamed(char const* id, ItemID kind);

  // Empties ids and appends the non-empty identifiers of the rows that pass the test.
  void getItemIDsWhere(XStringList& ids, ItemID kind, bool (LegacyListViewItem::*test)() const) const;
  // The first row; the next ones are reached with itemBelow.
  LegacyListViewItem* firstRow() const;
  // Whether any column of the row holds the text, as find matches it.
  bool rowHolds(LegacyListViewItem* row, char const* text, bool matchCase) const;

  // The kind of identifier of the operations named "ID"; subclasses choose theirs.
  ItemID itemIDkind = kItemPath;
};
