#pragma once
#include "platform/outlook/ComTypes.h"

class AxObject;
class DigitalFileHandler;

// The add-in object that Outlook makes through the class factory and drives through the Office
// add-in interface. When Outlook has started it opens the local database, hooks the default
// contacts folder so that its changes are recorded for synchronisation, puts a "Digital File"
// button and menu item into the main window and watches for contact windows, where it adds the
// same. Disconnecting releases all of it.
//
// Outlook calls it on one thread only; the reference count is a plain number.
class WexleyAddIn : public _IDTExtensibility2, public IDispatch
{
public:
  static char const* const kAddInProgId;
  static char const* const kAddInDescription;
  static CLSID const kClassId;
  // The Office values: connected at Outlook's start, disconnected by Outlook's end.
  static constexpr int kConnectAtStartup = 1;
  static constexpr int kDisconnectHostShutdown = 0;

  WexleyAddIn();
  WexleyAddIn(WexleyAddIn const&) = delete;
  WexleyAddIn& operator=(WexleyAddIn const&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // No late-bound members.
  virtual HRESULT GetTypeInfoCount(unsigned* count);
  virtual HRESULT GetTypeInfo(unsigned index, unsigned long locale, void** info);
  virtual HRESULT GetIDsOfNames(REFIID riid, char16_t** names, unsigned count, unsigned long locale, long* ids);
  virtual HRESULT Invoke(long member, REFIID riid, unsigned long locale, unsigned short flags, void* arguments,
                         void* result, void* exception, unsigned* argumentError);
  HRESULT OnConnection(IDispatch* application, int connectMode, IDispatch* addInInstance, SAFEARRAY** custom) override;
  HRESULT OnDisconnection(int removeMode, SAFEARRAY** custom) override;
  HRESULT OnAddInsUpdate(SAFEARRAY** custom) override;
  HRESULT OnStartupComplete(SAFEARRAY** custom) override;
  HRESULT OnBeginShutdown(SAFEARRAY** custom) override;

  // Takes the add-in's toolbar and menu item out of Outlook, which it starts (or attaches to) and
  // asks to quit at the end; fromUnregistration looks in a new explorer of the contacts folder
  // rather than the active one.
  static void RemoveDigitalFileControls(bool fromUnregistration);
  static void RemoveDigitalFileControlsFrom(AxObject* window);

  AxObject* getExplorerButton() const { return explorerButton; }
  AxObject* getExplorerMenuItem() const { return explorerMenuItem; }
  DigitalFileHandler* getDigitalFileHandler() const { return digitalFileHandler; }

protected:
  // Only Release deletes, and the factory an object it could not hand out.
  friend class AddInClassFactory;
  virtual ~WexleyAddIn();

private:
  void startUp();

  ULONG refCount = 0;
  IDispatch* application = nullptr;
  AxObject* explorerButton = nullptr;
  DigitalFileHandler* digitalFileHandler = nullptr;
  AxObject* explorerMenuItem = nullptr;
  AxObject* inspectorsWrapper = nullptr;
  AxObject* nameSpace = nullptr;
  AxObject* applicationWrapper = nullptr;
};
