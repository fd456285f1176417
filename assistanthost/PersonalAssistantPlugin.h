#pragma once
// A family of personal assistants (guided dialogs that turn selected work into a workflow
// project), shipped as a plug-in module in the "PersonalAssistants" folder of the workflow skill
// set. Every plug-in module exports
//   extern "C" PLibrary* GetLibrary(char const*);
// which ignores its argument and returns a new object of its subclass of this class.
#include "utility/PLibrary.h"

class StartWizardDlg;

class PersonalAssistantPlugin : public PLibrary
{
public:
  // The folder of the plug-ins, inside the workflow skill set's folder.
  static constexpr char const* kPluginDir = "PersonalAssistants";

  PersonalAssistantPlugin();

  // Builds the family's assistant list with the dialog as parent, adds it to the dialog's
  // mAssistantTabs under the family's name and connects the dialog's startWizard(SmartRef) to
  // it. The base adds nothing.
  virtual void addAssistantTab(StartWizardDlg* dialog);
  // Closes the assistant windows the plug-in has open; the base has none.
  virtual void closeAllWindows();
  // Opens the plug-in's help for the topic when it knows it; the base knows none.
  virtual void showHelpFor(char const* topic);

protected:
  // Deleted through PLibrary::FreeLibrary, which unloads the module afterwards.
  ~PersonalAssistantPlugin() override;
};
