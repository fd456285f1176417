#pragma once
// The form of the "Select" dialog: OK, Cancel and Help at the bottom; the task selection dialog
// puts its panel above them. Cancel rejects; the dialog gives OK and Help their behaviour.
#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class TaskSelectDlgBase : public QDialog
{
  Q_OBJECT

public:
  TaskSelectDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                    Qt::WindowFlags flags = {});
  ~TaskSelectDlgBase() override;

  QPushButton* TaskSelectOK;
  QPushButton* TaskSelectCancel;
  QPushButton* PushButton176;

public slots:
  virtual void TaskSelectSelectReleased();
  virtual void TaskSelectOkClicked();
  virtual void TaskSelectCancelClicked();
  virtual void onHelpButtonClicked();

protected:
  QVBoxLayout* TaskSelectDlgBaseLayout;
  QHBoxLayout* Layout124;
  QSpacerItem* Spacer124;

protected slots:
  virtual void languageChange();
};
