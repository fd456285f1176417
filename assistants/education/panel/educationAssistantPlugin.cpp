/*
 * Builds a new panel for each chooser and adds it as a tab. The tab widget takes ownership with
 * addTab, so the plug-in never deletes it.
 */
#include "assistants/education/panel/educationAssistantPlugin.h"

#include "assistanthost/StartWizardDlg.h"
#include "assistants/education/panel/educationWizardPanel.h"

#include <QTabWidget>

educationAssistantPlugin::~educationAssistantPlugin() = default;

void educationAssistantPlugin::addAssistantTab(StartWizardDlg* dialog)
{
  mPanel = new educationWizardPanel(dialog, kPluginName);
  dialog->mAssistantTabs->addTab(mPanel, QObject::tr("Education"));
  dialog->mAssistantTabs->updateGeometry();
}

void educationAssistantPlugin::showHelpFor(char const*) {}
