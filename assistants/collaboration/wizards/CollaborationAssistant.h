#pragma once
// The frame of the collaboration assistants. An assistant derives from its form (a LegacyWizard)
// and from this class, names the form's pages by their roles, its kind word and its reminder code,
// places the shared pages and hands its slots to the frame: Next checks the page being left and
// carries its values on, Finish builds the project in memory and queues it as one start-project
// request (or hands a copy to the project designer), and the answer closes the assistant (1025) or
// shows the error and lets the member finish again (1000).
//
// The assistant owns its project, which lives only in memory and is dismantled when the assistant
// goes; a request still pending then no longer reports to it.
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <QHBoxLayout>
#include <QGroupBox>

#include <vector>

class AssistantWizardForm;
class GeneralSummaryPanel;
class InsertDocumentsPanel;
class LegacyWizard;
class NotificationsRemindersPanel;
class ParticipantsTaskPanel;
class ProjectInfoPanel;
class QEvent;
class QObject;
class QString;
class QLineEdit;
class QtRichTextEditorPanel;
class QWidget;
class SmartObject;
class StartProjectMessage;
class WorkflowProject;
class WorkflowTask;

class CollaborationAssistant
{
public:
  // The answers of the start-project request.
  static constexpr int kStartedEvent = 1025;
  static constexpr int kErrorEvent = 1000;

  xcptref<WorkflowProject> getProject() const { return mProject; }

protected:
  // The form's pages that the frame's checks and hand-overs know; null for a role the assistant has
  // no page for.
  struct PageRoles
  {
    QWidget* description = nullptr;
    QWidget* documents = nullptr;
    QWidget* projectInfo = nullptr;
    QWidget* participants = nullptr;
    QWidget* notifications = nullptr;
    // The page that Finish is enabled on.
    QWidget* summary = nullptr;
  };

  // Makes the project and makes the wizard delete itself when it closes.
  CollaborationAssistant(LegacyWizard& wizard, xcptref<SmartObject> source, char const* kind, int reminderCode);
  virtual ~CollaborationAssistant();
  CollaborationAssistant(CollaborationAssistant const&) = delete;
  CollaborationAssistant& operator=(CollaborationAssistant const&) = delete;

  // A shared page made with the project, the kind word and the placeholder as its parent, put alone
  // into the placeholder; the frame keeps a pointer to each of the six kinds.
  template <class Page>
  Page* place(QGroupBox* placeholder)
  {
    auto* const page = new Page(mProject, mKind, placeholder);
    putInto(placeholder, page);
    keep(page);
    return page;
  }
  QtRichTextEditorPanel* placeDescriptionEditor(QGroupBox* placeholder);
  // Any page alone in a horizontal box layout of margin 0 on the placeholder.
  static void putInto(QGroupBox* placeholder, QWidget* page);

  // Once the pages are placed: hides Help, gives Back, Cancel, Finish and Next their pictures,
  // enables Finish on the summary page and reads the member's name. projectName is the field of the
  // project's name on the description page (null when the assistant has none).
  void finishFrame(PageRoles const& roles, QLineEdit* projectName);
  // The frame of a record form (Meeting, Request for Information, Telephone Call): the five shared
  // pages in the form's placeholders, the summary taking the project name when the documents page is
  // left, and finishFrame() with the form's pages in their roles. descriptionPage and projectName are
  // the form's page 2 and its project name field; the form's own tweaks come before.
  void finishRecordFrame(AssistantWizardForm& form, QWidget* descriptionPage, QLineEdit* projectName);

  // What the assistant's show(), back(), next(), accept() and event() run (event() passes the event
  // on afterwards).
  void showFrame();
  void goBack();
  void goNext();
  void finish();
  void takeAnswer(QEvent* event);
  // The project name field takes the focus on the description page.
  void setInitialPageFocus();

  // Finish's steps, in this order, each on the project emptied of what an earlier Finish built.
  // The tasks: by default the participants task page's, one per participant.
  virtual void addTasksToProject();
  // The assistant's own step: its pages' values into the project, once the tasks are there.
  virtual void copyDlgToProject() = 0;
  // The actions: by default the notifications and reminders page's on every task (with the
  // assistant's reminder code), its task on work completion and its closing action.
  virtual void addActionsToProject();
  // That default, with the contact the member's completion task tells (the classroom's student, by
  // name and, when given, identifier).
  void addPageActions(XString const& completionContact, XString const& completionContactID = XString());
  // Called by addPageActions for each task once its reminders are on it.
  virtual void remindersAddedTo(xcptref<WorkflowTask> const& /*task*/) {}
  // The project's tasks, in order.
  std::vector<xcptref<WorkflowTask>> projectTasks() const;
  // Next from the notifications page: the participants page's three lists onto the summary page.
  template <class ParticipantsPage>
  void showSummaryOf(ParticipantsPage& participants)
  {
    XStringList originators;
    XStringList internalResources;
    XStringList others;
    participants.setSummaryLists(originators, internalResources, others);
    showSummaryLists(originators, internalResources, others);
  }
  void showSummaryLists(XStringList const& originators, XStringList const& internalResources,
                        XStringList const& others);
  // The checks of the assistant's own pages on Next, after the frame's; an error text keeps the
  // wizard on the page. name is the project name, trimmed.
  virtual void checkOwnPage(QWidget* /*page*/, XString const& /*name*/, XString& /*error*/) {}
  // The project's name as typed (untrimmed), the description, the project information page's
  // priority for every task and its due date for the project alone.
  void copyPagesToProject(QString const& description);
  // The text of the project name field, as typed (empty without one), and trimmed.
  XString typedProjectName() const;

  // Queues the project as the one pending start-project request from and to the member, with those
  // related items (none for null), and brings the workflow manager's inbox to the front.
  void queueStartRequest(XStringList const* relatedItems);
  // A start-project request from and to the member, answering target with kStartedEvent: a copy of
  // the project as it is now, started in the member's department, with those related items (none for
  // null). Not queued yet.
  static xcptref<StartProjectMessage> NewStartRequest(QObject* target, XString const& member,
                                                      xcptref<WorkflowProject> const& project,
                                                      XStringList const* relatedItems);
  // Takes out what an earlier Finish put under the project (tasks, actions).
  void clearEarlierFinish();
  // Finish's work once Finish is disabled: by default the project built and queued as one request.
  virtual void buildAndSend();

  LegacyWizard& mWizard;
  xcptref<SmartObject> mSourceObject;
  xcptref<WorkflowProject> mProject;
  XString mKind;
  int mReminderCode;
  XString mMemberName;
  PTime mDueDate;
  PageRoles mRoles;
  QLineEdit* mProjectNameEdit = nullptr;
  // The summary takes the project name when the documents page is left (the name that passed the
  // description page), not when the description page is.
  bool mSummaryNameFromDocumentsPage = false;

  QtRichTextEditorPanel* mDescriptionEditor = nullptr;
  InsertDocumentsPanel* mInsertDocumentsPanel = nullptr;
  ParticipantsTaskPanel* mParticipantsTaskPanel = nullptr;
  NotificationsRemindersPanel* mNotificationsRemindersPanel = nullptr;
  ProjectInfoPanel* mProjectInfoPanel = nullptr;
  GeneralSummaryPanel* mGeneralSummaryPanel = nullptr;

private:
  void keep(QtRichTextEditorPanel* page) { mDescriptionEditor = page; }
  void keep(InsertDocumentsPanel* page) { mInsertDocumentsPanel = page; }
  void keep(ParticipantsTaskPanel* page) { mParticipantsTaskPanel = page; }
  void keep(NotificationsRemindersPanel* page) { mNotificationsRemindersPanel = page; }
  void keep(ProjectInfoPanel* page) { mProjectInfoPanel = page; }
  void keep(GeneralSummaryPanel* page) { mGeneralSummaryPanel = page; }
  void keep(QWidget*) {}

  void withdrawRequest();

  xcptref<StartProjectMessage> mRequest;
};
