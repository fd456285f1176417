#pragma once
// ProjectSummaryX: the other kind of template summary, which the all-departments view lists
// beside the office's own templates (the vendors' templates). It is a project summary in all
// else.
#include "workflowdata/model/ProjectSummary.h"

class ProjectSummaryX : public ProjectSummary
{
  SMART_CLASS(ProjectSummaryX, ProjectSummary)
};
