#pragma once
// The member's login with the hosted service: the connection check, the password asked for and
// checked, and the authenticated session identifier that the service's web pages take, so that the
// browser does not ask the member to log in again. Dialogs are shown on the GUI thread only.
#include "utility/XString.h"

#include <exception>

class QString;
class QWidget;
class SmartManager;

class Authenticator
{
public:
  Authenticator() = default;
  virtual ~Authenticator();

  // True when connected to the Internet, or, with ask, when the member chooses to go on without.
  static bool VerifyConnection(bool ask);
  // The service's session identifier for the name and password (its leading letters and digits,
  // which an address takes as they are; empty without any). False only when the connection check
  // says no; a refused request throws.
  static bool RequestSessionID(SmartManager& db, XString& sessionID, XString const& memberName,
                               XString const& password, bool ask);
  // The login box (CollectPassword); false, told so, when the member cancels it.
  static bool PromptUserPassword(SmartManager& db, XString& password);
  // The session identifier for the profile's member, with the profile's password or a typed one.
  // Throws "Could not locate member name from database" when no member is known.
  static bool GetAuthenticatedSessionID(SmartManager& db, XString& sessionID, XString& password);
  // What the login box brought.
  enum class Collected
  {
    accepted,
    cancelled,
    // The service does not serve the member now: he was told so, and nothing was kept.
    unavailable
  };
  // Asks for the name and password until the service accepts them or the member cancels; a
  // refused password is forgotten and the member told so before he is asked again, and none is
  // taken before the service has accepted it, or could not be asked about it (a request that
  // failed without its answer). A member the service does not serve now is told why, as at the
  // first start.
  static Collected CollectPassword(SmartManager& db, XString* password);
  // The same for the profile's member where the program goes on with what is typed: a password
  // taken but not to be remembered is the program's for the run all the same, so that nothing
  // asks for it again before the next start.
  static Collected CollectPasswordForTheRun(SmartManager& db);
  // What the service, asked for a session, says of that name and password: refused; unavailable
  // (it serves no such member now: its reason in why); unanswered (the connection was taken, but
  // reset, or never answered whole: its failure in why), where something stands between that may
  // pass the request again soon; or accepted, also when it cannot be asked (no connection), where
  // nothing is known against them.
  enum class LoginCheck
  {
    accepted,
    refused,
    unavailable,
    unanswered
  };
  static LoginCheck CheckLogin(SmartManager& db, XString const& memberName, XString const& password, XString& why);
  // Whether the failure is the service's refusal of the member's name or password.
  static bool IsRefusedLogin(std::exception const& failure);
  // Whether the failure is the service's word that it serves the member elsewhere or not now (a
  // "302 Moved Temporarily").
  static bool IsUnavailable(std::exception const& failure);
  // Whether the failure is an exchange whose connection was taken and then lost before the answer
  // came whole (reset, no answer in time, an answer cut short).
  static bool IsUnanswered(std::exception const& failure);
  // Tells the member that the service refused the name or password he gave.
  static void TellLoginRefused();
  // Tells the member, in front of parent, that the service does not serve him now, and why.
  static void TellUnavailable(QWidget* parent, QString const& why);
};
