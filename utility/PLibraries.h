#pragma once
#include "utility/MeatRack.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class PLibraries;
class PLibrary;

// The state of one folder load, handed from step to step.
struct LoadPLibraryData
{
  // The folder part of the loader's path, with its trailing separator, and its file name.
  XString loaderFolder;
  XString loaderFileName;
  // The folder given to the load; dependency names beginning with a separator start there.
  XString rootFolder;
  PLibraries* libraries = nullptr;
  // The full paths loaded by this load, the most recent first.
  XStringList* loaded = nullptr;
  XString currentFolder;
  // The modules whose dependencies are being loaded, innermost first; a dependency that is one
  // of them closes a cycle.
  XStringList pending;
};

// The modules loaded from folder trees, the most recently loaded first. Every module wanted by
// shouldLoadPLibrary is loaded after its dependencies (when they are supported), each module once
// per load. The list owns its modules: freeing unloads the newest first, so a module goes before
// the modules it depends on.
//
// Dependencies come from "<module>.dep" beside the module (a PInOut file: the module's name, then
// "Dependencies" lists) or, failing that, from the block DECLARE_PLIBRARY_DEPENDENCIES embeds in
// the module. A name beginning with "/" or "\" is relative to the root folder of the load, any
// other to the folder of the module naming it; PLibrary::GetFileNameForLibrary makes it a file.
class PLibraries : public MeatRack
{
public:
  PLibraries();
  explicit PLibraries(char const* name);
  ~PLibraries() override;

  // The text of the XException raised while one file was loaded. The base throws it again,
  // which ends the load; hosts override it to report the error and go on.
  virtual void reportLoadError(char const* text);
  // Asked for every file of the tree; the base accepts the library name.
  virtual bool shouldLoadPLibrary(char const* fileName, char const* folder);

  // Walks the folder depth first, files before subfolders, each folder in name order.
  void loadPLibraries(char const* folder, char const* loaderPath);
  void freeLibraries();
  void supportDependencies(bool on) { dependenciesSupported = on; }
  bool supportsDependencies() const { return dependenciesSupported; }

  PLibrary* getFirst() const { return static_cast<PLibrary*>(MeatRack::getFirst()); }
  PLibrary* getNext(MeatIter& it) const { return static_cast<PLibrary*>(MeatRack::getNext(it)); }

protected:
  static bool IsLoaded(char const* path, XStringList& loaded);
  // The file step and the folder step of the walk (FileFP::FileCallback).
  static void LoadPLibrary(char const* fileName, void const* data);
  static void LoadPLibrariesIn(char const* folderName, void const* data);
  static void LoadDependenciesOf(char const* path, LoadPLibraryData& data);
  static void LoadDependencyOf(char const* modulePath, char const* name, LoadPLibraryData& data);
  static void LoadPLibrary(char const* path, char const* loaderFileName, char const* loaderFolder,
                           LoadPLibraryData& data);

private:
  // Runs the file step on every file of the current folder, then the folder step on every
  // subfolder.
  static void LoadFolder(LoadPLibraryData& data);
  // The dependency names of the module, from its ".dep" file or its embedded block.
  static void ReadDependencyNames(char const* path, XStringList& names);

  XString libraryName;
  bool dependenciesSupported = false;
};
