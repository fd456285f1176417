#pragma once
// What the guided dialogs' tests share: the contact lists' fixture (member jo, his outbox, the
// stand-in contact centre with Ann Smith, Bob Smithers and Cy Jones, all with e-mail addresses,
// and Dee Smithson without one), the outbox held offline so that what a wizard queues stays in the
// outbox folder to be read back, and the helpers of WizardTestSupport.h.
#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "guides/tests/WizardTestSupport.h"

#include <string>
#include <vector>

class GuidesTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    xcptref<Contact> const contact = sampleContact("404");
    modify(contact)->setFirstName("Dee");
    modify(contact)->setLastName("Smithson");
    for (char const* key : {Contact::kHomeEmail, Contact::kWorkEmail})
      modify(contact)->setValue(key, "");
    centre.putContact("404", exported(xcptref<SmartObject>(contact)));
    fetchQueries();
  }

  void search(ContactsPanel& panel, char const* text, size_t rows)
  {
    ASSERT_TRUE(wizardtest::search(panel, text, rows, &ContactListTest::eventually));
  }

  // The outbox keeps what is queued from now on.
  static void holdOutbox() { Outbox::Get().setInternetConnection(false); }

  std::vector<xcptref<SmartObject>> queued() { return wizardtest::queued(session); }

  std::vector<std::string> takeAsked()
  {
    std::vector<std::string> taken;
    taken.swap(asked);
    return taken;
  }
};
