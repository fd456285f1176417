#include "installers/Uninstaller.h"

Uninstaller::~Uninstaller() = default;

int Uninstaller::uninstall()
{
  for (int (Uninstaller::*step)() :
       {&Uninstaller::confirmUninstall, &Uninstaller::extraStep, &Uninstaller::removeRegistryEntries,
        &Uninstaller::removeFiles}) {
    if (int const result = (this->*step)(); result != 0)
      return result;
  }
  return 0;
}

int Uninstaller::removeFiles()
{
  return 0;
}

int Uninstaller::confirmUninstall()
{
  return 0;
}

int Uninstaller::extraStep()
{
  return 0;
}

int Uninstaller::removeRegistryEntries()
{
  return 0;
}
