#pragma once
// The resource manager skill set, the module Zentro: it starts the contact manager and the
// resource cache, puts the resource manager tab between the workflow tab and the composer, keeps
// the tab's toolbar in step with the member's big-toolbar option, routes find and the
// getting-started help to the tab, and names the program when no composer brands it. Loaded from
// "skillsets/VSK/ResourceManager/libskillsetResourceManager.so" beside the program.
#include "documents/transfer/VeskofficeSkillSet.h"

class ResourceManagerDlg;

class ResourceManagerSkill : public VeskofficeSkillSet
{
public:
  static char const* const kName;
  static char const* const kAppName;
  static char const* const kAppNameAsHTML;

  ResourceManagerSkill();

  void addTabbedPage(QMainWindow* mainWindow, QTabWidget* tabs) override;
  void handleEvent(Event event, void const* data) override;
  bool processAction(Action action, void const* data) override;
  void updateTrayIcon(TrayIcon&) override {}

  ResourceManagerDlg* getDlg();
  // After the last of the workflow tab and those before it, else before the marketplace or the
  // composer, else at the end.
  void placeTab(QTabWidget* tabs, QWidget* page);

protected:
  ~ResourceManagerSkill() override;
};
