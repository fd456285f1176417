#pragma once
// The two-step wizard that shares a project: step 1 picks the participants, step 2 one project of
// the department's list. Finish queues, per participant, a request that adds to that project a
// task assigned to the participant; the service tells the participants.
#include "guides/ShareProjectDlgBase.h"
#include "guides/StepWizard.h"

#include "objects/model/xcptref.h"

class ProjectSummary;
class QHBoxLayout;
class SimpleProjectSelectPanel;

class ShareProjectDlg : public ShareProjectDlgBase, public StepWizard
{
  Q_OBJECT

public:
  ShareProjectDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~ShareProjectDlg() override;

  static Look const kLook;

public slots:
  void step1textClicked() override;
  void step2textClicked() override;
  void backButtonClicked() override;
  void nextButtonClicked() override;
  void cancelButtonClicked() override;
  bool event(QEvent* e) override;
  virtual void onContactSelectionChanged();

protected:
  void initialize();
  void initializeProjectsPanel(QHBoxLayout* layout);
  void addTasksToProject(xcptref<ProjectSummary> project);
  QWidget* panelOfStep(int step) const override;
  bool finish() override;

  SimpleProjectSelectPanel* mProjectsPanel = nullptr;
};
