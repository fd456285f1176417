#pragma once
// The form of the member task panel: the tabs "Inbox" (the member's tasks) and "Group Inbox" (the
// tasks of the member's groups); the panel adds the contact tab. Its slots do nothing; the panel
// built on it decides. The window fills the lists directly.
#include "resources/TaskPanelTab.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TransferableTaskListView;

class IndividualPanelBase : public QWidget
{
  Q_OBJECT

public:
  explicit IndividualPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = {});
  ~IndividualPanelBase() override;

  QTabWidget* mIndividualTabWidget;
  QWidget* task;
  QPushButton* mYourTasksStatusButton;
  QPushButton* mYourTasksDetailsButton;
  QPushButton* mInboxOpenTasksProject;
  TransferableTaskListView* mYourTasksListView;
  QWidget* tab_2;
  QPushButton* mAvailableTasksStatusButton;
  QPushButton* mAvailableTasksDetailsButton;
  QPushButton* mGroupInboxOpenTasksProject;
  TransferableTaskListView* mAvailableTasksListView;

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
  QVBoxLayout* IndividualPanelBaseLayout;
  std::unique_ptr<TaskPanelTab> mInboxTab;
  std::unique_ptr<TaskPanelTab> mGroupInboxTab;

protected slots:
  virtual void languageChange();
};
