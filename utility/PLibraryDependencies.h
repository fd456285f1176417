#pragma once
#include "utility/PIOobject.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

// The record of a ".dep" file: the module's name (the value of the record's first line), then
// one or more "Dependencies" lists of the names it needs.
class PLibraryDependencies : public PIOobject
{
public:
  PLibraryDependencies() = default;
  ~PLibraryDependencies() override;

  PInOut::Status read(PInOut& pio) override;
  bool write(char const* key, PInOut& pio) override;

  // The list's content becomes the dependencies.
  void copyDependenciesTo(XStringList& out) const;
  char const* getName() const { return name; }

protected:
  XStringList dependencies;
  XString name;
};

// The records of the ".dep" files of a folder, one per file. Like every PIOobjects it does not
// delete its items.
class PLibrariesDependencies : public PIOobjects
{
public:
  PLibrariesDependencies() = default;
  ~PLibrariesDependencies() override;

  // The record for a file whose first key is key: a PLibraryDependencies for
  // "PLibraryDependencies", null for any other; hosts override it for their own record type.
  virtual PLibraryDependencies* create(char const* key);

  // Reads every ".dep" file of the folder (and of its subfolders when recursive), in name order.
  void loadFrom(char const* folder, bool recursive);
};
