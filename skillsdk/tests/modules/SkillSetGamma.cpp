// Gamma: its embedded list names Helper, a module that is not a skill set; its tab goes last.
#include "skillsdk/tests/modules/TestSkillSet.h"
#include "windows/VeskModuleVersion.h"

VESK_MODULE_VERSION(3, 1, 0, 0);
DECLARE_PLIBRARY_DEPENDENCIES("/VSK/Plain/Helper\n");

extern "C" PLibrary* GetLibrary(char const* loaderFolder)
{
  return enter(loaderFolder, XStringList(), XStringList());
}
