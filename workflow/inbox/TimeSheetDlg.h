#pragma once
// TimeSheetDlg: the member's time sheet of one day, fetched from the workflow centre: every note
// of the day's sheet, one row each, the new-entry row last. Entries are added through the
// "Record Time Spent" dialog or typed into the list (comments, hours, then the project or task
// from a chooser beside the row), edited in place, opened in that dialog and deleted.
//
// A sheet is sent back only when it was changed since it was fetched: a changed sheet is kept
// among the unsent sheets, under its day (YYYYMMDD), when the day changes or OK is pressed, and
// every unsent sheet is then sent before another day is fetched. A sheet whose sending fails
// stays unsent, is shown again when its day is, and goes with the next change of day or OK;
// Cancel sends nothing.
#include "workflow/inbox/TimeSheetDlgBase.h"

#ifndef Q_MOC_RUN
#include "workflow/inbox/TimeEntryCommands.h"

#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#endif

#include <QPoint>

class SmartListViewItem;
class VedureraZeraruvInbox;

// Declares no slots of its own: it answers to its form's meta-object.
class TimeSheetDlg : public TimeSheetDlgBase
{
public:
  static char const* const kHelpTopic;

  // Fetches the sheet of the day shown (today); a failed fetch throws.
  explicit TimeSheetDlg(VedureraZeraruvInbox& inbox);
  ~TimeSheetDlg() override;

  // Today's sheet, run modally; a sheet that cannot be fetched gets a box instead.
  static void OpenTimeSheet(VedureraZeraruvInbox& inbox);

  // The key of a day: its date written YYYYMMDD.
  static XString DayKey(PTime const& day);

  void copyToList(NoteListView* list);
  void enableWidgets();
  // The day shown in the date field, at midnight.
  void getDate(PTime& day);
  // The day's sheet from the workflow centre, named by the day's key; throws when it fails.
  xcptref<SmartObject> getTimeSheetFrom(PTime& day);
  // The unsent copy of the day, made (empty) when there is none.
  xcptref<SmartObject> getFromCollection(PTime& day);
  // Where the project and task chooser of the row goes: over its cell beside the hours.
  QPoint getProjectTaskSelectCoords(LegacyListViewItem* row);
  void initialize();
  void loadTimeSheet(bool fetch);
  xcptref<SmartObject> makeNoteItem(SmartListViewItem* row);
  // Keeps a copy of a changed sheet on display among the unsent sheets.
  void saveToCollection();
  // Sends every unsent sheet; those that fail stay, and a box names their days. Whether all went.
  bool saveToServer();
  void setTitleBar();

  xcptref<SmartObject> sheet() const { return mSheet; }
  xcptref<SmartObject> unsentSheets() const { return mUnsentSheets; }
  bool isChanged() const { return mChanged; }
  TimeEntryCommands& commands() { return mCommands; }

  void TimeSheetDetailsClicked() override;
  void NewTimeSpentClicked() override;
  void TimeSheetOKclicked() override;
  void TimeSheetDateValueChanged(QDate const& date) override;
  void TimeSheetDeleteClicked() override;
  void TimeSheetListItemRenamed(LegacyListViewItem* item, int column, QString const& text) override;
  void TimeSheetListSelectionChanged() override;
  void TimeSheetListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column) override;
  void TimeSheetListClicked(LegacyListViewItem* item) override;
  void TimeSheetListSpacePressed(LegacyListViewItem* item) override;
  void onHelpButtonClicked() override;

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  // Shows the date of the sheet on display again, without a change of day.
  void showSheetDay();
  // The project or task of the note, chosen beside its row until the chooser is accepted.
  void chooseProjectOrTask(LegacyListViewItem* row, xcptref<SmartObject> note);

  xcptref<SmartObject> mUnsentSheets;
  PTime mSheetDay;
  VedureraZeraruvInbox* mInbox;
  XString mPreviousTimeText;
  xcptref<SmartObject> mSheet;
  // Whether the sheet on display differs from its last fetched or kept copy.
  bool mChanged = false;
  TimeEntryCommands mCommands;
};
