#pragma once
// The collaboration plug-in: the tab "Collaboration" in every start-up chooser.
#include "assistanthost/PersonalAssistantPlugin.h"

class CollaborationWizardPanel;

class CollaborationAssistantPlugin : public PersonalAssistantPlugin
{
public:
  // The tab page belongs to the chooser's tab widget; mPanel names the latest one.
  void addAssistantTab(StartWizardDlg* dialog) override;
  // The plug-in has no help of its own.
  void showHelpFor(char const* topic) override;

protected:
  ~CollaborationAssistantPlugin() override;

  CollaborationWizardPanel* mPanel = nullptr;
};
