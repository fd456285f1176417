#pragma once
#include "platform/outlook/ComTypes.h"

#include <cstddef>

// The part of MAPI the add-in and the import call: named-property ids of an item's property
// interface, the single-property read and the library's start and end, with MAPI's buffers.
constexpr HRESULT MAPI_E_NOT_FOUND = static_cast<HRESULT>(0x8004010Fu);
constexpr HRESULT MAPI_E_NOT_INITIALIZED = static_cast<HRESULT>(0x80040605u);

constexpr ULONG MNID_ID = 0;
constexpr ULONG MNID_STRING = 1;

constexpr ULONG PT_UNSPECIFIED = 0x0000;
constexpr ULONG PT_LONG = 0x0003;
constexpr ULONG PT_ERROR = 0x000A;
constexpr ULONG PT_STRING8 = 0x001E;

constexpr ULONG PROP_TYPE(ULONG tag)
{
  return tag & 0xFFFFu;
}

constexpr ULONG PROP_ID(ULONG tag)
{
  return tag >> 16;
}

constexpr ULONG PROP_TAG(ULONG type, ULONG id)
{
  return (id << 16) | type;
}

constexpr ULONG CHANGE_PROP_TYPE(ULONG tag, ULONG type)
{
  return (tag & 0xFFFF0000u) | type;
}

extern GUID const PSETID_Address;
extern IID const IID_IMAPIProp;

struct MAPINAMEID
{
  GUID* lpguid;
  ULONG ulKind;
  union {
    long lID;
    wchar_t* lpwstrName;
  } Kind;
};

struct SPropTagArray
{
  ULONG cValues;
  ULONG aulPropTag[1];
};

struct SPropValue
{
  ULONG ulPropTag;
  ULONG dwAlignPad;
  union {
    long l;
    char* lpszA;
    HRESULT err;
  } Value;
};

// The property interface of a MAPI object (an Outlook item's "MAPIOBJECT").
class IMAPIProp : public IUnknown
{
public:
  // Tags of the named properties, in a buffer of MAPIAllocateBuffer that the caller frees; an
  // unknown name gets the tag PT_ERROR.
  virtual HRESULT GetIDsFromNames(ULONG count, MAPINAMEID** names, ULONG flags, SPropTagArray** tags) = 0;
  // The property of that tag, in a buffer of MAPIAllocateBuffer that the caller frees; MAPI_E_NOT_FOUND
  // when the object has none.
  virtual HRESULT GetProp(ULONG tag, SPropValue** value) = 0;

protected:
  ~IMAPIProp() = default;
};

HRESULT MAPIInitialize(void* init);
void MAPIUninitialize();
// Null (and no buffer) when the size is 0 or memory runs out.
HRESULT MAPIAllocateBuffer(ULONG size, void** buffer);
ULONG MAPIFreeBuffer(void* buffer);
// The one-property read: the property of that tag of the object.
HRESULT HrGetOneProp(IMAPIProp* object, ULONG tag, SPropValue** value);

// What the library answers, as a test sets it, and what it was asked.
struct MapiLibrary
{
  // The result of every MAPIInitialize; without a profile, as here, it fails.
  static HRESULT MinitializeResult;
  static int MinitializeCalls;
  static int MuninitializeCalls;
  // Buffers handed out and not yet freed.
  static int OutstandingBuffers();
};
