#pragma once
// What the tests of the windows that hear the dispatcher share: the member jo (password
// "s3cret") on the program's database, jo's outbox online and jo's dispatcher against the
// stand-in post office, whose service also answers as the digital-file store; the modal questions
// answered in the user's place, and a wait that lets the GUI thread's events run.
#include "documents/transfer/QtDigitalDirCache.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DFileManager.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "session/tests/PostOfficeTestSupport.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>

#include <functional>
#include <string>
#include <vector>

// A window's cache, unregistered before it goes, as a window does.
class WindowCache : public QtDigitalDirCache
{
public:
  using QtDigitalDirCache::QtDigitalDirCache;
  ~WindowCache() override
  {
    if (DFileManager::IsInitialized())
      DFileManager::Get().removeCache(this);
  }
};

class DispatchedOfficeTest : public PostOfficeTest
{
protected:
  DispatchedOfficeTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    PostOfficeTest::SetUp();
    ProgramDatabase::use(&session);
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    // The dispatcher asks on its session, which the post office serves.
    for (char const* function : DigitalFileStandIn::kDispatcherFunctions)
      postOffice.on(function, store.handler());
  }

  void TearDown() override
  {
    DFileManager::Destroy();
    Dispatcher::Destroy();
    Outbox::Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ModalQuestion::SetAnswerer(nullptr);
    ModalQuestion::SetDialogAnswerer(nullptr);
    ProgramDatabase::use(nullptr);
    PostOfficeTest::TearDown();
  }

  // jo's outbox online, jo's dispatcher, and with manager the digital-file manager.
  void startOffice(bool manager)
  {
    Outbox::InitializePrimary(session, "jo", "s3cret");
    Outbox::Get().setInternetConnection(true);
    startDispatcher();
    if (manager)
      DFileManager::InitializePrimary(session, "jo", "s3cret");
  }

  static bool runEventsUntil(std::function<bool()> const& done) { return RunEventsUntil(done); }

  // Has the post office deliver a plain message to jo and waits for it: everything delivered
  // before has been handled by then.
  bool sync()
  {
    std::string const subject = "sync" + std::to_string(++syncs);
    postOffice.queue("jo", messageExport(subject.c_str()));
    return runEventsUntil([&] {
      for (std::string const& each : Deliveries::subjects())
        if (each == subject)
          return true;
      return false;
    });
  }

  // The export of a new object made by make, in a transaction of its own.
  std::string exportOf(std::function<xcptref<SmartObject>()> const& make)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const root = make();
    XString text;
    root->exportTo(text);
    modify(root)->shatter();
    return text.getConst();
  }

  // The export of a bare contact of that identifier, as the contact centre's stand-in serves it.
  std::string namedContactExport(char const* id)
  {
    return exportOf([id] {
      xcptref<Contact> const contact(new Contact());
      modify(contact)->setName(id);
      return xcptref<SmartObject>(contact);
    });
  }

  DigitalFileStandIn store{postOffice.service()};
  std::vector<AskedQuestion> asked;
  int syncs = 0;
};
