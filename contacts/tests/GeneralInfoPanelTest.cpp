// The General tab against the stand-in contact centre: every widget's attribute filled, edited,
// sent and read back; a new contact added with both flags; saving twice sends once; emptied own
// and shared homes; the birth date collected as 0; values the widgets cannot show kept; e-mails
// filled without signals; refusals and lost answers shown in the "Error" box with the edits kept
// for the next OK; the working copy shattered with the panel; and screenshots of the three pages.
#include "contacts/GeneralInfoPanel.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/QtDateEdit.h"
#include "controls/QtLineEdit.h"
#include "controls/QtTextEditControl.h"
#include "network/CallBacks.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

QWidget* widgetOf(QWidget& form, char const* name)
{
  return form.findChild<QWidget*>(QString::fromLatin1(name));
}

// What a widget shows, as text: a date as its packed number.
QString shownBy(QWidget const* widget)
{
  // A null widget makes the casts null, so a wrong widget name in a table ends as <unknown widget>
  // and fails the comparison instead of crashing.
  if (auto const* edit = qobject_cast<QLineEdit const*>(widget))
    return edit->text();
  if (auto const* box = qobject_cast<QComboBox const*>(widget))
    return box->currentText();
  if (auto const* text = qobject_cast<QtTextEditControl const*>(widget))
    return text->toPlainText();
  if (auto const* date = qobject_cast<QtDateEdit const*>(widget))
    return QString::number(date->getYMD());
  return QStringLiteral("<unknown widget>");
}

// Sets a widget as the member would.
void enter(QWidget* widget, QString const& value)
{
  // The setters emit change signals as a member's edit does, so the panel reacts to them. box
  // stays in scope through the later branches: an editable list takes free text, while a fixed one
  // must find the text among its entries, and the -1 of findText for a missing text leaves nothing
  // selected.
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    edit->setText(value);
  else if (auto* box = qobject_cast<QComboBox*>(widget); box && box->isEditable())
    box->setEditText(value);
  else if (box)
    box->setCurrentIndex(box->findText(value));
  else if (auto* text = qobject_cast<QtTextEditControl*>(widget))
    text->setPlainText(value);
  else if (auto* date = qobject_cast<QtDateEdit*>(widget))
    date->setYMD(value.toUInt());
}

// The record of a contact that an attribute lives on: "" the contact, "Home" or "Office".
xcptref<SmartObject> recordOf(xcptref<Contact> const& contact, std::string const& record)
{
  // A contact may have no home or office; the null is passed on, and valueOf turns it into a text
  // such as <no Office>.
  if (record == "Home")
    return xcptref<SmartObject>(contact->getHome());
  if (record == "Office")
    return xcptref<SmartObject>(contact->getOffice());
  return xcptref<SmartObject>(contact);
}

// Gives text for strings, numbers and enumerations alike, so that one table can cover them. An
// enumeration reads as its number and name, such as 5 (kContactByWorkFax), and an absent attribute
// as an empty string.
std::string valueOf(xcptref<Contact> const& contact, std::string const& record, char const* name)
{
  xcptref<SmartObject> const object = recordOf(contact, record);
  return object.isNull() ? "<no " + record + ">" : std::string(object->getXString(name, "").getConst());
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject
{
public:
  EventCounter(QObject& watched, QEvent::Type counted) : type(counted) { watched.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == type)
      ++count;
    // Returning false lets the event go on to the watched object, so that counting does not alter
    // what the object does.
    return false;
  }
  QEvent::Type const type;
  int count = 0;
};

// Lets a held function of the centre go after a minute unless told first, so that a test whose
// window thread cannot let it go still ends.
class LastResortRelease
{
public:
  // The thread starts in the initialiser list. It has its own copy of the function name but refers
  // to the centre, which must therefore outlive this object.
  LastResortRelease(ContactCentreStandIn& centre, std::string function)
    : releasing([this, &centre, function] {
        std::unique_lock<std::mutex> guard(lock);
        // wait_for gives back the value of told: true when the destructor spoke first, false when
        // the minute passed, and only then is the function released. The predicate also covers a
        // destructor that runs before the wait begins.
        if (!done.wait_for(guard, std::chrono::minutes(1), [this] { return told; }))
          centre.release(function);
      })
  {
  }
  ~LastResortRelease()
  {
    {
      // Set under the lock, so that the thread cannot miss it between its check and its wait. The
      // inner block gives the lock back before the thread is woken.
      std::lock_guard<std::mutex> guard(lock);
      told = true;
    }
    done.notify_all();
    // Destroying a thread that can still be joined ends the program, and this one uses the
    // object's members until it returns.
    releasing.join();
  }

private:
  std::mutex lock;
  std::condition_variable done;
  bool told = false;
  // Declared last because members are built in this order: the thread uses the lock, the condition
  // and told as soon as it starts.
  std::thread releasing;
};

// Globals, because the callback is a plain function without an object behind it; SetUp resets both
// for each test.
int changedContacts = 0;
// Points at the caller's own reference rather than at a copy, so it may be read only while that
// reference lives.
xcptref<Contact> const* lastChanged = nullptr;

void countChangedContact(void const* contact)
{
  ++changedContacts;
  lastChanged = static_cast<xcptref<Contact> const*>(contact);
}

} // namespace

class GeneralInfoPanelTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    changedContacts = 0;
    lastChanged = nullptr;
    // The list belongs to the class and outlasts a test's panels, so TearDown takes the callback
    // out again; left in, later tests' panels would still call it.
    GeneralInfoPanel::McontactChangedCBs.add(&countChangedContact, nullptr);
  }

  void TearDown() override
  {
    GeneralInfoPanel::McontactChangedCBs.remove(&countChangedContact);
    ContactListTest::TearDown();
  }

  // Contact 101 with every field of the tab filled.
  xcptref<Contact> fullContact()
  {
    xcptref<Contact> const contact = sampleContact("101");
    {
      // The write access ends with this block, before the home and office are fetched and changed
      // through accesses of their own.
      xcptref<Contact>::WriteAccess const c(contact);
      c->setFirstName("Zoë");
      c->setLastName("Ångström");
      c->setValue(Contact::kSSNTIN, "123-45-6789");
      // Dates are packed as year, month and day: 19800215 is 15 February 1980.
      c->setValue(Contact::kBirthDate, uint32_t(19800215));
      c->setValue(Contact::kPrefix, "Dr.");
      c->setValue(Contact::kSuffix, "Jr.");
      c->setValue(Contact::kMiddleName, "Q");
      c->setValue(Contact::kSalutationStyle, "Dear Zoë");
      c->setValue(Contact::kPreferredAddress, uint8_t(Contact::kPreferWorkAddress));
      c->setContactType("Client");
      c->setValue(Contact::kComments, "Calls on Fridays");
      c->setMobilePhones("555-0142", "555-0144");
      c->setValue(Contact::kTextMessagingEmail, "sms@x.example");
      c->setValue(Contact::kHomeWebSite, "http://zoe.example");
      c->setValue(Contact::kJobTitle, "CEO");
    }
    xcptref<Home> const home = contact->getHome();
    modify(home)->setValue(Address::kCity, "Springfield");
    modify(home)->setValue(Address::kState, "IL");
    modify(home)->setValue(Address::kZip, "62701");
    xcptref<Office> const office = contact->getOffice();
    modify(office)->setValue(Office::kFaxNumber, "555-0101");
    modify(office)->setValue(Office::kWebSite, "http://smith.example");
    // The centre gets an exported copy, while the returned object is the one a panel takes as its
    // working copy. Edits in the panel reach the centre only by a save.
    centre.putContact("101", exported(xcptref<SmartObject>(contact)));
    return contact;
  }

  // Reads the centre's record anew on each call, so a test sees what was stored and not what the
  // panel holds.
  xcptref<Contact> storedContact(char const* id) { return imported(centre.contact(id)); }

  // The contact of the last request of that function, as the contact centre received it.
  xcptref<Contact> sentContact(char const* function)
  {
    auto const sent = centre.requestsFor(function);
    return sent.empty() ? xcptref<Contact>() : xcptref<Contact>(imported(sent.back().body));
  }
};

TEST_F(GeneralInfoPanelTest, EveryWidgetShowsItsAttributeAndSendsItsEditBack)
{
  // One attribute and its widget: the record it lives on, the text shown after loading, the text
  // entered and the text that the centre must receive. The last two differ where a list shows
  // words and the record keeps a number.
  struct Field
  {
    char const* record;
    char const* name;
    char const* widget;
    char const* loaded;
    char const* edited;
    char const* sent;
  };
  // Work Fax is sent as 5 with its name. A time zone is sent as its place in the list: Hawaii
  // gives 1 and Pacific Time 3. The second office address goes from Suite 4 to empty, so clearing
  // a field is covered too.
  Field const fields[] = {
    {"", Contact::kClientID, "mClientIDLineEdit", "K-7", "K-8", "K-8"},
    {"", Contact::kSSNTIN, "mSSNTINLineEdit", "123-45-6789", "987-65-4321",
     "987-65-4321"},
    {"", Contact::kBirthDate, "mBirthDateEdit", "19800215", "19900304",
     "19900304"},
    {"", Contact::kPrefix, "mPrefixComboBox", "Dr.", "Prof.", "Prof."},
    {"", Contact::kSuffix, "mSuffixComboBox", "Jr.", "Sr.", "Sr."},
    {"", Contact::kFirstName, "mFirstNameLineEdit", "Zoë", "Åsa", "Åsa"},
    {"", Contact::kMiddleName, "mMiddleNameLineEdit", "Q", "R", "R"},
    {"", Contact::kLastName, "mLastNameLineEdit", "Ångström", "Öberg", "Öberg"},
    {"", Contact::kNickname, "mNicknameLineEdit", "Annie", "Zo", "Zo"},
    {"", Contact::kSalutationStyle, "mSalutationStyleLineEdit", "Dear Zoë",
     "Hi Zoë", "Hi Zoë"},
    {"", Contact::kContactMedium, "mContactMediumComboBox", "Preferred Email",
     "Work Fax", "5 (kContactByWorkFax)"},
    {"", Contact::kPreferredEmail, "mPreferredEmailComboBox", "Work Email",
     "Home Email", "1 (kPreferHomeEmail)"},
    {"", Contact::kPreferredAddress, "mPreferredAddressComboBox",
     "Work Address", "Home Address", "0 (kPreferHomeAddress)"},
    {"", Contact::kContactType, "mContactTypeComboBox", "Client", "Partner",
     "Partner"},
    {"", Contact::kComments, "mCommentsTextEdit", "Calls on Fridays",
     "Line one\nline two", "Line one\nline two"},
    {"Home", Address::kAddress1, "mHomeAddress1LineEdit", "1 Elm St",
     "2 Oak Ave", "2 Oak Ave"},
    {"Home", Address::kAddress2, "mHomeAddress2LineEdit", "", "Flat 3",
     "Flat 3"},
    {"Home", Address::kCity, "mHomeCityLineEdit", "Springfield",
     "Shelbyville", "Shelbyville"},
    {"Home", Address::kState, "mHomeStateComboBox", "IL", "NY", "NY"},
    {"Home", Address::kZip, "mHomeZipLineEdit", "62701", "10001", "10001"},
    {"Home", Home::kPhoneNumber, "mHomePhoneLineEdit", "555-0199", "555-0111",
     "555-0111"},
    {"Home", Address::kTimeZone, "mHomeTimeZoneComboBox",
     "(GMT-05:00) Eastern Time (US & Canada)", "(GMT-10:00) Hawaii", "1"},
    {"", Contact::kHomeMobilePhone, "mHomeMobilePhoneLineEdit", "555-0142",
     "555-0143", "555-0143"},
    {"", Contact::kTextMessagingEmail, "mHomeTextMessagingEmailEdit",
     "sms@x.example", "sms2@x.example", "sms2@x.example"},
    {"", Contact::kHomeEmail, "mHomeEmailLineEdit", "ann@home.example",
     "zoe@home.example", "zoe@home.example"},
    {"", Contact::kHomeWebSite, "mHomeWebSiteLineEdit", "http://zoe.example",
     "http://zoe2.example", "http://zoe2.example"},
    {"Office", Office::kCompanyName, "mCompanyNameLineEdit", "Smith & Co",
     "Ångström AB", "Ångström AB"},
    {"Office", Address::kAddress1, "mCompanyAddress1LineEdit", "9 Main St",
     "10 Main St", "10 Main St"},
    {"Office", Address::kAddress2, "mCompanyAddress2LineEdit", "Suite 4", "",
     ""},
    {"Office", Address::kCity, "mCompanyCityLineEdit", "Springfield",
     "Chicago", "Chicago"},
    {"Office", Address::kState, "mCompanyStateComboBox", "IL", "CA", "CA"},
    {"Office", Address::kZip, "mCompanyZipLineEdit", "62701", "60601",
     "60601"},
    {"Office", Address::kTimeZone, "mCompanyTimeZoneComboBox", "",
     "(GMT-08:00) Pacific Time (US & Canada); Tijuana", "3"},
    {"Office", Office::kFaxNumber, "mCompanyFaxLineEdit", "555-0101",
     "555-0102", "555-0102"},
    {"Office", Office::kWebSite, "mCompanyWebSiteLineEdit",
     "http://smith.example", "http://smith2.example", "http://smith2.example"},
    {"", Contact::kJobTitle, "mJobTitleLineEdit", "CEO", "CFO", "CFO"},
    {"", Contact::kWorkPhoneNumber, "mWorkPhoneLineEdit", "555-0100",
     "555-0200", "555-0200"},
    {"", Contact::kWorkPhoneExt, "mWorkPhoneExtLineEdit", "12", "34", "34"},
    {"", Contact::kWorkMobilePhone, "mWorkMobilePhoneLineEdit", "555-0144",
     "555-0145", "555-0145"},
    {"", Contact::kWorkEmail, "mWorkEmailLineEdit", "ann@work.example",
     "zoe@work.example", "zoe@work.example"},
  };

  xcptref<Contact> given = fullContact();
  auto panel = std::make_unique<GeneralInfoPanel>(given, true);
  panel->show();
  for (Field const& field : fields)
    EXPECT_EQ(shownBy(widgetOf(*panel, field.widget)).toStdString(), field.loaded) << field.widget;
  // The text-messaging address is one attribute shown in two fields; the table names the home one,
  // so the work one is checked here.
  EXPECT_EQ(panel->mWorkTextMessagingEmailEdit->text(), "sms@x.example");
  saveScreenshot(*panel, "full-home");
  panel->mTabWidget->setCurrentWidget(panel->Widget9);
  saveScreenshot(*panel, "full-work");
  // The Other page never stays shown: it opens the browser (GeneralInfoPanelClientSiteTest).
  EXPECT_FALSE(panel->isModified());

  // The panel reacts while these edits come in. The preference is set to Home Email before the
  // addresses are entered, and as it is not None, the new addresses leave it alone.
  for (Field const& field : fields)
    enter(widgetOf(*panel, field.widget), QString::fromUtf8(field.edited));
  EXPECT_TRUE(panel->save());
  ASSERT_EQ(centre.requestsFor("changeContact").size(), 1u);
  EXPECT_TRUE(centre.requestsFor("addContact").empty());
  Request const sent = centre.requestsFor("changeContact").front();
  // Both flags are sent because this contact's home and office are its own and not shared.
  EXPECT_EQ(sent.param("newHome"), "1");
  EXPECT_EQ(sent.param("newOffice"), "1");
  xcptref<Contact> const received = sentContact("changeContact");
  ASSERT_FALSE(received.isNull());
  for (Field const& field : fields)
    EXPECT_EQ(valueOf(received, field.record, field.name), field.sent) << field.widget;
  EXPECT_EQ(changedContacts, 1);
  // The callback gets the panel's own contact and not a copy, so a listener sees the record as the
  // save left it.
  EXPECT_EQ(lastChanged ? lastChanged->getHandle() : nullptr, panel->getContactRef().getHandle());
  EXPECT_EQ(panel->getContactRef()->getXString(Contact::kVersion, ""), XString("2"));

  // Saving again without a change sends nothing.
  EXPECT_FALSE(panel->isModified());
  // A save with nothing to send still returns true: the result tells that no edit is left unsaved,
  // not that a request went out.
  EXPECT_TRUE(panel->save());
  EXPECT_EQ(centre.requestsFor("changeContact").size(), 1u);
  EXPECT_EQ(changedContacts, 1);
  // The first panel goes before the contact is read back, so that the second one shows what the
  // centre stored.
  panel.reset();

  // What the contact centre stored comes back unchanged, UTF-8 included.
  xcptref<Contact> reloaded = storedContact("101");
  GeneralInfoPanel again(reloaded, true);
  // Compared with the text entered, not the text sent, because the widgets turn a number such as 5
  // back into Work Fax.
  for (Field const& field : fields)
    EXPECT_EQ(shownBy(widgetOf(again, field.widget)).toStdString(), field.edited) << field.widget;
  EXPECT_FALSE(again.isModified());
}

TEST_F(GeneralInfoPanelTest, ANewContactIsAddedOnceWithItsOwnHomeAndOffice)
{
  xcptref<Contact> none;
  GeneralInfoPanel panel(none, true);
  panel.show();
  EXPECT_EQ(panel.mBirthDateEdit->getYMD(), 0u);
  EXPECT_EQ(panel.mPreferredAddressComboBox->currentText(), "Work Address");
  EXPECT_EQ(panel.mHomeStateComboBox->itemText(0), "");
  // The count includes the empty entry 0, so 51 leaves 50 states to choose from.
  EXPECT_EQ(panel.mHomeStateComboBox->count(), 51);
  EXPECT_EQ(panel.mHomeTimeZoneComboBox->count(), 7);
  EXPECT_EQ(panel.mContactTypeComboBox->itemText(0), "");
  EXPECT_EQ(panel.mContactTypeComboBox->itemText(5), "Resource: Internal");
  saveScreenshot(panel, "empty-home");
  panel.mTabWidget->setCurrentWidget(panel.Widget9);
  saveScreenshot(panel, "empty-work");
  panel.mTabWidget->setCurrentWidget(panel.tab);
  saveScreenshot(panel, "empty-other");
  EXPECT_TRUE(panel.getContactRef().isNull());

  // This call also collects the widgets and thereby creates the contact, which was null just
  // before. The panel of a new contact counts as modified before anything is typed.
  EXPECT_TRUE(panel.isModified());
  ASSERT_FALSE(panel.getContactRef().isNull());
  panel.mFirstNameLineEdit->setText("Zoë");
  panel.mLastNameLineEdit->setText("Brontë");
  panel.mHomeCityLineEdit->setText("Haworth");
  EXPECT_TRUE(panel.save());
  auto const added = centre.requestsFor("addContact");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].param("newHome"), "1");
  EXPECT_EQ(added[0].param("newOffice"), "1");
  xcptref<Contact> const received = sentContact("addContact");
  EXPECT_EQ(valueOf(received, "Home", Address::kCity), "Haworth");
  // Nothing was entered for the office, so no office record is sent, yet newOffice is 1: the flag
  // does not tell that there is an office.
  EXPECT_EQ(valueOf(received, "Office", Address::kCity), "<no Office>");
  EXPECT_EQ(valueOf(received, "", Contact::kPreferredAddress), "1 (kPreferWorkAddress)");
  EXPECT_EQ(valueOf(received, "", Contact::kBirthDate), "0");
  XString id;
  panel.getContactRef()->getName(id);
  // The id comes from the centre, and the panel's contact takes it over, so that the next save
  // changes this contact rather than adding another.
  EXPECT_EQ(std::string(id), "c1001");
  // Adding a contact does not call the changed-contact callback; the count rises only with the
  // later edit.
  EXPECT_EQ(changedContacts, 0);

  // Now an existing contact: nothing more to send, and the next edit is a change.
  EXPECT_TRUE(panel.save());
  EXPECT_EQ(centre.requestsFor("addContact").size(), 1u);
  panel.mNicknameLineEdit->setText("Z");
  EXPECT_TRUE(panel.save());
  EXPECT_EQ(centre.requestsFor("addContact").size(), 1u);
  ASSERT_EQ(centre.requestsFor("changeContact").size(), 1u);
  EXPECT_EQ(valueOf(storedContact("c1001"), "", Contact::kNickname), "Z");
  EXPECT_EQ(changedContacts, 1);
}

TEST_F(GeneralInfoPanelTest, AnEmptiedOwnHomeGoesAndAnEmptiedSharedHomeIsWritten)
{
  // The text-messaging field sits among the home's fields but belongs to the contact, so it has to
  // be emptied there while the home record goes.
  auto emptyHome = [](GeneralInfoPanel& panel) {
    for (QLineEdit* field : {panel.mHomeAddress1LineEdit, panel.mHomeAddress2LineEdit, panel.mHomeCityLineEdit,
                             panel.mHomeZipLineEdit, panel.mHomePhoneLineEdit, panel.mHomeTextMessagingEmailEdit})
      field->clear();
    panel.mHomeStateComboBox->setCurrentIndex(0);
    panel.mHomeTimeZoneComboBox->setCurrentIndex(0);
  };
  xcptref<Contact> own = fullContact();
  GeneralInfoPanel ownPanel(own, true);
  EXPECT_FALSE(ownPanel.mHomeIsSharedCkBox->isChecked());
  emptyHome(ownPanel);
  EXPECT_TRUE(ownPanel.save());
  EXPECT_EQ(valueOf(sentContact("changeContact"), "Home", Address::kCity), "<no Home>");
  EXPECT_EQ(valueOf(sentContact("changeContact"), "", Contact::kTextMessagingEmail), "");
  EXPECT_EQ(centre.requestsFor("changeContact").back().param("newHome"), "1");

  xcptref<Contact> shared = fullContact();
  // Marked before the panel is built, since the panel sets its check box from the home it loads.
  modify(shared->getHome())->setValue(Address::kIsShared, true);
  GeneralInfoPanel sharedPanel(shared, true);
  EXPECT_TRUE(sharedPanel.mHomeIsSharedCkBox->isChecked());
  EXPECT_TRUE(sharedPanel.mHomeIsSharedCkBox->isEnabled());
  EXPECT_FALSE(sharedPanel.mOfficeIsSharedCkBox->isEnabled());
  emptyHome(sharedPanel);
  EXPECT_TRUE(sharedPanel.save());
  // Two in all: one from the first panel and one from this.
  ASSERT_EQ(centre.requestsFor("changeContact").size(), 2u);
  Request const sent = centre.requestsFor("changeContact").back();
  EXPECT_FALSE(sent.hasParam("newHome"));
  EXPECT_EQ(sent.param("newOffice"), "1");
  xcptref<Contact> const received = sentContact("changeContact");
  // The shared home is sent as a record with empty fields and its shared mark, where an own home
  // with nothing left in it is dropped from the contact.
  EXPECT_EQ(valueOf(received, "Home", Address::kCity), "");
  EXPECT_EQ(valueOf(received, "Home", Address::kAddress1), "");
  EXPECT_TRUE(received->getHome()->getBoolean(Address::kIsShared, false));
}

TEST_F(GeneralInfoPanelTest, AnEmptyOrImpossibleBirthDateIsCollectedAsZero)
{
  xcptref<Contact> given = fullContact();
  GeneralInfoPanel panel(given, true);
  struct Case
  {
    char const* name;
    void (*enter)(QtDateEdit*);
  };
  // The second case types into the line edit inside the date edit, so that 30 February is entered
  // as text, as a member could.
  Case const cases[] = {
    {"empty", [](QtDateEdit* edit) { edit->setDateUnknown(); }},
    {"no such day", [](QtDateEdit* edit) { edit->findChild<QLineEdit*>()->setText("2/30/2007"); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A valid date comes first, so that the 0 cannot be left over from the case before.
    panel.mBirthDateEdit->setYMD(19800215);
    c.enter(panel.mBirthDateEdit);
    // collectData writes into the contact it is given, so each case gets an empty one and the
    // panel's own contact stays out of it.
    xcptref<Contact> const target(new Contact());
    ASSERT_TRUE(panel.collectData(target));
    // The default of 99 tells a collected 0 from a missing attribute.
    EXPECT_EQ(target->getUint32(Contact::kBirthDate, 99), 0u);
    modify(target)->shatter();
  }
}

TEST_F(GeneralInfoPanelTest, ValuesTheWidgetsCannotShowAreKeptUnlessEdited)
{
  xcptref<Contact> odd = fullContact();
  {
    xcptref<Contact>::WriteAccess const c(odd);
    c->setFirstName("Maximiliana-Josephina Theodora");
    c->setValue(Contact::kPrefix, "Professor Doctor");
    // Month 13 and day 45 do not exist, so the date edit shows 0 while the record keeps the
    // number.
    c->setValue(Contact::kBirthDate, uint32_t(20231345));
    c->clearOffice();
  }
  modify(odd->getHome())->setValue(Address::kState, "ON");
  modify(odd->getHome())->setValue(Address::kTimeZone, uint8_t(9));
  // A home holding nothing but a state and a zone that the lists lack.
  modify(odd->getHome())->setAddress("", "");
  for (char const* field : {Home::kPhoneNumber, Address::kCity, Address::kZip})
    modify(odd->getHome())->setValue(field, "");

  xcptref<Contact> none;
  GeneralInfoPanel panel(none, false);
  // Chosen before the contact is loaded: the zone 9 has no entry and does not move the list, so 3
  // stays shown. This leftover must be neither taken for an edit nor sent.
  panel.mHomeTimeZoneComboBox->setCurrentIndex(3);
  panel.setContact(odd);
  panel.show();
  saveScreenshot(panel, "odd-values");
  // A name past the form's limit shows whole.
  EXPECT_EQ(panel.mFirstNameLineEdit->text(), "Maximiliana-Josephina Theodora");
  EXPECT_EQ(panel.mPrefixComboBox->currentText(), "Professor");
  EXPECT_EQ(panel.mBirthDateEdit->getYMD(), 0u);
  EXPECT_EQ(panel.mHomeTimeZoneComboBox->currentIndex(), 3);
  EXPECT_EQ(panel.mHomeStateComboBox->currentText(), "");
  EXPECT_EQ(panel.mCompanyNameLineEdit->text(), "");
  // The widgets show other values than the record in several fields, yet that is no change: what
  // the member did after loading counts, not the difference from the record.
  EXPECT_FALSE(panel.isModified());

  // An edit elsewhere makes the save send the whole record, which is where the widgets' shortened
  // or empty values could overwrite the stored ones.
  panel.mNicknameLineEdit->setText("Max");
  EXPECT_TRUE(panel.save());
  xcptref<Contact> const received = sentContact("changeContact");
  EXPECT_EQ(valueOf(received, "", Contact::kFirstName), "Maximiliana-Josephina Theodora");
  EXPECT_EQ(valueOf(received, "", Contact::kPrefix), "Professor Doctor");
  EXPECT_EQ(received->getUint32(Contact::kBirthDate, 0), 20231345u);
  EXPECT_EQ(valueOf(received, "Home", Address::kState), "ON");
  EXPECT_EQ(valueOf(received, "Home", Address::kTimeZone), "9");
  EXPECT_EQ(valueOf(received, "Office", Office::kCompanyName), "<no Office>");
  EXPECT_EQ(valueOf(received, "", Contact::kNickname), "Max");

  // Edited, the widgets' values count.
  panel.mFirstNameLineEdit->setText("Max");
  panel.mHomeTimeZoneComboBox->setCurrentIndex(6);
  panel.mContactMediumComboBox->setCurrentIndex(2);
  EXPECT_TRUE(panel.save());
  xcptref<Contact> const edited = sentContact("changeContact");
  EXPECT_EQ(valueOf(edited, "", Contact::kFirstName), "Max");
  // Once the member picks an entry, its number replaces the 9 that was kept before.
  EXPECT_EQ(valueOf(edited, "Home", Address::kTimeZone), "6");
  EXPECT_EQ(edited->getUint8(Contact::kContactMedium, 0), 2);
}

TEST_F(GeneralInfoPanelTest, AFieldShowingALongerTextTakesTheFormsLimitAgainForTheNextContact)
{
  // Longer than both fields allow, so the panel has to raise their limits to show it whole.
  std::string const longer(100, 'N');
  xcptref<Contact> const firm = fullContact();
  modify(firm)->setLastName(longer.c_str());
  modify(firm->getOffice())->setValue(Office::kCompanyName, longer.c_str());
  xcptref<Contact> none;
  GeneralInfoPanel panel(none, false);
  // Read before a contact is loaded, while the fields still have the form's own limits.
  int const lastLimit = panel.mLastNameLineEdit->maxLength();
  int const companyLimit = panel.mCompanyNameLineEdit->maxLength();
  panel.setContact(firm);
  EXPECT_EQ(panel.mLastNameLineEdit->text().toStdString(), longer);
  EXPECT_EQ(panel.mCompanyNameLineEdit->text().toStdString(), longer);

  // A contact without an office empties the company fields.
  xcptref<Contact> const person = fullContact();
  modify(person)->clearOffice();
  panel.setContact(person);
  // A raised limit left in place would let the next contact take longer text than the form allows.
  // The company field must fall back too, although there is no office to fill it from.
  EXPECT_EQ(panel.mLastNameLineEdit->maxLength(), lastLimit);
  EXPECT_EQ(panel.mCompanyNameLineEdit->maxLength(), companyLimit);
  EXPECT_EQ(panel.mCompanyNameLineEdit->text(), "");
}

TEST_F(GeneralInfoPanelTest, EnumerationNumbersWithoutAnEntryBecomeTheFirstEntry)
{
  xcptref<Contact> odd = fullContact();
  // Neither 9 nor 7 has an entry, so the lists fall back to entry 0, Unknown and None. Unlike a
  // time zone without an entry, these numbers are replaced by the next save.
  modify(odd)->setValue(Contact::kContactMedium, uint8_t(9));
  modify(odd)->setValue(Contact::kPreferredEmail, uint8_t(7));
  GeneralInfoPanel panel(odd, true);
  EXPECT_EQ(panel.mContactMediumComboBox->currentText(), "Unknown");
  EXPECT_EQ(panel.mPreferredEmailComboBox->currentText(), "None");
  EXPECT_EQ(panel.mPreferredAddressComboBox->currentText(), "Work Address");
  // A record with such a number cannot be sent; the collected one differs from it.
  EXPECT_TRUE(panel.isModified());
  EXPECT_TRUE(panel.save());
  xcptref<Contact> const received = sentContact("changeContact");
  // The default of 9 makes a missing attribute fail here just as a number left unreplaced would.
  EXPECT_EQ(received->getUint8(Contact::kContactMedium, 9), 0);
  EXPECT_EQ(received->getUint8(Contact::kPreferredEmail, 9), 0);
  EXPECT_EQ(valueOf(received, "", Contact::kFirstName), "Zoë");
  EXPECT_FALSE(panel.isModified());
}

TEST_F(GeneralInfoPanelTest, FillingTheEmailFieldsSendsNoSignal)
{
  xcptref<Contact> none;
  GeneralInfoPanel panel(none, false);
  // Connected before setContact, so that the spies see what the filling emits.
  QSignalSpy homeEmail(panel.mHomeEmailLineEdit, &QLineEdit::textChanged);
  QSignalSpy workEmail(panel.mWorkEmailLineEdit, &QLineEdit::textChanged);
  QSignalSpy nickname(panel.mNicknameLineEdit, &QLineEdit::textChanged);
  xcptref<Contact> given = fullContact();
  // With no preference stored, a signal from either e-mail field would choose one, and a contact
  // who prefers none would be changed just by being opened.
  modify(given)->setValue(Contact::kPreferredEmail, uint8_t(Contact::kPreferNoEmail));
  panel.setContact(given);
  EXPECT_EQ(panel.mHomeEmailLineEdit->text(), "ann@home.example");
  EXPECT_EQ(panel.mWorkEmailLineEdit->text(), "ann@work.example");
  EXPECT_EQ(panel.mPreferredEmailComboBox->currentText(), "None");
  EXPECT_EQ(homeEmail.count(), 0);
  EXPECT_EQ(workEmail.count(), 0);
  // The nickname proves that the spies work: an ordinary field does emit once when filled, so the
  // two zeros above come from how the e-mail fields are filled.
  EXPECT_EQ(nickname.count(), 1);
}

TEST_F(GeneralInfoPanelTest, ARefusedOrLostSaveShowsTheErrorAndKeepsTheEditsForTheNextOk)
{
  xcptref<Contact> given = fullContact();
  GeneralInfoPanel panel(given, true);
  // Typed once and not repeated: it has to survive both failures and still go out with the save
  // that succeeds.
  panel.mLastNameLineEdit->setText("Öberg");
  struct Fault
  {
    char const* name;
    ServiceStandIn::Handler answer;
    char const* told;
  };
  Fault const faults[] = {
    {"refused", [](Request const&) { return Answer::text("The contact is locked."); }, "The contact is locked."},
    // The contact centre never answers: the client's time-out ends the wait, and the save asked
    // again with its key gets no answer either.
    {"silent",
     [](Request const&) {
       return Answer::held([](ServiceStandIn::Hold& hold, Answer&) {
         // Up to 1200 polls of 50 milliseconds, about a minute, but the loop ends as soon as the
         // client has given up.
         for (int i = 0; i < 1200 && hold.stillThere(std::chrono::milliseconds(50)); ++i) {
         }
         hold.hangUp();
       });
     },
     ServerComm::kOutcomeNotKnown},
  };
  // A short time-out for the centre that never answers, so that the test does not wait the
  // client's two minutes; only there, so that a crowded machine cannot turn an answer into one.
  struct ShortTimeout
  {
    // The time-out is shared by the whole program. exchange puts in 1 and keeps the former value,
    // and the destructor puts that back even when an assertion leaves the test early.
    time_t const saved = std::exchange(socket_t::default_timeout, time_t(1));
    ~ShortTimeout() { socket_t::default_timeout = saved; }
  };
  for (Fault const& fault : faults) {
    SCOPED_TRACE(fault.name);
    asked.clear();
    centre.answer("changeContact", fault.answer);
    // Lives for one round, so that the end of the silent round restores the time-out before
    // anything else is sent.
    std::optional<ShortTimeout> shortTimeout;
    if (std::string_view(fault.name) == "silent")
      shortTimeout.emplace();
    // Each round is other work: the same save asked again after the centre acted on it is a
    // repeat, which the centre answers as the first time.
    panel.mNicknameLineEdit->setText(QString::fromLatin1(fault.name));
    EXPECT_FALSE(panel.save());
    ASSERT_EQ(asked.size(), 1u);
    // rfind with position 0 can match only at the very start, so this tests that the text begins
    // with the caption.
    EXPECT_EQ(asked[0].rfind("Error: ", 0), 0u) << asked[0];
    EXPECT_NE(asked[0].find(fault.told), std::string::npos) << asked[0];
    EXPECT_EQ(panel.mLastNameLineEdit->text(), "Öberg");
    EXPECT_TRUE(panel.isModified());
  }
  EXPECT_EQ(changedContacts, 0);

  // The silent round may send its save more than once, so the requests so far are counted rather
  // than assumed.
  size_t const tries = centre.requestsFor("changeContact").size();
  centre.answer("changeContact", [](Request const&) { return Answer::text("200 OK~~5~~"); });
  asked.clear();
  EXPECT_TRUE(panel.save());
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(centre.requestsFor("changeContact").size(), tries + 1);
  EXPECT_EQ(valueOf(sentContact("changeContact"), "", Contact::kLastName), "Öberg");
  EXPECT_FALSE(panel.isModified());
  EXPECT_EQ(changedContacts, 1);
}

TEST_F(GeneralInfoPanelTest, TheWindowRepaintsAndRunsItsEventsWhileTheCentreHoldsItsSaveAndAddsTheContactOnce)
{
  xcptref<Contact> none;
  GeneralInfoPanel panel(none, true);
  panel.show();
  // A window repaints only once it is exposed; on a busy machine the request can reach the
  // centre before the exposure does.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  ASSERT_TRUE(panel.isModified());
  panel.mFirstNameLineEdit->setText("Held");
  panel.mLastNameLineEdit->setText("Back");
  centre.hold("addContact");
  // The centre is let go below from the window's own thread, so a save that blocked that thread
  // would wait for ever. This object ends such a wait and lets the checks fail instead.
  LastResortRelease const lastResort(centre, "addContact");

  // Delivered only by an event loop that runs while the save waits.
  QObject postedTo;
  EventCounter posted(postedTo, QEvent::User);
  EventCounter paints(panel, QEvent::Paint);
  bool repaintedWhileHeld = false;
  QTimer watching;
  watching.setInterval(5);
  // Once the request waits at the centre, the window's own timer repaints it and lets the
  // centre go.
  QObject::connect(&watching, &QTimer::timeout, [&] {
    // Ticks that come before the request has reached the centre do nothing.
    if (centre.requestsFor("addContact").size() != 1)
      return;
    // Stopped first, so that no further tick comes in while the screenshot is taken and the centre
    // is let go.
    watching.stop();
    int const before = paints.count;
    // repaint() paints before it returns, unlike update(), so the counter can be compared straight
    // away.
    panel.repaint();
    repaintedWhileHeld = paints.count > before;
    saveScreenshot(panel, "save-waiting");
    centre.release("addContact");
  });
  watching.start();
  // Queued before the save, with no event loop running in between, so its delivery shows that
  // save() itself handles events.
  QCoreApplication::postEvent(&postedTo, new QEvent(QEvent::User));

  EXPECT_TRUE(panel.save());
  EXPECT_EQ(posted.count, 1);
  EXPECT_TRUE(repaintedWhileHeld);
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(centre.requestsFor("addContact").size(), 1u);
  XString id;
  panel.getContactRef()->getName(id);
  EXPECT_EQ(std::string(id), "c1001");
  EXPECT_EQ(valueOf(storedContact("c1001"), "", Contact::kLastName), "Back");
  // The held contact is the fourth, so a second add would show as five.
  EXPECT_EQ(centre.contactIDs().size(), 4u);
  EXPECT_TRUE(panel.save());
  EXPECT_EQ(centre.requestsFor("addContact").size(), 1u);
}

TEST_F(GeneralInfoPanelTest, AnAddWhoseAnswerWasLostIsAskedAgainWithItsKeyAndAddsOneContact)
{
  xcptref<Contact> none;
  GeneralInfoPanel panel(none, true);
  ASSERT_TRUE(panel.isModified());
  panel.mFirstNameLineEdit->setText("Once");
  panel.mLastNameLineEdit->setText("Only");
  // The centre adds the contact, and its answer is lost: the save is asked again with its key,
  // which the centre answers as it did the first time, and no failure is told.
  std::atomic<bool> lost{false};
  // exchange gives back the old value, so the answer to the first addContact is dropped and later
  // ones go through; requests for other functions do not touch the flag. It is atomic so that the
  // check may run on another thread than the test's.
  centre.service().dropAnswersWhen([&lost](Request const& request) {
    return request.param("function") == "addContact" && !lost.exchange(true);
  });
  EXPECT_TRUE(panel.save());
  EXPECT_TRUE(asked.empty()) << asked[0];
  // The filter refers to the local flag, so it is taken out before the test ends.
  centre.service().dropAnswersWhen(nullptr);
  auto const added = centre.requestsFor("addContact");
  // One save made two requests. The key they share lets the centre recognise the second as a
  // repeat and keep to one new contact.
  ASSERT_EQ(added.size(), 2u);
  EXPECT_FALSE(added[0].headerValue("Idempotency-Key").empty());
  EXPECT_EQ(added[1].headerValue("Idempotency-Key"), added[0].headerValue("Idempotency-Key"));
  EXPECT_EQ(centre.contactIDs().size(), 4u);
  XString id;
  panel.getContactRef()->getName(id);
  EXPECT_EQ(std::string(id), "c1001");

  // An answered save is spent: the next change is new work with a key of its own.
  panel.mNicknameLineEdit->setText("O");
  EXPECT_TRUE(panel.save());
  auto const changed = centre.requestsFor("changeContact");
  ASSERT_EQ(changed.size(), 1u);
  // With the old key the centre would take this change for a repeat of the add and answer it
  // without acting on it.
  EXPECT_NE(changed[0].headerValue("Idempotency-Key"), added[0].headerValue("Idempotency-Key"));
}

TEST_F(GeneralInfoPanelTest, ThePanelShattersItsWorkingCopyAndTellsWhenHidden)
{
  xcptref<Contact> given = fullContact();
  xcptref<Contact> replaced = fullContact();
  auto panel = std::make_unique<GeneralInfoPanel>(replaced, true);
  // The panel works on the very object it is given and takes it apart when done with it, so a
  // caller must not count on its home and office afterwards.
  EXPECT_EQ(panel->getContactRef().getHandle(), replaced.getHandle());
  panel->setContact(given);
  // Setting another contact shatters the one held before, while the new one keeps its home.
  EXPECT_FALSE(replaced->hasHome());
  EXPECT_TRUE(given->hasHome());
  EXPECT_EQ(panel->leftLayout()->objectName(), "layout31");

  QSignalSpy hidden(panel.get(), &GeneralInfoPanel::hidden);
  panel->show();
  panel->hide();
  ASSERT_EQ(hidden.count(), 1);
  EXPECT_EQ(hidden.at(0).at(0).value<GeneralInfoPanel*>(), panel.get());
  // Hiding the panel while it is minimised sends no signal, so the count stays at 1.
  panel->showMinimized();
  panel->hide();
  EXPECT_EQ(hidden.count(), 1);

  panel.reset();
  // The test's own reference keeps the contact object alive after the panel is gone, so it can
  // still be asked; its home and office have been taken away.
  EXPECT_FALSE(given->hasHome());
  EXPECT_FALSE(given->hasOffice());
}
