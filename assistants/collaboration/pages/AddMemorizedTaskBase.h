#pragma once
// The form of the memorized task dialog: a task's name and the empty box for its instructions, which
// the dialog class fills with an editor; OK and Cancel reach only their slots.
#include <QDialog>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class AddMemorizedTaskBase : public QDialog
{
  Q_OBJECT

public:
  AddMemorizedTaskBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                       Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddMemorizedTaskBase() override;

  QLabel* textLabel9_2_3_2_4;
  QLabel* textLabel10_2_3_2_4;
  QLabel* textLabel11_3_2_4;
  QLabel* textLabel12_3_2_4;
  QLabel* textLabelTaskName;
  QLineEdit* mTaskNameLineEdit;
  QLabel* textLabel1;
  QGroupBox* mTaskDescriptionPlaceholder;
  QPushButton* mSaveButton;
  QPushButton* mCancelButton;

public slots:
  virtual void onSaveButtonClicked();
  virtual void onSelectParticipantButtonClicked();
  virtual void onCancelButtonClicked();
  virtual void onRemoveParticipantButtonClicked();
  virtual void onCreateNewParticipantButtonClicked();

protected:
  QVBoxLayout* AddMemorizedTaskBaseLayout;
  QHBoxLayout* headerLayout;
  QHBoxLayout* taskNameLayout;
  QHBoxLayout* instructionsLayout;
  QVBoxLayout* instructionsLabelLayout;
  QHBoxLayout* buttonLayout;

protected slots:
  virtual void languageChange();
};
