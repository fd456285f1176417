#include "assistanthost/PersonalAssistantPlugins.h"

#include "assistanthost/PersonalAssistantPlugin.h"
#include "assistanthost/StartWizardDlg.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XCommandLineInfo.h"
#include "utility/ModulesOfKind.h"

#include <QMessageBox>

XString PersonalAssistantPlugins::MpluginsPath;
PersonalAssistantPlugins* PersonalAssistantPlugins::Mplugins = nullptr;

PersonalAssistantPlugins::PersonalAssistantPlugins() = default;

PersonalAssistantPlugins::~PersonalAssistantPlugins()
{
  freeLibraries();
  otherModules.freeLibraries();
}

void PersonalAssistantPlugins::reportLoadError(char const* text)
{
  XString message("Warning: Vesk had trouble loading the following personal assistant plugin.\n"
                  "Vesk should still run, but the plugin's functionality will not be available.\n\n");
  message << (text ? text : "");
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Personal assistant library load error"),
                     QString::fromUtf8(message.getConst()));
}

bool PersonalAssistantPlugins::shouldLoadPLibrary(char const* fileName, char const*)
{
  return PLibrary::IsLibrary(fileName);
}

void PersonalAssistantPlugins::SetPluginsPath(char const* folder)
{
  MpluginsPath = folder ? folder : "";
}

XString PersonalAssistantPlugins::GetPluginsPath()
{
  return MpluginsPath;
}

PersonalAssistantPlugins& PersonalAssistantPlugins::Get()
{
  if (!Mplugins) {
    Mplugins = new PersonalAssistantPlugins;
    Mplugins->loadPlugins();
    if (!SkillSetManager::MmessageCBs.find(&PersonalAssistantPlugins::HandleMessage, nullptr))
      SkillSetManager::MmessageCBs.add(&PersonalAssistantPlugins::HandleMessage, nullptr);
  }
  return *Mplugins;
}

void PersonalAssistantPlugins::Destroy()
{
  if (!Mplugins)
    return;
  Mplugins->closeAllWindows();
  delete Mplugins;
  Mplugins = nullptr;
}

void PersonalAssistantPlugins::loadPlugins()
{
  if (MpluginsPath.isEmpty())
    return;
  supportDependencies(true);
  loadPLibraries(MpluginsPath, FileFP::GetAppPath());
  setAsideModulesThatAreNoPlugins();
}

void PersonalAssistantPlugins::setAsideModulesThatAreNoPlugins()
{
  SetAsideModulesNotOfKind<PersonalAssistantPlugin>(*this, otherModules, "a personal assistant plugin");
}

template <typename Call>
void PersonalAssistantPlugins::forEachPlugin(Call const& call)
{
  MeatIter it = getFirstHook();
  while (!it.isNull())
    call(*static_cast<PersonalAssistantPlugin*>(getNext(it)));
}

uint32_t PersonalAssistantPlugins::addAssistantTabs(StartWizardDlg* dialog)
{
  forEachPlugin([dialog](PersonalAssistantPlugin& plugin) { plugin.addAssistantTab(dialog); });
  return getLength();
}

void PersonalAssistantPlugins::closeAllWindows()
{
  forEachPlugin([](PersonalAssistantPlugin& plugin) { plugin.closeAllWindows(); });
}

void PersonalAssistantPlugins::showHelpFor(char const* topic)
{
  forEachPlugin([topic](PersonalAssistantPlugin& plugin) { plugin.showHelpFor(topic); });
}

void PersonalAssistantPlugins::HandleMessage(void const* message)
{
  // The switch as a word of its own: a project or file named with it is no switch.
  if (!XCommandLineInfo::IsParameterExist(message ? static_cast<char const*>(message) : "", "--reloadAssistants"))
    return;
  if (!StartWizardDlg::AreDialogsOpen()) {
    Destroy();
    return;
  }
  ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Couldn't reload Personal Assistants"),
                     QStringLiteral("Please close all Personal Assistant dialogs before installing a new Personal "
                                    "Assistant.  To access the new Assistant you just installed, please restart "
                                    "Vesk."));
}
