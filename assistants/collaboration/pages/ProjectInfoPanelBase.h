#pragma once
// The form of the project information page: when the work is due (date and time of day), the
// priority of its tasks, and a department row that the page class hides.
#include <QWidget>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QtDateEdit;
class QtTimeEdit;

class ProjectInfoPanelBase : public QWidget
{
  Q_OBJECT

public:
  ProjectInfoPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                       Qt::WindowFlags flags = Qt::WindowFlags());
  ~ProjectInfoPanelBase() override;

  QLabel* textLabelDateTime;
  QtDateEdit* mDueDate;
  QtTimeEdit* mDueDateTime;
  QLabel* textLabelPriority;
  QComboBox* mPriority;
  QLabel* textLabelDepartment;
  QComboBox* mDepartment;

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
  virtual void browseButtonClicked();
  virtual void removeButtonClicked();

protected:
  QGridLayout* ProjectInfoPanelBaseLayout;
  QVBoxLayout* layout39;
  QHBoxLayout* layout8;
  QHBoxLayout* layout38;
  QHBoxLayout* layout13_2;

protected slots:
  virtual void languageChange();
};
