// The add-contact and add-user dialogs against the stand-in contact centre and jo's real outbox:
// the "Invalid fields" box, add mode with its one announcement per OK, the contact reused after a
// failed send, edit mode changing the contact in place, and the user's installation operation
// built from its parts for the skill sets loaded from a test tree.
#include "contacts/AddNewContact.h"
#include "contacts/AddNewResource.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "officedata/contacts/ContactOperation.h"
#include "skillsdk/OperationRequestMessage.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/TestFolder.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

// Fills the whole form without pressing OK. The texts are decoded as UTF-8, so accented names in
// the tests reach the widgets whole.
void fill(AddNewContact& dialog, char const* first, char const* last, bool home, char const* email)
{
  dialog.mFirstNameLineEdit->setText(QString::fromUtf8(first));
  dialog.mLastNameLineEdit->setText(QString::fromUtf8(last));
  (home ? dialog.mHomeRadioButton : dialog.mWorkRadioButton)->setChecked(true);
  dialog.mEmailLineEdit->setText(QString::fromUtf8(email));
}

// Collects the texts of the boxes that are still children of the dialog, and checks caption, icon
// and modality of each on the way. A later OK does not remove earlier boxes, so the result grows
// with every refusal.
std::vector<std::string> invalidFieldBoxes(AddNewContact& dialog)
{
  std::vector<std::string> texts;
  for (QMessageBox* box : dialog.findChildren<QMessageBox*>()) {
    EXPECT_EQ(box->windowTitle(), "Invalid fields");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_FALSE(box->isModal());
    texts.push_back(box->text().toStdString());
  }
  return texts;
}

// Reads one value out of exported text. Two different markers, one for a missing value and one for
// text that gives no object, let a failed comparison show which of the two happened.
std::string valueOf(std::string const& exportText, char const* key)
{
  xcptref<SmartObject> const object = imported(exportText);
  return object ? object->getXString(key, "<none>").getConst() : "<no object>";
}

} // namespace

class AddNewContactTest : public ContactListTest
{
protected:
  // Records what contactEntered hands out while it runs.
  void listen(AddNewContact& dialog)
  {
    // There is no receiver object, so the connection lasts as long as the dialog. The lambda
    // writes to the fixture, which outlives the dialogs made in a test body.
    QObject::connect(&dialog, &AddNewContact::contactEntered, [this](SmartRef const& contact) {
      XString name;
      contact->getName(name);
      // An entry reads name, first child, number of children: "NewContact:c1001/1" is an object
      // NewContact with the single child c1001.
      announced.push_back(std::string(name) + ":" + childNamesOf(contact).at(0) + "/" +
                          std::to_string(contact->getNumChildren()));
      // Holding the reference keeps the announced object alive after the signal, so a test can
      // look at what is left in it.
      lastAnnouncement = contact;
    });
  }

  std::vector<std::string> announced;
  SmartRef lastAnnouncement;
};

TEST_F(AddNewContactTest, EachRefusedOkOpensABoxListingEveryFaultAndSendsNothing)
{
  xcptref<Contact> none;
  // An empty reference together with true starts add mode; the dialog makes the contact itself.
  AddNewContact dialog(none, true);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Add Contact");
  // An exclusive group does not let its checked button be cleared, so exclusivity is lifted for a
  // moment to reach the state with neither radio button set.
  dialog.buttonGroup2Buttons->setExclusive(false);
  dialog.mWorkRadioButton->setChecked(false);
  dialog.mOKButton->click();
  // One box carries all four faults, a line for each. The address field is empty, so nothing
  // follows the last colon.
  EXPECT_EQ(invalidFieldBoxes(dialog), std::vector<std::string>{"First Name cannot be blank.\nLast Name cannot be "
                                                                "blank.\nHome or work email radio button is not "
                                                                "selected.\nEmail Address is invalid: "});
  dialog.buttonGroup2Buttons->setExclusive(true);
  // The first address has no dot after the @, the second has no @ at all. Each refusal adds a box
  // to the one already open, which makes three, and the last box names the second address.
  for (char const* refused : {"ann@example", "ann.example.com"}) {
    fill(dialog, "Ann", "Lee", false, refused);
    dialog.mOKButton->click();
  }
  EXPECT_EQ(invalidFieldBoxes(dialog).size(), 3u);
  EXPECT_EQ(invalidFieldBoxes(dialog).back(), "Email Address is invalid: ann.example.com");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(centre.requestsFor("addContact").empty());
  saveScreenshot(*dialog.findChildren<QMessageBox*>().front(), "invalid-fields");
}

TEST_F(AddNewContactTest, AddModeSendsTheUtf8NamesAndAnnouncesTheNewContactOnce)
{
  xcptref<Contact> none;
  AddNewContact dialog(none, true);
  listen(dialog);
  fill(dialog, "Zoë", "Brontë", true, "zoe@home.example");
  dialog.show();
  saveScreenshot(dialog, "add");
  dialog.mOKButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  // The centre starts with three contacts, so four means that exactly one was added; it received
  // the identifier c1001.
  ASSERT_EQ(centre.contactIDs().size(), 4u);
  std::string const stored = centre.contact("c1001");
  EXPECT_EQ(valueOf(stored, Contact::kFirstName), "Zoë");
  EXPECT_EQ(valueOf(stored, Contact::kLastName), "Brontë");
  EXPECT_EQ(valueOf(stored, Contact::kHomeEmail), "zoe@home.example");
  // With the home button chosen the address goes only to the home field, and the preference below
  // follows the same choice.
  EXPECT_EQ(valueOf(stored, Contact::kWorkEmail), "");
  EXPECT_EQ(dialog.mContact->getUint8(Contact::kPreferredEmail, 0), Contact::kPreferHomeEmail);
  EXPECT_EQ(dialog.mContact->getUint8(Contact::kContactMedium, 0), Contact::kContactByPreferredEmail);
  // The dialog's own contact has taken over the identifier that the centre assigned.
  XString id;
  dialog.mContact->getName(id);
  EXPECT_EQ(std::string(id), "c1001");
  // While the signal ran, the announced object held the new contact as its one child; afterwards
  // it is empty, as the next check shows. A receiver therefore has to take the contact while it
  // handles the signal.
  EXPECT_EQ(announced, std::vector<std::string>{"NewContact:c1001/1"});
  EXPECT_EQ(lastAnnouncement->getNumChildren(), 0u);
  EXPECT_TRUE(asked.empty());
}

TEST_F(AddNewContactTest, ASecondOkAfterAFailedSendSendsTheSameContactAgain)
{
  // Captured by reference in the answer below, which is why it lives for the whole test. The first
  // call returns an error text that ends up in the error box, the second accepts the contact as
  // c7.
  int calls = 0;
  centre.answer("addContact", [&calls](Request const&) {
    return Answer::text(++calls == 1 ? "The contact centre is closed." : "200 OK~~~~c7~~c7~~");
  });
  xcptref<Contact> none;
  AddNewContact dialog(none, true);
  listen(dialog);
  fill(dialog, "Ann", "Lee", false, "ann@work.example");
  dialog.mOKButton->click();
  EXPECT_EQ(asked, std::vector<std::string>{"Error: The contact centre is closed."});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(announced.empty());
  // The handle is compared and not the content: the second OK must reuse the very object made by
  // the first, not build an equal one.
  object_handle* const first = dialog.mContact.getHandle();
  dialog.mEmailLineEdit->setText("lee@work.example");
  dialog.mOKButton->click();
  EXPECT_EQ(dialog.mContact.getHandle(), first);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  auto const sent = centre.requestsFor("addContact");
  ASSERT_EQ(sent.size(), 2u);
  // The address edited between the two clicks is in the second request, so each OK reads the form
  // again. The failed attempt announced nothing, which leaves a single announcement.
  EXPECT_EQ(valueOf(sent[1].body, Contact::kWorkEmail), "lee@work.example");
  EXPECT_EQ(announced, std::vector<std::string>{"NewContact:c7/1"});
}

TEST_F(AddNewContactTest, EditModeChangesTheContactInPlaceAndAnnouncesNothing)
{
  // Contact 101 with only a home address and no preference.
  xcptref<Contact> given = imported(centre.contact("101"));
  modify(given)->setValue(Contact::kWorkEmail, "");
  // The cast hands the constant over as a byte, the type in which the tests read the preference
  // back with getUint8.
  modify(given)->setValue(Contact::kPreferredEmail, uint8_t(Contact::kPreferNoEmail));
  AddNewContact dialog(given, false);
  listen(dialog);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Edit Contact");
  EXPECT_EQ(dialog.mFirstNameLineEdit->text(), "Ann");
  EXPECT_FALSE(dialog.mFirstNameLineEdit->isEnabled());
  EXPECT_FALSE(dialog.mLastNameLineEdit->isEnabled());
  // With no work address and no preference, the form shows the home address but has Work checked.
  // OK takes both as they stand, which is why the home address is found in the work field
  // afterwards and the preference has moved to work.
  EXPECT_EQ(dialog.mEmailLineEdit->text(), "ann@home.example");
  EXPECT_TRUE(dialog.mWorkRadioButton->isChecked());
  saveScreenshot(dialog, "edit");
  dialog.mOKButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(centre.requestsFor("addContact").empty());
  // One change request, no add request and still three contacts: the stored contact was replaced,
  // not doubled.
  ASSERT_EQ(centre.requestsFor("changeContact").size(), 1u);
  EXPECT_EQ(centre.contactIDs().size(), 3u);
  std::string const stored = centre.contact("101");
  EXPECT_EQ(valueOf(stored, Contact::kWorkEmail), "ann@home.example");
  // Exported text gives this value as its number followed by the constant's name, so the
  // comparison needs both.
  EXPECT_EQ(valueOf(stored, Contact::kPreferredEmail), "3 (kPreferWorkEmail)");
  XString id;
  dialog.mContact->getName(id);
  EXPECT_EQ(std::string(id), "101");
  EXPECT_TRUE(announced.empty());
}

TEST_F(AddNewContactTest, CancelAndTheRejectEventCloseWithoutTouchingTheService)
{
  xcptref<Contact> none;
  AddNewContact cancelled(none, true);
  cancelled.show();
  fill(cancelled, "Ann", "Lee", false, "ann@work.example");
  cancelled.mCancelButton->click();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_FALSE(cancelled.isVisible());

  // A second dialog is needed because the first has already been closed by Cancel.
  AddNewContact dropped(none, true);
  dropped.show();
  // postEvent takes ownership of the event, so it has to come from new. sendPostedEvents then
  // delivers it at once, without a running event loop.
  QCoreApplication::postEvent(&dropped, new QEvent(QEvent::Type(AddNewContact::kRejectEvent)));
  QCoreApplication::sendPostedEvents(&dropped);
  EXPECT_EQ(dropped.result(), QDialog::Rejected);
  EXPECT_FALSE(dropped.isVisible());
  EXPECT_TRUE(centre.requestsFor("addContact").empty());
}

// The add-user dialog -----------------------------------------------------------------------------

class AddNewResourceTest : public AddNewContactTest
{
protected:
  void TearDown() override
  {
    // The shared pointer is cleared before the manager it points to is destroyed, so nothing can
    // reach a deleted manager through it.
    SkillSet::Mmanager = nullptr;
    manager.reset();
    AddNewContactTest::TearDown();
  }

  // Loads test skill sets of those names from a tree of their own.
  void loadSkillSets(std::vector<char const*> const& names)
  {
    // The earlier manager is withdrawn and destroyed first, which lets a single test load one
    // group of skill sets after another.
    SkillSet::Mmanager = nullptr;
    manager.reset();
    std::string const root = TestFolder::make("program");
    // Maps each skill set's name to its built library. The lookup uses at, so an unknown name
    // throws instead of quietly loading fewer sets.
    std::map<std::string, char const*> const built{
      {"ResourceManager", LurrickSkillSetResourceManager_PATH},
      {"VedureraZeraruv", LurrickSkillSetVedureraZeraruv_PATH},
      {"RuzizorEdezivu", LurrickSkillSetRuzizorEdezivu_PATH},
      {"DodiridoDerarar", LurrickSkillSetDodiridoDerarar_PATH}};
    for (char const* name : names) {
      // "DodiridoDerarar", for example, becomes
      // skillsets/VSK/DodiridoDerarar/libskillsetDodiridoDerarar.so below the root. copy_file
      // throws if the target exists, so the root must not hold that library yet.
      std::filesystem::path const path = root + "/skillsets/VSK/" + name + "/libskillset" + name + ".so";
      std::filesystem::create_directories(path.parent_path());
      std::filesystem::copy_file(built.at(name), path);
    }
    manager = std::make_unique<SkillSetManager>();
    // The argument is a path directly in the root, beside the skillsets folder; no such file is
    // created here.
    manager->loadSkillSets((root + "/Veskoffice").c_str());
    // Set last, so that the shared pointer never shows a manager that is still loading.
    SkillSet::Mmanager = manager.get();
  }

  // Owns the manager; SkillSet::Mmanager only points to it and has to be cleared before this is
  // reset.
  std::unique_ptr<SkillSetManager> manager;
};

TEST_F(AddNewResourceTest, TheInstallTypeFollowsTheFirstLoadedSkillSetInItsOrder)
{
  xcptref<Contact> none;
  // Built before any skill set is loaded. The type changes from case to case with the same dialog,
  // so getInstallType looks at the loaded sets on each call.
  AddNewResource dialog(none, true);
  EXPECT_EQ(std::string(dialog.getInstallType()), "");
  struct Case
  {
    std::vector<char const*> loaded;
    char const* type;
  };
  // The order in the list does not decide: the second case names DodiridoDerarar first and still
  // gives WE. Taken together, the cases fix the order ResourceManager, VedureraZeraruv,
  // RuzizorEdezivu, DodiridoDerarar, with an empty type when none is loaded.
  Case const cases[] = {
    {{"ResourceManager", "VedureraZeraruv"}, "ME"},
    {{"DodiridoDerarar", "VedureraZeraruv", "RuzizorEdezivu"}, "WE"},
    {{"DodiridoDerarar", "RuzizorEdezivu"}, "CE"},
    {{"DodiridoDerarar"}, "DE"},
    {{}, ""},
  };
  for (Case const& each : cases) {
    loadSkillSets(each.loaded);
    EXPECT_EQ(std::string(dialog.getInstallType()), each.type) << each.loaded.size();
  }
}

TEST_F(AddNewResourceTest, AUserIsAnInternalResourceAndTheInstallIsQueuedOncePerSuccessfulOk)
{
  // This set alone gives the install type CE, which ends the operation's argument checked below.
  loadSkillSets({"RuzizorEdezivu"});
  xcptref<Contact> none;
  AddNewResource dialog(none, true);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Add a User");
  EXPECT_EQ(dialog.textLabel1_2->text().toStdString(),
            "<html><body>Adding a user is easy - enter the user's name & email address.  When you click <b>OK</b>, "
            "they'll receive an email message with a link to the Vesk Office installer.</body></html>");
  saveScreenshot(dialog, "add-user");

  // Refused by the form, then by the contact centre: nothing queued.
  dialog.mOKButton->click();
  // Registered after the first click, which never gets as far as the centre because the form is
  // empty.
  centre.answer("addContact", [](Request const&) { return Answer::text("No more users."); });
  fill(dialog, "Pat", "Lee", false, "pat@work.example");
  dialog.mOKButton->click();
  EXPECT_EQ(asked, std::vector<std::string>{"Error: No more users."});

  // The identifier holds a blank and a double quote: the operation still carries it as one value.
  centre.answer("addContact", [](Request const&) { return Answer::text("200 OK~~~~c 9\"x~~c 9\"x~~"); });
  // While offline, the queued message stays in the outbox, where it can be examined. OK is still
  // accepted, so addContact does not wait for the outbox.
  Outbox::Get().setInternetConnection(false);
  dialog.mOKButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  XStringList queued;
  Outbox::Get().getOutboxRef()->getChildNames(queued);
  // Exactly one message, although OK was clicked three times; the assertion also guards the access
  // to index 0 that follows.
  ASSERT_EQ(queued.getLength(), 1u);
  xcptref<SmartObject> const message = Outbox::Get().getOutboxRef()->getChildWithName(queued.getAtIndex(0));
  // The type is checked before the reference is turned into an OperationRequestMessage.
  ASSERT_TRUE(message->isOfType("OperationRequestMessage"));
  xcptref<OperationRequestMessage> const request(message);
  EXPECT_EQ(request->getErrorEvent(), 1000);
  EXPECT_EQ(std::string(request->getServerSystem()), "ContactCentre");
  EXPECT_EQ(std::string(request->getVendor()), "Tormix");
  EXPECT_FALSE(request->hasTarget());
  // Back online the outbox can deliver; the operation is looked up at the centre only after the
  // outbox has emptied.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));

  auto const sent = centre.requestsFor("addContact");
  // Three clicks but two requests, as the form refused the first. The index 1 used next is the
  // successful one.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(valueOf(sent[1].body, Contact::kContactType), "Resource: Internal");
  auto const operations = centre.requestsFor("handleOperation");
  ASSERT_EQ(operations.size(), 1u);
  xcptref<SmartObject> const operation = imported(operations[0].body);
  ASSERT_FALSE(operation.isNull());
  EXPECT_TRUE(operation->isOfType("ContactOperation"));
  XString name;
  operation->getName(name);
  EXPECT_EQ(std::string(name), "startProject");
  EXPECT_EQ(std::string(operation->getXString("arg0", "")), "All Vendors~Administration~Install Vesk Office CE");
  EXPECT_EQ(std::string(operation->getXString("ContactSpecification~ContactID", "")), "c 9\"x");
  // Only these two children: a split at the blank in the identifier would have left further
  // arguments beside arg0.
  EXPECT_EQ(childNamesOf(operation), (std::vector<std::string>{"ContactSpecification", "arg0"}));
}

TEST_F(AddNewResourceTest, TheOperationIsTheOneItsCommandLineGivesForAnOrdinaryIdentifier)
{
  xcptref<Contact> none;
  // No skill set is loaded in this test, so the install type is empty and the operation's argument
  // ends with a blank.
  AddNewResource dialog(none, true);
  fill(dialog, "Pat", "Lee", true, "pat@home.example");
  dialog.mOKButton->click();
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  auto const operations = centre.requestsFor("handleOperation");
  ASSERT_EQ(operations.size(), 1u);
  // The reference operation is parsed from a command line, while the dialog builds its own from
  // parts. Comparing the two exports as whole texts catches any difference in name, structure or
  // argument. The identifier c1001 has no blank or quote, so it can be written on the command line
  // as it is.
  xcptref<ContactOperation> const fromText(new ContactOperation());
  modify(fromText)->build(
    "--contactID c1001 --operation startProject \"All Vendors~Administration~Install Vesk Office \"");
  EXPECT_EQ(operations[0].body, exported(xcptref<SmartObject>(fromText)));
  // Checks the parsed side by itself: the quotes kept the words together and the blank at the end
  // survived, so the exports above cannot match merely because both lost it.
  EXPECT_EQ(std::string(fromText->getArgument(0, "")), "All Vendors~Administration~Install Vesk Office ");
}
