// The real program, in-process, against the demonstration service: a member whom the resource
// manager's Add a User made logs in at the first start and is told, in the box the sign-up's answer
// shows, that the demonstration serves the member "demo" alone, instead of a window whose tabs wait
// for a service that never serves him.
#include "agent/tests/startup/InProcessRun.h"
#include "agent/tests/startup/StartupTestSupport.h"

#include "demoservice/DemoService.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/NewMemberDlg.h"
#include "skillsdk/ServiceAgreementDlg.h"
#include "tests/support/PlainConnection.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

STARTUP_CASE(DemoMemberLoginTest, AMemberTheResourceManagerMadeIsToldWhomTheDemonstrationServes)
{
  startup::ProgramFolder folder(false);
  DemoService service;
  // The resource manager's Add a User, on the member's session.
  plainconnection::open(service.port());
  ServerComm manager(DemoService::kDemoMember, DemoService::MdemoPassword.c_str(), "none", "Tormix");
  manager.setSessionType(ServerComm::kFlashSession);
  XString const session = manager.retrieveAuthenticatedSessionID();
  EXPECT_EQ(plainconnection::get(std::string("/cgistub?page=flashSession&function=newPortfolio&accountName=zoe&password=pw"
                                             "&firstName=Zoe&lastName=Ng&fromVeskGuardian=TRUE&sessionID=") +
                                 session.getConst()),
            "200 OK");
  plainconnection::close();

  InProcessRun run(folder.path());
  run.showBoxes();
  std::vector<std::string> shown;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    shown.push_back(dialog.metaObject()->className());
    saveScreenshot(dialog, "dialog-" + std::to_string(shown.size()));
    if (auto* const agreement = dynamic_cast<ServiceAgreementDlg*>(&dialog)) {
      agreement->mAgreePushButton->click();
    } else if (auto* const signUp = dynamic_cast<NewMemberDlg*>(&dialog)) {
      signUp->AlreadyMember->click();
      signUp->MemberName->setText(QStringLiteral("zoe"));
      signUp->Password->setText(QStringLiteral("pw"));
      signUp->CreateButton->click();
    } else if (auto* const box = qobject_cast<QMessageBox*>(&dialog)) {
      shown.back() += ": " + box->windowTitle().toStdString() + ": " + box->text().toStdString();
      box->accept();
    } else {
      dialog.reject();
    }
  });

  int const ended = run.run({"-s", "127.0.0.1:" + std::to_string(service.port()), "--nossl"});
  ModalQuestion::SetDialogAnswerer(nullptr);
  ASSERT_EQ(shown.size(), 3u) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(shown[0], "ServiceAgreementDlg");
  EXPECT_EQ(shown[1], "NewMemberDlg");
  EXPECT_EQ(shown[2], "QMessageBox: Trial Kit Temporarily Unavailable: The demonstration service serves the member "
                      "\"demo\" alone: the members that the resource manager makes belong to his firm, but have no "
                      "work of their own here. Log in as the member \"demo\".");
  EXPECT_FALSE(run.looked) << "the program went on without a member it serves";
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}
