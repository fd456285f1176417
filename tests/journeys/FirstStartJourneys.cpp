// The first start: a new user logs in as an existing member and finds every skill set's tab in a
// window that lies on the screen, also when he keeps no password; a second copy started with a
// command line hands it over and ends.
#include "tests/journeys/support/Journey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>

TEST_F(Journey, TheFirstStartLogsInAndShowsEveryTabOnTheScreen)
{
  QStringList tabs;
  runProgram([&](QMainWindow& window) {
    auto& pages = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &window);
    for (int i = 0; i < pages.count(); ++i)
      tabs << pages.tabText(i);
    QRect const screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << "the window lies beyond the screen";
    for (QString const& tab : tabs) {
      chooseTab(pages, QString(tab).remove(QLatin1Char('&')));
      step("tab-" + tab.toStdString());
    }
  });
  EXPECT_EQ(tabs, (QStringList{"ZorbelDazizuzo", "PDF Binder", "DodiridoDerarar", "RuzizorEdezivu", "VedureraZeraruv",
                                "Messenger", "ResourceManager"}));
}

TEST_F(Journey, ASecondCopyHandsItsCommandLineOverAndEnds)
{
  runProgram([&](QMainWindow&) {
    // It shows nothing: offscreen, so that the X client libraries, whose reports the sanitized
    // build suppresses only in the test programs, stay out of it.
    ChildProcess second;
    ASSERT_TRUE(second.start({VESKOFFICE_PATH, "-s", serviceAddress(), "--nossl", "--operation", "openDigitalFile",
                              "--contactID", "1001"},
                             {"QT_QPA_PLATFORM=offscreen"}));
    EXPECT_EQ(second.waitForExit(kWaitLimit), 0) << "the second copy did not end cleanly";
    QWidget& contact = window(QStringLiteral("Archer, Ann"));
    step("contact-window-of-the-second-copy");
    QTabWidget& pages = tabsWith(QStringLiteral("Contact Digital File"), &contact);
    EXPECT_EQ(pages.tabText(pages.currentIndex()), QStringLiteral("Contact Digital File"));
  });
}

// A new user who logs in as an existing member and unchecks "Remember Password".
class FirstStartWithoutAKeptPassword : public Journey
{
protected:
  void expectTheFirstLogin() override
  {
    expectDialog(QStringLiteral("You must agree to the"), [this](QDialog& agreement) {
      click(named(QStringLiteral("mAgreePushButton"), &agreement));
    });
    expectDialog(QStringLiteral("Create a Trial Kit Account"), [this](QDialog& signUp) {
      click(named(QStringLiteral("AlreadyMember"), &signUp));
      type(named<QLineEdit>(QStringLiteral("MemberName"), &signUp), QString::fromLatin1(kMember));
      type(named<QLineEdit>(QStringLiteral("Password"), &signUp), QString::fromStdString(password()));
      click(button(QStringLiteral("Remember Password"), &signUp));
      EXPECT_FALSE(button(QStringLiteral("Remember Password"), &signUp).isChecked());
      step("login-without-keeping-the-password");
      click(button(QStringLiteral("Login"), &signUp));
    });
  }
};

// The password he logged in with is the program's for this start: nothing asks for it again (any
// other dialog would fail the journey) while the program signs in for his messages.
TEST_F(FirstStartWithoutAKeptPassword, ThePasswordIsAskedForNoMoreInThatStart)
{
  runProgram([&](QMainWindow&) { step("signed-in-with-the-password-not-kept"); });
}
