#pragma once
// The form of the group task panel: the tabs "Inbox" (the tasks of the group's members), "Group
// Inbox" (the group's own tasks) and "Resources" (its members' contact data). Its slots do
// nothing; the panel built on it decides. The window fills the lists directly.
#include "resources/TaskPanelTab.h"

#include <QWidget>

#include <memory>

class LegacyListView;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TransferableTaskListView;

class GroupPanelBase : public QWidget
{
  Q_OBJECT

public:
  explicit GroupPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = {});
  ~GroupPanelBase() override;

  QTabWidget* mGroupTabWidget;
  QWidget* tasks;
  QPushButton* mYourTasksStatusButton;
  QPushButton* mYourTasksDetailsButton;
  QPushButton* mInboxOpenTasksProject;
  TransferableTaskListView* mYourTasksListView;
  QWidget* tab_3;
  QPushButton* mAvailableTasksStatusButton;
  QPushButton* mAvailableTasksDetailsButton;
  QPushButton* mGroupInboxOpenTasksProject;
  TransferableTaskListView* mAvailableTasksListView;
  QWidget* resources;
  LegacyListView* mResourceListView;

public slots:
  virtual void onYourTasksStatusButtonClicked();
  virtual void onYourTasksDetailsButtonClicked();
  virtual void onYourTasksListViewSelectionChanged();
  virtual void inboxOpenTasksProjectClicked();
  virtual void onAvailableTasksStatusButtonClicked();
  virtual void onAvailableTasksDetailsButtonClicked();
  virtual void onAvailableTasksListViewSelectionChanged();
  virtual void groupInboxOpenTasksProjectClicked();

protected:
  QVBoxLayout* GroupPanelBaseLayout;
  QVBoxLayout* resourcesLayout;
  std::unique_ptr<TaskPanelTab> mInboxTab;
  std::unique_ptr<TaskPanelTab> mGroupInboxTab;

protected slots:
  virtual void languageChange();
};
