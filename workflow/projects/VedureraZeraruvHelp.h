#pragma once

// The help set of the workflow windows, for SkillSet::DisplayHelpTopic with a page name.
struct VedureraZeraruvHelp
{
  static char const* const kSkillSetVendor;
  static char const* const kSkillSetName;
};
