#include "resources/GroupPanel.h"

#include <QEvent>

GroupPanel::GroupPanel(QWidget* parent, char const* name, Qt::WindowFlags f) : GroupPanelBase(parent, name, f) {}

GroupPanel::~GroupPanel() = default;

void GroupPanel::onYourTasksStatusButtonClicked() { mInboxTab->openStatus(this); }
void GroupPanel::onYourTasksDetailsButtonClicked() { mInboxTab->openDetails(TaskPanelTab::kInboxPick); }
void GroupPanel::onYourTasksListViewSelectionChanged() { mInboxTab->selectionChanged(); }
void GroupPanel::inboxOpenTasksProjectClicked() { mInboxTab->openProject(); }
void GroupPanel::onAvailableTasksStatusButtonClicked() { mGroupInboxTab->openStatus(this); }
void GroupPanel::onAvailableTasksDetailsButtonClicked() { mGroupInboxTab->openDetails(TaskPanelTab::kGroupInboxPick); }
void GroupPanel::onAvailableTasksListViewSelectionChanged() { mGroupInboxTab->selectionChanged(); }
void GroupPanel::groupInboxOpenTasksProjectClicked() { mGroupInboxTab->openProject(); }

bool GroupPanel::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kTaskChangedEvent))
    emit taskChanged();
  return GroupPanelBase::event(e);
}
