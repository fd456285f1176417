// The referral partner selector on a contact window's General tab against the stand-in contact
// centre: the stored partner's name fetched, a partner chosen, changed, removed or the chooser
// cancelled, a contact not stored yet, a partner the centre does not know, and a window that
// closes before the answer.
#include "plugins/creditinfo-a/VornReferralPartnerDlg.h"
#include "plugins/creditinfo-a/VornReferralPartnerSelectorPanel.h"
#include "plugins/creditinfo-common/testsupport/InfoPanelTestSupport.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "contacts/GeneralInfoPanel.h"
#include "officedata/contacts/Contact.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace
{
constexpr char const* kPartnerPath = "RelatedContacts~ReferralPartnerID";

class VornReferralPartnerTest : public CreditInfoPanelTest
{
protected:
  void SetUp() override
  {
    CreditInfoPanelTest::SetUp();
    // The confirmations are answered Yes.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      return ModalQuestion::Answer{QMessageBox::Yes, 0, {}};
    });
  }

  void TearDown() override
  {
    // The dialog answerer holds a pointer to this fixture, so it must be taken out before the
    // fixture is destroyed.
    ModalQuestion::SetDialogAnswerer(nullptr);
    CreditInfoPanelTest::TearDown();
  }

  // Contact 404 with the partner id stored, when given.
  void putClient(char const* partnerID)
  {
    // A null id leaves the path out altogether, which is a different state from the empty value
    // that removing a partner stores.
    xcptref<Contact> const contact = sampleContact("404");
    modify(contact)->setFirstName("Ann");
    modify(contact)->setLastName("Client");
    if (partnerID)
      modify(contact)->setValue(kPartnerPath, partnerID);
    centre.putContact("404", exported(xcptref<SmartObject>(contact)));
  }

  VornReferralPartnerSelectorPanel* selectorIn(ContactInfoDlg* dlg)
  {
    // The General panel is passed as parent, but the selector ends up inside its Frame7, as the
    // first test checks. It is destroyed with the window, so tests need not delete it.
    auto* const selector =
        new VornReferralPartnerSelectorPanel(&dlg->getGeneralInfoPanel(), "VornReferralPartnerSelectorPanel", {});
    selector->initialize(dlg);
    return selector;
  }

  // The chooser, once its contacts are listed, handed to act.
  void onChooser(std::function<void(VornReferralPartnerDlg&, ContactListView*)> act)
  {
    // Runs while the selector's click is still being handled, in place of a user at the dialog.
    // That is why onChooser has to be called before the click.
    ModalQuestion::SetDialogAnswerer([this, act](QDialog& dialog) {
      // A cast to a reference throws when some other dialog opens, so a wrong dialog cannot pass
      // unnoticed.
      auto& chooser = dynamic_cast<VornReferralPartnerDlg&>(dialog);
      // Copied now, because the test compares the texts after the chooser has been closed.
      shownInChooser = chooser.mCurrentAccountExecutive->text();
      chooserTitle = chooser.windowTitle();
      ContactListView* const list = chooser.findChild<ContactsPanel*>()->getContactListView();
      // If the contacts do not arrive in time, the assertion returns from the lambda and act is
      // not run on a half-filled list.
      ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && list->topLevelItemCount() >= 3; }));
      act(chooser, list);
    });
  }

  std::string storedPartner() const
  {
    // The default "(none)" tells a missing value from an empty one, which comes back as "".
    return window->getContact()->getXString(kPartnerPath, "(none)").getConst();
  }

  QPointer<ContactInfoDlg> window;
  QString shownInChooser;
  QString chooserTitle;
};
} // namespace

TEST_F(VornReferralPartnerTest, AContactWithoutPartnerShowsNoneAndAsksNothing)
{
  putClient(nullptr);
  window = open("404");
  VornReferralPartnerSelectorPanel* const selector = selectorIn(window);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_EQ(selector->mReferralPartner->text(), "none");
  // Without a stored id there is no name to look up, so no request may be sent.
  EXPECT_TRUE(centre.service().requestsFor("getContact").empty());
  EXPECT_EQ(selector->parentWidget(), window->getGeneralInfoPanel().Frame7);
}

TEST_F(VornReferralPartnerTest, TheStoredPartnerIsShownKeptAcrossALanguageChangeAndRemoved)
{
  putClient("202");
  window = open("404");
  VornReferralPartnerSelectorPanel* const selector = selectorIn(window);
  // The name needs a request to the centre, so the field says "none" until the answer is in.
  EXPECT_EQ(selector->mReferralPartner->text(), "none");
  ASSERT_TRUE(eventually([&] { return selector->mReferralPartner->text() == "Smithers, Bob"; }));
  // Called by name through Qt's meta-object system. A language change sets the form's fixed texts
  // again, and the fetched name must not fall back to "none".
  QMetaObject::invokeMethod(selector, "languageChange");
  EXPECT_EQ(selector->mReferralPartner->text(), "Smithers, Bob");
  window->resize(1200, 900);
  QApplication::processEvents();
  saveScreenshot(*window, "GeneralTabWithReferralPartner");

  // Cancel changes nothing.
  fetchQueries();
  onChooser([](VornReferralPartnerDlg& chooser, ContactListView*) { chooser.mCancel->click(); });
  selector->mReferralPartnerButton->click();
  EXPECT_EQ(shownInChooser, "Smithers, Bob");
  EXPECT_EQ(chooserTitle, "Referral Partner");
  EXPECT_EQ(selector->mReferralPartner->text(), "Smithers, Bob");
  EXPECT_EQ(storedPartner(), "202");

  // Removing keeps the value, empty.
  onChooser([](VornReferralPartnerDlg& chooser, ContactListView*) { chooser.mRemoveExecutiveButton->click(); });
  selector->mReferralPartnerButton->click();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), "Remove Confirmation: Are you sure you want to remove the current Referral Partner from "
                          "this contact?");
  EXPECT_EQ(selector->mReferralPartner->text(), "none");
  // Empty, not "(none)": the value is still there, so the removal can be saved over the old id.
  EXPECT_EQ(storedPartner(), "");
}

TEST_F(VornReferralPartnerTest, AChangedPartnerIsConfirmedShownAndStored)
{
  putClient("202");
  window = open("404");
  VornReferralPartnerSelectorPanel* const selector = selectorIn(window);
  ASSERT_TRUE(eventually([&] { return selector->mReferralPartner->text() == "Smithers, Bob"; }));
  fetchQueries();
  onChooser([](VornReferralPartnerDlg& chooser, ContactListView* list) {
    // The list finds a contact by its id. The selection has to be made before the button is
    // pressed, as it is what the chooser takes.
    list->setSelected(list->getItemWithSmartName("303"), true);
    chooser.mChangeExecutiveButton->click();
  });
  selector->mReferralPartnerButton->click();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().substr(0, 21), "Change Confirmation: ");
  EXPECT_EQ(selector->mReferralPartner->text(), "Jones, Cy");
  // The contact in the window holds the new id as soon as the chooser closes.
  EXPECT_EQ(storedPartner(), "303");
}

TEST_F(VornReferralPartnerTest, AContactNotStoredYetShowsTheChoiceButKeepsNothing)
{
  window = new ContactInfoDlg();
  window->show();
  VornReferralPartnerSelectorPanel* const selector = selectorIn(window);
  EXPECT_EQ(selector->mReferralPartner->text(), "none");
  fetchQueries();
  onChooser([](VornReferralPartnerDlg& chooser, ContactListView* list) {
    list->setSelected(list->getItemWithSmartName("202"), true);
    // With no partner to change, the plain OK button takes the choice, and no confirmation is
    // expected.
    chooser.mOK->click();
  });
  selector->mReferralPartnerButton->click();
  EXPECT_EQ(selector->mReferralPartner->text(), "Smithers, Bob");
  // There is still no contact to hold the id, so the name is shown but the selector reports no
  // partner.
  EXPECT_TRUE(window->getContact().isNull());
  EXPECT_TRUE(selector->getReferralPartnerID().isEmpty());
}

TEST_F(VornReferralPartnerTest, APartnerTheCentreDoesNotKnowIsReportedAndTheFieldSaysNone)
{
  putClient("999");
  window = open("404");
  VornReferralPartnerSelectorPanel* const selector = selectorIn(window);
  // The fetch fails and the failure is put in a box. Waiting for the outbox as well makes sure the
  // field has its final text.
  ASSERT_TRUE(eventually([&] { return !asked.empty() && outboxIsEmpty(); }));
  EXPECT_EQ(selector->mReferralPartner->text(), "none");
  EXPECT_TRUE(window->isVisible());
}

TEST_F(VornReferralPartnerTest, ClosingBeforeTheAnswerCancelsTheRequest)
{
  putClient("202");
  // Keeps the request for the partner's name queued until the window is gone.
  Outbox::Get().setInternetConnection(false);
  window = open("404");
  selectorIn(window);
  delete window.data();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  // The request was withdrawn with the selector, so no answer can reach a destroyed field.
  EXPECT_TRUE(centre.service().requestsFor("getContact").empty());
}
