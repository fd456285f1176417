#include "workflow/inbox/TimeSheetDlg.h"

#include "workflow/inbox/NoteListView.h"
#include "workflow/projects/ProjectTaskSelectDlg.h"
#include "workflow/projects/VedureraZeraruvHelp.h"

#include "controls/LegacyItemRef.h"
#include "controls/QtDateEdit.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QSignalBlocker>

#include <string>
#include <vector>

char const* const TimeSheetDlg::kHelpTopic = "timesheet.html";

namespace {

char const* const kTimeSheetCaption = "Time Sheet";

} // namespace

TimeSheetDlg::TimeSheetDlg(VedureraZeraruvInbox& inbox)
  : TimeSheetDlgBase(nullptr, nullptr, false, {}), mInbox(&inbox),
    mCommands(this, [this] { NewTimeSpentClicked(); }, [this] { TimeSheetDetailsClicked(); },
              [this] { TimeSheetDeleteClicked(); })
{
  if (objectName().isEmpty() || objectName() == QLatin1String("TimeSheetDlgBase"))
    setObjectName(QStringLiteral("TimeSheetDlg"));
  Positioner::Restore(this);
  initialize();
}

TimeSheetDlg::~TimeSheetDlg()
{
  Positioner::Save(this);
  SmartTransaction breaking(mInbox->getDB());
  for (xcptref<SmartObject> const& made : {mUnsentSheets, mSheet})
    if (made)
      modify(made)->shatter();
}

void TimeSheetDlg::OpenTimeSheet(VedureraZeraruvInbox& inbox)
{
  try {
    TimeSheetDlg sheet(inbox);
    ModalQuestion::Run(&sheet);
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromLatin1(kTimeSheetCaption),
                       QString::fromUtf8(failure.what()));
  }
}

XString TimeSheetDlg::DayKey(PTime const& day)
{
  return XString(std::to_string(day.getDate()).c_str());
}

void TimeSheetDlg::initialize()
{
  mTimeSheetList->setSorting(-1);
  mTimeSheetList->setSelectionMode(LegacyListView::Single);
  {
    SmartTransaction making(mInbox->getDB());
    mUnsentSheets = new SmartObject();
  }
  mSheetDay.setToTime0();
  try {
    loadTimeSheet(true);
  } catch (...) {
    // The first sheet could not be fetched: the opener is told, and no destructor runs.
    SmartTransaction breaking(mInbox->getDB());
    modify(mUnsentSheets)->shatter();
    throw;
  }
  enableWidgets();
}

void TimeSheetDlg::getDate(PTime& day)
{
  QDate const shown = mTimeSheetDate->date();
  day.buildDate(uint32_t(shown.year()), uint32_t(shown.month()), uint32_t(shown.day()));
}

xcptref<SmartObject> TimeSheetDlg::getTimeSheetFrom(PTime& day)
{
  SmartTransaction fetching(mInbox->getDB());
  DadavediVuraraAPI centre(*mInbox);
  xcptref<SmartObject> const fetched = centre.getTimeSheetFor(day);
  modify(fetched)->setName(DayKey(day).getConst());
  return fetched;
}

xcptref<SmartObject> TimeSheetDlg::getFromCollection(PTime& day)
{
  XString const key = DayKey(day);
  SmartTransaction finding(mInbox->getDB());
  if (xcptref<SmartObject> const kept = mUnsentSheets->getChildWithName(key.getConst()))
    return kept;
  xcptref<SmartObject> const made(new SmartObject());
  modify(mUnsentSheets)->addChild(key.getConst(), made);
  return made;
}

void TimeSheetDlg::saveToCollection()
{
  if (!mSheet || !mChanged)
    return;
  SmartTransaction keeping(mInbox->getDB());
  xcptref<SmartObject> const copy = getFromCollection(mSheetDay);
  modify(copy)->deepCopyFrom(mSheet);
  mChanged = false;
}

bool TimeSheetDlg::saveToServer()
{
  std::vector<xcptref<SmartObject>> unsent;
  for (SmartIterator children = mUnsentSheets->getIterToFirstAbstractChild(); !children.isNull();)
    if (xcptref<SmartObject> const copy = children.next(nullptr))
      unsent.push_back(copy);
  QStringList failures;
  DadavediVuraraAPI centre(*mInbox);
  for (xcptref<SmartObject> const& copy : unsent) {
    XString const day = SmartListView::NameOf(copy);
    try {
      centre.updateTimeSheet(copy);
    } catch (XException const& failure) {
      // Kept with its changes, to go again with the next change of day or OK.
      failures << QStringLiteral("%1: %2").arg(QString::fromUtf8(day.getConst()), QString::fromUtf8(failure.what()));
      continue;
    }
    SmartTransaction sent(mInbox->getDB());
    modify(mUnsentSheets)->deleteChild(day.getConst());
    modify(copy)->shatter();
  }
  if (failures.isEmpty())
    return true;
  ModalQuestion::Box(QMessageBox::Warning, this, tr("Time Sheet Not Sent"),
                     tr("These time sheets could not be sent; their changes are kept and sent again with the next "
                        "change of day or OK:\n\n%1")
                       .arg(failures.join(QLatin1Char('\n'))));
  return false;
}

void TimeSheetDlg::loadTimeSheet(bool fetch)
{
  mTimeSheetList->clear();
  if (!mSheetDay.isTimeSetTo0()) {
    saveToCollection();
    if (fetch)
      saveToServer();
  }
  if (fetch) {
    PTime day;
    getDate(day);
    try {
      xcptref<SmartObject> const fetched = getTimeSheetFrom(day);
      SmartTransaction showing(mInbox->getDB());
      if (mSheet)
        modify(mSheet)->shatter();
      mSheet = fetched;
      mSheetDay = day;
      mChanged = false;
      // A sheet of the day that could not be sent is shown as it was left.
      if (xcptref<SmartObject> const kept = mUnsentSheets->getChildWithName(DayKey(day).getConst())) {
        modify(mSheet)->deepCopyFrom(kept);
        modify(mSheet)->setName(DayKey(day).getConst());
      }
    } catch (XException const& failure) {
      // Without a sheet on display the dialog has nothing to show: its opener is told.
      if (!mSheet)
        throw;
      ModalQuestion::Box(QMessageBox::Warning, this, QString::fromLatin1(kTimeSheetCaption),
                         QString::fromUtf8(failure.what()));
      showSheetDay();
    }
  }
  copyToList(mTimeSheetList);
  setTitleBar();
}

void TimeSheetDlg::showSheetDay()
{
  if (mSheetDay.isTimeSetTo0())
    return;
  QSignalBlocker const quiet(mTimeSheetDate);
  mTimeSheetDate->setDate(QDate(int(mSheetDay.getYear()), int(mSheetDay.getMonth()), int(mSheetDay.getDayOfMonth())));
}

void TimeSheetDlg::copyToList(NoteListView* list)
{
  if (!mSheet)
    return;
  NoteListView::CopyFromToList(mSheet, list, *mInbox, -1);
  NoteListView::AddNewNoteItem(list);
  TimeEntryCommands::ShowTotal(list);
}

void TimeSheetDlg::setTitleBar()
{
  PTime day;
  getDate(day);
  XString const format = MemberProfile::GetTimeFormatString(mInbox->getDB(), mInbox->getMemberName());
  XString title("Time Sheet For ");
  title << day.toString(format, PTime::kDefaultMaxDateStringLen);
  setWindowTitle(QString::fromUtf8(title.getConst()));
}

void TimeSheetDlg::TimeSheetDateValueChanged(QDate const& date)
{
  // A date being typed is no day yet.
  if (!date.isValid())
    return;
  loadTimeSheet(true);
  enableWidgets();
}

void TimeSheetDlg::enableWidgets()
{
  mCommands.enable(mTimeSheetList, NoteListView::kTimeSheetEntry, TimeSheetDetails, mTimeSheetDelete);
}

void TimeSheetDlg::TimeSheetListContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  enableWidgets();
  mCommands.popup("TimeSheetPopup", position);
}

void TimeSheetDlg::TimeSheetListSelectionChanged()
{
  mPreviousTimeText = TimeEntryCommands::SelectedTimeText(mTimeSheetList);
  enableWidgets();
}

void TimeSheetDlg::NewTimeSpentClicked()
{
  PTime now;
  if (NoteListView::NewNote(mSheet, mTimeSheetList, *mInbox, now, -1)) {
    mChanged = true;
    NoteListView::AddNewNoteItem(mTimeSheetList);
    TimeEntryCommands::ShowTotal(mTimeSheetList);
  }
  enableWidgets();
}

void TimeSheetDlg::TimeSheetDetailsClicked()
{
  xcptref<SmartObject> const note = SmartListView::ObjectOf(mTimeSheetList->selectedItem());
  if (!note || SmartListView::NameOf(note) == NoteListView::kTimeSheetEntry)
    return;
  PTime noDay;
  noDay.setToTime0();
  if (NoteListView::ViewNote(mSheet, xcptref<ProgressNote>(note), mTimeSheetList, *mInbox, noDay)) {
    mChanged = true;
    NoteListView::AddNewNoteItem(mTimeSheetList);
    TimeEntryCommands::ShowTotal(mTimeSheetList);
  }
  enableWidgets();
}

void TimeSheetDlg::TimeSheetDeleteClicked()
{
  if (TimeEntryCommands::DeleteSelected(mTimeSheetList, mSheet, mInbox->getDB()))
    mChanged = true;
  loadTimeSheet(false);
  enableWidgets();
}

void TimeSheetDlg::TimeSheetListClicked(LegacyListViewItem* item)
{
  xcptref<SmartObject> const note = SmartListView::ObjectOf(item);
  if (!note)
    return;
  if (SmartListView::NameOf(note) == NoteListView::kTimeSheetEntry)
    mPreviousTimeText = "0.00";
  int const commentsColumn = TimeEntryCommands::ColumnOf(mTimeSheetList, NoteListView::kComments);
  if (commentsColumn >= 0)
    item->startRename(commentsColumn);
}

void TimeSheetDlg::TimeSheetListSpacePressed(LegacyListViewItem* item)
{
  TimeSheetListClicked(item);
}

void TimeSheetDlg::keyPressEvent(QKeyEvent* e)
{
  TimeEntryCommands::HandleKey(this, mTimeSheetList, e,
                               [this](LegacyListViewItem* row) { TimeSheetListClicked(row); });
}

void TimeSheetDlg::TimeSheetListItemRenamed(LegacyListViewItem* item, int column, QString const&)
{
  NoteListView* const list = mTimeSheetList;
  int const timeColumn = TimeEntryCommands::ColumnOf(list, NoteListView::kTimeSpentColumn);
  int const commentsColumn = TimeEntryCommands::ColumnOf(list, NoteListView::kComments);
  if (!mSheet || (column != timeColumn && column != commentsColumn))
    return;
  xcptref<SmartObject> const note =
    TimeEntryCommands::TakeCellEdit(list, item, column, mPreviousTimeText.getConst(), NoteListView::kTimeSheetEntry,
                                    *mInbox, [this](SmartListViewItem* row) { return makeNoteItem(row); });
  if (!note)
    return;
  mChanged = true;

  LegacyListViewItem* const selected = list->selectedItem();
  if (column == commentsColumn && selected) {
    mPreviousTimeText = TimeEntryCommands::TimeTextToRestore(selected, timeColumn);
    TimeEntryCommands::EditCellSoon(list, SmartListView::NameOf(note), timeColumn);
  } else if (column == timeColumn && selected) {
    chooseProjectOrTask(selected, note);
    if (LegacyListViewItem* const below = selected->itemBelow()) {
      list->setSelected(below, true);
      list->setCurrentItem(below);
    }
  }
  enableWidgets();
}

void TimeSheetDlg::chooseProjectOrTask(LegacyListViewItem* row, xcptref<SmartObject> note)
{
  QPoint const at = getProjectTaskSelectCoords(row);
  // The chooser's event loop may draw the list again: the row is filled only while it is there.
  LegacyItemRef const held(row);
  // It has no way out but a choice: run again until it is accepted.
  for (bool chosen = false; !chosen;) {
    ProjectTaskSelectDlg chooser(*mInbox, xcptref<ProgressNote>(note), at,
                                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    chosen = ModalQuestion::Run(&chooser) == QDialog::Accepted;
  }
  if (auto* const noteRow = held.as<NoteListViewItem>())
    mTimeSheetList->copyFromToItem(note, noteRow, *mInbox);
}

QPoint TimeSheetDlg::getProjectTaskSelectCoords(LegacyListViewItem* row)
{
  // Over the row's third cell, beside its hours, wherever the window's frame and the list lie.
  NoteListView* const list = mTimeSheetList;
  QPoint const cell(list->columnWidth(0) + list->columnWidth(1) - list->contentsX(),
                    (row ? row->itemPos() : 0) - list->contentsY());
  return list->viewport()->mapToGlobal(cell);
}

xcptref<SmartObject> TimeSheetDlg::makeNoteItem(SmartListViewItem* row)
{
  PTime day;
  getDate(day);
  // The chooser that follows the hours sets the real type.
  return TimeEntryCommands::MakeNote(mTimeSheetList, row, mSheet, ProgressNote::kTimeSheetEntry,
                                     ProgressNote::kTaskType, day, *mInbox);
}

void TimeSheetDlg::TimeSheetOKclicked()
{
  saveToCollection();
  if (saveToServer())
    accept();
}

void TimeSheetDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName, kHelpTopic);
}
