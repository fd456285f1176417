#pragma once
#include "controls/QtListViewItem.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class SmartListView;
class SmartObject;
class XStringList;

// The row of an object-bound list view: it holds a counted reference to the persistent object it
// shows. A row that the user cancels while naming it can remove itself with its object, a row can
// be switched to another object that takes the old one's place under the old one's parent, and a
// row can tell whether a name is free among its siblings.
//
// Renames change only the row's text: the window that owns the view stores a new name in its
// handler of the view's itemRenamed signal.
class SmartListViewItem : public QtListViewItem
{
public:
  // rtti() of every such row (plain items give 0, check items 1).
  static constexpr int32_t kRTTIid = 0x67144450;

  // A top-level row, first among them; a child row, first among its siblings; a top-level or child
  // row after `after` (first when it is null).
  explicit SmartListViewItem(SmartListView* view);
  explicit SmartListViewItem(SmartListViewItem* parent);
  SmartListViewItem(SmartListView* view, SmartListViewItem* after);
  SmartListViewItem(SmartListViewItem* parent, LegacyListViewItem* after);
  ~SmartListViewItem() override;

  // The row's object, null when it has none. Rows that show a record kept elsewhere make it of
  // that record when asked.
  virtual xcptref<SmartObject> getObjectRef() const;
  // The name of the row's object (without making it); empty when the row has none.
  virtual XString getSmartName() const;
  // Whether an object is bound to the row (without taking a reference to it).
  bool hasBoundObject() const { return bool(object); }
  // Binds the row to the object (null: to none), releasing the previous one.
  void setObjectRef(xcptref<SmartObject> object);
  // A rename of this column that is cancelled removes the row and its object (-1: none).
  void setDeleteOnCancel(int column);

  // Deletes the row's object from its parent, then takes the row out of its view; the row is
  // deleted once control is back in the event loop unless it is put into a view again. A failure
  // of the object model leaves the row where it was. Nothing for null.
  static void RemoveItem(SmartListViewItem* item);
  // Binds the row to `object`, which takes the old object's place under the old one's parent: under
  // its own name, or the old one's when it has none. The row's texts stay as they are.
  static void UpdateItem(SmartListViewItem* item, xcptref<SmartObject> object);

  // The next item of a depth-first walk of the whole tree (closed branches included), null at the
  // end; for any item.
  LegacyListViewItem* findNextItem() const;
  static LegacyListViewItem* NextInTree(LegacyListViewItem const* item);
  LegacyListViewItem* getLastChild() const;
  // The ancestor at that depth (0: top level), the row itself when it is at that depth and
  // includeSelf is true, else null.
  LegacyListViewItem* getParentAtDepth(unsigned char depth, bool includeSelf);
  // Texts compare exactly, letter case included; names are UTF-8.
  LegacyListViewItem* getChildItemWithName(char const* name, unsigned char column) const;
  // Appends the children's texts in that column, in child order.
  void getChildItemNames(XStringList& names, unsigned char column) const;
  // False when a sibling shows the same text in that column.
  bool isItemNameUnique(unsigned char column) const;
  // False when a child shows that text in that column.
  bool willChildNameBeUnique(char const* name, unsigned char column) const;

  int rtti() const override;

protected:
  // Accepting marks the row, so that a cancellation that reaches it meanwhile leaves it.
  void okRename(int column) override;
  void cancelRename(int column) override;

  // A byte of whoever set it, cleared when the row removes itself after a cancelled rename.
  uint8_t* cancelFlag = nullptr;
  int32_t deleteOnCancel = -1;
  bool accepting = false;

private:
  xcptref<SmartObject> object;
};

// A row whose acceptance of a rename does not protect it: a cancellation that reaches it while the
// rename is being accepted removes it as any other does.
class TempSmartListViewItem : public SmartListViewItem
{
public:
  using SmartListViewItem::SmartListViewItem;
  ~TempSmartListViewItem() override;

protected:
  void okRename(int column) override;
};
