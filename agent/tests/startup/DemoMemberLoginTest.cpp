// The real program, in-process, against the demonstration service: a member whom the resource
// manager's Add a User made logs in at the first start, through the log-in box or from the command
// line, and is told, in the box the sign-up's answer shows, that the demonstration serves the member
// "demo" alone, instead of a window whose tabs wait for a service that never serves him.
#include "agent/tests/startup/InProcessRun.h"
#include "agent/tests/startup/StartupTestSupport.h"

#include "demoservice/DemoService.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/NewMemberDlg.h"
#include "skillsdk/PasswordDlg.h"
#include "skillsdk/ServiceAgreementDlg.h"
#include "tests/support/PlainConnection.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
char const kUnavailableBox[] = "QMessageBox: Trial Kit Temporarily Unavailable: The demonstration service serves the "
                               "member \"demo\" alone: the members that the resource manager makes belong to his firm, "
                               "but have no work of their own here. Log in as the member \"demo\".";

// The program's first start against the demonstration service, which knows the member "zoe"
// (password "pw") as the resource manager's Add a User makes one; the member agrees, logs in as zoe
// where the sign-up asks, and takes every box.
struct ZoesStart
{
  ZoesStart()
  {
    // The resource manager's Add a User, on the member's session.
    plainconnection::open(service.port());
    ServerComm manager(DemoService::kDemoMember, DemoService::MdemoPassword.c_str(), "none", "Tormix");
    manager.setSessionType(ServerComm::kFlashSession);
    XString const session = manager.retrieveAuthenticatedSessionID();
    EXPECT_EQ(plainconnection::get(std::string("/cgistub?page=flashSession&function=newPortfolio&accountName=zoe"
                                               "&password=pw&firstName=Zoe&lastName=Ng&fromVeskGuardian=TRUE&sessionID=") +
                                   session.getConst()),
              "200 OK");
    plainconnection::close();
    run.showBoxes();
  }

  // Runs the program with those arguments after the service's own; the dialogs shown (a box with its
  // title and text) are in shown.
  void start(std::vector<std::string> arguments)
  {
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      shown.push_back(dialog.metaObject()->className());
      saveScreenshot(dialog, "dialog-" + std::to_string(shown.size()));
      if (auto* const agreement = dynamic_cast<ServiceAgreementDlg*>(&dialog)) {
        agreement->mAgreePushButton->click();
      } else if (auto* const signUp = dynamic_cast<NewMemberDlg*>(&dialog)) {
        signUp->AlreadyMember->click();
        signUp->MemberName->setText(QStringLiteral("zoe"));
        signUp->Password->setText(QStringLiteral("pw"));
        signUp->CreateButton->click();
      } else if (auto* const login = dynamic_cast<PasswordDlg*>(&dialog)) {
        login->mPasswordEdit->setText(QStringLiteral("pw"));
        login->mOKbutton->click();
      } else if (auto* const box = qobject_cast<QMessageBox*>(&dialog)) {
        shown.back() += ": " + box->windowTitle().toStdString() + ": " + box->text().toStdString();
        box->accept();
      } else {
        dialog.reject();
      }
    });
    arguments.insert(arguments.begin(), {"-s", "127.0.0.1:" + std::to_string(service.port()), "--nossl"});
    int const ended = run.run(arguments);
    ModalQuestion::SetDialogAnswerer(nullptr);
    EXPECT_FALSE(run.looked) << "the program went on without a member it serves";
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
  }

  startup::ProgramFolder folder{false};
  DemoService service;
  InProcessRun run{folder.path()};
  std::vector<std::string> shown;
};
} // namespace

STARTUP_CASE(DemoMemberLoginTest, AMemberTheResourceManagerMadeIsToldWhomTheDemonstrationServes)
{
  ZoesStart zoe;
  zoe.start({});
  EXPECT_EQ(zoe.shown, (std::vector<std::string>{"ServiceAgreementDlg", "NewMemberDlg", kUnavailableBox}));
}

// The same member named on the command line without his password, which he types into the login
// box: the same box, and no main window.
STARTUP_CASE(DemoMemberLoginTest, AMemberTheDemonstrationDoesNotServeLoggingInThroughTheLoginBoxIsToldSoToo)
{
  ZoesStart zoe;
  zoe.start({"-m", "zoe"});
  EXPECT_EQ(zoe.shown, (std::vector<std::string>{"PasswordDlg", kUnavailableBox}));
}

// The same member given on the command line, with his password, as "scripts/run -m zoe -p ..."
// passes it: the same box, and no main window.
STARTUP_CASE(DemoMemberLoginTest, AMemberTheDemonstrationDoesNotServeGivenOnTheCommandLineIsToldSoToo)
{
  ZoesStart zoe;
  zoe.start({"-m", "zoe", "-p", "pw"});
  ASSERT_FALSE(zoe.shown.empty());
  EXPECT_EQ(zoe.shown.back(), kUnavailableBox);
  EXPECT_EQ(std::count(zoe.shown.begin(), zoe.shown.end(), "NewMemberDlg"), 0);
}
