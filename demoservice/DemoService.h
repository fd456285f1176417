#pragma once
// The hosted service for running the program by hand: the service's HTTP serving on
// 127.0.0.1 with one member, "demo", and the answers the program asks for:
// Every request but those that need no member (the session page, the sign-up and the pages the
// browser shows that hold none of the member's work) is answered "403 Authentication failed"
// unless it names the session the session page handed out at the member's last log-in (or, for the
// post office's session pages, the member's session at the post office) or the member's name and
// password, and so is every one whose Host is not the service's own "127.0.0.1:<port>" (a page
// of another site the member's browser shows):
// - the session page ("/serverComm", experts "none" and "DadavediVurara", "COM_GET_PAGE" of
//   ".../getSession.htmlt"): a new "200 OK SessionID=<id>" (ServiceServer::NewSessionID) for a known
//   name and password, the member's sessions before it forgotten,
//   "Invalid Login Information" (status 403) otherwise; a member that the resource manager made gets
//   "302 Moved Temporarily", as the sign-up does, with a text that says the centres serve "demo" alone;
// - "changePassword" of the expert "Profiler": "200 OK" once the old password matched;
// - the sign-up ("/cgistub", "createCustomerWorkflowAccountFor"): "302 Moved Temporarily", as the
//   service answers while its trial kit is unavailable, with a text that says how to log in (the
//   demonstration opens no trial account: its centres serve the one member);
// - the proxy check page ("/cgistub", "COM_GET_PAGE" of ".../proxyCheck.htmlt");
// - a small neutral page for every help page under "/Vesk/help/";
// - the contact centre (ContactCentreServer) over kDemoContactCount demo contacts (one an internal
//   resource, one without an e-mail address, for the Add User assistant; three students, for the
//   exam scheduler and the classroom assignments; the primary contacts of the workflow centre's
//   projects, which "getProjectsPrimaryContact" answers), the member's
//   contact queries and the firm's contact options among its answers, the member's own contact,
//   two account executives and the contacts' private client sites (DemoContactCentre);
// - the custom data of the contacts and of the member's own record (DemoCustomData): the
//   credit-repair records, and the personal assistants' records of the member, among them one
//   survey, "Client Satisfaction", kept and saved for the run;
// - the digital-file store (DemoDigitalFile) with the member's own small file;
// - the member's account (DemoAccount): account information and the subscription and
//   new-account pages;
// - the resource centre (DemoResourceCentre): the firm's organisation, the department "Estates"
//   that the member manages with ann, bob and lee and its groups, the office-wide group "Front
//   Desk", the unclaimed member "kim", the resource manager's changes, and new member accounts
//   ("newPortfolio" on "/cgistub", admitted as the centres' requests are);
// - the post office (DemoPostOffice) on a private Marlobase2: the member's sign-in and held wait,
//   his buddies "ann" and "ben", messages from "ann" and her replies;
// - the PDF binder's organizers (DemoOrganizer): their names, the member's binder statistics, and
//   the organizing of an uploaded PDF's pages, answered through the dispatcher;
// - the calendar centre (DemoCalendarCentre) on a private Marlobase2: the member's "Work" and
//   "Family", ann's "Team" shared with the member, 30 events of this month and the next, and the
//   events the member makes (tasks created for a calendar's group);
// - the workflow centre (DemoWorkflowCentre) on a private Marlobase2: the department "Estates" of
//   the member and "ann" (the firm's organisation, DemoResourceCentre), two projects with five
//   tasks of the member's and one task of the group "Probate" to claim, and a task of each of the
//   colleagues and the other groups.
// A request with an "Idempotency-Key" header is carried out once: a repeat of the key gets the
// first answer (ServiceServer), also after a restart (of the post office's requests, in the run
// after the one that answered it), and is not kept again. The member's work is kept in the state file (DemoStateFile): the
// members made, with their passwords' hashes, every request that changed something, which the next
// start carries out again before it serves, and the messages waiting for the member (kept as
// his queue changes, change by change); the digital files, the contact, workflow and calendar centres
// and the post office are kept whole at each stop (and after a start that carried out their
// requests again), so that a start carries out only their requests after that snapshot, and the
// requests the snapshot includes are forgotten; the documents' chunks are
// kept once, apart from the snapshot, and read from the state file when asked.
#include "demoservice/DemoStateFile.h"

#include <functional>
#include <memory>
#include <string>

class DemoService
{
public:
  // The one member there is from the start, and its password from the start (a setting); empty:
  // a state file without one gets a password made at random, kept (its hash) and written in the
  // clear for the member alone (mode 0600) to PasswordFile(), which a change of it follows.
  static char const* const kDemoMember;
  static std::string MdemoPassword;
  // The answer to a request without a session handed out or the member's name and password.
  static char const* const kAuthenticationFailed;
  static std::string PasswordFile(std::string const& stateFile);
  static constexpr int kDemoContactCount = 10;
  // Three of the demo contacts are students ("1006" to "1008").
  static constexpr int kDemoStudentCount = 3;

  // Listens on 127.0.0.1, on port (0: a free one), and starts the post office's storage server
  // (the Marlobase2 beside the running program), with what the state file keeps; throws
  // std::runtime_error when it cannot, or when another service keeps the state file. afresh
  // forgets what the state file held.
  explicit DemoService(unsigned short port = 0, std::string const& stateFile = DemoStateFile::DefaultPath(),
                       bool afresh = false);
  // Stops listening and closes every connection.
  ~DemoService();
  DemoService(DemoService const&) = delete;
  DemoService& operator=(DemoService const&) = delete;

  unsigned short port() const;
  // The line that says the state file could not be read and where it was kept, or that a later
  // version's state file lies put aside beside it and how to bring it back, and the one that says
  // what the start could not keep (a full disk); empty when none.
  std::string stateNotice() const;
  // The password made at random at this start; empty when none was.
  std::string madePassword() const;
  // Called once, on a serving thread, when the service cannot go on, and its owner ends it;
  // cannotGoOn() then says why, as a clause (empty until then):
  // - a change the service carried out cannot be kept in the state file (the disk is full): the
  //   service answers that request "500" and keeps nothing more;
  // - one of its storage servers has ended by itself (killed), found at the next request or at
  //   end(): that part's requests fail, and what the others change is still kept.
  void onCannotGoOn(std::function<void()> tell);
  std::string cannotGoOn() const;
  // Stops serving, once the requests under way are answered and kept, and then keeps what it can:
  // the parts that changed whole, but for those whose storage server has ended (found now too),
  // and the messages waiting for the member; returns
  // cannotGoOn(). The destructor ends the service when its owner did not.
  std::string end();
  // The folder of the post office's database, removed when the service ends.
  std::string postOfficeFolder() const;
  // Whether the member is known with that password now.
  bool hasMember(std::string const& name, std::string const& password);

private:
  struct State;
  std::unique_ptr<State> state;
};
