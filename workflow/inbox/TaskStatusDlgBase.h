#pragma once
// The form of the "Update Status / Transfer" dialog: a placeholder for the task status panel above
// OK, Cancel and Help. OK accepts, Cancel rejects, Help does nothing; the status dialogs override
// OK and Help.
#include <QDialog>

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class TaskStatusDlgBase : public QDialog
{
  Q_OBJECT

public:
  TaskStatusDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                    Qt::WindowFlags flags = {});
  ~TaskStatusDlgBase() override;

  QGroupBox* mStatusPanelGroup;
  QPushButton* TaskStatusOK;
  QPushButton* TaskStatusCancel;
  QPushButton* mHelpButton;

public slots:
  virtual void TaskStatusOkClicked();
  virtual void TaskStatusCancelClicked();
  virtual void onHelpButtonClicked();

protected:
  QVBoxLayout* TaskStatusDlgBaseLayout;
  QHBoxLayout* Layout47;
  QSpacerItem* Spacer47;

protected slots:
  virtual void languageChange();
};
