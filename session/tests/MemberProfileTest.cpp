#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "platform/protection/DataProtection.h"
#include "session/Finder.h"
#include "session/MemberProfile.h"
#include "session/tests/SessionTestSupport.h"
#include "tests/support/TestFolder.h"
#include "utility/XException.h"
#include "utility/XObject.h"
#include "utility/XProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using MemberProfileTest = SessionDatabaseTest;

// Counts its calls and keeps the member name that each call was given.
class Listener : public XObject
{
public:
  void heard(void const* argument)
  {
    ++calls;
    names.emplace_back(argument ? static_cast<XString const*>(argument)->getConst() : "(none)");
  }
  int calls = 0;
  std::vector<std::string> names;
};

// The sign-up dialog's stand-in: remembers a member name when asked for one.
SmartManager* signUpSession = nullptr;
int signUps = 0;
void signUp(void const* name)
{
  ++signUps;
  if (name)
    MemberProfile::SetMemberName(*signUpSession, static_cast<char const*>(name), true);
}

int passwordPrompts = 0;
void collectPassword(void const* password)
{
  ++passwordPrompts;
  if (password)
    MemberProfile::SetMemberPassword(*signUpSession, "ann", static_cast<char const*>(password), true);
}

std::string userBranch()
{
  XString user = GetLoggedInUserName();
  return user.isEmpty() ? "" : std::string("~") + user.toLower().getConst();
}

} // namespace

TEST_F(MemberProfileTest, PathsOfTheMembersTree)
{
  EXPECT_EQ(MemberProfile::GetLocalProfilerPath(), "Varsket_Software~Profiler");
  EXPECT_EQ(MemberProfile::GetLocalMemberPath("Ann"), "Varsket_Software~Profiler~Entities~Ann");
  EXPECT_EQ(MemberProfile::GetLocalMemberPasswordPath("ann"), "Varsket_Software~Profiler~Entities~ann~Password");
  EXPECT_EQ(MemberProfile::GetDateTimeFormatPath("ann"),
            "Varsket_Software~Profiler~Entities~ann~DateTime~Settings~Format");
  EXPECT_EQ(std::string(MemberProfile::GetLocalWindowsUserNamePath().getConst()),
            "Varsket_Software~Profiler~WindowsUserName" + userBranch());
  for (char const* bad : {"", "a~b"})
    EXPECT_EQ(smartFailure([&] { MemberProfile::GetLocalMemberPath(bad); }).first, 8u);
  EXPECT_EQ(smartFailure([] { MemberProfile::GetLocalMemberPath(nullptr); }).first, 8u);
  EXPECT_STREQ(MemberProfile::kVendor, "Varsket_Software");
  EXPECT_STREQ(MemberProfile::kSystem, "Assistant");
  EXPECT_STREQ(MemberProfile::kShowSelectDestination, "ShowDestination");
  EXPECT_STREQ(MemberProfile::kNameFormats[6], "#VeskmemberName# (#FirstName# #LastName#)");
}

TEST_F(MemberProfileTest, TheMemberNameComesFromTheCommandLineThenTheRememberedNameThenOnePrompt)
{
  signUpSession = &session;
  signUps = 0;
  MemberProfile::McreateNewMemberCB.setCallBack(&signUp, nullptr);
  EXPECT_EQ(MemberProfile::GetMemberName(session, false), "");
  EXPECT_EQ(signUps, 0);
  EXPECT_EQ(MemberProfile::GetMemberName(session, true), "");
  EXPECT_EQ(signUps, 1) << "a prompt that gives nothing is not repeated";

  MemberProfile::McreateNewMemberCB.setCallBack(&signUp, "newbie");
  EXPECT_EQ(MemberProfile::GetMemberName(session, true), "newbie");
  EXPECT_EQ(signUps, 2);
  EXPECT_EQ(MemberProfile::GetMemberName(session, true), "newbie");
  EXPECT_EQ(signUps, 2);

  MemberProfile::McommandLine = "Veskoffice -m bob2 -x";
  EXPECT_EQ(MemberProfile::GetMemberName(session, true), "bob2");
  MemberProfile::McommandLine = "Veskoffice -m Bob";
  try {
    MemberProfile::GetMemberName(session, false);
    ADD_FAILURE() << "no error";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "Invalid member name \"Bob\".");
  }
}

TEST_F(MemberProfileTest, OffTheGuiThreadNoPromptRuns)
{
  signUpSession = &session;
  signUps = 0;
  passwordPrompts = 0;
  MemberProfile::McreateNewMemberCB.setCallBack(&signUp, "newbie");
  MemberProfile::McollectPasswordCB.setCallBack(&collectPassword, "pw");
  XString name = "unset";
  XString password = "unset";
  std::thread worker([&] {
    SmartManager own;
    own.connect(server.configPath().c_str(), false, nullptr);
    name = MemberProfile::GetMemberName(own, true);
    password = MemberProfile::GetMemberPassword(own, "ann", true);
  });
  worker.join();
  EXPECT_EQ(name, "");
  EXPECT_EQ(password, "");
  EXPECT_EQ(signUps, 0);
  EXPECT_EQ(passwordPrompts, 0);
}

TEST_F(MemberProfileTest, NamesSetForTheUserAreKeptAndTheLastRememberedOneIsRead)
{
  Listener listener;
  MemberProfile::MmemberNameOrPasswordChangedCB.add(&listener, static_cast<CallBack::Method>(&Listener::heard), nullptr);
  XString name = "left";
  XStringList names;
  EXPECT_FALSE(MemberProfile::ReadUserNameFromDB(session, name, &names));
  EXPECT_EQ(name, "left");
  EXPECT_EQ(smartFailure([&] { MemberProfile::SetMemberName(session, "ann", false); }).second,
            "NULL SmartRef read dereference");

  MemberProfile::SetMemberName(session, "ann", true);
  MemberProfile::SetMemberName(session, "bob", true);
  MemberProfile::SetMemberName(session, "carl", false);
  EXPECT_TRUE(MemberProfile::ReadUserNameFromDB(session, name, &names));
  EXPECT_EQ(name, "bob");
  EXPECT_EQ(namesOf(names), (std::vector<std::string>{"ann", "bob", "carl"}));
  EXPECT_EQ(listener.names, (std::vector<std::string>{"ann", "bob"}));

  // A name that cannot be one writes nothing and tells no one.
  for (char const* bad : {"", "a~b"})
    EXPECT_EQ(smartFailure([&] { MemberProfile::SetMemberName(session, bad, true); }).first, 8u) << bad;
  EXPECT_EQ(smartFailure([&] { MemberProfile::SetMemberName(session, nullptr, true); }).first, 8u);
  EXPECT_TRUE(MemberProfile::ReadUserNameFromDB(session, name, nullptr));
  EXPECT_EQ(name, "bob");
  EXPECT_EQ(listener.calls, 2);
  MemberProfile::MmemberNameOrPasswordChangedCB.removeFor(&listener);
}

TEST_F(MemberProfileTest, ThePasswordIsCachedForTheProcessAndStoredProtected)
{
  Listener listener;
  XString seenByHandler;
  MemberProfile::MmemberNameOrPasswordChangedCB.add(&listener, static_cast<CallBack::Method>(&Listener::heard), nullptr);

  // An old plain value is read as the password, then replaced by the protected form.
  session.set(MemberProfile::GetLocalMemberPasswordPath("ann"), "old plain");
  EXPECT_EQ(MemberProfile::GetMemberPassword(session, "ann", false), "old plain");
  EXPECT_EQ(MemberProfile::GetMemberPassword(session, "bob", false), "old plain") << "cached for the process";

  MemberProfile::SetMemberPassword(session, "ann", "n3w", true);
  XString const stored = session.getXString(MemberProfile::GetLocalMemberPasswordPath("ann"), "");
  EXPECT_TRUE(DataProtection::IsProtected(stored.getConst())) << stored.getConst();
  EXPECT_EQ(listener.names, std::vector<std::string>{"ann"});
  MemberProfileState::reset();
  EXPECT_EQ(MemberProfile::GetMemberPassword(session, "ann", false), "n3w");

  // Not stored: the cache changes, the database does not.
  MemberProfile::SetMemberPassword(session, "ann", "temporary", false);
  EXPECT_EQ(MemberProfile::GetMemberPassword(session, "ann", false), "temporary");
  EXPECT_EQ(session.getXString(MemberProfile::GetLocalMemberPasswordPath("ann"), ""), stored);

  // A bad member name fails before anything changes.
  EXPECT_EQ(smartFailure([&] { MemberProfile::SetMemberPassword(session, "a~b", "x", true); }).first, 8u);
  EXPECT_EQ(MemberProfileState::cachedPassword(), "temporary");
  EXPECT_EQ(listener.calls, 2);
  MemberProfile::MmemberNameOrPasswordChangedCB.removeFor(&listener);
}

TEST_F(MemberProfileTest, APasswordThatDoesNotDecryptIsAskedForAgain)
{
  std::string const foreign = DataProtection(TestFolder::make("other") + "/key").protect("secret");
  session.set(MemberProfile::GetLocalMemberPasswordPath("ann"), foreign.c_str());
  signUpSession = &session;
  passwordPrompts = 0;
  EXPECT_EQ(MemberProfile::GetMemberPassword(session, "ann", false), "");
  EXPECT_EQ(passwordPrompts, 0);
  MemberProfile::McollectPasswordCB.setCallBack(&collectPassword, "typed");
  EXPECT_EQ(MemberProfile::GetMemberPassword(session, "ann", true), "typed");
  EXPECT_EQ(passwordPrompts, 1);
  MemberProfileState::reset();
  EXPECT_EQ(MemberProfile::GetMemberPassword(session, "ann", false), "typed") << "stored again, readable";
}

TEST_F(MemberProfileTest, FirstRunDependsOnTheCommandLineAndTheRememberedName)
{
  struct Case
  {
    char const* commandLine;
    bool remembered;
    bool firstRun;
  };
  std::vector<Case> const cases = {
      {"", false, true},           {"", true, false},           {"-m ann", false, false},
      {"-m ann", true, false},     {"-m ann -p pw", false, true}, {"-m ann -p pw", true, false},
      {"-p pw", false, true},
  };
  for (Case const& c : cases) {
    OdbServer fresh;
    SmartManager other;
    other.connect(fresh.configPath().c_str(), false, nullptr);
    if (c.remembered)
      MemberProfile::SetMemberName(other, "ann", true);
    MemberProfile::McommandLine = c.commandLine;
    EXPECT_EQ(MemberProfile::IsFirstVeskRun(other), c.firstRun) << c.commandLine << " " << c.remembered;
  }
}

TEST_F(MemberProfileTest, AHandedOverCommandLineIsStoredWithoutItsPassword)
{
  MemberProfile::SetMemberName(session, "ann", true);
  struct Case
  {
    char const* handedOver;
    char const* stored;
  };
  std::vector<Case> const cases = {
      {"Veskoffice -m ann -p s3cret -open \"My File.pdf\"", "Veskoffice -m ann -open \"My File.pdf\""},
      {"Veskoffice -p \"two words\" -m ann -p again", "Veskoffice -m ann"},
      {"Veskoffice -p", "Veskoffice"},
      {"Veskoffice -m ann  -x", "Veskoffice -m ann  -x"},
      {"", ""},
  };
  for (Case const& c : cases) {
    xcptref<SmartObject> const watched = MemberProfile::SetLocalCommandLine(session, c.handedOver);
    EXPECT_EQ(MemberProfile::GetLocalCommandLine(session), c.stored) << c.handedOver;
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched, session.getObject("Varsket_Software~Profiler~Entities~ann~CommandLine"));
  }
}

TEST_F(MemberProfileTest, OptionDefaultsAreNeverWritten)
{
  MemberProfile::SetStartMinimized(session, "ann", true);
  std::vector<std::string> const before = childNamesAt(session, "Varsket_Software~Profiler~Entities~ann~Settings");
  SmartData const fallback(uint32_t(42));
  EXPECT_EQ(MemberProfile::GetOption(session, "ann", "Contacts", "Columns", &fallback).getUint32(), 42u);
  EXPECT_EQ(MemberProfile::GetOption(session, "ann", nullptr, "Missing", nullptr).getType(), SmartData::None);
  EXPECT_FALSE(MemberProfile::GetShowAssistants(session, "ann"));
  EXPECT_TRUE(MemberProfile::GetShowBigToolbars(session, "ann"));
  EXPECT_TRUE(MemberProfile::GetUseNativeFileDialog(session, "ann"));
  EXPECT_EQ(MemberProfile::GetNameFormat(session, "ann"), "#LastName#, #FirstName#");
  EXPECT_EQ(MemberProfile::GetTimeFormatA(session, "ann"), 1);
  EXPECT_EQ(MemberProfile::GetTimeFormatString(session, "ann"), "%m/%d/%y %I:%M %p");
  EXPECT_EQ(childNamesAt(session, "Varsket_Software~Profiler~Entities~ann~Settings"), before);
  EXPECT_EQ(childNamesAt(session, "Varsket_Software~Profiler~Entities~ann"), std::vector<std::string>{"Settings"});
  EXPECT_FALSE(session.getObject("Varsket_Software~Profiler~Entities~bob"));
  EXPECT_TRUE(MemberProfile::GetStartMinimized(session, "ann"));

  MemberProfile::SetOption(session, "ann", "Contacts", "Columns", SmartData(uint32_t(7)));
  EXPECT_EQ(session.getUint32("Varsket_Software~Profiler~Entities~ann~Contacts~Settings~Columns", 0), 7u);
  EXPECT_EQ(MemberProfile::GetOption(session, "ann", "Contacts", "Columns", &fallback).getUint32(), 7u);
  // A plain object at the option's place has no value.
  session.set("Varsket_Software~Profiler~Entities~ann~Settings~Plain", xcptref<SmartObject>(new SmartObject()));
  EXPECT_EQ(MemberProfile::GetOption(session, "ann", nullptr, "Plain", &fallback).getType(), SmartData::None);
  for (char const* bad : {"", "a~b"})
    EXPECT_EQ(smartFailure([&] { MemberProfile::GetShowAssistants(session, bad); }).first, 8u);
}

TEST_F(MemberProfileTest, NameAndTimeFormatChangesTellTheirListeners)
{
  Listener names;
  Listener dates;
  MemberProfile::MnameFormatChangedCBs.add(&names, static_cast<CallBack::Method>(&Listener::heard), nullptr);
  MemberProfile::MdateFormatChangedCBs.add(&dates, static_cast<CallBack::Method>(&Listener::heard), nullptr);

  MemberProfile::SetOption(session, "ann", nullptr, "NameFormat", SmartData(MemberProfile::kNameFormats[2]));
  EXPECT_EQ(names.calls, 1);
  EXPECT_EQ(MemberProfile::GetNameFormat(session, "ann"), "#FirstName# #LastName#");
  MemberProfile::SetOption(session, "ann", nullptr, "nameformat", SmartData("x"));
  MemberProfile::SetOption(session, "ann", "Contacts", "NameFormat", SmartData("y"));
  EXPECT_EQ(names.calls, 2) << "only the exact name, whatever the branch";

  MemberProfile::SetTimeFormat(session, "ann", 4);
  EXPECT_EQ(dates.calls, 1);
  EXPECT_EQ(MemberProfile::GetTimeFormatString(session, "ann"), "%Y-%m-%d %H:%M");
  MemberProfile::SetOption(session, "ann", "DateTime", "Format", SmartData(uint8_t(3)));
  EXPECT_EQ(dates.calls, 1) << "the same value set as an option tells no one";
  EXPECT_EQ(MemberProfile::GetTimeFormatA(session, "ann"), 3);

  // A stored index past the table gives the default format.
  for (uint8_t past : {uint8_t(5), uint8_t(255)}) {
    MemberProfile::SetTimeFormat(session, "ann", past);
    EXPECT_EQ(MemberProfile::GetTimeFormatA(session, "ann"), past);
    EXPECT_EQ(MemberProfile::GetTimeFormatString(session, "ann"), "%m/%d/%y %I:%M %p");
  }
  EXPECT_EQ(names.names, (std::vector<std::string>{"(none)", "(none)"}));
  MemberProfile::MnameFormatChangedCBs.removeFor(&names);
  MemberProfile::MdateFormatChangedCBs.removeFor(&dates);
}

TEST_F(MemberProfileTest, FindSettingsAreMadeOnceWithTheirDefaults)
{
  EXPECT_EQ(smartFailure([&] { MemberProfile::GetFindSettings(session, "ann"); }).second,
            "NULL SmartRef read dereference");
  MemberProfile::SetStartMinimized(session, "ann", false);
  xcptref<Finder> const finder = MemberProfile::GetFindSettings(session, "ann");
  ASSERT_TRUE(finder);
  EXPECT_EQ(MemberProfile::GetFindSettings(session, "ann"), finder);
  EXPECT_FALSE(finder->shouldSearchCase());
  EXPECT_TRUE(finder->shouldSearchForward());
  EXPECT_EQ(finder->getText(), "");
  modify(finder)->setCaseSensitive(true);
  modify(finder)->setForwardSearch(false);
  modify(finder)->setSearchText("needle");

  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  xcptref<Finder> const stored = MemberProfile::GetFindSettings(reader, "ann");
  EXPECT_TRUE(stored->shouldSearchCase());
  EXPECT_FALSE(stored->shouldSearchForward());
  EXPECT_EQ(stored->getText(), "needle");
  EXPECT_EQ(reader.getUint8("Varsket_Software~Profiler~Entities~ann~Find~CaseSensitive", 9), 1);

  // Something else at the place of the settings is refused, not taken for them.
  session.set("Varsket_Software~Profiler~Entities~bob~Find", "text");
  EXPECT_EQ(smartFailure([&] { MemberProfile::GetFindSettings(session, "bob"); }).first, 12u);
}
