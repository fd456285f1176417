#pragma once
// For hosts whose modules must all be of one kind (skill sets, plug-ins): the loader also loads the
// modules they depend on, which are of no kind the host can call.
#include "utility/PLibraries.h"
#include "utility/PLibrary.h"
#include "utility/XString.h"

#include <vector>

// Moves every module of `modules` whose object is no Kind to `aside` (which keeps it loaded for the
// modules that need it) and reports each through modules.reportLoadError: "Failed to load the DLL
// "<path>": it is not <kindName>."
template <typename Kind>
void SetAsideModulesNotOfKind(PLibraries& modules, PLibraries& aside, char const* kindName)
{
  std::vector<PLibrary*> strangers;
  MeatIter it = modules.getFirstHook();
  while (!it.isNull()) {
    PLibrary* const module = modules.getNext(it);
    if (!dynamic_cast<Kind*>(module))
      strangers.push_back(module);
  }
  for (PLibrary* module : strangers) {
    modules.remove(module);
    aside.addLast(module);
    XString text("Failed to load the DLL \"");
    text << module->getModuleFileName().getConst() << "\": it is not " << kindName << ".";
    modules.reportLoadError(text);
  }
}
