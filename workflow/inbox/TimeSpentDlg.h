#pragma once
// TimeSpentDlg: the modal "Record Time Spent" dialog that makes or edits one progress note with
// the time it records: a note or time slip of one task or project, a time-sheet entry on a day
// for which the member picks the task or project, or any of these again afterwards. Only OK
// writes, all at once; a new note is linked under its notes container by the fourteen-digit time
// of its making. While the work timer runs, a new note preselects the timer's range.
//
// The statics convert between a note's time (minutes, and a start time for a range) and a pair
// of radio buttons with hours and minutes fields and start and end fields; other windows use them
// with widgets of their own.
#include "workflow/inbox/TimeSpentDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "workflowdata/model/ProgressNote.h"
#endif

#include <QIntValidator>

class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QtButtonGroup;
class RovivevuRichTextEditorPanel;
class TaskComboBox;
class VedureraZeraruvInbox;

class TimeSpentDlg : public TimeSpentDlgBase
{
  Q_OBJECT

public:
  static constexpr int kErrorEvent = 1000;
  static constexpr int kRelatedItemsLocationEvent = 1028;
  static char const* const kHelpTopic;
  // Room for a few lines of the note below the editor's tool bars.
  static constexpr int kNoteEditorHeight = 140;

  // A new note under notes.
  TimeSpentDlg(xcptref<SmartObject> notes, VedureraZeraruvInbox& inbox, ProgressNote::Action action,
               char const* caption);
  // The note again; the flag has no effect.
  TimeSpentDlg(xcptref<ProgressNote> note, VedureraZeraruvInbox& inbox, bool unused, ProgressNote::Action action,
               char const* caption);
  // A new time-sheet entry under notes on that day, for a task or project chosen from a list.
  TimeSpentDlg(xcptref<SmartObject> notes, VedureraZeraruvInbox& inbox, PTime const& day, char const* caption);
  // A time-sheet entry again; the flag has no effect.
  TimeSpentDlg(xcptref<ProgressNote> note, VedureraZeraruvInbox& inbox, PTime const& day, bool unused,
               char const* caption);
  ~TimeSpentDlg() override;

  // Shows the note's time in the widgets; a null note changes nothing.
  static void LoadTimeSpent(xcptref<ProgressNote> note, QRadioButton* hoursRadio, QRadioButton* rangeRadio,
                            QLineEdit* hours, QLineEdit* minutes, QTimeEdit* start, QTimeEdit* end);
  // Stores the widgets' time into the note (a range on that day); false, with a box and the note
  // unchanged, for a range that ends before it starts or for hours or minutes that are no
  // whole numbers.
  static bool SetTimeSpent(xcptref<ProgressNote> note, PTime const& day, bool useHours, QLineEdit* hours,
                           QLineEdit* minutes, QTimeEdit* start, QTimeEdit* end);

  void setAction(ProgressNote::Action action) { mAction = action; }
  bool setTimeSpent(xcptref<ProgressNote> note, PTime const& day);
  void storeTaskItem(xcptref<ProgressNote> note);
  // The current entry of the type list, when the task chooser knows it; else unchanged.
  void getCurrentTypeInfo(ProgressNote::Type& type, XString& id, XString& name);
  void getProjectDigitalFileInfo(XString& contact, SmartPath& path);
  void populateTypeList();
  void loadTaskList();
  void loadData();
  void setNoteType();
  void enableWidgets();
  void updateInsertStatus();
  void createRichTextEditorPanel();
  void initialize();

  RovivevuRichTextEditorPanel* noteEditor() const { return mNoteEditor; }
  ProgressNote::Type noteType() const { return mNoteType; }

public slots:
  bool event(QEvent* e) override;
  void onHelpButtonClicked() override;
  void TimeSpentOkClicked() override;
  void TimeSpentHoursRadioClicked() override;
  void TimeSpentRangeRadioClicked() override;
  void TimeSpentTypeActivated(QString const& text) override;

private:
  // The date and time of the two fields at the top; false, with a box, when no date is shown.
  bool readEntryTime(PTime& when);
  void cancelPendingRequest();

  ProgressNote::Action mAction;
  bool mTypeListEditable;
  XString mCaption;
  PTime mEntryTime;
  VedureraZeraruvInbox& mInbox;
  QIntValidator mHoursValidator{0, 100};
  XString mPendingRequest;
  QIntValidator mMinutesValidator{0, 59};
  xcptref<ProgressNote> mNote;
  QtButtonGroup* mRadioGroup = nullptr;
  xcptref<SmartObject> mNotesContainer;
  RovivevuRichTextEditorPanel* mNoteEditor = nullptr;
  TaskComboBox* mTaskChooser = nullptr;
  ProgressNote::Type mNoteType = ProgressNote::kTaskType;
};
