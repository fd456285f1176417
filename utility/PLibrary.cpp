#include "utility/PLibrary.h"

#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

PLibrary::PLibrary()
{
  lastError.copyString(Stringer::kDefaultError);
}

PLibrary::~PLibrary() = default;

bool PLibrary::callFunction(char const* name)
{
  auto const function = reinterpret_cast<bool (*)()>(getProcAddress(name));
  if (function)
    return function();
  lastError.copyString("The operation could not proceed because an outdated DLL was detected while calling "
                       "function \"");
  lastError << (name ? name : "") << "\".";
  return false;
}

bool PLibrary::callMemberFn(int32_t n)
{
  lastError.copyString("The operation could not proceed because an outdated DLL was detected while calling the "
                       "DLL function ");
  lastError.setFancy(true);
  lastError << n << ".";
  return false;
}

void PLibrary::initLibrary(char const*, char const*, char const*)
{
}

void* PLibrary::getProcAddress(char const* name)
{
  if (!module || !name)
    return nullptr;
  return dlsym(module, name);
}

XString PLibrary::getModuleFileName()
{
  Dl_info info{};
  void* const entry = getProcAddress(kEntryPoint);
  if (entry && dladdr(entry, &info) && info.dli_fname)
    return XString(info.dli_fname);
  return XString("(unknown module)");
}

void* PLibrary::takeLibrary()
{
  void* const handle = module;
  module = nullptr;
  return handle;
}

void PLibrary::setLastError(char const* text)
{
  lastError.copyString(text);
}

void* PLibrary::LoadModuleAny(char const* path, char const*, char const*, PLibrary** out)
{
  if (out)
    *out = nullptr;
  if (FileFP::GetFileLength(path) < 0)
    return nullptr;
  std::string nativePath(path);
  for (char& c : nativePath)
    if (c == '\\')
      c = '/';
  // A bare name would make dlopen search the library path instead of opening this file.
  if (nativePath.find('/') == std::string::npos)
    nativePath.insert(0, "./");
  void* const handle = dlopen(nativePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
  {
    // dlopen has no error number, only its text.
    char const* const reason = dlerror();
    std::string const text = std::string("LoadLibrary() failed: ") + (reason ? reason : "unknown error");
    ThrowLoadError(path, text.c_str());
  }
  if (out)
  {
    *out = new PLibrary;
    (*out)->setLibrary(handle);
  }
  return handle;
}

PLibrary* PLibrary::LoadModule(char const* path, char const* loaderFileName, char const* loaderFolder)
{
  void* const handle = LoadModuleAny(path, loaderFileName, loaderFolder, nullptr);
  if (!handle)
    return nullptr;
  // The module stays loaded when it cannot be entered, as it would after any load.
  auto const entry = reinterpret_cast<EntryPoint>(dlsym(handle, kEntryPoint));
  if (!entry)
    ThrowLoadError(path, "could not find the DLL's GetLibrary()");
  PLibrary* const library = entry(loaderFolder);
  if (!library)
    ThrowLoadError(path, "could not create a library interface object");
  library->setLibrary(handle);
  library->initLibrary(path, loaderFileName, loaderFolder);
  return library;
}

void PLibrary::FreeLibrary(PLibrary** p)
{
  if (!p || !*p)
    return;
  void* const handle = (*p)->takeLibrary();
  delete *p;
  *p = nullptr;
  if (handle)
    dlclose(handle);
}

XString PLibrary::GetFileNameForLibrary(char const* name)
{
  XString result(name);
  FileFP::SetExtension(result, "so");
  char const* const fileName = FileFP::FindFilename(result.getConst());
  if (std::strncmp(fileName, "lib", 3) != 0)
  {
    XString const folder = result.left(uint32_t(fileName - result.getConst()));
    XString named(folder);
    named << "lib" << fileName;
    result = named;
  }
  return result;
}

bool PLibrary::IsLibrary(char const* path)
{
  XString extension(FileFP::FindExtension(path));
  extension.toLower();
  return extension == "so";
}

void PLibrary::ThrowLoadError(char const* path, char const* reason)
{
  XException error;
  error << "Failed to load the DLL \"" << (path ? path : "") << "\": " << (reason ? reason : "");
  // The reasons that are sentences already end with their full stop.
  size_t const length = reason ? std::strlen(reason) : 0;
  if (length == 0 || reason[length - 1] != '.')
    error << ".";
  throw error;
}
