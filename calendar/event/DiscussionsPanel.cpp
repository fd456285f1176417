/*
 * Sets the respond button from the list's selection, once at construction through initialize().
 */
#include "calendar/event/DiscussionsPanel.h"

#include "workflowdata/model/WorkflowTask.h"
#include "objectwidgets/SmartListView.h"

#include <QPushButton>

DiscussionsPanel::DiscussionsPanel(QWidget* parent, xcptref<WorkflowTask> event, char const* name,
                                   Qt::WindowFlags fl)
  : DiscussionsPanelBase(parent, name, fl), mEvent(std::move(event))
{
  initialize();
}

DiscussionsPanel::~DiscussionsPanel() = default;

void DiscussionsPanel::initialize()
{
  enableWidgets();
}

void DiscussionsPanel::enableWidgets()
{
  // Without a selected row the call returns null, so with an empty list the button starts out
  // disabled.
  mRespondButton->setEnabled(mDiscussionsList->getFirstSelectedItem() != nullptr);
}

void DiscussionsPanel::newTopicButtonClicked() {}
