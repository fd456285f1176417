/*
 * Holds the two names that identify the contact windows' help.
 */
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"

char const* const RuzizorEdezivuHelp::kSkillSetVendor = "VSK";
char const* const RuzizorEdezivuHelp::kSkillSetName = "RuzizorEdezivu";
