#pragma once
// ProjectTaskListPanel: the project task list panel as the library exports it; the form's
// layout, texts and connections, with slots that do nothing.
#include "workflow/projects/ProjectTaskListPanelBase.h"

class ProjectTaskListPanel : public ProjectTaskListPanelBase
{
public:
  ProjectTaskListPanel(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
};
