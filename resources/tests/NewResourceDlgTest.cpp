// The new member dialog against the stand-in post office (its cgistub answers "newPortfolio"), the
// resource centre's unclaimed members and the contact centre: the set-up file's phone, the two
// modes, the checks before any request, the account request's parameters and answers, the phone
// rule, the contact that closes the dialog, and picking unclaimed members.
#include "resources/tests/ResourceTreeTestSupport.h"

#include "resources/NewResourceDlg.h"

#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/nembry/IConnect.h"
#include "skillsdk/SkillSet.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ContactCentreStandIn.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
class NewResourceDlgTest : public ResourceWidgetTest
{
protected:
  void SetUp() override
  {
    ResourceWidgetTest::SetUp();
    SkillSet::MprogramFolder = program.path().toUtf8().constData();
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    IConnect::Msource = IConnect::kAlwaysConnected;
    postOffice.on("newPortfolio", [this](ServiceStandIn::Request const&) {
      std::lock_guard<std::mutex> guard(centreLock);
      return portfolioAnswer;
    });
    // The session page, which the member logged in is given a session by.
    postOffice.service().on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const& request) {
      bool const known = request.param("login") == "jo" && request.param("password") == "s3cret";
      return ServiceStandIn::Answer::text(known ? "200 OK SessionID=5e55d" : "Invalid Login Information");
    });
    postOffice.service().on(ResourceCentreAPI::kServerSystem, "getAvailableResources",
                            [this](ServiceStandIn::Request const&) { return unclaimed; });
    unclaimed = ServiceStandIn::Answer::text(unclaimedExport());
  }

  void TearDown() override
  {
    delete dialog.data();
    IConnect::Msource = IConnect::kSystemState;
    qunsetenv("XDG_CONFIG_HOME");
    SkillSet::MprogramFolder = "";
    ResourceWidgetTest::TearDown();
  }

  // kim and sam, whom no department claims yet.
  static std::string unclaimedExport()
  {
    xcptref<SmartObject> const root(new SmartObject());
    modify(root)->addChild("c7", ContactSummary::CreateSummaryFor(contact("Kim", "Lane", "kim"), nullptr));
    modify(root)->addChild("c8", ContactSummary::CreateSummaryFor(contact("Sam", "Ford", "sam"), nullptr));
    XString text;
    root->exportTo(text);
    return text.getConst();
  }

  static void writeFile(QString const& path, QByteArray const& text)
  {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  NewResourceDlg& open(char const* department = "Estates")
  {
    dialog = new NewResourceDlg(department, nullptr, nullptr, Qt::Dialog);
    dialog->show();
    QApplication::processEvents();
    return *dialog;
  }

  // The new account's fields.
  void fill(char const* member, char const* password, char const* phone = "", char const* extension = "")
  {
    dialog->mFirstNameLineEdit->setText(QStringLiteral(" Kim "));
    dialog->mLastNameLineEdit->setText(QStringLiteral("Lane"));
    dialog->mMemberNameLineEdit->setText(QString::fromUtf8(member));
    dialog->mPasswordLineEdit->setText(QString::fromUtf8(password));
    dialog->mPhoneNumberLineEdit->setText(QString::fromUtf8(phone));
    dialog->mPhoneExtLineEdit->setText(QString::fromUtf8(extension));
  }

  void answerPortfolio(ServiceStandIn::Answer answer)
  {
    std::lock_guard<std::mutex> guard(centreLock);
    portfolioAnswer = std::move(answer);
  }

  std::vector<ServiceStandIn::Request> portfolios() { return postOffice.service().requestsFor("newPortfolio"); }
  std::vector<ServiceStandIn::Request> contactsAdded() { return postOffice.service().requestsFor("addContact"); }

  std::vector<std::string> texts() const
  {
    std::vector<std::string> all;
    for (AskedQuestion const& question : asked)
      all.push_back(question.text);
    return all;
  }

  QTemporaryDir program;
  QTemporaryDir config;
  ContactCentreStandIn contacts{postOffice.service()};
  ServiceStandIn::Answer portfolioAnswer = ServiceStandIn::Answer::text("200 OK");
  ServiceStandIn::Answer unclaimed;
  QPointer<NewResourceDlg> dialog;
};

TEST_F(NewResourceDlgTest, ItOpensForANewAccountWithTheSetUpPhoneAndListsTheUnclaimedMembers)
{
  writeFile(program.filePath(QStringLiteral("Keldar.ini")), "[VarsketCD]\nCustPhone=555-010-0173 ext 12345678\n");
  writeFile(config.filePath(QStringLiteral("Vesk/Keldar.ini")), "[VarsketCD]\nCustPhone=999\n");
  NewResourceDlg& dlg = open();
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("New Resource"));
  // The program's folder comes first; the set-up buffer holds 19 characters.
  EXPECT_EQ(dlg.mPhoneNumberLineEdit->text(), QStringLiteral("555-010-0173 ext 12"));
  EXPECT_TRUE(dlg.mNewAccountRadioButton->isChecked());
  EXPECT_TRUE(dlg.mWorkRadioButton->isChecked());
  EXPECT_FALSE(dlg.mMemberListView->isEnabled());
  EXPECT_EQ(dlg.mPasswordLineEdit->echoMode(), QLineEdit::Password);
  ASSERT_NE(dlg.mMemberListView->firstChild(), nullptr);
  EXPECT_EQ(dlg.mMemberListView->firstChild()->text(0), QStringLiteral("kim"));
  EXPECT_EQ(dlg.mMemberListView->firstChild()->text(2), QStringLiteral("Lane"));
  EXPECT_EQ(dlg.mMemberListView->firstChild()->nextSibling()->text(0), QStringLiteral("sam"));
  EXPECT_THAT(asked, IsEmpty());
  saveScreenshot(dlg, "new-account");

  dlg.mSelectMemberRadioButton->click();
  EXPECT_TRUE(dlg.mMemberListView->isEnabled());
  EXPECT_EQ(dlg.mMemberListView->palette().color(QPalette::Base), QColor(Qt::white));
  for (QWidget* part : std::initializer_list<QWidget*>{dlg.mFirstNameLineEdit, dlg.mPasswordLineEdit, dlg.mExtTextLabel,
                                                       dlg.mPreferButtonGroup, dlg.mHomeRadioButton})
    EXPECT_FALSE(part->isEnabled()) << part->objectName().toStdString();
  dlg.mMemberListView->setSelected(dlg.mMemberListView->firstChild(), true);
  saveScreenshot(dlg, "select-members");
  dlg.mNewAccountRadioButton->click();
  EXPECT_FALSE(dlg.mMemberListView->isEnabled());
  EXPECT_EQ(dlg.mMemberListView->palette().color(QPalette::Base), QColor(212, 208, 200));
  EXPECT_TRUE(dlg.mPhoneExtLineEdit->isEnabled());
}

TEST_F(NewResourceDlgTest, TheSetUpFileIsOptionalAndAFailedListStillOpensTheDialog)
{
  // Only the configuration folder's file.
  writeFile(config.filePath(QStringLiteral("Vesk/Keldar.ini")), "[VarsketCD]\ncustphone=555-0100\n");
  EXPECT_EQ(open().mPhoneNumberLineEdit->text(), QStringLiteral("555-0100"));
  delete dialog.data();

  // One that cannot be read (a folder of that name) suggests nothing; the refused list is told.
  QDir(program.path()).mkdir(QStringLiteral("Keldar.ini"));
  unclaimed = ServiceStandIn::Answer::text("500 Internal Server Error", "500 Internal Server Error");
  CapturedLog log;
  NewResourceDlg& dlg = open();
  EXPECT_THAT(dlg.mPhoneNumberLineEdit->text().toStdString(), IsEmpty());
  EXPECT_THAT(log.text(), HasSubstr("Keldar.ini cannot be read"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(dlg.mMemberListView->firstChild(), nullptr);
  EXPECT_TRUE(dlg.isVisible());
}

TEST_F(NewResourceDlgTest, NamesAndPasswordsAreCheckedBeforeAnyRequest)
{
  struct Case
  {
    char const* member;
    char const* password;
    char const* text;
    char const* focus;
  } const cases[] = {
    {"   ", "pw", "You have not entered a member name.", "mMemberNameLineEdit"},
    {"Kim", "pw", "Your Vesk member name can only contain lower-case letters and numerical digits.", "mMemberNameLineEdit"},
    {"k.im", "pw", "Your Vesk member name can only contain lower-case letters and numerical digits.", "mMemberNameLineEdit"},
    {"k im", "pw", "Your Vesk member name can only contain lower-case letters and numerical digits.", "mMemberNameLineEdit"},
    {"kim", "   ", "You have not entered a password.", "mPasswordLineEdit"},
  };
  NewResourceDlg& dlg = open();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.member);
    asked.clear();
    fill(c.member, c.password);
    dlg.mOKPushButton->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Vesk Agent");
    EXPECT_EQ(asked[0].text, c.text);
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "", c.focus);
    EXPECT_TRUE(dlg.isVisible());
  }
  EXPECT_THAT(portfolios(), IsEmpty());
}

TEST_F(NewResourceDlgTest, TheAccountRequestCarriesTheFieldsInOrderAndKeepsThePasswordOutOfTheLog)
{
  CapturedLog log;
  NewResourceDlg& dlg = open();
  QSignalSpy chosen(&dlg, &NewResourceDlg::membersSelected);
  fill("  kim  ", " pass word ", "(555) 010 0173", "12");
  dlg.mHomeRadioButton->click();
  dlg.mOKPushButton->click();
  ASSERT_EQ(portfolios().size(), 1u);
  ServiceStandIn::Request const sent = portfolios()[0];
  EXPECT_EQ(sent.path, "/cgistub");
  EXPECT_EQ(sent.query, "page=flashSession&function=newPortfolio&accountName=kim&password=+pass+word+&firstName=Kim"
                        "&lastName=Lane&phone=555-010-0173&phoneExt=12&homeOrWork=Home&fromVeskGuardian=TRUE"
                        "&sessionID=5e55d");
  EXPECT_THAT(log.text(), Not(HasSubstr("pass+word")));
  EXPECT_THAT(log.text(), Not(HasSubstr("pass word")));
  EXPECT_THAT(texts(), ElementsAre("Vesk member 'kim' has been created."));

  // The contact of the new member, in the department, closes the dialog.
  ASSERT_EQ(contactsAdded().size(), 1u);
  EXPECT_EQ(contactsAdded()[0].param("department"), "Estates");
  std::string const body = contactsAdded()[0].body;
  for (char const* part : {"Resource: Internal", "kim", "555-010-0173"})
    EXPECT_THAT(body, HasSubstr(part));
  // A home number keeps no extension.
  EXPECT_THAT(body, HasSubstr("WorkPhoneExt \n WorkPhoneNumber \n"));
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0][0].toStringList(), QStringList(QStringLiteral("kim")));
  QApplication::processEvents();
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

TEST_F(NewResourceDlgTest, ThePhoneRuleAndTheHomeOrWorkParameter)
{
  struct Case
  {
    char const* phone;
    char const* extension;
    // What the request carries after the password, up to "&fromVeskGuardian".
    char const* sent;
    bool warned;
  } const cases[] = {
    {"", "", "&firstName=Kim&lastName=Lane", false},
    {"", "7", "&firstName=Kim&lastName=Lane&phoneExt=7&homeOrWork=Work", false},
    {"555-010-0173", "", "&firstName=Kim&lastName=Lane&phone=555-010-0173&homeOrWork=Work", false},
    {"5550100173", "", "&firstName=Kim&lastName=Lane&phone=555-010-0173&homeOrWork=Work", false},
    {"12345", "", "&firstName=Kim&lastName=Lane&phone=12345&homeOrWork=Work", true},
    {"555 010 01 73 9", "", "&firstName=Kim&lastName=Lane&phone=555+010+01+73+9&homeOrWork=Work", true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.phone);
    answerPortfolio(ServiceStandIn::Answer::text("403 Entity Already Exists"));
    NewResourceDlg& dlg = open();
    fill("kim", "pw", c.phone, c.extension);
    size_t const before = portfolios().size();
    asked.clear();
    dlg.mOKPushButton->click();
    if (c.warned) {
      EXPECT_EQ(portfolios().size(), before);
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text, std::string("\"") + c.phone +
                                 "\" does not appear to be a standard US phone number.  This is okay, but for "
                                 "consistency I recommend entering a number like 555-010-0173.  Press the 'create' "
                                 "button again to use the number as-is.");
      EXPECT_EQ(QApplication::focusWidget(), dlg.mPhoneNumberLineEdit);
      dlg.mOKPushButton->click();
    }
    ASSERT_EQ(portfolios().size(), before + 1);
    std::string const query = portfolios().back().query;
    std::string const from = "&password=pw";
    EXPECT_EQ(query.substr(query.find(from) + from.size()), std::string(c.sent) + "&fromVeskGuardian=TRUE&sessionID=5e55d");
    delete dialog.data();
  }
}

TEST_F(NewResourceDlgTest, EveryAnswerOfTheAccountRequestIsToldAndKeepsTheDialogOpen)
{
  char const* const taken = "Sorry. The name you have entered is already being used by another Vesk member. Please "
                            "choose a different name, and try again.";
  char const* const invalid = "The Member Name you have entered is invalid.  The Member Name may only have lower-case "
                              "letters or numeric digits.";
  std::string const unable = "Vesk Agent was unable to create your Member Account. This is most likely because your "
                             "computer is not connected to the internet. Please establish an internet connection, then "
                             "try again.\n\nIf your internet connection is protected by a firewall, you may need to "
                             "provide Vesk with your proxy information. Would you like to do this now?";
  struct Case
  {
    char const* what;
    ServiceStandIn::Answer answer;
    std::string text;
    std::string caption;
  } const cases[] = {
    {"taken", ServiceStandIn::Answer::text("403 Entity Already Exists"), taken, "Vesk Agent"},
    {"invalid", ServiceStandIn::Answer::text("x 400 Invalid Member Name"), invalid, "Vesk Agent"},
    {"empty", ServiceStandIn::Answer::text(""), unable, "Firewalls"},
    {"html", ServiceStandIn::Answer::text("<HTML><body>Gateway</body></HTML>"), unable, "Firewalls"},
    {"unknown", ServiceStandIn::Answer::text("201 Maybe"), unable, "Firewalls"},
    // The connection drops before every answer, also that of the repeat with the request's key.
    {"dropped", ServiceStandIn::Answer::held([](ServiceStandIn::Hold& hold, ServiceStandIn::Answer&) { hold.hangUp(); }),
     unable, "Firewalls"},
  };
  NewResourceDlg& dlg = open();
  QSignalSpy chosen(&dlg, &NewResourceDlg::membersSelected);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    answerPortfolio(c.answer);
    asked.clear();
    // A very long name is only the service's to refuse.
    fill(c.what == std::string("invalid") ? std::string(10000, 'k').c_str() : "kim", "pw");
    dlg.mOKPushButton->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, c.caption);
    EXPECT_EQ(asked[0].text, c.text);
    EXPECT_EQ(QApplication::focusWidget(), dlg.mMemberNameLineEdit);
    EXPECT_TRUE(dlg.isVisible());
  }
  EXPECT_THAT(contactsAdded(), IsEmpty());
  EXPECT_EQ(chosen.size(), 0);

  // Offline, nothing is asked of the service.
  IConnect::Msource = IConnect::kNeverConnected;
  size_t const before = portfolios().size();
  asked.clear();
  dlg.mOKPushButton->click();
  EXPECT_EQ(portfolios().size(), before);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Firewalls");
  EXPECT_THAT(asked[0].text, ::testing::StartsWith("You must be connected to the Internet to create your Vesk member "
                                                   "account,  Please connect now.\n\n"));
  EXPECT_TRUE(dlg.isVisible());
}

TEST_F(NewResourceDlgTest, AFailedContactKeepsTheDialogOpenAndTheNextOKSendsOnlyTheContact)
{
  contacts.answer("addContact", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("500 Internal Server Error", "500 Internal Server Error");
  });
  NewResourceDlg& dlg = open();
  QSignalSpy chosen(&dlg, &NewResourceDlg::membersSelected);
  fill("kim", "pw");
  dlg.mOKPushButton->click();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].caption, "Error");
  EXPECT_THAT(asked[1].text, HasSubstr("The member account 'kim' exists; its contact was not stored."));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(chosen.size(), 0);

  contacts.answer("addContact", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("200 OK~~kim~~c1001~~c1001~~");
  });
  dlg.mOKPushButton->click();
  EXPECT_EQ(portfolios().size(), 1u);
  EXPECT_EQ(contactsAdded().size(), 2u);
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0][0].toStringList(), QStringList(QStringLiteral("kim")));
}

TEST_F(NewResourceDlgTest, PickingUnclaimedMembersAnnouncesThemAndNothingPickedAnnouncesNothing)
{
  for (bool pick : {false, true}) {
    SCOPED_TRACE(pick);
    NewResourceDlg& dlg = open();
    QSignalSpy chosen(&dlg, &NewResourceDlg::membersSelected);
    dlg.mSelectMemberRadioButton->click();
    if (pick)
      for (LegacyListViewItem* row = dlg.mMemberListView->firstChild(); row; row = row->nextSibling())
        dlg.mMemberListView->setSelected(row, true);
    dlg.mOKPushButton->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    if (pick) {
      ASSERT_EQ(chosen.size(), 1);
      EXPECT_EQ(chosen[0][0].toStringList(), (QStringList{QStringLiteral("kim"), QStringLiteral("sam")}));
    } else {
      EXPECT_EQ(chosen.size(), 0);
    }
    delete dialog.data();
  }
  EXPECT_THAT(portfolios(), IsEmpty());
}
} // namespace
