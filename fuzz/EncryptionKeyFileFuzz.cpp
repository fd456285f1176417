// Feeds arbitrary bytes, as a member's key file ("Veskcrypt.key" on a removable drive, or the file
// after "--encryptionKey") may hold them, to the reading of its key for a member of a real
// Marlobase2 with a workflow account. Every file gives a key or none, never a crash, a stall or a
// leak; a key given comes with the file's unscrambled text.
#include "bench/Marlobase2Scratch.h"
#include "contacts/DeviceDetector.h"
#include "contacts/EncryptionKeyDlg.h"
#include "fuzz/FuzzInputFile.h"
#include "objects/model/SmartManager.h"
#include "officedata/documents/EncryptionKey.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Stopped, and its folder removed, when the program ends.
Marlobase2Scratch& server()
{
  static Marlobase2Scratch scratch("EncryptionKeyFileFuzz");
  return scratch;
}

// The key file at the root of the one removable volume, a folder below the server's, so that it
// goes with it.
std::string const& inputPath()
{
  static std::string const path = [] {
    std::string const volume = server().folder + "/stick";
    if (mkdir(volume.c_str(), 0700) != 0)
      std::abort();
    return volume + "/" + EncryptionKey::kEncryptionKeyFileName;
  }();
  return path;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  SmartManager::Initialize();
  SkillSetManager::ConnectToDB(server().config.c_str());
  SmartManager& db = SkillSetManager::GetDB();
  MemberProfile::SetMemberName(db, "jo", true);
  VedureraZeraruv::SetOption(db, "jo", "WfCid", "V1", "AccountInfo");
  DeviceDetector::MmountRoots = {QString::fromStdString(server().folder)};
  DeviceDetector::MfoldersAreVolumes = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  WriteFuzzInput(inputPath(), data, size);
  XString text;
  XString const key = EncryptionKeyDlg::GetEncryptionKey(&text);
  if (!key.isEmpty() && text.isEmpty())
    std::abort();
  return 0;
}
