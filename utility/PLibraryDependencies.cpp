#include "utility/PLibraryDependencies.h"

#include "utility/FileCollector.h"

#include <cstring>

PLibraryDependencies::~PLibraryDependencies() = default;

PInOut::Status PLibraryDependencies::read(PInOut& pio)
{
  PInOut::Status status = pio.read(name);
  while (status == PInOut::kOK && pio.isCmd("Dependencies"))
    status = pio.read(dependencies);
  return status;
}

bool PLibraryDependencies::write(char const* key, PInOut& pio)
{
  pio.write(key, name);
  return pio.write("Dependencies", dependencies);
}

void PLibraryDependencies::copyDependenciesTo(XStringList& out) const
{
  out.copyFrom(dependencies);
}

PLibrariesDependencies::~PLibrariesDependencies() = default;

PLibraryDependencies* PLibrariesDependencies::create(char const* key)
{
  if (key && std::strcmp(key, "PLibraryDependencies") == 0)
    return new PLibraryDependencies;
  return nullptr;
}

void PLibrariesDependencies::loadFrom(char const* folder, bool recursive)
{
  FileCollector collector;
  collector.setPattern("*.dep");
  XStringList files;
  collector.collect(folder, files, recursive);
  MeatIter it = files.getFirstHook();
  while (!it.isNull())
  {
    PInOut pio;
    pio.openForRead(files.getNext(it));
    if (PLibraryDependencies* const record = create(pio.getKey()))
    {
      record->read(pio);
      insert(record);
    }
  }
}
