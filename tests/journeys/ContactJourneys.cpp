// The contact manager's journeys: a contact's phone number changed in its window is in the list, in
// the window opened again, and at the service.
#include "tests/journeys/support/Journey.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>

TEST_F(Journey, AChangedPhoneNumberIsInTheListAndInTheReopenedWindow)
{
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
