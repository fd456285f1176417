// The General tab's rules against the stand-in contact centre: the checks of e-mail and web
// addresses in the "Invalid fields" box, the "http://" prefix, the signature generated, typed or
// asked about (Cancel keeps the window open and sends nothing), the home and office shared
// through the searches and unshared by the check boxes, the mobile number shared or kept apart,
// the text-messaging pair and the automatic preferred e-mail.
#include "contacts/CompanySearchDlg.h"
#include "contacts/GeneralInfoPanel.h"
#include "contacts/HomeSearchDlg.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/QtLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

using Request = ServiceStandIn::Request;

// A copy of what a question said, so that a test can read it after the ModalQuestion handed to the
// answerer is gone.
struct Asked
{
  std::string caption;
  std::string text;
};

} // namespace

class GeneralInfoPanelRulesTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    answerWith(0);
  }

  // Questions get the button of that number; each is recorded.
  void answerWith(int index)
  {
    // The index is captured by value, so a test changes the answer by calling this again.
    // Questions are only appended here; a test that asks in rounds clears the list itself.
    ModalQuestion::SetAnswerer([this, index](ModalQuestion const& question) {
      questions.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::Ok, index, {}};
    });
  }

  // The panel of contact 101 as stored, shown.
  std::unique_ptr<GeneralInfoPanel> panelOf(xcptref<Contact> contact)
  {
    // The contact goes out to the centre and comes back as a separate object, so the panel edits
    // its own copy and the test's contact stays as it was. Storing under 101 again gives a loop's
    // next round a fresh start.
    centre.putContact("101", exported(xcptref<SmartObject>(contact)));
    xcptref<Contact> working = imported(centre.contact("101"));
    auto panel = std::make_unique<GeneralInfoPanel>(working, true);
    panel->show();
    return panel;
  }

  // Null when no change was sent, so a test must know that a save went out before it follows the
  // result.
  xcptref<Contact> sentContact()
  {
    auto const sent = centre.requestsFor("changeContact");
    return sent.empty() ? xcptref<Contact>() : xcptref<Contact>(imported(sent.back().body));
  }

  // The "Invalid fields" box the panel shows, closed after its text is read; empty when none.
  static std::string invalidFields(GeneralInfoPanel& panel, char const* screenshot = nullptr)
  {
    // The box is a child of the panel and not modal, so save() has already returned while it is
    // still open, and its text can be read afterwards.
    auto* const box = panel.findChild<QMessageBox*>();
    if (!box)
      return {};
    EXPECT_EQ(box->windowTitle(), "Invalid fields");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_FALSE(box->isModal());
    if (screenshot)
      saveScreenshot(*box, screenshot);
    std::string const text = box->text().toStdString();
    // Takes the box out of the panel's children, so that a later call cannot find an old message.
    delete box;
    return text;
  }

  std::vector<Asked> questions;
};

TEST_F(GeneralInfoPanelRulesTest, InvalidAddressesAreReportedTogetherAndNothingIsSent)
{
  std::string const workMissing =
    "You have identified that this contact prefers that you use their work e-mail address, but no work e-mail "
    "address was provided.\nEither provide a work e-mail address or set the \"Preferred E-mail Address\" to "
    "\"None\".";
  std::string const homeMissing =
    "You have identified that this contact prefers that you use their home e-mail address, but no home e-mail "
    "address was provided.\nEither provide a home e-mail address or set the \"Preferred E-mail Address\" to "
    "\"None\".";
  // One round of input: the five texts typed, the index chosen in the preferred e-mail list and
  // the whole text of the box. An empty shown means that the save must succeed without a box.
  struct Case
  {
    char const* homeEmail;
    char const* workEmail;
    char const* textMessaging;
    char const* companyWeb;
    char const* homeWeb;
    int preferred;
    std::string shown;
  };
  // An e-mail address needs an at sign and a dot and little else: a@b and a.b fail, while @.
  // passes. Blanks are not the same as empty: three spaces are reported as an invalid home address
  // and, with preference 1, as a missing one too. Preference 1 asks for the home address and 3 for
  // the work address; 2 passes with both empty. A web address fails on an unclosed bracket, but
  // not for lacking http.
  std::vector<Case> const cases = {
    {"a@b", "a.b", "@.", "", "", 0,
     "Home Email Address is invalid: a@b\nWork Email Address is invalid: a.b\n"},
    {"   ", "w@x.example", "sms", "http://[::1", "http://ok.example", 1,
     "Home Email Address is invalid:    \nText Messaging Email Address is invalid: sms\n"
     "Company Web Site is invalid: http://[::1\n" + homeMissing},
    {"h@x.example", " ", "", "", "http://[bad", 3,
     "Work Email Address is invalid:  \nHome Web Site is invalid: http://[bad\n" + workMissing},
    {"", "", "", "", "", 2, ""},
    {"@.", "w\xc3\xa9@x.example", "", "example.com", "", 3, ""},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.shown);
    std::unique_ptr<GeneralInfoPanel> const panel = panelOf(sampleContact("101"));
    panel->mHomeEmailLineEdit->setText(QString::fromUtf8(each.homeEmail));
    panel->mWorkEmailLineEdit->setText(QString::fromUtf8(each.workEmail));
    panel->mHomeTextMessagingEmailEdit->setText(QString::fromUtf8(each.textMessaging));
    panel->mCompanyWebSiteLineEdit->setText(QString::fromUtf8(each.companyWeb));
    panel->mHomeWebSiteLineEdit->setText(QString::fromUtf8(each.homeWeb));
    panel->mPreferredEmailComboBox->setCurrentIndex(each.preferred);
    // Requests pile up in the centre over the rounds, so the result is measured against the count
    // before the save.
    size_t const sentBefore = centre.requestsFor("changeContact").size();
    bool const valid = each.shown.empty();
    EXPECT_EQ(panel->save(), valid);
    EXPECT_EQ(invalidFields(*panel, each.preferred == 1 ? "GeneralInfoPanel-invalid-fields" : nullptr), each.shown);
    EXPECT_EQ(centre.requestsFor("changeContact").size(), sentBefore + (valid ? 1 : 0));
  }
  EXPECT_TRUE(questions.empty());
}

TEST_F(GeneralInfoPanelRulesTest, WebAddressesGetHttpInFrontWhenTheyLackIt)
{
  std::vector<std::pair<QString, QString>> const cases = {
    {"", ""},
    {"example.com", "http://example.com"},
    {"HTTPS://Example.com", "HTTPS://Example.com"},
    {"Http://x.example", "Http://x.example"},
    {"  http://x.example ", "  http://x.example "},
    {" example.com", "http:// example.com"},
    {"ftp://x.example", "http://ftp://x.example"},
  };
  QLineEdit edit;
  for (auto const& [typed, kept] : cases) {
    edit.setText(typed);
    GeneralInfoPanel::PrefixHttp(&edit);
    EXPECT_EQ(edit.text(), kept) << typed.toStdString();
  }

  // Only a field whose text changed gets the prefix when it loses focus.
  std::unique_ptr<GeneralInfoPanel> const panel = panelOf(sampleContact("101"));
  // Setting the text adds no prefix by itself; that waits for lostFocus, which the test emits by
  // hand.
  panel->mCompanyWebSiteLineEdit->setText("acme.example");
  panel->mHomeWebSiteLineEdit->setText("me.example");
  emit panel->mCompanyWebSiteLineEdit->lostFocus(false);
  emit panel->mHomeWebSiteLineEdit->lostFocus(true);
  EXPECT_EQ(panel->mCompanyWebSiteLineEdit->text(), "acme.example");
  EXPECT_EQ(panel->mHomeWebSiteLineEdit->text(), "http://me.example");
  emit panel->mCompanyWebSiteLineEdit->lostFocus(true);
  EXPECT_EQ(panel->mCompanyWebSiteLineEdit->text(), "http://acme.example");
}

TEST_F(GeneralInfoPanelRulesTest, TheSignatureIsGeneratedUntilTheMemberTypesIt)
{
  std::unique_ptr<GeneralInfoPanel> const panel = panelOf(sampleContact("101"));
  EXPECT_EQ(panel->mSignatureLineEdit->text(), "Ann Smith");
  EXPECT_EQ(panel->mSignatureLineEdit->palette().color(QPalette::Text), QColor(Qt::gray));
  panel->mPrefixComboBox->setEditText("Dr.");
  panel->mMiddleNameLineEdit->setText("Q");
  panel->mSuffixComboBox->setEditText("Jr.");
  // The parts are joined in the order prefix, first, middle, last, suffix. Empty parts leave no
  // gap: before the three edits the same names gave Ann Smith.
  EXPECT_EQ(panel->mSignatureLineEdit->text(), "Dr. Ann Q Smith Jr.");
  ASSERT_TRUE(panel->save());
  EXPECT_FALSE(sentContact()->isSignatureOverridden());

  // Typing in the field makes it the member's: the names no longer change it.
  panel->mSignatureLineEdit->setFocus();
  // The focus set just before lets this setText stand for the member's typing.
  panel->mSignatureLineEdit->setText("Annie");
  panel->mFirstNameLineEdit->setText("Anne");
  EXPECT_EQ(panel->mSignatureLineEdit->text(), "Annie");
  ASSERT_TRUE(panel->save());
  EXPECT_TRUE(sentContact()->isSignatureOverridden());
  EXPECT_STREQ(sentContact()->getXString(Contact::kSignature, "").getConst(), "Annie");
  EXPECT_TRUE(questions.empty());
}

TEST_F(GeneralInfoPanelRulesTest, AnEmptyOrGeneratedLookingTypedSignatureIsAskedAbout)
{
  std::string const emptyCaption = "How should the signature field be edited?";
  std::string const matchingCaption = "Should this contact's signature generated automatically?";
  // answer is the number of the button pressed: 0 lets the signature be generated, 1 keeps what
  // was typed and 2 cancels the save. An empty caption means that no question may come.
  struct Case
  {
    char const* typed;
    int answer;
    std::string caption;
    bool saved;
    bool overridden;
  };
  // The same text gives three outcomes by the answer alone. The last row answers 2 as well: had
  // Her Grace been asked about, the save would have been cancelled, so its success shows that a
  // signature unlike the generated one passes unasked.
  std::vector<Case> const cases = {
    {"", 0, emptyCaption, true, false},
    {"", 1, emptyCaption, true, true},
    {"Ann Smith", 0, matchingCaption, true, false},
    {"Ann Smith", 1, matchingCaption, true, true},
    {"", 2, emptyCaption, false, false},
    {"Ann Smith", 2, matchingCaption, false, false},
    {"Her Grace", 2, "", true, true},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(std::string(each.typed) + " answered " + std::to_string(each.answer));
    xcptref<Contact> const contact = sampleContact("101");
    // The override is set before the panel loads the record, so a stored signature is enough to
    // bring the question, without typing in the field.
    modify(contact)->overrideSignature(true, each.typed);
    std::unique_ptr<GeneralInfoPanel> const panel = panelOf(contact);
    // Gives the save something to send, since an unchanged contact is not sent, and serves below
    // as the edit that a cancelled save must keep.
    panel->mNicknameLineEdit->setText("Edited");
    questions.clear();
    answerWith(each.answer);
    size_t const sentBefore = centre.requestsFor("changeContact").size();
    EXPECT_EQ(panel->save(), each.saved);
    if (each.caption.empty()) {
      EXPECT_TRUE(questions.empty());
    } else {
      ASSERT_EQ(questions.size(), 1u);
      EXPECT_EQ(questions[0].caption, each.caption);
    }
    EXPECT_EQ(centre.requestsFor("changeContact").size(), sentBefore + (each.saved ? 1 : 0));
    if (each.saved) {
      EXPECT_EQ(sentContact()->isSignatureOverridden(), each.overridden);
      // A generated signature travels as an empty string with the override off; the text shown in
      // the panel is not sent.
      EXPECT_STREQ(sentContact()->getXString(Contact::kSignature, "").getConst(), each.overridden ? each.typed : "");
    } else {
      // Cancel keeps the window's edits for the next OK.
      EXPECT_EQ(panel->mNicknameLineEdit->text(), "Edited");
      EXPECT_EQ(panel->mSignatureLineEdit->text(), each.typed);
    }
  }
  // The question comes again at every collection until the field changes.
  xcptref<Contact> const contact = sampleContact("101");
  modify(contact)->overrideSignature(true, "");
  std::unique_ptr<GeneralInfoPanel> const panel = panelOf(contact);
  questions.clear();
  answerWith(1);
  EXPECT_TRUE(panel->save());
  EXPECT_TRUE(panel->save());
  EXPECT_EQ(questions.size(), 2u);
}

TEST_F(GeneralInfoPanelRulesTest, AHomeAndAnOfficeAreSharedThroughTheSearchesAndUnsharedByTheirBoxes)
{
  // Stored in the centre for the two searches to find. Contact 101 starts with a home that is not
  // shared, so its check box is disabled until the search brings in this one.
  xcptref<Contact> const neighbour = sampleContact("505");
  modify(neighbour->getHome())->setValue(Address::kCity, "Oakville");
  modify(neighbour->getOffice())->setValue(Office::kCompanyName, "Acme");
  centre.putContact("505", exported(xcptref<SmartObject>(neighbour)));
  std::unique_ptr<GeneralInfoPanel> const panel = panelOf(sampleContact("101"));
  EXPECT_FALSE(panel->mHomeIsSharedCkBox->isEnabled());

  // The home search is modal: the click that opens it returns only once the dialog has closed, so
  // its steps are set up in advance. The cast to a reference throws if another kind of dialog
  // appears.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    auto& dialog = dynamic_cast<HomeSearchDlg&>(shown);
    dialog.mSearchForLineEdit->setText("Oak");
    dialog.mSearchPushButton->click();
    dialog.mOKPushButton->click();
  });
  panel->mHomeSearchPushButton->click();
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_EQ(panel->mHomeCityLineEdit->text(), "Oakville");
  EXPECT_TRUE(panel->mHomeIsSharedCkBox->isEnabled());
  EXPECT_TRUE(panel->mHomeIsSharedCkBox->isChecked());

  // The company search opens without blocking, so the click returns at once and the window has to
  // be found among the application's top-level widgets.
  panel->mCompanySearchPushButton->click();
  CompanySearchDlg* search = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<CompanySearchDlg*>(window))
      search = found;
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(search->isModal());
  search->mSearchTypeComboBox->setCurrentText("Company Name");
  search->mSearchForLineEdit->setText("Acme");
  search->mSearchPushButton->click();
  // The result comes later than the click, and the enabled OK button tells that it is there;
  // click() on a disabled button does nothing.
  ASSERT_TRUE(eventually([&] { return search->mOKPushButton->isEnabled(); }));
  // Becomes null when the dialog is destroyed, so its end can be seen without touching a dangling
  // pointer.
  QPointer<CompanySearchDlg> const closing(search);
  search->mOKPushButton->click();
  ASSERT_TRUE(eventually([&] {
    // Deferred deletes are delivered by hand, since outside a running event loop they may stay
    // queued and the wait would time out.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closing.isNull();
  }));
  EXPECT_EQ(panel->mCompanyNameLineEdit->text(), "Acme");
  EXPECT_TRUE(panel->mOfficeIsSharedCkBox->isChecked());

  ASSERT_TRUE(panel->save());
  Request sent = centre.requestsFor("changeContact").back();
  // newHome and newOffice go along with a home or office that is the contact's own; a shared one
  // is sent without them.
  EXPECT_FALSE(sent.hasParam("newHome"));
  EXPECT_FALSE(sent.hasParam("newOffice"));

  // Unchecked and checked again before saving: still shared.
  panel->mHomeIsSharedCkBox->setChecked(false);
  panel->mHomeIsSharedCkBox->setChecked(true);
  panel->mNicknameLineEdit->setText("Neighbour");
  ASSERT_TRUE(panel->save());
  sent = centre.requestsFor("changeContact").back();
  EXPECT_FALSE(sent.hasParam("newHome"));

  panel->mHomeIsSharedCkBox->setChecked(false);
  panel->mOfficeIsSharedCkBox->setChecked(false);
  ASSERT_TRUE(panel->save());
  sent = centre.requestsFor("changeContact").back();
  // Unchecking alone counts as a change: no field was edited since the last save, yet a request
  // goes out that makes both records the contact's own.
  EXPECT_EQ(sent.param("newHome"), "1");
  EXPECT_EQ(sent.param("newOffice"), "1");
  EXPECT_TRUE(questions.empty());
}

TEST_F(GeneralInfoPanelRulesTest, OneMobileNumberIsSharedOnlyWhenTheMemberSaysSo)
{
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer == 0 ? "Yes" : "No");
    std::unique_ptr<GeneralInfoPanel> const panel = panelOf(sampleContact("101"));
    questions.clear();
    answerWith(answer);
    // Focus lost without a change asks nothing.
    emit panel->mHomeMobilePhoneLineEdit->lostFocus(false);
    EXPECT_TRUE(questions.empty());
    panel->mHomeMobilePhoneLineEdit->setText("555-0177");
    // For Yes the work number starts out different and must be overwritten with 555-0177. For No
    // it is already equal, which shows that equal numbers alone do not make the phone shared.
    panel->mWorkMobilePhoneLineEdit->setText(answer == 0 ? "555-0000" : "555-0177");
    emit panel->mHomeMobilePhoneLineEdit->lostFocus(true);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "Sharing Mobile Phone");
    EXPECT_EQ(questions[0].text, "Is this mobile phone number for both this contact's home and work?");
    EXPECT_EQ(panel->mWorkMobilePhoneLineEdit->text(), "555-0177");
    // Gray in both fields marks one shared number, black in both two numbers kept apart.
    QColor const colour = answer == 0 ? QColor(Qt::gray) : QColor(Qt::black);
    EXPECT_EQ(panel->mWorkMobilePhoneLineEdit->palette().color(QPalette::Text), colour);
    EXPECT_EQ(panel->mHomeMobilePhoneLineEdit->palette().color(QPalette::Text), colour);
    ASSERT_TRUE(panel->save());
    Request const sent = centre.requestsFor("changeContact").back();
    EXPECT_EQ(sent.hasParam("shareMobilePhone"), answer == 0);
    EXPECT_EQ(sentContact()->isMobilePhoneShared(), answer == 0);
    EXPECT_STREQ(sentContact()->getXString(Contact::kWorkMobilePhone, "").getConst(), "555-0177");
  }
}

TEST_F(GeneralInfoPanelRulesTest, TextMessagingFieldsMirrorAndTypingAnEmailChoosesThePreference)
{
  // A null contact gives the panel of a new contact, so the automatic choices below start from
  // entry 0 in both lists.
  xcptref<Contact> none;
  GeneralInfoPanel panel(none, true);
  panel.show();
  panel.mWorkTextMessagingEmailEdit->setText("sms@x.example");
  EXPECT_EQ(panel.mHomeTextMessagingEmailEdit->text(), "sms@x.example");
  panel.mHomeTextMessagingEmailEdit->setText("txt@x.example");
  EXPECT_EQ(panel.mWorkTextMessagingEmailEdit->text(), "txt@x.example");

  ASSERT_EQ(panel.mPreferredEmailComboBox->currentIndex(), 0);
  ASSERT_EQ(panel.mContactMediumComboBox->currentIndex(), 0);
  panel.mWorkEmailLineEdit->setText("w@x.example");
  // Entry 3 stands for the work address. The same edit moves the contact medium off entry 0.
  EXPECT_EQ(panel.mPreferredEmailComboBox->currentIndex(), 3);
  EXPECT_EQ(panel.mContactMediumComboBox->currentIndex(), 4);
  // A preference once chosen stays.
  panel.mHomeEmailLineEdit->setText("h@x.example");
  EXPECT_EQ(panel.mPreferredEmailComboBox->currentIndex(), 3);

  // A contact medium already chosen stays too; an emptied field chooses nothing.
  panel.mPreferredEmailComboBox->setCurrentIndex(0);
  panel.mContactMediumComboBox->setCurrentIndex(2);
  panel.mHomeEmailLineEdit->clear();
  EXPECT_EQ(panel.mPreferredEmailComboBox->currentIndex(), 0);
  panel.mHomeEmailLineEdit->setText("h@x.example");
  // The field typed in decides: entry 1 is chosen although the work address is still filled.
  EXPECT_EQ(panel.mPreferredEmailComboBox->currentIndex(), 1);
  EXPECT_EQ(panel.mContactMediumComboBox->currentIndex(), 2);
}
