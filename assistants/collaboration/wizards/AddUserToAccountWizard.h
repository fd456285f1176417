#pragma once
// The Add User assistant: the member picks the user type and the contacts to invite; Finish starts
// a project in which each contact gets the task of installing Vesk, with the installation
// instructions, and with the internal-resource type each contact also becomes an internal resource.
#include "assistants/collaboration/wizards/AddUserToAccountWizardBase.h"
#include "assistants/collaboration/wizards/CollaborationAssistant.h"

class AddRemoveParticipantsPanel;
class WorkflowTask;

class AddUserToAccountWizard : public AddUserToAccountWizardBase, public CollaborationAssistant
{
  Q_OBJECT

public:
  static constexpr char const* kKind = "AddUser";
  static constexpr char const* kParticipantTaskName = "Install Vesk Software (Participant)";
  static constexpr char const* kResourceTaskName = "Install Vesk Software (Resource)";

  // The creator's object is held and not read.
  AddUserToAccountWizard(xcptref<SmartObject> object, QWidget* parent = nullptr, char const* name = nullptr,
                         bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddUserToAccountWizard() override;

  // The task's name for the chosen user type, its instructions, a due date three days from now,
  // in a new task item.
  void setTaskAttributes();
  // The installation instructions of the task, one line each ended with "<br>".
  static QString InstallationInstructions();

  void show();
  void accept() override;
  bool event(QEvent* event) override;

  xcptref<WorkflowTask> getTask() const { return mTask; }

protected slots:
  void back() override;
  void help() override;
  void next() override;

protected:
  // Name for the user type, no description, High priority, the task's due date.
  void copyDlgToProject() override;
  // Closes the project that many days after its due date.
  void cancelProject(int days);

private:
  AddRemoveParticipantsPanel* mAddRemoveParticipantsPanel;
  xcptref<WorkflowTask> mTask;
  bool mFirstVisit = true;
  xcptref<SmartObject> mTaskItem;
};
