#pragma once
// The steps of a product's uninstall, run in order until one answers other than 0: the user's
// confirmation, an extra step, the registry entries and the files. The base steps do nothing.
#include "utility/XString.h"

class Uninstaller
{
public:
  explicit Uninstaller(char const* productName) : mProductName(productName) {}
  virtual ~Uninstaller();

  XString const& getProductName() const { return mProductName; }

  // The first nonzero answer of the steps; 0 when all went through.
  int uninstall();

  virtual int removeFiles();
  virtual int confirmUninstall();
  virtual int extraStep();
  virtual int removeRegistryEntries();

private:
  XString mProductName;
};
