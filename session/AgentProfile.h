#pragma once
// The member's settings of the desktop character (member(m)~Agent~Settings of the member's
// profile, MemberProfile), and the registry paths of the main program's run-at-start-up and
// do-not-run values (root key, key path, value name last), which the main program sets and
// deletes. Getters give their defaults while nothing is stored; defaults are never written.
#include "objects/model/SmartPath.h"

#include <cstdint>

class SmartManager;

class AgentProfile
{
public:
  static char const* const kAgent;
  static char const* const kCharacterMute;
  static char const* const kVeskAppear;
  static char const* const kVeskAppearAnimation;
  static char const* const kVeskHideAnimation;
  static char const* const kRun;
  static char const* const kRunPath;
  static char const* const kDoNotRunPath;

  static SmartPath GetCharacterSettingsPath(char const* member);
  // When the character is shown: the position of the member's choice in the options dialog's
  // list; 2 by default.
  static uint32_t GetCharacterAppear(SmartManager& manager, char const* member);
  static void SetCharacterAppear(SmartManager& manager, char const* member, uint32_t appear);
  static bool GetCharacterAppearAnimation(SmartManager& manager, char const* member);
  static void SetCharacterAppearAnimation(SmartManager& manager, char const* member, bool on);
  static bool GetCharacterHideAnimation(SmartManager& manager, char const* member);
  static void SetCharacterHideAnimation(SmartManager& manager, char const* member, bool on);
  static bool GetCharacterMute(SmartManager& manager, char const* member);
  static void SetCharacterMute(SmartManager& manager, char const* member, bool on);

protected:
  AgentProfile() = default;
  virtual ~AgentProfile() = default;
};
