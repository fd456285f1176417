#include "resources/NewResourceDlg.h"

#include "resources/ResourceManagerHelp.h"

#include "network/ServerComm.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/Home.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/IConnect.h"
#include "session/MemberProfile.h"
#include "skillsdk/Authenticator.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/ProxyDlg.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SignUpForm.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "workflowdata/client/ResourceCentreAPI.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <exception>

char const* const NewResourceDlg::kSettingsFile = "Keldar.ini";
char const* const NewResourceDlg::kTitle = "Vesk Agent";

namespace
{
XString fromField(QString const& text)
{
  return XString(text.toUtf8().constData());
}

void critical(QWidget* parent, QString const& text)
{
  ModalQuestion::Box(QMessageBox::Critical, parent, QStringLiteral("Error"), text);
}
} // namespace

NewResourceDlg::NewResourceDlg(char const* department, QWidget* parent, char const* name, Qt::WindowFlags f)
  : NewResourceDlgBase(parent, name, false, f), mDepartment(department ? department : ""),
    mDatabase(SkillSetManager::GetDB())
{
  setAttribute(Qt::WA_DeleteOnClose);
  if (!name)
    setObjectName(QStringLiteral("NewResourceDlg"));
  Positioner::Restore(this);
  initialize();
  try {
    XString const member = MemberProfile::GetMemberName(mDatabase, true);
    XString const password = MemberProfile::GetMemberPassword(mDatabase, member, true);
    ResourceCentreAPI centre(mDatabase, member.getConst(), password.getConst());
    mMemberListView->copyFromToList(centre.getAvailableResources(), QPixmap());
  } catch (XException const& error) {
    critical(this, QString::fromUtf8(error.what()));
  }
}

NewResourceDlg::~NewResourceDlg()
{
  Positioner::Save(this);
}

XString NewResourceDlg::SettingsFilePath()
{
  XString beside = SkillSet::GetProgramFolder();
  beside << kSettingsFile;
  if (QFileInfo::exists(QString::fromUtf8(beside.getConst())))
    return beside;
  XString path;
  char const* const config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/')
    path << config;
  else {
    char const* const home = std::getenv("HOME");
    path << (home ? home : "") << "/.config";
  }
  path << "/Vesk/" << kSettingsFile;
  return path;
}

void NewResourceDlg::initialize()
{
  mPhoneNumberLineEdit->setText(SignUpForm::ReadSetupPhone(SettingsFilePath().getConst(), kMaxPhoneLen - 1));
}

void NewResourceDlg::updateWidgetsUI(bool newAccount)
{
  (newAccount ? mNewAccountRadioButton : mSelectMemberRadioButton)->setChecked(true);
  for (QWidget* part : std::initializer_list<QWidget*>{
         mFirstNameTextLabel, mLastNameTextLabel, mMemberNameTextLabel, mPasswordTextLabel, mPhoneNumberTextLabel,
         mExtTextLabel, mFirstNameLineEdit, mLastNameLineEdit, mMemberNameLineEdit, mPasswordLineEdit,
         mPhoneNumberLineEdit, mPhoneExtLineEdit, mPreferButtonGroup, mHomeRadioButton, mWorkRadioButton})
    part->setEnabled(newAccount);
  mMemberListView->setEnabled(!newAccount);
  QPalette palette = mMemberListView->palette();
  palette.setColor(QPalette::Base, newAccount ? QColor(212, 208, 200) : QColor(Qt::white));
  mMemberListView->setPalette(palette);
}

void NewResourceDlg::onNewAccountRadioButtonClicked()
{
  updateWidgetsUI(true);
}

void NewResourceDlg::onSelectMemberRadioButtonClicked()
{
  updateWidgetsUI(false);
}

bool NewResourceDlg::validateDataEntry()
{
  auto fails = [this](QString const& text, QLineEdit* field) {
    displayCreateMessage(text, false);
    field->setFocus();
    return false;
  };
  QString const name = mMemberNameLineEdit->text().trimmed();
  if (name.isEmpty())
    return fails(tr("You have not entered a member name."), mMemberNameLineEdit);
  for (QChar const c : name)
    if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
      return fails(tr("Your Vesk member name can only contain lower-case letters and numerical digits."),
                   mMemberNameLineEdit);
  if (mPasswordLineEdit->text().trimmed().isEmpty())
    return fails(tr("You have not entered a password."), mPasswordLineEdit);
  return true;
}

int NewResourceDlg::createMember()
{
  if (!validateDataEntry())
    return kInvalidEntry;
  int const code = createMemberProfile(mDatabase);
  switch (code) {
  case kCreated:
    displayCreateMessage(QStringLiteral("Vesk member '") + mMemberNameLineEdit->text().trimmed() +
                           QStringLiteral("' has been created."),
                         false);
    break;
  case kNameTaken:
    displayCreateMessage(tr("Sorry. The name you have entered is already being used by another Vesk member. "
                            "Please choose a different name, and try again."),
                         false);
    mMemberNameLineEdit->setFocus();
    break;
  case kNotConnected:
    displayCreateMessage(tr("You must be connected to the Internet to create your Vesk member account,  Please "
                            "connect now."),
                         true);
    IConnect::InitiateDialUpConnection(true);
    break;
  case kNameRefused:
    displayCreateMessage(tr("The Member Name you have entered is invalid.  The Member Name may only have "
                            "lower-case letters or numeric digits."),
                         false);
    mMemberNameLineEdit->setFocus();
    break;
  case kPhoneWarned:
    displayCreateMessage(QStringLiteral("\"") + mPhoneNumberLineEdit->text() +
                           tr("\" does not appear to be a standard US phone number.  This is okay, but for "
                              "consistency I recommend entering a number like 555-010-0173.  Press the 'create' "
                              "button again to use the number as-is."),
                         false);
    mPhoneNumberLineEdit->setFocus();
    break;
  default:
    displayCreateMessage(tr("Vesk Agent was unable to create your Member Account. This is most likely because your "
                            "computer is not connected to the internet. Please establish an internet connection, "
                            "then try again."),
                         true);
    mMemberNameLineEdit->setFocus();
    break;
  }
  return code;
}

int NewResourceDlg::createMemberProfile(SmartManager&)
{
  try {
    if (!IConnect::IsConnected())
      return kNotConnected;
    if (!SignUpForm::ApplyPhoneRule(*mPhoneNumberLineEdit, mConfirmedPhone))
      return kPhoneWarned;
    return newPortfolio();
  } catch (std::exception const&) {
    // Told like every failure of the request; the error's text may hold the address and its password.
  }
  return kInvalidEntry;
}

void NewResourceDlg::formatAttrib(XString& value, bool trim)
{
  if (trim)
    value.trim();
  Stringer::MakeURLsafe(value);
}

int NewResourceDlg::newPortfolio()
{
  XString first = fromField(mFirstNameLineEdit->text());
  XString last = fromField(mLastNameLineEdit->text());
  XString extension = fromField(mPhoneExtLineEdit->text());
  XString phone = fromField(mPhoneNumberLineEdit->text());
  XString member = fromField(mMemberNameLineEdit->text());
  XString password = fromField(mPasswordLineEdit->text());
  for (XString* value : {&first, &last, &phone, &member})
    formatAttrib(*value, true);
  for (XString* value : {&extension, &password})
    formatAttrib(*value, false);
  // Over TLS unless it was switched off: the new member's password travels in the query.
  XString address = ServerComm::GetRemoteURLprefix();
  address << "/cgistub?page=flashSession&function=newPortfolio&accountName=" << member << "&password=" << password;
  if (!first.isEmpty())
    address << "&firstName=" << first;
  if (!last.isEmpty())
    address << "&lastName=" << last;
  if (!phone.isEmpty())
    address << "&phone=" << phone;
  if (!extension.isEmpty())
    address << "&phoneExt=" << extension;
  if (!phone.isEmpty() || !extension.isEmpty())
    address << "&homeOrWork=" << (mHomeRadioButton->isChecked() ? "Home" : "Work");
  address << "&fromVeskGuardian=TRUE";
  // The service makes an account in the firm for a member it knows: the one logged in here, on a
  // session of his own.
  XString const manager = MemberProfile::GetMemberName(mDatabase, true);
  XString sessionID;
  Authenticator::RequestSessionID(mDatabase, sessionID, manager, MemberProfile::GetMemberPassword(mDatabase, manager, true),
                                  false);
  address << "&sessionID=" << sessionID;
  XString answer;
  ServerComm::RetrieveContent(address, answer, true);
  std::string_view const text(answer.getConst(), answer.getLength());
  if (text.find("200 OK") != std::string_view::npos)
    return kCreated;
  return SignUpForm::RefusalOf(text, kInvalidEntry);
}

void NewResourceDlg::displayCreateMessage(QString const& text, bool promptForProxy)
{
  if (promptForProxy)
    promptForProxyInfo(text);
  else
    ModalQuestion::Box(QMessageBox::Information, nullptr, QString::fromUtf8(kTitle), text);
}

void NewResourceDlg::promptForProxyInfo(QString const& text)
{
  if (SignUpForm::AskForProxyInfo(nullptr, QStringLiteral("Firewalls"), text))
    collectProxyInfo();
}

void NewResourceDlg::collectProxyInfo()
{
  ProxyDlg proxy(mMemberNameLineEdit->text().toUtf8().constData());
  ModalQuestion::Run(&proxy);
}

void NewResourceDlg::onOKButtonClicked()
{
  if (!mNewAccountRadioButton->isChecked()) {
    selectMembers();
    return;
  }
  QString const member = mMemberNameLineEdit->text().trimmed();
  // After a contact that failed, the account is there already: only its contact is sent again.
  if (mCreatedMember.isEmpty() || member != mCreatedMember) {
    mCreatedMember.clear();
    if (createMember() != kCreated)
      return;
    mCreatedMember = member;
  }
  if (!addMemberContact(member))
    return;
  mCreatedMember.clear();
  emit membersSelected(QStringList(member));
  accept();
}

void NewResourceDlg::selectMembers()
{
  QStringList members;
  for (LegacyListViewItem* row = mMemberListView->firstChild(); row; row = row->nextSibling())
    if (mMemberListView->isSelected(row))
      if (auto* const item = dynamic_cast<SmartListViewItem*>(row))
        if (xcptref<SmartObject> const summary = item->getObjectRef();
            summary && summary->isDerivedFrom(ContactSummary::GetType()))
          members.append(QString::fromUtf8(xcptref<ContactSummary>(summary)->getVeskmemberName().getConst()));
  if (!members.isEmpty())
    emit membersSelected(members);
  accept();
}

bool NewResourceDlg::addMemberContact(QString const& member)
{
  try {
    XString const login = MemberProfile::GetMemberName(mDatabase, true);
    XString const password = MemberProfile::GetMemberPassword(mDatabase, login, true);
    ContactCentreAPI centre(mDatabase, login.getConst(), password.getConst());
    xcptref<Contact> contact;
    {
      SmartTransaction making(mDatabase);
      contact = xcptref<Contact>(new Contact());
      xcptref<Contact>::WriteAccess const write(contact);
      write->clearHome();
      write->clearOffice();
      write->setFirstName(fromField(mFirstNameLineEdit->text().trimmed()).getConst());
      write->setLastName(fromField(mLastNameLineEdit->text().trimmed()).getConst());
      write->setMember(fromField(member).getConst());
      write->setContactType(Contact::kDefaultContactType[5]);
      XString const phone = fromField(mPhoneNumberLineEdit->text().trimmed());
      if (mHomeRadioButton->isChecked()) {
        xcptref<Home> const home(new Home());
        write->setHome(home, false);
        modify(home)->setValue(Home::kPhoneNumber, phone.getConst());
      } else {
        write->setValue(Contact::kWorkPhoneNumber, phone.getConst());
        write->setValue(Contact::kWorkPhoneExt, fromField(mPhoneExtLineEdit->text().trimmed()).getConst());
      }
    }
    struct Discard
    {
      SmartManager& db;
      xcptref<Contact> const& contact;
      ~Discard()
      {
        SmartTransaction dropping(db);
        modify(contact)->shatter();
      }
    } const discard{mDatabase, contact};
    centre.addContact(contact, true, true, false, mDepartment.getConst());
    return true;
  } catch (XException const& error) {
    critical(this, QString::fromUtf8(error.what()) + QStringLiteral("\n\nThe member account '") + member +
                     QStringLiteral("' exists; its contact was not stored. Press OK to store it again."));
  }
  return false;
}

void NewResourceDlg::onCancelButtonClicked()
{
  reject();
  close();
}

void NewResourceDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(ResourceManagerHelp::kSkillSetVendor, ResourceManagerHelp::kSkillSetName,
                             "sharingResources.html");
}
