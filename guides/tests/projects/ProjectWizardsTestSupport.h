#pragma once
// What the tests of the guided dialogs that start or share projects share: the project windows'
// fixture (jo's office online against the stand-in post office, which also answers as the
// digital-file store, the contact centre and the workflow centre, and jo's workflow inbox), jo's
// contact data with Ann Smith and Bob Smithers (with e-mail addresses) and Dee Smithson (without),
// jo's resource cache (the department Tax of jo, c1, and Kim Lee, c2), the modal questions answered
// and recorded, the copies of the service's new-project folder answered, a clock set to 3 June 2024 10:20 local time, and the helpers of
// WizardTestSupport.h.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "guides/tests/WizardTestSupport.h"

#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "tests/support/ResourceCentreStandIn.h"
#include "utility/PTime.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/ResourceCache.h"

#include <QDateTime>

#include <memory>

#include <string>
#include <vector>

class ProjectWizardsTest : public TemplatesTest
{
protected:
  void SetUp() override
  {
    TemplatesTest::SetUp();
    PTime::SetClockOverride(QDateTime(QDate(2024, 6, 3), QTime(10, 20)).toSecsSinceEpoch());
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      boxes.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    putContact("101", "Ann", "Smith", true);
    putContact("202", "Bob", "Smithers", true);
    putContact("404", "Dee", "Smithson", false);
    fillResourceCache();
    // The service copies the folder every new project starts from.
    postOffice.service().on(DigitalFileStandIn::kExpert, "copyDigitalItem", [](ServiceStandIn::Request const& request) {
      return ServiceStandIn::Answer::text("200 OK\n" + request.param("destPath"));
    });
    RuzizorEdezivu::InitializePrimary(session, "jo");
    RuzizorEdezivu::Get().invalidateContactQueries();
    ASSERT_TRUE(
      runEventsUntil([] { return !RuzizorEdezivu::Get().getContactQueries().isNull() && wizardtest::outboxEmpty(); }));
  }

  void TearDown() override
  {
    ModalQuestion::SetAnswerer(nullptr);
    if (RuzizorEdezivu::IsInitialized())
      RuzizorEdezivu::Destroy();
    if (ResourceCache::IsInitialized())
      ResourceCache::DestroyPrimary();
    PTime::ClearClockOverride();
    TemplatesTest::TearDown();
  }

  void putContact(char const* id, char const* first, char const* last, bool withEmail)
  {
    contacts.putContact(id, exportOf([&] {
                          xcptref<Contact> const contact = sampleContact(id);
                          modify(contact)->setFirstName(first);
                          modify(contact)->setLastName(last);
                          if (!withEmail)
                            for (char const* key : {Contact::kHomeEmail, Contact::kWorkEmail})
                              modify(contact)->setValue(key, "");
                          return xcptref<SmartObject>(contact);
                        }));
  }

  void fillResourceCache()
  {
    std::string const office = exportOf([] {
      xcptref<SmartObject> const root(new SmartObject());
      modify(root)->setNode("Contacts~c1", ResourceCentreTrees::contact("Jo", "Member", "jo"));
      modify(root)->setNode("Contacts~c2", ResourceCentreTrees::contact("Kim", "Lee", "kim"));
      modify(root)->setValue("Your Departments~Tax", "c1");
      modify(root)->setValue("Your Departments~Tax~Resources~c1", "");
      modify(root)->setValue("Your Departments~Tax~Resources~c2", "");
      return root;
    });
    postOffice.on("getResourceCache",
                  [office](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(office); });
    ResourceCache::InitializePrimary(session, "jo");
    DeliverToJo(postOffice, xcptref<Message>(new GetResourcesMessage()), "jo");
    ASSERT_TRUE(runEventsUntil([] { return ResourceCache::Get().hasData(); }));
  }

  bool search(ContactsPanel& panel, char const* text, size_t rows)
  {
    return wizardtest::search(panel, text, rows, &DispatchedOfficeTest::runEventsUntil);
  }

  // A new wizard shown, the contacts "Smith..." listed in its contact list; that list.
  template <class Wizard>
  ContactsPanel* open(std::unique_ptr<Wizard>& wizard)
  {
    wizard = std::make_unique<Wizard>();
    wizard->show();
    ContactsPanel* const panel = wizard->template findChild<ContactsPanel*>();
    EXPECT_TRUE(panel && search(*panel, "Smith", 3));
    return panel;
  }

  // The outbox keeps what is queued from now on.
  static void holdOutbox() { Outbox::Get().setInternetConnection(false); }

  std::vector<xcptref<SmartObject>> queued() { return wizardtest::queued(session); }

  std::vector<std::string> takeBoxes()
  {
    std::vector<std::string> taken;
    taken.swap(boxes);
    return taken;
  }

  std::vector<std::string> boxes;
};
