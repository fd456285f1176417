#pragma once
// What the main window's tests share: the member "jo" in a fresh Marlobase2, the stand-in of the
// service in the clear, a program folder whose "skillsets" tree holds the two probe skill sets
// ("Messenger" and "Calendar"), and a main window whose protected parts the tests reach.
#include "agent/VeskofficeDlg.h"
#include "skillsdk/tests/SkillSetServiceTestSupport.h"

#include "skillsdk/SkillSet.h"
#include "tests/support/TestFolder.h"

#include <QSystemTrayIcon>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The main window with a desktop that has (or lacks) a notification area, and its animation tick.
class TestWindow : public VeskofficeDlg
{
public:
  TestWindow(SkillSetManager* manager, bool notificationArea)
    : VeskofficeDlg(nullptr, manager), notificationArea(notificationArea)
  {
  }
  void tick() { animateActivity(); }
  using VeskofficeDlg::event;

protected:
  bool hasNotificationArea() const override { return notificationArea; }

private:
  bool notificationArea;
};

class VeskofficeWindowTest : public SkillSetServiceTest
{
protected:
  void SetUp() override
  {
    SkillSetServiceTest::SetUp();
    rememberMember();
    place(ProbeMessenger_PATH, "VSK/Messenger/libskillsetMessenger.so");
    place(ProbeCalendar_PATH, "VSK/Calendar/libskillsetCalendar.so");
    SkillSet::MprogramFolder = root.c_str();
    savedAppName = SkillSet::MappName;
  }

  void TearDown() override
  {
    window.reset();
    manager.reset();
    SkillSet::Mmanager = nullptr;
    SkillSet::McommandArgs.clear();
    SkillSet::MprogramFolder = "";
    SkillSet::MappName = savedAppName;
    SkillSetManager::MagentDlg = nullptr;
    MemberProfileState::reset();
    SkillSetServiceTest::TearDown();
  }

  void place(char const* built, std::string const& where)
  {
    std::filesystem::path const path = root + "/skillsets/" + where;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(built, path);
  }

  // The window over a new manager; notificationArea as the desktop's.
  TestWindow& makeWindow(bool notificationArea = true)
  {
    manager = std::make_unique<SkillSetManager>();
    window = std::make_unique<TestWindow>(manager.get(), notificationArea);
    return *window;
  }

  // The window with both probe skill sets loaded, shown.
  TestWindow& loadedWindow(bool notificationArea = true)
  {
    TestWindow& made = makeWindow(notificationArea);
    EXPECT_TRUE(made.loadSkillSets());
    made.show();
    probeCalls();
    return made;
  }

  void orders(std::vector<char const*> const& words)
  {
    SkillSet::McommandArgs.clear();
    for (char const* word : words)
      SkillSet::McommandArgs.addLast(word);
  }

  // The calls the probe skill sets logged since the last look, as "<name> <call> [<detail>]".
  std::vector<std::string> probeCalls()
  {
    std::string const path = root + "/probe.log";
    std::istringstream log(TestFolder::readFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
      lines.push_back(line);
    std::filesystem::remove(path);
    return lines;
  }

  // The calls of one probe skill set only.
  std::vector<std::string> callsOf(std::vector<std::string> const& calls, std::string const& name)
  {
    std::vector<std::string> kept;
    for (std::string const& call : calls)
      if (call.rfind(name + " ", 0) == 0)
        kept.push_back(call.substr(name.size() + 1));
    return kept;
  }

  std::string const root = TestFolder::make("program");
  std::unique_ptr<SkillSetManager> manager;
  std::unique_ptr<TestWindow> window;
  XString savedAppName;
};
