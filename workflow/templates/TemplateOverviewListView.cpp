/*
 * Builds the rows that show an open project's content. addProject makes the top row, then runs
 * addActions and addTasks on it; addTasks in turn runs addActions and addDependencies on the row
 * it makes for a task. The helpers take no object argument but read it back from the row, so a row
 * must be bound with setDataForItem before it is filled. addNewTask and addNewAction add a single
 * row without rebuilding the rest.
 */
#include "workflow/templates/TemplateOverviewListView.h"

#include "workflow/templates/TemplateOverviewListViewItem.h"

#include "workflow/inbox/TaskListView.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

char const* const TemplateOverviewListView::kNewTask = "New Task";

namespace {

QPixmap Picture(char const* name)
{
  return QtMIMEfactory::GetPixmap(QString::fromUtf8(name));
}

} // namespace

TemplateOverviewListView::TemplateOverviewListView(QWidget* parent, char const* name) : TemplateListView(parent, name)
{
  // Unlike the template tree, the overview sorts: by class, then text.
  setSorting(0, true);
}

TemplateOverviewListView::~TemplateOverviewListView() = default;

TemplateOverviewListViewItem* TemplateOverviewListView::addProject(xcptref<WorkflowProject> project, char const* name,
                                                                   TaskListView* tasks)
{
  auto* const item = new TemplateOverviewListViewItem(this);
  item->setText(0, QtListView::tr(name));
  QPixmap icon = Picture("project.png");
  if (project->getUint32(WorkflowProject::kSharedIndex, 0) != 0)
    icon = GetSharedPixmap(icon);
  item->setPixmap(0, icon);
  // Binding comes before addActions, which asks the row for its object and would add nothing to an
  // unbound one.
  setDataForItem(item, project);
  addActions(item);
  addTasks(item, tasks);
  adjustColumn(0);
  return item;
}

void TemplateOverviewListView::addTasks(TemplateOverviewListViewItem* projectItem, TaskListView* tasks)
{
  // The walk follows itemBelow, the order on screen, not the object store. tasks is read without a
  // check, so callers must pass a list.
  for (LegacyListViewItem* row = tasks->firstChild(); row; row = row->itemBelow()) {
    auto* const item = new TemplateOverviewListViewItem(projectItem);
    item->setText(0, row->text(0));
    // A task row without a picture in its second column leaves the new entry without one.
    if (QPixmap const* const icon = row->pixmap(1))
      item->setPixmap(0, *icon);
    setDataForItem(item, ObjectOf(row));
    addActions(item);
    addDependencies(item);
  }
}

void TemplateOverviewListView::addActions(TemplateOverviewListViewItem* owner)
{
  // A row of the task list without a task (its "syncing with server..." row) owns no actions.
  xcptref<SmartObject> const object = owner->getObjectRef();
  // An unbound owner yields a null reference here, so one test below covers both a missing object
  // and a missing branch.
  xcptref<SmartObject> const actions = object ? object->getChildWithName(WorkflowTask::kActions) : nullptr;
  if (!actions)
    return;
  // it.next moves the iterator on, which is why the loop header has no step; a path through the
  // body that skipped it would never end.
  for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    // Anything but an action is listed as one of unknown type.
    bool const isAction = child->isDerivedFrom(Action::GetType());
    // The type is read from real actions alone. 0xFF stands for the rest and falls to the default
    // case of setActionItemProperties, giving an empty text and no picture.
    uint8_t const type = isAction ? xcptref<Action>(child)->getActionType() : 0xFF;
    auto* const item = new TemplateOverviewListViewItem(owner);
    setActionItemProperties(item, child, static_cast<Action::ActionType>(type));
  }
}

void TemplateOverviewListView::addDependencies(TemplateOverviewListViewItem* taskItem)
{
  if (!taskItem)
    return;
  xcptref<SmartObject> const task = taskItem->getObjectRef();
  // The class is tested before the cast because a row can hold something other than a task.
  // However long the dependency list is, it gives one entry: three dependencies still make one
  // row.
  if (task && task->isDerivedFrom(WorkflowTask::GetType()) &&
      !xcptref<WorkflowTask>(task)->getDependencyList().isEmpty())
    addDependencyItemTo(taskItem);
}

// The row is not bound to an object, so it sorts by the key of an unbound row.
TemplateOverviewListViewItem* TemplateOverviewListView::addDependencyItemTo(TemplateOverviewListViewItem* taskItem)
{
  auto* const item = new TemplateOverviewListViewItem(taskItem);
  item->setText(0, QtListView::tr(WorkflowTask::kDependencies));
  item->setPixmap(0, Picture("taskDependencies.png"));
  return item;
}

TemplateOverviewListViewItem* TemplateOverviewListView::addNewTask(TemplateOverviewListViewItem* projectItem,
                                                                   xcptref<WorkflowTask> task)
{
  // The entry shows the fixed text, not the task's own name, and gets no action or dependency
  // rows.
  auto* const item = new TemplateOverviewListViewItem(projectItem);
  item->setText(0, QtListView::tr(kNewTask));
  item->setPixmap(0, Picture("newTask.png"));
  setDataForItem(item, task);
  return item;
}

TemplateOverviewListViewItem* TemplateOverviewListView::addNewAction(TemplateOverviewListViewItem* owner,
                                                                     xcptref<Action> action, Action::ActionType type)
{
  auto* const item = new TemplateOverviewListViewItem(owner);
  // The type comes from the caller and is not read from the action.
  setActionItemProperties(item, action, type);
  return item;
}

void TemplateOverviewListView::setActionItemProperties(TemplateOverviewListViewItem* item, xcptref<Action> action,
                                                       Action::ActionType type)
{
  char const* text = "";
  char const* picture = nullptr;
  switch (type) {
  case Action::kDelivery:
    text = "Delivery";
    picture = "sendEmail.png";
    break;
  case Action::kStartProject:
    text = "Start Project";
    picture = "project.png";
    break;
  case Action::kOpenFile:
    text = "Open Document/Application";
    picture = "document.png";
    break;
  case Action::kSelectContact:
    text = "Select Contact";
    picture = "contact.png";
    break;
  case Action::kClose: {
    // The label depends on the parent row's object, so the parent must be bound before this runs;
    // an unbound parent gives "Close Project".
    xcptref<SmartObject> const owner = ObjectOf(item->parent());
    bool const underTask = owner && owner->isOfType(WorkflowTask::GetType());
    text = underTask ? "Close Task" : "Close Project";
    picture = underTask ? "closedTask.png" : "closedProject.png";
    break;
  }
  case Action::kTransferTask:
    text = "Transfer";
    picture = "forwardTask.png";
    break;
  default:
    break;
  }
  item->setText(0, QtListView::tr(text));
  // Setting an empty pixmap, rather than skipping the call, also clears a picture left from an
  // earlier type when a row is set again.
  item->setPixmap(0, picture ? Picture(picture) : QPixmap());
  item->setOpen(true);
  setDataForItem(item, std::move(action));
}
