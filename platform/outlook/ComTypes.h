#pragma once
#include "platform/activex/IDispatch.h"

#include <QMetaType>

#include <cstdint>

// The COM types the add-in is written against: results, interface identifiers and the interfaces
// it implements or calls, as abstract classes in their methods' order.
using HRESULT = int32_t;
using ULONG = uint32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);

constexpr bool SUCCEEDED(HRESULT result)
{
  return result >= 0;
}

constexpr bool FAILED(HRESULT result)
{
  return result < 0;
}

struct GUID
{
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];

  friend bool operator==(GUID const& a, GUID const& b)
  {
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
      return false;
    for (int i = 0; i < 8; ++i)
      if (a.data4[i] != b.data4[i])
        return false;
    return true;
  }
};
using IID = GUID;
using CLSID = GUID;
using REFIID = IID const&;
using REFCLSID = CLSID const&;

// The identifiers' usual text "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
char const* GuidText(GUID const& guid, char (&text)[39]);

extern IID const IID_IUnknown;
extern IID const IID_IClassFactory;
extern IID const IID_IDispatch;
extern IID const IID__IDTExtensibility2;

class IUnknown
{
public:
  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

protected:
  ~IUnknown() = default;
};

class IClassFactory : public IUnknown
{
public:
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  virtual HRESULT LockServer(bool lock) = 0;

protected:
  ~IClassFactory() = default;
};

// Custom arguments of the add-in calls; nothing in this system reads them.
struct SAFEARRAY;

// The Office add-in interface.
class _IDTExtensibility2 : public IUnknown
{
public:
  virtual HRESULT OnConnection(IDispatch* application, int connectMode, IDispatch* addInInstance,
                               SAFEARRAY** custom) = 0;
  virtual HRESULT OnDisconnection(int removeMode, SAFEARRAY** custom) = 0;
  virtual HRESULT OnAddInsUpdate(SAFEARRAY** custom) = 0;
  virtual HRESULT OnStartupComplete(SAFEARRAY** custom) = 0;
  virtual HRESULT OnBeginShutdown(SAFEARRAY** custom) = 0;

protected:
  ~_IDTExtensibility2() = default;
};

Q_DECLARE_METATYPE(IUnknown*)
