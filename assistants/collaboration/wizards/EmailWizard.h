#pragma once
// The Email assistant. Its statics are the project-building operations that every assistant of the
// collaboration and education plug-ins uses on a workflow project held in memory: the task mails,
// the scheduled actions of the twelve notification kinds, assignment by name, dependencies, the
// project name's check and the jump to the workflow manager's inbox.
#include "assistants/collaboration/pages/EmailWizardBase.h"
#include "assistants/collaboration/wizards/CollaborationAssistant.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <memory>

class Action;
class Contact;
class WorkflowProject;
class WorkflowTask;
class XStringList;

class AttachmentFolder;
class PMailAttachments;

class EmailWizard : public EmailWizardBase, public CollaborationAssistant
{
  Q_OBJECT

public:
  // The notification kinds of SetActionOnAttributes and FormatEmailBody (a plain int code).
  enum ActionNotificationKind : int
  {
    kReminder = 0,             // reminder one day before the task's due date, to the assignee
    kPastDueToAssignee = 1,    // past-due notice to the assignee
    kPastDueToAssigner = 2,    // past-due notice to the member
    kTransferAfterDue = 3,     // transfer to a named member two days after the due date
    kTaskClosed = 4,           // task-closed notice to the member
    kCloseWithNote = 5,        // transfer note that closes the task at its due date
    kTaskCompleted = 6,        // completion notice (assignment graded) to a named contact
    kCriticalError = 7,        // critical-error notice to the member
    kTransferAtDue = 8,        // transfer to a named member at the due date
    kToRemindersGroup = 9,     // hand-over to the group "Reminders Notifications" at once
    kCancelingToAssignee = 10, // canceling-project notice to the assignee
    kCancelingToAssigner = 11, // canceling-project notice to the member
  };
  // reminderMode 1 makes an action repeat every three days; 2 words the reminders "assignment".
  static constexpr int kRepeatingReminder = 1;
  static constexpr int kAssignmentWording = 2;

  // The product's web site that the mails' footers link to (a setting).
  static XString MsiteAddress;
  // The group that takes the kind-9 hand-overs.
  static char const* const kRemindersGroup;

  // The HTML body of a kind's mail; empty for a kind without a template. The plain-text values
  // put into it are HTML-escaped; "#PrivateClientSite#" and "#CriticalErrorDetail#" stay for the
  // service. Null references throw.
  static XString FormatEmailBody(int kind, xcptref<WorkflowTask> task, xcptref<Contact>& assigneeContact,
                                 xcptref<Contact>& assignerContact, int reminderMode);
  // Builds one action of the kind and files it under the task's actions (the project's for
  // kinds 10 and 11) named by today's date made unique. All kinds but 8 and 9 ask the contact
  // centre for the assignee (a contact assignee by his identifier) and the member; a refusal, a
  // missing contact or an answer without identifier throws and leaves the action unfiled. text
  // names the member (kinds 3 and 8) or the contact (kind 6), whom contactID identifies when given.
  static xcptref<Action> SetActionOnAttributes(int kind, xcptref<WorkflowTask> task, XString text, int reminderMode,
                                               xcptref<WorkflowProject> project, XString const& contactID = XString());
  // Files a close action on the project 30 days and 15 seconds after its due date; kind is not
  // used.
  static void CancelProject(int kind, xcptref<WorkflowProject> project);
  // The action's transfer note ("Task Closed." for null comments) from addedBy, in place of its
  // transfer assignee.
  static void AddTaskTransferNote(xcptref<Action> action, char const* addedBy, char const* comments);
  // Assigns the task to name's contact when the contact centre knows one, else to the member of
  // that name.
  static void AssignTaskToIndividual(xcptref<WorkflowTask> task, XString name);
  // The task of that name in its project waits for the tasks named; its status follows.
  static void UpdateThisTaskWithDependencies(xcptref<WorkflowTask> task, XStringList& dependencies);
  // Brings the workflow manager's tab to the front on its Inbox page; nothing when it is not loaded.
  static void ActivateVedureraZeraruvInbox();
  // Whether name is acceptable as a project name; otherwise message says why. Not trimmed.
  static bool validateDescriptionPage(XString const& name, XString& message);

  // The assistant itself (its pages, navigation and the project it sends).
  static constexpr char const* kKind = "Email";
  static constexpr int kReminderCode = 5;

  // Started from a mail message, its subject names the project, its text describes it and copies of
  // its attachments are the project's documents; any other source, or none, leaves the pages empty.
  EmailWizard(xcptref<SmartObject> source, QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
              Qt::WindowFlags flags = Qt::WindowFlags());
  ~EmailWizard() override;

  void show();
  void accept() override;
  bool event(QEvent* event) override;
  // The paths of the attachment copies, in the mail's order.
  XStringList const& temporaryFiles() const { return mTempFiles; }

protected slots:
  void back() override;
  void help() override;
  void next() override;

protected:
  // Name, description, task priorities and due date.
  void copyDlgToProject() override;
  void checkOwnPage(QWidget* page, XString const& name, XString& error) override;
  // Copies of the attachments in a private folder, listed on the documents page; one that cannot be
  // decoded or saved is left out with a box saying so.
  void saveAttachmentsToTempLocation();

private:
  std::unique_ptr<PMailAttachments> mAttachments;
  XStringList mTempFiles;
  std::unique_ptr<AttachmentFolder> mTempFolder;
};
