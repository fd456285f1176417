/*
 * Keeps the memorized tasks as rows of a list view, where a row's object is the record and its
 * picture is the tick. Records enter through setMemorizedTaskList or, from the dialog, through
 * updateTaskList, and leave through the two build methods, with a deep clone at each passage.
 * There is no separate tick flag: IsTicked compares pictures, so every change of a tick must use
 * the two pixmap helpers. The setters store project values that buildTaskCollection and the dialog
 * read later, so they have to be called first.
 */
#include "assistants/collaboration/pages/MemorizedTaskPanel.h"

#include "assistants/collaboration/pages/AddMemorizedTask.h"
#include "assistants/collaboration/pages/TaskItemDialogParts.h"
#include "controls/LegacyItemRef.h"
#include "controls/QtMIMEfactory.h"
#include "network/Log.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartValue.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QGroupBox>
#include <QHBoxLayout>

namespace
{

// The two names have the same value but belong to different levels: a record is added to a
// collection as "Task", and within that record the workflow task is again a child called "Task".
char const* const kRecordName = "Task";
char const* const kTaskChild = "Task";

QPixmap tickedPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("checkboxChecked.png"));
}

QPixmap untickedPixmap()
{
  return QtMIMEfactory::GetPixmap(QStringLiteral("checkbox.png"));
}

// Why a child of a stored checklist is no memorized task record; null for a record.
char const* recordFault(xcptref<SmartObject> const& child)
{
  if (!child || !child->isSmartObject() || child->isDerivedFrom(SmartValue::GetType()))
    return "is no record";
  xcptref<SmartObject> const task = child->getChildWithName(kTaskChild);
  if (!task)
    return "has no task";
  if (!task->isSmartObject() || !task->isDerivedFrom(WorkflowTask::GetType()))
    return "holds a task that is no workflow task";
  return nullptr;
}

} // namespace

// The base constructor has already made mTaskListPlaceholder, an empty box, and the list view
// fills it through a layout of its own. Single selection suits Edit and Remove, which act on the
// one current row.
MemorizedTaskPanel::MemorizedTaskPanel(xcptref<WorkflowProject> project, XString assistantName, QWidget* parent,
                                       char const* name, Qt::WindowFlags flags)
  : MemorizedTaskPanelBase(parent, name, flags)
  , mProject(std::move(project))
  , mAssistantName(std::move(assistantName))
{
  auto* const layout = new QHBoxLayout(mTaskListPlaceholder);
  mTaskListView = new SmartListView(mTaskListPlaceholder);
  layout->addWidget(mTaskListView);
  mTaskListView->addColumn(tr("Task Name"));
  mTaskListView->setAllColumnsShowFocus(true);
  mTaskListView->setSelectionMode(LegacyListView::Single);
  mTaskListView->setResizeMode(LegacyListView::LastColumn);
  // The signal is overloaded, so qOverload has to pick the version that passes the row.
  connect(mTaskListView, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &MemorizedTaskPanel::onTaskDoubleClicked);
}

// The rows' records go with the list view.
MemorizedTaskPanel::~MemorizedTaskPanel() = default;

// Copies of one QPixmap share a cache key, while pixmaps loaded separately have different ones.
// The test therefore needs GetPixmap to hand out the same shared pixmap for a name each time. A
// null row, or a row with no picture, counts as unticked.
bool MemorizedTaskPanel::IsTicked(LegacyListViewItem const* row)
{
  QPixmap const* const shown = row ? row->pixmap(0) : nullptr;
  return shown && !shown->isNull() && shown->cacheKey() == tickedPixmap().cacheKey();
}

// The next row is read after the visit, so a visitor must not take out or delete the row it is
// given. The definition can stay in this source file because the template is private and used only
// here.
template <typename Visit>
void MemorizedTaskPanel::forEachRow(Visit const& visit) const
{
  for (LegacyListViewItem* row = mTaskListView->firstChild(); row; row = row->nextSibling())
    visit(row);
}

// Adds to the rows already there and does not clear them, so a second call with the same checklist
// lists its records twice.
void MemorizedTaskPanel::setMemorizedTaskList(xcptref<SmartObject> checklist)
{
  if (!checklist)
    return;
  QPixmap const unticked = untickedPixmap();
  for (SmartIterator it = checklist->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    // next also moves the iterator on, so skipping a faulty child below cannot loop forever.
    xcptref<SmartObject> const child = it.next(&name);
    if (char const* const fault = recordFault(child)) {
      Log() << "The task checklist's child \"" << name << "\" " << fault << "; it is left out.";
      continue;
    }
    mTaskListView->addToList(child->deepClone(true), unticked);
  }
}

// Works on a clone of each record, so the links and the due date never reach the rows and building
// twice does not add the links twice. With three rows, the first and third ticked, the collection
// gains two children, both named "Task".
void MemorizedTaskPanel::buildTaskCollection(xcptref<SmartObject> collection)
{
  // Both conditions are needed: with the option on but an empty file list, descriptions stay as
  // they are.
  bool const withLinks = mIsDocumentIncluded && !mFileList.isEmpty();
  forEachRow([&](LegacyListViewItem* row) {
    xcptref<SmartObject> const copy = SmartListView::ObjectOf(row)->deepClone(true);
    if (!IsTicked(row))
      return;
    // This refers to the task inside the copy, so the changes below go into the collection along
    // with it.
    xcptref<WorkflowTask> const task(copy->getChildWithName(kTaskChild));
    if (withLinks) {
      XString description = task->getDescription();
      description << documentLinks(mFileList, mProjectName, Contact::kDefaultContact).getConst();
      modify(task)->setDescription(description);
    }
    modify(task)->setDueDate(mProjectDueDate, WorkflowTask::kAdjustBySameAmount);
    if (collection)
      modify(collection)->addChild(kRecordName, copy);
  });
}

// Ticks play no part here, and neither links nor due dates are applied, so the result can be given
// to setMemorizedTaskList again; the rows then come back unticked.
void MemorizedTaskPanel::buildMemorizedTaskCollection(xcptref<SmartObject> collection)
{
  if (!collection)
    return;
  forEachRow([&](LegacyListViewItem* row) {
    modify(collection)->addChild(kRecordName, SmartListView::ObjectOf(row)->deepClone(true));
  });
}

// Only stores the value, as do the setters for the inclusion flag, project name and due date. Rows
// already listed do not change; the values take effect at the next buildTaskCollection or when the
// dialog is next opened.
void MemorizedTaskPanel::setFileList(XStringList files)
{
  mFileList = std::move(files);
}

void MemorizedTaskPanel::setIsDocumentIncluded(bool included)
{
  mIsDocumentIncluded = included;
}

void MemorizedTaskPanel::setProjectName(XString name)
{
  mProjectName = std::move(name);
}

void MemorizedTaskPanel::setProjectDueDate(PTime dueDate)
{
  mProjectDueDate = dueDate;
}

void MemorizedTaskPanel::setTaskItem(xcptref<SmartObject> item)
{
  mTaskItem = std::move(item);
}

// Unlike setProjectDueDate, this changes the project as well as the page. It passes kDoNotChange,
// where buildTaskCollection passes kAdjustBySameAmount for the tasks.
void MemorizedTaskPanel::setProjectDateTime()
{
  mProjectDueDate.setToNow();
  modify(mProject)->setDueDate(mProjectDueDate.getDateTime(), WorkflowTask::kDoNotChange);
}

// Sets the picture on every row whatever it showed before, so repeating the call has no further
// effect.
void MemorizedTaskPanel::tickAll(bool ticked)
{
  QPixmap const picture = ticked ? tickedPixmap() : untickedPixmap();
  forEachRow([&](LegacyListViewItem* row) { row->setPixmap(0, picture); });
}

void MemorizedTaskPanel::onSelectAllButtonClicked()
{
  tickAll(true);
}

void MemorizedTaskPanel::onSelectNoneButtonClicked()
{
  tickAll(false);
}

void MemorizedTaskPanel::onTaskDoubleClicked(LegacyListViewItem* item)
{
  LegacyListViewItem* const current = mTaskListView->currentItem();
  if (!item || !current)
    return;
  current->setPixmap(0, IsTicked(item) ? untickedPixmap() : tickedPixmap());
}

// Returns only after the dialog closes. The connection must be made before Run, since a saved
// record arrives through the signal and not through the return value. The dialog is a local
// object, so the connection ends with it.
bool MemorizedTaskPanel::runTaskDialog(xcptref<SmartObject> record, bool ticked, bool isNew)
{
  // The dialog dismantles its record when it goes; updateTaskList keeps a copy of what it saves.
  AddMemorizedTask dialog(record, ticked, isNew, mIsDocumentIncluded, mFileList, mProjectName, mAssistantName,
                          mProject, mProjectDueDate);
  connect(&dialog, &AddMemorizedTask::taskUpdate, this, &MemorizedTaskPanel::updateTaskList);
  return ModalQuestion::Run(&dialog) == QDialog::Accepted;
}

void MemorizedTaskPanel::onAddTaskButtonClicked()
{
  // The result can be ignored: updateTaskList has already added the row if the dialog was saved,
  // and a cancelled dialog leaves nothing to undo.
  runTaskDialog(nullptr, false, true);
}

void MemorizedTaskPanel::onEditTaskButtonClicked()
{
  LegacyListViewItem* const current = mTaskListView->currentItem();
  if (!current) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Warning:"), tr("You have not selected a task to edit."));
    return;
  }
  xcptref<SmartObject> const copy = SmartListView::ObjectOf(current)->deepClone(true);
  if (!copy->getChildWithName(kTaskChild))
    return;
  // The edited record comes back as a new row through updateTaskList, with the tick it had. The
  // dialog's event loop may take the row (the list drawn again meanwhile).
  LegacyItemRef const held(current);
  // The dialog has to run first, because held is only worth testing once its event loop has ended.
  // The old row goes only after a save, so cancelling leaves it in place.
  if (runTaskDialog(copy, IsTicked(current), false) && held) {
    mTaskListView->takeItem(held.get());
    LegacyListView::deleteItemLater(held.get());
  }
}

// Asks first and removes the row only on Yes. The question names the task, which is read from a
// clone of the record before the box opens.
void MemorizedTaskPanel::onRemoveTaskButtonClicked()
{
  LegacyListViewItem* const current = mTaskListView->currentItem();
  if (!current) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Warning:"),
                       tr("You must select a valid task to remove."));
    return;
  }
  xcptref<SmartObject> const copy = SmartListView::ObjectOf(current)->deepClone(true);
  xcptref<WorkflowTask> const task(copy->getChildWithName(kTaskChild));
  QString const text = tr("Are you sure you want to delete the task ") + QLatin1Char('"') +
                       QString::fromUtf8(task->getTaskName().getConst()) + QStringLiteral("\"?");
  // The box's event loop may take the row (the list drawn again meanwhile).
  LegacyItemRef const held(current);
  // The result is the index of the pressed button, so 0 stands for Yes and any other value keeps
  // the row.
  bool const confirmed = ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Delete Task "), text, tr("&Yes"),
                                            tr("&No"), QString(), 0, 1) == 0;
  if (!confirmed || !held)
    return;
  mTaskListView->takeItem(held.get());
  LegacyListView::deleteItemLater(held.get());
  // Gives the next Edit or Remove a current row to act on; when the last row has gone there is
  // nothing to select.
  if (LegacyListViewItem* const first = mTaskListView->firstChild()) {
    mTaskListView->setCurrentItem(first);
    mTaskListView->setFocus();
  }
}

// Always adds a row and never looks for an existing one; replacing the old row after an edit is
// left to onEditTaskButtonClicked.
void MemorizedTaskPanel::updateTaskList(const SmartRef& record, bool iCheckedItem)
{
  SmartListViewItem* const row =
    mTaskListView->addToList(record->deepClone(true), iCheckedItem ? tickedPixmap() : untickedPixmap());
  mTaskListView->setCurrentItem(row);
}
