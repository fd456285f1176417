#pragma once
// ContainedPLibraries: the contact manager's plug-in modules of one kind, loaded from one folder
// and its subfolders (dependencies first), the most recently loaded first.
//
// Only files inside the folder are loaded: a symbolic link that leads out of it is not followed,
// and a module reached twice (through a link inside the folder) is loaded once. The folder must
// not be writable by ordinary users, as whoever can write there runs code in the program.
#include "utility/ModulesOfKind.h"
#include "utility/PLibraries.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class ContainedPLibraries : public PLibraries
{
public:
  ContainedPLibraries();
  // Frees the plug-ins, the most recently loaded first, then the modules they needed.
  ~ContainedPLibraries() override;

  // A library file (the extension "so" in any case) whose real path lies inside the folder being
  // loaded and that was not loaded under another path.
  bool shouldLoadPLibrary(char const* fileName, char const* folder) override;

protected:
  // Loads the modules of the folder (nothing when it does not exist), entered with the program's
  // path; the modules whose object is no Kind are reported and set aside.
  template <typename Kind>
  void loadContained(char const* folder, char const* programPath, char const* kindName)
  {
    if (!beginLoad(folder))
      return;
    loadPLibraries(folder, programPath);
    SetAsideModulesNotOfKind<Kind>(*this, otherModules, kindName);
  }

  template <typename Kind, typename Call>
  void forEachModule(Call const& call) const
  {
    MeatIter it = getFirstHook();
    while (!it.isNull())
      call(*static_cast<Kind*>(getNext(it)));
  }

private:
  // Resolves the folder; false when it does not exist.
  bool beginLoad(char const* folder);

  // The real path of the folder being loaded, with its trailing separator.
  XString realFolder;
  // The real paths of the modules accepted by this load.
  XStringList acceptedModules;
  // Modules loaded as dependencies that are not plug-ins (each reported): freed after the plug-ins.
  PLibraries otherModules;
};
