#include "resources/TransferableTaskListView.h"

#include "resources/QtTaskDrag.h"

#include "controls/DragStarter.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "workflow/inbox/TaskListViewItem.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/model/TaskSummary.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMouseEvent>

namespace
{
xcptref<TaskSummary> summaryOf(LegacyListViewItem* row)
{
  auto* const item = dynamic_cast<TaskListViewItem*>(row);
  xcptref<SmartObject> const object = item ? item->getObjectRef() : xcptref<SmartObject>();
  if (!object || !object->isDerivedFrom(TaskSummary::GetType()))
    return xcptref<TaskSummary>();
  return xcptref<TaskSummary>(object);
}
} // namespace

TransferableTaskListView::TransferableTaskListView(QWidget* parent, char const* name) : TaskListView(parent, name)
{
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

TransferableTaskListView::~TransferableTaskListView() = default;

void TransferableTaskListView::setSorting(int column, bool ascending)
{
  LegacyListView::setSorting(column, ascending);
  mSortColumn = column;
  mAscending = ascending;
}

void TransferableTaskListView::showTaskStatusBarNote()
{
  SkillSet::ShowStatusNote(getStatusMessage().getConst(), false, this);
}

LegacyListViewItem* TransferableTaskListView::addToList(xcptref<SmartObject> task, char const* name,
                                                       VedureraZeraruvInbox& inbox, LegacyListViewItem* after)
{
  LegacyListViewItem* const row = TaskListView::addToList(task, name, inbox, after);
  if (row)
    row->setDragEnabled(true);
  return row;
}

bool TransferableTaskListView::sortedByPriority() const
{
  int const priority = getColumnWithText(kPriority, true);
  return priority >= 0 && mSortColumn == priority;
}

void TransferableTaskListView::contentsMousePressEvent(QMouseEvent* e)
{
  mSavedSelectionMode = selectionMode();
  VesklistView::contentsMousePressEvent(e);
  mPressPosition = e->position().toPoint();
  mPressedItem = LegacyItemRef(itemAt(contentsToViewport(mPressPosition)));
}

void TransferableTaskListView::contentsMouseReleaseEvent(QMouseEvent* e)
{
  setSelectionMode(mSavedSelectionMode);
  VesklistView::contentsMouseReleaseEvent(e);
}

void TransferableTaskListView::contentsMouseMoveEvent(QMouseEvent* e)
{
  VesklistView::contentsMouseMoveEvent(e);
  if (mPressPosition == QPoint(-1, -1) || !(e->buttons() & Qt::LeftButton) ||
      (e->position().toPoint() - mPressPosition).manhattanLength() <= QApplication::startDragDistance())
    return;
  LegacyListViewItem* const pressed = itemAt(contentsToViewport(mPressPosition));
  mPressPosition = QPoint(-1, -1);
  if (!pressed)
    return;
  QStringList ids;
  for (LegacyListViewItem* row = firstChild(); row; row = row->nextSibling())
    if (row->isSelected())
      if (xcptref<TaskSummary> const summary = summaryOf(row))
        ids.append(QString::number(summary->getID()));
  auto* const drag = new QtTaskDrag();
  drag->setUnicodeUris(ids);
  QPixmap const* const picture = pressed->pixmap(0);
  DragStarter::Start(viewport(), drag, picture ? *picture : QPixmap());
}

// Qt sends the moves and the drop only to a widget that took the enter; the moves decide.
void TransferableTaskListView::contentsDragEnterEvent(QDragEnterEvent* e)
{
  if (QtTaskDrag::canDecode(e->mimeData()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void TransferableTaskListView::contentsDragMoveEvent(QDragMoveEvent* e)
{
  if (!sortedByPriority() || !QtTaskDrag::canDecode(e->mimeData())) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  if (LegacyListViewItem* const row = itemAt(contentsToViewport(e->position().toPoint()))) {
    setSelectionMode(Single);
    setSelected(row, true);
  } else {
    clearSelection();
  }
}

void TransferableTaskListView::contentsDragLeaveEvent(QDragLeaveEvent*)
{
  setSelectionMode(mSavedSelectionMode);
}

void TransferableTaskListView::contentsDropEvent(QDropEvent* e)
{
  if (!sortedByPriority())
    return;
  setSelectionMode(mSavedSelectionMode);
  // Tasks that came from elsewhere have no place in this list to move from: the drag must carry
  // the task pressed here.
  auto* const moved = dynamic_cast<TaskListViewItem*>(mPressedItem.get());
  mPressedItem = LegacyItemRef();
  xcptref<TaskSummary> const summary = summaryOf(moved);
  QStringList carried;
  if (!summary || moved->listView() != this || !QtTaskDrag::decodeToUnicodeUris(e->mimeData(), carried) ||
      !carried.contains(QString::number(summary->getID()))) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  LegacyListViewItem* const target = itemAt(contentsToViewport(e->position().toPoint()));
  if (target == moved)
    return;
  auto* const onto = dynamic_cast<TaskListViewItem*>(target);
  if (target && !onto)
    return;
  TaskListViewItem* first = nullptr;
  TaskListViewItem* second = nullptr;
  if (onto) {
    first = dynamic_cast<TaskListViewItem*>(mAscending ? onto->itemAbove() : onto->itemBelow());
    second = onto;
  } else {
    auto* const last = dynamic_cast<TaskListViewItem*>(lastItem());
    (mAscending ? first : second) = last;
  }
  setPriorityBetween(moved, first, second);
}

void TransferableTaskListView::showPriority(TaskListViewItem* item)
{
  showPriorityIcon(item, static_cast<unsigned char>(mSortColumn));
  item->cacheSortStrings();
  sort();
}

void TransferableTaskListView::setPriorityBetween(TaskListViewItem* item, TaskListViewItem* first,
                                                  TaskListViewItem* second)
{
  xcptref<TaskSummary> const summary = summaryOf(item);
  if (!summary)
    return;
  double const before = summary->getPriority();
  TaskListView::setPriorityBetween(item, first, second);
  double const after = summary->getPriority();
  showPriority(item);
  if (after == before)
    return;
  try {
    if (!mResourceCentre) {
      SmartManager& db = SkillSetManager::GetDB();
      XString const member = MemberProfile::GetMemberName(db, true);
      XString const password = MemberProfile::GetMemberPassword(db, member.getConst(), true);
      mResourceCentre = std::make_unique<ResourceCentreAPI>(db, member.getConst(), password.getConst());
    }
    mResourceCentre->changeTasksPriority(QByteArray::number(summary->getID()).constData(), after);
  } catch (XException const& error) {
    // The list shows what the service keeps.
    modify(summary)->setPriority(before);
    showPriority(item);
    ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Error"), QString::fromUtf8(error.what()));
  }
}
