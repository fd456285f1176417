#pragma once
// The memorized task dialog: the name and rich-text instructions of one task of the member's reusable
// checklist. It works on a memorized task item that it owns and dismantles when it goes, so the caller
// gives it a null reference (a new task) or a deep copy, and copies what taskUpdate hands over.
#include "assistants/collaboration/pages/AddMemorizedTaskBase.h"
#include "assistants/collaboration/pages/TaskItemDialogParts.h"
#include "utility/PTime.h"

class QtRichTextEditorPanel;
class WorkflowProject;

class AddMemorizedTask : public AddMemorizedTaskBase
{
  Q_OBJECT

public:
  AddMemorizedTask(xcptref<SmartObject>& taskItem, bool isChecked, bool isNewTask, bool isDocumentIncluded,
                   XStringList fileList, XString projectName, XString assistantName,
                   xcptref<WorkflowProject> project, PTime dueDateTime);
  ~AddMemorizedTask() override;

  // Checks the name and writes the task into the item (made when there is none).
  bool collectData();
  // The item's task in the fields (an item without "Task" throws the null-reference error); the default
  // name for a new task.
  void populateData();
  void updateTaskDescriptionWithLinks();
  void setLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key);

  // Event 1025 rejects the dialog; every event then goes to QWidget's handling.
  bool event(QEvent* e) override;
  void accept() override;

protected slots:
  virtual void help();

public slots:
  void onCancelButtonClicked() override;
  void onSaveButtonClicked() override;

signals:
  void taskUpdate(const SmartRef& taskItem, bool isChecked);

protected:
  void storeLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key);

private:
  bool mIsChecked;
  xcptref<WorkflowTask> mTask;
  XStringList mFileList;
  bool mIsDocumentIncluded;
  bool mIsNewTask;
  xcptref<WorkflowProject> mProject;
  PTime mProjectDateTime;
  XString mProjectName;
  xcptref<SmartObject> mTaskItem;
  QtRichTextEditorPanel* mDescriptionEditor;
  XString mAssistantName;
};
