#pragma once
// The form of the notifications and reminders page: nine check boxes, one a row, the reminders and
// notices that a project will carry; the last one, apart, hands the project to the project designer.
#include <QWidget>

class QCheckBox;
class QGridLayout;

class NotificationsRemindersPanelBase : public QWidget
{
  Q_OBJECT

public:
  NotificationsRemindersPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                                  Qt::WindowFlags flags = Qt::WindowFlags());
  ~NotificationsRemindersPanelBase() override;

  QCheckBox* mRemindCheckBox1;
  QCheckBox* mRemindCheckBox2;
  QCheckBox* mPastDueCheckBox;
  QCheckBox* mForwardTaskCheckBox;
  QCheckBox* mTaskClosedCheckBox;
  QCheckBox* mAssignCheckBox;
  QCheckBox* mCancelCheckBox;
  QCheckBox* mAssignmentGradedCheckBox;
  QCheckBox* mDesignerCheckBox;

public slots:
  virtual void onSelectParticipantButtonClicked();
  virtual void onRemoveParticipantButtonClicked();
  virtual void onCreateNewContactButtonClicked();
  virtual void mCreateNewContactButton_clicked();
  virtual void onCreateButtonClicked();
  virtual void onTaskNameLineEditTextChanged();
  virtual void onAddTaskButtonClicked();
  virtual void onEditTaskButtonClicked();
  virtual void onRemoveTaskButtonClicked();
  virtual void onCreateNewParticipantButtonClicked();
  virtual void mSelectParticipantButton_clicked();

protected:
  QGridLayout* NotificationsRemindersPanelBaseLayout;

protected slots:
  virtual void languageChange();
};
