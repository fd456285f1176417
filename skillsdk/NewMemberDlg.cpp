#include "skillsdk/NewMemberDlg.h"

#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "network/PMail.h"
#include "network/ServerComm.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/IConnect.h"
#include "profiles/ProfilerRoot.h"
#include "session/AgentProfile.h"
#include "session/MemberProfile.h"
#include "skillsdk/Authenticator.h"
#include "skillsdk/ProxyDlg.h"
#include "skillsdk/ServiceAgreementDlg.h"
#include "skillsdk/SignUpForm.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/BitFlipper.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "windows/PReg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>

bool NewMemberDlg::McreatingDone = false;

namespace
{
XString fromField(QString const& text)
{
  return XString(text.toUtf8().constData());
}
} // namespace

void NewMemberDlg::Create(void const*)
{
  if (McreatingDone)
    return;
  McreatingDone = true;
  // Reads clear while the sign-up runs, set for the rest of the run however it ends.
  BitFlipper const flipper(McreatingDone);
  // Nobody signs up or logs in before agreeing to the service's terms; declined, nothing is stored and
  // the program finds no member.
  {
    ServiceAgreementDlg agreement;
    if (ModalQuestion::Run(&agreement) != QDialog::Accepted)
      return;
  }
  SmartManager& db = SkillSetManager::GetDB();
  XString name;
  XString password;
  bool remember = false;
  {
    NewMemberDlg dialog(db);
    if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
      return;
    name = fromField(dialog.MemberName->text());
    name.replace(" ", "_");
    password = fromField(dialog.Password->text());
    remember = dialog.RememberPassword->isChecked();
  }
  MemberProfile::SetMemberName(db, name, true);
  // One not to be remembered is the program's for this run all the same: the start goes on with
  // the password the member has just logged in with, and the next start asks for it.
  MemberProfile::SetMemberPassword(db, name, password, remember);
}

NewMemberDlg::NewMemberDlg(SmartManager& db) : NewMemberDlgBase(nullptr, nullptr, false, {}), mDatabase(db)
{
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("NewMemberDlg"));
  initialize();
}

XString NewMemberDlg::SettingsFilePath()
{
  XString path;
  char const* const config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/')
    path << config;
  else {
    char const* const home = std::getenv("HOME");
    path << (home ? home : "") << "/.config";
  }
  path << "/Vesk/Dorvel.ini";
  return path;
}

void NewMemberDlg::initialize()
{
  PhoneNumber->setText(SignUpForm::ReadSetupPhone(SettingsFilePath().getConst(), 19));
  if (SkillSet::McommandArgs.contains("--existingMember")) {
    AlreadyMember->setChecked(true);
    AlreadyMemberClicked();
  }
  showCorrectView();
}

void NewMemberDlg::showCorrectView()
{
  if (!AlreadyMember->isChecked()) {
    PhoneNumber->setEnabled(true);
    PhoneHome->setEnabled(true);
    PhoneWork->setEnabled(true);
    FirstName->setEnabled(true);
    LastName->setEnabled(true);
    NameHeader->hide();
    PasswordHeader->setText(tr("Choose A Password:"));
    MemberName->hide();
    CreateButton->setText(tr("&Create Trial Account"));
    mCompanyName->setEnabled(true);
    mEmail->setEnabled(true);
    resize(minimumSize());
    FirstName->setFocus();
  } else {
    FirstName->clear();
    LastName->clear();
    PhoneNumber->clear();
    PhoneNumber->setEnabled(false);
    PhoneHome->setEnabled(false);
    PhoneWork->setEnabled(false);
    FirstName->setEnabled(false);
    LastName->setEnabled(false);
    NameHeader->show();
    PasswordHeader->show();
    MemberName->show();
    Password->show();
    NameHeader->setText(tr("Enter Your Member Name:"));
    MemberName->setFocus();
    PasswordHeader->setText(tr("Enter Your Password:"));
    CreateButton->setText(tr("&Login"));
    mCompanyName->setEnabled(false);
    mEmail->setEnabled(false);
    RememberPassword->show();
  }
  // The headings of the fields a log-in does not use are greyed with them: a disabled field alone
  // looks like an empty one to be filled in.
  bool const newMember = !AlreadyMember->isChecked();
  for (QWidget* const heading : std::initializer_list<QWidget*>{TextLabel5, TextLabel6, mCompanyNameHeader,
                                                                mCompanyNameHeader_2, TextLabel3, GroupBox1})
    heading->setEnabled(newMember);
}

bool NewMemberDlg::validateDataEntry()
{
  auto fails = [this](QString const& message, QLineEdit* field) {
    displayCreateMessage(message, false);
    field->setFocus();
    return false;
  };
  if (!AlreadyMember->isChecked()) {
    if (FirstName->text().trimmed().isEmpty())
      return fails(tr("You have not entered a first name."), FirstName);
    if (LastName->text().trimmed().isEmpty())
      return fails(tr("You have not entered a last name."), LastName);
    if (mCompanyName->text().trimmed().isEmpty())
      return fails(tr("You have not entered Company Name/Organization."), mCompanyName);
    QString const email = mEmail->text().trimmed();
    if (email.isEmpty() || !PMail::IsEmailAddress(email.toUtf8().constData()))
      return fails(tr("You have not entered a valid email address."), mEmail);
  } else {
    QString const name = MemberName->text().trimmed();
    if (name.isEmpty())
      return fails(tr("You have not entered a member name."), MemberName);
    if (!ProfilerRoot::IsMemberNameValid(name.toUtf8().constData()))
      return fails(tr("Your Vesk member name can only contain lower-case letters and numerical digits."),
                   MemberName);
  }
  if (Password->text().trimmed().isEmpty())
    return fails(tr("You have not entered a password."), Password);
  return true;
}

int NewMemberDlg::createMemberProfile(SmartManager& db)
{
  bool const existing = AlreadyMember->isChecked();
  try {
    if (!IConnect::IsConnected())
      return kNotConnected;
    XString const name = fromField(MemberName->text().trimmed());
    XString const password = fromField(Password->text());
    if (existing) {
      XString sessionID;
      return Authenticator::RequestSessionID(db, sessionID, name, password, false) ? kLoggedIn : kLoginFailed;
    }
    if (!SignUpForm::ApplyPhoneRule(*PhoneNumber, mWarnedPhone))
      return kPhoneWarned;
    return newPortfolio();
  } catch (std::exception const& e) {
    if (Authenticator::IsUnavailable(e)) {
      Authenticator::TellUnavailable(this, QString::fromUtf8(e.what()));
      return kUnavailable;
    }
    // Told below like every failure of the request.
  }
  return existing ? kLoginFailed : kCreationFailed;
}

int NewMemberDlg::newPortfolio()
{
  XString company = fromField(mCompanyName->text());
  XString email = fromField(mEmail->text());
  XString first = fromField(FirstName->text());
  XString last = fromField(LastName->text());
  XString phone = fromField(PhoneNumber->text());
  XString password = fromField(Password->text());
  for (XString* value : {&company, &email, &first, &last, &phone, &password})
    formatAttrib(*value, true);
  // Over TLS unless it was switched off: the new member's password travels in the query.
  XString address = ServerComm::GetRemoteURLprefix();
  address << "/cgistub?page=flashSession&function=createCustomerWorkflowAccountFor&vendor=Tormix"
          << "&expert=DadavediVurara&firstName=" << first << "&lastName=" << last << "&companyName=" << company
          << "&attribType=" << (PhoneHome->isChecked() ? "Home" : "Work") << "&emailAddress=" << email
          << "&phoneNumber=" << phone << "&noInstall=TRUE&password=" << password;
  XString answer;
  ServerComm::RetrieveContent(address, answer, true);
  std::string_view const text(answer.getConst(), answer.getLength());
  std::string_view const ok = ServerComm::kServerOK;
  if (text.find(ok) != std::string_view::npos) {
    std::string okColon(ok);
    okColon += ':';
    std::size_t const at = text.find(okColon);
    std::string_view const name = at == std::string_view::npos ? std::string_view() : text.substr(at + okColon.size());
    MemberName->setText(QString::fromUtf8(name.data(), qsizetype(name.size())));
    return kCreated;
  }
  return SignUpForm::RefusalOf(text, kCreationFailed);
}

void NewMemberDlg::displayCreateMessage(QString const& text, bool promptForProxy)
{
  if (promptForProxy)
    promptForProxyInfo(text);
  else
    ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Vesk Office"), text);
}

void NewMemberDlg::promptForProxyInfo(QString const& text)
{
  if (SignUpForm::AskForProxyInfo(this, QStringLiteral("Could not register"), text))
    collectProxyInfo();
}

void NewMemberDlg::collectProxyInfo()
{
  ProxyDlg proxy(MemberName->text().toUtf8().constData());
  ModalQuestion::Run(&proxy);
}

void NewMemberDlg::formatAttrib(XString& value, bool trim)
{
  if (trim)
    value.trim();
  Stringer::MakeURLsafe(value);
}

void NewMemberDlg::CreateReleased()
{
  if (!validateDataEntry())
    return;
  int const result = createMemberProfile(mDatabase);
  switch (result) {
  case kCreated:
    displayCreateMessage(
      tr("Thank you! To open Vesk Office, double-click on the Vesk icon in your system tray."), false);
    accept();
    break;
  case kNameTaken:
    displayCreateMessage(tr("Sorry. The name you have entered is already being used by another Vesk member. "
                            "Please choose a different name, and try again."),
                         false);
    MemberName->setFocus();
    break;
  case kNotConnected:
    displayCreateMessage(tr("You must be connected to the Internet to create your Vesk member account,  Please "
                            "connect now."),
                         true);
    IConnect::InitiateDialUpConnection(true);
    break;
  case kLoggedIn:
    accept();
    break;
  case kLoginFailed:
    displayCreateMessage(
      tr("Vesk was unable to login to your account using the member name and password you have provided.\n"
         "Usually, this problem occurs when the member name or password is mistyped.\n"
         "To re-enter your member name and password, press the \"No\" button below.  Also, please make sure you "
         "are connected to the Internet."),
      true);
    MemberName->setFocus();
    break;
  case kNameRefused:
    displayCreateMessage(tr("The Member Name you have entered is invalid.  The Member Name may only have "
                            "lower-case letters or numeric digits."),
                         false);
    MemberName->setFocus();
    break;
  case kPhoneWarned:
    displayCreateMessage(QLatin1Char('"') + PhoneNumber->text() + QLatin1Char('"') +
                           tr(" does not appear to be a standard US phone number.  This is okay, but for "
                              "consistency I recommend entering a number like 555-555-1234.  Press the 'create' "
                              "button again to use the number as-is."),
                         false);
    PhoneNumber->setFocus();
    break;
  case kUnavailable:
    reject();
    break;
  default:
    displayCreateMessage(
      tr("Vesk was unable to create your Member Account. This is most likely because your computer is not "
         "connected to the internet. Please establish an internet connection, then try again."),
      true);
    MemberName->setFocus();
    break;
  }
}

void NewMemberDlg::RegisterLaterReleased()
{
  PReg::DeleteValue(AgentProfile::kRunPath);
  reject();
}

void NewMemberDlg::AlreadyMemberClicked()
{
  showCorrectView();
}
