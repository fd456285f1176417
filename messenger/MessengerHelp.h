#pragma once

// The vendor and skill-set name under which every messenger window finds its help topics.
class MessengerHelp
{
public:
  static char const* const SkillSetVendor;
  static char const* const SkillSetName;
};
