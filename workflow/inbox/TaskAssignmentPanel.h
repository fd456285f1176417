#pragma once
// TaskAssignmentPanel: the embedded panel on which the member says who is to work on a task: a
// group of a department or an office-wide group, one member, a related contact of the project
// (stored as a "#Name#" token) or any contact. It turns the choice into a new, unlinked assignee,
// shows an existing one, and refuses an incomplete choice.
//
// The pickers come from the resource cache. A member without one (no firm's resource centre) can
// only choose among the project's members, which the workflow centre sends as event 1010; the
// panel then posts event 1024 to its owner. A panel that goes withdraws that request.
#include "workflow/inbox/TaskAssignmentPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"
#endif

class Assignee;
class QComboBox;
class VedureraZeraruvInbox;
class WorkflowProject;

using SmartRef = xcptref<SmartObject>;

class TaskAssignmentPanel : public TaskAssignmentPanelBase
{
  Q_OBJECT

public:
  static char const* const kNoContactSelected;
  static constexpr int kErrorEvent = 1000;
  static constexpr int kProjectResourcesEvent = 1010;
  static constexpr int kMembersLoadedEvent = 1024;

  TaskAssignmentPanel(QWidget* owner, QWidget* parent, VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                      bool enabled, char const* digitalFilePath, char const* relatedItemsOwner,
                      QRadioButton* outsideButton, char const* projectID);
  TaskAssignmentPanel(QWidget* owner, QWidget* parent, VedureraZeraruvInbox& inbox, char const* projectID,
                      bool enabled, bool projectActive, QRadioButton* outsideButton);
  ~TaskAssignmentPanel() override;

  // A new, unlinked assignee for the current choice.
  xcptref<Assignee> getAssignedInfo();
  void loadAssignedInfo(xcptref<Assignee> assignee);
  // Shows an "Invalid Assignment" box and answers false for an incomplete choice.
  bool verifyAssignment();
  void initialize();
  void enableAssignmentWidgets();
  void arrangeTabOrder(QWidget* unused, QWidget* before, QWidget* after);
  bool isGroupChecked() const;
  bool isIndivChecked() const;
  bool isOtherChecked() const;
  bool isAnyContactChecked() const;
  bool isCurrentDept();
  static bool doesItemExist(QComboBox* box, char const* text);
  void loadDepartments();
  void loadGroups();
  void loadMembers();
  void loadProjectResources();
  void loadResourcesForProject(xcptref<SmartObject> resources);
  void selectLastSeenDept();

public slots:
  void anyContactButtonClicked() override;
  void anyContactCheckClicked() override;
  void deptSelectActivated(QString const& text) override;
  bool event(QEvent* e) override;
  void groupCheckClicked() override;
  void indivCheckClicked() override;
  void onContactSelected(SmartRef const& selection);
  void otherCheckClicked() override;
  void otherButtonClicked() override;

private:
  // Turns on one choice's radio button and the others off; unchecks the outside button.
  void choose(QRadioButton* chosen);
  // The member's workflow department.
  XString lastSeenDepartment(bool* isDepartment = nullptr) const;
  static void selectText(QComboBox* box, char const* text);

  XString mContactID;
  XString mContactName;
  QWidget* mOwner;
  QRadioButton* mOutsideButton;
  XString2XStringMap mDeptMap{127};
  XString2XStringMap mMemberMap{127};
  bool mEnabled;
  bool mProjectGivenByID;
  VedureraZeraruvInbox* mInbox;
  XString mRelatedItemsOwner;
  xcptref<WorkflowProject> mProject;
  bool mProjectActive;
  SmartPath mDigitalFilePath;
  XString mProjectID;
  // The outbox name of the project-resources request still waiting for its answer.
  XString mPendingRequest;
};
