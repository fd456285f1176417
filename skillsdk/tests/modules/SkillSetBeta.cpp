// Beta: its embedded list names Gamma; its tab goes before Gamma's or Alpha's.
#include "skillsdk/tests/modules/TestSkillSet.h"
#include "windows/VeskModuleVersion.h"

VESK_MODULE_VERSION(2, 0, 0, 7);
DECLARE_PLIBRARY_DEPENDENCIES("/VSK/Gamma/skillsetGamma\n");

extern "C" PLibrary* GetLibrary(char const* loaderFolder)
{
  return enter(loaderFolder, XStringList(), XStringList("Gamma", "Alpha"));
}
