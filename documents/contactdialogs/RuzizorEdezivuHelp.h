#pragma once

// The help set of the contact windows, for SkillSet::DisplayHelpTopic with a page name.
struct RuzizorEdezivuHelp
{
  static char const* const kSkillSetVendor;
  static char const* const kSkillSetName;
};
