#pragma once
// The participants page of the education assistants: the students (or contacts) who each get a
// copy of one task. The assistant sends one project per participant: addTasksToProject(n) adds
// the copy of the n-th participant.
#include "assistants/collaboration/pages/AddRemoveContactsPanelBase.h"
#include "assistants/collaboration/pages/ParticipantPage.h"

#include "utility/XString.h"

class Contact;
class WorkflowProject;
class WorkflowTask;

class AddRemoveContactsPanel : public ParticipantPage<AddRemoveContactsPanelBase>
{
  Q_OBJECT

public:
  AddRemoveContactsPanel(xcptref<WorkflowProject> project, xcptref<SmartObject>& taskItem, XString assistantName,
                         QWidget* parent = nullptr, char const* name = nullptr,
                         Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddRemoveContactsPanel() override;

  // Adds to the project a copy of the template task assigned to the n-th participant (from 1);
  // nothing for an n out of range.
  void addTasksToProject(int n);
  // The participants in the folder; 0 without one.
  int getContactCount() const;
  // Whether the list shows no participant (the list, not the folder).
  bool isTaskListEmpty() const;
  // The template task takes the name, description and due date of task.
  void modifyTask(xcptref<WorkflowTask> task);
  // The summary page's lines: the task's name for the member himself, "<first name>- <task>" for
  // each other participant, as an internal resource or not.
  void setSummaryLists(XStringList& originatorTasks, XStringList& internalResourceTasks, XStringList& otherTasks);
  // One task per participant, each participant's contact made an internal resource and saved.
  void setContactsToResourceInternal();

public slots:
  virtual void existingResourceSelected(SmartRef const& selection);
  void onCreateNewParticipantButtonClicked() override;
  void onRemoveParticipantButtonClicked() override;
  void onSelectParticipantButtonClicked() override;

protected:
  virtual bool validate(xcptref<Contact>& contact);
};
