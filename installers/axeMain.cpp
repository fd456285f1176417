// axe: deletes the files and folder trees named on its command line (see Axe).
#include "installers/Axe.h"
#include "installers/InstallerApplication.h"

int main(int argc, char** argv)
{
  InstallerApplication application(argc, argv);
  XStringList arguments;
  for (int i = 1; i < argc; ++i)
    Axe::AddArgument(arguments, argv[i]);
  return Axe::Run(arguments);
}
