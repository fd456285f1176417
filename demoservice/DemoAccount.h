#pragma once
// The demonstration member's account at the workflow centre, as the demonstration service answers
// it: the account information ("getAccountInfo": a paying account of the firm "demo-firm", the
// member its administrator and a resource, 42 percent of the storage used, a server version) and
// the firm's project templates ("listProjectTemplates": none), both asked on the
// member's session at the post office, and small neutral pages at the subscription and new-account
// addresses that the status bar and the File menu open.
#include "services/http/ServiceServer.h"

#include <string>

class DemoPostOffice;

class DemoAccount
{
public:
  static constexpr char const* kFirm = "demo-firm";
  static constexpr int kPercentUsed = 42;
  // The new-account page's name in its "/cgistub" request.
  static char const* const kNewAccountPage;

  DemoAccount(ServiceServer& service, DemoPostOffice& postOffice, std::string const& member);

  static ServiceServer::Answer NewAccountPage();
};
