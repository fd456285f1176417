#pragma once
// The start of an installation program: a widget application only where a display is there to
// show its boxes; without one the boxes go to standard error.
#include <memory>

class QCoreApplication;

class InstallerApplication
{
public:
  InstallerApplication(int& argc, char** argv);
  ~InstallerApplication();

private:
  std::unique_ptr<QCoreApplication> mApplication;
};
