#pragma once
// The education plug-in: the tab "Education" in every start-up chooser.
#include "assistanthost/PersonalAssistantPlugin.h"

class educationWizardPanel;

class educationAssistantPlugin : public PersonalAssistantPlugin
{
public:
  // The panel's object name and the plug-in's data folder of templates.
  static constexpr char const* kPluginName = "education";

  // The tab page belongs to the chooser's tab widget; mPanel names the latest one.
  void addAssistantTab(StartWizardDlg* dialog) override;
  // The plug-in has no help of its own.
  void showHelpFor(char const* topic) override;

protected:
  ~educationAssistantPlugin() override;

  educationWizardPanel* mPanel = nullptr;
};
