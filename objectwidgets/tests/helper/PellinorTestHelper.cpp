// A second client of the local database for the Pellinor tests:
//
//   PellinorTestHelper <instance name> [configuration file]
//
// makes the local database's instance (on the user's own configuration unless one is given), says
// "ready" (or "failed: " and the reason) on its standard output, holds the instance until its
// standard input ends, lets it go and says "done".
#include "objectwidgets/LocalSmartManager.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  if (argc < 2)
    return 2;
  if (argc > 2)
    LocalSmartManager::MoverrideDBpath = argv[2];
  try {
    LocalSmartManager::Instantiate(argv[1], nullptr);
  } catch (std::exception const& failure) {
    std::printf("failed: %s\n", failure.what());
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  LocalSmartManager::Destroy();
  std::printf("done\n");
  std::fflush(stdout);
  return 0;
}
