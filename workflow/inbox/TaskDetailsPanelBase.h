#pragma once
// The form of the task editor: the pages "General", "Documents/Related Items", "Action Scheduler"
// and "Progress/Notes". The description editor goes into mNotesTextPanel, the assignee panel into
// mTaskTransferGroup and the task's documents into mDigitalFileFrame. Its slots do nothing; the task
// details panel overrides them all.
#include <QWidget>

class LegacyListView;
class ActionListView;
class LegacyListViewItem;
class NoteListView;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QVBoxLayout;
class QtDateEdit;
class QtTimeEdit;

class TaskDetailsPanelBase : public QWidget
{
  Q_OBJECT

public:
  TaskDetailsPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~TaskDetailsPanelBase() override;

  QTabWidget* mTaskAdvancedTab;
  QWidget* tab;
  QLabel* mBasicInfoText;
  QLabel* TextLabel6;
  QLineEdit* mTaskName;
  QLabel* mQuickTaskAddTo;
  QComboBox* mQuickTaskProject;
  QLabel* TextLabel7;
  QGroupBox* mNotesTextPanel;
  QGroupBox* mAssignGroup;
  QRadioButton* mTaskAssignmentSelectPrevTaskCheck;
  QPushButton* mTaskAssignmentSelectPrevTaskButton;
  QLabel* mAssignmentORtext;
  QGroupBox* mTaskTransferGroup;
  QGroupBox* mOtherTaskSettingsGroup;
  QLabel* mEstimatedTimeInHoursText;
  QLineEdit* mEstimatedTimeInHours;
  QLabel* mTaskStatusText;
  QComboBox* mTaskStatus;
  QLabel* mTaskPriorityText;
  QComboBox* mTaskPriority;
  QLabel* mTaskCreationDateText;
  QtDateEdit* mTaskCreationDate;
  QtTimeEdit* mTaskCreationTime;
  QLabel* mTaskDueDateText;
  QtDateEdit* mTaskDueDate;
  QtTimeEdit* mTaskDueTime;
  QLineEdit* mNumDaysFromStart;
  QLabel* mDaysAfterStartOfProjectText;
  QWidget* tab_2;
  QFrame* mDigitalFileFrame;
  QWidget* tab_3;
  QPushButton* mActionCut;
  QPushButton* mActionCopy;
  QPushButton* mActionPaste;
  QFrame* Line4;
  QPushButton* ActionSchedulerNew;
  QPushButton* mActionSchedulerDetails;
  QPushButton* mActionDelete;
  ActionListView* mActionList;
  QWidget* tab_4;
  QPushButton* mNewNoteButton;
  QPushButton* mPrintButton;
  QPushButton* mSaveAs;
  QSplitter* mTaskNotesSplitter;
  NoteListView* mTaskNotesList;
  QTextBrowser* mTaskDetailsNoteDisplay;

public slots:
  virtual void taskAssignmentSelectPrevTaskCheckClicked();
  virtual void taskAssignmentSelectPrevTaskButtonClicked();
  virtual void taskStatusActivated(int index);
  virtual void taskDueDateValueChanged(QDate const& date);
  virtual void taskDueTimeValueChanged(QTime const& time);
  virtual void numDaysFromStartTextChanged(QString const& text);
  virtual void actionCutClicked();
  virtual void actionCopyClicked();
  virtual void actionPasteClicked();
  virtual void actionSchedulerNewClicked();
  virtual void actionSchedulerDetailsClicked();
  virtual void actionDeleteClicked();
  virtual void actionListContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int column);
  virtual void actionListDoubleClicked(LegacyListViewItem* item);
  virtual void actionListSelectionChanged();
  virtual void newNoteButtonClicked();
  virtual void printButtonClicked();
  virtual void saveAsClicked();
  virtual void taskNotesListContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int column);
  virtual void taskNotesListSelectionChanged();
  virtual void taskNameTextChanged(QString const& text);
  virtual void taskAdvancedTabCurrentChanged(QWidget* page);
  virtual void openLink(QString const& link);

protected:
  QVBoxLayout* TaskDetailsPanelBaseLayout;
  QVBoxLayout* tabLayout;
  QHBoxLayout* mBasicInfoLayout;
  QHBoxLayout* layout20;
  QHBoxLayout* layout18;
  QVBoxLayout* mAssignGroupLayout;
  QHBoxLayout* Layout15;
  QHBoxLayout* Layout51;
  QVBoxLayout* mOtherTaskSettingsGroupLayout;
  QHBoxLayout* Layout39;
  QHBoxLayout* mStatusLayout;
  QHBoxLayout* mPriorityLayout;
  QHBoxLayout* mCreationDateLayout;
  QHBoxLayout* layout17;
  QVBoxLayout* layout16;
  QVBoxLayout* layout21;
  QHBoxLayout* mTaskDueDateLayout;
  QHBoxLayout* mNumDaysFromStartLayout;
  QVBoxLayout* tabLayout_2;
  QVBoxLayout* tabLayout_3;
  QHBoxLayout* Layout99;
  QVBoxLayout* tabLayout_4;
  QHBoxLayout* layout50;

protected slots:
  virtual void languageChange();
};
