#include "assistants/collaboration/pages/AddMemorizedTask.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartObject.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

AddMemorizedTask::AddMemorizedTask(xcptref<SmartObject>& taskItem, bool isChecked, bool isNewTask,
                                   bool isDocumentIncluded, XStringList fileList, XString projectName,
                                   XString assistantName, xcptref<WorkflowProject> project, PTime dueDateTime)
  : AddMemorizedTaskBase(nullptr, nullptr, false, Qt::WindowFlags()), mIsChecked(isChecked), mFileList(fileList),
    mIsDocumentIncluded(isDocumentIncluded), mIsNewTask(isNewTask), mProject(project),
    mProjectDateTime(dueDateTime), mProjectName(projectName), mTaskItem(taskItem), mDescriptionEditor(nullptr),
    mAssistantName(assistantName)
{
  mDescriptionEditor = makeTaskDescriptionEditor(mTaskDescriptionPlaceholder);
  mDescriptionEditor->setTabOrderForEditField(this, mTaskNameLineEdit, mCancelButton);
  mTaskNameLineEdit->setFocus();
  setWindowTitle(mIsNewTask ? tr("Add task") : tr("Edit task"));
  populateData();
  mTask = new WorkflowTask();
}

AddMemorizedTask::~AddMemorizedTask()
{
  shatterTaskItem(mTaskItem);
}

bool AddMemorizedTask::collectData()
{
  if (!checkTaskName(mTaskNameLineEdit))
    return false;
  XString const name = toXString(mTaskNameLineEdit->text());
  if (!mTaskItem)
    mTaskItem = new SmartObject();
  XString const instructions = toXString(mDescriptionEditor->getTextField()->text());
  modify(mTask)->setTaskName(name);
  modify(mTask)->setDescription(instructions);
  modify(mTaskItem)->setValue("TaskName", name.getConst());
  replaceTaskOf(mTaskItem, mTask);
  return true;
}

void AddMemorizedTask::populateData()
{
  if (mTaskItem) {
    xcptref<WorkflowTask> const task(mTaskItem->getChildWithName("Task"));
    XString const name = task->getTaskName();
    XString const description = task->getDescription();
    mDescriptionEditor->setText(description);
    mTaskNameLineEdit->setText(toQString(name));
  }
  if (mIsNewTask) {
    mTaskNameLineEdit->setText(tr("New memorized activity task"));
    mTaskNameLineEdit->setFocus();
  }
}

void AddMemorizedTask::updateTaskDescriptionWithLinks()
{
  appendDocumentLinks(mDescriptionEditor, mFileList, mProjectName);
}

void AddMemorizedTask::setLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key)
{
  showObjectText(edit, object, key);
}

void AddMemorizedTask::storeLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key)
{
  storeObjectText(edit, object, key);
}

bool AddMemorizedTask::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kTaskDialogCloseEvent))
    QDialog::reject();
  return QWidget::event(e);
}

void AddMemorizedTask::accept()
{
  QDialog::accept();
}

void AddMemorizedTask::onCancelButtonClicked()
{
  close();
}

void AddMemorizedTask::onSaveButtonClicked()
{
  if (!collectData())
    return;
  emit taskUpdate(mTaskItem, mIsChecked);
  accept();
  close();
}

void AddMemorizedTask::help()
{
}
