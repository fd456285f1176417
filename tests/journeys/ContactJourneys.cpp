// The contact manager's journeys: a contact's phone number changed in its window is in the list, in
// the window opened again, and at the service, also after a restart; a new contact made in the
// contact window is listed and at the service, and there again once the program and the service have
// started again; an empty new contact asks for a name and saves nothing; a deleted contact is gone
// from the list and the service, also after a restart; a new contact saved while the service is
// stopped leaves the program repainting and the member's keys kept, and is saved once when the
// service goes on; the contact window's form fits the window it opens in; an address book's CSV file
// is imported with each column in its field, and its contacts stay; one synchronisation with the
// practice database brings its clients into the list, each firm named by itself, and one whose table
// is gone says so and keeps the client list and what the next one compares with; e-mail addresses
// that name the member's files are shown as written in the "Invalid fields" box, and nothing is read.
#include "tests/journeys/support/Journey.h"

#include "plugins/clientsync/testsupport/PracticeDatabase.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

namespace
{
// Ann Archer's record at the service, as its contact centre answers for it.
std::string const kArchersRecord = "/serverComm?expert=ContactCentre&function=getContact&id=1001";

// A contact that the service added, by the number of its addition (1 for the first).
std::string addedContact(int number)
{
  return "/serverComm?expert=ContactCentre&function=getContact&id=c" + std::to_string(1000 + number);
}

// The child row of parent that shows text in column 0.
QModelIndex childRow(QModelIndex const& parent, QString const& text)
{
  QAbstractItemModel const* const model = parent.model();
  for (int row = 0; row < model->rowCount(parent); ++row)
    if (model->index(row, 0, parent).data().toString() == text)
      return model->index(row, 0, parent);
  return QModelIndex();
}

// The rows of the view that show text in some column.
int rowsShowing(QAbstractItemView const& view, QString const& text)
{
  QAbstractItemModel const* const model = view.model();
  int rows = 0;
  for (int row = 0; row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column)
      if (model->index(row, column).data().toString() == text) {
        ++rows;
        break;
      }
  return rows;
}

// What the screen shows in that place.
QImage onScreen(QRect const& place)
{
  return QApplication::primaryScreen()->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage();
}

// The widget's place inside the scroll area's visible part.
bool wholeIn(QWidget const& widget, QScrollArea const& scroll)
{
  QRect const place(widget.mapTo(scroll.viewport(), QPoint(0, 0)), widget.size());
  return scroll.viewport()->rect().contains(place);
}
} // namespace

class ContactJourney : public Journey
{
protected:
  // Clicks the row's cell in that column, as the user clicks it.
  void clickCell(QAbstractItemView& view, QModelIndex const& row, int column)
  {
    QModelIndex const cell = row.siblingAtColumn(column);
    view.scrollTo(cell);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(cell).center());
  }

  // Maps the file's column onto the attribute's row: a click selects the row, a second one on its
  // "Import File Column" opens its editor, and the title is typed in.
  void mapColumn(QWidget& window, QAbstractItemView& map, QModelIndex const& row, QString const& title)
  {
    // The tree sorts its rows anew as they change.
    QPersistentModelIndex const attribute(row);
    clickCell(map, attribute, 0);
    clickCell(map, attribute, 1);
    auto& editor = named<QLineEdit>(QStringLiteral("qt_renamebox"), &map);
    type(editor, title);
    press(QKeySequence(Qt::Key_Return), &window);
    waitFor([&] { return QModelIndex(attribute).siblingAtColumn(1).data().toString() == title; },
            "\"" + title.toStdString() + "\" mapped");
  }

  QAbstractItemView& contactList(QMainWindow& main)
  {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("RuzizorEdezivu"));
    auto& contacts = named<QAbstractItemView>(QStringLiteral("mContactListView"), &main);
    row(contacts, QStringLiteral("Archer"));
    return contacts;
  }

  // Waits until the list shows a row of each text.
  void waitForListed(QAbstractItemView& contacts, QStringList const& texts)
  {
    for (QString const& text : texts)
      row(contacts, text);
  }

  // The program started again as the member left it: the list shows each text.
  void startAgainAndSeeListed(QStringList const& texts)
  {
    runProgram(
      [&](QMainWindow& main) {
        waitForListed(contactList(main), texts);
        step("listed-after-the-restart");
      },
      {"-m", kMember, "-p", password()});
  }

  // The chooser of the import plug-ins, opened from the contact manager's menu.
  QWidget& importChooser(QMainWindow& main)
  {
    chooseMenu(main, {QStringLiteral("RuzizorEdezivu"), QStringLiteral("Import Contacts")});
    return window(QStringLiteral("Contact Manager Import Plugin Dialog"));
  }

  // The practice database of the demonstration as scripts/run makes it, 20 clients in the data
  // source "VeskDemoPractice", in a folder of its own.
  static std::unique_ptr<PracticeDatabase> demoPractice()
  {
    std::string const folder = TestFolder::make("practice");
    auto practice = std::make_unique<PracticeDatabase>(folder + "/practice.db");
    for (int n = 1; n <= 20; ++n) {
      bool const individual = n % 3 == 0;
      practice->add({{"ClientID", "D" + std::to_string(n)},
                     {"ClientType1", individual ? "0 Individual" : "1 Corporation"},
                     {"Name1", individual ? "Pat Demo" + std::to_string(n) + " Client" : "Demo Firm " + std::to_string(n) + " Ltd"},
                     {"Address1", std::to_string(n) + " Main Street"},
                     {"City", "Springfield"},
                     {"State", "IL"},
                     {"ZIP", "627" + std::to_string(10 + n)},
                     {"Phone", "555-01" + std::to_string(10 + n)},
                     {"Email", "client" + std::to_string(n) + "@example.com"},
                     {"Fax", "555-0200"},
                     {"Accountant", "Ann Archer"}});
    }
    PracticeDatabase::UseOdbcFolder(folder, SQLITE_ODBC_DRIVER, {{"VeskDemoPractice", practice->file()}});
    return practice;
  }

  // One synchronisation with the demonstration's data source from the chooser's plug-in, as the
  // member starts it: the set-up dialog, "Synchronize Now", the Log tab until its last line is
  // ending. The Log's text.
  QString synchronizeInTheSetup(QAbstractItemView& plugins, QString const& ending, std::string const& name)
  {
    QString said;
    expectDialog(QStringLiteral("Setup CCH database synchronization"), [&](QDialog& setup) {
      type(named<QLineEdit>(QStringLiteral("mDBname"), &setup), QStringLiteral("VeskDemoPractice"));
      expectBox(QStringLiteral("Database synchronization"), QStringLiteral("Synchronization has begun"), QStringLiteral("OK"));
      click(QStringLiteral("Synchronize Now"), &setup);
      chooseTab(tabsWith(QStringLiteral("Log"), &setup), QStringLiteral("Log"));
      auto& log = named<QTextEdit>(QStringLiteral("textEdit2"), &setup);
      waitFor([&] { return log.toPlainText().endsWith(ending); }, "\"" + ending.toStdString() + "\" in the log");
      step(name);
      said = log.toPlainText();
      click(QStringLiteral("Cancel"), &setup);
    });
    doubleClickRow(plugins, QStringLiteral("Frayne"));
    return said;
  }

  static std::string listManagerFile() { return demoDataFolder() + "/ListManager/listManager.csv"; }
};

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

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(kArchersRecord).find("555-0199"), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheChangedPhoneNumberIsListedAndInTheWindowAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(Journey, DISABLED_TheChangedPhoneNumberIsListedAndInTheWindowAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("RuzizorEdezivu"));
      auto& contacts = named<QAbstractItemView>(QStringLiteral("mContactListView"), &main);
      row(contacts, QStringLiteral("555-0199"));
      step("listed-after-the-restart");
      clickRow(contacts, QStringLiteral("Archer"));
      click(QStringLiteral("Edit"), &main);
      QWidget& contact = window(QStringLiteral("Archer"));
      chooseTab(tabsWith(QStringLiteral("Work"), &contact), QStringLiteral("Work"));
      step("contact-window-after-the-restart");
      EXPECT_EQ(named<QLineEdit>(QStringLiteral("mWorkPhoneLineEdit"), &contact).text(), QStringLiteral("555-0199"));
      click(QStringLiteral("Cancel"), &contact);
      waitUntilClosed(contact, "the contact window");
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(ContactJourney, ANewContactIsListedAndAtTheServiceAndAfterARestart)
{
  ASSERT_EQ(askService(addedContact(1)).find("Keller"), std::string::npos);
  std::string made;
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    click(QStringLiteral("New"), &main);
    QWidget& contact = window(QStringLiteral("Contact Information"));
    type(named<QLineEdit>(QStringLiteral("mFirstNameLineEdit"), &contact), QStringLiteral("Kira"));
    type(named<QLineEdit>(QStringLiteral("mLastNameLineEdit"), &contact), QStringLiteral("Keller"));
    chooseTab(tabsWith(QStringLiteral("Work"), &contact), QStringLiteral("Work"));
    type(named<QLineEdit>(QStringLiteral("mCompanyNameLineEdit"), &contact), QStringLiteral("Keller Surveys"));
    type(named<QLineEdit>(QStringLiteral("mWorkPhoneLineEdit"), &contact), QStringLiteral("555-0177"));
    step("new-contact");
    click(QStringLiteral("OK"), &contact);
    waitUntilClosed(contact, "the contact window");
    waitForListed(contacts, {QStringLiteral("Keller"), QStringLiteral("Keller Surveys")});
    step("listed");
    waitFor([&] { return (made = askService(addedContact(1))).find("LastName Keller") != std::string::npos; },
            "the new contact at the service");
  });
  for (char const* value : {"FirstName Kira", "CompanyName Keller Surveys", "WorkPhoneNumber 555-0177"})
    EXPECT_NE(made.find(value), std::string::npos) << value << " in\n" << made;

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_EQ(askService(addedContact(1)), made);
  EXPECT_TRUE(runAfterARestart("TheNewContactIsListedAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(ContactJourney, DISABLED_TheNewContactIsListedAfterARestart)
{
  startAgainAndSeeListed({QStringLiteral("Keller"), QStringLiteral("Keller Surveys")});
}

TEST_F(ContactJourney, ANewContactOpensWithEmptyCreditTabsThatKeepWhatIsFilledIn)
{
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    click(QStringLiteral("New"), &main);
    QWidget& made = window(QStringLiteral("Contact Information"));
    type(named<QLineEdit>(QStringLiteral("mFirstNameLineEdit"), &made), QStringLiteral("Nora"));
    type(named<QLineEdit>(QStringLiteral("mLastNameLineEdit"), &made), QStringLiteral("Lindgren"));
    click(QStringLiteral("OK"), &made);
    waitUntilClosed(made, "the new contact's window");
    // Opened, it has no credit-repair record yet: nothing to load, no box (any would stop here).
    clickRow(contacts, QStringLiteral("Lindgren"));
    click(QStringLiteral("Edit"), &main);
    QWidget& contact = window(QStringLiteral("Lindgren"));
    chooseTab(tabsWith(QStringLiteral("Mirefold Info."), &contact), QStringLiteral("Mirefold Info."));
    auto& representative = named<QLineEdit>(QStringLiteral("mRepresentative"), &contact);
    waitFor([&] { return representative.isEnabled(); }, "the Mirefold tab loaded");
    step("empty-credit-tab");
    EXPECT_EQ(representative.text(), QString());
    type(representative, QStringLiteral("Dana Rep"));
    click(QStringLiteral("OK"), &contact);
    waitUntilClosed(contact, "the contact window");

    clickRow(contacts, QStringLiteral("Lindgren"));
    click(QStringLiteral("Edit"), &main);
    QWidget& reopened = window(QStringLiteral("Lindgren"));
    chooseTab(tabsWith(QStringLiteral("Mirefold Info."), &reopened), QStringLiteral("Mirefold Info."));
    auto& again = named<QLineEdit>(QStringLiteral("mRepresentative"), &reopened);
    waitFor([&] { return again.isEnabled(); }, "the Mirefold tab loaded again");
    step("filled-credit-tab-reopened");
    EXPECT_EQ(again.text(), QStringLiteral("Dana Rep"));
    click(QStringLiteral("Cancel"), &reopened);
    waitUntilClosed(reopened, "the reopened contact window");
  });
}

TEST_F(ContactJourney, AnEmptyNewContactAsksForANameAndSavesNothingUntilItHasOne)
{
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    int const listed = contacts.model()->rowCount();
    click(QStringLiteral("New"), &main);
    QWidget& contact = window(QStringLiteral("Contact Information"));
    click(QStringLiteral("OK"), &contact);
    QWidget& refused = window(QStringLiteral("Invalid fields"));
    step("asked-for-a-name");
    EXPECT_TRUE(refused.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text().contains(QStringLiteral("name")));
    click(QStringLiteral("OK"), &refused);
    waitUntilClosed(refused, "the box");
    EXPECT_TRUE(contact.isVisible());
    EXPECT_EQ(contacts.model()->rowCount(), listed);
    type(named<QLineEdit>(QStringLiteral("mLastNameLineEdit"), &contact), QStringLiteral("Ness"));
    click(QStringLiteral("OK"), &contact);
    waitUntilClosed(contact, "the contact window");
    row(contacts, QStringLiteral("Ness"));
    step("listed");
    EXPECT_EQ(contacts.model()->rowCount(), listed + 1);
    // The contact with the name is the first that the service added.
    waitFor([&] { return askService(addedContact(1)).find("LastName Ness") != std::string::npos; },
            "the named contact at the service");
    EXPECT_EQ(askService(addedContact(2)).find("LastName"), std::string::npos);
  });
}

// The member takes a new contact to its digital file: the move saves it, and the tab shows the new
// contact's own file, with no box on the way.
TEST_F(ContactJourney, ANewContactTakenToItsDigitalFileIsSavedAndShowsItsFile)
{
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    click(QStringLiteral("New"), &main);
    QWidget& contact = window(QStringLiteral("Contact Information"));
    type(named<QLineEdit>(QStringLiteral("mLastNameLineEdit"), &contact), QStringLiteral("Quinn"));
    chooseTab(tabsWith(QStringLiteral("Contact Digital File"), &contact), QStringLiteral("Contact Digital File"));
    waitFor([&] { return askService(addedContact(1)).find("LastName Quinn") != std::string::npos; },
            "the new contact at the service");
    auto& file = named<QAbstractItemView>(QStringLiteral("mDigitalFileTreeView"), &contact);
    row(file, QStringLiteral("Digital Files"));
    step("the-new-contacts-file");
    click(QStringLiteral("OK"), &contact);
    waitUntilClosed(contact, "the contact window");
    row(contacts, QStringLiteral("Quinn"));
  });
  EXPECT_EQ(askService(addedContact(2)).find("LastName"), std::string::npos) << "saved once";
}

// E-mail addresses that another member of the firm stored as tags naming the member's files (a
// FIFO, where a reader would wait for ever, and a picture): the "Invalid fields" box of the contact
// window shows them as written and nothing is read; the corrected contact is saved.
TEST_F(ContactJourney, AddressesThatNameFilesAreShownAsWrittenInTheInvalidFieldsBoxAndReadNothing)
{
  // A folder of a short path, which an e-mail field of 40 characters holds in a tag.
  ShortTestFolder const folder;
  UntouchedFiles untouched;
  std::string const fifo = folder.path + "/f";
  std::string const picture = folder.path + "/p";
  untouched.makeFifo(fifo);
  TestFolder::writeFile(picture, "GIF89a");
  untouched.watchFile(picture);
  QString const home = QStringLiteral("<img src=%1>").arg(QString::fromStdString(fifo));
  QString const work = QStringLiteral("<img src=%1>").arg(QString::fromStdString(picture));

  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    clickRow(contacts, QStringLiteral("Archer"));
    click(QStringLiteral("Edit"), &main);
    QWidget& contact = window(QStringLiteral("Archer"));
    QTabWidget& tabs = tabsWith(QStringLiteral("Home"), &contact);
    chooseTab(tabs, QStringLiteral("Home"));
    auto& homeEmail = named<QLineEdit>(QStringLiteral("mHomeEmailLineEdit"), &contact);
    type(homeEmail, home);
    chooseTab(tabs, QStringLiteral("Work"));
    auto& workEmail = named<QLineEdit>(QStringLiteral("mWorkEmailLineEdit"), &contact);
    type(workEmail, work);
    click(QStringLiteral("OK"), &contact);
    QWidget& refused = window(QStringLiteral("Invalid fields"));
    step("invalid-fields-as-written");
    auto* const text = refused.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(home)) << text->text().toStdString();
    EXPECT_TRUE(text->text().contains(work)) << text->text().toStdString();
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
    click(QStringLiteral("OK"), &refused);
    waitUntilClosed(refused, "the box");

    type(workEmail, QStringLiteral("ann@archerlowe.example"));
    chooseTab(tabs, QStringLiteral("Home"));
    type(homeEmail, QStringLiteral("ann@home.example"));
    click(QStringLiteral("OK"), &contact);
    waitUntilClosed(contact, "the contact window");
    step("saved");
  });
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(ContactJourney, ADeletedContactIsGoneFromTheListAndTheServiceAndAfterARestart)
{
  std::string const fostersRecord = "/serverComm?expert=ContactCentre&function=getContact&id=1005";
  ASSERT_NE(askService(fostersRecord).find("LastName Foster"), std::string::npos);
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    clickRow(contacts, QStringLiteral("Foster"));
    step("chosen");
    expectBox(QStringLiteral("Confirm Contact Delete"), QStringLiteral("Are you sure you want to delete"), QStringLiteral("Yes"));
    click(QStringLiteral("Delete"), &main);
    waitFor([&] { return !hasRow(contacts, QStringLiteral("Foster")); }, "the contact gone from the list");
    step("deleted");
    EXPECT_TRUE(hasRow(contacts, QStringLiteral("Archer")));
    waitFor([&] { return askService(fostersRecord).find("LastName Foster") == std::string::npos; },
            "the contact gone at the service");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_EQ(askService(fostersRecord).find("LastName Foster"), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheDeletedContactIsNotListedAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(ContactJourney, DISABLED_TheDeletedContactIsNotListedAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QAbstractItemView& contacts = contactList(main);
      step("listed-after-the-restart");
      EXPECT_FALSE(hasRow(contacts, QStringLiteral("Foster")));
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(ContactJourney, ANewContactSavedWhileTheServiceIsStoppedHoldsOnlyItsWindowAndIsSavedOnce)
{
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    // The member's cursor waits in the main window's emptied search field.
    auto& searchFor = named<QLineEdit>(QStringLiteral("mSearchForLineEdit"), &main);
    type(searchFor, QString());
    press(QKeySequence(Qt::Key_Backspace), &main);
    click(QStringLiteral("New"), &main);
    QWidget& contact = window(QStringLiteral("Contact Information"));
    type(named<QLineEdit>(QStringLiteral("mFirstNameLineEdit"), &contact), QStringLiteral("Pia"));
    type(named<QLineEdit>(QStringLiteral("mLastNameLineEdit"), &contact), QStringLiteral("Paused"));
    step("new-contact");
    QAbstractButton& ok = button(QStringLiteral("OK"), &contact);

    // While the save waits for the stopped service: the contact window held under the wait cursor;
    // a window passing over the main window, which paints again what it covered; OK pressed again;
    // a click into the search field and keys typed, which reach it while the save still waits. The
    // service goes on once the member has seen all that, or the stages were given up.
    QWidget passing(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    passing.setAutoFillBackground(true);
    passing.setPalette(QPalette(Qt::magenta));
    QWidget* const list = contacts.viewport();
    QRect const covered(list->mapToGlobal(QPoint(10, list->height() - 160)), QSize(200, 150));
    QImage shownBefore;
    QPointer<QWidget> const contactWindow(&contact);
    QPointer<QWidget> const okButton(&ok);
    QPointer<QWidget> const searchField(&searchFor);
    QPointer<QWidget> const mainWindow(&main);
    stopService();
    meanwhile(
      {{"the contact window held under the wait cursor",
        [&] {
          if (!contactWindow || contactWindow->cursor().shape() != Qt::WaitCursor)
            return false;
          EXPECT_NE(main.cursor().shape(), Qt::WaitCursor) << "the main window was held with the contact window";
          shownBefore = onScreen(covered);
          passing.setGeometry(covered);
          passing.show();
          return true;
        }},
       {"a window passing over the main window",
        [&] {
          if (onScreen(covered) == shownBefore)
            return false;
          step("a-window-passes-over-the-main-window");
          passing.hide();
          return true;
        }},
       {"the main window repainted where the window passed",
        [&] {
          if (onScreen(covered) != shownBefore)
            return false;
          step("main-window-repainted");
          clickThroughTheDesktop(okButton);
          clickThroughTheDesktop(searchField);
          typeThroughTheDesktop(mainWindow, QStringLiteral("zed"));
          return true;
        }},
       {"the keys typed in the main window while the save waits",
        [&] {
          if (searchFor.text() != QStringLiteral("zed"))
            return false;
          step("typed-in-the-main-window-while-the-save-waits");
          return true;
        }}},
      [&] { click(ok); }, [&](bool) { continueService(); });

    waitUntilClosed(contact, "the contact window");
    waitFor([&] { return searchFor.text() == QStringLiteral("zed"); }, "the keys typed meanwhile in the search field");
    row(contacts, QStringLiteral("Paused"));
    step("saved-and-listed");
    EXPECT_EQ(rowsShowing(contacts, QStringLiteral("Paused")), 1);
    EXPECT_NE(askService(addedContact(1)).find("LastName Paused"), std::string::npos) << askService(addedContact(1));
    EXPECT_EQ(askService(addedContact(2)).find("LastName"), std::string::npos) << askService(addedContact(2));
  });
}

TEST_F(ContactJourney, TheContactWindowsFormFitsTheWindowItOpensWith)
{
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    clickRow(contacts, QStringLiteral("Archer"));
    click(QStringLiteral("Edit"), &main);
    QWidget& contact = window(QStringLiteral("Archer"));
    auto& birthDate = named<QWidget>(QStringLiteral("mBirthDateEdit"), &contact);
    QScrollArea* page = nullptr;
    for (QWidget* above = birthDate.parentWidget(); above && !page; above = above->parentWidget())
      page = qobject_cast<QScrollArea*>(above);
    ASSERT_NE(page, nullptr) << "the General tab's scroll area";
    step("contact-window");
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(page->verticalScrollBar()->isVisible());
    EXPECT_TRUE(wholeIn(birthDate, *page));
    EXPECT_TRUE(wholeIn(named<QComboBox>(QStringLiteral("mSuffixComboBox"), &contact), *page));
    chooseTab(tabsWith(QStringLiteral("Work"), &contact), QStringLiteral("Work"));
    step("work-tab");
    for (char const* field : {"mCompanyNameLineEdit", "mCompanyAddress1LineEdit", "mCompanyCityLineEdit",
                              "mWorkPhoneLineEdit"}) {
      auto& edit = named<QLineEdit>(QString::fromLatin1(field), &contact);
      EXPECT_GE(edit.height(), edit.sizeHint().height()) << field;
      EXPECT_TRUE(wholeIn(edit, *page)) << field;
    }
    click(QStringLiteral("Cancel"), &contact);
    waitUntilClosed(contact, "the contact window");
  });
}

TEST_F(ContactJourney, AnAddressBooksCsvIsImportedWithEachColumnInItsFieldAndListed)
{
  std::string const file = TestFolder::make("address-book") + "/address book.csv";
  TestFolder::writeFile(file, "First Name,Last Name,Company,E-mail Address,Business Phone,City\n"
                              "Nora,Quill,Quill & Co,nora@quill.example,555-0142,Shelbyville\n"
                              "Otto,Reyes,Reyes Bakery,otto@reyes.example,555-0143,Ogdenville\n");
  std::string nora;
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    QWidget& chooser = importChooser(main);
    step("chooser");
    expectDialog(QStringLiteral("Select one file to import"), [&](QDialog& files) {
      type(named<QLineEdit>(QStringLiteral("fileNameEdit"), &files), QString::fromStdString(file));
      press(QKeySequence(Qt::Key_Return), &files);
    });
    doubleClickRow(listWith(QStringLiteral("Hollin Import Plugin"), &chooser), QStringLiteral("Hollin Import Plugin"));
    QWidget& import = window(QStringLiteral("CSV Import: "));
    auto& map = named<QAbstractItemView>(QStringLiteral("mMapListView"), &import);
    // The names are matched by the window itself; the other columns the member maps.
    EXPECT_EQ(row(map, QStringLiteral("FirstName")).siblingAtColumn(1).data().toString(), QStringLiteral("First Name"));
    EXPECT_EQ(row(map, QStringLiteral("LastName")).siblingAtColumn(1).data().toString(), QStringLiteral("Last Name"));
    mapColumn(import, map, row(map, QStringLiteral("WorkEmail")), QStringLiteral("E-mail Address"));
    mapColumn(import, map, row(map, QStringLiteral("WorkPhoneNumber")), QStringLiteral("Business Phone"));
    QModelIndex const office = row(map, QStringLiteral("Office"));
    doubleClickRow(map, QStringLiteral("Office"));
    mapColumn(import, map, childRow(office, QStringLiteral("CompanyName")), QStringLiteral("Company"));
    mapColumn(import, map, childRow(office, QStringLiteral("City")), QStringLiteral("City"));
    step("mapped");
    expectBox(QStringLiteral("Import"), QStringLiteral("2 contacts have been imported successfully"), QStringLiteral("OK"));
    click(QStringLiteral("Import"), &import);
    QModelIndex const quill = row(contacts, QStringLiteral("Quill"));
    row(contacts, QStringLiteral("Reyes"));
    step("listed");
    EXPECT_EQ(contacts.model()->index(quill.row(), 0).data().toString(), QStringLiteral("Nora"));
    nora = askService(addedContact(1));
    for (char const* value : {"FirstName Nora", "LastName Quill", "CompanyName Quill & Co", "WorkEmail nora@quill.example",
                              "WorkPhoneNumber 555-0142", "City Shelbyville"})
      EXPECT_NE(nora.find(value), std::string::npos) << value << " in\n" << nora;
    // The list shows the company; its e-mail and telephone columns show the preferred ones, which
    // the file does not name.
    EXPECT_EQ(row(contacts, QStringLiteral("Quill & Co")).row(), quill.row());
    click(QStringLiteral("Close"), &import);
    waitUntilClosed(import, "the import window");
  });

  std::string const otto = askService(addedContact(2));
  EXPECT_NE(otto.find("CompanyName Reyes Bakery"), std::string::npos) << otto;
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_EQ(askService(addedContact(1)), nora);
  EXPECT_EQ(askService(addedContact(2)), otto);
  EXPECT_TRUE(runAfterARestart("TheImportedContactsAreListedAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(ContactJourney, DISABLED_TheImportedContactsAreListedAfterARestart)
{
  startAgainAndSeeListed({QStringLiteral("Quill & Co"), QStringLiteral("Reyes Bakery")});
}

TEST_F(ContactJourney, OneSynchronisationBringsThePracticeDatabasesClientsIntoTheListAndTellsItInTheLog)
{
  std::unique_ptr<PracticeDatabase> const practice = demoPractice();
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    QWidget& chooser = importChooser(main);
    QAbstractItemView& plugins = listWith(QStringLiteral("Frayne"), &chooser);
    step("chooser");
    // The rows from the top down.
    std::map<int, QString> shown;
    for (int each = 0; each < plugins.model()->rowCount(); ++each) {
      QModelIndex const plugin = plugins.model()->index(each, 0);
      shown[plugins.visualRect(plugin).top()] = plugin.data().toString();
    }
    QStringList listed;
    for (auto const& [top, name] : shown)
      listed << name;
    EXPECT_EQ(listed, (QStringList{"Frayne", "Hollin Import Plugin", "Outlook Import Plugin"}));
    QString const log = synchronizeInTheSetup(plugins, QStringLiteral("Synchronization finished."), "log");
    EXPECT_TRUE(log.contains(QStringLiteral("20 clients read from the table CLIENT."))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("20 new or changed clients sent to the contact manager.")));
    // A firm is named by itself, without a first name; a person by his first and last names.
    QAbstractItemModel const* const model = contacts.model();
    auto const column = [&](QString const& title) {
      for (int each = 0; each < model->columnCount(); ++each)
        if (model->headerData(each, Qt::Horizontal).toString() == title)
          return each;
      ADD_FAILURE() << "no column " << title.toStdString();
      return 0;
    };
    for (int n = 1; n <= 20; ++n) {
      bool const individual = n % 3 == 0;
      QString const first = individual ? QStringLiteral("Pat Demo%1").arg(n) : QString();
      QString const last = individual ? QStringLiteral("Client") : QStringLiteral("Demo Firm %1 Ltd").arg(n);
      QModelIndex const client = row(contacts, QStringLiteral("D%1").arg(n));
      EXPECT_EQ(model->index(client.row(), column(QStringLiteral("First Name"))).data().toString(), first) << n;
      EXPECT_EQ(model->index(client.row(), column(QStringLiteral("Last Name"))).data().toString(), last) << n;
      std::string const record = askService(addedContact(n));
      EXPECT_NE(record.find("ClientID D" + std::to_string(n) + "\n"), std::string::npos) << n;
      EXPECT_NE(record.find("LastName " + last.toStdString() + "\n"), std::string::npos) << record;
    }
    step("clients-listed");
  });
}

TEST_F(ContactJourney, ASynchronisationWhoseClientTableIsGoneSaysSoAndKeepsTheClientList)
{
  std::unique_ptr<PracticeDatabase> const practice = demoPractice();
  runProgram([&](QMainWindow& main) {
    QAbstractItemView& contacts = contactList(main);
    synchronizeInTheSetup(listWith(QStringLiteral("Frayne"), &importChooser(main)),
                          QStringLiteral("Synchronization finished."), "first-log");
    row(contacts, QStringLiteral("D20"));
    std::string const list = TestFolder::readFile(listManagerFile());
    ASSERT_EQ(std::count(list.begin(), list.end(), '\n'), 21) << list;

    // The table is renamed for a moment, as a firm's administrator may.
    practice->execute("alter table CLIENT rename to CLIENT_MOVING");
    expectBox(QStringLiteral("CCH database query failed"), QStringLiteral("no such table: CLIENT"), QStringLiteral("OK"));
    QString const failed = synchronizeInTheSetup(listWith(QStringLiteral("Frayne"), &importChooser(main)),
                                                 QStringLiteral("Synchronization ended: nothing was changed, see above."),
                                                 "failed-log");
    EXPECT_TRUE(failed.contains(QStringLiteral("The query of the table CLIENT failed: "))) << failed.toStdString();
    EXPECT_FALSE(failed.contains(QStringLiteral("clients read"))) << failed.toStdString();
    EXPECT_EQ(TestFolder::readFile(listManagerFile()), list);
    row(contacts, QStringLiteral("D20"));

    // Back in place, nothing has changed since the last good synchronisation: nothing is sent again.
    practice->execute("alter table CLIENT_MOVING rename to CLIENT");
    QString const again = synchronizeInTheSetup(listWith(QStringLiteral("Frayne"), &importChooser(main)),
                                                QStringLiteral("Synchronization finished."), "log-again");
    EXPECT_TRUE(again.contains(QStringLiteral("No client has changed since the last synchronization.")))
      << again.toStdString();
    EXPECT_EQ(TestFolder::readFile(listManagerFile()), list);
  });
}
