// The messenger's journeys: ann's welcome messages read at the first log-in, mail to ann by
// QuickSend and from the Send tab with her answers (each there again after a restart), the member's status, the buddy request answered
// through its page, a chat with ann, a search for a word and an export and import of messages, and a
// QuickSend while the service answers nothing, kept through File, Exit for the next start.
#include "tests/journeys/support/Journey.h"
#include "tests/journeys/support/DesktopOpener.h"

#include "tests/support/TestFolder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTextEdit>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

namespace
{
char const kLunchSubject[] = "Lunch on Friday?";
char const kLunchBody[] = "Shall we meet for lunch on Friday at noon?";
char const kAnnsAnswer[] = "Thank you for your message. I'll get back to you soon.";
// What the service's In/Out board of ann shows of the member.
std::string const kAnnsBoard = "/serverComm?expert=PostOffice&function=retrieveBuddyUpdate&member=ann";
char const kAtLunch[] = "At Lunch";
char const kHeldMail[] = "Held at the end?";
// How long File, Exit may take while the service answers nothing: well short of the 30 seconds a
// reader waits for an object's lock and of the 120 seconds a request waits for its answer.
constexpr std::chrono::seconds kHeldEndLimit{25};

class MessengerJourney : public Journey
{
protected:
  // The messenger's page in front, once it takes the member's input again: it locks itself for a
  // moment after each message it brings to the front.
  QWidget& messenger(QMainWindow& main)
  {
    QTabWidget& tabs = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(tabs, QStringLiteral("Messenger"));
    QWidget& page = *tabs.currentWidget();
    waitFor([&] { return page.isEnabled(); }, "the messenger's page taking input");
    return page;
  }
  void chooseMessengerTab(QWidget& page, QString const& text)
  {
    waitFor([&] { return page.isEnabled(); }, "the messenger's page taking input");
    // A click into the main window makes it the active one again after a dialog, as the window
    // manager does (the journeys' X server has none): the page's actions follow the focus.
    if (!page.isActiveWindow()) {
      page.window()->activateWindow();
      waitFor([&] { return page.isActiveWindow(); }, "the main window active");
    }
    chooseTab(named<QTabWidget>(QStringLiteral("mTabs"), &page), text);
  }
  // The rows of the Messages tab's table once the folder is shown.
  QAbstractItemView& showFolder(QWidget& page, QString const& folder)
  {
    chooseMessengerTab(page, QStringLiteral("Messages"));
    auto& folders = named<QAbstractItemView>(QStringLiteral("mMsgFolderTree"), &page);
    clickRow(folders, folder);
    return named<QAbstractItemView>(QStringLiteral("mMsgTable"), &page);
  }
  // Whether a row of the view holds text in one of its columns now.
  static bool shows(QAbstractItemView const& view, QString const& text)
  {
    QAbstractItemModel const& model = *view.model();
    for (int column = 0; column < model.columnCount(); ++column)
      if (!model.match(model.index(0, column), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive).isEmpty())
        return true;
    return false;
  }
  // The Buddies tab's In/Out board.
  QAbstractItemView& inOutBoard(QWidget& page)
  {
    chooseMessengerTab(page, QStringLiteral("Buddies"));
    return named<QAbstractItemView>(QStringLiteral("mInOutList"), &page);
  }
  // Picks the entry of the combo box from its list, as the mouse does.
  void choose(QComboBox& box, QString const& entry)
  {
    click(box);
    waitFor([&] { return box.view()->isVisible(); }, "the list of " + box.objectName().toStdString());
    clickRow(*box.view(), entry);
    // A click that follows the opening closely only marks the row; the Enter key takes it.
    if (box.view()->isVisible())
      press(QKeySequence(Qt::Key_Return), box.view()->window());
    waitFor([&] { return box.currentText() == entry; }, "\"" + entry.toStdString() + "\" chosen");
  }
  // The main window maximized, as the window manager's button makes it (the journeys' X server has
  // no window manager).
  void maximize(QMainWindow& main)
  {
    main.showMaximized();
    waitFor([&] { return main.isMaximized(); }, "the main window maximized");
  }
};
} // namespace

TEST_F(MessengerJourney, TheWelcomeMessagesAreInTheInboxAndReadInTheReadTab)
{
  runProgram([&](QMainWindow& main) {
    QWidget& page = messenger(main);
    step("messenger");
    QAbstractItemView& inbox = showFolder(page, QStringLiteral("Inbox"));
    row(inbox, QString::fromUtf8(kLunchSubject));
    row(inbox, QStringLiteral("Welcome to the Vesk Messenger"));
    step("inbox");
    doubleClickRow(inbox, QString::fromUtf8(kLunchSubject));
    auto& body = named<QTextEdit>(QStringLiteral("mReadBody"), &page);
    waitFor([&] { return body.toPlainText().contains(QString::fromUtf8(kLunchBody)); }, "the message in the Read tab");
    step("read");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(runAfterARestart("TheWelcomeMessagesAreThereOnceAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(MessengerJourney, DISABLED_TheWelcomeMessagesAreThereOnceAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QWidget& page = messenger(main);
      QAbstractItemView& inbox = showFolder(page, QStringLiteral("Inbox"));
      row(inbox, QString::fromUtf8(kLunchSubject));
      row(inbox, QStringLiteral("Welcome to the Vesk Messenger"));
      step("inbox-after-the-restart");
      EXPECT_EQ(inbox.model()->rowCount(), 2) << "the welcome messages came again";
      doubleClickRow(inbox, QString::fromUtf8(kLunchSubject));
      auto& body = named<QTextEdit>(QStringLiteral("mReadBody"), &page);
      waitFor([&] { return body.toPlainText().contains(QString::fromUtf8(kLunchBody)); }, "the message read again");
      step("read-after-the-restart");
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(MessengerJourney, MailToAnnByQuickSendAndFromTheSendTabIsAnsweredWhileTheWindowStaysMaximized)
{
  runProgram([&](QMainWindow& main) {
    maximize(main);
    QWidget& page = messenger(main);
    type(named<QComboBox>(QStringLiteral("mQuickToEditableCombo"), &page), QStringLiteral("ann"));
    type(named<QLineEdit>(QStringLiteral("mQuickMessageEdit"), &page), QStringLiteral("Are you in today?"));
    step("quick-send");
    click(named(QStringLiteral("mQuickSendButton"), &page));
    QAbstractItemView& inbox = showFolder(page, QStringLiteral("Inbox"));
    row(inbox, QStringLiteral("Re: Are you in today?"));
    step("quick-answer");
    EXPECT_TRUE(main.isMaximized());

    chooseMessengerTab(page, QStringLiteral("Send"));
    type(named<QComboBox>(QStringLiteral("mToEditableCombo"), &page), QStringLiteral("ann"));
    type(named<QLineEdit>(QStringLiteral("mSubjectEdit"), &page), QStringLiteral("The quarterly report"));
    type(named<QTextEdit>(QStringLiteral("mSendBody"), &page), QStringLiteral("Here are the figures."));
    step("send");
    click(named(QStringLiteral("mBigSendButton"), &page));
    QAbstractItemView& again = showFolder(page, QStringLiteral("Inbox"));
    doubleClickRow(again, QStringLiteral("Re: The quarterly report"));
    auto& body = named<QTextEdit>(QStringLiteral("mReadBody"), &page);
    waitFor([&] { return body.toPlainText().contains(QString::fromUtf8(kAnnsAnswer)); }, "ann's answer read");
    step("answer");
    EXPECT_EQ(main.windowState(), Qt::WindowMaximized);
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(runAfterARestart("TheMailSentAndAnsweredIsThereAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(MessengerJourney, DISABLED_TheMailSentAndAnsweredIsThereAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QWidget& page = messenger(main);
      QAbstractItemView& inbox = showFolder(page, QStringLiteral("Inbox"));
      row(inbox, QStringLiteral("Re: Are you in today?"));
      row(inbox, QStringLiteral("Re: The quarterly report"));
      step("answers-after-the-restart");
      // The welcome messages and the two answers, each once: nothing sent or delivered again.
      EXPECT_EQ(inbox.model()->rowCount(), 4);
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(MessengerJourney, MessagesWithAWordAreFoundInTheSearchResults)
{
  runProgram([&](QMainWindow& main) {
    QWidget& page = messenger(main);
    chooseMessengerTab(page, QStringLiteral("Messages"));
    chooseMenu(main, {QStringLiteral("Messenger"), QStringLiteral("Find Messages...")});
    QWidget& find = window(QStringLiteral("Find Messages"));
    click(named(QStringLiteral("mAllFolders"), &find));
    auto& byText = named<QAbstractButton>(QStringLiteral("mContainingTextCheck"), &find);
    if (!byText.isChecked())
      click(byText);
    click(named(QStringLiteral("mTextInEither"), &find));
    type(named<QTextEdit>(QStringLiteral("mTextToSearchFor"), &find), QStringLiteral("lunch"));
    step("find");
    click(named(QStringLiteral("mSearchButton"), &find));
    auto& found = named<QAbstractItemView>(QStringLiteral("mMsgTable"), &page);
    row(found, QString::fromUtf8(kLunchSubject));
    step("found");
    click(named(QStringLiteral("mCloseButton"), &find));
    waitUntilClosed(find, "the search window");
    QAbstractItemView& results = showFolder(page, QStringLiteral("Search Results"));
    row(results, QString::fromUtf8(kLunchSubject));
    EXPECT_FALSE(shows(results, QStringLiteral("Welcome to the Vesk Messenger")));
    step("search-results");
  });
}

TEST_F(MessengerJourney, ThreeMessagesExportedToAnImxFileAreImportedAgain)
{
  std::string const file = TestFolder::make("exported") + "/inbox.IMX";
  runProgram([&](QMainWindow& main) {
    QWidget& page = messenger(main);
    // A third message: ann's answer to a QuickSend.
    type(named<QComboBox>(QStringLiteral("mQuickToEditableCombo"), &page), QStringLiteral("ann"));
    type(named<QLineEdit>(QStringLiteral("mQuickMessageEdit"), &page), QStringLiteral("Friday suits me"));
    click(named(QStringLiteral("mQuickSendButton"), &page));
    // The answer comes to the front in the Read tab.
    auto& body = named<QTextEdit>(QStringLiteral("mReadBody"), &page);
    waitFor([&] { return body.toPlainText().contains(QStringLiteral("Re: Friday suits me")); }, "ann's answer");
    // The tab's actions follow the folder chosen: the member chooses the Inbox from another one.
    showFolder(page, QStringLiteral("Sent Messages"));
    QAbstractItemView& inbox = showFolder(page, QStringLiteral("Inbox"));
    waitFor([&] { return inbox.model()->rowCount() == 3; }, "three messages in the Inbox");
    step("inbox");
    expectDialog(QStringLiteral("Export Folder To"), [&](QDialog& save) {
      type(named<QLineEdit>(QStringLiteral("fileNameEdit"), &save), QString::fromStdString(file));
      click(QStringLiteral("Save"), &save);
    });
    click(QStringLiteral("Export"), &page);
    waitFor([&] { return TestFolder::exists(file); }, "the exported file");

    QAbstractItemView& saved = showFolder(page, QStringLiteral("Saved Messages"));
    step("saved-messages");
    expectDialog(QStringLiteral("Select File to Import"), [&](QDialog& open) {
      type(named<QLineEdit>(QStringLiteral("fileNameEdit"), &open), QString::fromStdString(file));
      click(QStringLiteral("Open"), &open);
    });
    expectBox(QStringLiteral("Import From File"), QStringLiteral("Messages Imported: 3\nFolders Imported: 0"),
              QStringLiteral("OK"));
    click(QStringLiteral("Import"), &page);
    for (char const* subject : {"Welcome to the Vesk Messenger", kLunchSubject, "Re: Friday suits me"})
      row(saved, QString::fromUtf8(subject));
    step("imported");
  });
  EXPECT_NE(TestFolder::readFile(file).find("Friday suits me"), std::string::npos);
}

TEST_F(MessengerJourney, AChatWithAnnGoesThreeLinesEachWay)
{
  runProgram([&](QMainWindow& main) {
    QWidget& page = messenger(main);
    doubleClickRow(inOutBoard(page), QStringLiteral("Archer, Ann"));
    QWidget& chat = window(QStringLiteral("Chat"));
    auto& transcript = named<QTextEdit>(QStringLiteral("mTranscriptRE"), &chat);
    waitFor([&] { return transcript.toPlainText().contains(QStringLiteral("Hello, Ann here")); }, "ann joining");
    step("ann-joined");
    // Beside or over the main window, not in the screen's corner.
    EXPECT_TRUE(main.frameGeometry().intersects(chat.frameGeometry()))
      << chat.x() << "," << chat.y() << " beside " << main.x() << "," << main.y();
    EXPECT_NE(chat.pos(), QPoint(0, 0));
    auto& input = named<QWidget>(QStringLiteral("mChatEditRE"), &chat);
    for (QString const& line : {QStringLiteral("Is the report done?"), QStringLiteral("Shall I send the figures?"),
                               QStringLiteral("Thanks, bye")}) {
      type(input, line);
      press(QKeySequence(Qt::Key_Return), &chat);
      waitFor([&] { return transcript.toPlainText().contains(QStringLiteral("You wrote: \"") + line + "\""); },
              "ann's answer to \"" + line.toStdString() + "\"");
      EXPECT_TRUE(transcript.toPlainText().contains(QStringLiteral("demo:") + line)) << transcript.toPlainText().toStdString();
    }
    step("chatted");
    expectBox(QStringLiteral("Chat Window"), QStringLiteral("save this Chat session"), QStringLiteral("No"));
    press(QKeySequence(Qt::ALT | Qt::Key_X), &chat);
    waitUntilClosed(chat, "the chat window");
  });
}

TEST_F(MessengerJourney, TheStatusChosenShowsInTheTitleAndTheButtonAndAtTheService)
{
  runProgram([&](QMainWindow& main) {
    QWidget& page = messenger(main);
    auto& connection = named<QAbstractButton>(QStringLiteral("mStatusButton"), &page);
    waitFor([&] { return connection.toolTip() == QStringLiteral("Online - Available  (press to disconnect)"); },
            "the member available on the connection button");
    waitFor([&] { return main.windowTitle().endsWith(QStringLiteral("- (Available)")); },
            "the member available in the title");
    step("available");
    expectDialog(QStringLiteral("Change My Status"), [&](QDialog& status) {
      choose(named<QComboBox>(QStringLiteral("mStatusCombo"), &status), QStringLiteral("At Lunch"));
      click(QStringLiteral("30 Minutes"), &status);
      step("at-lunch");
      click(QStringLiteral("OK"), &status);
    });
    chooseMenu(main, {QStringLiteral("Messenger"), QStringLiteral("Update Your Status...")});
    waitFor([&] { return connection.toolTip() == QStringLiteral("Online - At Lunch  (press to disconnect)"); },
            "the member at lunch on the connection button");
    waitFor([&] { return main.windowTitle().endsWith(QStringLiteral("- (At Lunch)")); },
            "the member at lunch in the title");
    step("title-and-button");
    waitFor([&] { return askService(kAnnsBoard).find(kAtLunch) != std::string::npos; }, "the status at the service");
  });
}

TEST_F(MessengerJourney, TheBuddyRequestAcceptedOnItsPageBringsTheNewBuddy)
{
  runProgram([&](QMainWindow& main) {
    QWidget& page = messenger(main);
    QAbstractItemView& board = inOutBoard(page);
    row(board, QStringLiteral("Archer, Ann"));
    QAbstractButton& requests = button(QStringLiteral("1 Buddy Requests"), &page);
    step("request-waiting");
    click(requests);
    // The desktop's browser, which notes the address it shows.
    waitFor([&] { return !JourneyDesktop::openedInTheBrowser().empty(); }, "the request page in the browser");
    // The member's browser shows the page, and he follows its link Accept.
    std::string const address = JourneyDesktop::openedInTheBrowser().front();
    std::string const path = address.substr(address.find('/', address.find("//") + 2));
    std::string const requestPage = askService(path);
    ASSERT_NE(requestPage.find("Lee Lund"), std::string::npos) << requestPage;
    size_t const accept = requestPage.find("\">Accept</a>");
    ASSERT_NE(accept, std::string::npos) << requestPage;
    size_t const link = requestPage.rfind("href=\"", accept) + 6;
    std::string const accepted = askService(requestPage.substr(link, accept - link));
    EXPECT_NE(accepted.find("You accepted the request of Lee Lund."), std::string::npos) << accepted;
    row(board, QStringLiteral("Lund, Lee"));
    waitFor([&] { return requests.toolTip() == QStringLiteral("0 Buddy Requests"); }, "no request left");
    step("new-buddy");
  });
}

// A QuickSend to ann while the service takes connections and answers nothing, then File, Exit: the
// program ends within moments, its mail kept in the outbox; the next start sends it under its key,
// and ann's answer comes once.
TEST_F(MessengerJourney, AMailSentWhileTheServiceAnswersNothingWaitsForTheNextStartAndArrivesOnce)
{
  std::chrono::steady_clock::time_point endChosen;
  runProgram([&](QMainWindow& main) {
    QWidget& page = messenger(main);
    type(named<QComboBox>(QStringLiteral("mQuickToEditableCombo"), &page), QStringLiteral("ann"));
    type(named<QLineEdit>(QStringLiteral("mQuickMessageEdit"), &page), QString::fromUtf8(kHeldMail));
    stopService();
    click(named(QStringLiteral("mQuickSendButton"), &page));
    step("sent-while-the-service-is-held");
    endChosen = std::chrono::steady_clock::now();
  });
  EXPECT_LT(std::chrono::steady_clock::now() - endChosen, kHeldEndLimit) << "the end waited for the service";
  continueService();
  EXPECT_TRUE(runAfterARestart("TheMailHeldAtTheEndIsAnsweredOnceAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(MessengerJourney, DISABLED_TheMailHeldAtTheEndIsAnsweredOnceAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QWidget& page = messenger(main);
      QAbstractItemView& inbox = showFolder(page, QStringLiteral("Inbox"));
      row(inbox, QStringLiteral("Re: ") + QString::fromUtf8(kHeldMail));
      step("answered-after-the-restart");
      // ann's two welcome messages and her one answer: the mail went once.
      EXPECT_EQ(inbox.model()->rowCount(), 3);
    },
    {"-m", kMember, "-p", password()});
}
