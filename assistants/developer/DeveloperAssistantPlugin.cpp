/*
 * Adds the developer tab to a chooser, making a new panel for each dialog it is given.
 */
#include "assistants/developer/DeveloperAssistantPlugin.h"

#include "assistants/developer/DeveloperWizardPanel.h"
#include "assistanthost/StartWizardDlg.h"

#include <QTabWidget>

char const* const DeveloperAssistantPlugin::kPluginName = "Developer";

DeveloperAssistantPlugin::DeveloperAssistantPlugin() = default;

DeveloperAssistantPlugin::~DeveloperAssistantPlugin() = default;

void DeveloperAssistantPlugin::addAssistantTab(StartWizardDlg* dialog)
{
  // The dialog serves twice: as the panel's first parent and as the sender of the start signal it
  // connects to.
  mPanel = new DeveloperWizardPanel(dialog, "developer");
  dialog->mAssistantTabs->addTab(mPanel, QString::fromLatin1(kPluginName));
}

void DeveloperAssistantPlugin::showHelpFor(char const*) {}
