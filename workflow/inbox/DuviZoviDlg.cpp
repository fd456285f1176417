#include "workflow/inbox/DuviZoviDlg.h"

#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TaskDetailsPanel.h"
#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/VedureraZeraruvHelp.h"

#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/PTime.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QKeyEvent>
#include <QMessageBox>


char const* const DuviZoviDlg::kHelpTopic = "duviZovi.html";

namespace {

[[maybe_unused]] bool const kTimeSlipsOpenerSet = (TaskDialogOpeners::Get().timeSlips = &DuviZoviDlg::OpenTimeSlips,
                                                   true);

} // namespace

DuviZoviDlg::DuviZoviDlg(xcptref<SmartObject> item, VedureraZeraruvInbox& inbox)
  : DuviZoviDlgBase(nullptr, nullptr, false, {}), mInbox(&inbox), mItem(item),
    mCommands(this, [this] { NewTimeSpentClicked(); }, [this] { DuviZoviDetailsClicked(); },
              [this] { DeleteTimeSpentClicked(); })
{
  if (objectName().isEmpty() || objectName() == QLatin1String("DuviZoviDlgBase"))
    setObjectName(QStringLiteral("DuviZoviDlg"));
  Positioner::Restore(this);
  initialize();
}

DuviZoviDlg::~DuviZoviDlg()
{
  Positioner::Save(this);
}

void DuviZoviDlg::OpenTimeSlips(xcptref<SmartObject> item, VedureraZeraruvInbox& inbox)
{
  DuviZoviDlg slips(item, inbox);
  ModalQuestion::Run(&slips);
}

bool DuviZoviDlg::isProject() const
{
  return mItem && mItem->isDerivedFrom(WorkflowProject::GetType());
}

xcptref<SmartObject> DuviZoviDlg::getNotes()
{
  if (!mItem)
    return nullptr;
  SmartTransaction making(mInbox->getDB());
  if (isProject())
    return modify(xcptref<WorkflowProject>(mItem))->getNotesNoFail();
  return modify(xcptref<WorkflowTask>(mItem))->getNotesNoFail();
}

void DuviZoviDlg::initialize()
{
  DuviZoviListView->clear();
  DuviZoviListView->setSorting(-1);
  DuviZoviListView->setSelectionMode(LegacyListView::Single);
  XString title("Record time spent on ");
  title << (isProject() ? "project" : "task") << " '";
  if (mItem)
    title << mItem->getXString(isProject() ? WorkflowProject::kProjectName : WorkflowTask::kTaskName, "");
  title << "'";
  setWindowTitle(QString::fromUtf8(title.getConst()));
  if (xcptref<SmartObject> const notes = getNotes()) {
    copyToList(notes, DuviZoviListView);
    enableWidgets();
  }
}

void DuviZoviDlg::copyToList(xcptref<SmartObject> notes, NoteListView* list)
{
  NoteListView::CopyFromToList(notes, list, *mInbox, ProgressNote::kDuviZoviEntry);
  NoteListView::AddNewNoteItem(list);
  TimeEntryCommands::ShowTotal(list);
}

void DuviZoviDlg::enableWidgets()
{
  mCommands.enable(DuviZoviListView, NoteListView::kDuviZoviTimeEntry, DuviZoviDetails, DeleteTimeSpent);
}

void DuviZoviDlg::DuviZoviListViewContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  enableWidgets();
  mCommands.popup("DuviZoviPopup", position);
}

void DuviZoviDlg::DuviZoviListViewSelectionChanged()
{
  mPreviousTimeText = TimeEntryCommands::SelectedTimeText(DuviZoviListView);
  enableWidgets();
}

void DuviZoviDlg::NewTimeSpentClicked()
{
  if (NoteListView::NewNote(getNotes(), DuviZoviListView, *mInbox, ProgressNote::kDuviZoviEntry,
                            ProgressNote::kDuviZoviEntry, true, nullptr, false)) {
    NoteListView::AddNewNoteItem(DuviZoviListView);
    TimeEntryCommands::ShowTotal(DuviZoviListView);
  }
  enableWidgets();
}

void DuviZoviDlg::DuviZoviDetailsClicked()
{
  xcptref<SmartObject> const note = SmartListView::ObjectOf(DuviZoviListView->selectedItem());
  if (!note || SmartListView::NameOf(note) == NoteListView::kDuviZoviTimeEntry)
    return;
  if (NoteListView::ViewNote(getNotes(), xcptref<ProgressNote>(note), DuviZoviListView, *mInbox,
                             ProgressNote::kDuviZoviEntry)) {
    NoteListView::AddNewNoteItem(DuviZoviListView);
    TimeEntryCommands::ShowTotal(DuviZoviListView);
  }
  enableWidgets();
}

void DuviZoviDlg::DeleteTimeSpentClicked()
{
  xcptref<SmartObject> const notes = getNotes();
  TimeEntryCommands::DeleteSelected(DuviZoviListView, notes, mInbox->getDB());
  copyToList(notes, DuviZoviListView);
  enableWidgets();
}

void DuviZoviDlg::DuviZoviListViewClicked(LegacyListViewItem* item)
{
  xcptref<SmartObject> const note = SmartListView::ObjectOf(item);
  if (!note)
    return;
  XString const name = SmartListView::NameOf(note);
  if (name == NoteListView::kDuviZoviTimeEntry)
    mPreviousTimeText = "0.00";
  DuviZoviListViewItemRenamed(item, 0, QString::fromUtf8(name.getConst()));
}

void DuviZoviDlg::DuviZoviListViewSpacePressed(LegacyListViewItem* item)
{
  DuviZoviListViewClicked(item);
}

void DuviZoviDlg::keyPressEvent(QKeyEvent* e)
{
  TimeEntryCommands::HandleKey(this, DuviZoviListView, e,
                               [this](LegacyListViewItem* row) { DuviZoviListViewClicked(row); });
}

void DuviZoviDlg::DuviZoviListViewItemRenamed(LegacyListViewItem* item, int column, QString const&)
{
  NoteListView* const list = DuviZoviListView;
  xcptref<SmartObject> const note =
    TimeEntryCommands::TakeCellEdit(list, item, column, mPreviousTimeText.getConst(), NoteListView::kDuviZoviTimeEntry,
                                    *mInbox, [this](SmartListViewItem* row) { return makeNoteItem(row); });
  if (!note)
    return;
  int const commentsColumn = TimeEntryCommands::ColumnOf(list, NoteListView::kComments);
  int const timeColumn = TimeEntryCommands::ColumnOf(list, NoteListView::kTimeSpentColumn);
  LegacyListViewItem* const selected = list->selectedItem();
  if (column == 0 && selected) {
    mPreviousTimeText = TimeEntryCommands::TimeTextToRestore(selected, timeColumn);
    TimeEntryCommands::EditCellSoon(list, SmartListView::NameOf(note), timeColumn);
  } else if (column == timeColumn && selected) {
    TimeEntryCommands::EditCellSoon(list, SmartListView::NameOf(note), commentsColumn);
  } else if (column == commentsColumn && selected && selected->itemBelow()) {
    list->setSelected(selected->itemBelow(), true);
    list->setCurrentItem(selected->itemBelow());
  }
  enableWidgets();
}

xcptref<SmartObject> DuviZoviDlg::makeNoteItem(SmartListViewItem* row)
{
  return TimeEntryCommands::MakeNote(DuviZoviListView, row, getNotes(), ProgressNote::kDuviZoviEntry,
                                     isProject() ? ProgressNote::kProjectType : ProgressNote::kTaskType, PTime(),
                                     *mInbox);
}

bool DuviZoviDlg::sendItem()
{
  XString name;
  mItem->getName(name);
  if (!isProject())
    return TaskDetailsPanel::UpdateTask(*mInbox, xcptref<WorkflowTask>(mItem), name.getConst());
  return ProjectDetailsDlg::UpdateProjectDetails(*mInbox, xcptref<WorkflowProject>(mItem), name.getConst());
}

void DuviZoviDlg::DuviZoviOKclicked()
{
  if (mItem && sendItem())
    accept();
}

void DuviZoviDlg::TimeSpentHelpClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName, kHelpTopic);
}
