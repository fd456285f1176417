#pragma once
// The resource centre of the demonstration service (expert "ResourceCentre"): the firm's
// organisation, kept in memory and changed by the resource manager's requests. The department
// "Estates", which the member "demo" manages, holds demo, ann, bob and lee, with the groups
// "Probate" (demo and ann, the workflow demo's group), "Lettings" (ann and bob) and "Surveys"
// (lee); bob and ann are in the office-wide group "Front Desk"; "kim" is a member no department has
// claimed. It answers "getResourceCache" on the member's session, "getAvailableResources", the
// resource manager's changes (new, delete, move, share, promote; a taken name gets
// "409 Conflict", an unknown one "404 Not Found", deleting a member who still has tasks "409
// Conflict" until "transferAllMemberTasksTo" has taken them), and after each change tells the
// member. New accounts of the sign-up ("newPortfolio") wait here, unclaimed, until a department
// takes them.
#include "services/http/ServiceServer.h"

#include <functional>
#include <memory>
#include <string>

class DemoPostOffice;

class DemoResourceCentre
{
public:
  static constexpr char const* kDepartment = "Estates";
  static constexpr char const* kOfficeWideGroup = "Front Desk";
  static constexpr char const* kUnclaimed = "kim";
  // The member's own contact in the organisation, which the member's own custom data belongs to.
  static constexpr char const* kMemberContactID = "2001";

  // told runs after each change, to tell the member that the organisation changed.
  DemoResourceCentre(ServiceServer& service, DemoPostOffice& postOffice, std::string const& member,
                     std::function<void()> told);
  // The service goes on answering after the centre: its functions are answered "busy" from then on.
  ~DemoResourceCentre();
  DemoResourceCentre(DemoResourceCentre const&) = delete;
  DemoResourceCentre& operator=(DemoResourceCentre const&) = delete;

  // A new member account: unclaimed until a department takes it.
  void addAccount(std::string const& member, std::string const& first, std::string const& last);
  // Whether a contact of the organisation is that member.
  bool knows(std::string const& member) const;

private:
  struct State;
  std::unique_ptr<State> state;
  ServiceServer& service;
  DemoPostOffice& postOffice;
};
