#pragma once
// TaskSelectPanel: a check list of candidate tasks of one project, with radio buttons when one task
// is to be picked. It is given a ready collection of candidates (see GetEligibleDependencies and
// GetEligibleTargetTasks) and gathers the ticked ones by name.
#include "workflow/inbox/TaskSelectPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "workflowdata/model/WorkflowTask.h"
#endif

class VedureraZeraruvInbox;
class WorkflowProject;

class TaskSelectPanel : public TaskSelectPanelBase
{
  Q_OBJECT

public:
  static char const* const kDefaultCaption;

  // captionWidget gets the caption once there are candidates; caption, preselected and tabLabel
  // may be null. readOnly non-zero shows the candidates without allowing a choice.
  TaskSelectPanel(QWidget* captionWidget, QWidget* parent, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                  char const* caption, XStringList* preselected, bool singleChoice, unsigned char readOnly,
                  char const* tabLabel, bool showFrom);
  ~TaskSelectPanel() override;

  // Refills the list from the candidates and ticks the preselected ones again.
  void initialize();
  // Replaces the selection with the names of the ticked candidates, top to bottom.
  void rememberCollection();
  XStringList getSelected() const { return mSelected; }

  // A task the owner keeps with the panel; the panel does not use it.
  void setTask(xcptref<WorkflowTask> task) { mTask = task; }
  xcptref<WorkflowTask> getTask() const { return mTask; }

  // Transient collections of deep copies of the project's tasks, each under its object name.
  static xcptref<SmartObject> GetEligibleDependencies(xcptref<SmartObject> task, xcptref<WorkflowProject> project);
  static xcptref<SmartObject> GetEligibleTargetTasks(xcptref<SmartObject> task, xcptref<WorkflowProject> project);
  static xcptref<SmartObject> BuildCollectionFromTaskList(xcptref<WorkflowProject> project, XStringList& positions);

public slots:
  void taskSelectListClicked(LegacyListViewItem* item) override;

private:
  XString mCaption;
  xcptref<SmartObject> mTasks;
  QWidget* mCaptionWidget;
  VedureraZeraruvInbox& mInbox;
  XStringList mPreselected;
  xcptref<SmartObject> mCheckedCollection;
  XStringList mSelected;
  bool mSingleChoice;
  xcptref<WorkflowTask> mTask;
};
