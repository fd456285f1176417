#pragma once
// The developer family of personal assistants: the chooser's "Developer" tab, which lists the
// document review, the (not yet existing) document processor, the bug report and the enhancement
// request. The assistants it opens are free-standing windows that outlive the chooser, so there
// is nothing for closeAllWindows to close.
#include "assistanthost/PersonalAssistantPlugin.h"

class DeveloperWizardPanel;

class DeveloperAssistantPlugin : public PersonalAssistantPlugin
{
public:
  static char const* const kPluginName;

  DeveloperAssistantPlugin();

  // The tab "Developer", a DeveloperWizardPanel named "developer" owned by the chooser's tabs.
  void addAssistantTab(StartWizardDlg* dialog) override;
  // The assistants have no help.
  void showHelpFor(char const* topic) override;

protected:
  ~DeveloperAssistantPlugin() override;

private:
  // The panel made last; the chooser owns it.
  DeveloperWizardPanel* mPanel = nullptr;
};
