#include "assistanthost/StartWizardDlg.h"
#include "assistanthost/tests/AssistantTestSupport.h"

#include "utility/PInOut.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
using Calls = std::vector<std::string>;
using PersonalAssistantPluginsTest = AssistantHostTest;

void sendMessage(char const* text)
{
  SkillSetManager manager;
  manager.handleMessage(text);
}
} // namespace

TEST_F(PersonalAssistantPluginsTest, FirstUseLoadsEveryLibraryOfTheTreeOnceAndReportsTheRest)
{
  installPlugins();
  // Nothing is loaded, and no callback listens, before the first use.
  EXPECT_EQ(LoadedPlugins::current(), nullptr);
  EXPECT_FALSE(callbackRegistered());

  PersonalAssistantPlugins& plugins = PersonalAssistantPlugins::Get();
  EXPECT_EQ(plugins.getLength(), 2u);
  // Files before folders, the most recently loaded first; "SO" in capitals is a library too, the
  // text file is passed over without a word.
  EXPECT_EQ(calls(), (Calls{"enter Collaboration", "enter Education"}));
  ASSERT_EQ(asked.size(), 2u);
  for (AskedQuestion const& question : asked) {
    EXPECT_EQ(question.caption, "Personal assistant library load error");
    EXPECT_THAT(question.text, HasSubstr("Warning: Vesk had trouble loading the following personal assistant plugin.\n"
                                         "Vesk should still run, but the plugin's functionality will not be "
                                         "available.\n\nFailed to load the DLL \""));
  }
  EXPECT_THAT(asked[0].text, HasSubstr("libbroken.so"));
  EXPECT_THAT(asked[1].text, HasSubstr("libstranger.so\": it is not a personal assistant plugin."));

  // A second use loads nothing and registers the callback once.
  EXPECT_EQ(&PersonalAssistantPlugins::Get(), &plugins);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(SkillSetManager::MmessageCBs.remove(&PersonalAssistantPlugins::HandleMessage));
  EXPECT_FALSE(callbackRegistered());

  // Help and closing reach every plug-in in list order.
  plugins.showHelpFor("meeting.html");
  plugins.closeAllWindows();
  EXPECT_EQ(calls(), (Calls{"showHelpFor Education meeting.html", "showHelpFor Collaboration meeting.html",
                            "closeAllWindows Education", "closeAllWindows Collaboration"}));
}

TEST_F(PersonalAssistantPluginsTest, WithoutAFolderNothingIsLoaded)
{
  // The workflow skill set is not installed: no folder is set.
  installPlugins();
  PersonalAssistantPlugins::SetPluginsPath("");
  EXPECT_EQ(PersonalAssistantPlugins::Get().getLength(), 0u);
  EXPECT_TRUE(callbackRegistered());
  PersonalAssistantPlugins::Destroy();

  // A folder that is not there holds no plug-ins either.
  PersonalAssistantPlugins::SetPluginsPath((root + "/nowhere").c_str());
  EXPECT_EQ(PersonalAssistantPlugins::Get().getLength(), 0u);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(std::string(PersonalAssistantPlugins::GetPluginsPath().getConst()), root + "/nowhere");
}

TEST_F(PersonalAssistantPluginsTest, ReloadMessageUnloadsSoThatANewPluginLoadsAtTheNextUse)
{
  installPlugins();
  // Before the first use no one listens: the message changes nothing.
  sendMessage("--reloadAssistants");
  EXPECT_EQ(LoadedPlugins::current(), nullptr);

  PersonalAssistantPlugins::Get();
  calls();
  asked.clear();
  // Other messages leave the plug-ins alone, and so does a value that holds the switch: a project
  // named with it, opened by a ready action.
  for (char const* other : {"--bringToFront --reloadassistants", "--openProject \"Smith--reloadAssistants\"",
                            "--openProject Smith--reloadAssistants"}) {
    sendMessage(other);
    EXPECT_NE(LoadedPlugins::current(), nullptr) << other;
    EXPECT_TRUE(calls().empty()) << other;
  }

  // No chooser is open: the windows close and every plug-in goes.
  sendMessage("--bringToFront --reloadAssistants");
  EXPECT_EQ(LoadedPlugins::current(), nullptr);
  EXPECT_EQ(calls(), (Calls{"closeAllWindows Education", "closeAllWindows Collaboration", "delete Education",
                            "delete Collaboration"}));
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(callbackRegistered());

  // The newly installed plug-in comes with the others at the next use.
  place(AssistantSurvey_PATH, "survey/libsurvey.so");
  EXPECT_EQ(PersonalAssistantPlugins::Get().getLength(), 3u);
  EXPECT_THAT(calls(), ElementsAre("enter Collaboration", "enter Education", "enter Survey"));
}

TEST_F(PersonalAssistantPluginsTest, APluginLoadsAfterThePluginsItDependsOn)
{
  // Collaboration's ".dep" file names the survey plug-in, which lies in a folder walked later.
  installPlugins();
  place(AssistantSurvey_PATH, "survey/libsurvey.so");
  XStringList names;
  names.addLast("/survey/survey");
  PInOut out;
  ASSERT_TRUE(out.openForWrite((pluginFolder() + "/collaboration/libcollaboration.dep").c_str(), 1, false));
  out.write("PLibraryDependencies", XString("collaboration"));
  out.write("Dependencies", names);
  out.close();

  EXPECT_EQ(PersonalAssistantPlugins::Get().getLength(), 3u);
  EXPECT_EQ(calls(), (Calls{"enter Survey", "enter Collaboration", "enter Education"}));
  EXPECT_EQ(asked.size(), 2u);
}
