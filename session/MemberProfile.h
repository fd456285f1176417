#pragma once
// The logged-in member's identity and preferences in the local database, under
// "Varsket_Software", "Profiler" (a tree apart from the profile store of ProfilerRoot):
//   ...~WindowsUserName~user                  the member name remembered for the operating-system
//                                             user (lower case), with one child per name ever set
//   member(m) = ...~Entities~m
//   member(m)~Password                        the member's password, stored protected
//   member(m)~CommandLine                     a command line handed over by a second copy
//   member(m)[~branch]~Settings~option        the member's options
//   member(m)~DateTime~Settings~Format        the time format, an index into PTime's formats
//   member(m)~Find                            the find settings (Finder)
// Option defaults are never written: a getter gives its default while nothing is stored.
#include "objects/model/SmartData.h"
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "network/CallBacks.h"
#include "session/SharedText.h"
#include "utility/CallBack.h"
#include "utility/XString.h"

#include <cstdint>

class Finder;
class SmartManager;
class SmartObject;
class XStringList;

class MemberProfile
{
public:
  static char const* const kCommandLine;
  static char const* const kEntities;
  static char const* const kFind;
  static char const* const kGraphicsQuality;
  static char const* const kNameFormat;
  static char const* const kPassword;
  static char const* const kProfiler;
  static char const* const kSettings;
  static char const* const kShowAssistants;
  static char const* const kShowBigToolbars;
  static char const* const kShowSelectDestination;
  static char const* const kStartMinimized;
  static char const* const kSystem;
  static char const* const kUseNativeFileDialog;
  static char const* const kVendor;
  static char const* const kWindowsUserName;

  // The contact-name formats offered to the member; "#...#" tokens stand for contact fields.
  // Entry 0 is the default.
  static constexpr uint32_t kNumNameFormats = 7;
  static char const* const kNameFormats[kNumNameFormats];
  // The time format stored when none is: an index into PTime::kDateTimeFormat.
  static constexpr uint8_t kDefaultTimeFormat = 1;

  // The program's command line, set by the main program at start-up; read from any thread.
  static SharedText McommandLine;
  // A password handed over outside the command line (which every user of the machine can read),
  // set by the main program at start-up from the environment's kPasswordVariable; it goes with
  // "m" of the command line when "p" is not there.
  static SharedText MhandedPassword;
  static char const* const kPasswordVariable;
  // Run by GetMemberPassword when no password is known, and by GetMemberName when no member is
  // known; both only on the GUI thread (elsewhere the getters go on as if they gave nothing).
  static CallBack McollectPasswordCB;
  static CallBack McreateNewMemberCB;
  // Run after the member name or password is set, with a pointer to an XString holding the
  // member name as argument (valid while the handlers run).
  static CallBacks MmemberNameOrPasswordChangedCB;
  // Run with their own arguments after "NameFormat" is set, and after SetTimeFormat.
  static CallBacks MnameFormatChangedCBs;
  static CallBacks MdateFormatChangedCBs;

  // Paths. A member name that is empty or holds "~" throws SmartException 8.
  static SmartPath GetLocalProfilerPath();
  static SmartPath GetLocalMemberPath(char const* member);
  static SmartPath GetLocalMemberPasswordPath(char const* member);
  static SmartPath GetDateTimeFormatPath(char const* member);
  // ...~WindowsUserName, then the login name in lower case when the system gives one.
  static SmartPath GetLocalWindowsUserNamePath();

  // The value of "m" on the command line (empty when there is none); throws XException
  // "Invalid member name "x"." when it is not a valid member name.
  static XString CheckForMemberCommandLine();
  // The value of "p" on the command line, else the handed password when the command line names
  // a member; empty when there is none.
  static XString CheckForPasswordCommandLine();
  // The member name remembered for this user, and (names not null) the names ever set for it;
  // false, and both left as they were, when none is remembered.
  static bool ReadUserNameFromDB(SmartManager& manager, XString& name, XStringList* names);
  // "m" of the command line, else the remembered name; when there is none and prompt is set,
  // McreateNewMemberCB once and the name that it left. Empty when no member is known.
  static XString GetMemberName(SmartManager& manager, bool prompt);
  // Adds name to the names of this user and, with remember, makes it the remembered name and
  // runs MmemberNameOrPasswordChangedCB. A name that is empty or holds "~" throws
  // SmartException 8 before anything is written.
  static void SetMemberName(SmartManager& manager, char const* name, bool remember);
  // The password cached for the process (whatever member is asked for), else the stored one
  // (decrypted; one that does not decrypt reads as none), else with prompt what
  // McollectPasswordCB set. Empty when none is known.
  static XString GetMemberPassword(SmartManager& manager, char const* member, bool prompt);
  // Caches password for the process and, with store, stores it protected; then runs
  // MmemberNameOrPasswordChangedCB (the cache is new by then). A failure to store changes
  // nothing.
  static void SetMemberPassword(SmartManager& manager, char const* member, char const* password,
                                bool store);
  // False when the command line names a member but gives no password; otherwise whether no
  // member name is remembered for this user.
  static bool IsFirstVeskRun(SmartManager& manager);

  // The command line that a second running copy handed over, for the member of GetMemberName.
  static XString GetLocalCommandLine(SmartManager& manager);
  // Stores a handed-over command line without its password ("-p" and its value) and returns
  // the object where it is stored, which the first copy watches.
  static xcptref<SmartObject> SetLocalCommandLine(SmartManager& manager, char const* commandLine);
  // The command line as SetLocalCommandLine stores it: without every "-p" and its value.
  static XString WithoutPassword(char const* commandLine);

  // The option's own value at member(member)[~branch]~Settings~name; with nothing stored there,
  // a copy of the default (type None without one). A stored object without a value gives type
  // None. The default is never written.
  static SmartData GetOption(SmartManager& manager, char const* member, char const* branch,
                             char const* name, SmartData const* defaultValue);
  // Stores value there; runs MnameFormatChangedCBs when name is exactly "NameFormat".
  static void SetOption(SmartManager& manager, char const* member, char const* branch,
                        char const* name, SmartData const& value);
  static bool GetShowAssistants(SmartManager& manager, char const* member);
  static bool GetShowBigToolbars(SmartManager& manager, char const* member);
  static bool GetStartMinimized(SmartManager& manager, char const* member);
  static bool GetUseNativeFileDialog(SmartManager& manager, char const* member);
  static void SetShowAssistants(SmartManager& manager, char const* member, bool on);
  static void SetShowBigToolbars(SmartManager& manager, char const* member, bool on);
  static void SetStartMinimized(SmartManager& manager, char const* member, bool on);
  static XString GetNameFormat(SmartManager& manager, char const* member);
  // The stored time format, kDefaultTimeFormat when none is stored.
  static uint8_t GetTimeFormatA(SmartManager& manager, char const* member);
  // The format text of GetTimeFormatA; the default one for a stored index past the table.
  static XString GetTimeFormatString(SmartManager& manager, char const* member);
  // Stores the time format, then runs MdateFormatChangedCBs.
  static void SetTimeFormat(SmartManager& manager, char const* member, uint8_t format);
  // The member's find settings, made with their defaults the first time; a member without a
  // profile object throws "NULL SmartRef read dereference".
  static xcptref<Finder> GetFindSettings(SmartManager& manager, char const* member);

protected:
  MemberProfile() = default;

  // The cached password of the logged-in member.
  static SharedText Mpassword;

private:
  // Whether the calling thread is the GUI thread: the application's thread, or the process's
  // first thread while there is no application.
  static bool IsGuiThread();
  static SmartPath GetOptionPath(char const* member, char const* branch, char const* name);
};
