#pragma once
// CMimportPlugin: what an import plug-in of the contact manager implements. A plug-in is a module
// lib<Name>.so in the folder "importPlugins" beside the contact manager's skill set (or below it)
// whose GetLibrary returns a new object of a subclass; the subclass fills in its name, description
// and vendor in its constructor. The host, CMimportPlugins, owns the object.
#include "utility/PLibrary.h"
#include "utility/XString.h"

class CMimportPlugins;
class QMenu;

class CMimportPlugin : public PLibrary
{
public:
  // The folder of the import plug-ins, inside the folder of the contact manager's skill set.
  static char const* const kImportPluginDir;
  // The host of the loaded plug-ins; null until the contact manager has loaded them.
  static CMimportPlugins* Mmanager;
  static CMimportPlugins* GetCMimportPlugins() { return Mmanager; }

  // The interactive import, run when the member chooses the plug-in; the base does nothing.
  virtual void execute();
  // Adjusts the contact manager's menu whenever it is rebuilt; the base does nothing.
  virtual void refreshMenu(QMenu* menu, int itemID, bool flag);
  // Sets up the plug-in's scheduled imports, once after loading; the base does nothing.
  virtual void scheduleImport();

  char const* getName() const { return mName.getConst(); }
  char const* getDescription() const { return mDescription.getConst(); }
  char const* getVendor() const { return mVendor.getConst(); }
  // The full file name of the plug-in's own module.
  XString getImportPluginPath() const;

protected:
  CMimportPlugin();
  ~CMimportPlugin() override;

  XString mDescription;
  XString mName;
  XString mVendor;
};
