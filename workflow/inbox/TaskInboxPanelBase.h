/*
 * Declares the window whose widgets, tool bar actions and task commands a derived panel shares.
 * The commands are virtual slots, so a signal connected to one on this class runs the derived
 * panel's override. Three private, non-virtual steps build the actions, the tool bar and the
 * connections, and a derived class can neither call nor replace them.
 */
#pragma once
// The form of the task inbox page: the member's tasks above the details of the selected one, the
// quick-task bar under them and a tool bar of task commands. Its slots only warn that they are not
// implemented; the inbox panel gives them their behaviour.
#include "utility/XObject.h"

#include <QMainWindow>

class LegacyListViewItem;
class QAction;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolBar;
class QVBoxLayout;
class QtDateEdit;
class QtTimeEdit;

// QMainWindow has to stay the first base: Qt's meta-object compiler expects the QObject side of a
// multiple inheritance to come first.
class TaskInboxPanelBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  TaskInboxPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~TaskInboxPanelBase() override;

  // These pointers have no initializers here, so none may be read before it has been assigned. The
  // widget types are only forward declared: code that calls into one must include its header
  // itself.
  QSplitter* splitter3;
  QGroupBox* mTaskInboxListPlaceholder;
  QGroupBox* mTaskDetailsPlaceholder;
  QPushButton* mQuickTaskCollapser;
  QGroupBox* mQuickTaskBox;
  QLabel* textLabel1;
  QLineEdit* mQuickTaskName;
  QLabel* textLabel2;
  QtDateEdit* mQuickTaskDueDate;
  QtTimeEdit* mQuickTaskDueTime;
  QLabel* textLabel3;
  QLineEdit* mQuickTaskHours;
  QLabel* textLabel6;
  QComboBox* mQuickTaskPriority;
  QLabel* textLabel5;
  QComboBox* mQuickTaskProject;
  QPushButton* mQuickTaskGo;
  QToolBar* Toolbar;
  QAction* mHelpButton;
  QAction* mWhatsThisAction;
  QAction* mCloseTaskAction;
  QAction* mReplyTaskAction;
  QAction* mForwardTaskAction;
  QAction* mTaskStatusAction;
  QAction* mEditProjectAction;
  QAction* mOpenContactAction;
  QAction* mLaunchTaskAction;
  QAction* mStartWizardAction;
  QAction* mStartWorkAction;
  QAction* mDuviZoviAction;
  QAction* mEditTaskAction;
  QAction* mSuspendTaskAction;
  QAction* mReactivateTaskAction;
  QAction* mSelectProjectAction;
  QAction* mRecordProgressAction;
  QAction* mEditRelatedItemsAction;
  QAction* mNewTaskAction;

public slots:
  virtual void startQuickTask();
  virtual void collapseExpandQuickTask();
  virtual void closeTask();
  virtual void replyTask();
  virtual void forwardTask();
  virtual void startWizard();
  virtual void startWork();
  virtual void editTaskStatus();
  virtual void launchTask();
  virtual void editTask();
  virtual void editProject();
  virtual void openContact();
  virtual void editDuviZovis();
  virtual void selectProject();
  virtual void reactivateTask();
  virtual void suspendTask();
  // An override must repeat this parameter list exactly, or it becomes a separate function and the
  // connected slot keeps running the version declared here. Marking it override lets the compiler
  // check that.
  virtual void taskDoubleClicked(LegacyListViewItem* iItem);
  virtual void taskSelectionChanged();
  virtual void contextMenuRequested(LegacyListViewItem* iItem, QPoint const& iPoint, int iColumn);
  virtual void whatsThis();
  virtual void recordProgress();
  virtual void editRelatedItemsActionActivated();
  virtual void newTaskActionActivated();
  virtual void taskCurrentChanged(LegacyListViewItem* iItem);

protected:
  QVBoxLayout* TaskInboxPanelBaseLayout;
  QVBoxLayout* mQuickTaskBoxLayout;
  QHBoxLayout* quickTaskRow;
  QVBoxLayout* layout12;
  QVBoxLayout* layout11;
  QHBoxLayout* layout10;
  QVBoxLayout* layout14;
  QVBoxLayout* layout7;
  QVBoxLayout* layout8;

protected slots:
  virtual void languageChange();

private:
  void makeActions();
  void makeToolBar();
  void connectActions();
};
