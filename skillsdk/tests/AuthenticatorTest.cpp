/*
 * Plays both the member and the login service against Authenticator and the password dialog, so
 * that a whole login runs unattended. A request is answered by the handler registered with
 * service, a login dialog by a list of typed entries, and the messages shown are recorded in
 * asked. A test then compares the result returned with the requests sent, the messages and the two
 * copies of the password. The connection source and the answerers are set through statics, so they
 * have to be in place before Authenticator is called, and dialogsShown goes back to 0 before a new
 * list of entries is given.
 */
#include "skillsdk/Authenticator.h"
#include "skillsdk/PasswordDlg.h"
#include "skillsdk/tests/SkillSetServiceTestSupport.h"

#include "messengerdata/tests/MessengerTestSupport.h"
#include "platform/nembry/IConnect.h"
#include "utility/XException.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <atomic>
#include <string>
#include <vector>

namespace
{
using Collected = Authenticator::Collected;

// The profile's two copies of the password, read apart.
class PasswordCopies : public MemberProfile
{
public:
  // Reads the copy held in memory directly, without going through GetMemberPassword, which could
  // answer from the store instead.
  static std::string kept() { return Mpassword.get().getConst(); }
  // Gives the stored password by blanking the copy in memory for the length of one read. The order
  // matters: with the copy still set, GetMemberPassword could return it and a password that was
  // not stored would look stored. The copy is put back afterwards, so a test can call kept() and
  // saved() in either order.
  static std::string saved(SmartManager& db)
  {
    XString const keptNow = Mpassword.get();
    Mpassword = "";
    XString const stored = GetMemberPassword(db, "jo", false);
    Mpassword = keptNow;
    return stored.getConst();
  }
};

// What the member types into the login dialog, and which button ends it.
struct Typing
{
  // Typed as it stands; an empty string is a valid entry and stands for OK pressed on an empty
  // field.
  std::string password;
  bool remember = true;
  // False presses Cancel after the fields are filled, which shows that what was typed before a
  // cancel is not used.
  bool ok = true;
};

// Logs in as the remembered member "jo". The service answers each page request with sessionAnswer
// unless a test registers a handler of its own.
class AuthenticatorTest : public SkillSetServiceTest
{
protected:
  void SetUp() override
  {
    SkillSetServiceTest::SetUp();
    MakeMember(session, "jo");
    rememberMember("jo");
    // The handler reads sessionAnswer when a request arrives, not when it is registered, so a test
    // changes the next answer by assigning the member.
    service.on("none", "COM_GET_PAGE", [this](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text(sessionAnswer);
    });
  }

  void TearDown() override
  {
    // The source is static and outlives the fixture; left changed, it would decide the connection
    // for the tests that follow.
    IConnect::Msource = IConnect::kSystemState;
    SkillSetServiceTest::TearDown();
  }

  // The login dialogs shown are answered in turn from typing; one beyond them is cancelled.
  void answerLoginDialogs(std::vector<Typing> typing)
  {
    // The entries are copied into the answerer, because it runs long after this function has
    // returned.
    ModalQuestion::SetDialogAnswerer([this, typing](QDialog& dialog) {
      auto* const login = dynamic_cast<PasswordDlg*>(&dialog);
      // A failed ASSERT leaves just this lambda, not the test, so the dialog is then left without
      // a click.
      ASSERT_NE(login, nullptr);
      // The counter is also the index into the entries. After two dialogs it stands at 2, so a new
      // list with one entry would be cancelled at once unless the test sets the counter to 0
      // first.
      size_t const turn = dialogsShown++;
      saveScreenshot(dialog, "login" + std::to_string(turn));
      if (turn >= typing.size()) {
        login->mCancelButton->click();
        return;
      }
      // The fields are filled before the click, since the click ends the dialog and its values are
      // read from there.
      login->mPasswordEdit->setText(QString::fromStdString(typing[turn].password));
      login->mRememberPasswordCheckBox->setChecked(typing[turn].remember);
      (typing[turn].ok ? login->mOKbutton : login->mCancelButton)->click();
    });
  }

  // The connection question answered with button; the questions asked are recorded.
  void answerQuestions(QMessageBox::StandardButton button)
  {
    ModalQuestion::SetAnswerer([this, button](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{button, 0, {}};
    });
  }

  // Counts from the start of the test and is not set back between steps, so later expectations
  // include the earlier requests.
  size_t sessionRequests() { return service.requests().size(); }

  std::string sessionAnswer = "200 OK SessionID=4711abc";
  size_t dialogsShown = 0;
};
} // namespace

// Checks how the identifier is cut out of the answer, what is sent to get it, and which answers
// raise an exception.
TEST_F(AuthenticatorTest, TheSessionIdentifierIsTheLeadingLettersAndDigitsOfTheAnswer)
{
  struct Case
  {
    char const* answer;
    char const* id;
  };
  // The identifier ends at the first character that is neither letter nor digit: "x12&y=1" gives
  // "x12", and the trailing space of the long one is dropped. Nothing after "SessionID=" still
  // counts as success, with an empty identifier.
  for (Case const& c : {Case{"200 OK SessionID=4711abc", "4711abc"}, Case{"200 OK\nSessionID=x12&y=1", "x12"},
                        Case{"200 OK SessionID=", ""},
                        Case{"200 OK SessionID=9f86d081884c7d659a2feaa0c55ad015 ", "9f86d081884c7d659a2feaa0c55ad015"}}) {
    sessionAnswer = c.answer;
    // Filled beforehand, so that the case with the empty identifier proves that the old value is
    // overwritten.
    XString id("before");
    EXPECT_TRUE(Authenticator::RequestSessionID(session, id, "jo", "pa ss&", false)) << c.answer;
    EXPECT_STREQ(id.getConst(), c.id) << c.answer;
  }
  // The space and the ampersand in "pa ss&" have to come back unchanged from the request; an
  // unescaped ampersand would cut the parameter short at "pa ss".
  ServiceStandIn::Request const request = service.requests().back();
  EXPECT_EQ(request.param("login"), "jo");
  EXPECT_EQ(request.param("password"), "pa ss&");
  EXPECT_EQ(request.param("name"), "/vendors/Tormix/Website/getSession.htmlt");
  EXPECT_EQ(request.param("vendor"), "Tormix");

  // A "200 OK" is not enough: without "SessionID=" the call throws, unlike the empty identifier
  // above, which is accepted.
  sessionAnswer = "200 OK no identifier here";
  XString id;
  EXPECT_THROW(Authenticator::RequestSessionID(session, id, "jo", "p", false), XException);
  sessionAnswer = "Invalid login";
  EXPECT_THROW(Authenticator::RequestSessionID(session, id, "jo", "p", false), XException);
}

TEST_F(AuthenticatorTest, TheConnectionQuestionIsAnsweredBothWays)
{
  IConnect::Msource = IConnect::kAlwaysConnected;
  EXPECT_TRUE(Authenticator::VerifyConnection(false));
  EXPECT_TRUE(Authenticator::VerifyConnection(true));
  // With the argument false, a missing connection is reported by the return value alone and no
  // question is put.
  IConnect::Msource = IConnect::kNeverConnected;
  EXPECT_FALSE(Authenticator::VerifyConnection(false));
  EXPECT_TRUE(asked.empty());

  // With a password already known the road needs no login dialog, which leaves the connection
  // question as the one thing that can stop it.
  MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
  answerQuestions(QMessageBox::No);
  XString id;
  XString password;
  EXPECT_FALSE(Authenticator::GetAuthenticatedSessionID(session, id, password));
  // No ends the call before anything is sent, so the service sees no request.
  EXPECT_EQ(sessionRequests(), 0u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "No Connection to the Internet");
  EXPECT_EQ(asked[0].text, "It appears that your computer is not connected to the Internet.  This operation cannot "
                           "succeed without an Internet connection.  Proceed anyway?");

  asked.clear();
  answerQuestions(QMessageBox::Yes);
  EXPECT_TRUE(Authenticator::GetAuthenticatedSessionID(session, id, password));
  // Going ahead meets the question twice within this one call, where No ended it after the first.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_STREQ(id.getConst(), "4711abc");
  EXPECT_EQ(std::string(password.getConst()), "s3cret");
  EXPECT_EQ(dialogsShown, 0u);
}

TEST_F(AuthenticatorTest, AnEmptyPasswordBringsTheDialogBackAndCancelIsRefused)
{
  IConnect::Msource = IConnect::kAlwaysConnected;
  // OK on an empty field does not end the prompt: the first entry brings the dialog back and the
  // second one, "typed", is what reaches the service.
  answerLoginDialogs({{"", true, true}, {"typed", false, true}});
  XString id;
  XString password;
  EXPECT_TRUE(Authenticator::GetAuthenticatedSessionID(session, id, password));
  EXPECT_EQ(dialogsShown, 2u);
  EXPECT_EQ(std::string(password.getConst()), "typed");
  EXPECT_EQ(service.requests().back().param("password"), "typed");

  MemberProfileState::reset();
  dialogsShown = 0;
  // With no entries the first dialog is already beyond the list and is cancelled.
  answerLoginDialogs({});
  EXPECT_FALSE(Authenticator::PromptUserPassword(session, password));
  // The variable still held "typed" from the login above, so an empty value here means that the
  // cancel cleared it.
  EXPECT_TRUE(password.isEmpty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Login/Password Failed");
}

TEST_F(AuthenticatorTest, CollectingAPasswordKeepsOrForgetsItAsTheMemberChose)
{
  IConnect::Msource = IConnect::kNeverConnected;  // never asked: no question comes
  answerLoginDialogs({{"first", false, true}});
  XString password;
  EXPECT_EQ(Authenticator::CollectPassword(session, &password), Collected::cancelled);
  // Without a connection "first" is not put to the service. The mismatch is told instead, and the
  // road ends as cancelled.
  EXPECT_EQ(sessionRequests(), 0u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Login/Password Mismatch");

  IConnect::Msource = IConnect::kAlwaysConnected;
  // A password is saved first, so that the empty copies expected below mean a removal and not
  // merely that nothing was there.
  MemberProfile::SetMemberPassword(session, "jo", "old", true);
  dialogsShown = 0;
  answerLoginDialogs({{"mine", false, true}});
  EXPECT_EQ(Authenticator::CollectPassword(session, &password), Collected::accepted);
  EXPECT_EQ(std::string(password.getConst()), "mine");
  EXPECT_EQ(sessionRequests(), 1u);
  // Unticked, Remember costs both copies: "mine" reaches the caller through the out parameter,
  // while "old" is gone from memory and from the store.
  EXPECT_EQ(PasswordCopies::kept(), "");
  EXPECT_EQ(PasswordCopies::saved(session), "");

  dialogsShown = 0;
  answerLoginDialogs({{"kept", true, true}});
  // The out parameter may be null; the accepted password is then found through the profile.
  EXPECT_EQ(Authenticator::CollectPassword(session, nullptr), Collected::accepted);
  EXPECT_EQ(PasswordCopies::kept(), "kept");
  EXPECT_EQ(PasswordCopies::saved(session), "kept");

  dialogsShown = 0;
  answerLoginDialogs({{"never", true, false}});
  EXPECT_EQ(Authenticator::CollectPassword(session, &password), Collected::cancelled);
  // Cancelling leaves the earlier choice alone: neither "never" nor an empty password replaces
  // "kept".
  EXPECT_EQ(PasswordCopies::saved(session), "kept");
  // One request for "mine" and one for "kept"; the cancelled dialog added none.
  EXPECT_EQ(sessionRequests(), 2u);
}

TEST_F(AuthenticatorTest, APasswordTheServiceRefusesIsForgottenAndAskedForAgain)
{
  IConnect::Msource = IConnect::kAlwaysConnected;
  // Takes the place of the fixture's handler for the same page and judges by the password sent. A
  // refusal differs both in its text and in its status.
  service.on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const& request) {
    return ServiceStandIn::Answer::text(request.param("password") == "right" ? "200 OK SessionID=7"
                                                                             : "Invalid Login Information",
                                        request.param("password") == "right" ? "200 OK" : "403 Forbidden");
  });
  XString why;
  // CheckLogin gives the verdict by itself, without a dialog; CollectPassword below adds the
  // asking, the messages and the storing.
  EXPECT_EQ(Authenticator::CheckLogin(session, "jo", "wrong", why), Authenticator::LoginCheck::refused);
  EXPECT_EQ(Authenticator::CheckLogin(session, "jo", "right", why), Authenticator::LoginCheck::accepted);

  MemberProfile::SetMemberPassword(session, "jo", "old", true);
  // With one entry, the second dialog is cancelled. Two dialogs shown therefore mean that the
  // refusal led back to the box.
  answerLoginDialogs({{"wrong", true, true}});
  XString password;
  EXPECT_EQ(Authenticator::CollectPassword(session, &password), Collected::cancelled);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Login/Password Mismatch");
  EXPECT_EQ(dialogsShown, 2u) << "the login box did not come back";
  // Remember was ticked for "wrong" and "old" was saved before it, yet the refusal leaves neither
  // of them behind.
  EXPECT_EQ(PasswordCopies::kept(), "");
  EXPECT_EQ(PasswordCopies::saved(session), "");

  dialogsShown = 0;
  asked.clear();
  answerLoginDialogs({{"wrong", true, true}, {"right", true, true}});
  EXPECT_EQ(Authenticator::CollectPassword(session, &password), Collected::accepted);
  EXPECT_EQ(std::string(password.getConst()), "right");
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(PasswordCopies::saved(session), "right");
}

// The box that the program's first request asks for brings no password before the service has
// accepted it (the windows and threads made with it would ask on a refused one for good), and
// shows once in a run.
TEST_F(AuthenticatorTest, TheCollectCallbackTakesOnlyAPasswordTheServiceAcceptedAndOncePerRun)
{
  IConnect::Msource = IConnect::kAlwaysConnected;
  service.on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const& request) {
    bool const right = request.param("password") == "right";
    return ServiceStandIn::Answer::text(right ? "200 OK SessionID=7" : "Invalid Login Information",
                                        right ? "200 OK" : "403 Forbidden");
  });
  // The third entry is there to be left over: "twice" would be typed, and the count would reach 3,
  // if the second call showed a box.
  answerLoginDialogs({{"wrong", true, true}, {"right", false, true}, {"twice", true, true}});
  PasswordDlg::CollectPassword(nullptr);
  EXPECT_EQ(dialogsShown, 2u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Login/Password Mismatch");
  EXPECT_EQ(PasswordCopies::kept(), "right") << "not remembered, it is the program's for the run";
  // The accepted entry has Remember unticked, so it stays in memory and does not reach the store.
  EXPECT_EQ(PasswordCopies::saved(session), "");
  PasswordDlg::CollectPassword(nullptr);
  EXPECT_EQ(dialogsShown, 2u);
}

// A member the service does not serve now is told so, and nothing is kept.
TEST_F(AuthenticatorTest, AMemberTheServiceDoesNotServeIsToldWhyInTheLoginBoxAndNothingIsKept)
{
  IConnect::Msource = IConnect::kAlwaysConnected;
  service.on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("Serves another member.", "302 Moved Temporarily");
  });
  answerLoginDialogs({{"unserved", true, true}});
  XString password;
  // This result is kept apart from cancelled: the box does not come back, since another password
  // would not help, and the service's own text is shown as the message.
  EXPECT_EQ(Authenticator::CollectPassword(session, &password), Collected::unavailable);
  EXPECT_EQ(dialogsShown, 1u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Trial Kit Temporarily Unavailable");
  EXPECT_EQ(asked[0].text, "Serves another member.");
  EXPECT_EQ(PasswordCopies::kept(), "");
  EXPECT_EQ(PasswordCopies::saved(session), "");
}

// A service that cannot be asked (its answer lost) knows nothing against the password: it is taken,
// as the start's check takes it, rather than failing the road that asked for it.
TEST_F(AuthenticatorTest, APasswordTheServiceCouldNotBeAskedAboutIsTaken)
{
  IConnect::Msource = IConnect::kAlwaysConnected;
  service.on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const&) { return ServiceStandIn::NoAnswer(); });
  answerLoginDialogs({{"unchecked", true, true}});
  XString password;
  EXPECT_EQ(Authenticator::CollectPassword(session, &password), Collected::accepted);
  EXPECT_EQ(std::string(password.getConst()), "unchecked");
  // Remember is honoured here too: the password is stored although no answer confirmed it, and no
  // message is shown.
  EXPECT_EQ(PasswordCopies::saved(session), "unchecked");
  EXPECT_TRUE(asked.empty());
}

TEST_F(AuthenticatorTest, TheLoginDialogShowsTheMemberAndItsHelpDoesNothing)
{
  // Built directly and shown without a modal loop, so the dialog can be examined and clicked
  // between the checks.
  PasswordDlg dialog(session, "jo");
  dialog.show();
  saveScreenshot(dialog, "login");
  EXPECT_EQ(dialog.objectName(), "PasswordDlgBase");
  EXPECT_EQ(dialog.windowTitle(), "Account Login");
  EXPECT_EQ(dialog.mMemberNameEdit->text(), "jo");
  // The member named, the cursor waits in the password's field.
  EXPECT_EQ(dialog.focusWidget(), dialog.mPasswordEdit);
  EXPECT_EQ(dialog.mPasswordEdit->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(dialog.rememberPassword());
  dialog.mHelpButton->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(asked.empty());

  dialog.mMemberNameEdit->setText("");  // no member to store for: the dialog stays
  dialog.mOKbutton->click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
}
