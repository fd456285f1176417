#pragma once
// The form of the participants task page: a tab "Task List" with an empty group box for the task
// list and the Add, Edit and Remove buttons below it.
#include <QWidget>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

class ParticipantsTaskPanelBase : public QWidget
{
  Q_OBJECT

public:
  ParticipantsTaskPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                            Qt::WindowFlags flags = Qt::WindowFlags());
  ~ParticipantsTaskPanelBase() override;

  QTabWidget* mTaskListTabWidget;
  QWidget* tab;
  QGroupBox* mTaskListPlaceholder;
  QPushButton* mAddTaskButton;
  QPushButton* mEditTaskButton;
  QPushButton* mRemoveTaskButton;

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

protected:
  QGridLayout* ParticipantsTaskPanelBaseLayout;
  QGridLayout* tabLayout;
  QHBoxLayout* layout55;

protected slots:
  virtual void languageChange();
};
