#include "utility/PLibraries.h"

#include "utility/FileFP.h"
#include "utility/PInOut.h"
#include "utility/PLibrary.h"
#include "utility/PLibraryDependencies.h"
#include "utility/XException.h"

#include <cstring>
#include <string_view>

namespace
{
// The first line of the dependency block embedded in a module.
constexpr std::string_view kEmbeddedMarker = "PLibraryDependencies\n";

// The walk's callbacks receive the data as a constant pointer; it is the load's own state.
LoadPLibraryData& stateOf(void const* data)
{
  return *static_cast<LoadPLibraryData*>(const_cast<void*>(data));
}
} // namespace

PLibraries::PLibraries() = default;

PLibraries::PLibraries(char const* name) : libraryName(name)
{
}

PLibraries::~PLibraries()
{
  freeLibraries();
}

void PLibraries::reportLoadError(char const* text)
{
  throw XException(text);
}

bool PLibraries::shouldLoadPLibrary(char const* fileName, char const*)
{
  return libraryName == fileName;
}

void PLibraries::loadPLibraries(char const* folder, char const* loaderPath)
{
  XStringList loaded;
  LoadPLibraryData data;
  data.loaderFolder = loaderPath;
  FileFP::RemoveFilename(data.loaderFolder);
  data.loaderFileName = FileFP::FindFilename(loaderPath);
  data.rootFolder = folder;
  data.libraries = this;
  data.loaded = &loaded;
  data.currentFolder = folder;
  LoadFolder(data);
}

void PLibraries::freeLibraries()
{
  while (getLength() > 0)
  {
    PLibrary* library = getFirst();
    removeAt(0);
    PLibrary::FreeLibrary(&library);
  }
}

bool PLibraries::IsLoaded(char const* path, XStringList& loaded)
{
  return loaded.contains(path);
}

void PLibraries::LoadFolder(LoadPLibraryData& data)
{
  FileFP::IterateOverFilesIn(data.currentFolder, &PLibraries::LoadPLibrary, &data);
  FileFP::IterateOverDirsIn(data.currentFolder, &PLibraries::LoadPLibrariesIn, &data);
}

void PLibraries::LoadPLibrariesIn(char const* folderName, void const* data)
{
  LoadPLibraryData inFolder(stateOf(data));
  FileFP::AddFilename(inFolder.currentFolder, folderName);
  LoadFolder(inFolder);
}

void PLibraries::LoadPLibrary(char const* fileName, void const* state)
{
  LoadPLibraryData& data = stateOf(state);
  try
  {
    if (!data.libraries->shouldLoadPLibrary(fileName, data.currentFolder))
      return;
    XString path(data.currentFolder);
    FileFP::AddFilename(path, fileName);
    if (data.libraries->supportsDependencies())
      LoadDependenciesOf(path, data);
    LoadPLibrary(path, data.loaderFileName, data.loaderFolder, data);
  }
  catch (XException const& error)
  {
    // A failure inside a chain of dependencies ends every step of it.
    data.pending.clear();
    data.libraries->reportLoadError(error.what());
  }
}

void PLibraries::ReadDependencyNames(char const* path, XStringList& names)
{
  // A missing module is reported when it is loaded.
  if (!FileFP::DoesFileExist(path))
    return;
  XString dependencyFile(path);
  FileFP::SetExtension(dependencyFile, "dep");
  if (FileFP::DoesFileExist(dependencyFile))
  {
    PInOut pio;
    pio.openForRead(dependencyFile);
    PLibraryDependencies dependencies;
    dependencies.read(pio);
    dependencies.copyDependenciesTo(names);
    return;
  }
  Buffer module;
  FileFP::ReadFromFile(path, module, true);
  char const* const bytes = module.getConst();
  size_t const size = module.getCapacity();
  auto const marker = static_cast<char const*>(memmem(bytes, size, kEmbeddedMarker.data(), kEmbeddedMarker.size()));
  if (!marker)
    return;
  // The block ends at the next zero byte; the file was read with one appended.
  names.split(marker + kEmbeddedMarker.size(), '\n');
}

void PLibraries::LoadDependenciesOf(char const* path, LoadPLibraryData& data)
{
  XStringList names;
  ReadDependencyNames(path, names);
  if (names.isEmpty())
    return;
  if (data.pending.contains(path))
    PLibrary::ThrowLoadError(path, "its dependencies lead back to it");
  data.pending.addFirst(path);
  MeatIter it = names.getFirstHook();
  while (!it.isNull())
    LoadDependencyOf(path, names.getNext(it), data);
  data.pending.removeFirst();
}

void PLibraries::LoadDependencyOf(char const* modulePath, char const* name, LoadPLibraryData& data)
{
  XString path;
  if (*name == '/' || *name == '\\')
  {
    path = data.rootFolder;
    ++name;
  }
  else
  {
    path = modulePath;
    FileFP::RemoveFilename(path);
  }
  char const* const fileName = FileFP::FindFilename(name);
  FileFP::AddPath(path, XString(name).left(uint32_t(fileName - name)));
  FileFP::AddFilename(path, PLibrary::GetFileNameForLibrary(fileName));
  // A module loaded by this load had its dependencies loaded before it.
  if (IsLoaded(path, *data.loaded))
    return;
  LoadDependenciesOf(path, data);
  LoadPLibrary(path, data.loaderFileName, data.loaderFolder, data);
}

void PLibraries::LoadPLibrary(char const* path, char const* loaderFileName, char const* loaderFolder,
                              LoadPLibraryData& data)
{
  if (IsLoaded(path, *data.loaded))
    return;
  PLibrary* const library = PLibrary::LoadModule(path, loaderFileName, loaderFolder);
  if (!library)
    PLibrary::ThrowLoadError(path, "the library file is unreadable or doesn't exist.");
  data.libraries->addFirst(library);
  data.loaded->addFirst(path);
}
