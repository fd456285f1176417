#pragma once
// CMimportPlugins: the contact manager's import plug-ins, loaded from the "importPlugins" folder
// and its subfolders (dependencies first), the most recently loaded first. A module that cannot be
// loaded, or that is no import plug-in, is reported in a "Load Error" box and left out; the others
// still load. GUI thread only.
//
// Only files inside the folder are loaded: a symbolic link that leads out of it is not followed,
// and a module reached twice (through a link inside the folder) is loaded once. The folder must
// not be writable by ordinary users, as whoever can write there runs code in the program.
#include "utility/PLibraries.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include "objects/model/xcptref.h"

#include <QStringList>

class CMimportPlugin;
class QMenu;
class SmartObject;

class CMimportPlugins : public PLibraries
{
public:
  CMimportPlugins();
  // Frees the plug-ins, the most recently loaded first, then the modules they needed.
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
  // A library file (the extension "so" in any case) whose real path lies inside the folder being
  // loaded and that was not loaded under another path.
  bool shouldLoadPLibrary(char const* fileName, char const* folder) override;

private:
  template <typename Call>
  void forEachPlugin(Call const& call) const;
  // The real path of the folder being loaded, with its trailing separator.
  XString realFolder;
  // The real paths of the modules accepted by this load.
  XStringList acceptedModules;
  // Modules loaded as dependencies that are not plug-ins (each reported): freed after the plug-ins.
  PLibraries otherModules;
};
