#include "skillsdk/Authenticator.h"

#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "network/ServerComm.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/IConnect.h"
#include "session/MemberProfile.h"
#include "skillsdk/PasswordDlg.h"
#include "utility/XException.h"

#include <cctype>
#include <cstring>

namespace
{
// The words of ServerComm's failure of an exchange whose connection was lost before the answer.
char const kLostConnection[] = ": lost the connection with ";
} // namespace

Authenticator::~Authenticator() = default;

bool Authenticator::VerifyConnection(bool ask)
{
  if (IConnect::IsConnected())
    return true;
  if (!ask)
    return false;
  ModalQuestion question;
  question.icon = QMessageBox::Warning;
  question.caption = QStringLiteral("No Connection to the Internet");
  question.text = QStringLiteral("It appears that your computer is not connected to the Internet.  This operation "
                                 "cannot succeed without an Internet connection.  Proceed anyway?");
  question.buttons = QMessageBox::Yes | QMessageBox::No;
  question.defaultButton = QMessageBox::Yes;
  return ModalQuestion::Ask(question).button == QMessageBox::Yes;
}

bool Authenticator::RequestSessionID(SmartManager&, XString& sessionID, XString const& memberName,
                                     XString const& password, bool ask)
{
  if (!VerifyConnection(ask))
    return false;
  ServerComm comm(memberName.getConst(), password.getConst(), "none", "Tormix");
  comm.setSessionType(ServerComm::kFlashSession);
  XString const text = comm.retrieveAuthenticatedSessionID();
  char const* const id = text.getConst();
  uint32_t length = 0;
  while (std::isalnum(static_cast<unsigned char>(id[length])))
    ++length;
  sessionID = text.left(length);
  return true;
}

bool Authenticator::PromptUserPassword(SmartManager& db, XString& password)
{
  password = "";
  Collected const collected = CollectPassword(db, &password);
  if (collected == Collected::cancelled)
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Login/Password Failed"),
                       QStringLiteral("Vesk cannot complete this operation without proper authorization."));
  return collected == Collected::accepted;
}

bool Authenticator::GetAuthenticatedSessionID(SmartManager& db, XString& sessionID, XString& password)
{
  if (!VerifyConnection(true))
    return false;
  XString const name = MemberProfile::GetMemberName(db, true);
  if (name.isEmpty())
    throw XException("Could not locate member name from database");
  password = MemberProfile::GetMemberPassword(db, name, true);
  while (password.isEmpty())
    if (!PromptUserPassword(db, password))
      return false;
  return RequestSessionID(db, sessionID, name, password, true);
}

Authenticator::Collected Authenticator::CollectPassword(SmartManager& db, XString* password)
{
  for (;;) {
    PasswordDlg dialog(db, MemberProfile::GetMemberName(db, true));
    if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
      return Collected::cancelled;
    XString const name = dialog.getMemberName();
    XString typed = dialog.getMemberPassword();
    XString sessionID;
    bool accepted = false;
    try {
      accepted = RequestSessionID(db, sessionID, name, typed, false);
    } catch (std::exception const& failure) {
      if (IsUnavailable(failure)) {
        TellUnavailable(nullptr, QString::fromUtf8(failure.what()));
        return Collected::unavailable;
      }
      // Not asked (no answer, a refused connection, which is told where the member sees it):
      // nothing is known against the password, as at the start's check.
      accepted = !IsRefusedLogin(failure);
    }
    if (accepted) {
      MemberProfile::SetMemberPassword(db, name, dialog.rememberPassword() ? typed.getConst() : nullptr, true);
      if (password)
        *password = typed;
      return Collected::accepted;
    }
    // The dialog kept what was typed: a password the service refused is not remembered.
    typed = "";
    MemberProfile::SetMemberPassword(db, name, nullptr, true);
    TellLoginRefused();
  }
}

Authenticator::Collected Authenticator::CollectPasswordForTheRun(SmartManager& db)
{
  XString typed;
  Collected const collected = CollectPassword(db, &typed);
  XString const member = MemberProfile::GetMemberName(db, false);
  if (collected == Collected::accepted && MemberProfile::GetMemberPassword(db, member, false).isEmpty())
    MemberProfile::SetMemberPassword(db, member, typed, false);
  return collected;
}

Authenticator::LoginCheck Authenticator::CheckLogin(SmartManager& db, XString const& memberName, XString const& password,
                                                    XString& why)
{
  try {
    XString sessionID;
    RequestSessionID(db, sessionID, memberName, password, false);
  } catch (std::exception const& failure) {
    why = failure.what();
    if (IsRefusedLogin(failure))
      return LoginCheck::refused;
    if (IsUnavailable(failure))
      return LoginCheck::unavailable;
    if (IsUnanswered(failure))
      return LoginCheck::unanswered;
  }
  return LoginCheck::accepted;
}

bool Authenticator::IsUnanswered(std::exception const& failure)
{
  char const* const text = failure.what();
  return std::strstr(text, kLostConnection) || std::strstr(text, ServerComm::kOutcomeNotKnown);
}

bool Authenticator::IsUnavailable(std::exception const& failure)
{
  auto const* const answer = dynamic_cast<HTTPexception const*>(&failure);
  char const* const code = answer ? answer->getHTTPerrorCode() : nullptr;
  return code && std::strcmp(code, PConnection::k302movedTemporarily) == 0;
}

void Authenticator::TellUnavailable(QWidget* parent, QString const& why)
{
  ModalQuestion::Box(QMessageBox::Information, parent, QStringLiteral("Trial Kit Temporarily Unavailable"), why);
}

bool Authenticator::IsRefusedLogin(std::exception const& failure)
{
  char const* const text = failure.what();
  return std::strstr(text, ServerComm::kServerInvalidLogin) || std::strstr(text, PConnection::k401unauthorized);
}

void Authenticator::TellLoginRefused()
{
  ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Login/Password Mismatch"),
                     QStringLiteral("This member name or password you have entered is not correct. Please try again."));
}
