#pragma once
// The form of the task status panel: a new status, a transfer (the assignee panel goes into
// mTaskTransferGroup), the time spent as hours and minutes or as a range, a reminder, and a note
// (its editor goes into mNotesTextPanel). Its slots do nothing; the status panel overrides them.
#include <QWidget>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class QtButtonGroup;
class QtDateEdit;
class QtTimeEdit;

class TaskStatusPanelBase : public QWidget
{
  Q_OBJECT

public:
  // The states a status or transfer button reports to enableReminder(int).
  static constexpr int kButtonOff = 0;
  static constexpr int kButtonOn = 2;

  TaskStatusPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~TaskStatusPanelBase() override;

  QtButtonGroup* mChangeStatusGroup;
  QRadioButton* mTaskStatusNoChange;
  QRadioButton* mTaskStatusClosed;
  QRadioButton* mTaskStatusSuspended;
  QRadioButton* mTaskStatusReactivated;
  QGroupBox* mTransferToGroup;
  QGroupBox* mTaskTransferGroup;
  QRadioButton* mTaskStatusTransferNoTransferCheck;
  QtButtonGroup* mNotesGroup;
  QRadioButton* mTaskStatusTimeSpentCheck;
  QLineEdit* mTaskStatusTimeSpentFieldHours;
  QLineEdit* mTaskStatusTimeSpentFieldMinutes;
  QRadioButton* mTaskStatusTimeRangeCheck;
  QtTimeEdit* mTaskStatusTimeRangeStart;
  QLabel* TextLabel6_2;
  QtTimeEdit* mTaskStatusTimeRangeEnd;
  QGroupBox* mReminderGroup;
  QComboBox* mReminderType;
  QtDateEdit* mReminderDate;
  QtTimeEdit* mReminderDateTime;
  QGroupBox* mNotesTextPanel;

public slots:
  virtual void enableReminder(int state);
  virtual void taskStatusNoChangeClicked();
  virtual void taskStatusSuspendedClicked();
  virtual void taskStatusClosedClicked();
  virtual void taskStatusReactivatedClicked();
  virtual void taskStatusTransferNoTransferCheckStateChanged(int state);
  virtual void taskStatusTransferNoTransferCheckClicked();
  virtual void taskStatusTimeSpentCheckClicked();
  virtual void taskStatusTimeRangeCheckClicked();

protected:
  QVBoxLayout* TaskStatusPanelBaseLayout;
  QHBoxLayout* mChangeStatusGroupLayout;
  QVBoxLayout* mTransferToGroupLayout;
  QHBoxLayout* Layout45;
  QSpacerItem* Spacer45;
  QVBoxLayout* mNotesGroupLayout;
  QHBoxLayout* layout12;
  QVBoxLayout* layout11;
  QHBoxLayout* layout9;
  QSpacerItem* spacer9;
  QHBoxLayout* layout10;
  QSpacerItem* spacer10;
  QVBoxLayout* mReminderGroupLayout;
  QHBoxLayout* layout8;

protected slots:
  virtual void languageChange();
};
