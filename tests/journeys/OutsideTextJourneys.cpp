// The journey of the firm whose every name and address another member gave is rich text that names
// the member's files (HostileFirm). The member goes through every tab, saves
// the contact, hovers the padlock buttons and the folder's and the buddy's tool tips and opens New
// Folder in the template designer: each text shows as written, and no file it names is opened.
#include "tests/journeys/support/HostileFirm.h"

#include "controls/QtCalendarEvent.h"
#include "controls/QtListViewCombo.h"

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

#include <string>
#include <vector>

class OutsideTextJourney : public HostileFirm
{
protected:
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
  // The events the calendar's views show now, as the user reads them.
  static QStringList shownEvents(QWidget& main)
  {
    QStringList texts;
    for (QtCalendarEvent* const each : main.findChildren<QtCalendarEvent*>())
      if (each->isVisible())
        texts << each->text();
    return texts;
  }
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
