/*
 * Each call builds a new panel and appends it as the last tab, so two calls for one dialog give
 * two tabs.
 */
#include "assistants/survey/panel/SurveyAssistantPlugin.h"

#include "assistanthost/StartWizardDlg.h"
#include "assistants/survey/panel/SurveyWizardPanel.h"

#include <QTabWidget>

SurveyAssistantPlugin::~SurveyAssistantPlugin() = default;

void SurveyAssistantPlugin::addAssistantTab(StartWizardDlg* dialog)
{
  mPanel = new SurveyWizardPanel(dialog, kPluginName);
  dialog->mAssistantTabs->addTab(mPanel, QObject::tr("Survey"));
  dialog->mAssistantTabs->updateGeometry();
}

void SurveyAssistantPlugin::showHelpFor(char const*) {}
