// The contact manager's journeys: a contact's phone number changed in its window is in the list, in
// the window opened again, and at the service.
#include "tests/journeys/support/Journey.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>

namespace
{
// Ann Archer's record at the service, as its contact centre answers for it.
std::string const kArchersRecord = "/serverComm?expert=ContactCentre&function=getContact&id=1001";
} // namespace

TEST_F(Journey, AChangedPhoneNumberIsInTheListAndInTheReopenedWindow)
{
  ASSERT_NE(askService(kArchersRecord).find("555-0101"), std::string::npos) << askService(kArchersRecord);
  runProgram([&](QMainWindow& main) {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("RuzizorEdezivu"));
    auto& contacts = named<QAbstractItemView>(QStringLiteral("mContactListView"), &main);
    clickRow(contacts, QStringLiteral("Archer"));
    click(QStringLiteral("Edit"), &main);
    QWidget& contact = window(QStringLiteral("Archer"));
    step("contact-window");
    chooseTab(tabsWith(QStringLiteral("Work"), &contact), QStringLiteral("Work"));
    type(named<QLineEdit>(QStringLiteral("mWorkPhoneLineEdit"), &contact), QStringLiteral("555-0199"));
    step("phone-changed");
    click(QStringLiteral("OK"), &contact);
    waitUntilClosed(contact, "the contact window");
    row(contacts, QStringLiteral("555-0199"));
    step("list-shows-it");
    waitFor([&] { return askService(kArchersRecord).find("555-0199") != std::string::npos; },
            "the new phone number at the service");

    clickRow(contacts, QStringLiteral("Archer"));
    click(QStringLiteral("Edit"), &main);
    QWidget& reopened = window(QStringLiteral("Archer"));
    chooseTab(tabsWith(QStringLiteral("Work"), &reopened), QStringLiteral("Work"));
    step("contact-window-reopened");
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("mWorkPhoneLineEdit"), &reopened).text(), QStringLiteral("555-0199"));
    click(QStringLiteral("Cancel"), &reopened);
    waitUntilClosed(reopened, "the reopened contact window");
  });
}
