#pragma once
// What the tests of the contact lists share: the test's own database made the program's, a stand-in
// post office and contact centre on one stand-in service, the member jo with his outbox and contact
// data, an agent window whose status bar shows the status notes, the modal questions answered and
// recorded, and waits that let the GUI thread's events run.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/odb/tests/OdbServer.h"
#include "session/Dispatcher.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/PostOfficeStandIn.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class ContactListTest : public ServerSessionTest
{
protected:
  ContactListTest() : postOffice(postOfficeServer.configPath()) { ensureWidgetApplication(); }

  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(postOffice.address().c_str());
    postOffice.addMember("jo", "s3cret");
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
    ProgramDatabase::use(&session);
    agent = std::make_unique<QMainWindow>();
    agent->statusBar();
    SkillSetManager::MagentDlg = agent.get();
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    putContact("101", "Ann", "Smith");
    putContact("202", "Bob", "Smithers");
    putContact("303", "Cy", "Jones");
    Outbox::InitializePrimary(session, "jo", "s3cret");
    Outbox::Get().setInternetConnection(true);
    RuzizorEdezivu::InitializePrimary(session, "jo");
  }

  void TearDown() override
  {
    Outbox::Destroy();
    RuzizorEdezivu::Destroy();
    Dispatcher::Destroy();
    SkillSetManager::MagentDlg = nullptr;
    agent.reset();
    ModalQuestion::SetAnswerer(nullptr);
    ProgramDatabase::use(nullptr);
    ServerSessionTest::TearDown();
  }

  void putContact(char const* id, char const* first, char const* last)
  {
    xcptref<Contact> const contact = sampleContact(id);
    modify(contact)->setFirstName(first);
    modify(contact)->setLastName(last);
    centre.putContact(id, exported(xcptref<SmartObject>(contact)));
  }

  // Lets the GUI thread's events run until done holds, at most a minute (the worker shares a
  // crowded machine); whether it did.
  static bool eventually(std::function<bool()> const& done)
  {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QApplication::processEvents();
    return true;
  }

  static bool outboxIsEmpty()
  {
    XStringList names;
    Outbox::Get().getOutboxRef()->getChildNames(names);
    return names.isEmpty();
  }

  // Fetches the contact queries and waits until they are stored.
  void fetchQueries()
  {
    RuzizorEdezivu::Get().invalidateContactQueries();
    ASSERT_TRUE(eventually([] { return !RuzizorEdezivu::Get().getContactQueries().isNull() && outboxIsEmpty(); }));
  }

  // jo's dispatcher, connected to the post office.
  void connect()
  {
    Dispatcher::InitializePrimary(session, "jo", "s3cret");
    Dispatcher::Get().setInternetConnection(true);
    ASSERT_TRUE(eventually([] { return Dispatcher::Get().isConnected(); }));
  }

  std::string statusNote() const { return agent->statusBar()->currentMessage().toStdString(); }

  OdbServer postOfficeServer;
  PostOfficeStandIn postOffice;
  ContactCentreStandIn centre{postOffice.service()};
  std::unique_ptr<QMainWindow> agent;
  std::vector<std::string> asked;
};
