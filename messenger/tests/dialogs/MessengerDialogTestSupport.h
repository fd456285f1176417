#pragma once
// What the tests of the messenger's dialogs share: the member "jo" remembered in the program's
// database, a stand-in post office on a Marlobase2 of its own with jo's outbox started against it,
// a browser that records the addresses it is given, and the dialogs run through the modal hook.
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "messenger/MsgrSettingsDlg.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "network/HTMLcontent.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "network/tests/FakePrograms.h"
#include "platform/nembry/IConnect.h"
#include "platform/odb/socket.h"
#include "platform/odb/tests/OdbServer.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/PostOfficeStandIn.h"
#include "tests/support/TestFolder.h"

#include <QDialog>

#include <functional>
#include <string>

// The desktop's opener and MIME query as scripts first on the PATH while the object lives: xdg-open
// writes the path it is given into `opened`, and every file reads as text opened by an editor.
class FakeDesktop
{
public:
  FakeDesktop() : folder(TestFolder::make("desktop")), opened(folder + "/opened"), first(folder)
  {
    writeFakeProgram(folder, "xdg-open", "printf '%s' \"$1\" > '" + opened.path + "'\n");
    writeFakeProgram(folder, "xdg-mime",
                     "case \"$2\" in filetype) echo text/plain;; default) echo editor.desktop;; esac\n");
  }

  std::string folder;
  NamedPipe opened;

private:
  PathPrefix first;
};

class MessengerDialogTest : public MemberStateTest
{
protected:
  MessengerDialogTest() : postOffice(postOfficeServer.configPath()) {}

  void SetUp() override
  {
    MemberStateTest::SetUp();
    socket_t::connect_delay_unit_ms = 0;
    SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(postOffice.address().c_str());
    IConnect::Msource = IConnect::kAlwaysConnected;
    postOffice.addMember("jo", "s3cret");
    MakeMember(session, "jo");
    savedOpener = HTMLcontent::MbrowserOpener;
  }

  void TearDown() override
  {
    Outbox::Destroy();
    HTMLcontent::MbrowserOpener = savedOpener;
    IConnect::Msource = IConnect::kSystemState;
    ServerComm::ShutdownKeepAliveConnection();
    ServerComm::SetProxy("", false);
    ServerComm::MremoteServerPort = "";
    SSLswitch::SwitchOn();
    MemberStateTest::TearDown();
  }

  // The messenger option at these branches below jo's options path.
  static SmartPath option(char const* branch, char const* name = nullptr)
  {
    return MsgrSettingsDlg::GetOptionPath("jo", branch, name);
  }

  // Runs the dialog through the modal hook: act works it (and presses its buttons) after its
  // screenshot is saved.
  static int run(QDialog& dialog, char const* shot, std::function<void()> const& act)
  {
    ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
      if (&shown != &dialog)
        return;
      saveScreenshot(dialog, shot);
      act();
    });
    int const result = ModalQuestion::Run(&dialog);
    ModalQuestion::SetDialogAnswerer(nullptr);
    return result;
  }

  // A browser that writes the address it was given into the returned pipe.
  NamedPipe& recordBrowser()
  {
    std::string const folder = TestFolder::make("browser");
    opened = std::make_unique<NamedPipe>(folder + "/opened");
    HTMLcontent::MbrowserOpener =
      writeFakeProgram(folder, "opener", "printf '%s' \"$1\" > '" + opened->path + "'\n").c_str();
    return *opened;
  }

  OdbServer postOfficeServer;
  PostOfficeStandIn postOffice;
  std::unique_ptr<NamedPipe> opened;
  XString savedOpener;
};
