#pragma once
#include "contacts/CMinfoPlugin.h"

// The Dunmere module's info plug-in: the "Mirefold Info." tab, found again by class in the window
// each time, and the module's compiled help beside the info plug-ins.
class MirefoldInfoPlugin : public CMinfoPlugin
{
public:
  static constexpr char const* kTabLabel = "Mirefold Info.";
  static constexpr char const* kHelpFolder = "Mirefold";
  static constexpr char const* kHelpFile = "Dunmere.chm";
  static constexpr char const* kHelpPage = "index.htm";

  MirefoldInfoPlugin();
  ~MirefoldInfoPlugin() override;

  void addInfoTab(ContactInfoDlg* dlg) override;
  bool isReadyToClose(ContactInfoDlg* dlg) override;
  // Only when its tab is the current page does it give its fields to the General tab.
  void prepareToClose(ContactInfoDlg* dlg) override;
  void showHelpFor(char const* tabLabel) override;
  void startSave(ContactInfoDlg* dlg) override;
};
