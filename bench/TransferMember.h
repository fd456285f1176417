#pragma once
// The member of the benchmarks of transfers: this process's home and runtime folders in the
// scratch folder, the service's stand-ins reached over plain HTTP (as "--nossl" does) with no
// wait before a retry, and the member made and signed in on the session, which the program's
// windows and requests then use as their database.
#include "bench/BenchMember.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "platform/odb/socket.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <cstdlib>
#include <string>

// Gives a benchmark's session the program's database slot.
class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};

inline void SignInTransferMember(SmartManager& session, std::string const& scratchFolder, std::string const& config,
                                 char const* serviceAddress, char const* member, char const* password)
{
  for (char const* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
    setenv(variable, scratchFolder.c_str(), 1);
  SmartManager::Initialize();
  socket_t::connect_delay_unit_ms = 0;
  SSLswitch::SwitchOff();
  ServerComm::OverrideRemoteServerPort(serviceAddress);
  DigitalFileAPI::kRetryTimeout = 0;
  session.connect(config.c_str(), false, nullptr);
  ProgramDatabase::use(&session);
  CreateBenchMember(session, member);
  MemberProfile::SetMemberName(session, member, true);
  MemberProfile::SetMemberPassword(session, member, password, false);
}

// Undoes what SignInTransferMember set for the process, once the windows and workers are gone.
inline void SignOutTransferMember()
{
  ServerComm::ShutdownKeepAliveConnection();
  ProgramDatabase::use(nullptr);
}
