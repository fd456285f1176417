/*
 * Sets up a private program environment for a benchmark: folders, database session and a signed-in
 * member. The environment variables and the database slot belong to the whole process, so only one
 * BenchSession should live at a time.
 */
#include "bench/BenchSession.h"

#include "bench/BenchMember.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <cstdlib>

namespace
{
// Gives the benchmark the program's database slot.
class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};
} // namespace

BenchSession::BenchSession(char const* name, char const* serviceAddress)
  : scratch(name), mUsesService(serviceAddress != nullptr)
{
  // Comes before Initialize and connect, so that paths they take from these variables lie in the
  // scratch folder.
  for (char const* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
    setenv(variable, scratch.folder.c_str(), 1);
  SmartManager::Initialize();
  socket_t::connect_delay_unit_ms = 0;
  if (mUsesService) {
    // The stand-in speaks plain HTTP, as the service does for "--nossl".
    SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(serviceAddress);
  }
  session.connect(scratch.config.c_str(), false, nullptr);
  ProgramDatabase::use(&session);
  CreateBenchMember(session, kMember);
  MemberProfile::SetMemberName(session, kMember, true);
  MemberProfile::SetMemberPassword(session, kMember, kPassword, false);
}

BenchSession::~BenchSession()
{
  if (mUsesService)
    ServerComm::ShutdownKeepAliveConnection();
  // The members are destroyed after this body, so the slot is emptied while session still exists
  // and is not left pointing at a dead one.
  ProgramDatabase::use(nullptr);
}
