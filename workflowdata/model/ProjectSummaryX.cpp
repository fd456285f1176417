#include "workflowdata/model/ProjectSummaryX.h"

SMART_REGISTER_CLASS(ProjectSummaryX)

bool ProjectSummaryX::write(char const*, GOODSinOut&)
{
  return true;
}
