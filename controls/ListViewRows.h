#pragma once
#include "controls/LegacyListView.h"

// The lookups and selection operations that the system's list views and folder trees share.
//
// A row is an item as reached from the first item through itemBelow (children of closed items are not
// rows); positions count rows from 0.
class ListViewRows
{
public:
  // Calls visit(row, position) for the rows in display order, for as long as it answers true.
  template <typename Visit>
  static void ForEach(LegacyListView const& view, Visit visit)
  {
    LegacyListViewItem* row = view.firstChild();
    while (row && !row->isVisible())
      row = row->nextSibling();
    for (int position = 0; row; row = row->itemBelow(), ++position)
      if (!visit(row, position))
        return;
  }

  // A folder's path: the column-0 texts of the item and its ancestors from the top level down, joined
  // with "~".
  static QString PathOf(LegacyListViewItem const* item);
  // The last top-level item (the one after which a new last item goes), or null.
  static LegacyListViewItem* LastTopLevel(LegacyListView const& view);
  static unsigned long Count(LegacyListView const& view);
  static unsigned long SelectedCount(LegacyListView const& view);
  // The selected rows that a walk meets (shown, in open branches), in no set order, found without
  // a walk of every row.
  static QList<LegacyListViewItem*> Selected(LegacyListView const& view);
  static LegacyListViewItem* FirstSelected(LegacyListView const& view);
  // The position of the first selected row, or -1.
  static int FirstSelectedPosition(LegacyListView const& view);
  // The first row for a negative index, null past the end.
  static LegacyListViewItem* At(LegacyListView const& view, int index);
  // The position of the first row of that text in the column, or -1.
  static int FirstWithText(LegacyListView const& view, QString const& text, int column);
  // Deselects every row but `keep`, without signals.
  static void UnselectAllBut(LegacyListView const& view, LegacyListViewItem* keep);
  // Takes every selected row (with its branch) out; the rows are deleted once control is back in the
  // event loop.
  static void RemoveSelected(LegacyListView& view);
  // The first direct child of `parent` of that text in the column; null for a null parent.
  static LegacyListViewItem* ChildWithText(LegacyListViewItem const* parent, QString const& text, int column);
  // The lowest column whose header contains the text (-1 when none); a signed byte, so columns past 127
  // cannot be named.
  static signed char ColumnWithText(LegacyListView const& view, QString const& text, bool exact);
  // Through the view's removeColumn, so that an override sees every removal.
  static void RemoveLastColumn(LegacyListView& view);
  // Removes columns from the right until the one titled `text` (or one without title) is last.
  static void RemoveColumnsAfter(LegacyListView& view, QString const& text);
};
