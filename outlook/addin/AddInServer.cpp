/*
 * Makes the add-in available as a COM class and writes or removes the registry keys by which it is
 * found. A client gets an AddInClassFactory from DllGetClassObject, and the factory's
 * CreateInstance makes the WexleyAddIn. Two counters shared by the factory and DllCanUnloadNow
 * decide whether the module may be unloaded. Registration starts from the module's own path;
 * unregistration deletes the same keys as whole trees.
 */
#include "outlook/addin/AddInServer.h"

#include "outlook/addin/WexleyAddIn.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace AddInServer {

long liveObjectCount = 0;
long serverLockCount = 0;

namespace {

// The registry's "file not found", for a key that cannot be opened.
long const kKeyMissing = 2;
// Differs from kKeyMissing so that a caller can tell the two apart; both are nonzero and so stop
// the recursion in DeleteRegistryTree.
long const kDeleteFailed = 1;

XString joined(char const* root, char const* key, char const* subkey = nullptr)
{
  XString path(root);
  path << "\\" << key;
  if (subkey && *subkey)
    path << "\\" << subkey;
  return path;
}

XString classKey()
{
  // A GUID in braces takes 38 characters, which leaves one for the ending null.
  char text[39];
  XString key("CLSID\\");
  key << GuidText(WexleyAddIn::kClassId, text);
  return key;
}

XString officeAddInKey(char const* application, char const* progId)
{
  XString key("Software\\Microsoft\\Office\\");
  key << application << "\\Addins\\" << progId;
  return key;
}

} // namespace

bool SetRegistryKeyDefault(char const* root, char const* key, char const* subkey, char const* text)
{
  PReg reg;
  if (!reg.open(joined(root, key, subkey), false, true))
    return false;
  // A null text opens the key and leaves its default value as it was; the empty name is the
  // registry's way to address that value.
  if (text)
    reg.setValue("", text, false);
  reg.close();
  return true;
}

HRESULT RegisterOfficeAddIn(char const* application, char const* progId, char const* description,
                            uint32_t loadBehavior)
{
  PReg reg;
  if (!reg.open(joined(kCurrentUser, officeAddInKey(application, progId)), false, true))
    return E_ACCESSDENIED;
  reg.setValue("LoadBehavior", loadBehavior);
  // A bare 0 is also a null pointer constant; the cast makes it plainly a number.
  reg.setValue("CommandLineSafe", uint32_t(0));
  if (description) {
    reg.setValue("FriendlyName", description, false);
    reg.setValue("Description", description, false);
  }
  reg.close();
  return S_OK;
}

// Deletes from the leaves up, since a key that still has subkeys cannot be deleted. For a key with
// subkeys B and C it removes B, then C, then the key. Returns 0 on success.
long DeleteRegistryTree(char const* parent, char const* name)
{
  XString const path = joined(parent, name);
  PReg reg;
  if (!reg.open(path, false, false))
    return kKeyMissing;
  for (;;) {
    // One name is fetched in each pass and the listing starts afresh, because each deletion
    // changes the list being walked.
    XString first;
    reg.iterateOverSubKeys(
      [](PReg&, char const* subkey, void const* out) {
        *static_cast<XString*>(const_cast<void*>(out)) = subkey;
        return false;
      },
      &first);
    if (first.isEmpty())
      break;
    // Going on after a failure would fetch the same subkey again without end. Subkeys deleted
    // before it stay deleted.
    if (long const failed = DeleteRegistryTree(path, first)) {
      reg.close();
      return failed;
    }
  }
  reg.close();
  return PReg::DeleteKey(path) ? 0 : kDeleteFailed;
}

XString ModuleFileName()
{
  // dladdr finds the module that contains a given address; this function's own address therefore
  // leads to this module and not to the host program.
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void const*>(&ModuleFileName), &info) || !info.dli_fname)
    return XString();
  // The module's own path, as the loader found it, whatever its length (a buffer of ours could be
  // shorter than the path).
  std::unique_ptr<char, decltype(&std::free)> const resolved(::realpath(info.dli_fname, nullptr), &std::free);
  return resolved ? XString(resolved.get()) : XString();
}

} // namespace AddInServer

using namespace AddInServer;

HRESULT AddInClassFactory::QueryInterface(REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (!(riid == IID_IUnknown || riid == IID_IClassFactory))
    return E_NOINTERFACE;
  *object = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG AddInClassFactory::AddRef()
{
  return ++refCount;
}

ULONG AddInClassFactory::Release()
{
  if (--refCount > 0)
    return refCount;
  // No member may be read after this, hence the literal 0 below.
  delete this;
  return 0;
}

HRESULT AddInClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (outer)
    return CLASS_E_NOAGGREGATION;
  auto* const addIn = new (std::nothrow) WexleyAddIn;
  if (!addIn)
    return E_OUTOFMEMORY;
  HRESULT const result = addIn->QueryInterface(riid, object);
  if (FAILED(result)) {
    // No reference was handed out, so the object is deleted directly, and it is counted only once
    // the interface has been obtained.
    delete addIn;
    return result;
  }
  ++liveObjectCount;
  return result;
}

HRESULT AddInClassFactory::LockServer(bool lock)
{
  serverLockCount += lock ? 1 : -1;
  return S_OK;
}

extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (!(rclsid == WexleyAddIn::kClassId))
    return CLASS_E_CLASSNOTAVAILABLE;
  auto* const factory = new (std::nothrow) AddInClassFactory;
  if (!factory)
    return E_OUTOFMEMORY;
  HRESULT const result = factory->QueryInterface(riid, object);
  if (FAILED(result)) {
    *object = nullptr;
    // Raising the count and dropping it again lets Release delete the factory that no caller
    // received.
    factory->AddRef();
    factory->Release();
  }
  return result;
}

extern "C" HRESULT DllCanUnloadNow()
{
  return liveObjectCount != 0 || serverLockCount != 0 ? S_FALSE : S_OK;
}

extern "C" HRESULT DllRegisterServer()
{
  // The path is checked before the first registry write, so a failure here leaves the registry
  // untouched.
  XString const module = ModuleFileName();
  if (module.isEmpty())
    return E_FAIL;
  char const* const progId = WexleyAddIn::kAddInProgId;
  char const* const description = WexleyAddIn::kAddInDescription;
  char text[39];
  XString const key = classKey();
  SetRegistryKeyDefault(kClassesRoot, key, nullptr, description);
  // This system's XString::inQuotes takes the text between quotes; the path is put in them here.
  XString quoted("\"");
  quoted << module.getConst() << "\"";
  SetRegistryKeyDefault(kClassesRoot, key, "InprocServer32", quoted);
  SetRegistryKeyDefault(kClassesRoot, key, "ProgID", progId);
  SetRegistryKeyDefault(kClassesRoot, progId, nullptr, description);
  SetRegistryKeyDefault(kClassesRoot, progId, "CLSID", GuidText(WexleyAddIn::kClassId, text));
  RegisterOfficeAddIn(kHostApplication, progId, description, 3);
  return S_OK;
}

extern "C" HRESULT DllUnregisterServer()
{
  // Each step runs whatever the one before returned, so a key that is already gone does not keep
  // the others in place.
  DeleteRegistryTree(kClassesRoot, classKey());
  DeleteRegistryTree(kClassesRoot, WexleyAddIn::kAddInProgId);
  DeleteRegistryTree(kCurrentUser, officeAddInKey(kHostApplication, WexleyAddIn::kAddInProgId));
  WexleyAddIn::RemoveDigitalFileControls(true);
  return S_OK;
}
