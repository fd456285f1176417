#pragma once
// The survey plug-in: the tab "Survey" in every start-up chooser.
#include "assistanthost/PersonalAssistantPlugin.h"

class SurveyWizardPanel;

class SurveyAssistantPlugin : public PersonalAssistantPlugin
{
public:
  // The panel's object name.
  static constexpr char const* kPluginName = "survey";

  // The tab page belongs to the chooser's tab widget; mPanel names the latest one.
  void addAssistantTab(StartWizardDlg* dialog) override;
  // The plug-in has no help of its own.
  void showHelpFor(char const* topic) override;

protected:
  ~SurveyAssistantPlugin() override;

  SurveyWizardPanel* mPanel = nullptr;
};
