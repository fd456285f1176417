#pragma once
#include "utility/Buffer.h"
#include "utility/XString.h"

#include <cstdint>

// A module loaded at run time, as the program sees it. A loadable module is a shared object
// lib<Name>.so that exports
//   extern "C" PLibrary* GetLibrary(char const* loaderFolder);
// returning a new PLibrary or an object of a subclass. The loader binds the object to its module
// (setLibrary), calls initLibrary once and owns it until FreeLibrary deletes the object and then
// unloads the module.
class PLibrary
{
public:
  // The export every loadable module has.
  static constexpr char const* kEntryPoint = "GetLibrary";
  using EntryPoint = PLibrary* (*)(char const* loaderFolder);

  PLibrary();
  PLibrary(PLibrary const&) = delete;
  PLibrary& operator=(PLibrary const&) = delete;

  // Calls the module's export of that name, a function without arguments returning bool;
  // false with the last error set when there is none.
  virtual bool callFunction(char const* name);
  // Numbered calls that subclasses offer; the base has none.
  virtual bool callMemberFn(int32_t n);
  // Called once right after the module is loaded; the base does nothing.
  virtual void initLibrary(char const* path, char const* loaderFileName, char const* loaderFolder);

  // Null when no module is set.
  void* getProcAddress(char const* name);
  // The file the module was loaded from, as the loader opened it; "(unknown module)" when it
  // has no entry point to find it by.
  XString getModuleFileName();
  void setLibrary(void* handle) { module = handle; }
  // Returns the module handle and forgets it.
  void* takeLibrary();
  void setLastError(char const* text);
  char const* getLastError() const { return lastError.getConst(); }
  void setData(void* newData) { data = newData; }
  void* getData() const { return data; }

  // Loads the module and enters it through GetLibrary; null when the file does not exist.
  // Throws XException (ThrowLoadError) when it cannot be loaded or entered.
  static PLibrary* LoadModule(char const* path, char const* loaderFileName, char const* loaderFolder);
  // Loads the file without entering it; null when it does not exist. With out, *out becomes a
  // plain PLibrary holding the handle (null until the load succeeds).
  static void* LoadModuleAny(char const* path, char const* loaderFileName, char const* loaderFolder,
                             PLibrary** out);
  // Deletes the object, then unloads its module; *p becomes null.
  static void FreeLibrary(PLibrary** p);
  // The module file of a dependency name: the extension becomes ".so", and the file name gets
  // the "lib" prefix of shared objects unless it has it ("sub/Orvick.dll" gives
  // "sub/libOrvick.so").
  static XString GetFileNameForLibrary(char const* name);
  // The extension, in lower case, is "so".
  static bool IsLibrary(char const* path);
  // Throws XException "Failed to load the DLL "path": reason."
  [[noreturn]] static void ThrowLoadError(char const* path, char const* reason);

protected:
  // Objects are deleted through FreeLibrary, which unloads the module afterwards.
  virtual ~PLibrary();

private:
  void* data = nullptr;
  Buffer lastError;
  void* module = nullptr;
};

// Declares the dependency list of a module: the names, each ended by "\n", that the loader loads
// before the module (see PLibraries). The block is found by scanning the module file for its
// first line, so it is kept in the file even though no code refers to it.
#define DECLARE_PLIBRARY_DEPENDENCIES(names)                                                     \
  [[gnu::used, gnu::retain, gnu::section("vesk_dependencies")]] static char const                \
      kPLibraryDependencies[] = "PLibraryDependencies\n" names
