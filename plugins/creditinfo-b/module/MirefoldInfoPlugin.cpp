/*
 * Puts the Mirefold page into a contact window and passes that window's close, save and help
 * requests on to it. No panel pointer is kept: each close or save request looks the page up again
 * in the window it is given, so one plug-in object can serve several windows. A window without the
 * page counts as ready to close, and a save does nothing there.
 */
#include "plugins/creditinfo-b/module/MirefoldInfoPlugin.h"

#include "contacts/CMinfoPlugins.h"
#include "contacts/ContactInfoDlg.h"
#include "platform/nembry/IConnect.h"
#include "plugins/creditinfo-b/MirefoldInfoPanel.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"

#include <QMainWindow>
#include <QTabWidget>

#include <cstring>
#include <new>

namespace
{
MirefoldInfoPanel* panelOf(ContactInfoDlg* dlg)
{
  return static_cast<MirefoldInfoPanel*>(CMinfoPlugin::FindInfoPanel(dlg, "MirefoldInfoPanel"));
}
} // namespace

MirefoldInfoPlugin::MirefoldInfoPlugin() = default;

MirefoldInfoPlugin::~MirefoldInfoPlugin() = default;

void MirefoldInfoPlugin::addInfoTab(ContactInfoDlg* dlg)
{
  dlg->mTabWidget->addTab(new MirefoldInfoPanel(dlg, "MirefoldInfoPanel", {}), QString::fromLatin1(kTabLabel));
}

bool MirefoldInfoPlugin::isReadyToClose(ContactInfoDlg* dlg)
{
  MirefoldInfoPanel* const panel = panelOf(dlg);
  return !panel || panel->isReadyToClose();
}

void MirefoldInfoPlugin::prepareToClose(ContactInfoDlg* dlg)
{
  // Leaving the tab has already handed its fields over, so copying from a page in the background
  // could overwrite newer edits in the General tab.
  if (MirefoldInfoPanel* const panel = panelOf(dlg); panel && dlg->mTabWidget->currentWidget() == panel)
    panel->copyToGeneralInfoPanel();
  CMinfoPlugin::prepareToClose(dlg);
}

void MirefoldInfoPlugin::showHelpFor(char const* tabLabel)
{
  if (!tabLabel || std::strcmp(tabLabel, kTabLabel) != 0)
    return;
  XString path = CMinfoPlugins::Get().getInfoPluginsPath();
  FileFP::AddFilename(path, kHelpFolder);
  FileFP::AddFilename(path, kHelpFile);
  // The part after "::/" names a page inside the compiled help file.
  path << "::/" << kHelpPage;
  IConnect::DisplayHelpContents(SkillSetManager::MagentDlg, path.getConst());
}

void MirefoldInfoPlugin::startSave(ContactInfoDlg* dlg)
{
  if (MirefoldInfoPanel* const panel = panelOf(dlg))
    panel->startSave();
}

extern "C" PLibrary* GetLibrary(char const*)
{
  // A failed allocation gives the caller null instead of an exception crossing the C interface.
  return new (std::nothrow) MirefoldInfoPlugin();
}
