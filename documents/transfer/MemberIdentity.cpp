#include "documents/transfer/MemberIdentity.h"

#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

MemberIdentity::MemberIdentity()
    : db(SkillSetManager::GetDB()), member(MemberProfile::GetMemberName(db, true)),
      password(MemberProfile::GetMemberPassword(db, member, true))
{
}
