#pragma once
// The form of the panel on which a task is assigned or transferred: the department or office-wide
// group first, then a group, an individual, a related contact or any contact. Its four radio
// buttons are in no button group; its slots do nothing.
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;

class TaskAssignmentPanelBase : public QWidget
{
  Q_OBJECT

public:
  TaskAssignmentPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~TaskAssignmentPanelBase() override;

  QLabel* mUpdateTaskStatusDepartmentText;
  QComboBox* mDeptSelect;
  QRadioButton* mGroupCheck;
  QComboBox* mGroupSelect;
  QRadioButton* mIndivCheck;
  QComboBox* mIndivSelect;
  QRadioButton* mOtherCheck;
  QPushButton* mOtherButton;
  QRadioButton* mAnyContactCheck;
  QPushButton* mAnyContactButton;

public slots:
  virtual void deptSelectActivated(QString const& text);
  virtual void groupCheckClicked();
  virtual void indivCheckClicked();
  virtual void otherCheckClicked();
  virtual void otherButtonClicked();
  virtual void groupSelectActivated(QString const& text);
  virtual void indivSelectActivated(QString const& text);
  virtual void anyContactCheckClicked();
  virtual void anyContactButtonClicked();

protected:
  QVBoxLayout* TaskAssignmentPanelBaseLayout;
  QHBoxLayout* Layout42_2;
  QHBoxLayout* Layout43;
  QHBoxLayout* Layout44;
  QHBoxLayout* layout49;
  QHBoxLayout* layout50;
  QSpacerItem* Spacer1;
  QSpacerItem* Spacer2;
  QSpacerItem* Spacer3;
  QSpacerItem* Spacer4;
  QSpacerItem* Spacer5;

protected slots:
  virtual void languageChange();
};
