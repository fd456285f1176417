// The General tab's label, account executive, client-site password and "Other" page against the
// stand-in contact centre: the label following the typing and the member's formats, the colour
// rules, the executive fetched, removed and stored, the password reset confirmed, answered, refused
// and impossible for a contact never saved, and the "Other" page with and without a contact.
#include "contacts/AccountExecutiveDlg.h"
#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "contacts/GeneralInfoPanel.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/QtColor.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "documents/window/DigitalFileDlg.h"
#include "messenger/SendDlgsHandler.h"
#include "network/CallBacks.h"
#include "network/PConnection.h"
#include "network/RichHTTPexception.h"
#include "objectwidgets/SmartListViewItem.h"
#include "network/tests/RecordingBrowser.h"
#include "utility/XException.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

namespace {

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

// Plain text joins the lines of the label with "\n", which is why the expected addresses contain
// line breaks.
std::string labelOf(GeneralInfoPanel const& panel)
{
  return panel.mStickyTextEdit->toPlainText().toStdString();
}

} // namespace

// Questions and dialogs are answered by callbacks installed beforehand, so a modal box never stops
// a test. Answers of the centre arrive later, so a test prepares them before the action that asks,
// then waits with eventually() for their visible effect.
class GeneralInfoPanelClientSiteTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    // The base set-up must come first, because the next line stores the member's password in the
    // session.
    ContactListTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
  }

  void TearDown() override
  {
    // The answerer is shared by the whole program, and one test's callback refers to a local
    // variable of that test. Clearing it here keeps it from running after that variable is gone.
    ModalQuestion::SetDialogAnswerer(nullptr);
    // Just one test sets the handler up, and Get() and Destroy() are meant for an initialized one,
    // hence the question.
    if (SendDlgsHandler::IsInitialized()) {
      SendDlgsHandler::Get().removeAllWnd();
      // Objects given to deleteLater() are normally destroyed by a running event loop. Sending the
      // deferred deletions by hand destroys them now, before the handler and the base fixture they
      // may use go away.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      SendDlgsHandler::Destroy();
    }
    ContactListTest::TearDown();
  }

  xcptref<Contact> storedContact(char const* id) { return imported(centre.contact(id)); }

  // A panel on a working copy of the stored contact (null: a new contact), as the contact window
  // makes it.
  std::unique_ptr<GeneralInfoPanel> panelFor(char const* id)
  {
    xcptref<Contact> contact = id ? storedContact(id) : xcptref<Contact>();
    return std::make_unique<GeneralInfoPanel>(contact, true);
  }

  // Answers the boxes with the numbered buttons in turn, recording them.
  void answerBoxes(std::vector<int> answers)
  {
    // Starting from an empty record makes the indexes count from this call: asked[1] is the second
    // box since the latest answerBoxes.
    asked.clear();
    // The callback keeps its own copy of the answers and its own position, so it stays usable
    // after this method has returned; mutable lets the position advance.
    ModalQuestion::SetAnswerer([this, answers, next = size_t(0)](ModalQuestion const& question) mutable {
      asked.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      // Once the list is used up every further box gets button 0. With answers {0, 1} the first
      // box gets 0, the second 1 and a third would get 0 again.
      int const index = next < answers.size() ? answers[next++] : 0;
      // Button 0 counts as Yes and any other as No, so {1} declines a question.
      return ModalQuestion::Answer{index == 0 ? QMessageBox::Yes : QMessageBox::No, index, {}};
    });
  }

  // Read from the option at each call, so it is the colour in force at that moment and not a
  // copied constant.
  static QColor defaultColour()
  {
    return QColor(StickyLabelEditorDlg::GetDefaultOption(StickyLabelEditorDlg::kStickyLabelColor));
  }
};

TEST_F(GeneralInfoPanelClientSiteTest, TheLabelFollowsTheTypingAndTheMembersFormats)
{
  StickyLabelEditorDlg::SetOption(StickyLabelEditorDlg::kStickyLabelFormat,
                                  "#FirstName# #Prefix#|#Nope#|#WorkPhoneNumber#|#OfficeAddress#");
  StickyLabelEditorDlg::SetOption(StickyLabelEditorDlg::kTooltipFormat, "#HomeAddress#");
  std::unique_ptr<GeneralInfoPanel> const panel = panelFor("101");
  // The prefix is empty but the space before it stays, giving "Ann ". The phone takes its
  // extension along as " ext 12", and the office address becomes one line for each street part
  // plus "city, state zip".
  EXPECT_EQ(labelOf(*panel), "Ann |#Nope#|555-0100 ext 12|9 Main St\nSuite 4\nSpringfield, IL 62701");
  // The first entry leaves the state empty. Choosing it does not redraw the label; clearing the
  // text fields below does. Without a second address that line is left out, and without an
  // extension so is " ext ".
  panel->mCompanyStateComboBox->setCurrentIndex(0);
  for (QLineEdit* edit : {panel->mCompanyAddress2LineEdit, panel->mCompanyCityLineEdit, panel->mCompanyZipLineEdit,
                          panel->mWorkPhoneExtLineEdit})
    edit->clear();
  // An empty city, state and zip still make the last line; an unknown token stays as typed.
  EXPECT_EQ(labelOf(*panel), "Ann |#Nope#|555-0100|9 Main St\n,  ");

  panel->mFirstNameLineEdit->setText("Anna");
  panel->mPrefixComboBox->setEditText("Dr.");
  panel->mWorkPhoneExtLineEdit->setText("7");
  EXPECT_EQ(labelOf(*panel), "Anna Dr.|#Nope#|555-0100 ext 7|9 Main St\n,  ");

  // A state chosen from the list is no typing: the label waits for the next keystroke.
  panel->mCompanyStateComboBox->setCurrentIndex(panel->mCompanyStateComboBox->findText("NY"));
  EXPECT_EQ(labelOf(*panel), "Anna Dr.|#Nope#|555-0100 ext 7|9 Main St\n,  ");
  // Any typing builds the whole label anew from the current fields, so the state chosen earlier
  // appears together with the zip code.
  panel->mCompanyZipLineEdit->setText("10001");
  EXPECT_EQ(labelOf(*panel), "Anna Dr.|#Nope#|555-0100 ext 7|9 Main St\n, NY 10001");

  panel->mHomeAddress1LineEdit->setText("2 Elm");
  panel->mHomeCityLineEdit->setText("Troy");
  // The tooltip follows its own format in the same way. With neither state nor zip, the city's
  // line keeps its fixed comma and two spaces: "Troy,  ".
  EXPECT_EQ(panel->mStickyTextEdit->toolTip().toStdString(), "2 Elm\nTroy,  ");

  // New formats reach the panel through the contact data's announcement, on the GUI thread.
  StickyLabelEditorDlg::SetOption(StickyLabelEditorDlg::kStickyLabelFormat, "no tokens: #");
  // Storing an option changes nothing on screen by itself; the old label stays until the
  // announcement below.
  EXPECT_EQ(labelOf(*panel), "Anna Dr.|#Nope#|555-0100 ext 7|9 Main St\n, NY 10001");
  RuzizorEdezivu::MstickyLabelUpdatedCBs.execute();
  // The update arrives through the event loop, so it has to be waited for. A single # opens no
  // token and is shown as it stands.
  ASSERT_TRUE(eventually([&] { return labelOf(*panel) == "no tokens: #"; }));
  saveScreenshot(*panel, "general-tab-label");
}

TEST_F(GeneralInfoPanelClientSiteTest, TheLabelColourIsWrittenOnlyWhenTheContactHasOneOrTheMemberChoseAnother)
{
  // A loaded value of 0 means that the contact has no colour, and an invalid chosen colour means
  // that the member picked none.
  struct Case
  {
    char const* what;
    uint32_t loaded;
    QColor chosen;
    uint32_t collected;
  };
  uint32_t const green = QtColor(QColor(0, 160, 0)).getValue();
  uint32_t const blue = QtColor(QColor(0, 0, 255)).getValue();
  uint32_t const defaultValue = QtColor(defaultColour()).getValue();
  // The default is not written to a contact without a colour, which therefore stays at 0 and goes
  // on following the member's option. A contact with its own colour does get the default's value,
  // since leaving it out would keep the old colour.
  Case const cases[] = {
    {"none, never recoloured", 0, QColor(), 0},
    {"none, recoloured to the default", 0, defaultColour(), 0},
    {"none, recoloured to blue", 0, QColor(0, 0, 255), blue},
    {"own, kept", green, QColor(), green},
    {"own, recoloured to the default", green, defaultColour(), defaultValue},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    xcptref<Contact> contact = storedContact("101");
    // The colour must be set before the panel is built, as the panel takes it over from the
    // contact at that point. Each case imports the contact afresh, so no colour carries over.
    modify(contact)->setColor(c.loaded);
    GeneralInfoPanel panel(contact, true);
    EXPECT_EQ(panel.getStickyLabelColor(), c.loaded ? QColor(QtColor(c.loaded)) : defaultColour());
    if (c.chosen.isValid())
      panel.updateStickyLabelAndColor(c.chosen, true);
    // The choice reaches the contact when the data is collected, so the value is read after this
    // call.
    ASSERT_TRUE(panel.collectData());
    EXPECT_EQ(panel.getContactRef()->getColor(), c.collected);
  }
}

TEST_F(GeneralInfoPanelClientSiteTest, TheExecutiveIsFetchedAndRemovingItDropsItsThreeAttributes)
{
  // The centre has to know the executive before the panel exists, because building the panel
  // starts the request.
  centre.setAccountExecutiveOf("101", "303");
  xcptref<Contact> contact = storedContact("101");
  modify(contact)->setValue(Contact::kAccountExecutiveID, "303");
  GeneralInfoPanel panel(contact, true);
  // The field shows "none" until the answer comes, so a changed text is the sign that it has
  // arrived.
  ASSERT_TRUE(eventually([&] { return panel.mAccountExecutive->text() != "none"; }));
  EXPECT_EQ(panel.mAccountExecutive->text().toStdString(), "Jones, Cy");
  EXPECT_EQ(centre.requestsFor("getAccountExecutive").at(0).param("id"), "101");
  // Filling in the fetched name is no edit by the member and must not mark the tab as changed.
  EXPECT_FALSE(panel.isModified());

  // The dialog starts from what the tab shows; its Remove empties the executive.
  fetchQueries();
  answerBoxes({0});
  QString shownInDialog;
  // The dialog is modal, so this runs inside the button's click below and has to be installed
  // before it. The cast to a reference throws if some other dialog opens.
  ModalQuestion::SetDialogAnswerer([&shownInDialog](QDialog& dialog) {
    auto& chooser = dynamic_cast<AccountExecutiveDlg&>(dialog);
    shownInDialog = chooser.mCurrentAccountExecutive->text();
    chooser.mRemoveExecutiveButton->click();
  });
  panel.mAccountExecutiveButton->click();
  EXPECT_EQ(shownInDialog.toStdString(), "Jones, Cy");
  EXPECT_EQ(panel.mAccountExecutive->text(), "none");
  EXPECT_TRUE(panel.isModified());
  // Removing takes effect on the contact at once: the attributes are already gone here, though
  // collectData was not called.
  xcptref<Contact> const collected = panel.getContactRef();
  for (char const* name : {Contact::kAccountExecutiveID, Contact::kAccountExecutiveNotifyOfPost,
                           Contact::kAccountExecutiveNotifyOfView})
    EXPECT_FALSE(collected->hasChild(name)) << name;

  // A contact without an executive keeps "none", and the tab stays usable.
  std::unique_ptr<GeneralInfoPanel> const other = panelFor("202");
  // "none" is also the text before any answer, so the check proves something once the request has
  // been dealt with.
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_EQ(other->mAccountExecutive->text(), "none");
  EXPECT_FALSE(other->isModified());
}

TEST_F(GeneralInfoPanelClientSiteTest, AChosenExecutiveIsStoredWithTheNotificationsThatAreOn)
{
  std::unique_ptr<GeneralInfoPanel> const panel = panelFor("101");
  fetchQueries();
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    auto& chooser = dynamic_cast<AccountExecutiveDlg&>(dialog);
    ContactListView* const list = chooser.findChild<ContactsPanel*>()->getContactListView();
    // The contacts are loaded after the dialog opens, so the selection waits for all three rows. A
    // failed ASSERT leaves this callback and not the whole test.
    ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && list->topLevelItemCount() == 3; }));
    list->setSelected(list->getItemWithSmartName("202"), true);
    // The view notification is ticked and the other left alone, so the stored contact shows both
    // cases.
    chooser.mPCSview->setChecked(true);
    chooser.mOK->click();
  });
  panel->mAccountExecutiveButton->click();
  EXPECT_EQ(panel->mAccountExecutive->text().toStdString(), "Smithers, Bob");
  ASSERT_TRUE(panel->collectData());
  xcptref<SmartObject> const collected(panel->getContactRef());
  EXPECT_STREQ(collected->getXString(Contact::kAccountExecutiveID, "").getConst(), "202");
  // A notification that is off is stored by leaving its attribute out, not as false; so code
  // reading it needs false as its default.
  EXPECT_FALSE(collected->hasChild(Contact::kAccountExecutiveNotifyOfPost));
  EXPECT_TRUE(collected->getBoolean(Contact::kAccountExecutiveNotifyOfView, false));

  // The changed executive keeps the tab modified after a save: OK sends it again.
  ASSERT_TRUE(panel->save());
  EXPECT_TRUE(panel->isModified());
}

TEST_F(GeneralInfoPanelClientSiteTest, APasswordResetIsConfirmedSentAndAnsweredWithTheInvitationQuestion)
{
  // The send window opened by the last part needs this handler; TearDown destroys it again.
  SendDlgsHandler::InitializePrimary(session);
  std::unique_ptr<GeneralInfoPanel> const panel = panelFor("101");
  // No at the confirmation: nothing is queued.
  answerBoxes({1});
  panel->mResetPCSpasswordButton->click();
  EXPECT_EQ(asked.back(), "Reset PCS Password?: <html><body><b>You are about to reset this contact's Private Client "
                          "Site password.</b><p>Are you sure that you want to proceed?</body></html>");
  // After a No the button stays usable, because it is disabled just while a request is under way.
  EXPECT_TRUE(panel->mResetPCSpasswordButton->isEnabled());

  // Yes, then No to the invitation: the reset is done and no send window opens.
  answerBoxes({0, 1});
  panel->mResetPCSpasswordButton->click();
  // Disabled from the confirmation until the answer has been handled, so a second click cannot
  // queue another reset in between.
  EXPECT_FALSE(panel->mResetPCSpasswordButton->isEnabled());
  ASSERT_TRUE(eventually([&] { return panel->mResetPCSpasswordButton->isEnabled(); }));
  // Exactly one request after two clicks also proves that the declined one sent nothing.
  ASSERT_EQ(centre.requestsFor("resetPCSpassword").size(), 1u);
  EXPECT_EQ(centre.requestsFor("resetPCSpassword")[0].param("contactID"), "101");
  ASSERT_EQ(asked.size(), 2u);
  // Caption and text were joined with a colon, so cutting at the first one leaves the caption.
  EXPECT_EQ(asked[1].substr(0, asked[1].find(':')), "PCS password reset!");
  EXPECT_EQ(SendDlgsHandler::Get().getLength(), 0u);

  // Yes to the invitation: a send window to the contact with the site's instructions.
  answerBoxes({0, 0});
  panel->mResetPCSpasswordButton->click();
  ASSERT_TRUE(eventually([&] { return SendDlgsHandler::Get().getLength() == 1u; }));
  // A callback that accepts any window is enough to find the one that was just counted.
  QWidget* const sendWindow = SendDlgsHandler::Get().forEachWnd([](QWidget*) { return true; });
  ASSERT_NE(sendWindow, nullptr);
  saveScreenshot(*sendWindow, "general-tab-invitation");
}

TEST_F(GeneralInfoPanelClientSiteTest, AFailedResetIsShownAndANeverSavedContactCannotBeReset)
{
  // The refusal comes as a status line in the answer's text, where a success would begin with 200.
  centre.answer("resetPCSpassword", [](Request const&) { return Answer::text("403 Not allowed for this contact"); });
  std::unique_ptr<GeneralInfoPanel> const panel = panelFor("101");
  answerBoxes({0});
  panel->mResetPCSpasswordButton->click();
  // A failure must give the button back as well, or the member could not try again.
  ASSERT_TRUE(eventually([&] { return panel->mResetPCSpasswordButton->isEnabled(); }));
  // The confirmation and the error box. The single prepared answer went to the first, so the error
  // box got button 0 by default.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].substr(0, 7), "Error: ");
  EXPECT_NE(asked[1].find("403 Not allowed"), std::string::npos);

  std::unique_ptr<GeneralInfoPanel> const fresh = panelFor(nullptr);
  // The two earlier boxes would otherwise still be on record and spoil the check that no question
  // is asked.
  asked.clear();
  try {
    // Called directly and not through the button, so that the exception reaches this test without
    // passing through Qt's signal handling, which does not support that.
    fresh->resetPCSpassword();
    FAIL() << "a contact never saved was reset";
  } catch (RichHTTPexception const& refused) {
    // The program's own text, shown formatted.
    EXPECT_STREQ(refused.getHTTPerrorCode(), PConnection::k400badRequest);
    EXPECT_STREQ(refused.what(),
                 "<html><body>You cannot reset the password of a contact that doesn't exist yet.</body></html>");
  }
  EXPECT_TRUE(asked.empty());
  // Still the one request of the first panel: the refusal comes before the confirmation and before
  // anything is sent.
  EXPECT_EQ(centre.requestsFor("resetPCSpassword").size(), 1u);
}

TEST_F(GeneralInfoPanelClientSiteTest, APendingResetGoesWithThePanel)
{
  // Holding the answer back guarantees that the request is still pending when the panel is
  // destroyed. It is released afterwards, so the late answer finds its panel gone.
  centre.hold("resetPCSpassword");
  std::unique_ptr<GeneralInfoPanel> panel = panelFor("101");
  answerBoxes({0});
  panel->mResetPCSpasswordButton->click();
  panel.reset();
  centre.release("resetPCSpassword");
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  // The confirmation alone: the late answer raised neither the invitation question nor an error.
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(GeneralInfoPanelClientSiteTest, TheOtherPageOpensTheCustomDataPageAndGivesItsPlaceBack)
{
  // It must exist before the page is opened, so that the address is recorded for readAll() below.
  RecordingBrowser browser;
  postOffice.service().on("Vevoruv", "COM_GET_PAGE", [](Request const&) { return Answer::text("200 OK SessionID=s7"); });
  std::unique_ptr<GeneralInfoPanel> const panel = panelFor("101");
  // Leaving the first page gives the tab widget a place to return to that differs from the one it
  // opened on.
  panel->mTabWidget->setCurrentIndex(1);
  panel->mTabWidget->setCurrentIndex(GeneralInfoPanel::kOtherPage);
  // The Other tab acts like a button: choosing it opens the address and the page shown before
  // becomes current again.
  EXPECT_EQ(panel->mTabWidget->currentIndex(), 1);
  // The contact's id comes from the panel and the last part, s7, from the SessionID in the
  // service's answer.
  EXPECT_EQ(browser.readAll(), "http://" + postOffice.address() +
                                 "/cgistub?page=session&function=showCustomData&contactID=101&vendor=Tormix"
                                 "&expert=Vevoruv&sessionID=s7");

  // Without a contact nothing opens, and the page shown last (in any panel) comes back.
  std::unique_ptr<GeneralInfoPanel> const fresh = panelFor(nullptr);
  fresh->mTabWidget->setCurrentIndex(GeneralInfoPanel::kOtherPage);
  // This panel never showed page 1 itself, so the remembered page is shared between panels: the
  // first panel left it at 1. After that one moves to page 0, the same step here ends at 0.
  EXPECT_EQ(fresh->mTabWidget->currentIndex(), 1);
  panel->mTabWidget->setCurrentIndex(0);
  fresh->mTabWidget->setCurrentIndex(GeneralInfoPanel::kOtherPage);
  EXPECT_EQ(fresh->mTabWidget->currentIndex(), 0);
  // The one request belongs to the panel with a contact; both attempts without one asked for no
  // page.
  EXPECT_EQ(postOffice.service().requestsFor("COM_GET_PAGE").size(), 1u);
}

TEST_F(GeneralInfoPanelClientSiteTest, TheInvitationLeadsToTheRecipientsSiteAndKeepsNamesAsText)
{
  std::string const invitation =
    DigitalFileDlg::GetPrivateClientSiteInstructions(session, "ann s", "<b>Ann</b> #PCSurl#").getConst();
  // The member's name follows the question mark and a hyphen, encoded for an address: the space in
  // "ann s" becomes a plus sign.
  std::string const site = "http://" + postOffice.address() + "/gopcs?-ann+s";
  EXPECT_NE(invitation.find("<p><a href=\"" + site + "\">" + site + "</a></p>"), std::string::npos) << invitation;
  // The name is escaped, so its tags show as characters, and a token inside it is not replaced by
  // the address. Replacing tokens after inserting the name would break the second rule.
  EXPECT_NE(invitation.find("<p>Dear &lt;b&gt;Ann&lt;/b&gt; #PCSurl#:</p>"), std::string::npos) << invitation;

  // Without a recipient member the address ends with the customer.
  std::string const plain = DigitalFileDlg::GetPrivateClientSiteInstructions(session, nullptr, "Ann").getConst();
  // The closing quote directly after the question mark proves that no member name, nor its hyphen,
  // was added.
  EXPECT_NE(plain.find("/gopcs?\">"), std::string::npos) << plain;
}
