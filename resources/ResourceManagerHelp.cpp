/*
 * Defines the vendor and skill set strings for help lookup.
 */
#include "resources/ResourceManagerHelp.h"

char const* const ResourceManagerHelp::kSkillSetVendor = "VSK";
char const* const ResourceManagerHelp::kSkillSetName = "ResourceManager";
