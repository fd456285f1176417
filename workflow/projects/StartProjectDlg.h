#pragma once
// StartProjectDlg: the window in which a member starts a workflow project from a template. The
// template selection panel (left) chooses a department's or vendor's template, the details panel
// (right) edits the project; OK checks it and queues one StartProjectMessage in the outbox, for
// every contact given at once. The answer (1025) tells the workflow page how many projects were
// started (1046 to the ancestor "VedureraZeraruvDlgBase" of the notify widget, the number itself
// as the event's data) and closes the dialog, unless the member goes on with another project.
//
// One dialog at most: a top-level window named "StartProjectDlg", made without parent and not
// modal, deleted when it closes. Every opener looks it up by name and only raises an open one.
// Answers reach it while it lives only; closing it never cancels a start under way, and it asks
// the service to delete the member's pending projects only when it closes with no start of its
// own started or still waiting.
#include "workflow/projects/StartProjectDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

#include <QPointer>

class SmartManager;
class TemplateDetailsPanel;
class TemplateSelectionPanel;
class VedureraZeraruvInbox;
class WorkflowProject;
class XString2XStringMap;

class StartProjectDlg : public StartProjectDlgBase
{
  Q_OBJECT

public:
  static char const* const kStartProjectDlg;
  static char const* const kCannotCreateProject;
  static char const* const kCannotDisplayTemplateData;
  static char const* const kNoNameError;
  static char const* const kNoTasksError;
  static char const* const kNoAssignmentsError;
  // The answers of the start request.
  static constexpr int kStartErrorEvent = 1000;
  static constexpr int kProjectStartedEvent = 1025;
  // Posted to the workflow page; the data is the number of projects started.
  static constexpr int kProjectsStartedEvent = 1046;
  // Posted to the dialog by its template collection callback.
  static constexpr int kTemplatesChangedEvent = 1047;

  // The open dialog shown and activated; false when there is none.
  static bool RaiseOpenDialog();
  // Projects for the contacts (identifier to display name); the map belongs to the dialog, and is
  // deleted at once when a dialog is already open.
  static void StartProjectsFor(VedureraZeraruvInbox& inbox, XString2XStringMap* contacts,
                               char const* contactParameterType);
  // The project built elsewhere, to be started as it is or after edits.
  static void StartProjectWith(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project);

  // A new project (no parent) or a sub-project of parentProjectID, due at the latest at
  // parentDueDate (UTC seconds). Of name, modal and flags only the name reaches the form, and
  // it is replaced by "StartProjectDlg".
  StartProjectDlg(VedureraZeraruvInbox& inbox, char const* parentProjectID, unsigned long parentDueDate,
                  QWidget* notifyWidget, char const* name, bool modal, unsigned int flags);
  // Projects for contacts; the dialog owns the map (a null map: none).
  StartProjectDlg(VedureraZeraruvInbox& inbox, XString2XStringMap* contacts, QWidget* notifyWidget,
                  char const* name, bool modal, unsigned int flags, char const* contactParameterType);
  // A given project; the location and template cannot be chosen.
  StartProjectDlg(VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project, QWidget* notifyWidget,
                  char const* name, bool modal, unsigned int flags);
  ~StartProjectDlg() override;

  bool canProjectBeCreated(bool continuing);
  // Checks the project and queues its start; true when the request was queued.
  bool startProject(char const* department, bool continuing);
  void projectStarted(unsigned long numProjects);
  // Cancel: false while the dialog stays open.
  bool rejectDlg();
  void enableTemplateWidgets();
  void loadData();
  void initialize();
  void locationSelected(char const* previousLocationPath);
  void templateSelectionChanged();
  void updateDeptList();
  // On whatever task changed the member's templates: only posts 1047 to the dialog.
  void updateDeptListCB(void const*);
  void setTitleBar();
  TemplateSelectionPanel* getAttributes() const { return mTemplateSelection; }
  TemplateDetailsPanel* getDetails() const { return mProjectDetails; }
  bool isOpen() const { return mOpen; }
  // Whether a start of this dialog waits for its answer.
  bool isStartWaiting() const { return mStartsWaiting > 0; }

private slots:
  void reject() override;

public slots:
  bool event(QEvent* e) override;
  void onHelpButtonClicked() override;
  void StartProjectCancelClicked() override;
  void StartProjectOkClicked() override;

protected:
  // The template load's error, which its request posts to the selection panel.
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  StartProjectDlg(VedureraZeraruvInbox& inbox, bool selectLocation, QWidget* notifyWidget, char const* name);
  SmartManager& db() const;
  static void (XObject::*templatesChangedCallback())(void const*);
  void enableButtons(bool on);
  void startError(QEvent* e);
  // The project the member chose to start on a change or on closing; whether it was queued.
  bool startModifiedProject(bool closing);
  // The project the checks made, or none, breaks up.
  void discard(xcptref<WorkflowProject> const& project);
  static void Refuse(QString const& text);
  // The department below the root of the location path.
  static XString DepartmentOf(char const* locationPath);

  bool mSelectLocation;
  TemplateSelectionPanel* mTemplateSelection = nullptr;
  XString mContactParameterType;
  bool mContinue = false;
  TemplateDetailsPanel* mProjectDetails = nullptr;
  bool mOpen = true;
  VedureraZeraruvInbox& mInbox;
  XString mProjectLocation;
  bool mProjectStarted = false;
  // The workflow page may go first.
  QPointer<QWidget> mNotifyWidget;
  unsigned long mParentDueDate = 0;
  XString mParentProjectID;
  xcptref<WorkflowProject> mProject;
  XString2XStringMap* mContacts = nullptr;
  // Start requests queued and not answered yet.
  int mStartsWaiting = 0;
  // Set as the destructor begins.
  bool mGoing = false;
};
