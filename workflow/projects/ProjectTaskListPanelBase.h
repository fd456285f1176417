/*
 * Declares a window whose widgets are public members and whose reactions are virtual slots. A
 * subclass reaches the widgets directly and overrides the slots it needs; the base constructor has
 * already connected them, so it must not connect them again.
 */
#pragma once
// The form of the project task list panel: a project's or template's tasks in one list, with a
// tool bar of clipboard commands, one of task commands and one of status filters. Its slots do
// nothing.
#include "utility/XObject.h"

#include <QMainWindow>
#include <QStringList>

class LegacyListView;
class LegacyListViewItem;
class QAction;
class QToolBar;
class QVBoxLayout;

// QMainWindow has to be the first base, because Qt's meta-object compiler expects the QObject side
// first.
class ProjectTaskListPanelBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  ProjectTaskListPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~ProjectTaskListPanelBase() override;

  // The constructor sets these pointers and Qt's parent-child ownership frees what they point to,
  // so they must not be deleted separately.
  LegacyListView* mProjectTaskList;
  QToolBar* Toolbar;
  QToolBar* Toolbar_2;
  QToolBar* Toolbar_3;
  QAction* mProjectCutTask;
  QAction* mProjectCopyTask;
  QAction* mProjectCopySharedTask;
  QAction* mProjectPasteTask;
  QAction* mProjectNewTask;
  QAction* mProjectNewDependentTask;
  QAction* mProjectTaskStatus;
  QAction* mProjectTaskDetails;
  QAction* mProjectTaskDependencies;
  QAction* mProjectCancel;
  QAction* mTaskAssigned;
  QAction* mTaskAvailable;
  QAction* mTaskClosed;
  QAction* mTaskSuspended;
  QAction* mTaskWaitingOnDependency;
  QAction* mTaskWaitingOnFormSubmission;

public slots:
  // An override needs no slot declaration of its own, since the connection calls through the
  // virtual function.
  virtual void projectCutTaskActivated();
  virtual void projectCopyTaskActivated();
  virtual void projectCopySharedTaskActivated();
  virtual void projectPasteTaskActivated();
  virtual void projectNewTaskActivated();
  virtual void projectNewDependentTaskActivated();
  virtual void projectTaskStatusActivated();
  virtual void projectTaskDetailsActivated();
  virtual void projectTaskDependenciesActivated();
  virtual void projectCancelActivated();
  virtual void taskAssignedToggled(bool on);
  virtual void taskAvailableToggled(bool on);
  virtual void taskClosedToggled(bool on);
  virtual void taskSuspendedToggled(bool on);
  virtual void taskWaitingOnDependencyToggled(bool on);
  virtual void taskWaitingOnFormSubmissionToggled(bool on);
  virtual void projectTaskListItemRenamed(LegacyListViewItem* item, int column, QString const& text);
  virtual void projectTaskListOnItem(LegacyListViewItem* item);
  virtual void projectTaskListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void projectTaskListDoubleClicked(LegacyListViewItem* item);
  virtual void projectTaskListSelectionChanged();

protected:
  QVBoxLayout* ProjectTaskListPanelBaseLayout;

protected slots:
  // Called by the base constructor too, where overrides are not yet in effect.
  virtual void languageChange();

private:
  // Static, as it depends on no widget and can be called before the list exists.
  static QStringList columnLabels();
  void connectActions();
};
