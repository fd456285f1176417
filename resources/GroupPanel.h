#pragma once
// The group task panel, shown for a department, a group or a top row of the resource tree: the
// buttons of both task lists follow their selection and open the task status, the details of a
// task (also on a double click) or its project. The task-status dialog's event 1033 becomes
// taskChanged().
#include "resources/GroupPanelBase.h"

class GroupPanel : public GroupPanelBase
{
  Q_OBJECT

public:
  static constexpr int kTaskChangedEvent = 1033;

  explicit GroupPanel(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = {});
  ~GroupPanel() override;

  QTabWidget* getTabWidget() const { return mGroupTabWidget; }

signals:
  void taskChanged();

public slots:
  void onYourTasksStatusButtonClicked() override;
  void onYourTasksDetailsButtonClicked() override;
  void onYourTasksListViewSelectionChanged() override;
  void inboxOpenTasksProjectClicked() override;
  void onAvailableTasksStatusButtonClicked() override;
  void onAvailableTasksDetailsButtonClicked() override;
  void onAvailableTasksListViewSelectionChanged() override;
  void groupInboxOpenTasksProjectClicked() override;

protected:
  bool event(QEvent* e) override;
};
