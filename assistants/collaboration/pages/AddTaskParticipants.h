#pragma once
// The task participants dialog: one task of an assistant's project (name, due date and time, rich-text
// description) and the contacts who are to do it. It works on a task item that it owns and dismantles
// when it goes, so the caller gives it a null reference (a new task) or a deep copy, and copies what
// taskUpdate hands over.
#include "assistants/collaboration/pages/AddTaskParticipantsBase.h"
#include "assistants/collaboration/pages/ParticipantSelection.h"
#include "assistants/collaboration/pages/TaskItemDialogParts.h"
#include "utility/PTime.h"

class QtRichTextEditorPanel;
class SmartListView;
class WorkflowProject;

class AddTaskParticipants : public AddTaskParticipantsBase
{
  Q_OBJECT

public:
  AddTaskParticipants(xcptref<SmartObject>& taskItem, bool isNewTask, bool isDocumentIncluded, XStringList fileList,
                      XString projectName, XString assistantName, xcptref<WorkflowProject> project,
                      PTime dueDateTime);
  ~AddTaskParticipants() override;

  // Checks the name and writes the task into the item (made when there is none).
  bool collectData();
  // The item's task and participants in the fields (an item without "Task" throws the null-reference
  // error); the defaults of a new task.
  void populateData();
  void updateTaskDateTime();
  void updateTaskDescriptionWithLinks();
  // Now, to the second, becomes the proposed due date and the project's own due date.
  void setProjectDateTime();
  void setLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key);

  // Event 1025 rejects the dialog; every event then goes to QWidget's handling.
  bool event(QEvent* e) override;

protected slots:
  virtual void help();

public slots:
  virtual void existingResourceSelected(const SmartRef& selection);
  void onCancelButtonClicked() override;
  void onCreateNewParticipantButtonClicked() override;
  void onRemoveParticipantButtonClicked() override;
  void onSaveButtonClicked() override;
  void onSelectParticipantButtonClicked() override;

signals:
  void taskUpdate(const SmartRef& taskItem);

protected:
  void storeLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key);
  virtual bool validate(xcptref<Contact>& contact);

private:
  xcptref<WorkflowTask> mTask;
  XStringList mFileList;
  bool mIsDocumentIncluded;
  bool mIsNewTask;
  SmartListView* mParticipantsList;
  xcptref<WorkflowProject> mProject;
  PTime mProjectDateTime;
  XString mProjectName;
  xcptref<SmartObject> mTaskItem;
  QtRichTextEditorPanel* mDescriptionEditor;
  XString mAssistantName;
  // Works on mTaskItem; removing the last participant deletes the folder, so Save asks for one again.
  ParticipantSelection mSelection;
};
