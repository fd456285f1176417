#include "assistanthost/PersonalAssistantPlugin.h"

PersonalAssistantPlugin::PersonalAssistantPlugin() = default;

PersonalAssistantPlugin::~PersonalAssistantPlugin() = default;

void PersonalAssistantPlugin::addAssistantTab(StartWizardDlg*)
{
}

void PersonalAssistantPlugin::closeAllWindows()
{
}

void PersonalAssistantPlugin::showHelpFor(char const*)
{
}
