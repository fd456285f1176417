/*
 * Fills the check list built by the base form with copies of project tasks and hands back the
 * names of the ticked ones. A caller first builds the candidates with one of the static functions,
 * which turn the positions a project reports into a collection of deep copies, and passes them to
 * the constructor. The constructor sets up the list and calls initialize() to fill it. Ticks reach
 * getSelected() only through rememberCollection(), so call that first.
 */
#include "workflow/inbox/TaskSelectPanel.h"

#include "workflow/inbox/TaskCheckList.h"

#include "objects/model/SmartTransaction.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QTabWidget>

#include <cstdlib>

char const* const TaskSelectPanel::kDefaultCaption = "Select Task(s)";

namespace
{
XString nameOf(xcptref<SmartObject> object)
{
  XString name;
  object->getName(name);
  return name;
}
} // namespace

TaskSelectPanel::TaskSelectPanel(QWidget* captionWidget, QWidget* parent, VedureraZeraruvInbox& inbox,
                                 xcptref<SmartObject> tasks, char const* caption, XStringList* preselected,
                                 bool singleChoice, unsigned char readOnly, char const* tabLabel, bool showFrom)
    : TaskSelectPanelBase(parent),
      mCaption(caption ? caption : ""),
      mTasks(tasks),
      mCaptionWidget(captionWidget),
      mInbox(inbox),
      mSingleChoice(singleChoice)
{
  {
    // The braces end this transaction as soon as the collection exists, before the list is filled.
    SmartTransaction const making(mInbox.getDB());
    mCheckedCollection = xcptref<SmartObject>(new SmartObject());
  }
  if (preselected)
    mPreselected = *preselected;
  if (tabLabel)
    mTaskSelectTab->setTabText(mTaskSelectTab->currentIndex(), QString::fromUtf8(tabLabel));
  // Column 0 is "From", the first label the base form adds. With it gone, "Name" becomes column 0.
  if (!showFrom)
    mTaskSelectList->removeColumn(0);
  initialize();
  if (readOnly != 0)
    mTaskSelectList->setEnabled(false);
}

TaskSelectPanel::~TaskSelectPanel() = default;

void TaskSelectPanel::initialize()
{
  mTaskSelectList->clear();
  // Without candidates the list stays empty and the caption widget keeps the title it had.
  if (!mTasks || mTasks->getNumChildren() == 0)
    return;
  mCaptionWidget->setWindowTitle(QString::fromUtf8(mCaption.isEmpty() ? kDefaultCaption : mCaption.getConst()));
  mTaskSelectList->setRadioButtons(mSingleChoice);
  TaskListView::PopulateList(mTasks, mTaskSelectList, mInbox, false, 0, nullptr);
  // Ticking works on existing rows, so it has to follow PopulateList.
  mTaskSelectList->checkItemsWithSmartNames(mPreselected);
}

void TaskSelectPanel::taskSelectListClicked(LegacyListViewItem* item)
{
  // The cast gives null for a null item or another row type, so such clicks do nothing. Check box
  // rows are left alone too.
  auto* const row = dynamic_cast<SmartCheckListItem*>(item);
  if (row && row->type() == LegacyCheckListItem::RadioButton)
    row->toggleRadio();
}

void TaskSelectPanel::rememberCollection()
{
  // Each call reports the current choice once, however often the owner stores it.
  mSelected.clear();
  mTaskSelectList->getCheckedCollection(mCheckedCollection);
  // The names must be read before the children are deleted below; emptying the collection keeps
  // this call's ticks out of the next one.
  mCheckedCollection->getChildNames(mSelected);
  SmartTransaction const emptying(mInbox.getDB());
  modify(mCheckedCollection)->deleteChildren();
}

xcptref<SmartObject> TaskSelectPanel::GetEligibleDependencies(xcptref<SmartObject> task,
                                                              xcptref<WorkflowProject> project)
{
  XStringList positions;
  project->getEligibleDependents(nameOf(task).getConst(), positions);
  return BuildCollectionFromTaskList(project, positions);
}

xcptref<SmartObject> TaskSelectPanel::GetEligibleTargetTasks(xcptref<SmartObject> task,
                                                             xcptref<WorkflowProject> project)
{
  XStringList positions;
  project->getEligibleTargetTasks(nameOf(task).getConst(), positions);
  return BuildCollectionFromTaskList(project, positions);
}

xcptref<SmartObject> TaskSelectPanel::BuildCollectionFromTaskList(xcptref<WorkflowProject> project,
                                                                  XStringList& positions)
{
  SmartTransaction const building;
  xcptref<SmartObject> const collection(new SmartObject());
  // A project without a task container gives an empty collection, not a null one.
  if (!project->getChildWithName(WorkflowProject::kTasks))
    return collection;
  for (uint32_t i = 0; i < positions.getLength(); ++i) {
    // Positions arrive as text: "12" becomes 12, and text that does not start with a number
    // becomes 0. A position that yields no task is skipped.
    long const position = std::atol(positions.getAtIndex(i));
    xcptref<WorkflowTask> const task = project->getTaskAtPosition(uint32_t(position), false);
    if (task)
      modify(collection)->addChild(nameOf(task).getConst(), task->deepClone(true));
  }
  return collection;
}
