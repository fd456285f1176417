#pragma once
// The help pages of the resource manager, for SkillSet::DisplayHelpTopic.
namespace ResourceManagerHelp
{
extern char const* const kSkillSetVendor;
extern char const* const kSkillSetName;
} // namespace ResourceManagerHelp
