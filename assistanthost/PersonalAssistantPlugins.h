#pragma once
// The personal-assistant plug-ins of the program: every module in the plug-in folder and its
// subfolders, each loaded after the modules it depends on, on the first use (the first start-up
// chooser) and kept for the rest of the run, the most recently loaded first. A message holding
// "--reloadAssistants" (a newly installed assistant announcing itself) drops them, so that the
// next use loads them afresh, unless a chooser is open. GUI thread only.
#include "utility/PLibraries.h"
#include "utility/XString.h"

#include <cstdint>

class PersonalAssistantPlugin;
class StartWizardDlg;

class PersonalAssistantPlugins : public PLibraries
{
public:
  // Closes nothing: Destroy closes the plug-ins' windows first. The plug-ins go before the
  // modules they may need.
  ~PersonalAssistantPlugins() override;

  // Shows the trouble in a "Personal assistant library load error" warning box; loading goes on.
  void reportLoadError(char const* text) override;
  // Every library file (PLibrary::IsLibrary, the extension in any case) is a plug-in.
  bool shouldLoadPLibrary(char const* fileName, char const* folder) override;

  // The folder that loadPlugins searches: set by the workflow skill set to its own folder and
  // PersonalAssistantPlugin::kPluginDir; empty (nothing to load) until then.
  static void SetPluginsPath(char const* folder);
  static XString GetPluginsPath();

  // The one object: made and loaded on the first call, which also adds HandleMessage to
  // SkillSetManager::MmessageCBs unless it is there already.
  static PersonalAssistantPlugins& Get();
  // Closes the plug-ins' windows, then deletes the object, which unloads every plug-in; the next
  // Get loads them again. The message callback stays. Nothing when there is no object.
  static void Destroy();
  // Loads every plug-in under the plug-in folder, dependencies first, entered with the program's
  // path; nothing when no folder is set. A module that is not a plug-in is reported, kept
  // loaded for the plug-ins that may need it, and never called.
  void loadPlugins();
  // Lets every plug-in add its tab, in list order; how many plug-ins there are.
  uint32_t addAssistantTabs(StartWizardDlg* dialog);
  void closeAllWindows();
  void showHelpFor(char const* topic);

  // The skill-set manager's message callback: the message text holding "--reloadAssistants"
  // destroys the plug-ins while no chooser is open, and otherwise asks the member to close the
  // choosers and restart.
  static void HandleMessage(void const* message);

protected:
  PersonalAssistantPlugins();

  static XString MpluginsPath;
  static PersonalAssistantPlugins* Mplugins;

private:
  template <typename Call>
  void forEachPlugin(Call const& call);
  // Moves the modules that are not plug-ins to otherModules, each reported.
  void setAsideModulesThatAreNoPlugins();

  // Modules loaded as dependencies that are not plug-ins: unloaded after the plug-ins.
  PLibraries otherModules;
};
