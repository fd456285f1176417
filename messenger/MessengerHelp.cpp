#include "messenger/MessengerHelp.h"

char const* const MessengerHelp::SkillSetVendor = "VSK";
char const* const MessengerHelp::SkillSetName = "Messenger";
