#pragma once
// DuviZoviDlg: the time slips of one task or project, the notes of the action "time slip" in
// the item's notes container, one row each, the new-entry row last. Entries are added through
// the "Record Time Spent" dialog or typed into the list (hours, then comments), edited in place,
// opened in that dialog and deleted; every change is made at once in the local store, and OK
// sends the task or project with its notes to the workflow centre.
#include "workflow/inbox/DuviZoviDlgBase.h"

#ifndef Q_MOC_RUN
#include "workflow/inbox/TimeEntryCommands.h"

#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

class SmartListViewItem;
class VedureraZeraruvInbox;

// Declares no slots of its own: it answers to its form's meta-object.
class DuviZoviDlg : public DuviZoviDlgBase
{
public:
  static char const* const kHelpTopic;

  // The task (WorkflowTask) or project (WorkflowProject) whose time slips are shown.
  DuviZoviDlg(xcptref<SmartObject> item, VedureraZeraruvInbox& inbox);
  ~DuviZoviDlg() override;

  // The time slips of a loaded task, run modally: the inbox's "Record Time Spent".
  static void OpenTimeSlips(xcptref<SmartObject> item, VedureraZeraruvInbox& inbox);

  // The item's notes container, made when it is missing.
  xcptref<SmartObject> getNotes();
  void copyToList(xcptref<SmartObject> notes, NoteListView* list);
  void enableWidgets();
  void initialize();
  // A time slip under the notes from the new-entry row's cells.
  xcptref<SmartObject> makeNoteItem(SmartListViewItem* row);

  TimeEntryCommands& commands() { return mCommands; }

  void DuviZoviOKclicked() override;
  void NewTimeSpentClicked() override;
  void DeleteTimeSpentClicked() override;
  void TimeSpentHelpClicked() override;
  void DuviZoviDetailsClicked() override;
  void DuviZoviListViewItemRenamed(LegacyListViewItem* item, int column, QString const& text) override;
  void DuviZoviListViewSelectionChanged() override;
  void DuviZoviListViewSpacePressed(LegacyListViewItem* item) override;
  void DuviZoviListViewClicked(LegacyListViewItem* item) override;
  void DuviZoviListViewContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column) override;

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  bool isProject() const;
  // Sends the item to the workflow centre; false when the member declines to overwrite another
  // member's change.
  bool sendItem();

  VedureraZeraruvInbox* mInbox;
  XString mPreviousTimeText;
  xcptref<SmartObject> mItem;
  TimeEntryCommands mCommands;
};
