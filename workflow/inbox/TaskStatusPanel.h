#pragma once
// TaskStatusPanel: the working area of the status dialogs (and, embedded, of the action editor's
// scheduled transfer). It keeps the choices of a new status, a transfer, the time spent, a
// reminder and a note consistent with one another, tells its event target when something changed
// (1002: a status clicked a second time, apply now; 1007: the reminder's state may change), and
// builds the progress note of a change. It changes no task itself.
//
// A panel opened on a task summary asks the workflow centre where the task's related files live
// (event 1028) before files can be inserted into the note; a panel that goes withdraws that
// request.
#include "workflow/inbox/TaskStatusPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "workflowdata/model/ProgressNote.h"
#endif

class QPushButton;
class QtButtonGroup;
class RovivevuRichTextEditorPanel;
class TaskAssignmentPanel;
class TaskSummary;
class VedureraZeraruvInbox;
class WorkflowProject;

class TaskStatusPanel : public TaskStatusPanelBase
{
  Q_OBJECT

public:
  static constexpr int kApplyEvent = 1002;
  static constexpr int kReminderEvent = 1007;
  static constexpr int kRelatedItemsLocationEvent = 1028;
  // mSelectedStatus while "No Change" is chosen.
  static constexpr long kNoChange = -1;

  // Tasks of a project: inserted files go to path of owner's digital file.
  TaskStatusPanel(QWidget* eventTarget, QWidget* parent, VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                  char const* relatedItemsPath, char const* relatedItemsOwner, QPushButton* okButton);
  // Tasks of the inbox: projectID empty when they are of several projects; summary the one the
  // list's current row shows, whose related files are asked for.
  TaskStatusPanel(QWidget* eventTarget, QWidget* parent, VedureraZeraruvInbox& inbox, char const* projectID,
                  bool projectActive, xcptref<TaskSummary> summary, QPushButton* okButton);
  ~TaskStatusPanel() override;

  static TaskStatusPanel* CreateTaskStatusPanel(QWidget* eventTarget, QWidget* parent, VedureraZeraruvInbox& inbox,
                                                xcptref<WorkflowProject> project, char const* relatedItemsPath,
                                                char const* relatedItemsOwner, QPushButton* okButton);
  static TaskStatusPanel* CreateTaskStatusPanel(QWidget* eventTarget, QWidget* parent, VedureraZeraruvInbox& inbox,
                                                char const* projectID, bool projectActive,
                                                xcptref<TaskSummary> summary, QPushButton* okButton);

  long getSelectedStatus() const { return mSelectedStatus; }
  // The dialogs that preset a status set it directly.
  void setSelectedStatus(long status) { mSelectedStatus = status; }
  TaskAssignmentPanel* getTaskAssigmentPanel() const { return mAssignmentPanel; }
  RovivevuRichTextEditorPanel* getRichTextEditorPanel() const { return mNoteEditor; }
  bool shouldChangeStatus() const;
  bool shouldTransferTask() const;
  // A new, unlinked note of the change, now, by the member, with the editor's text and (unless
  // skipTimeSpent) the time spent; null, after the "Time Conflict" box, for a refused time.
  xcptref<ProgressNote> makeNote(ProgressNote::Action action, bool skipTimeSpent);
  void enableNoteWidget();
  void enableStatusWidgets();
  void signalStatusChange();
  static void StatusChangeInvalid();

public slots:
  void enableReminder(int state) override;
  bool event(QEvent* e) override;
  void taskStatusNoChangeClicked() override;
  void taskStatusClosedClicked() override;
  void taskStatusReactivatedClicked() override;
  void taskStatusSuspendedClicked() override;
  void taskStatusTimeRangeCheckClicked() override;
  void taskStatusTimeSpentCheckClicked() override;
  void taskStatusTransferNoTransferCheckClicked() override;
  void taskStatusTransferNoTransferCheckStateChanged(int state) override;

private:
  void initialize();
  void createRichTextEditorPanel();
  void createTaskAssignmentPanel();
  // A status radio button clicked: a second click applies, the first chooses.
  void chooseStatus(QRadioButton* button, long status);
  void cancelLocationRequest();

  QPushButton* mPanelOkButton;
  QWidget* mEventTarget;
  VedureraZeraruvInbox& mInbox;
  xcptref<TaskSummary> mSelectedSummary;
  long mSelectedStatus = kNoChange;
  QtButtonGroup* mTimeButtons = nullptr;
  XString mRelatedItemsOwner;
  xcptref<WorkflowProject> mProject;
  bool mProjectActive;
  XString mProjectID;
  XString mRelatedItemsPath;
  XString mLocationRequest;
  RovivevuRichTextEditorPanel* mNoteEditor = nullptr;
  TaskAssignmentPanel* mAssignmentPanel = nullptr;
  QtButtonGroup* mTransferButtons = nullptr;
};
