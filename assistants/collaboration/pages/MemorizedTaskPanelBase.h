#pragma once
// The form of the memorized task page: one tab holding the empty box for the task list and the row of
// Select All, Select None, Add Task, Edit Task and Remove Task. The page class fills the box with a list
// view and overrides the buttons' slots.
#include <QWidget>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

class MemorizedTaskPanelBase : public QWidget
{
  Q_OBJECT

public:
  explicit MemorizedTaskPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                                  Qt::WindowFlags flags = Qt::WindowFlags());
  ~MemorizedTaskPanelBase() override;

  QTabWidget* mTaskListTabWidget;
  QWidget* tab;
  QGroupBox* mTaskListPlaceholder;
  QPushButton* mSelectAllButton;
  QPushButton* mSelectNoneButton;
  QPushButton* mAddTaskButton;
  QPushButton* mEditTaskButton;
  QPushButton* mRemoveTaskButton;

public slots:
  virtual void onSelectAllButtonClicked();
  virtual void onSelectNoneButtonClicked();
  virtual void onAddTaskButtonClicked();
  virtual void onEditTaskButtonClicked();
  virtual void onRemoveTaskButtonClicked();

protected:
  QGridLayout* MemorizedTaskPanelBaseLayout;
  QGridLayout* tabLayout;
  QHBoxLayout* layout58;

protected slots:
  virtual void languageChange();
};
