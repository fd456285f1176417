/*
 * Keeps the single host of the info plug-ins and relays each stage of a contact window to them.
 * loadPlugins comes first, as it stores the skill set from which the plug-in folder is derived.
 */
#include "contacts/CMinfoPlugins.h"

#include "contacts/CMinfoPlugin.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSet.h"
#include "utility/FileFP.h"

#include <QMessageBox>

CMinfoPlugins* CMinfoPlugins::Minstance = nullptr;

CMinfoPlugins& CMinfoPlugins::Get()
{
  if (!Minstance)
    Minstance = new CMinfoPlugins();
  return *Minstance;
}

void CMinfoPlugins::Destroy()
{
  delete Minstance;
  // Cleared so that a later Get makes a new host instead of returning the freed one.
  Minstance = nullptr;
}

CMinfoPlugins::CMinfoPlugins() = default;

CMinfoPlugins::~CMinfoPlugins() = default;

void CMinfoPlugins::loadPlugins(SkillSet* skillSet)
{
  // Stored before the next line, where getInfoPluginsPath reads it.
  mSkillSet = skillSet;
  loadContained<CMinfoPlugin>(getInfoPluginsPath(), FileFP::GetAppPath(), "an info. plugin");
}

XString CMinfoPlugins::getInfoPluginsPath() const
{
  XString path = mSkillSet->getSkillSetPath();
  // A skill set at /opt/skills/cm.so gives /opt/skills/infoPlugins.
  FileFP::RemoveFilename(path);
  FileFP::AddFilename(path, CMinfoPlugin::kInfoPluginDir);
  return path;
}

void CMinfoPlugins::addInfoTabs(ContactInfoDlg* window)
{
  forEachModule<CMinfoPlugin>([window](CMinfoPlugin& plugin) { plugin.addInfoTab(window); });
}

void CMinfoPlugins::prepareToClose(ContactInfoDlg* window)
{
  forEachModule<CMinfoPlugin>([window](CMinfoPlugin& plugin) { plugin.prepareToClose(window); });
}

void CMinfoPlugins::startSave(ContactInfoDlg* window)
{
  forEachModule<CMinfoPlugin>([window](CMinfoPlugin& plugin) { plugin.startSave(window); });
}

bool CMinfoPlugins::isReadyToClose(ContactInfoDlg* window) const
{
  // Walked by hand because the answer can be settled early. getNext returns the current plug-in
  // and also moves the iterator on, so it must be called exactly once per turn.
  MeatIter it = getFirstHook();
  while (!it.isNull()) {
    if (!static_cast<CMinfoPlugin*>(getNext(it))->isReadyToClose(window))
      return false;
  }
  return true;
}

void CMinfoPlugins::showHelpFor(char const* tabLabel)
{
  forEachModule<CMinfoPlugin>([tabLabel](CMinfoPlugin& plugin) { plugin.showHelpFor(tabLabel); });
}

void CMinfoPlugins::reportLoadError(char const* text)
{
  XString message("Warning: Vesk had trouble loading the following info. plugin.\n"
                  "Vesk should still run, but the plugin's functionality will not be available.\n\n");
  message << (text ? text : "");
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("RuzizorEdezivu info. library load error"),
                     QString::fromUtf8(message.getConst()));
}
