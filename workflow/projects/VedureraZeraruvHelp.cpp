/*
 * Defines the vendor and set name that identify the workflow help.
 */
#include "workflow/projects/VedureraZeraruvHelp.h"

char const* const VedureraZeraruvHelp::kSkillSetVendor = "VSK";
char const* const VedureraZeraruvHelp::kSkillSetName = "VedureraZeraruv";
