#pragma once
// What the tests of the pages and dialogs that reach the contact centre share: the member "jo" (with
// his password) on a private Marlobase2 made the program's database, the service stand-in's contact
// centre on 127.0.0.1 knowing jo and the contacts 101 and 202, the member's contact data, and the
// boxes and dialogs answered through the modal hook.
#include "assistants/collaboration/tests/SharedPagesTestSupport.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "platform/modal/ModalQuestion.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/PTime.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ContactCentrePagesTest : public ServerSessionTest
{
protected:
  ContactCentrePagesTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    ProgramDatabase::use(&session);
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back(question.caption.toStdString() + " " + question.text.toStdString());
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    putContact("c-jo", "Jo", "Smith", "jo");
    putContact("101", "Ann", "Archer", "ann");
    putContact("202", "Ben", "Cole", "");
    RuzizorEdezivu::InitializePrimary(session, "jo");
  }

  void TearDown() override
  {
    RuzizorEdezivu::Destroy();
    PTime::ClearClockOverride();
    ModalQuestion::SetAnswerer(nullptr);
    ModalQuestion::SetDialogAnswerer(nullptr);
    ProgramDatabase::use(nullptr);
    ServerSessionTest::TearDown();
  }

  // A contact reachable at its work address; a member's contact is known by his member name.
  void putContact(char const* id, char const* first, char const* last, char const* member)
  {
    xcptref<Contact> const contact = sampleContact(id);
    modify(contact)->setFirstName(first);
    modify(contact)->setLastName(last);
    modify(contact)->setMember(member);
    centre.putContact(id, exported(xcptref<SmartObject>(contact)));
    if (*member)
      centre.setContactID(member, id);
  }

  // What the contact selector hands over: one summary per chosen contact.
  xcptref<SmartObject> chosen(std::vector<char const*> const& ids) { return sampleSelection(ids); }

  PluginPicturesServed pictures;
  ServiceStandIn service;
  ContactCentreStandIn centre{service};
  std::vector<std::string> asked;
};
