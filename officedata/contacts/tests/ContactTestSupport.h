#pragma once
// What the contact data's tests share: a session on a fresh Marlobase2 of the test's own, the
// export text of a branch, and contacts built for the tests.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ContactDatabaseTest : public ::testing::Test
{
protected:
  void SetUp() override { session.connect(server.configPath().c_str(), false, nullptr); }

  OdbServer server;
  SmartManager session;
};

inline std::string exported(xcptref<SmartObject> const& obj)
{
  XString text;
  obj->exportTo(text);
  return text.getConst();
}

// A new branch, linked nowhere, read from export text and named as the text names it.
inline xcptref<SmartObject> imported(std::string const& text)
{
  SmartManager reader;
  XString name;
  xcptref<SmartObject> const back = reader.importFrom(XString(text.c_str()), &name, nullptr);
  if (back && !name.isEmpty())
    modify(back)->setName(name);
  return back;
}

inline std::vector<std::string> childNamesOf(xcptref<SmartObject> const& obj)
{
  XStringList list;
  obj->getChildNames(list);
  std::vector<std::string> names;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}

// A contact named id with names, e-mail addresses, a member name and both records filled in.
inline xcptref<Contact> sampleContact(char const* id)
{
  xcptref<Contact> const contact(new Contact());
  xcptref<Contact>::WriteAccess const c(contact);
  c->setName(id);
  c->setFirstName("Ann");
  c->setLastName("Smith");
  c->setValue(Contact::kNickname, "Annie");
  c->setMember("asmith");
  c->setValue(Contact::kHomeEmail, "ann@home.example");
  c->setValue(Contact::kWorkEmail, "ann@work.example");
  c->setValue(Contact::kPreferredEmail, uint8_t(Contact::kPreferWorkEmail));
  c->setValue(Contact::kContactMedium, uint8_t(Contact::kContactByPreferredEmail));
  c->setValue(Contact::kWorkPhoneNumber, "555-0100");
  c->setValue(Contact::kWorkPhoneExt, "12");
  c->setValue(Contact::kClientID, "K-7");
  xcptref<Home> const home = c->getHome();
  modify(home)->setAddress("1 Elm St", nullptr);
  modify(home)->setValue(Home::kPhoneNumber, "555-0199");
  modify(home)->setTimeZone(PTime::kEastern);
  xcptref<Office> const office = c->getOffice();
  modify(office)->setAddress("9 Main St", "Suite 4");
  modify(office)->setValue(Address::kCity, "Springfield");
  modify(office)->setValue(Address::kState, "IL");
  modify(office)->setValue(Address::kZip, "62701");
  modify(office)->setValue(Office::kCompanyName, "Smith & Co");
  return contact;
}

// What the contact selector hands over: one summary of a sample contact per identifier.
inline xcptref<SmartObject> sampleSelection(std::vector<char const*> const& ids)
{
  xcptref<SmartObject> const selection(new SmartObject());
  for (char const* id : ids)
    ContactSummary::CreateSummaryFor(xcptref<SmartObject>(sampleContact(id)), &selection);
  return selection;
}
