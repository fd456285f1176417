// The COM identifiers and the MAPI library's answers: its start as scripted, its buffers and the
// one-property read without an object.
#include "platform/outlook/ComTypes.h"
#include "platform/outlook/Mapi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MapiTest, IdentifiersReadAsTheirUsualTextAndCompareByValue)
{
  // A GUID in braces is 38 characters (32 digits, 4 hyphens, 2 braces); the 39th place is for the
  // terminating null.
  char text[39];
  EXPECT_EQ(std::string(GuidText(IID_IMAPIProp, text)), "{00020303-0000-0000-C000-000000000046}");
  EXPECT_EQ(std::string(GuidText(PSETID_Address, text)), "{00062004-0000-0000-C000-000000000046}");
  EXPECT_EQ(std::string(GuidText(IID_IClassFactory, text)), "{00000001-0000-0000-C000-000000000046}");
  GUID copy = IID_IUnknown;
  EXPECT_TRUE(copy == IID_IUnknown);
  // The last byte goes from 0x46 to 0x47, so a comparison that stops short of it would fail here.
  copy.data4[7] = 0x47;
  EXPECT_FALSE(copy == IID_IUnknown);
  EXPECT_TRUE(FAILED(E_NOINTERFACE));
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  // The identifier fills the upper 16 bits and the type the lower: 0x8083 and 0x001E give
  // 0x8083001E.
  EXPECT_EQ(PROP_TAG(PT_STRING8, 0x8083), 0x8083001Eu);
  EXPECT_EQ(CHANGE_PROP_TYPE(PROP_TAG(PT_UNSPECIFIED, 0x8093), PT_STRING8), 0x8093001Eu);
}

TEST(MapiTest, TheLibraryStartsAsScriptedAndCountsItsBuffers)
{
  // The counters are static and outlive a test, so the calls are checked as a difference.
  int const calls = MapiLibrary::MinitializeCalls;
  EXPECT_TRUE(FAILED(MAPIInitialize(nullptr)));
  MapiLibrary::MinitializeResult = S_OK;
  EXPECT_EQ(MAPIInitialize(nullptr), S_OK);
  // The failing result is put back for whatever runs later in the process.
  MapiLibrary::MinitializeResult = MAPI_E_NOT_INITIALIZED;
  MAPIUninitialize();
  EXPECT_EQ(MapiLibrary::MinitializeCalls, calls + 2);
  EXPECT_GE(MapiLibrary::MuninitializeCalls, 1);

  void* buffer = nullptr;
  ASSERT_EQ(MAPIAllocateBuffer(16, &buffer), S_OK);
  EXPECT_EQ(MapiLibrary::OutstandingBuffers(), 1);
  MAPIFreeBuffer(buffer);
  MAPIFreeBuffer(nullptr);
  EXPECT_EQ(MapiLibrary::OutstandingBuffers(), 0);
  EXPECT_EQ(MAPIAllocateBuffer(0, &buffer), E_OUTOFMEMORY);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(MAPIAllocateBuffer(4, nullptr), E_POINTER);

  // The pointer starts non-null to show that the failing call clears it.
  SPropValue* value = reinterpret_cast<SPropValue*>(&buffer);
  EXPECT_EQ(HrGetOneProp(nullptr, PROP_TAG(PT_STRING8, 0x8083), &value), E_POINTER);
  EXPECT_EQ(value, nullptr);
}

} // namespace
