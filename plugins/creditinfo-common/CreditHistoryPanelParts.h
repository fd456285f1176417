#pragma once
// What the two firms' history panels do alike with the entries of a credit-repair record and the
// rows of their table: loading, adding, copying, deleting and pasting entries through the
// clipboard as comma-separated rows, the status notes, the copy that is saved, and the toolbar's
// states.
#include "objects/model/xcptref.h"
#include "plugins/creditinfo-common/CreditHistoryFormParts.h"
#include "utility/XString.h"

#include <functional>

class CreditHistoryListView;
class CreditHistoryListViewItem;
class SmartObject;

namespace CreditHistoryPanelParts
{
using RowMaker = std::function<CreditHistoryListViewItem*(xcptref<SmartObject>)>;
using RowExport = XString (*)(xcptref<SmartObject>);
using RowImport = xcptref<SmartObject> (*)(char const*);

// Empties the table, makes `entries` the container (a new empty one for null) and adds a row for
// each of its children in the object model's order. The table is silent meanwhile (a signal per row
// would make a load of many rows take the square of their number); selectionChanged runs once
// after when a selection was lost.
void load(CreditHistoryListView* table, xcptref<SmartObject>& entries, xcptref<SmartObject> container,
          RowMaker const& addItemFor, std::function<void()> const& selectionChanged);
// Adds the entry to the container under the next number ("%08ld" of the count plus one), or a
// unique name near it.
void addToContainer(xcptref<SmartObject> const& entries, xcptref<SmartObject> entry);
// A new entry reported today.
xcptref<SmartObject> newEntry(char const* reportedDateKey);
// Puts the selected rows' entries on the clipboard, each row followed by a line feed, in table
// order; an empty text when none is selected.
void copySelected(CreditHistoryListView const* table, RowExport exportRow, unsigned long& count);
// Removes the selected rows and their entries.
void deleteSelected(CreditHistoryListView* table, xcptref<SmartObject> const& entries, unsigned long& count);
// Adds an entry for every line of the clipboard's text (an empty line between rows gives an entry
// without values), selects the new rows and, when there is only one, opens its bureau cell. The
// table is silent meanwhile; selectionChanged runs once after, when anything was pasted.
void paste(CreditHistoryListView* table, RowImport importRow, RowMaker const& addEntry, int bureauColumn,
           unsigned long& count, std::function<void()> const& selectionChanged);
// "1 entry copied", "3 entries pasted" in the main window's status bar.
XString entriesNote(unsigned long count, char const* verb);
void showEntriesNote(unsigned long count, char const* verb);
// A deep copy of the container with its entries; null for a null or empty one.
xcptref<SmartObject> cloneEntries(xcptref<SmartObject> const& entries);
// New Entry enabled; delete, copy and cut with a selection; paste with a text on the clipboard.
void updateActions(CreditHistoryListView const* table, CreditHistoryFormParts::EditActions const& actions);
} // namespace CreditHistoryPanelParts
