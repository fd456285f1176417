#pragma once
// What the time slip and time sheet dialogs do alike with their list of time entries: the
// commands "New Entry", "View Details" and "Delete Entry" as actions of the dialog, the context
// menu that holds them (made on first use), the row commands enabled only for a real entry, the
// keys of the list, and the deletion of the selected entries from their notes.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QPoint>

#include <cstdint>
#include <functional>

class LegacyListViewItem;
class NoteListView;
class PTime;
class QAction;
class QDialog;
class QKeyEvent;
class QMenu;
class QPushButton;
class SmartListViewItem;
class SmartManager;
class SmartObject;
class VedureraZeraruvInbox;

class TimeEntryCommands
{
public:
  TimeEntryCommands(QDialog* dialog, std::function<void()> newEntry, std::function<void()> details,
                    std::function<void()> remove);
  ~TimeEntryCommands();
  TimeEntryCommands(TimeEntryCommands const&) = delete;
  TimeEntryCommands& operator=(TimeEntryCommands const&) = delete;

  QAction* newAction() const { return mNewAction; }
  QAction* detailsAction() const { return mDetailsAction; }
  QAction* deleteAction() const { return mDeleteAction; }

  // The three commands at that point, in a menu of that name.
  void popup(char const* menuName, QPoint const& at);
  // Details and Delete (buttons and actions) work exactly while a row other than the new-entry
  // row, whose object has that name, is selected.
  void enable(NoteListView* list, char const* entryName, QPushButton* details, QPushButton* remove);

  // The text that a refused time puts back into a "Time Spent" cell: the cell's own when it is a
  // number, else "0.00" (a placeholder would be refused again).
  static XString TimeTextToRestore(LegacyListViewItem* row, int column);
  // That text of the selected row; empty without a selection.
  static XString SelectedTimeText(NoteListView* list);
  // Escape rejects, Return and Enter click the list's current row, every other key goes on to the
  // parent.
  static void HandleKey(QDialog* dialog, NoteListView* list, QKeyEvent* e,
                        std::function<void(LegacyListViewItem*)> const& click);
  // Deletes from notes each child named as a selected row's object; rows without one (the
  // new-entry row) are passed over. Whether any was deleted.
  static bool DeleteSelected(NoteListView* list, xcptref<SmartObject> notes, SmartManager& db);
  // An edit of a row's cell, as both lists take it: hours are checked (a refused time puts
  // `previous` back and opens the cell again) and comments taken unless left as they were, into
  // the row's note; an edit of the new-entry row (whose object has entryName) is made into a note
  // by makeNote instead. The row is shown again from its note, a new-entry row follows a new
  // note, the total is shown and the note's row is selected. The note, null when the time was
  // refused.
  static xcptref<SmartObject> TakeCellEdit(NoteListView* list, LegacyListViewItem* item, int column,
                                           char const* previous, char const* entryName, VedureraZeraruvInbox& inbox,
                                           std::function<xcptref<SmartObject>(SmartListViewItem*)> const& makeNote);
  // A note of the action and type made from the new-entry row's comments and hours (a time that
  // is no number counts as none), dated date and added by the inbox's member, linked under notes
  // by the time of its making.
  static xcptref<SmartObject> MakeNote(NoteListView* list, SmartListViewItem* row, xcptref<SmartObject> notes,
                                       uint8_t action, uint8_t type, PTime const& date, VedureraZeraruvInbox& inbox);
  // The first column whose title holds the text (the time column's title also shows the total).
  static int ColumnOf(NoteListView* list, char const* title);
  // Shows the total of the list's times in the time column's title, which the column is made as
  // wide as.
  static void ShowTotal(NoteListView* list);
  // Opens the cell of the note's row for editing once the list has laid out the texts just
  // shown, so that the editor lies over the cell as it is then.
  static void EditCellSoon(NoteListView* list, XString const& noteName, int column);
  // Selects the row of the note of that name and makes it current.
  static void SelectNote(NoteListView* list, XString const& name);

private:
  QAction* mNewAction;
  QAction* mDetailsAction;
  QAction* mDeleteAction;
  QMenu* mPopupMenu = nullptr;
  QDialog* mDialog;
};
