// The messenger's journeys: ann's welcome messages read at the first log-in, mail to ann by
// QuickSend and from the Send tab with her answers, the member's status, the buddy request answered
// through its page, a chat with ann, a search for a word and an export and import of messages.
#include "tests/journeys/support/Journey.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTextEdit>

namespace
{
char const kLunchSubject[] = "Lunch on Friday?";
char const kLunchBody[] = "Shall we meet for lunch on Friday at noon?";
char const kAnnsAnswer[] = "Thank you for your message. I'll get back to you soon.";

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
}
