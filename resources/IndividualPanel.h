#pragma once
// The member task panel, shown for a member of the resource tree: the group panel's two task lists
// with the same buttons, and the member's contact record on "Contact Info" in the contact
// manager's form. The task-status dialog's event 1033 becomes taskChanged(), as on the group
// panel, so that a window may refresh on it.
#include "resources/IndividualPanelBase.h"

class GeneralInfoPanel;

class IndividualPanel : public IndividualPanelBase
{
  Q_OBJECT

public:
  static constexpr int kTaskChangedEvent = 1033;

  explicit IndividualPanel(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = {});
  ~IndividualPanel() override;

  QTabWidget* getTabWidget() const { return mIndividualTabWidget; }
  GeneralInfoPanel* getGeneralInfoPanel() const { return mGeneralInfoPanel; }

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

private:
  GeneralInfoPanel* mGeneralInfoPanel;
};
