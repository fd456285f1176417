#pragma once
// The form of the task selection panel: one tab with a checkable list of a project's tasks. Its
// slot does nothing; the task selection panel fills the list and overrides it.
#include <QWidget>

class LegacyListViewItem;
class QTabWidget;
class QVBoxLayout;
class TaskCheckList;

class TaskSelectPanelBase : public QWidget
{
  Q_OBJECT

public:
  TaskSelectPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~TaskSelectPanelBase() override;

  QTabWidget* mTaskSelectTab;
  QWidget* tab;
  TaskCheckList* mTaskSelectList;

public slots:
  virtual void taskSelectListClicked(LegacyListViewItem* item);

protected:
  QVBoxLayout* TaskSelectPanelBaseLayout;
  QVBoxLayout* tabLayout;

protected slots:
  virtual void languageChange();
};
