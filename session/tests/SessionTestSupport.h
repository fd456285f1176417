#pragma once
// What the session tests share: the profile tests' session on a fresh Marlobase2, with the
// member profile's process-wide state put back as it was at start (no command line, no cached
// password, no callbacks) before and after each test.
#include "profiles/tests/ProfileTestSupport.h"
#include "session/MemberProfile.h"

class MemberProfileState : public MemberProfile
{
public:
  static void reset()
  {
    McommandLine = "";
    Mpassword = "";
    McollectPasswordCB.nullify();
    McreateNewMemberCB.nullify();
  }
  static XString cachedPassword() { return Mpassword.get(); }
};

class SessionDatabaseTest : public ProfileDatabaseTest
{
protected:
  void SetUp() override
  {
    MemberProfileState::reset();
    ProfileDatabaseTest::SetUp();
  }
  void TearDown() override { MemberProfileState::reset(); }
};
