// Logging in and the member's password: a mistyped password, or one changed elsewhere meanwhile,
// is refused with the login box and is not kept, also when the member cancels the box; a password
// changed through Edit, Password is the one the program goes on with.
#include "tests/journeys/support/Journey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>

namespace {

QString const kOnline = QStringLiteral("Online - Available  (press to disconnect)");
QString const kNewPassword = QStringLiteral("fresh-Start-42");

} // namespace

class LoginJourney : public Journey
{
protected:
  // Waits until the messenger's connection button shows the member online: the service took the
  // password the program logs in with.
  void waitUntilOnline(QMainWindow& main)
  {
    QTabWidget& tabs = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(tabs, QStringLiteral("Messenger"));
    auto& connection = named<QAbstractButton>(QStringLiteral("mStatusButton"), tabs.currentWidget());
    waitFor([&] { return connection.toolTip() == kOnline; }, "the member online on the connection button");
    step("online");
  }
};

TEST_F(LoginJourney, AMistypedPasswordIsRefusedAndTheRightOneTypedInTheLoginBoxLogsIn)
{
  expectBox(QStringLiteral("Login/Password Mismatch"), QStringLiteral("member name or password you have entered is not correct"),
            QStringLiteral("OK"));
  expectDialog(QStringLiteral("Account Login"), [&](QDialog& login) {
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("mMemberNameEdit"), &login).text(), QString::fromLatin1(kMember));
    type(named<QLineEdit>(QStringLiteral("mPasswordEdit"), &login), QString::fromStdString(password()));
    step("the-right-password-typed");
    click(QStringLiteral("OK"), &login);
  });
  runProgram([&](QMainWindow& main) { waitUntilOnline(main); },
             {"-m", kMember, "-p", "wrongpass", "--setDefaultLogin"});
  EXPECT_TRUE(runAfterARestart("TheRightPasswordLogsInAfterARestart"));
}

// The login box of a start that knows no password, "Remember Password" unchecked in it: the
// password typed is the program's for the run, and nothing asks for it again (any other dialog
// would fail the journey); the next start asks once more.
TEST_F(LoginJourney, APasswordTypedAtTheStartWithoutKeepingItIsAskedForNoMoreInThatRun)
{
  expectDialog(QStringLiteral("Account Login"), [&](QDialog& login) {
    type(named<QLineEdit>(QStringLiteral("mPasswordEdit"), &login), QString::fromStdString(password()));
    click(button(QStringLiteral("Remember Password"), &login));
    EXPECT_FALSE(button(QStringLiteral("Remember Password"), &login).isChecked());
    step("the-password-not-to-be-kept");
    click(QStringLiteral("OK"), &login);
  });
  runProgram([&](QMainWindow& main) { waitUntilOnline(main); }, {"-m", kMember});
  EXPECT_TRUE(runAfterARestart("ThePasswordNotKeptIsAskedForAtTheNextStart"));
}

// Its second half: the program started again for the member.
TEST_F(LoginJourney, DISABLED_ThePasswordNotKeptIsAskedForAtTheNextStart)
{
  expectDialog(QStringLiteral("Account Login"), [&](QDialog& login) {
    type(named<QLineEdit>(QStringLiteral("mPasswordEdit"), &login), QString::fromStdString(password()));
    step("the-password-asked-for-again");
    click(QStringLiteral("OK"), &login);
  });
  runProgram([&](QMainWindow& main) { waitUntilOnline(main); }, {"-m", kMember});
}

// The login box that the program's first request asks, a mistyped password in it, then the right
// one: what the program goes on with is the right one, in every window, also in those whose
// changes the service takes with the member's password.
TEST_F(LoginJourney, AfterAMistypedPasswordInTheLoginBoxEveryTabsChangeReachesTheService)
{
  std::string const fostersRecord = "/serverComm?expert=ContactCentre&function=getContact&id=1005";
  std::string const trash = "/serverComm?expert=DigitalFile&function=summarizeDigitalFoldersItems"
                            "&contactID=DefaultContact&path=Trash~";
  std::string const tasks = "/serverComm?expert=DadavediVurara&function=getAssignedTaskSummaries";
  ASSERT_NE(askService(fostersRecord).find("LastName Foster"), std::string::npos);
  expectDialog(QStringLiteral("Account Login"), [&](QDialog& login) {
    type(named<QLineEdit>(QStringLiteral("mPasswordEdit"), &login), QStringLiteral("wrongpass"));
    step("a-mistyped-password");
    click(QStringLiteral("OK"), &login);
  });
  expectBox(QStringLiteral("Login/Password Mismatch"), QStringLiteral("member name or password you have entered is not correct"),
            QStringLiteral("OK"));
  expectDialog(QStringLiteral("Account Login"), [&](QDialog& login) {
    type(named<QLineEdit>(QStringLiteral("mPasswordEdit"), &login), QString::fromStdString(password()));
    step("the-right-password");
    click(QStringLiteral("OK"), &login);
  });
  runProgram(
    [&](QMainWindow& main) {
      waitUntilOnline(main);
      QTabWidget& tabs = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
      // The contacts: one deleted.
      chooseTab(tabs, QStringLiteral("RuzizorEdezivu"));
      auto& contacts = named<QAbstractItemView>(QStringLiteral("mContactListView"), &main);
      clickRow(contacts, QStringLiteral("Foster"));
      expectBox(QStringLiteral("Confirm Contact Delete"), QStringLiteral("Are you sure you want to delete"),
                QStringLiteral("Yes"));
      click(QStringLiteral("Delete"), &main);
      waitFor([&] { return askService(fostersRecord).find("LastName Foster") == std::string::npos; },
              "the contact gone at the service");
      step("contact-deleted");
      // The documents: one sent to the Trash.
      chooseTab(tabs, QStringLiteral("DodiridoDerarar"));
      auto& items = named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), &main);
      clickRow(items, QStringLiteral("Reports"));
      clickRow(items, QStringLiteral("Meeting notes.txt"));
      expectBox(QStringLiteral("Confirm File Delete"), QStringLiteral("send 'Meeting notes.txt' to the Trash"),
                QStringLiteral("Yes"));
      press(QKeySequence(Qt::Key_Delete));
      waitFor([&] { return !hasRow(items, QStringLiteral("Meeting notes.txt")); }, "the document gone from its folder");
      waitFor([&] { return askService(trash).find("Meeting notes.txt") != std::string::npos; },
              "the document in the Trash at the service");
      step("document-in-the-trash");
      // The workflow: a task of the member's group claimed.
      chooseTab(tabs, QStringLiteral("VedureraZeraruv"));
      QTabWidget& inboxes = tabsWith(QStringLiteral("Group Inbox"), &main);
      chooseTab(inboxes, QStringLiteral("Group Inbox"));
      clickRow(listWith(QStringLiteral("Value the Lowell property"), &main), QStringLiteral("Value the Lowell property"));
      click(QStringLiteral("Claim"), &main);
      waitFor([&] { return askService(tasks).find("TaskName Value the Lowell property") != std::string::npos; },
              "the claimed task among the member's at the service");
      step("task-claimed");
      // A change refused on the mistyped password would have shown its box and stopped the journey.
    },
    {"-m", kMember});
}

// The second half of the journey above, in a process of its own: the program started again with
// the member named and no password, as scripts/run starts it.
TEST_F(LoginJourney, DISABLED_TheRightPasswordLogsInAfterARestart)
{
  runProgram([&](QMainWindow& main) { waitUntilOnline(main); }, {"-m", kMember});
}

// A start while the service takes the connection and answers nothing (it hangs): the start's
// window says at once that the program is starting and what it waits for, and the program comes up
// by itself once the service answers again.
TEST_F(LoginJourney, AStartWhileTheServiceHangsSaysWhatItWaitsForAndComesUpOnceItAnswers)
{
  stopService();
  bool seen = false;
  meanwhileTheStart = [&] {
    if (seen)
      return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // Looked at once the desktop shows it, so that its picture is what the member sees.
      bool const shown = widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
      auto const* const text = shown && widget->objectName() == QLatin1String("StartWaitDlg")
                                 ? widget->findChild<QLabel*>(QStringLiteral("mWaitText"))
                                 : nullptr;
      if (text && text->text().contains(QStringLiteral("it waits for the service at ") +
                                        QString::fromStdString(serviceAddress()))) {
        seen = true;
        step("the-start-waits-for-the-service");
        continueService();
      }
    }
  };
  runProgram([&](QMainWindow& main) { waitUntilOnline(main); },
             {"-m", kMember, "-p", password(), "--setDefaultLogin"});
  EXPECT_TRUE(seen) << "the start's window never said what it waits for";
}

TEST_F(LoginJourney, ThePasswordChangedThroughEditPasswordIsTheOneTheProgramGoesOnWith)
{
  std::string const old = password();
  runProgram(
    [&](QMainWindow& main) {
      waitUntilOnline(main);
      expectDialog(QStringLiteral("Change password"), [&](QDialog& change) {
        type(named<QLineEdit>(QStringLiteral("mOldPasswordLineEdit"), &change), QString::fromStdString(old));
        type(named<QLineEdit>(QStringLiteral("mNewPasswordLineEdit"), &change), kNewPassword);
        type(named<QLineEdit>(QStringLiteral("mRetypeNewPasswordLineEdit"), &change), kNewPassword);
        step("the-new-password-typed");
        click(QStringLiteral("OK"), &change);
      });
      // The restart it offers is put off: the program goes on with the new password meanwhile.
      expectBox(QStringLiteral("Vesk Office Restart"), QStringLiteral("must restart"), QStringLiteral("Cancel"));
      chooseMenu(main, {QStringLiteral("Edit"), QStringLiteral("Password...")});
      EXPECT_EQ(password(), kNewPassword.toStdString()) << "the service did not take the new password";
      // Off-line and on-line again through the connection button: the session starts anew, with
      // the new password.
      auto& connection = named<QAbstractButton>(QStringLiteral("mStatusButton"), &main);
      click(connection);
      waitFor([&] { return connection.toolTip() == QStringLiteral("Offline  (press to connect)"); },
              "the member off-line on the connection button");
      step("off-line");
      click(connection);
      waitFor([&] { return connection.toolTip() == kOnline; }, "the member online again on the connection button");
      step("online-again");
    },
    {"-m", kMember, "-p", old, "--setDefaultLogin"});
  EXPECT_TRUE(runAfterARestart("TheChangedPasswordLogsInAfterARestart"));
}

// The second half of the journey above: the next start logs in with the new password, kept.
TEST_F(LoginJourney, DISABLED_TheChangedPasswordLogsInAfterARestart)
{
  runProgram([&](QMainWindow& main) { waitUntilOnline(main); }, {"-m", kMember});
}

TEST_F(LoginJourney, APasswordChangedElsewhereIsAskedForWhenTheServiceRefusesIt)
{
  runProgram(
    [&](QMainWindow& main) {
      waitUntilOnline(main);
      // Changed at the service, as the member does from another computer.
      std::string const old = password();
      EXPECT_NE(askService("/serverComm?expert=Profiler&function=changePassword&memberName=demo&oldPassword=" + old +
                           "&newPassword=" + kNewPassword.toStdString())
                  .find("200 OK"),
                std::string::npos);
      expectBox(QStringLiteral("Login/Password Mismatch"),
                QStringLiteral("member name or password you have entered is not correct"), QStringLiteral("OK"));
      expectDialog(QStringLiteral("Account Login"), [&](QDialog& login) {
        type(named<QLineEdit>(QStringLiteral("mPasswordEdit"), &login), kNewPassword);
        step("the-new-password-typed");
        click(QStringLiteral("OK"), &login);
      });
      // Off-line and on-line again: the session starts anew and the service refuses the old password.
      auto& connection = named<QAbstractButton>(QStringLiteral("mStatusButton"), &main);
      click(connection);
      waitFor([&] { return connection.toolTip() == QStringLiteral("Offline  (press to connect)"); },
              "the member off-line on the connection button");
      click(connection);
      waitFor([&] { return connection.toolTip() == kOnline; }, "the member online again on the connection button");
      step("online-again");
    },
    {"-m", kMember, "-p", password(), "--setDefaultLogin"});
  EXPECT_TRUE(runAfterARestart("TheChangedPasswordLogsInAfterARestart"));
}

// A kept password changed elsewhere between two starts: the next start is refused it, and the
// member cancels the login box; the start after that asks for his password and does not try the
// refused one again.
TEST_F(LoginJourney, ARefusedPasswordIsNotTriedAgainAfterTheLoginBoxWasCancelled)
{
  std::string const old = password();
  runProgram([&](QMainWindow& main) { waitUntilOnline(main); }, {"-m", kMember, "-p", old, "--setDefaultLogin"});
  // Changed at the service, as the member does from another computer.
  EXPECT_NE(askService("/serverComm?expert=Profiler&function=changePassword&memberName=demo&oldPassword=" + old +
                       "&newPassword=" + kNewPassword.toStdString())
              .find("200 OK"),
            std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheRefusedPasswordIsToldAndTheLoginBoxCancelled"));
  EXPECT_TRUE(runAfterARestart("TheNextStartAsksForThePassword"));
}

// The second part of the journey above: the kept password is refused, the login box cancelled.
TEST_F(LoginJourney, DISABLED_TheRefusedPasswordIsToldAndTheLoginBoxCancelled)
{
  expectBox(QStringLiteral("Login/Password Mismatch"), QStringLiteral("member name or password you have entered is not correct"),
            QStringLiteral("OK"));
  // Cancelled at the start, and again when the program signs in for its messages without a password.
  for (char const* when : {"the-login-box-of-the-refused-password", "the-login-box-of-the-sign-in"})
    expectDialog(QStringLiteral("Account Login"), [&, when](QDialog& login) {
      step(when);
      click(QStringLiteral("Cancel"), &login);
    });
  runProgram(
    [&](QMainWindow&) {
      waitFor([&] { return std::count_if(dialogsShown().begin(), dialogsShown().end(), [](std::string const& shown) {
                             return shown.find("Account Login") != std::string::npos;
                           }) == 2; },
              "the login box asked for at the sign-in");
      step("without-the-service");
    },
    {"-m", kMember});
}

// Its third part: the refused password is not tried again; the login box asks for the password.
TEST_F(LoginJourney, DISABLED_TheNextStartAsksForThePassword)
{
  expectDialog(QStringLiteral("Account Login"), [&](QDialog& login) {
    type(named<QLineEdit>(QStringLiteral("mPasswordEdit"), &login), kNewPassword);
    step("the-new-password-typed");
    click(QStringLiteral("OK"), &login);
  });
  runProgram([&](QMainWindow& main) { waitUntilOnline(main); }, {"-m", kMember});
}
