#pragma once
// What the tests of the "Document Search" window and the workflow settings dialog share: jo's
// dispatcher, outbox and workflow inbox online to the post office's stand-in service, on which the
// stand-in workflow centre and digital-file store answer; the account record the inbox fetches;
// a skill-set manager that records the messages handed to it (where item links go); and the
// questions asked, through InboxWindowsTest.
#include "workflow/inbox/tests/InboxWindowsTestSupport.h"
#include "workflow/requests/tests/HeldAnswer.h"

#include "objects/model/SmartData.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "workflowdata/client/AccountInfo.h"

#include <QApplication>
#include <QDialog>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Keeps the text of every message the skill-set manager is handed.
class MessageRecorder : public XObject
{
public:
  void handled(void const* message)
  {
    std::lock_guard<std::mutex> guard(lock);
    messages.push_back(message ? static_cast<char const*>(message) : "");
  }
  std::vector<std::string> taken()
  {
    std::lock_guard<std::mutex> guard(lock);
    return messages;
  }

private:
  std::mutex lock;
  std::vector<std::string> messages;
};

class RequestWindowsTest : public InboxWindowsTest
{
protected:
  void SetUp() override
  {
    InboxWindowsTest::SetUp();
    postOffice.on("getAccountInfo", [this](ServiceStandIn::Request const&) {
      std::lock_guard<std::mutex> guard(accountLock);
      return ServiceStandIn::Answer::text(accountAnswer);
    });
    manager = std::make_unique<SkillSetManager>();
    SkillSet::Mmanager = manager.get();
    SkillSetManager::MmessageCBs.add(&recorder, static_cast<CallBack::Method>(&MessageRecorder::handled), nullptr);
  }

  void TearDown() override
  {
    held.release();
    deleteTopLevelWindows<QDialog>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SkillSetManager::MmessageCBs.removeFor(&recorder);
    SkillSet::Mmanager = nullptr;
    manager.reset();
    Outbox::Destroy();
    InboxWindowsTest::TearDown();
  }

  // The inbox fetches an account record in which jo has that role.
  bool storeAccount(AccountInfo::ResourceType role)
  {
    std::string const text = exportOf([role] {
      xcptref<AccountInfo> const info(new AccountInfo());
      modify(info)->setYourResourceType(role);
      modify(info)->setWfCid("V1");
      return xcptref<SmartObject>(info);
    });
    {
      std::lock_guard<std::mutex> guard(accountLock);
      accountAnswer = text;
    }
    inbox().invalidateAccountInfo();
    return runEventsUntil([role] {
      xcptref<AccountInfo> const info = inbox().getAccountInfo();
      return info && info->isAdmin() == (role == AccountInfo::kAdmin);
    });
  }

  // Waits until the worker has handled everything queued.
  static bool waitForEmptyOutbox()
  {
    return runEventsUntil([] { return Outbox::Get().getOutboxRef()->getNumChildren() == 0; });
  }

  // The questions asked since the last call.
  std::vector<std::string> takeAsked()
  {
    std::vector<std::string> taken;
    taken.swap(asked);
    return taken;
  }

  // The type and value of one of jo's workflow options as stored: "Uint32 1"; "" when none is.
  std::string storedOption(char const* key, char const* branch)
  {
    SmartData value;
    session.get(VedureraZeraruv::GetOptionPath("jo", key, branch), value);
    std::string const type = value.getTypeAsString();
    if (type == "Boolean")
      return type + (value.getBoolean() ? " true" : " false");
    if (type.rfind("Uint", 0) == 0)
      return type + " " + std::to_string(value.getUint64());
    return "";
  }

  WorkflowCentreStandIn centre{postOfficeServer.configPath(), postOffice.service()};
  DigitalFileStandIn files{postOffice.service()};
  MessageRecorder recorder;
  std::unique_ptr<SkillSetManager> manager;
  HeldAnswer held;

private:
  std::mutex accountLock;
  std::string accountAnswer;
};
