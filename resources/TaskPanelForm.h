#pragma once
// What the forms of the group and member task panels share: their two task tabs under the same
// member names, and the connections of those tabs to the same slots.
#include "resources/TaskPanelTab.h"
#include "resources/TransferableTaskListView.h"

#include <QPushButton>

#include <memory>
#include <utility>

namespace TaskPanelForm
{
QStringList const kTaskColumns{"From", "Task Name", "Project", "Due Date", "Priority", "Hours", "Primary Contact"};

using Tabs = std::pair<std::unique_ptr<TaskPanelTab>, std::unique_ptr<TaskPanelTab>>;

// Builds "Inbox" (its columns, then `inboxExtra`) and "Group Inbox" into the form's tab widget,
// sets the form's widget members of both and gives the two tabs.
template <typename Form>
Tabs BuildTaskTabs(Form* form, QTabWidget* tabs, TaskPanelTab::Names const& inbox, TaskPanelTab::Names const& groupInbox,
                   QStringList const& inboxExtra, char const* context)
{
  auto inboxTab = std::make_unique<TaskPanelTab>(tabs, inbox, kTaskColumns + inboxExtra, context);
  form->mYourTasksStatusButton = inboxTab->status;
  form->mYourTasksDetailsButton = inboxTab->details;
  form->mInboxOpenTasksProject = inboxTab->project;
  form->mYourTasksListView = inboxTab->list;
  auto groupInboxTab = std::make_unique<TaskPanelTab>(tabs, groupInbox, kTaskColumns, context);
  form->mAvailableTasksStatusButton = groupInboxTab->status;
  form->mAvailableTasksDetailsButton = groupInboxTab->details;
  form->mGroupInboxOpenTasksProject = groupInboxTab->project;
  form->mAvailableTasksListView = groupInboxTab->list;
  return {std::move(inboxTab), std::move(groupInboxTab)};
}

template <typename Form>
void ConnectTaskTabs(Form* form)
{
  QObject::connect(form->mAvailableTasksStatusButton, &QPushButton::clicked, form,
                   &Form::onAvailableTasksStatusButtonClicked);
  QObject::connect(form->mAvailableTasksDetailsButton, &QPushButton::clicked, form,
                   &Form::onAvailableTasksDetailsButtonClicked);
  QObject::connect(form->mYourTasksStatusButton, &QPushButton::clicked, form, &Form::onYourTasksStatusButtonClicked);
  QObject::connect(form->mYourTasksDetailsButton, &QPushButton::clicked, form, &Form::onYourTasksDetailsButtonClicked);
  QObject::connect(form->mYourTasksListView, qOverload<>(&LegacyListView::selectionChanged), form,
                   &Form::onYourTasksListViewSelectionChanged);
  QObject::connect(form->mYourTasksListView, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), form,
                   &Form::onYourTasksDetailsButtonClicked);
  QObject::connect(form->mAvailableTasksListView, qOverload<>(&LegacyListView::selectionChanged), form,
                   &Form::onAvailableTasksListViewSelectionChanged);
  QObject::connect(form->mAvailableTasksListView, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), form,
                   &Form::onAvailableTasksDetailsButtonClicked);
  QObject::connect(form->mInboxOpenTasksProject, &QPushButton::clicked, form, &Form::inboxOpenTasksProjectClicked);
  QObject::connect(form->mGroupInboxOpenTasksProject, &QPushButton::clicked, form,
                   &Form::groupInboxOpenTasksProjectClicked);
}
} // namespace TaskPanelForm
