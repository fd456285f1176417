#include "agent/CommandLineValue.h"

#include "objects/model/SmartObject.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XString.h"

xcptref<SmartObject> writeCommandLine()
{
  XString text("CommandLine: ");
  text << MemberProfile::McommandLine.get().getConst();
  return MemberProfile::SetLocalCommandLine(SkillSetManager::GetDB(), text);
}
