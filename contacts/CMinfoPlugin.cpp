/*
 * Gives info plug-ins default behaviour for each stage of a contact window, and a search for a
 * page by class name.
 */
#include "contacts/CMinfoPlugin.h"

#include "contacts/ContactInfoDlg.h"

#include <QTabWidget>

char const* const CMinfoPlugin::kInfoPluginDir = "infoPlugins";

CMinfoPlugin::CMinfoPlugin() = default;

CMinfoPlugin::~CMinfoPlugin() = default;

QWidget* CMinfoPlugin::FindInfoPanel(ContactInfoDlg* window, char const* className)
{
  QTabWidget* const tabs = window->mTabWidget;
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->widget(i)->inherits(className))
      return tabs->widget(i);
  }
  return nullptr;
}

void CMinfoPlugin::addInfoTab(ContactInfoDlg*)
{
}

bool CMinfoPlugin::isReadyToClose(ContactInfoDlg*)
{
  return mReadyToClose;
}

void CMinfoPlugin::prepareToClose(ContactInfoDlg*)
{
  // Nothing in this class sets the flag to true, so a subclass must do that or override
  // isReadyToClose.
  mReadyToClose = false;
}

void CMinfoPlugin::showHelpFor(char const*)
{
}

void CMinfoPlugin::startSave(ContactInfoDlg*)
{
}
