#include "workflow/inbox/TaskAdvancedDlg.h"

#include "workflow/inbox/TaskDetailsPanel.h"
#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/VedureraZeraruvHelp.h"

#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/PTime.h"
#include "workflowdata/client/CreateTaskMessage.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

char const* const TaskAdvancedDlg::kDlgName = "TaskAdvancedDlg";

TaskAdvancedDlg::TaskAdvancedDlg(QWidget* notifyTarget, VedureraZeraruvInbox& inbox, xcptref<SmartObject> task,
                                 bool isNewTask, bool isWorkingCopy, xcptref<WorkflowProject> project,
                                 bool isSavedByCaller, bool isActiveProject, bool isWaitingOnDependency,
                                 bool isTemplate, bool isPendingProject, unsigned char rights, long defaultDue,
                                 ProjectDigitalFileDlg* projectDigitalFileDlg, bool actionsReadOnly,
                                 char const* quickProjectID)
    : TaskAdvancedDlgBase(nullptr, nullptr, false), mNotifyTarget(notifyTarget)
{
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromLatin1(kDlgName));
  Positioner::Restore(this);
  XString name;
  if (task)
    task->getName(name);
  name.trimLeft(name.getNumLeading('0'));
  if (!name.isEmpty())
    setObjectName(QString::fromUtf8(name.getConst()));

  mTaskPanel = new TaskDetailsPanel(notifyTarget, this, inbox, mHelpButton, task, isNewTask, isWorkingCopy, project,
                                    isSavedByCaller, isActiveProject, isWaitingOnDependency, isTemplate,
                                    isPendingProject, rights, defaultDue, projectDigitalFileDlg, actionsReadOnly,
                                    quickProjectID);
  TaskAdvancedDlgBaseLayout->insertWidget(0, mTaskPanel);
}

TaskAdvancedDlg::~TaskAdvancedDlg()
{
  setObjectName(QString::fromLatin1(kDlgName));
  Positioner::Save(this);
}

void TaskAdvancedDlg::TaskAdvancedOkClicked()
{
  if (!mTaskPanel->commitChanges())
    return;
  accept();
  if (mNotifyTarget)
    QCoreApplication::postEvent(mNotifyTarget, new QEvent(QEvent::Type(kTaskSavedEvent)));
}

void TaskAdvancedDlg::TaskAdvancedCancelClicked()
{
  reject();
}

void TaskAdvancedDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName,
                             "taskDetailsScreen.html");
}

QWidget* TaskAdvancedDlg::MakeForTaskList(TaskListView::TaskEditorArguments const& a)
{
  return new TaskAdvancedDlg(nullptr, *a.inbox, a.task, a.isNew, a.assigned, a.project, a.readOnly, a.fromInbox,
                             a.isTemplate, a.modal, a.noSave, a.rights, a.index, a.digitalFile, a.available,
                             a.projectID.getConst());
}

void TaskAdvancedDlg::OpenNewTask(QWidget* owner, TaskListView::TaskEditorArguments const& a, PTime const& due,
                                  bool selectedProject)
{
  auto* const window = new TaskAdvancedDlg(owner, *a.inbox, a.task, true, true, {}, false, false, false, false, false,
                                           0, 0, nullptr, false, a.projectID.getConst());
  TaskDetailsPanel* const panel = window->getTaskDetailsPanel();
  panel->setDate(panel->mTaskDueDate, panel->mTaskDueTime, due);
  panel->mQuickTaskProject->setCurrentIndex(selectedProject ? CreateTaskMessage::kAddToSelectedProject
                                                            : CreateTaskMessage::kAddToNewProject);
  window->show();
  window->activateWindow();
}

namespace
{
// The task lists open a loaded task here, and the inbox a new one.
[[maybe_unused]] bool const kTaskEditorSet =
    (TaskListView::SetTaskEditorFactory(&TaskAdvancedDlg::MakeForTaskList), true);
[[maybe_unused]] bool const kNewTaskEditorSet =
    (TaskDialogOpeners::Get().newTask = &TaskAdvancedDlg::OpenNewTask, true);
} // namespace
