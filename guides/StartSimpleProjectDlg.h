#pragma once
// The two-step wizard that starts a simple group project: step 1 picks the participants, step 2
// takes the project's name, due date, description and files in a cut-down project details panel.
// Finish puts a participant task per contact into the project and queues its start; the wizard
// waits, and cannot be closed, until the service answers with the project (recorded among the
// member's recent projects, and the wizard closes) or an error (shown, and the wizard is editable
// again). A wizard that prepared a project but started none asks the service, when it goes, to
// delete the member's pending projects.
#include "guides/StartSimpleProjectDlgBase.h"
#include "guides/StepWizard.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"

class StartProjectMessage;
class TemplateDetailsPanel;
class WorkflowProject;

class StartSimpleProjectDlg : public StartSimpleProjectDlgBase, public StepWizard
{
  Q_OBJECT

public:
  static constexpr int kStartedEvent = 1001;
  static constexpr int kErrorEvent = 1000;
  static constexpr char const* kProjectName = "Simple Project";

  StartSimpleProjectDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                        Qt::WindowFlags fl = {});
  ~StartSimpleProjectDlg() override;

  static Look const kLook;

public slots:
  void backButtonClicked() override;
  void nextButtonClicked() override;
  void cancelButtonClicked() override;
  void step1textClicked() override;
  void step2textClicked() override;
  bool event(QEvent* e) override;
  virtual void onContactSelectionChanged();

  // While the start is under way the wizard stays.
  void reject() override;

protected:
  void initialize();
  void initializeProjectDetailsPanel();
  void addTasksToProject();
  QWidget* panelOfStep(int step) const override;
  bool finish() override;
  void closeEvent(QCloseEvent* e) override;

  XString mMemberDepartment;
  bool mProjectStarted = false;
  XString mMemberName;
  xcptref<WorkflowProject> mSimpleProject;
  TemplateDetailsPanel* mProjectDetailsPanel = nullptr;

private:
  void setWaiting(bool waiting);

  // The project's digital file was prepared on the service: a pending project exists.
  bool mProjectPrepared = false;
  bool mWaiting = false;
  xcptref<StartProjectMessage> mStartRequest;
};
