#pragma once
// ProjectDetailsDlg: the window in which a member views and edits one existing project of the
// workflow centre, one window per project ("ProjectDetails:<id>"). It asks the outbox for the
// project, shows it in the project details editor, and on OK writes the edits back and saves the
// project directly, asking before it overwrites another member's changes. Its statics are how
// other windows open a project: by identifier, from a project summary or for the selected tasks.
#include "workflow/projects/ProjectDetailsDlgBase.h"
#include "workflow/projects/ProjectDetailsPanel.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#endif

class ProjectSummary;
class SmartObject;
class TaskListView;
class UpdateProjectDetailsMessage;
class VedureraZeraruvInbox;
class WorkflowProject;

class ProjectDetailsDlg : public ProjectDetailsDlgBase
{
  Q_OBJECT

public:
  // The answers of the load request.
  static constexpr int kProjectLoadedEvent = 1012;
  static constexpr int kLoadFailedEvent = 1013;
  // The answer of the request for the people's names in a new name format.
  static constexpr int kNamesLoadedEvent = 1014;
  // The digital-file check queued as the window goes; nobody is told of it.
  static constexpr int kDigFileCheckedEvent = 1003;
  // The saved geometry's defaults.
  static constexpr uint32_t kDefaultHeight = 465;
  static constexpr uint32_t kDefaultWidth = 595;

  // Shows the project's window, made when there is none (not modal).
  static void OpenProjectDetails(QWidget* parent, VedureraZeraruvInbox& inbox, char const* projectID,
                                 unsigned char rights, ProjectDetailsPanel::ProjectDetailsTabs tab);
  static void OpenProjectFromSummary(QWidget* parent, VedureraZeraruvInbox& inbox, xcptref<ProjectSummary> summary);
  // Opens the project of every selected task, warning for those the member may not open.
  static void GotoProjectForTask(TaskListView* list, ProjectDetailsPanel::ProjectDetailsTabs tab);
  // The member's rights on the summary's project (values of ProjectDetailsPanel).
  static unsigned char GetRightsForProject(xcptref<ProjectSummary> summary);
  // A new object holding the member's padlocks named by the summary, under their identifiers;
  // null when the summary names none.
  static xcptref<SmartObject> GetPadlockCollectionFromSummary(xcptref<ProjectSummary> summary);
  // Every open project's window shows its tasks' senders and assignees in the member's name
  // format, which has just changed: the names are fetched again, the member's edits stay.
  static void FollowNameFormat();
  // Saves the project; false when the member declined to overwrite another member's changes.
  static bool UpdateProjectDetails(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                   char const* projectID);

  ProjectDetailsDlg(QWidget* parent, VedureraZeraruvInbox& inbox, char const* projectID, unsigned char rights,
                    ProjectDetailsPanel::ProjectDetailsTabs tab);
  ~ProjectDetailsDlg() override;

  void initialize(char const* projectID);
  void createDetailsWidget();
  void loadDetails(xcptref<WorkflowProject> project);
  void cancelRequests();
  void saveDialogSettings();
  void setDlgSize();
  // Closes the window as Cancel does; false while it must stay open.
  bool rejectDlg();

  ProjectDetailsPanel* getPanel() const { return mPanel; }
  xcptref<WorkflowProject> getProject() const { return mProject; }

  bool mCancelAfterSave = false;
  ProjectDetailsPanel* mPanel = nullptr;
  bool mWaitingForProject = true;
  VedureraZeraruvInbox* mInbox;
  xcptref<WorkflowProject> mProject;
  unsigned char mRights;
  xcptref<UpdateProjectDetailsMessage> mRequest;
  xcptref<UpdateProjectDetailsMessage> mNamesRequest;

private slots:
  void accept() override;
  void reject() override;

public slots:
  bool event(QEvent* e) override;
  void ProjectDetailsOkClicked() override;
  void ProjectDetailsCancelClicked() override;
  void projectDetailsHelpClicked() override;

private:
  void projectLoaded(QEvent* e);
  void fetchNames();
  void namesLoaded(QEvent* e);
  // Saves the edits; false, with OK enabled again, when they stay unsaved.
  bool saveProject();
};
