/*
 * Hands its arguments to the form and adds nothing else.
 */
#include "workflow/projects/ProjectTaskListPanel.h"

ProjectTaskListPanel::ProjectTaskListPanel(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : ProjectTaskListPanelBase(parent, name, flags)
{
}
