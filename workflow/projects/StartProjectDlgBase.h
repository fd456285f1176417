#pragma once
// The form of the start-project dialog "Start Project": an instruction line above a splitter
// with the template selection on the left and the project details on the right, each a frameless
// group holding a placeholder label until StartProjectDlg puts its panels there, above OK, Cancel
// and Help. OK accepts and Cancel rejects; Help does nothing here. ActionSchedulerNewClicked runs
// the bare action form modally; the form's other slots are empty.
#include "utility/XObject.h"

#include <QDialog>

class LegacyListViewItem;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QVBoxLayout;

class StartProjectDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  explicit StartProjectDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                               Qt::WindowFlags flags = {});
  ~StartProjectDlgBase() override;

  QLabel* TextLabel1;
  QSplitter* mStartProjectSplitter;
  QGroupBox* mTemplateSelectionGroup;
  QLabel* mTemplateSelectionLayoutWidget;
  QGroupBox* mProjectDetailsGroup;
  QLabel* mDetailLayoutWidget;
  QPushButton* mStartProjectOK;
  QPushButton* StartProjectCancel;
  QPushButton* mHelpButton;

public slots:
  virtual void StartProjectTaskListSelectionChanged(LegacyListViewItem* item);
  virtual void ProgressDetailsNewNoteClicked();
  virtual void ProjectNotesListSelectionChanged();
  virtual void StartProjectTaskDetailsClicked();
  virtual void TaskAssignedToggled(bool on);
  virtual void TaskAvailableToggled(bool on);
  virtual void TaskClosedToggled(bool on);
  virtual void TaskSuspendedToggled(bool on);
  virtual void TaskWaitingOnDependencyToggled(bool on);
  virtual void TaskWaitingOnFormSubmissionToggled(bool on);
  virtual void StartProjectOkClicked();
  virtual void StartProjectCancelClicked();
  virtual void ActionSchedulerNewClicked();
  virtual void onHelpButtonClicked();

protected:
  QVBoxLayout* StartProjectDlgBaseLayout;
  QHBoxLayout* Layout109;
  QVBoxLayout* mTemplateSelectionGroupLayout;
  QVBoxLayout* mProjectDetailsGroupLayout;
  QHBoxLayout* Layout104;

protected slots:
  virtual void languageChange();
};
