// The service's status texts, the checks callers run on answers, session identifiers, the proxy
// check, the redirect page and the addresses of a server on the local network.
#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "utility/XException.h"

#include <cstdlib>
#include <cstring>

namespace {

char const kLANprefix[] = "10.0.0.";

// The local domain, read once.
XString& localDomain()
{
  static XString domain = [] {
    XString name;
    name.getEnv("HOSTNAME");
    int32_t const dot = name.find('.');
    if (dot >= 0)
      name.trimLeft(static_cast<uint32_t>(dot + 1));
    return name;
  }();
  return domain;
}

} // namespace

char const* const ServerComm::kServerOK = "200 OK";
char const* const ServerComm::kServerAlreadyConnected = "203 Already connected";
char const* const ServerComm::kServerSessionTerminated = "203 Session Terminated";
char const* const ServerComm::kServerSendNotComplete =
  "203 Your message was not sent to ALL of the recipients.\nDo you want to view a list of the "
  "recipients who did not receive your message and why?";
char const* const ServerComm::kServerAuthFailed = "403 Authentication failed";
char const* const ServerComm::kServerInvalidLogin = "Invalid Login Information";
char const* const ServerComm::kServerLacksPermission =
  "401 You have not been granted sufficient permission to perform the requested action.";
char const* const ServerComm::kServerRequestNeedsAuth =
  "401 The Vesk member #RECIPIENT# has not granted you permission to send them messages. Would "
  "you like to request permission?";
char const* const ServerComm::kServerRepeatRequestNeedsAuth =
  "401 You have already filed a request for permission to contact the Vesk member #RECIPIENT#. "
  "Until they grant you permission, you will be unable to send them messages.";
char const* const ServerComm::kServerRequestDenied =
  "403 The Vesk member #RECIPIENT# has specifically identified you as an Vesk member from which "
  "they do not wish to receive messages. Your message will not be sent.";
char const* const ServerComm::kServerUnidentifiedResponse =
  "403 The Vesk Server is not recognizing your request. Please try again. If problem persists, "
  "there may be a problem with your internet connection.";
char const* const ServerComm::kSessionClosed = "Session has already been closed";
char const* const ServerComm::kSyncingWithServer = "syncing with server...";
char const* const ServerComm::kNoSessionID = "Session ID not specified in `listenFor' server response.";
char const* const ServerComm::kSession = "session";
char const* const ServerComm::kSessionIDattr = "SessionID=";
char const* const ServerComm::kZipPort = "2000";

void ServerComm::VerifyIsOK(XString& answer)
{
  if (answer.find(kServerOK) >= 0)
    return;
  HTMLcontent::StripHTMLheader(answer);
  throw XException(answer.getConst());
}

bool ServerComm::IsRefusedLogin(XString const& answer)
{
  XString status = answer;
  status.trim();
  return status.startsWith(kServerInvalidLogin);
}

XString ServerComm::ParseServerResponse(XString const& answer)
{
  for (char const* status : {kServerRequestDenied, kServerRequestNeedsAuth,
                             kServerRepeatRequestNeedsAuth, kServerSendNotComplete})
    if (answer.find(status) >= 0)
      return XString(status);
  if (answer.find(kServerOK) >= 0)
    return XString(kServerOK);
  return answer;
}

XString ServerComm::GetSessionIDfrom(XString const& answer)
{
  int32_t const at = answer.find(kSessionIDattr);
  if (at < 0)
    throw XException(kNoSessionID);
  // The rest of the word that holds "SessionID=", also when something stands before it.
  XString word = answer.mid(static_cast<uint32_t>(at), UINT32_MAX).getWordAt(0);
  word.trimLeft(static_cast<uint32_t>(strlen(kSessionIDattr)));
  return word;
}

XString ServerComm::retrieveAuthenticatedSessionID()
{
  XString answer;
  callServerFunction("&page=beginSession&function=COM_GET_PAGE"
                     "&name=/vendors/Tormix/Website/getSession.htmlt",
                     answer);
  return GetSessionIDfrom(answer);
}

bool ServerComm::CanWeCommunicateWithServer()
{
  XString address("http://");
  address << GetServerPort() << "/cgistub?page=beginSession"
          << "&function=COM_GET_PAGE&name=/vendors/Tormix/Website/proxyCheck.htmlt";
  XString answer;
  RetrieveContent(address, answer, true);
  return !answer.isEmpty() && answer.find("Proxy Configuration Check") >= 0;
}

XString ServerComm::BuildRedirectHTML(char const* url)
{
  XString page;
  page << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 TRANSITIONAL//EN\">\r\n"
       << "<HTML><HEAD>\r\n<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"0;URL='" << (url ? url : "")
       << "'\">\r\n</HEAD><BODY></BODY></HTML>\r\n";
  XString server;
  if (IsLocalServerInLAN())
    server = GetLocalServerPort();
  else
    server << "www." << GetLocalDomain();
  page.replace("#server#", server);
  return page;
}

void ServerComm::SetLocalServerPort(char const* address)
{
  MlocalServerPort = address;
}

char const* ServerComm::GetLocalServerPort()
{
  return MlocalServerPort;
}

XString ServerComm::GetLocalServerName()
{
  XString name(MlocalServerPort);
  name.trimPast(".", true);
  return name;
}

XString ServerComm::GetLocalURLprefix()
{
  XString address(MlocalServerPort);
  // The port itself must be 443: a port such as 4430 only begins like it.
  bool const secure = HasPort(address, kSSLport);
  if (secure)
    address.truncateAt(address.getLength() - static_cast<uint32_t>(strlen(kSSLport)));
  XString prefix(secure ? "https" : "http");
  prefix << "://" << address.getConst();
  return prefix;
}

XString ServerComm::GetSecureURLprefix()
{
  XString prefix = GetLocalURLprefix();
  if (IsLocalServerInLAN())
    return prefix;
  prefix.replace("http:", "https:");
  if (HasPort(prefix, kHTTPport))
    prefix.truncateAt(prefix.getLength() - static_cast<uint32_t>(strlen(kHTTPport)));
  return prefix;
}

bool ServerComm::IsLocalServerInLAN()
{
  return MlocalServerPort.startsWith(kLANprefix);
}

bool ServerComm::IsLocalServerSecure()
{
  if (IsLocalServerInLAN())
    return true;
  int32_t const colon = MlocalServerPort.find(':');
  return colon >= 0 && strcmp(MlocalServerPort.getConst() + colon, kSSLport) == 0;
}

char const* ServerComm::GetLocalDomain()
{
  return localDomain();
}

bool ServerComm::IsInTestArea()
{
  return IsLocalServerInLAN() ||
         (!MtestDomain.isEmpty() && strstr(GetLocalDomain(), MtestDomain.getConst()) != nullptr);
}
