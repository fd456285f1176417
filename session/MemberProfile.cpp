#include "session/MemberProfile.h"

#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartValue.h"
#include "profiles/MadeOnce.h"
#include "profiles/ProfilerRoot.h"
#include "profiles/ProtectedPassword.h"
#include "session/Finder.h"
#include "utility/PTime.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"

#include <QCoreApplication>
#include <QThread>

#include <cstring>
#include <iterator>
#include <sys/syscall.h>
#include <unistd.h>

char const* const MemberProfile::kCommandLine = "CommandLine";
char const* const MemberProfile::kEntities = "Entities";
char const* const MemberProfile::kFind = "Find";
char const* const MemberProfile::kGraphicsQuality = "GraphicsQuality";
char const* const MemberProfile::kNameFormat = "NameFormat";
char const* const MemberProfile::kPassword = "Password";
char const* const MemberProfile::kProfiler = "Profiler";
char const* const MemberProfile::kSettings = "Settings";
char const* const MemberProfile::kShowAssistants = "ShowAssistants";
char const* const MemberProfile::kShowBigToolbars = "ShowBigToolbars";
char const* const MemberProfile::kShowSelectDestination = "ShowDestination";
char const* const MemberProfile::kStartMinimized = "StartMinimized";
char const* const MemberProfile::kSystem = "Assistant";
char const* const MemberProfile::kUseNativeFileDialog = "UseNativeFileDialog";
char const* const MemberProfile::kVendor = "Varsket_Software";
char const* const MemberProfile::kWindowsUserName = "WindowsUserName";

char const* const MemberProfile::kNameFormats[kNumNameFormats] = {
    "#LastName#, #FirstName#",
    "#FirstName# #LastInitial#.",
    "#FirstName# #LastName#",
    "#FirstName#",
    "#NickName#",
    "#VeskmemberName#",
    "#VeskmemberName# (#FirstName# #LastName#)",
};

SharedText MemberProfile::McommandLine;
SharedText MemberProfile::MhandedPassword;
char const* const MemberProfile::kPasswordVariable = "VESK_PASSWORD";
SharedText MemberProfile::Mpassword;
CallBack MemberProfile::McollectPasswordCB;
CallBack MemberProfile::McreateNewMemberCB;
CallBacks MemberProfile::MmemberNameOrPasswordChangedCB;
CallBacks MemberProfile::MnameFormatChangedCBs;
CallBacks MemberProfile::MdateFormatChangedCBs;

namespace {

char const* const kDateTime = "DateTime";
char const* const kFormat = "Format";
char const* const kPasswordToken = "-p";

// A command line's arguments joined again with blanks; an argument that is empty or holds a
// blank is quoted, as the command-line reader expects.
XString joinArguments(XStringList const& arguments)
{
  XString line;
  for (MeatIter it = arguments.getFirstHook(); !it.isNull();) {
    XString const argument(arguments.getNext(it));
    if (!line.isEmpty())
      line << " ";
    if (argument.isEmpty() || argument.find(' ') >= 0 || argument.getAt(0) == '"')
      line << "\"" << argument.getConst() << "\"";
    else
      line << argument.getConst();
  }
  return line;
}

// The command line without every "-p" and the argument after it; the text itself when it has
// none.
XString withoutPassword(char const* commandLine)
{
  XStringList const arguments = XCommandLineInfo::CreateXStringListFromCommandLineParams(commandLine);
  if (!arguments.contains(kPasswordToken))
    return XString(commandLine);
  XStringList kept;
  for (MeatIter it = arguments.getFirstHook(); !it.isNull();) {
    char const* argument = arguments.getNext(it);
    if (std::strcmp(argument, kPasswordToken) == 0)
      arguments.getNext(it); // its value goes with it
    else
      kept.addLast(argument);
  }
  return joinArguments(kept);
}

// Throws SmartException 8 for a name that cannot be a branch of a path.
void checkName(char const* name)
{
  SmartPath().addBranch(name);
}

} // namespace

bool MemberProfile::IsGuiThread()
{
  if (QCoreApplication* application = QCoreApplication::instance())
    return QThread::currentThread() == application->thread();
  return ::syscall(SYS_gettid) == ::getpid();
}

// ---- Paths --------------------------------------------------------------------------------

SmartPath MemberProfile::GetLocalProfilerPath()
{
  SmartPath path;
  path << kVendor << kProfiler;
  return path;
}

SmartPath MemberProfile::GetLocalMemberPath(char const* member)
{
  SmartPath path = GetLocalProfilerPath();
  path << kEntities << member;
  return path;
}

SmartPath MemberProfile::GetLocalMemberPasswordPath(char const* member)
{
  SmartPath path = GetLocalMemberPath(member);
  path << kPassword;
  return path;
}

SmartPath MemberProfile::GetDateTimeFormatPath(char const* member)
{
  SmartPath path = GetLocalMemberPath(member);
  path << kDateTime << kSettings << kFormat;
  return path;
}

SmartPath MemberProfile::GetLocalWindowsUserNamePath()
{
  SmartPath path = GetLocalProfilerPath();
  path << kWindowsUserName;
  XString user = GetLoggedInUserName();
  if (!user.isEmpty())
    path << user.toLower();
  return path;
}

SmartPath MemberProfile::GetOptionPath(char const* member, char const* branch, char const* name)
{
  SmartPath path = GetLocalMemberPath(member);
  if (branch)
    path << branch;
  path << kSettings << name;
  return path;
}

// ---- Member name and password -------------------------------------------------------------

XString MemberProfile::CheckForMemberCommandLine()
{
  XString const commandLine = McommandLine.get();
  if (commandLine.isEmpty())
    return XString();
  XString const member = XCommandLineInfo::GetParamValue(commandLine, 'm');
  if (!ProfilerRoot::IsMemberNameValid(member))
    throw XException("Invalid member name \"") << member.getConst() << "\".";
  return member;
}

XString MemberProfile::CheckForPasswordCommandLine()
{
  XString const given = XCommandLineInfo::GetParamValue(McommandLine.get(), 'p');
  if (!given.isEmpty() || CheckForMemberCommandLine().isEmpty())
    return given;
  return MhandedPassword.get();
}

bool MemberProfile::ReadUserNameFromDB(SmartManager& manager, XString& name, XStringList* names)
{
  xcptref<SmartObject> const remembered = manager.getObject(GetLocalWindowsUserNamePath());
  if (!remembered || !remembered->isDerivedFrom(SmartValue::GetType()))
    return false;
  name = remembered->getXString(nullptr, "");
  if (names)
    remembered->getChildNames(*names);
  return true;
}

XString MemberProfile::GetMemberName(SmartManager& manager, bool prompt)
{
  XString name = CheckForMemberCommandLine();
  if (!name.isEmpty())
    return name;
  if (!ReadUserNameFromDB(manager, name, nullptr))
    name.empty();
  if (name.isEmpty() && prompt && IsGuiThread()) {
    McreateNewMemberCB.execute();
    return GetMemberName(manager, false);
  }
  return name;
}

void MemberProfile::SetMemberName(SmartManager& manager, char const* name, bool remember)
{
  checkName(name);
  SmartPath const path = GetLocalWindowsUserNamePath();
  if (remember)
    manager.set(path, name);
  ChildMadeOnce(manager.getObject(path), name, &SmartObject::Constructor);
  if (remember) {
    XString const member(name);
    MmemberNameOrPasswordChangedCB.execute(&member);
  }
}

XString MemberProfile::GetMemberPassword(SmartManager& manager, char const* member, bool prompt)
{
  XString const cached = Mpassword.get();
  if (!cached.isEmpty())
    return cached;
  XString const stored = manager.getXString(GetLocalMemberPasswordPath(member), "");
  Mpassword.setIfEmpty(ProtectedPassword::Reveal(stored, member));
  if (Mpassword.isEmpty() && prompt && IsGuiThread())
    McollectPasswordCB.execute();
  return Mpassword.get();
}

void MemberProfile::SetMemberPassword(SmartManager& manager, char const* member, char const* password,
                                      bool store)
{
  // Everything that can fail comes before the cache changes.
  SmartPath path;
  XString protectedText;
  if (store) {
    path = GetLocalMemberPasswordPath(member);
    protectedText = ProtectedPassword::Protect(password);
  }
  Mpassword = password;
  if (store)
    manager.set(path, protectedText.getConst());
  XString const name(member);
  MmemberNameOrPasswordChangedCB.execute(&name);
}

bool MemberProfile::IsFirstVeskRun(SmartManager& manager)
{
  if (!CheckForMemberCommandLine().isEmpty() && CheckForPasswordCommandLine().isEmpty())
    return false;
  XString name;
  return !ReadUserNameFromDB(manager, name, nullptr) || name.isEmpty();
}

// ---- Command line hand-over ---------------------------------------------------------------

XString MemberProfile::GetLocalCommandLine(SmartManager& manager)
{
  SmartPath path = GetLocalMemberPath(GetMemberName(manager, true));
  path << kCommandLine;
  return manager.getXString(path, "");
}

xcptref<SmartObject> MemberProfile::SetLocalCommandLine(SmartManager& manager, char const* commandLine)
{
  SmartPath path = GetLocalMemberPath(GetMemberName(manager, true));
  path << kCommandLine;
  manager.set(path, withoutPassword(commandLine).getConst());
  return manager.getObject(path);
}

XString MemberProfile::WithoutPassword(char const* commandLine)
{
  return withoutPassword(commandLine);
}

// ---- Options ------------------------------------------------------------------------------

SmartData MemberProfile::GetOption(SmartManager& manager, char const* member, char const* branch,
                                   char const* name, SmartData const* defaultValue)
{
  xcptref<SmartObject> const option = manager.getObject(GetOptionPath(member, branch, name));
  if (!option)
    return defaultValue ? *defaultValue : SmartData();
  SmartData value;
  if (!option->get(nullptr, value))
    return SmartData();
  return value;
}

void MemberProfile::SetOption(SmartManager& manager, char const* member, char const* branch,
                              char const* name, SmartData const& value)
{
  manager.set(GetOptionPath(member, branch, name), value);
  if (name && std::strcmp(name, kNameFormat) == 0)
    MnameFormatChangedCBs.execute();
}

namespace {

bool booleanOption(SmartManager& manager, char const* member, char const* name, bool defaultValue)
{
  SmartData const fallback(defaultValue);
  return MemberProfile::GetOption(manager, member, nullptr, name, &fallback).getBoolean();
}

} // namespace

bool MemberProfile::GetShowAssistants(SmartManager& manager, char const* member)
{
  return booleanOption(manager, member, kShowAssistants, false);
}

bool MemberProfile::GetShowBigToolbars(SmartManager& manager, char const* member)
{
  return booleanOption(manager, member, kShowBigToolbars, true);
}

bool MemberProfile::GetStartMinimized(SmartManager& manager, char const* member)
{
  return booleanOption(manager, member, kStartMinimized, false);
}

bool MemberProfile::GetUseNativeFileDialog(SmartManager& manager, char const* member)
{
  return booleanOption(manager, member, kUseNativeFileDialog, true);
}

void MemberProfile::SetShowAssistants(SmartManager& manager, char const* member, bool on)
{
  SetOption(manager, member, nullptr, kShowAssistants, SmartData(on));
}

void MemberProfile::SetShowBigToolbars(SmartManager& manager, char const* member, bool on)
{
  SetOption(manager, member, nullptr, kShowBigToolbars, SmartData(on));
}

void MemberProfile::SetStartMinimized(SmartManager& manager, char const* member, bool on)
{
  SetOption(manager, member, nullptr, kStartMinimized, SmartData(on));
}

XString MemberProfile::GetNameFormat(SmartManager& manager, char const* member)
{
  SmartData const fallback(kNameFormats[0]);
  return XString(GetOption(manager, member, nullptr, kNameFormat, &fallback).getString());
}

uint8_t MemberProfile::GetTimeFormatA(SmartManager& manager, char const* member)
{
  return manager.getUint8(GetDateTimeFormatPath(member), kDefaultTimeFormat);
}

XString MemberProfile::GetTimeFormatString(SmartManager& manager, char const* member)
{
  uint8_t format = GetTimeFormatA(manager, member);
  if (format >= std::size(PTime::kDateTimeFormat))
    format = kDefaultTimeFormat;
  return XString(PTime::kDateTimeFormat[format]);
}

void MemberProfile::SetTimeFormat(SmartManager& manager, char const* member, uint8_t format)
{
  manager.set(GetDateTimeFormatPath(member), format);
  MdateFormatChangedCBs.execute();
}

xcptref<Finder> MemberProfile::GetFindSettings(SmartManager& manager, char const* member)
{
  xcptref<SmartObject> const profile = manager.getObject(GetLocalMemberPath(member));
  xcptref<SmartObject> const found = ChildMadeOnce(profile, kFind, &Finder::Constructor);
  if (!found->isDerivedFrom(Finder::GetType()))
    ThrowBadXcptRefTypecast(found.getHandle(), Finder::self_class);
  return found;
}
