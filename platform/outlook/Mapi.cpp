#include "platform/outlook/Mapi.h"

#include <atomic>
#include <cstdlib>

GUID const PSETID_Address = {0x00062004, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
IID const IID_IMAPIProp = {0x00020303, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

HRESULT MapiLibrary::MinitializeResult = MAPI_E_NOT_INITIALIZED;
int MapiLibrary::MinitializeCalls = 0;
int MapiLibrary::MuninitializeCalls = 0;

namespace {

std::atomic<int> outstanding{0};

} // namespace

int MapiLibrary::OutstandingBuffers()
{
  return outstanding.load();
}

HRESULT MAPIInitialize(void*)
{
  ++MapiLibrary::MinitializeCalls;
  return MapiLibrary::MinitializeResult;
}

void MAPIUninitialize()
{
  ++MapiLibrary::MuninitializeCalls;
}

HRESULT MAPIAllocateBuffer(ULONG size, void** buffer)
{
  if (!buffer)
    return E_POINTER;
  *buffer = size ? std::calloc(1, size) : nullptr;
  if (!*buffer)
    return E_OUTOFMEMORY;
  ++outstanding;
  return S_OK;
}

ULONG MAPIFreeBuffer(void* buffer)
{
  if (buffer) {
    std::free(buffer);
    --outstanding;
  }
  return 0;
}

HRESULT HrGetOneProp(IMAPIProp* object, ULONG tag, SPropValue** value)
{
  if (!value)
    return E_POINTER;
  *value = nullptr;
  if (!object)
    return E_POINTER;
  return object->GetProp(tag, value);
}
