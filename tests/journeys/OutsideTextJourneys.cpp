// The journey of a firm whose every name and address another member gave is rich text that names
// the member's files (FIFOs, where a reader would wait for ever): the contact's addresses, web
// sites and firm, the padlocks, a document and a folder, a project and its task, an event, a
// message's subject, a buddy's comment and a department. The member goes through every tab, saves
// the contact, hovers the padlock buttons and the folder's and the buddy's tool tips and opens New
// Folder in the template designer: each text shows as written, and no file it names is opened.
#include "tests/journeys/support/Journey.h"

#include "controls/QtCalendarEvent.h"
#include "controls/QtListViewCombo.h"
#include "officedata/documents/Padlock.h"
#include "services/ExportText.h"
#include "session/Message.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>

#include <string>
#include <vector>

namespace
{
// The member's own estate task, whose export a new project's task is made from, and the sample's
// first event, "Budget review" of "Work", as the workflow centre answers them.
std::string const kMembersTask = "/serverComm?expert=DadavediVurara&function=getTask&taskID=601";
std::string const kBudgetReview = "/serverComm?expert=DadavediVurara&function=getTask&taskID=000007001";
std::string const kArchersRecord = "/serverComm?expert=ContactCentre&function=getContact&id=1001";
std::string const kPadlocks = "/serverComm?expert=DigitalFile&function=getPadlocks";
std::string const kPage = "Remote File Vorrelin~";

std::string percentEncoded(std::string const& text)
{
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

bool accepted(std::string const& answer)
{
  return answer.rfind("200 OK", 0) == 0;
}
} // namespace

class OutsideTextJourney : public Journey
{
protected:
  // A picture tag that names the FIFO <the folder>/<name>, made and watched here, with its
  // slashes written as character references (which a rich text reads as slashes), followed by
  // words that the user reads.
  QString naming(char const* name, QString const& words)
  {
    untouched.makeFifo(folder.path + "/" + name);
    return QStringLiteral("<img src=%1>").arg(QString::fromStdString(folder.path + "/" + name).replace("/", "&#47;")) +
           words;
  }
  // The same with the slashes as they are: for an e-mail field of 40 characters.
  QString namingShortly(char const* name)
  {
    untouched.makeFifo(folder.path + "/" + name);
    return QStringLiteral("<img src=%1>").arg(QString::fromStdString(folder.path + "/" + name));
  }

  // What the firm's other members gave, set at the service as their programs send it.
  void giveTheFirmItsNames()
  {
    std::string record = askService(kArchersRecord);
    for (auto const& [key, value] : {std::pair{" HomeEmail ", homeEmail}, std::pair{" WorkEmail ", workEmail},
                                     std::pair{" HomeWebSite ", homeWebSite}, std::pair{"   Website ", companyWebSite},
                                     std::pair{"   CompanyName ", company}})
      record = withValue(record, key, value.toStdString());
    ASSERT_TRUE(accepted(askService("/serverComm?expert=ContactCentre&function=changeContact", record)));

    xcptref<SmartObject> const padlocks = services::importText(askService(kPadlocks));
    ASSERT_TRUE(padlocks);
    for (auto const& [id, label] : {std::pair{"1", staffPadlock}, std::pair{"2", partnersPadlock}}) {
      xcptref<SmartObject> const padlock = padlocks->getChildWithName(id);
      ASSERT_TRUE(padlock);
      modify(padlock)->setValue(Padlock::kLabel, label.toUtf8().constData());
      ASSERT_TRUE(accepted(askService("/serverComm?expert=DigitalFile&function=updatePadlock", services::exportText(padlock))));
    }
    modify(padlocks)->shatter();

    for (auto const& [before, after] : {std::pair{std::string("Meeting notes.txt"), document.toStdString()},
                                        std::pair{std::string("Letters"), folderName.toStdString()}})
      ASSERT_TRUE(accepted(askService(
        "/serverComm?expert=DigitalFile&function=renameDigitalItem&oldContactID=DefaultContact&newContactID=DefaultContact"
        "&oldPath=" + percentEncoded(kPage + before) + "&newPath=" + percentEncoded(kPage + after))));

    // ann's comment on the In/Out board, as her program sends it, and ann among the subscribers of
    // the member's "Work", where the calendar lists its buddies.
    ASSERT_TRUE(accepted(askService("/serverComm?expert=PostOffice&function=updateBuddyStatus&buddy=ann&Status=0&Description=" +
                                    percentEncoded(comment.toStdString()))));
    ASSERT_TRUE(accepted(askService("/serverComm?expert=QuenbyCentre&function=acceptCalendar&calendar=Work&owner=demo&recipient=ann")));

    // A department of the firm.
    ASSERT_TRUE(accepted(askService("/serverComm?expert=ResourceCentre&function=newDepartment&department=" +
                                    percentEncoded(department.toStdString()))));

    xcptref<Message> const message(new Message());
    modify(message)->setMessageType(Message::kStandardMessage);
    modify(message)->setSender("ann");
    modify(message)->setRecipient(kMember);
    modify(message)->setSubject(subject.toUtf8().constData());
    modify(message)->setBody(0, "See the subject.", "text/plain", nullptr, "7bit");
    std::string const mail = services::exportText(xcptref<SmartObject>(message));
    modify(message)->shatter();
    ASSERT_TRUE(accepted(askService(std::string("/postOffice?page=flashSession&function=putMessage&to=") + kMember, mail)));
  }

  // A task for the member in a new project of its name, and an event beside "Budget review", sent
  // while he works.
  void sendTheMemberATaskAndAnEvent()
  {
    EXPECT_TRUE(accepted(askService("/serverComm?expert=DadavediVurara&function=createTask&addToType=0",
                                    withValue(askService(kMembersTask), " TaskName ", task.toStdString()))));
    EXPECT_TRUE(accepted(askService("/serverComm?expert=DadavediVurara&function=createTask&addToType=0",
                                    withValue(askService(kBudgetReview), " TaskName ", event.toStdString()))));
  }

  // Hovers the widget's place (the middle of the widget when none) and waits for its tool tip,
  // which holds text.
  void hover(QWidget& widget, QString const& text, std::string const& what, QPoint const& at = QPoint())
  {
    QToolTip::hideText();
    QTest::mouseMove(&widget, at.isNull() ? widget.rect().center() : at);
    waitFor([&] { return QToolTip::isVisible() && QToolTip::text().contains(text); }, what);
  }
  // The shown tool tip's label: what the user reads, and whether it shows a text as written.
  static QLabel* shownTip()
  {
    for (QWidget* const top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel") && top->isVisible())
        return static_cast<QLabel*>(top);
    return nullptr;
  }
  // The padlock button inside, once it shows the padlock of the firm chosen, hovered: its tool tip
  // shows the padlock's name as written.
  void hoverThePadlockButton(QWidget& inside, std::string const& stepName)
  {
    auto& padlock = named<QAbstractButton>(QStringLiteral("mPadlockOptions_action_button"), &inside);
    waitFor([&] { return padlock.toolTip() == staffPadlock || padlock.toolTip() == partnersPadlock; },
            "a padlock of the firm chosen for " + stepName);
    hover(padlock, padlock.toolTip(), "the padlock button's tool tip for " + stepName);
    step(stepName);
    EXPECT_EQ(QToolTip::text(), padlock.toolTip());
    ASSERT_NE(shownTip(), nullptr);
    EXPECT_EQ(shownTip()->textFormat(), Qt::PlainText);
  }
  void expectNothingRead(std::string const& where)
  {
    EXPECT_EQ(untouched.opened(), std::vector<std::string>{}) << where;
  }

  // The events the calendar's views show now, as the user reads them.
  static QStringList shownEvents(QWidget& main)
  {
    QStringList texts;
    for (QtCalendarEvent* const each : main.findChildren<QtCalendarEvent*>())
      if (each->isVisible())
        texts << each->text();
    return texts;
  }

  ShortTestFolder const folder;
  UntouchedFiles untouched;
  QString const homeEmail = namingShortly("h");
  QString const workEmail = namingShortly("w");
  QString const homeWebSite = namingShortly("s");
  QString const companyWebSite = namingShortly("t");
  QString const company = naming("c", QStringLiteral("Archer Lowe"));
  QString const staffPadlock = naming("p", QStringLiteral("Staff"));
  QString const partnersPadlock = naming("q", QStringLiteral("Partners"));
  QString const document = naming("d", QStringLiteral("Notes.txt"));
  QString const folderName = naming("f", QStringLiteral("Letters"));
  QString const task = naming("k", QStringLiteral("Audit"));
  QString const event = naming("e", QStringLiteral("Review"));
  QString const subject = naming("m", QStringLiteral("Lunch"));
  QString const comment = naming("b", QStringLiteral("Back soon"));
  QString const department = naming("r", QStringLiteral("Wills"));
};

TEST_F(OutsideTextJourney, EveryNameTheFirmGaveShowsAsWrittenAndNoFileItNamesIsRead)
{
  ASSERT_NO_FATAL_FAILURE(giveTheFirmItsNames());
  runProgram([&](QMainWindow& main) {
    auto& skillSets = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);

    // The contact: its firm in the list, its addresses in the "Invalid fields" box, and saved once
    // the member has written addresses of his own over them.
    chooseTab(skillSets, QStringLiteral("RuzizorEdezivu"));
    auto& contacts = named<QAbstractItemView>(QStringLiteral("mContactListView"), &main);
    EXPECT_EQ(cellOf(contacts, row(contacts, QStringLiteral("Archer")), QStringLiteral("Company Name")), company);
    clickRow(contacts, QStringLiteral("Archer"));
    step("contacts");
    click(QStringLiteral("Edit"), &main);
    QWidget& contact = window(QStringLiteral("Archer"));
    click(QStringLiteral("OK"), &contact);
    QWidget& refused = window(QStringLiteral("Invalid fields"));
    step("invalid-fields");
    auto* const text = refused.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(homeEmail)) << text->text().toStdString();
    EXPECT_TRUE(text->text().contains(workEmail)) << text->text().toStdString();
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    expectNothingRead("the invalid fields");
    click(QStringLiteral("OK"), &refused);
    waitUntilClosed(refused, "the box");
    QTabWidget& pages = tabsWith(QStringLiteral("Home"), &contact);
    chooseTab(pages, QStringLiteral("Home"));
    type(named<QLineEdit>(QStringLiteral("mHomeEmailLineEdit"), &contact), QStringLiteral("ann@home.example"));
    type(named<QLineEdit>(QStringLiteral("mHomeWebSiteLineEdit"), &contact), QStringLiteral("http://ann.example"));
    chooseTab(pages, QStringLiteral("Work"));
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("mCompanyNameLineEdit"), &contact).text(), company);
    type(named<QLineEdit>(QStringLiteral("mWorkEmailLineEdit"), &contact), QStringLiteral("ann@archerlowe.example"));
    type(named<QLineEdit>(QStringLiteral("mCompanyWebSiteLineEdit"), &contact), QStringLiteral("http://archerlowe.example"));
    click(QStringLiteral("OK"), &contact);
    waitUntilClosed(contact, "the contact window");
    step("contact-saved");
    waitFor([&] { return askService(kArchersRecord).find("WorkEmail ann@archerlowe.example") != std::string::npos; },
            "the saved contact at the service");
    EXPECT_NE(askService(kArchersRecord).find("CompanyName " + company.toStdString()), std::string::npos);
    expectNothingRead("the contact saved");

    // The documents: the renamed document and folder in the list, the padlock button's and the
    // folder's padlock tool tips.
    chooseTab(skillSets, QStringLiteral("DodiridoDerarar"));
    auto& items = named<QTreeView>(QStringLiteral("mDigitalFileListView"), &main);
    row(items, document);
    row(items, folderName);
    step("documents");
    hoverThePadlockButton(main, "padlock-tool-tip");
    auto& tree = named<QTreeView>(QStringLiteral("mDigitalFileTreeView"), &main);
    QModelIndex const folderPadlocks = row(tree, folderName).siblingAtColumn(1);
    tree.scrollTo(folderPadlocks);
    hover(*tree.viewport(), partnersPadlock.toHtmlEscaped(), "the folder's padlock tool tip",
          tree.visualRect(folderPadlocks).center());
    step("folder-padlock-tool-tip");
    expectNothingRead("the documents");

    // The workflow: the new project and its task, the projects panel's padlock tool tip.
    chooseTab(skillSets, QStringLiteral("VedureraZeraruv"));
    QTabWidget& workflow = tabsWith(QStringLiteral("Inbox"), &main);
    chooseTab(workflow, QStringLiteral("Inbox"));
    row(listWith(QStringLiteral("Inventory the estate's assets"), workflow.currentWidget()),
        QStringLiteral("Inventory the estate's assets"));
    sendTheMemberATaskAndAnEvent();
    row(listWith(task, workflow.currentWidget()), task);
    step("inbox");
    chooseTab(workflow, QStringLiteral("Projects"));
    QWidget& projects = *workflow.currentWidget();
    row(listWith(task, &projects), task);
    step("projects");
    hoverThePadlockButton(projects, "projects-padlock-tool-tip");
    QToolTip::hideText();
    // New Folder in the template designer's folder: its location as the address shows it.
    click(QStringLiteral("Templates"), &projects);
    QWidget& designer = window(QStringLiteral("Template Designer"));
    step("template-designer");
    QString const address = named<QtListViewCombo>(QStringLiteral("mLocationComboBox"), &designer).getLineEdit()->text();
    expectDialog(QStringLiteral("New Folder"), [&](QDialog& dialog) {
      auto& location = named<QLabel>(QStringLiteral("mNewFolderLocation"), &dialog);
      step("new-template-folder");
      EXPECT_EQ(location.text(), address);
      EXPECT_EQ(location.textFormat(), Qt::PlainText);
      click(QStringLiteral("Cancel"), &dialog);
    });
    click(button(QStringLiteral("New Folder"), &designer));
    waitFor([&] { return !dialogsShown().empty() && dialogsShown().back().find("New Folder") != std::string::npos; },
            "the new folder dialog answered");
    click(QStringLiteral("Cancel"), &designer);
    waitUntilClosed(designer, "the template designer");
    expectNothingRead("the workflow");

    // The messenger: the subject in the Inbox and in the Read tab, ann's comment on the In/Out
    // board.
    chooseTab(skillSets, QStringLiteral("Messenger"));
    QWidget& messenger = *skillSets.currentWidget();
    waitFor([&] { return messenger.isEnabled(); }, "the messenger's page taking input");
    chooseTab(named<QTabWidget>(QStringLiteral("mTabs"), &messenger), QStringLiteral("Messages"));
    clickRow(named<QAbstractItemView>(QStringLiteral("mMsgFolderTree"), &messenger), QStringLiteral("Inbox"));
    auto& inbox = named<QAbstractItemView>(QStringLiteral("mMsgTable"), &messenger);
    doubleClickRow(inbox, subject);
    auto& read = named<QTextEdit>(QStringLiteral("mReadBody"), &messenger);
    waitFor([&] { return read.toPlainText().contains(subject); }, "the subject in the Read tab");
    step("message-read");
    chooseTab(named<QTabWidget>(QStringLiteral("mTabs"), &messenger), QStringLiteral("Buddies"));
    row(named<QTreeView>(QStringLiteral("mInOutList"), &messenger), comment);
    step("in-out-board");
    expectNothingRead("the messenger");

    // The calendar: the event on its day, as written, and ann's comment in her tool tip among the
    // buddies.
    chooseTab(skillSets, QStringLiteral("ZorbelDazizuzo"));
    waitFor([&] {
      for (QString const& shown : shownEvents(main))
        if (shown.endsWith(event))
          return true;
      return false;
    }, "the event in the month");
    step("calendar");
    chooseMenu(main, {QStringLiteral("ZorbelDazizuzo"), QStringLiteral("Show Buddies")});
    auto& buddies = named<QTreeView>(QStringLiteral("mInOutList"), &named(QStringLiteral("mBuddiesWindow"), &main));
    QModelIndex const ann = row(buddies, QStringLiteral("Archer, Ann"));
    hover(*buddies.viewport(), comment.toHtmlEscaped(), "ann's tool tip", buddies.visualRect(ann).center());
    step("buddy-tool-tip");
    QToolTip::hideText();
    expectNothingRead("the calendar");

    // The resources: the new department beside the member's.
    chooseTab(skillSets, QStringLiteral("ResourceManager"));
    auto& resources = named<QAbstractItemView>(QStringLiteral("mResourceTreeView"), &main);
    row(resources, QStringLiteral("Estates"));
    row(resources, department);
    step("resources");
  });
  expectNothingRead("the end");
}
