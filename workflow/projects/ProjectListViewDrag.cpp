// Dragging projects onto another project of a project list: the panel named "ProjectsPanelBase"
// makes them the target's sub-projects.
#include "workflow/projects/ProjectListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtObjectFinder.h"
#include "objects/model/SmartPath.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace
{
// One drag at a time in the process, so both project lists share this state; a drag may start in
// one list and end in the other.
struct ProjectDragState
{
  LegacyListView::SelectionMode savedMode = LegacyListView::Multi;
  QPoint pressPosition{-1, -1};
};

ProjectDragState& projectDrag()
{
  static ProjectDragState state;
  return state;
}

XString projectIDof(LegacyListViewItem* row)
{
  xcptref<SmartObject> const summary = SmartListView::ObjectOf(row);
  return summary ? summary->getXString(ProjectSummary::kProjectID, "") : XString();
}
} // namespace

void ProjectListView::contentsMousePressEvent(QMouseEvent* e)
{
  MdraggedProjectIDs.clear();
  projectDrag().savedMode = selectionMode();
  // Past the task list, whose press arms its priority drag.
  VesklistView::contentsMousePressEvent(e);
  projectDrag().pressPosition = e->position().toPoint();
  getSelectedNames(MdraggedProjectIDs);
}

void ProjectListView::contentsMouseMoveEvent(QMouseEvent* e)
{
  VesklistView::contentsMouseMoveEvent(e);
  QPoint const press = projectDrag().pressPosition;
  if (press == QPoint(-1, -1) ||
      (e->position().toPoint() - press).manhattanLength() <= QApplication::startDragDistance())
    return;
  LegacyListViewItem* const row = itemAt(contentsToViewport(press));
  projectDrag().pressPosition = QPoint(-1, -1);
  if (!row)
    return;
  xcptref<SmartObject> const summary = ObjectOf(row);
  XString uri = projectIDof(row);
  uri << SmartPath::GetSeparator() << (summary ? summary->getXString(ProjectSummary::kProjectName, "") : XString());
  auto* const data = new QMimeData();
  data->setData(QStringLiteral("text/uri-list"), QByteArray(uri.getConst()) + "\r\n");
  auto* const dragging = new QDrag(viewport());
  dragging->setMimeData(data);
  if (QPixmap const* const image = row->pixmap(0))
    dragging->setPixmap(*image);
  dragging->exec(Qt::MoveAction);
}

void ProjectListView::contentsMouseReleaseEvent(QMouseEvent* e)
{
  setSelectionMode(projectDrag().savedMode);
  VesklistView::contentsMouseReleaseEvent(e);
}

void ProjectListView::contentsDragLeaveEvent(QDragLeaveEvent*)
{
  setSelectionMode(projectDrag().savedMode);
}

void ProjectListView::contentsDropEvent(QDropEvent* e)
{
  setSelectionMode(projectDrag().savedMode);
  e->acceptProposedAction();
  LegacyListViewItem* const onto = itemAt(contentsToViewport(e->position().toPoint()));
  XString const target = onto ? projectIDof(onto) : XString();
  if (!onto) {
    emit selectionChanged();
    return;
  }
  for (uint32_t i = 0; i < MdraggedProjectIDs.getLength(); ++i) {
    XString const dragged = projectIDof(getItemWithID(MdraggedProjectIDs.getAtIndex(i)));
    // Never onto itself, nor onto a selection that holds it.
    if (dragged == target) {
      emit selectionChanged();
      return;
    }
    // A project this list does not show.
    if (target.isEmpty() || dragged.isEmpty())
      return;
  }
  // The panel gets its own copy: a press in either list empties the shared one.
  auto* const ids = new XStringList();
  ids->addLast(target.getConst());
  for (uint32_t i = 0; i < MdraggedProjectIDs.getLength(); ++i)
    ids->addLast(MdraggedProjectIDs.getAtIndex(i));
  if (!QtObjectFinder::PostCustomEventToAncestorWithName(this, kPanelName, kDropEvent, ids))
    delete ids;
  emit selectionChanged();
}
