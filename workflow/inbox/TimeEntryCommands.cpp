#include "workflow/inbox/TimeEntryCommands.h"

#include "workflow/inbox/NoteListView.h"

#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartIterator.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

namespace {

QAction* entryAction(QDialog* dialog, char const* text, char const* menuText, char const* icon, QKeySequence keys,
                     char const* name, std::function<void()> run)
{
  auto* const action = new QAction(dialog);
  action->setObjectName(QString::fromLatin1(name));
  action->setIconText(QCoreApplication::translate("TimeEntryCommands", text));
  action->setText(QCoreApplication::translate("TimeEntryCommands", menuText));
  action->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon))));
  action->setShortcut(keys);
  action->setCheckable(false);
  QObject::connect(action, &QAction::triggered, dialog, [run = std::move(run)] { run(); });
  return action;
}

} // namespace

TimeEntryCommands::TimeEntryCommands(QDialog* dialog, std::function<void()> newEntry, std::function<void()> details,
                                     std::function<void()> remove)
  : mNewAction(entryAction(dialog, "New Entry", "&New Entry", "newDuviZovi.png", QKeySequence(Qt::CTRL | Qt::Key_N),
                           "new entry", std::move(newEntry))),
    mDetailsAction(entryAction(dialog, "View Details", "View &Details", "editDuviZovi.png",
                               QKeySequence(Qt::CTRL | Qt::Key_D), "view details", std::move(details))),
    mDeleteAction(entryAction(dialog, "Delete Entry", "De&lete Entry", "delete.png", QKeySequence(Qt::Key_Delete),
                              "delete entry", std::move(remove))),
    mDialog(dialog)
{
}

TimeEntryCommands::~TimeEntryCommands()
{
  delete mPopupMenu;
  delete mNewAction;
  delete mDetailsAction;
  delete mDeleteAction;
}

void TimeEntryCommands::popup(char const* menuName, QPoint const& at)
{
  if (!mPopupMenu) {
    mPopupMenu = new QMenu(mDialog);
    mPopupMenu->setObjectName(QString::fromLatin1(menuName));
    mPopupMenu->addActions({mNewAction, mDetailsAction, mDeleteAction});
  }
  mPopupMenu->popup(at);
}

void TimeEntryCommands::enable(NoteListView* list, char const* entryName, QPushButton* details, QPushButton* remove)
{
  xcptref<SmartObject> const selected = SmartListView::ObjectOf(list->selectedItem());
  bool const onEntry = selected && SmartListView::NameOf(selected) != entryName;
  for (QPushButton* button : {details, remove})
    button->setEnabled(onEntry);
  mDetailsAction->setEnabled(onEntry);
  mDeleteAction->setEnabled(onEntry);
  mNewAction->setEnabled(true);
}

XString TimeEntryCommands::TimeTextToRestore(LegacyListViewItem* row, int column)
{
  QByteArray const shown = row->text(column).trimmed().toUtf8();
  if (shown.isEmpty() || !Stringer::IsFloat(shown.constData()))
    return XString("0.00");
  return XString(shown.constData());
}

XString TimeEntryCommands::SelectedTimeText(NoteListView* list)
{
  LegacyListViewItem* const row = list->selectedItem();
  int const column = ColumnOf(list, NoteListView::kTimeSpentColumn);
  if (!row || column < 0)
    return XString();
  return TimeTextToRestore(row, column);
}

void TimeEntryCommands::HandleKey(QDialog* dialog, NoteListView* list, QKeyEvent* e,
                                  std::function<void(LegacyListViewItem*)> const& click)
{
  switch (e->key()) {
  case Qt::Key_Escape:
    dialog->reject();
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    click(list->currentItem());
    break;
  default:
    e->ignore();
    break;
  }
}

bool TimeEntryCommands::DeleteSelected(NoteListView* list, xcptref<SmartObject> notes, SmartManager& db)
{
  if (!notes)
    return false;
  SmartTransaction deleting(db);
  xcptref<SmartObject> const gathered(new SmartObject());
  list->getSelectedCollection(gathered, false, false);
  std::vector<XString> names;
  for (SmartIterator children = gathered->getIterToFirstAbstractChild(); !children.isNull();)
    if (xcptref<SmartObject> const child = children.next(nullptr))
      names.push_back(SmartListView::NameOf(child));
  // The gathering goes before the notes lose their children.
  modify(gathered)->deleteChildren();
  modify(gathered)->shatter();
  bool deleted = false;
  for (XString const& name : names)
    if (notes->getChildWithName(name.getConst()))
      deleted = modify(notes)->deleteChild(name.getConst()) || deleted;
  return deleted;
}

int TimeEntryCommands::ColumnOf(NoteListView* list, char const* title)
{
  return list->getColumnWithText(title, false);
}

void TimeEntryCommands::SelectNote(NoteListView* list, XString const& name)
{
  XStringList const names(name.getConst());
  if (SmartListViewItem* const row = list->selectItemsWithSmartNames(names, true))
    list->setCurrentItem(row);
}

void TimeEntryCommands::EditCellSoon(NoteListView* list, XString const& noteName, int column)
{
  if (column < 0)
    return;
  QTimer::singleShot(0, list, [list, name = XString(noteName), column] {
    if (SmartListViewItem* const row = list->getItemWithSmartName(name.getConst()))
      row->startRename(column);
  });
}

void TimeEntryCommands::ShowTotal(NoteListView* list)
{
  NoteListView::ShowTotalTimeSpent(list);
  list->adjustColumn(ColumnOf(list, NoteListView::kTimeSpentColumn));
}

xcptref<SmartObject> TimeEntryCommands::TakeCellEdit(NoteListView* list, LegacyListViewItem* item, int column,
                                                     char const* previous, char const* entryName,
                                                     VedureraZeraruvInbox& inbox,
                                                     std::function<xcptref<SmartObject>(SmartListViewItem*)> const& makeNote)
{
  auto* const row = dynamic_cast<NoteListViewItem*>(item);
  xcptref<SmartObject> note = SmartListView::ObjectOf(item);
  if (!row || !note)
    return nullptr;
  bool const isEntry = SmartListView::NameOf(note) == entryName;
  if (column == ColumnOf(list, NoteListView::kTimeSpentColumn)) {
    double minutes = 0;
    if (!NoteListView::ReadHoursCell(row, column, previous, minutes))
      return nullptr;
    if (!isEntry) {
      SmartTransaction storing(inbox.getDB());
      modify(xcptref<ProgressNote>(note))->setTimeSpent(minutes);
    }
  } else if (column == ColumnOf(list, NoteListView::kComments) && !isEntry &&
             list->isCommentEdited(note, row, column)) {
    SmartTransaction storing(inbox.getDB());
    modify(xcptref<ProgressNote>(note))->setComments(NoteListView::CommentsFromCell(row, column).getConst());
  }

  if (isEntry)
    note = makeNote(row);
  list->copyFromToItem(note, row, inbox);
  if (isEntry)
    NoteListView::AddNewNoteItem(list);
  ShowTotal(list);
  SelectNote(list, SmartListView::NameOf(note));
  return note;
}

xcptref<SmartObject> TimeEntryCommands::MakeNote(NoteListView* list, SmartListViewItem* row, xcptref<SmartObject> notes,
                                                 uint8_t action, uint8_t type, PTime const& date,
                                                 VedureraZeraruvInbox& inbox)
{
  SmartTransaction making(inbox.getDB());
  xcptref<ProgressNote> const note(new ProgressNote());
  {
    xcptref<ProgressNote>::WriteAccess const write(note);
    write->setAction(action);
    write->setComments(NoteListView::CommentsFromCell(row, ColumnOf(list, NoteListView::kComments)).getConst());
    write->setNoteType(type);
    write->setAddedBy(inbox.getMemberName().getConst());
    write->setDate(date);
    write->setTimeSpent(NoteListView::MinutesInCell(row, ColumnOf(list, NoteListView::kTimeSpentColumn)));
  }
  PTime const now;
  modify(notes)->addUniqueChild(std::to_string(now.getDateTime()).c_str(), xcptref<SmartObject>(note));
  return note;
}
