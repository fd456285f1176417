#pragma once
// What the assistant host's tests share: the skill-set tests' database and member "jo", a program
// folder whose "PersonalAssistants" tree holds the test plug-ins (and files that are none), the
// calls the plug-ins logged, and the loaded plug-ins dropped and the message callback removed
// after each test.
#include "assistanthost/PersonalAssistantPlugin.h"
#include "assistanthost/PersonalAssistantPlugins.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/TestFolder.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// Gives the tests the loader's single object.
class LoadedPlugins : public PersonalAssistantPlugins
{
public:
  static PersonalAssistantPlugins* current() { return Mplugins; }
};

class AssistantHostTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    PersonalAssistantPlugins::SetPluginsPath(pluginFolder().c_str());
    std::filesystem::create_directories(pluginFolder());
  }

  void TearDown() override
  {
    PersonalAssistantPlugins::Destroy();
    SkillSetManager::MmessageCBs.remove(&PersonalAssistantPlugins::HandleMessage);
    PersonalAssistantPlugins::SetPluginsPath("");
    MemberStateTest::TearDown();
  }

  std::string pluginFolder() const { return root + "/" + PersonalAssistantPlugin::kPluginDir; }

  // Copies a built module to that place below the plug-in folder.
  void place(char const* built, std::string const& where)
  {
    std::filesystem::path const path = pluginFolder() + "/" + where;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(built, path);
  }

  // Two plug-ins, one in capitals two folders down, beside a broken library, a module that is no
  // plug-in and a text file.
  void installPlugins()
  {
    place(AssistantCollaboration_PATH, "collaboration/libcollaboration.so");
    place(AssistantEducation_PATH, "education/deeper/libeducation.SO");
    place(AssistantStranger_PATH, "libstranger.so");
    TestFolder::writeFile(pluginFolder() + "/libbroken.so", "not a library");
    TestFolder::writeFile(pluginFolder() + "/readme.txt", "The personal assistants.");
  }

  // The calls the plug-ins logged since the last look, as "<call> <family>[ <detail>]".
  std::vector<std::string> calls()
  {
    std::string const path = root + "/assistants.log";
    std::istringstream log(std::filesystem::exists(path) ? TestFolder::readFile(path) : std::string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
      lines.push_back(line);
    std::filesystem::remove(path);
    return lines;
  }

  static bool callbackRegistered()
  {
    return SkillSetManager::MmessageCBs.find(&PersonalAssistantPlugins::HandleMessage, nullptr) != nullptr;
  }

  std::string const root = TestFolder::make("program");
};
