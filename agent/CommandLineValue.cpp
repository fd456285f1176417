#include "agent/CommandLineValue.h"

#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/odb_error.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace
{
char const* const kHandedOverLines = "HandedOverLines";
char const* const kEntryPrefix = "copy";

SmartPath linesFolder(SmartManager& db)
{
  SmartPath path = MemberProfile::GetLocalMemberPath(MemberProfile::GetMemberName(db, true));
  path << kHandedOverLines;
  return path;
}

XString ownLine()
{
  XString text("CommandLine: ");
  text << MemberProfile::McommandLine.get().getConst();
  return text;
}

// Runs work in a transaction that holds the folder of the handed-over lines (null when there is
// none) locked for writing from the start; a transaction refused as a deadlock is tried again.
template <class Work>
auto underTheLinesLock(SmartManager& db, Work const& work)
{
  SmartPath const folder = linesFolder(db);
  constexpr int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    try {
      SmartTransaction locked(db);
      xcptref<SmartObject> const lines = db.getObject(folder);
      if (lines)
        modify(lines)->touch();
      return work(folder, lines);
    } catch (odb_lock_error const& refused) {
      if (refused.reason() != odb_lock_error::deadlock || attempt == kAttempts)
        throw;
    }
  }
}

// Whether the copy that handed the entry over still runs.
bool handedOverByARunningCopy(XString const& name)
{
  std::string const text = name.getConst();
  if (text.rfind(kEntryPrefix, 0) != 0)
    return false;
  char* end = nullptr;
  long const pid = std::strtol(text.c_str() + std::char_traits<char>::length(kEntryPrefix), &end, 10);
  if (pid <= 0 || !end || *end != '\0')
    return false;
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
} // namespace

xcptref<SmartObject> writeCommandLine()
{
  return MemberProfile::SetLocalCommandLine(SkillSetManager::GetDB(), ownLine());
}

xcptref<SmartObject> commandLineValue()
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartPath path = MemberProfile::GetLocalMemberPath(MemberProfile::GetMemberName(db, true));
  path << MemberProfile::kCommandLine;
  return db.getObject(path);
}

XString handOverCommandLine()
{
  SmartManager& db = SkillSetManager::GetDB();
  // One transaction: the running copy's watch hears of the bell once the entry is there.
  return underTheLinesLock(db, [&](SmartPath const& folder, xcptref<SmartObject> const&) {
    SmartPath path(folder);
    path << (std::string(kEntryPrefix) + std::to_string(::getpid())).c_str();
    writeCommandLine();
    // The bell's text, which holds no password.
    db.set(path, MemberProfile::GetLocalCommandLine(db).getConst());
    return XString(path.getConst());
  });
}

bool isHandedOverLineWaiting(char const* entry, bool withdraw)
{
  SmartManager& db = SkillSetManager::GetDB();
  return underTheLinesLock(db, [&](SmartPath const&, xcptref<SmartObject> const& lines) {
    if (!lines || !db.getObject(entry))
      return false;
    if (withdraw)
      db.deleteBranch(entry);
    return true;
  });
}

std::vector<XString> takeHandedOverLines()
{
  SmartManager& db = SkillSetManager::GetDB();
  return underTheLinesLock(db, [&](SmartPath const& folder, xcptref<SmartObject> const& lines) {
    std::vector<XString> taken;
    if (!lines)
      return taken;
    XStringList names;
    lines->getChildNames(names);
    for (MeatIter it = names.getFirstHook(); !it.isNull();) {
      XString const name = names.getNext(it);
      SmartPath path(folder);
      path << name.getConst();
      if (handedOverByARunningCopy(name))
        taken.push_back(db.getXString(path, ""));
      db.deleteBranch(path);
    }
    return taken;
  });
}
