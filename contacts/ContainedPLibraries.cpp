/*
 * Decides which library files a load may take. beginLoad resolves the folder and forgets the
 * earlier acceptances; shouldLoadPLibrary then compares real paths with it.
 */
#include "contacts/ContainedPLibraries.h"

#include "utility/FileFP.h"
#include "utility/PLibrary.h"

#include <cstdlib>
#include <memory>

namespace {

// The path with every link and "." or ".." resolved; empty when it does not exist.
XString realPathOf(char const* path)
{
  // With a null buffer realpath allocates the result by malloc, hence free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> const resolved(realpath(path, nullptr), &std::free);
  return XString(resolved ? resolved.get() : "");
}

} // namespace

ContainedPLibraries::ContainedPLibraries() = default;

ContainedPLibraries::~ContainedPLibraries()
{
  freeLibraries();
  otherModules.freeLibraries();
}

bool ContainedPLibraries::beginLoad(char const* folder)
{
  realFolder = realPathOf(folder);
  acceptedModules.clear();
  if (realFolder.isEmpty())
    return false;
  // The separator keeps "/opt/plug" from matching "/opt/plugins/x.so".
  realFolder << "/";
  supportDependencies(true);
  return true;
}

bool ContainedPLibraries::shouldLoadPLibrary(char const* fileName, char const* folder)
{
  if (!PLibrary::IsLibrary(fileName) || realFolder.isEmpty())
    return false;
  XString path(folder);
  FileFP::AddFilename(path, fileName);
  XString const real = realPathOf(path);
  // A path that cannot be resolved is empty and fails the prefix test.
  if (!real.startsWith(realFolder) || acceptedModules.contains(real))
    return false;
  acceptedModules.addLast(real);
  return true;
}
