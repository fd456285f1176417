// The module as a COM host loads it: its class object, the counters that let it go, and the
// registry entries it writes and removes, with the controls it takes out of Outlook on removal.
#include "platform/modal/ModalQuestion.h"
#include "platform/outlook/ComTypes.h"
#include "platform/outlook/fixture/OutlookFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/XString.h"
#include "windows/PReg.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

CLSID const kAddInClass = {0x2AB5301E, 0x17C6, 0x418B, {0x93, 0xF3, 0xAC, 0xC8, 0xA4, 0xBD, 0xC7, 0x4D}};
char const* const kClassKey = "HKEY_CLASSES_ROOT\\CLSID\\{2AB5301E-17C6-418B-93F3-ACC8A4BDC74D}";
char const* const kOfficeKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Outlook\\Addins\\Vesk.WexleyAddin";

class MarrowinModuleTest : public ::testing::Test
{
protected:
  using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
  using Call = HRESULT (*)();

  void SetUp() override
  {
    ensureWidgetApplication();
    ModalQuestion::SetAnswerer([](ModalQuestion const&) {
      ModalQuestion::Answer answer;
      answer.button = QMessageBox::Ok;
      return answer;
    });
    module = ::dlopen(Marrowin_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    getClassObject = reinterpret_cast<GetClassObject>(::dlsym(module, "DllGetClassObject"));
    canUnloadNow = reinterpret_cast<Call>(::dlsym(module, "DllCanUnloadNow"));
    registerServer = reinterpret_cast<Call>(::dlsym(module, "DllRegisterServer"));
    unregisterServer = reinterpret_cast<Call>(::dlsym(module, "DllUnregisterServer"));
    ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
  }

  void TearDown() override
  {
    if (module)
      ::dlclose(module);
    ModalQuestion::SetAnswerer(nullptr);
  }

  static std::string valueAt(std::string const& path)
  {
    XString value;
    return PReg::GetValue(path.c_str(), value, nullptr) ? value.getConst() : "(none)";
  }

  void* module = nullptr;
  GetClassObject getClassObject = nullptr;
  Call canUnloadNow = nullptr;
  Call registerServer = nullptr;
  Call unregisterServer = nullptr;
};

TEST_F(MarrowinModuleTest, TheClassObjectMakesAddInsAndTheCountersTellWhenTheModuleMayGo)
{
  void* got = &got;
  EXPECT_EQ(getClassObject(IID_IUnknown, IID_IClassFactory, &got), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(getClassObject(kAddInClass, IID_IClassFactory, nullptr), E_POINTER);
  EXPECT_EQ(getClassObject(kAddInClass, IID_IDispatch, &got), E_NOINTERFACE);
  EXPECT_EQ(got, nullptr);

  void* first = nullptr;
  void* second = nullptr;
  ASSERT_EQ(getClassObject(kAddInClass, IID_IClassFactory, &first), S_OK);
  ASSERT_EQ(getClassObject(kAddInClass, IID_IUnknown, &second), S_OK);
  EXPECT_NE(first, second);
  auto* const factory = static_cast<IClassFactory*>(first);
  static_cast<IClassFactory*>(second)->Release();

  EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory), IID_IUnknown, &got), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &got), E_NOINTERFACE);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(canUnloadNow(), S_OK) << "an object not handed out is not counted";

  ASSERT_EQ(factory->CreateInstance(nullptr, IID__IDTExtensibility2, &got), S_OK);
  auto* const addIn = static_cast<_IDTExtensibility2*>(got);
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  EXPECT_EQ(addIn->AddRef(), 2u);
  EXPECT_EQ(addIn->Release(), 1u);
  EXPECT_EQ(addIn->Release(), 0u);
  EXPECT_EQ(canUnloadNow(), S_OK);
  factory->LockServer(true);
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  factory->LockServer(false);
  EXPECT_EQ(canUnloadNow(), S_OK);
  EXPECT_EQ(factory->Release(), 0u);
}

TEST_F(MarrowinModuleTest, RegisteringWritesTheNineEntriesAndTwiceChangesNothing)
{
  std::string const classKey = kClassKey;
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(registerServer(), S_OK);
    EXPECT_EQ(valueAt(classKey + "\\"), "Outlook Addin for Vesk synchronization");
    EXPECT_EQ(valueAt(classKey + "\\InprocServer32\\"), std::string("\"") + Marrowin_PATH + "\"");
    EXPECT_EQ(valueAt(classKey + "\\ProgID\\"), "Vesk.WexleyAddin");
    EXPECT_EQ(valueAt("HKEY_CLASSES_ROOT\\Vesk.WexleyAddin\\"), "Outlook Addin for Vesk synchronization");
    EXPECT_EQ(valueAt("HKEY_CLASSES_ROOT\\Vesk.WexleyAddin\\CLSID\\"), "{2AB5301E-17C6-418B-93F3-ACC8A4BDC74D}");
    std::string const office = kOfficeKey;
    EXPECT_EQ(valueAt(office + "\\LoadBehavior"), "3");
    EXPECT_EQ(valueAt(office + "\\CommandLineSafe"), "0");
    EXPECT_EQ(valueAt(office + "\\FriendlyName"), "Outlook Addin for Vesk synchronization");
    EXPECT_EQ(valueAt(office + "\\Description"), "Outlook Addin for Vesk synchronization");
    PReg key;
    ASSERT_TRUE(key.open(classKey.c_str(), true, false));
    EXPECT_EQ(key.getNumSubKeys(), 2);
    EXPECT_EQ(key.getNumValues(), 1);
  }
}

TEST_F(MarrowinModuleTest, UnregisteringTakesTheKeysAndTheControlsAwayAlsoWhenNothingIsRegistered)
{
  OutlookFixture outlook(R"({
    "folders": [{"name": "Contacts", "default": true}],
    "explorers": [{"commandBars": [{"name": "Vesk Command Bar", "controls": [{"caption": "Digital File"}]}],
                   "menuBar": [{"caption": "&Tools", "controls": [{"caption": "Options"}, {"caption": "Digital File"}]}]}],
    "inspectors": [{"commandBars": [{"name": "Vesk Command Bar", "controls": [{"caption": "Digital File"}]}],
                    "menuBar": [{"caption": "&Tools", "controls": [{"caption": "Digital File"}]}]}]})");
  ASSERT_EQ(registerServer(), S_OK);
  EXPECT_EQ(unregisterServer(), S_OK);
  PReg key;
  EXPECT_FALSE(key.open(kClassKey, true, false));
  EXPECT_FALSE(key.open("HKEY_CLASSES_ROOT\\Vesk.WexleyAddin", true, false));
  EXPECT_FALSE(key.open(kOfficeKey, true, false));
  EXPECT_TRUE(key.open("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Outlook\\Addins", true, false))
    << "only the add-in's own key goes";
  EXPECT_EQ(outlook.controlCount("explorer:0/Vesk Command Bar"), -1);
  EXPECT_EQ(outlook.controlCount("explorer:0/menu/&Tools"), 1);
  EXPECT_EQ(outlook.controlCount("inspector:0/Vesk Command Bar"), -1);
  EXPECT_EQ(outlook.controlCount("inspector:0/menu/&Tools"), 0);
  EXPECT_EQ(outlook.calls().last(), "Quit");

  EXPECT_EQ(unregisterServer(), S_OK);
  EXPECT_EQ(outlook.calls().mid(outlook.calls().lastIndexOf("Quit", -2) + 1),
            (QStringList{"Logon", "Logoff", "Quit"}))
    << "Outlook is still asked to quit";
}

// A module in a folder whose path is longer than any fixed buffer of ours registers its whole path.
TEST_F(MarrowinModuleTest, AModuleOfALongPathRegistersItsWholePath)
{
  std::string folder = TestFolder::make("long");
  for (int depth = 0; depth < 4; ++depth)
    folder += "/" + std::string(200, char('a' + depth));
  std::filesystem::create_directories(folder);
  std::string const copy = folder + "/libMarrowin.so";
  std::filesystem::copy_file(Marrowin_PATH, copy);
  void* const deep = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(deep, nullptr) << ::dlerror();
  auto const registerDeep = reinterpret_cast<Call>(::dlsym(deep, "DllRegisterServer"));
  ASSERT_NE(registerDeep, nullptr);
  EXPECT_EQ(registerDeep(), S_OK);
  EXPECT_EQ(valueAt(std::string(kClassKey) + "\\InprocServer32\\"), "\"" + copy + "\"");
  ::dlclose(deep);
}

} // namespace
