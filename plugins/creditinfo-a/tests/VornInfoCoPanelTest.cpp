// The co-applicant's tab beside the applicant's, as the module makes them, and its group on the
// General tab: the two kept equal across tab changes and before saving, the co-applicant's own
// contact inside the record, the address copy and the applicant's term agreement.
#include "plugins/creditinfo-a/CoApplicantPanel.h"
#include "plugins/creditinfo-a/VornHistoryListView.h"
#include "plugins/creditinfo-a/VornHistoryPanel.h"
#include "plugins/creditinfo-a/VornInfoCoPanel.h"
#include "plugins/creditinfo-common/VornHistoryEntry.h"
#include "plugins/creditinfo-common/testsupport/HistoryTestSupport.h"
#include "plugins/creditinfo-common/testsupport/InfoPanelTestSupport.h"

#include "contacts/GeneralInfoPanel.h"
#include "controls/QtDateEdit.h"
#include "objectwidgets/SmartComboBox.h"
#include "objectwidgets/SmartLineEdit.h"
#include "officedata/contacts/Address.h"
#include "officedata/contacts/Home.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace
{
using E = VornHistoryEntry;

class VornInfoCoPanelTest : public CreditInfoPanelTest
{
protected:
  // Contact 404 with an applicant's record and a co-applicant's, the latter with its own contact
  // when coApplicant is given.
  void putRecords(xcptref<Contact> coApplicant)
  {
    // The record sent holds one child for each person. The previous cities differ, Oldtown and
    // Cotown, so a test can tell from a field whose record filled it.
    xcptref<SmartObject> const data(new SmartObject());
    xcptref<SmartObject> const applicant(new SmartObject());
    modify(applicant)->setValue("PreviousAddress~City", "Oldtown");
    xcptref<SmartObject> const co(new SmartObject());
    modify(co)->setValue("PreviousAddress~City", "Cotown");
    // Only the co-applicant gets a credit item, so one row in that tab's table shows that its own
    // record was read.
    modify(co)->addChild("CreditItems", makeEntries({makeEntry({{E::kBureau, "Experian"}, {E::kCompanyName, "Co Lender"}})}));
    // Without a contact the child is left out altogether, which is the case of a record that never
    // had one.
    if (!coApplicant.isNull())
      modify(co)->addChild(VornInfoCoPanel::kContactChild, coApplicant);
    modify(data)->addChild("Applicant", applicant);
    modify(data)->addChild("CoApplicant", co);
    putContactWithData("404", "Ann", "Smith", data);
  }

  // The window with both tabs made and linked as the module makes them.
  void openBoth(char const* id)
  {
    // The window comes first because both tabs are made with it.
    window = open(id);
    applicant = new VornInfoPanel(window, "VornInfoPanel", {});
    applicant->initialize();
    window->mTabWidget->addTab(applicant, QStringLiteral("Vorn Applicant"));
    coApplicant = new VornInfoCoPanel(window, "VornInfoCoPanel", {});
    coApplicant->initialize();
    window->mTabWidget->addTab(coApplicant, QStringLiteral("Vorn Co-Applicant"));
    // Each panel needs a pointer to the other, so the links can be set only once both exist.
    applicant->setCoPanel(coApplicant);
    applicant->setTabName("Vorn Applicant");
    coApplicant->setCoPanel(applicant);
    coApplicant->setTabName("Vorn Co-Applicant");
  }

  bool loaded()
  {
    // Waits for both tabs to be enabled and for the outbox to be empty, so that no request is
    // still under way when a test starts to change fields.
    return eventually([&] { return applicant->isEnabled() && coApplicant->isEnabled() && outboxIsEmpty(); });
  }

  // The co-applicant's record as the last update sent it.
  xcptref<SmartObject> savedCoApplicant()
  {
    // Updates are told apart by the end of their path. "~CoApplicant" does not match the
    // applicant's own path, which ends in "~Applicant".
    for (ServiceStandIn::Request const& request : centre.service().requestsFor("updateCustomData"))
      if (request.param("path").ends_with("~CoApplicant"))
        return imported(request.body);
    // Null when no update for the co-applicant was sent. Callers assert on that before reading
    // from it.
    return xcptref<SmartObject>();
  }

  // This pointer turns null by itself when the window is destroyed. The two panel pointers below
  // are plain ones and do not, so they must not be used after the window is gone.
  QPointer<ContactInfoDlg> window;
  VornInfoPanel* applicant = nullptr;
  VornInfoCoPanel* coApplicant = nullptr;
  FixedToday today;
};

// A full contact for the record: name, number, birth date and a home with a city, so that each
// kind of field can be seen to load.
xcptref<Contact> coApplicantContact()
{
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName("Cy");
  modify(contact)->setLastName("Co");
  modify(contact)->setValue(Contact::kSSNTIN, "987-65-4321");
  modify(contact)->setValue(Contact::kBirthDate, uint32_t(19750412));
  xcptref<Home> const home(new Home());
  modify(home)->setValue(Address::kCity, "Cotown");
  modify(contact)->setHome(home, false);
  return contact;
}
} // namespace

TEST_F(VornInfoCoPanelTest, ANameTypedInTheGeneralGroupIsSavedWithoutVisitingTheTab)
{
  putRecords(xcptref<Contact>());
  openBoth("404");
  ASSERT_TRUE(loaded());
  // The group on the General tab belongs to the co-applicant's panel, which hands it out, though
  // it sits in a frame of the General tab.
  CoApplicantPanel* const group = coApplicant->getGeneralPanel();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->parentWidget(), window->getGeneralInfoPanel().Frame7);
  // Without a contact in the record the group takes the tab's empty fields; the items still load.
  EXPECT_TRUE(group->mFirstName->text().isEmpty());
  // A date field without a date gives 0 here, the same value that is saved further down.
  EXPECT_EQ(group->mBirthDate->getYMD(), 0u);
  EXPECT_EQ(coApplicant->mPrevCity->text(), "Cotown");
  EXPECT_EQ(coApplicant->historyPanel()->mHistory->childCount(), 1);
  EXPECT_EQ(applicant->mFirstName->text(), "Ann");
  // The tab is not the current one, so isVisible would be false for both buttons. isVisibleTo asks
  // whether the button would show if its panel did, which is what differs between the two.
  EXPECT_TRUE(coApplicant->mCopyAddress->isVisibleTo(coApplicant));
  EXPECT_FALSE(applicant->mCopyAddress->isVisibleTo(applicant));

  // Typed into the group only, with no change of tab before saving. Saving itself therefore has to
  // bring the group's values into the tab, or they would be lost.
  group->mFirstName->setText(QStringLiteral("Cy"));
  group->mSSN->setText(QStringLiteral("111-22-3333"));
  coApplicant->startSave();
  // The save runs on through the event loop, so the request may be read only when the panel is
  // ready and the outbox is empty.
  ASSERT_TRUE(eventually([&] { return coApplicant->isReadyToClose() && outboxIsEmpty(); }));
  xcptref<SmartObject> const saved = savedCoApplicant();
  ASSERT_FALSE(saved.isNull());
  xcptref<SmartObject> const contact = saved->getChildWithName(VornInfoCoPanel::kContactChild);
  ASSERT_FALSE(contact.isNull());
  // The child must come back as a contact and not as a plain object, since the cast to a contact
  // below relies on it.
  EXPECT_TRUE(contact->isDerivedFrom(Contact::GetType()));
  EXPECT_EQ(std::string(contact->getXString(Contact::kFirstName, "")), "Cy");
  EXPECT_EQ(std::string(contact->getXString(Contact::kSSNTIN, "")), "111-22-3333");
  // With 99 as the default, 0 means that the empty date was really saved.
  EXPECT_EQ(contact->getUint32(Contact::kBirthDate, 99), 0u);
  // Its home was made, and lists nobody.
  xcptref<Home> const home = xcptref<Contact>(contact)->getHome();
  ASSERT_FALSE(home.isNull());
  EXPECT_TRUE(home->getChildWithName(Address::kContacts).isNull());
  // Was in the record before and was not touched, so saving must keep it beside the new contact.
  EXPECT_EQ(std::string(saved->getXString("PreviousAddress~City", "")), "Cotown");
}

TEST_F(VornInfoCoPanelTest, TheRecordsContactFillsTheTabAndTheGroupAndTabChangesCopyBothWays)
{
  putRecords(coApplicantContact());
  openBoth("404");
  ASSERT_TRUE(loaded());
  CoApplicantPanel* const group = coApplicant->getGeneralPanel();
  EXPECT_EQ(coApplicant->mFirstName->text(), "Cy");
  EXPECT_EQ(coApplicant->mCity->text(), "Cotown");
  EXPECT_EQ(group->mFirstName->text(), "Cy");
  EXPECT_EQ(group->mSSN->text(), "987-65-4321");
  EXPECT_EQ(group->mBirthDate->getYMD(), 19750412u);

  // The first half of the round trip: the name is changed in the tab, and leaving the tab carries
  // it to the group.
  window->mTabWidget->setCurrentWidget(coApplicant);
  coApplicant->mLastName->setText(QStringLiteral("Coe"));
  window->mTabWidget->setCurrentIndex(0);
  EXPECT_EQ(group->mLastName->text(), "Coe");
  // The General tab's own name fields are the applicant's, untouched by the co-applicant.
  EXPECT_EQ(window->getGeneralInfoPanel().mLastNameLineEdit->text(), "Smith");
  // The second half: the group is changed, and entering the tab carries the change over. Without
  // this copy the tab would show the old value and could overwrite the new one later.
  group->mMiddleName->setText(QStringLiteral("Q"));
  window->mTabWidget->setCurrentWidget(coApplicant);
  EXPECT_EQ(coApplicant->mMiddleName->text(), "Q");
  window->resize(1200, 900);
  QApplication::processEvents();
  saveScreenshot(*window, "VornCoApplicantTab");
  window->mTabWidget->setCurrentIndex(0);
  QApplication::processEvents();
  saveScreenshot(*window, "GeneralTabWithCoApplicant");
}

TEST_F(VornInfoCoPanelTest, CopyAddressTakesTheApplicantsAddressesEmptyFieldsIncluded)
{
  putRecords(coApplicantContact());
  openBoth("404");
  ASSERT_TRUE(loaded());
  // Emptied on purpose. The co-applicant's city is "Cotown" beforehand, so an empty field after
  // the click shows that empty values are copied and not skipped.
  applicant->mCity->setText(QString());
  applicant->mState->setCurrentText(QStringLiteral("TX"));
  applicant->mPrevState->setCurrentText(QStringLiteral("OH"));
  applicant->mPrevZip->setText(QStringLiteral("43004"));
  applicant->mWorkNumber->setText(QStringLiteral("555-0111"));
  coApplicant->mCopyAddress->click();
  EXPECT_TRUE(coApplicant->mCity->text().isEmpty());
  EXPECT_EQ(coApplicant->mState->currentText(), "TX");
  EXPECT_EQ(coApplicant->mPrevState->currentText(), "OH");
  EXPECT_EQ(coApplicant->mPrevZip->text(), "43004");
  // Comes from the applicant's loaded record and replaces "Cotown", so both the present and the
  // previous address are taken.
  EXPECT_EQ(coApplicant->mPrevCity->text(), "Oldtown");
  EXPECT_EQ(coApplicant->mWorkNumber->text(), "555-0111");
  // Names are not part of the address, so the co-applicant's own stays.
  EXPECT_EQ(coApplicant->mFirstName->text(), "Cy");
}

TEST_F(VornInfoCoPanelTest, TheCoApplicantsTermAgreementIsTheApplicants)
{
  putRecords(coApplicantContact());
  // The template holds just the two name fields, so the finished document tells whose data filled
  // it.
  putTemplate("Yelvane", "ClientTermAgreement.rtf", "{\\rtf1 #FirstName# #LastName#}");
  putOpener();
  openBoth("404");
  ASSERT_TRUE(loaded());
  // Asked of the co-applicant's panel, yet the document must name Ann Smith and not Cy Co.
  coApplicant->previewClientTermAgreement();
  // The document is opened in its own time, so the test waits for one start before it reads the
  // last entry of the list.
  ASSERT_TRUE(startedCount(1));
  // The first nine characters of the noted start come before the file's path and are cut off to
  // leave a path that can be read.
  EXPECT_EQ(TestFolder::readFile(started().back().substr(9)), "{\\rtf1 Ann Smith}");
}
