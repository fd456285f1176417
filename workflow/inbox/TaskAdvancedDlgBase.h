#pragma once
// The form of the "Task Details" dialog: only OK, Cancel and Help at the bottom; the task details
// dialog puts the task details panel above them. Its slots do nothing; the dialog overrides OK,
// Cancel and Help.
#include <QDialog>

class LegacyListViewItem;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class TaskAdvancedDlgBase : public QDialog
{
  Q_OBJECT

public:
  TaskAdvancedDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                      Qt::WindowFlags flags = {});
  ~TaskAdvancedDlgBase() override;

  QPushButton* TaskAdvancedOk;
  QPushButton* TaskAdvancedCancel;
  QPushButton* mHelpButton;

public slots:
  virtual void NewNoteButtonClicked();
  virtual void TaskNotesListSelectionChanged();
  virtual void mPrintButtonClicked();
  virtual void TaskAdvancedCancelClicked();
  virtual void TaskAdvancedOkClicked();
  virtual void ActionSchedulerNewClicked();
  virtual void ActionSchedulerDetailsClicked();
  virtual void ActionCutClicked();
  virtual void ActionCopyClicked();
  virtual void ActionPasteClicked();
  virtual void ActionListSelectionChanged();
  virtual void ActionDeleteClicked();
  virtual void ActionListContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int column);
  virtual void TaskNotesListContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int column);
  virtual void TaskAssignmentSelectPrevTaskCheckClicked();
  virtual void TaskAssignmentSelectPrevTaskButtonClicked();
  virtual void actionListDoubleClicked(LegacyListViewItem* item);
  virtual void TaskDueDateValueChanged(QDate const& date);
  virtual void TaskDueTimeValueChanged(QTime const& time);
  virtual void NumDaysFromStartTextChanged(QString const& text);
  virtual void onHelpButtonClicked();
  virtual void taskStatusActivated(int index);
  virtual void saveAsClicked();

protected:
  QVBoxLayout* TaskAdvancedDlgBaseLayout;
  QHBoxLayout* Layout121;
  QSpacerItem* Spacer121;

protected slots:
  virtual void languageChange();
};
