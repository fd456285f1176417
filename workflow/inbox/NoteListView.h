#pragma once
// The list of the progress notes of a task, a project, a task's time slips or a day's time sheet:
// one row per note under a notes object, what each column shows chosen by its title alone. Static
// helpers give other windows a note's action and date texts, the HTML of selected notes for a
// read-only pane, and the time-spent dialog followed by the refresh of the list.
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "workflowdata/model/ProgressNote.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <functional>

class NoteListView;
class PTime;
class QDialog;
class QTextEdit;
class VedureraZeraruvInbox;

class NoteListViewItem : public SmartListViewItem
{
public:
  explicit NoteListViewItem(SmartListView* list);
  explicit NoteListViewItem(NoteListViewItem* parent);
  NoteListViewItem(SmartListView* list, NoteListViewItem* after);

protected:
  QString key(int column, bool ascending) const override;
  // The key of the "Date" column: the note's date as fourteen digits ("0" without one).
  static bool GetSortStr(NoteListView* list, XString& key, xcptref<SmartObject> note, int column);
};

class NoteListView : public SmartListView
{
public:
  static char const* const kComments;
  static char const* const kSelectionInstructions;
  static char const* const kTimeSheetEntry;
  static char const* const kDuviZoviTimeEntry;
  static char const* const kTimeSpentColumn;

  // What the time-spent dialog is opened on: a new note under `notes` (of `action`, or for `day`
  // when one is given), or the existing `note`.
  struct TimeSpentRequest
  {
    xcptref<SmartObject> notes;
    xcptref<ProgressNote> note;
    VedureraZeraruvInbox* inbox = nullptr;
    ProgressNote::Action action = ProgressNote::kTimeRecorded;
    PTime const* day = nullptr;
    bool existingNote = false;
    char const* caption = nullptr;
  };
  // Makes the time-spent dialog (unshown, deleted by the caller) in place of the TimeSpentDlg that
  // is made without one; an empty factory brings the TimeSpentDlg back.
  using TimeSpentDialogFactory = std::function<QDialog*(TimeSpentRequest const&)>;
  static void SetTimeSpentDialogFactory(TimeSpentDialogFactory factory);
  // The factory's dialog, else the TimeSpentDlg for the request; null without an inbox.
  static QDialog* MakeTimeSpentDialog(TimeSpentRequest const& request);

  NoteListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~NoteListView() override;

  // Refills the list with the notes under `notes` of that action (-1: all), then the total.
  static void CopyFromToList(xcptref<SmartObject> notes, NoteListView* list, VedureraZeraruvInbox& inbox,
                             signed char action);
  NoteListViewItem* addToList(xcptref<SmartObject> note, double& totalMinutes, VedureraZeraruvInbox& inbox,
                              NoteListViewItem* after);
  void copyFromToItem(xcptref<SmartObject> note, NoteListViewItem* row, VedureraZeraruvInbox& inbox);
  XString getValue(xcptref<SmartObject> note, char const* key, VedureraZeraruvInbox& inbox);
  XString getCommentText(xcptref<SmartObject> note, char const* key);
  XString getParentName(xcptref<SmartObject> note);
  XString getTimeSpent(xcptref<SmartObject> note);
  static XString GetActionText(VedureraZeraruvInbox& inbox, xcptref<SmartObject> note, bool withAuthor);
  static XString GetDateTime(xcptref<SmartObject> note, VedureraZeraruvInbox& inbox);
  // The image of a note action.
  static char const* NoteIconName(unsigned action);
  void setNoteIcon(xcptref<SmartObject> note, NoteListViewItem* row);
  void setProjectTaskIcon(xcptref<SmartObject> note, NoteListViewItem* row, unsigned char column);
  static void ShowTotalTimeSpent(NoteListView* list);
  static void ShowTotalTimeSpent(NoteListView* list, double totalMinutes);
  static void AddNewNoteItem(NoteListView* list);
  // The most hours one entry typed into a list may record.
  static constexpr double kMostHoursPerEntry = 100;
  // The minutes of a cell that holds decimal hours (an empty cell holds none). A text that is no
  // number, or lies below 0 or above kMostHoursPerEntry, gets a box, the previous text back and the
  // cell open again; false then.
  static bool ReadHoursCell(LegacyListViewItem* row, int column, char const* previous, double& minutes);
  // The minutes of a cell's decimal hours, 0 for a text that is no number.
  static double MinutesInCell(LegacyListViewItem* row, int column);
  // The comments typed into a cell as a note keeps them: UTF-8 rich text, nothing for the
  // placeholders of the new-entry row and of a note without comments.
  static XString CommentsFromCell(LegacyListViewItem* row, int column);
  // Whether the cell holds other text than the preview of the note's comments, which an edit
  // left as it was must not replace.
  bool isCommentEdited(xcptref<SmartObject> note, LegacyListViewItem* row, int column);
  static void SelectNotes(NoteListView* list, QTextEdit* pane, VedureraZeraruvInbox& inbox);
  static void AddToDisplayStr(NoteListView* list, XString& html, NoteListViewItem* row, VedureraZeraruvInbox& inbox);
  static void AddToDisplayStr(xcptref<ProgressNote> note, XString& html, VedureraZeraruvInbox& inbox,
                              bool withAction);
  // The comments as pane HTML: links other than item links and http(s) links are dropped.
  static XString SafeCommentsHTML(XString const& comments);
  // An item link of ours or a web page (http, https).
  static bool IsAllowedLink(QString const& address);
  static bool NewNote(xcptref<SmartObject> notes, NoteListView* list, VedureraZeraruvInbox& inbox,
                      ProgressNote::Action action, signed char filter, bool refresh, char const* caption,
                      bool notesOnly);
  static bool NewNote(xcptref<SmartObject> notes, NoteListView* list, VedureraZeraruvInbox& inbox, PTime& date,
                      signed char filter);
  static bool ViewNote(xcptref<SmartObject> notes, xcptref<ProgressNote> note, NoteListView* list,
                       VedureraZeraruvInbox& inbox, ProgressNote::Action action);
  static bool ViewNote(xcptref<SmartObject> notes, xcptref<ProgressNote> note, NoteListView* list,
                       VedureraZeraruvInbox& inbox, PTime& date);

private:
  // Runs the dialog modally; whether it was accepted. Not accepted when no dialog can be made.
  static bool RunTimeSpentDialog(TimeSpentRequest const& request, bool notesOnly);
};
