#pragma once
// CMimportPlugins: the contact manager's import plug-ins, loaded from the "importPlugins" folder
// and its subfolders (dependencies first), the most recently loaded first. A module that cannot be
// loaded, or that is no import plug-in, is reported in a "Load Error" box and left out; the others
// still load. Only files inside the folder are loaded (ContainedPLibraries). GUI thread only.
#include "contacts/ContainedPLibraries.h"

#include "objects/model/xcptref.h"

#include <QStringList>

class CMimportPlugin;
class QMenu;
class SmartObject;

class CMimportPlugins : public ContainedPLibraries
{
public:
  CMimportPlugins();
  ~CMimportPlugins() override;

  // Loads the plug-ins of the folder, entered with the program's path.
  void loadPlugins(char const* folder, char const* programPath);
  // The plug-ins' names, in list order.
  QStringList getPluginNames() const;
  // A new object linked nowhere, with one child per plug-in, named by it, holding its "Name" and
  // "Description".
  xcptref<SmartObject> getPlugins() const;
  // The first plug-in in list order whose name equals name, ASCII case ignored; null when none.
  CMimportPlugin* getPluginWithName(char const* name) const;
  // Hands the menu to every plug-in, in list order.
  void refreshMenu(QMenu* menu, int itemID, bool flag);

  // Shows the trouble in the "Load Error" warning box; loading goes on.
  void reportLoadError(char const* text) override;

private:
  template <typename Call>
  void forEachPlugin(Call const& call) const
  {
    forEachModule<CMimportPlugin>(call);
  }
};
