// Alpha: its ".dep" file (written by the test) names Beta; its tab goes after Beta's.
#include "skillsdk/tests/modules/TestSkillSet.h"
#include "windows/VeskModuleVersion.h"

VESK_MODULE_VERSION(1, 2, 3, 4);

extern "C" PLibrary* GetLibrary(char const* loaderFolder)
{
  return enter(loaderFolder, XStringList("Beta"), XStringList());
}
