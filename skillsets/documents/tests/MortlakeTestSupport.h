#pragma once
// What the tests of the document manager skill set share: jo's office (outbox, dispatcher, the
// digital-file manager) against the stand-in post office, whose service also answers as the
// digital-file store; SANE's test backend as the only scanner; jo's workflow inbox and resource cache, whose account information and
// organisation the post office answers as the test sets them; and a main window with a File menu
// and a status bar that records the restart event.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"

#include "documents/transfer/NowCheckedOutDlg.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/SaneTestBackend.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <atomic>
#include <mutex>
#include <string>

// The program's main window as far as the skill set uses it.
class RecordingMainWindow : public QMainWindow
{
public:
  RecordingMainWindow()
  {
    menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    statusBar();
    resize(1100, 700);
  }
  bool event(QEvent* event) override
  {
    if (int(event->type()) == 1003)
      ++restarts;
    return QMainWindow::event(event);
  }
  int restarts = 0;
};

class MortlakeTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    SaneTestBackend::Configure();
    postOffice.on("getAccountInfo", [this](ServiceStandIn::Request const&) {
      ++accountFetches;
      std::lock_guard<std::mutex> guard(answerLock);
      return ServiceStandIn::Answer::text(accountAnswer);
    });
    postOffice.on("getResourceCache", [this](ServiceStandIn::Request const&) {
      std::lock_guard<std::mutex> guard(answerLock);
      return ServiceStandIn::Answer::text(organisationAnswer);
    });
    setAccount(AccountInfo::kAdmin, AccountInfo::kAccountTypePaying, 42);
    SkillSetManager::MagentDlg = &window;
  }

  void TearDown() override
  {
    SkillSetManager::MagentDlg = nullptr;
    NowCheckedOutDlg::Destroy();
    ResourceCache::DestroyPrimary();
    VedureraZeraruvInbox::Destroy();
    DispatchedOfficeTest::TearDown();
  }

  // The office with jo's inbox and resource cache.
  void startAccount()
  {
    startOffice(true);
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
    ResourceCache::InitializePrimary(session, "jo");
  }

  void setAccount(AccountInfo::ResourceType role, AccountInfo::AccountType type, uint8_t percent,
                  char const* firm = "firm-7")
  {
    std::string text = exportOf([&] {
      xcptref<AccountInfo> const info(new AccountInfo());
      xcptref<AccountInfo>::WriteAccess const write(info);
      write->setYourResourceType(role);
      write->setWfCtype(type);
      write->setPercentSystemUsage(percent);
      write->setServerVersion(7);
      write->setWfCid(firm);
      return xcptref<SmartObject>(info);
    });
    std::lock_guard<std::mutex> guard(answerLock);
    accountAnswer = text;
  }

  // An organisation of one department; jo manages it when managed.
  void setOrganisation(bool managed)
  {
    std::string text = exportOf([&] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject>::WriteAccess const write(root);
      xcptref<Contact> const jo(new Contact());
      modify(jo)->setMember("jo");
      write->setNode("Contacts~c1", jo);
      write->setValue("Your Departments~Tax", managed ? "c1" : "c9");
      write->setNode("Your Departments~Tax~Resources~c1", new SmartObject());
      return xcptref<SmartObject>(root);
    });
    std::lock_guard<std::mutex> guard(answerLock);
    organisationAnswer = text;
  }

  RecordingMainWindow window;
  std::mutex answerLock;
  std::string accountAnswer;
  std::string organisationAnswer = "200 OK";
  std::atomic<int> accountFetches{0};
};
