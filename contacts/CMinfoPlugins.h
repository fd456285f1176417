#pragma once
// CMinfoPlugins: the contact manager's info plug-ins, loaded from the folder "infoPlugins" beside
// the contact manager's skill set and its subfolders, the most recently loaded first; the contact
// window's calls reach every plug-in in that order. A module that cannot be loaded, or that is no
// info plug-in, is reported in a warning box and left out; the others still load. Only files
// inside the folder are loaded (ContainedPLibraries). One host at most; GUI thread only.
#include "contacts/ContainedPLibraries.h"

class ContactInfoDlg;
class SkillSet;

class CMinfoPlugins : public ContainedPLibraries
{
public:
  // The host, made at the first call.
  static CMinfoPlugins& Get();
  // Frees the host with its plug-ins, the most recently loaded first.
  static void Destroy();

  ~CMinfoPlugins() override;

  void loadPlugins(SkillSet* skillSet);
  // "infoPlugins" in the folder of the skill set's module; only after loadPlugins.
  XString getInfoPluginsPath() const;

  void addInfoTabs(ContactInfoDlg* window);
  void prepareToClose(ContactInfoDlg* window);
  void startSave(ContactInfoDlg* window);
  // True for no plug-ins; otherwise false at the first plug-in that is not ready, asking no more.
  bool isReadyToClose(ContactInfoDlg* window) const;
  void showHelpFor(char const* tabLabel);

  // Shows the trouble in the warning box; loading goes on.
  void reportLoadError(char const* text) override;

private:
  CMinfoPlugins();

  static CMinfoPlugins* Minstance;
  SkillSet* mSkillSet = nullptr;
};
