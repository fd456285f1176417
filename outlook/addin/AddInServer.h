#pragma once
#include "platform/outlook/ComTypes.h"
#include "utility/XString.h"

#include <cstdint>

// The in-process server around the add-in object: its class factory, the counters that tell when
// the module may go, and the registry entries that make Outlook load it.
namespace AddInServer {

// Add-in objects handed out and not yet released to zero; balance of the server locks.
extern long liveObjectCount;
extern long serverLockCount;

// The registry's roots and the key of the add-in for Outlook.
inline constexpr char const* kClassesRoot = "HKEY_CLASSES_ROOT";
inline constexpr char const* kCurrentUser = "HKEY_CURRENT_USER";
inline constexpr char const* kHostApplication = "Outlook";

// The key below the root, with "\" and the subkey when one is given, made (or opened); the text,
// when given, becomes its default value. Whether the key could be made.
bool SetRegistryKeyDefault(char const* root, char const* key, char const* subkey, char const* text);
// "Software\Microsoft\Office\<application>\Addins\<progId>" of the current user with its load
// behaviour, "CommandLineSafe" 0 and, when given, the description as friendly name and description.
HRESULT RegisterOfficeAddIn(char const* application, char const* progId, char const* description,
                            uint32_t loadBehavior);
// Deletes the key below the parent, its subkeys first; 0, or the error of the first step that failed.
long DeleteRegistryTree(char const* parent, char const* name);
// The full file name of the module holding this code; empty when it cannot be had.
XString ModuleFileName();

} // namespace AddInServer

// The factory of the add-in objects; a fresh one for every request of the class.
class AddInClassFactory : public IClassFactory
{
public:
  AddInClassFactory() = default;
  AddInClassFactory(AddInClassFactory const&) = delete;
  AddInClassFactory& operator=(AddInClassFactory const&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
  HRESULT LockServer(bool lock) override;

protected:
  virtual ~AddInClassFactory() = default;

private:
  ULONG refCount = 0;
};

extern "C" {
HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** object);
HRESULT DllCanUnloadNow();
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}
