// The add-in's lifecycle on the fixture's Outlook: set up at start (or at once when connected
// later), controls found again on the next start, left in place at Outlook's end and taken away
// when the add-in is switched off, and nothing at all without a contacts folder or a database.
#include "outlook/addin/tests/AddInTestSupport.h"

#include "outlook/addin/AddInServer.h"
#include "outlook/addin/DigitalFileHandler.h"
#include "outlook/addin/WexleyAddIn.h"
#include "platform/activex/AxObject.h"

namespace {

class WexleyAddInTest : public AddInTest
{
protected:
  // An add-in as the factory hands it out, released by the test.
  static WexleyAddIn* made()
  {
    auto* const addIn = new WexleyAddIn;
    ++AddInServer::liveObjectCount;
    addIn->AddRef();
    return addIn;
  }
};

TEST_F(WexleyAddInTest, TheAddInAnswersForItsThreeInterfacesOnly)
{
  WexleyAddIn* const addIn = made();
  void* got = &got;
  EXPECT_EQ(addIn->QueryInterface(IID_IClassFactory, &got), E_NOINTERFACE);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(addIn->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  for (IID const* iid : {&IID__IDTExtensibility2, &IID_IUnknown, &IID_IDispatch}) {
    ASSERT_EQ(addIn->QueryInterface(*iid, &got), S_OK);
    EXPECT_NE(got, nullptr);
    addIn->Release();
  }
  EXPECT_EQ(addIn->GetTypeInfoCount(nullptr), E_FAIL);
  EXPECT_EQ(addIn->Invoke(0, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(addIn->OnConnection(nullptr, 1, nullptr, nullptr), E_POINTER);
  long const live = AddInServer::liveObjectCount;
  EXPECT_EQ(addIn->Release(), 0u);
  EXPECT_EQ(AddInServer::liveObjectCount, live - 1);
}

TEST_F(WexleyAddInTest, ConnectedAtStartItWaitsForTheStartAndThenHooksEverything)
{
  WexleyAddIn* const addIn = made();
  ASSERT_EQ(addIn->OnConnection(fixture.applicationDispatch(), WexleyAddIn::kConnectAtStartup, nullptr, nullptr), S_OK);
  EXPECT_EQ(fixture.controlCount("explorer:0/Vesk Command Bar"), -1);
  ASSERT_EQ(addIn->OnStartupComplete(nullptr), S_OK);
  EXPECT_EQ(fixture.controlCount("explorer:0/Vesk Command Bar"), 1);
  EXPECT_EQ(fixture.controlCount("explorer:0/menu/&Tools"), 2);
  EXPECT_TRUE(fixture.calls().contains("Logon"));

  // The folder sink records, the explorer's button opens the selection, a contact window gets its controls.
  fixture.addItem("Contacts", R"({"class": 40, "entryId": "N1", "mapi": {"Email1Address": "new@example.org"}})");
  EXPECT_EQ(updatesOf("Contacts"), std::vector<std::string>{"A:new@example.org:"});
  fixture.select({"E1"});
  ASSERT_TRUE(fixture.click("explorer:0/Vesk Command Bar/Digital File"));
  EXPECT_EQ(starts(1), std::vector<std::string>{startOf("ann@example.org")});
  fixture.openInspector(0, "E2");
  EXPECT_EQ(fixture.controlCount("inspector:0/Vesk Command Bar"), 1);
  fixture.closeInspector(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Outlook's own end leaves the controls in place and hushes the add-in first.
  EXPECT_EQ(addIn->OnBeginShutdown(nullptr), S_OK);
  fixture.openInspector(0, "E1");
  EXPECT_EQ(fixture.controlCount("inspector:0/menu/&Tools"), 1) << "no controls made after the shutdown began";
  EXPECT_EQ(addIn->OnDisconnection(WexleyAddIn::kDisconnectHostShutdown, nullptr), S_OK);
  EXPECT_FALSE(fixture.calls().contains("Quit"));
  fixture.addItem("Contacts", R"({"class": 40, "entryId": "N2", "mapi": {"Email1Address": "n2@example.org"}})");
  EXPECT_EQ(updatesOf("Contacts").size(), 1u) << "the sink went with the namespace";
  addIn->Release();

  // The next start finds the controls and makes no second ones.
  WexleyAddIn* const again = made();
  ASSERT_EQ(again->OnConnection(fixture.applicationDispatch(), 0, nullptr, nullptr), S_OK);
  EXPECT_NE(again->getExplorerButton(), nullptr);
  EXPECT_EQ(fixture.controlCount("explorer:0/Vesk Command Bar"), 1);
  EXPECT_EQ(fixture.controlCount("explorer:0/menu/&Tools"), 2);
  again->OnDisconnection(WexleyAddIn::kDisconnectHostShutdown, nullptr);
  again->Release();
  EXPECT_TRUE(asked.empty());
}

TEST_F(WexleyAddInTest, SwitchedOffItTakesItsControlsAwayAndAsksOutlookToQuit)
{
  WexleyAddIn* const addIn = made();
  addIn->OnConnection(fixture.applicationDispatch(), 0, nullptr, nullptr);
  fixture.openInspector(0, "E1");
  ASSERT_EQ(fixture.controlCount("inspector:0/Vesk Command Bar"), 1);
  fixture.closeInspector(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(addIn->OnDisconnection(1, nullptr), S_OK);
  EXPECT_EQ(fixture.controlCount("explorer:0/Vesk Command Bar"), -1);
  EXPECT_EQ(fixture.controlCount("explorer:0/menu/&Tools"), 1);
  EXPECT_EQ(fixture.controlCount("inspector:0/Vesk Command Bar"), -1);
  EXPECT_EQ(fixture.controlCount("inspector:0/menu/&Tools"), 0);
  EXPECT_TRUE(fixture.calls().contains("Quit"));
  addIn->Release();
  EXPECT_TRUE(asked.empty());
}

TEST_F(WexleyAddInTest, WithoutAContactsFolderNothingIsSetUpAndNothingShown)
{
  OutlookFixture bare(R"({"folders": [{"name": "Inbox"}], "explorers": [{"commandBars": [{"name": "Standard"}]}]})");
  WexleyAddIn* const addIn = made();
  EXPECT_EQ(addIn->OnConnection(bare.applicationDispatch(), 0, nullptr, nullptr), S_OK);
  EXPECT_EQ(bare.controlCount("explorer:0/Vesk Command Bar"), -1);
  EXPECT_EQ(addIn->getDigitalFileHandler(), nullptr);
  addIn->OnDisconnection(0, nullptr);
  addIn->Release();
  EXPECT_TRUE(asked.empty());
}

TEST_F(WexleyAddInTest, ADatabaseThatCannotBeOpenedIsToldOnceAndNothingIsHooked)
{
  LocalSmartManager::Destroy();
  std::string const failing = TestFolder::make("failing") + "/Marlobase2";
  TestFolder::writeFile(failing, "#!/bin/sh\nexit 1\n");
  ::chmod(failing.c_str(), 0700);
  ASSERT_TRUE(PReg::SetValue(kMarlobaseAppPath, failing.c_str(), false));
  LocalSmartManager::MoverrideDBpath = (TestFolder::make("db") + "/Marlobase2.cfg").c_str();
  WexleyCentre::MretryPauseMs = 0;
  WexleyAddIn* const addIn = made();
  EXPECT_EQ(addIn->OnConnection(fixture.applicationDispatch(), 0, nullptr, nullptr), S_OK);
  WexleyCentre::MretryPauseMs = 8000;
  EXPECT_EQ(asked, std::vector<std::string>{"On Startup Complete | The local Vesk database could not be opened."});
  EXPECT_EQ(fixture.controlCount("explorer:0/Vesk Command Bar"), -1);
  addIn->OnDisconnection(0, nullptr);
  addIn->Release();
}

} // namespace
