#pragma once
// The discussions page of an event: the frame of a discussion viewer. No part of the system keeps
// discussion entries for it yet, so its list stays empty, "Respond" stays disabled and "New Topic"
// does nothing; the event details dialog saves nothing of it.
#include "calendar/event/DiscussionsPanelBase.h"

#include "objects/model/xcptref.h"

class WorkflowTask;

class DiscussionsPanel : public DiscussionsPanelBase
{
  Q_OBJECT

public:
  DiscussionsPanel(QWidget* parent, xcptref<WorkflowTask> event, char const* name = nullptr,
                   Qt::WindowFlags fl = {});
  ~DiscussionsPanel() override;

  void initialize();
  // "Respond" answers the selected entry, so it is enabled only while one is selected.
  void enableWidgets();

public slots:
  void newTopicButtonClicked() override;

private:
  xcptref<WorkflowTask> mEvent;
};
