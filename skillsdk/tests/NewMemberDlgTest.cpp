#include "skillsdk/NewMemberDlg.h"
#include "skillsdk/ProxyDlg.h"
#include "skillsdk/ServiceAgreementDlg.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/tests/SkillSetServiceTestSupport.h"

#include "messengerdata/tests/MessengerTestSupport.h"
#include "platform/nembry/IConnect.h"
#include "session/AgentProfile.h"
#include "tests/support/TestFolder.h"
#include "windows/PReg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <initializer_list>
#include <string>

namespace
{
// Lets the tests run the sign-up again in one process.
class SignUp : public NewMemberDlg
{
public:
  using NewMemberDlg::NewMemberDlg;
  // Create sets this static flag and shows nothing while it is set; clearing it stands for a new
  // start of the program.
  static void forgetRun() { McreatingDone = false; }
};

// The password kept in the profile store, not the one the program holds for this run.
class SavedPassword : public MemberProfile
{
public:
  static std::string of(SmartManager& db, char const* member)
  {
    // The copy in memory is blanked for the read and then put back, because GetMemberPassword can
    // answer from it and would hide that nothing was stored.
    XString const keptNow = Mpassword.get();
    Mpassword = "";
    XString const stored = GetMemberPassword(db, member, false);
    Mpassword = keptNow;
    return stored.getConst();
  }
};

// What the new member types.
struct NewMember
{
  std::string first = "Jo";
  std::string last = "Smith";
  std::string company = "Acme & Sons";
  std::string email = "jo@acme.example";
  // Empty by default, since a phone number is not required.
  std::string phone;
  std::string password = "pa ss&1";
};

// The usual new member with one entry changed.
NewMember with(std::string NewMember::*field, std::string value)
{
  NewMember member;
  member.*field = std::move(value);
  return member;
}

class NewMemberDlgTest : public SkillSetServiceTest
{
protected:
  void SetUp() override
  {
    SkillSetServiceTest::SetUp();
    // Both handlers read their answer from the fixture when a request comes in, so a test may
    // assign a new answer while a dialog is already open.
    service.onPath("/cgistub", [this](ServiceStandIn::Request const&) { return signUpAnswer; });
    service.on("none", "COM_GET_PAGE",
               [this](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(loginAnswer); });
    // No is the standing answer, so a question that offers to go further, such as the one about
    // the proxy settings, ends there unless a test chooses Yes.
    answerQuestions(QMessageBox::No);
  }

  void TearDown() override
  {
    // The form takes its phone number from this file when it is built; left behind, it would fill
    // in the form of a later test.
    std::remove(NewMemberDlg::SettingsFilePath().getConst());
    SkillSet::McommandArgs.clear();
    IConnect::Msource = IConnect::kSystemState;
    SignUp::forgetRun();
    SkillSetServiceTest::TearDown();
  }

  // Calling it again replaces the earlier answer, while the questions already recorded stay until
  // the test clears them.
  void answerQuestions(QMessageBox::StandardButton button)
  {
    ModalQuestion::SetAnswerer([this, button](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{button, 0, {}};
    });
  }

  static void type(NewMemberDlg& dialog, NewMember const& member)
  {
    dialog.FirstName->setText(QString::fromStdString(member.first));
    dialog.LastName->setText(QString::fromStdString(member.last));
    dialog.mCompanyName->setText(QString::fromStdString(member.company));
    dialog.mEmail->setText(QString::fromStdString(member.email));
    dialog.PhoneNumber->setText(QString::fromStdString(member.phone));
    dialog.Password->setText(QString::fromStdString(member.password));
  }

  static void login(NewMemberDlg& dialog, char const* name, char const* password)
  {
    // A click toggles the box, so it is made just when the box is off; a second one would lead
    // back to the new member view. The switch empties fields, so name and password are typed after
    // it.
    if (!dialog.AlreadyMember->isChecked())
      dialog.AlreadyMember->click();
    dialog.MemberName->setText(QString::fromUtf8(name));
    dialog.Password->setText(QString::fromUtf8(password));
  }

  // Log-ins are recorded in the same list of requests, so the sign-ups are picked out by their
  // function parameter.
  std::vector<ServiceStandIn::Request> signUps() const
  {
    std::vector<ServiceStandIn::Request> found;
    for (ServiceStandIn::Request const& request : service.requests())
      if (request.param("function") == "createCustomerWorkflowAccountFor")
        found.push_back(request);
    return found;
  }

  ServiceStandIn::Answer signUpAnswer = ServiceStandIn::Answer::text("200 OK:jo1");
  std::string loginAnswer = "200 OK SessionID=4711abc";
};
} // namespace

// Looks at the form as it opens, after the switch to an existing member and after the switch back.
TEST_F(NewMemberDlgTest, TheFormStartsInTheNewMemberView)
{
  SignUp dialog(session);
  dialog.show();
  saveScreenshot(dialog, "new-member");
  EXPECT_EQ(dialog.objectName(), "NewMemberDlgBase");
  EXPECT_EQ(dialog.windowTitle(), "Create a Trial Kit Account");
  EXPECT_FALSE(dialog.AlreadyMember->isChecked());
  EXPECT_TRUE(dialog.MemberName->isHidden());
  EXPECT_TRUE(dialog.NameHeader->isHidden());
  EXPECT_EQ(dialog.CreateButton->text(), "&Create Trial Account");
  EXPECT_EQ(dialog.PasswordHeader->text(), "Choose A Password:");
  EXPECT_TRUE(dialog.RememberPassword->isChecked());
  EXPECT_TRUE(dialog.PhoneWork->isChecked());
  EXPECT_TRUE(dialog.PhoneNumber->text().isEmpty());

  // Typed before the switch, so that the empty fields afterwards show that switching clears them.
  dialog.FirstName->setText("Jo");
  dialog.PhoneNumber->setText("555");
  dialog.AlreadyMember->click();
  QApplication::processEvents();
  saveScreenshot(dialog, "new-member-existing");
  EXPECT_FALSE(dialog.MemberName->isHidden());
  EXPECT_EQ(dialog.CreateButton->text(), "&Login");
  EXPECT_EQ(dialog.NameHeader->text(), "Enter Your Member Name:");
  EXPECT_EQ(dialog.PasswordHeader->text(), "Enter Your Password:");
  EXPECT_TRUE(dialog.FirstName->text().isEmpty());
  EXPECT_TRUE(dialog.PhoneNumber->text().isEmpty());
  // Every field a log-in does not use, and its heading, is disabled.
  for (QWidget const* unused : std::initializer_list<QWidget const*>{
         dialog.FirstName, dialog.LastName, dialog.mCompanyName, dialog.mEmail, dialog.PhoneNumber, dialog.PhoneHome,
         dialog.PhoneWork, dialog.TextLabel5, dialog.TextLabel6, dialog.mCompanyNameHeader, dialog.mCompanyNameHeader_2,
         dialog.TextLabel3, dialog.GroupBox1})
    EXPECT_FALSE(unused->isEnabled()) << unused->objectName().toStdString();
  // The fields that do not apply to a member look so: empty frames on the white, not grey fields.
  QImage const shot = dialog.grab().toImage();
  // Takes the colour 6 pixels in from the right edge and 4 below the top, inside the frame and
  // away from short text at the left. The point is converted to the dialog's coordinates because
  // the picture is of the whole dialog.
  auto fill = [&](QWidget* field) { return shot.pixelColor(field->mapTo(&dialog, QPoint(field->width() - 6, 4))).rgb(); };
  EXPECT_EQ(fill(dialog.MemberName), QColor(240, 240, 240).rgb());
  EXPECT_EQ(fill(dialog.FirstName), QColor(Qt::white).rgb());
  // The second click has to undo the first: the fields are usable again and the member name is
  // hidden.
  dialog.AlreadyMember->click();
  EXPECT_TRUE(dialog.FirstName->isEnabled());
  EXPECT_TRUE(dialog.TextLabel5->isEnabled());
  EXPECT_TRUE(dialog.GroupBox1->isEnabled());
  EXPECT_TRUE(dialog.MemberName->isHidden());
}

TEST_F(NewMemberDlgTest, TheCommandLineAndTheSettingsFileChooseTheStart)
{
  std::string const path = NewMemberDlg::SettingsFilePath().getConst();
  ASSERT_EQ(path, TestFolder::root() + "/home/.config/Vesk/Dorvel.ini");
  struct Case
  {
    char const* file;
    char const* phone;
  };
  // The key is found whatever its case and with spaces round the equals sign, and the value is cut
  // at 19 of its 24 characters. The other two files give no phone: one has the key in another
  // section, the other has it before any section, followed by a broken header and control
  // characters.
  for (Case const& c : {Case{"[VarsketCD]\ncustphone = 555-123-4567890123456789\n", "555-123-45678901234"},
                        Case{"[Other]\nCustPhone=1\n", ""}, Case{"CustPhone=1\n[VarsketCD\n\x01\x02=\n", ""}}) {
    TestFolder::make("dorvel");
    // The folder may not exist in the fresh home, and the file cannot be written without it.
    std::string const folder = TestFolder::root() + "/home/.config/Vesk";
    std::string const command = "mkdir -p '" + folder + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    TestFolder::writeFile(path, c.file);
    // A new dialog for each case, since the file is read when the form is built.
    SignUp dialog(session);
    EXPECT_EQ(dialog.PhoneNumber->text().toStdString(), c.phone) << c.file;
  }
  // With the file gone the form opens with an empty phone number and without complaint.
  std::remove(path.c_str());
  {
    SignUp dialog(session);
    EXPECT_TRUE(dialog.PhoneNumber->text().isEmpty());
  }

  // Added before the dialog is made; the form that follows opens in the log-in view without a
  // click.
  SkillSet::McommandArgs.addLast("--existingMember");
  SignUp dialog(session);
  EXPECT_TRUE(dialog.AlreadyMember->isChecked());
  EXPECT_FALSE(dialog.MemberName->isHidden());
  EXPECT_EQ(dialog.CreateButton->text(), "&Login");
}

TEST_F(NewMemberDlgTest, TheFirstMissingEntryIsToldAndFocused)
{
  struct Case
  {
    // True types the entry in the log-in view, where the member name is checked in place of the
    // personal fields.
    bool existing;
    NewMember typed;
    char const* member;
    char const* message;
    char const* focus;
  };
  // Blanks count as missing, and "jo@acme" fails although it contains an at sign. A member name is
  // refused for a space as well as for a capital letter, so "Jo" is not quietly turned into "jo".
  Case const cases[] = {
    {false, with(&NewMember::first, " "), "", "You have not entered a first name.", "FirstName"},
    {false, with(&NewMember::last, ""), "", "You have not entered a last name.", "LastName"},
    {false, with(&NewMember::company, "  "), "", "You have not entered Company Name/Organization.", "mCompanyName"},
    {false, with(&NewMember::email, "jo@acme"), "", "You have not entered a valid email address.", "mEmail"},
    {false, with(&NewMember::email, ""), "", "You have not entered a valid email address.", "mEmail"},
    {false, with(&NewMember::password, "  "), "", "You have not entered a password.", "Password"},
    {true, {}, " ", "You have not entered a member name.", "MemberName"},
    {true, {}, "jo smith",
     "Your Vesk member name can only contain lower-case letters and numerical digits.", "MemberName"},
    {true, {}, "Jo", "Your Vesk member name can only contain lower-case letters and numerical digits.",
     "MemberName"},
    {true, with(&NewMember::password, ""), "jo1", "You have not entered a password.", "Password"},
  };
  for (Case const& c : cases) {
    SignUp dialog(session);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The order matters for existing members: the switch inside login clears fields, so the name
    // and password typed there are the ones that get checked.
    type(dialog, c.typed);
    if (c.existing)
      login(dialog, c.member, c.typed.password.c_str());
    asked.clear();
    EXPECT_FALSE(dialog.validateDataEntry()) << c.message;
    // Exactly one message: the check stops at the entry at fault and moves the cursor there.
    ASSERT_EQ(asked.size(), 1u) << c.message;
    EXPECT_EQ(asked[0].caption, "Vesk Office");
    EXPECT_EQ(asked[0].text, c.message);
    ASSERT_NE(dialog.focusWidget(), nullptr) << c.message;
    EXPECT_EQ(dialog.focusWidget()->objectName().toStdString(), c.focus) << c.message;
  }
  // The counterpart of the cases above: a complete entry without a phone number passes and nothing
  // is asked.
  SignUp dialog(session);
  type(dialog, {});
  asked.clear();
  EXPECT_TRUE(dialog.validateDataEntry());
  EXPECT_TRUE(asked.empty());
}

// Takes each kind of answer through twice, first for the code returned and then through the button
// for the message and the dialog's result.
TEST_F(NewMemberDlgTest, TheServicesAnswersGiveTheirResults)
{
  struct Case
  {
    ServiceStandIn::Answer answer;
    int code;
    char const* memberName;
    char const* caption;
    char const* textStart;
    int result;
  };
  ServiceStandIn::Answer moved = ServiceStandIn::Answer::text("Back at noon.");
  // Here the status line decides and the text is shown to the member; in the other cases the code
  // is taken from the text itself.
  moved.status = "302 Moved Temporarily";
  // A success puts the name after the colon into the form. "200 OK:" and "200 OK" carry no name
  // and still succeed, which empties the field, while a failure leaves "typed" in place.
  Case const cases[] = {
    {ServiceStandIn::Answer::text("200 OK:new member"), 0, "new member", "Vesk Office", "Thank you!",
     QDialog::Accepted},
    {ServiceStandIn::Answer::text("200 OK:"), 0, "", "Vesk Office", "Thank you!", QDialog::Accepted},
    {ServiceStandIn::Answer::text("200 OK"), 0, "", "Vesk Office", "Thank you!", QDialog::Accepted},
    {ServiceStandIn::Answer::text("403 Entity Already Exists"), 1, "typed", "Vesk Office", "Sorry. The name",
     QDialog::Rejected},
    {ServiceStandIn::Answer::text("400 Invalid Member Name"), 9, "typed", "Vesk Office",
     "The Member Name you have entered is invalid.", QDialog::Rejected},
    {ServiceStandIn::Answer::text("500 Who knows"), 2, "typed", "Could not register",
     "Vesk was unable to create your Member Account.", QDialog::Rejected},
    {moved, 12, "typed", "Trial Kit Temporarily Unavailable", "Back at noon.", QDialog::Rejected},
  };
  for (Case const& c : cases) {
    signUpAnswer = c.answer;
    SignUp dialog(session);
    dialog.show();
    type(dialog, {});
    // A marker set from outside, so that the check can tell a name that was replaced from one left
    // alone.
    dialog.MemberName->setText("typed");
    EXPECT_EQ(dialog.createMemberProfile(session), c.code) << c.textStart;
    EXPECT_EQ(dialog.MemberName->text().toStdString(), c.memberName) << c.textStart;
    asked.clear();
    // Set before the click, so an accepted result can come from the button alone.
    dialog.setResult(QDialog::Rejected);
    dialog.CreateButton->click();
    ASSERT_FALSE(asked.empty()) << c.textStart;
    EXPECT_EQ(asked[0].caption, c.caption);
    // A result of 0 from this search means that the message begins with the expected text; the
    // rest of the message is left open.
    EXPECT_EQ(asked[0].text.rfind(c.textStart, 0), 0u) << asked[0].text;
    EXPECT_EQ(dialog.result(), c.result) << c.textStart;
  }
  ServiceStandIn::Request const sent = signUps().back();
  EXPECT_FALSE(sent.secure);
  EXPECT_EQ(sent.target.rfind(std::string(ServerComm::GetRemoteURLprefix().getConst()) + "/cgistub?page=flashSession", 0), 0u)
    << sent.target;
  // Form encoding: the spaces become plus signs and the ampersand becomes %26, so "Acme & Sons"
  // does not break up into two parameters. Work comes from the radio button that is checked at the
  // start.
  EXPECT_NE(sent.query.find("companyName=Acme+%26+Sons&attribType=Work&"), std::string::npos) << sent.query;
  EXPECT_NE(sent.query.find("&noInstall=TRUE&password=pa+ss%261"), std::string::npos) << sent.query;
  EXPECT_EQ(sent.param("vendor"), "Tormix");
  EXPECT_EQ(sent.param("expert"), "DadavediVurara");
  EXPECT_EQ(sent.param("firstName"), "Jo");
  EXPECT_EQ(sent.param("emailAddress"), "jo@acme.example");
}

TEST_F(NewMemberDlgTest, ThePhoneIsRewrittenOrWarnedAboutOnce)
{
  struct Case
  {
    char const* typed;
    bool warned;
    char const* sent;
  };
  // Ten characters are grouped three, three and four. "(555) 123-4567" loses its punctuation
  // first, and in "+555123456" the plus counts as one of the ten, giving "+55-512-3456".
  // "555-1234" is too short, so it is warned about and then sent as typed.
  for (Case const& c : {Case{"(555) 123-4567", false, "555-123-4567"}, Case{"+555123456", false, "+55-512-3456"},
                        Case{"555-1234", true, "555-1234"}, Case{"", false, ""}}) {
    // The service's list grows over all the cases, so each one compares with the number at its own
    // start.
    size_t const before = signUps().size();
    SignUp dialog(session);
    type(dialog, {.phone = c.typed});
    dialog.PhoneHome->setChecked(true);
    asked.clear();
    // The first press warns and sends nothing. The call below repeats the attempt with the same
    // number, and this time the sign-up goes out.
    if (c.warned) {
      dialog.CreateButton->click();
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text.rfind("\"555-1234\" does not appear to be a standard US phone number.", 0), 0u);
      EXPECT_EQ(signUps().size(), before);
    }
    EXPECT_EQ(dialog.createMemberProfile(session), NewMemberDlg::kCreated) << c.typed;
    ASSERT_EQ(signUps().size(), before + 1) << c.typed;
    EXPECT_EQ(signUps().back().param("phoneNumber"), c.sent);
    EXPECT_EQ(signUps().back().param("attribType"), "Home");
  }
}

TEST_F(NewMemberDlgTest, AnExistingMemberLogsInOrIsOfferedTheProxySettings)
{
  SignUp dialog(session);
  dialog.show();
  login(dialog, "jo1", "s3cret");
  EXPECT_EQ(dialog.createMemberProfile(session), NewMemberDlg::kLoggedIn);
  dialog.CreateButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(service.requests().back().param("login"), "jo1");

  // The same dialog goes on with its fields unchanged; just the service's answer turns into a
  // refusal.
  loginAnswer = "403 Forbidden";
  int proxyDialogs = 0;
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    EXPECT_NE(dynamic_cast<ProxyDlg*>(&shown), nullptr);
    saveScreenshot(shown, "new-member-proxy");
    ++proxyDialogs;
  });
  // The same failed log-in is answered both ways. The proxy settings open after Yes alone, which
  // gives one dialog for the two rounds, and in both rounds the form is not accepted.
  for (QMessageBox::StandardButton button : {QMessageBox::No, QMessageBox::Yes}) {
    answerQuestions(button);
    asked.clear();
    dialog.setResult(QDialog::Rejected);
    // Called by itself it returns the code and asks nothing; the one question counted below comes
    // from the button.
    EXPECT_EQ(dialog.createMemberProfile(session), NewMemberDlg::kLoginFailed);
    dialog.CreateButton->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Could not register");
    EXPECT_NE(asked[0].text.find("press the \"No\" button below.  Also, please make sure you are connected to the "
                                 "Internet.\n\nIf your internet connection is protected by a firewall"),
              std::string::npos);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_EQ(proxyDialogs, 1);

  IConnect::Msource = IConnect::kNeverConnected;
  answerQuestions(QMessageBox::No);
  asked.clear();
  // Counted just before the click, to show that without a connection the form speaks up before it
  // sends anything.
  size_t const requests = service.requests().size();
  dialog.CreateButton->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text.rfind("You must be connected to the Internet", 0), 0u);
  EXPECT_EQ(service.requests().size(), requests);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(NewMemberDlgTest, RegisterLaterForgetsTheStartAtLogon)
{
  // Puts the entry in place first, so that the first round proves its removal.
  ASSERT_TRUE(PReg::SetValue(AgentProfile::kRunPath, "veskoffice", false));
  // The second round presses the button with the entry already gone, which has to work just the
  // same.
  for (int round = 0; round < 2; ++round) {
    SignUp dialog(session);
    // Set to the opposite of what is expected, as a new dialog would show Rejected even if the
    // button did nothing.
    dialog.setResult(QDialog::Accepted);
    dialog.RegisterLater->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    XString value;
    EXPECT_FALSE(PReg::GetValue(AgentProfile::kRunPath, value, nullptr));
  }
}

// Follows Create through three runs: the agreement refused, a new member with the password
// remembered, and an existing member without.
TEST_F(NewMemberDlgTest, TheSignUpAsksForTheAgreementFirstAndRunsOnce)
{
  std::vector<std::string> shown;
  // The answerer holds these by reference, so the test steers the later dialogs by changing them
  // between the calls.
  bool agree = false;
  bool remember = true;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    shown.push_back(dialog.metaObject()->className());
    saveScreenshot(dialog, "sign-up-" + std::to_string(shown.size()));
    // The agreement is answered first and left; what comes after it has to be the sign-up form.
    if (auto* const agreement = dynamic_cast<ServiceAgreementDlg*>(&dialog)) {
      (agree ? agreement->mAgreePushButton : agreement->mNotAgreePushButton)->click();
      return;
    }
    auto* const signUp = dynamic_cast<NewMemberDlg*>(&dialog);
    ASSERT_NE(signUp, nullptr);
    // The flag chooses the whole path and not just the tick box: true signs up a new member, false
    // logs in the existing "jo2" with Remember unticked.
    if (remember) {
      type(*signUp, {});
      signUpAnswer = ServiceStandIn::Answer::text("200 OK:new member");
    } else {
      login(*signUp, "jo2", "s3cret");
      signUp->RememberPassword->setChecked(false);
    }
    signUp->CreateButton->click();
  });

  NewMemberDlg::Create(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"ServiceAgreementDlg"});
  EXPECT_TRUE(MemberProfile::GetMemberName(session, false).isEmpty());
  EXPECT_TRUE(signUps().empty());
  // Refusing the agreement uses up the run as well: a second call shows no dialog, so the count
  // stays at 1.
  NewMemberDlg::Create(nullptr);
  EXPECT_EQ(shown.size(), 1u);

  SignUp::forgetRun();
  agree = true;
  shown.clear();
  NewMemberDlg::Create(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"ServiceAgreementDlg", "NewMemberDlg"}));
  // The service named the member "new member"; the profile keeps the name with an underscore in
  // place of the space, and the password is filed under that form.
  EXPECT_EQ(MemberProfile::GetMemberName(session, false), "new_member");
  EXPECT_EQ(SavedPassword::of(session, "new_member"), "pa ss&1");

  SignUp::forgetRun();
  remember = false;
  NewMemberDlg::Create(nullptr);
  EXPECT_EQ(MemberProfile::GetMemberName(session, false), "jo2");
  EXPECT_EQ(SavedPassword::of(session, "jo2"), "");
  // Not saved, but the program's for this run: nothing asks for it again before the next start.
  EXPECT_EQ(std::string(MemberProfile::GetMemberPassword(session, "jo2", false).getConst()), "s3cret");
}
