#include "contacts/CMimportPlugin.h"

char const* const CMimportPlugin::kImportPluginDir = "importPlugins";
CMimportPlugins* CMimportPlugin::Mmanager = nullptr;

CMimportPlugin::CMimportPlugin() = default;

CMimportPlugin::~CMimportPlugin() = default;

void CMimportPlugin::execute()
{
}

void CMimportPlugin::refreshMenu(QMenu*, int, bool)
{
}

void CMimportPlugin::scheduleImport()
{
}

XString CMimportPlugin::getImportPluginPath() const
{
  // Only reads the module handle (through dladdr of the module's entry point).
  return const_cast<CMimportPlugin*>(this)->getModuleFileName();
}
