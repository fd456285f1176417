#include "session/AgentProfile.h"

#include "objects/model/SmartManager.h"
#include "session/MemberProfile.h"

char const* const AgentProfile::kAgent = "Agent";
char const* const AgentProfile::kCharacterMute = "CharacterMute";
char const* const AgentProfile::kVeskAppear = "VeskAppear";
char const* const AgentProfile::kVeskAppearAnimation = "VeskAppearAnimation";
char const* const AgentProfile::kVeskHideAnimation = "VeskHideAnimation";
char const* const AgentProfile::kRun = "Run";
char const* const AgentProfile::kRunPath =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Veskoffice";
char const* const AgentProfile::kDoNotRunPath = "HKEY_CURRENT_USER\\Software\\VSK\\DoNotRun\\Veskoffice";

namespace {

SmartPath settingPath(char const* member, char const* name)
{
  SmartPath path = AgentProfile::GetCharacterSettingsPath(member);
  path << name;
  return path;
}

} // namespace

SmartPath AgentProfile::GetCharacterSettingsPath(char const* member)
{
  SmartPath path = MemberProfile::GetLocalMemberPath(member);
  path << kAgent << MemberProfile::kSettings;
  return path;
}

uint32_t AgentProfile::GetCharacterAppear(SmartManager& manager, char const* member)
{
  return manager.getUint32(settingPath(member, kVeskAppear), 2);
}

void AgentProfile::SetCharacterAppear(SmartManager& manager, char const* member, uint32_t appear)
{
  manager.set(settingPath(member, kVeskAppear), appear);
}

bool AgentProfile::GetCharacterAppearAnimation(SmartManager& manager, char const* member)
{
  return manager.getBoolean(settingPath(member, kVeskAppearAnimation), true);
}

void AgentProfile::SetCharacterAppearAnimation(SmartManager& manager, char const* member, bool on)
{
  manager.set(settingPath(member, kVeskAppearAnimation), on);
}

bool AgentProfile::GetCharacterHideAnimation(SmartManager& manager, char const* member)
{
  return manager.getBoolean(settingPath(member, kVeskHideAnimation), true);
}

void AgentProfile::SetCharacterHideAnimation(SmartManager& manager, char const* member, bool on)
{
  manager.set(settingPath(member, kVeskHideAnimation), on);
}

bool AgentProfile::GetCharacterMute(SmartManager& manager, char const* member)
{
  return manager.getBoolean(settingPath(member, kCharacterMute), false);
}

void AgentProfile::SetCharacterMute(SmartManager& manager, char const* member, bool on)
{
  manager.set(settingPath(member, kCharacterMute), on);
}
