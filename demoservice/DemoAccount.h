#pragma once
// The demonstration member's account at the workflow centre, as the demonstration service answers
// it: the account information ("getAccountInfo": a paying account of the firm "demo-firm", the
// member its administrator and a resource, the storage the documents of his file use in percent
// of the account's allowance, a server version) and
// the firm's project templates ("listProjectTemplates": none), both asked on the
// member's session at the post office, and small neutral pages at the subscription and new-account
// addresses that the status bar and the File menu open. A change of the file that moves the
// figure is announced to the member on his session, as the service does, so that his program
// asks for the account information again and its storage meter follows.
#include "services/http/ServiceServer.h"

#include <atomic>
#include <cstdint>
#include <string>

class DemoDigitalFile;
class DemoPostOffice;

class DemoAccount
{
public:
  static constexpr char const* kFirm = "demo-firm";
  // The account's storage allowance: 1 GiB.
  static constexpr uint64_t kQuotaBytes = uint64_t(1) << 30;
  // The new-account page's name in its "/cgistub" request.
  static char const* const kNewAccountPage;

  // Answers on the post office's session and on service (which must outlive the account), with
  // the use of file's documents.
  DemoAccount(ServiceServer& service, DemoPostOffice& postOffice, DemoDigitalFile const& file, std::string const& member);
  DemoAccount(DemoAccount const&) = delete;
  DemoAccount& operator=(DemoAccount const&) = delete;

  // The storage in use in whole percent of the allowance, as the account information's 8 bits hold it.
  int percentUsed() const;

  static ServiceServer::Answer NewAccountPage();

private:
  // Queues the account's change for the member when the figure moved since he was last told.
  void tellIfUseMoved();

  DemoPostOffice& postOffice;
  DemoDigitalFile const& file;
  std::string const member;
  std::atomic<int> toldPercent;
};
