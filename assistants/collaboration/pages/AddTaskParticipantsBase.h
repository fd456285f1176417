#pragma once
// The form of the task participants dialog: a task's name, instructions (an empty box the dialog class
// fills), due date and time, and the empty box for its participants with Select, Remove and Create.
// OK and Cancel reach only their slots; nothing in the form closes the dialog.
#include <QDialog>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QtDateEdit;
class QtTimeEdit;

class AddTaskParticipantsBase : public QDialog
{
  Q_OBJECT

public:
  AddTaskParticipantsBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                          Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddTaskParticipantsBase() override;

  QLabel* textLabel9_2_3_2_4;
  QLabel* textLabel10_2_3_2_4;
  QLabel* textLabel11_3_2_4;
  QLabel* textLabel12_3_2_4;
  QPushButton* mSaveButton;
  QPushButton* mCancelButton;
  QLineEdit* mTaskNameLineEdit;
  QLabel* textLabelTaskName;
  QtDateEdit* mDueDateEdit;
  QtTimeEdit* mDueTimeEdit;
  QLabel* textLabel2_2;
  QGroupBox* mTaskDescriptionPlaceholder;
  QLabel* textLabel2;
  QLabel* textLabel2_2_2;
  QGroupBox* mParticipantsPlaceholder;
  QPushButton* mSelectParticipantButton;
  QPushButton* mRemoveParticipantButton;
  QPushButton* mCreateNewParticipantButton;

public slots:
  virtual void onSaveButtonClicked();
  virtual void onSelectParticipantButtonClicked();
  virtual void onCancelButtonClicked();
  virtual void onRemoveParticipantButtonClicked();
  virtual void onCreateNewParticipantButtonClicked();
  virtual void onHelpButtonClicked();

protected:
  QGridLayout* AddTaskParticipantsBaseLayout;
  QHBoxLayout* layout140;
  QVBoxLayout* layout55;
  QVBoxLayout* layout57;
  QVBoxLayout* layout49;
  QHBoxLayout* layout52;

protected slots:
  virtual void languageChange();
};
