#pragma once
// The Classroom Assignments assistant: one assignment (a name, instructions, a due date and a
// priority, documents, reminders) handed to several students at once. Finish starts one workflow
// project per student, each queued as its own start-project request: the student's copy of the
// assignment task with the reminders on it, the member's completion task that waits for it, the
// documents as the project's related items and the student as its only primary contact.
//
// Students are known by the contact identifiers of their selection. Each request answers on its
// own, so the wizard knows which student's project started or failed: it closes once every
// student's project is settled, and after a failure Finish sends only the failed students again.
#include "assistants/collaboration/wizards/CollaborationAssistant.h"
#include "assistants/education/wizards/ClassroomWizardBase.h"

#include <memory>
#include <vector>

class AddRemoveContactsPanel;

class ClassroomWizard : public ClassroomWizardBase, public CollaborationAssistant
{
  Q_OBJECT

public:
  static constexpr char const* kKind = "Classroom";
  // The instructions the editor starts with.
  static constexpr char const* kInstructions = "<b>Assignment Instructions:</b><br><br><br><br>"
                                               "<b><u>Close the task when you have completed the assignment.<u/></b>";

  // The chooser's object is not used.
  ClassroomWizard(xcptref<SmartObject> object, QWidget* parent = nullptr, char const* name = nullptr,
                  bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());
  ~ClassroomWizard() override;

  bool event(QEvent* event) override;
  void show();
  void accept() override;

  // The task item that the students page works on; null until the documents page was first left.
  xcptref<SmartObject> taskItem() const { return mTaskItem; }

protected slots:
  void back() override;
  void next() override;

protected:
  // Name, instructions, task priorities and due date.
  void copyDlgToProject() override;
  // The assignment task takes the due date, instructions and name of the pages; update hands them to
  // the students' copies, otherwise the task item is made around the task.
  void setUpdateTaskAttributes(bool update);
  // The description becomes rich text with, when asked for, the links to the documents in that
  // student's project folder.
  void updateTaskWithLinks(xcptref<WorkflowTask> task, XString contactID);

private:
  class AnswerRelay;
  // One student of the task item's participants, and how far his project has come.
  struct Student
  {
    enum class State
    {
      Unsent,
      Pending,
      Started,
      // The service's answer did not say whether the project started: it is not sent again.
      Unconfirmed,
      Failed,
    };
    XString contactID;
    XString name;
    State state = State::Unsent;
    xcptref<StartProjectMessage> request;
    std::unique_ptr<AnswerRelay> answers;
  };

  void buildAndSend() override;
  void remindersAddedTo(xcptref<WorkflowTask> const& task) override;

  bool checkAssignmentName();
  bool checkStudents();
  // The participants of the task item, in order, each kept with what an earlier Finish did for him.
  void takeStudents();
  // The project of the student at that position of the participants (from 1).
  void buildProjectFor(int position, Student const& student);
  void queueFor(Student& student, XStringList const& files);
  void takeStudentAnswer(Student& student, QEvent* event);
  // No student's request reports any more.
  void withdrawRequests();
  bool allSettled() const;

  AddRemoveContactsPanel* mContactsPanel = nullptr;
  xcptref<WorkflowTask> mAssignmentTask;
  bool mFirstVisit = true;
  xcptref<SmartObject> mTaskItem;
  std::vector<std::unique_ptr<Student>> mStudents;
  // The student whose project is being built.
  Student const* mBuilding = nullptr;
};
