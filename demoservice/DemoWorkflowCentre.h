#pragma once
// The workflow centre of the demonstration service (expert "DadavediVurara"), on the workflow
// centre stand-in over a private store of the service: the department "Estates" (the member
// "demo" and "ann", who share the group "Probate") runs two projects, "Harper estate" and
// "Lowell trust", whose five tasks are the member's (one overdue, one with notes), and one task of
// the group waits to be claimed. It answers the task and project summaries, a task's details,
// "updateTask", the claim (the task moves to the member's inbox, and the member is told of both
// lists), time sheets and "createProject" (the stand-in's own); the firm's departments reach the
// member's project templates through DemoAccount. The colleagues ann, bob and lee and the groups
// "Lettings", "Surveys" and "Front Desk" have a task each, which the resource manager shows.
#include "tests/support/ServiceStandIn.h"

#include <memory>
#include <string>

class DemoPostOffice;

class DemoWorkflowCentre
{
public:
  static constexpr char const* kDepartment = "Estates";
  static constexpr char const* kGroup = "Probate";
  static constexpr int kAssignedTaskCount = 5;
  static constexpr int kProjectCount = 2;

  DemoWorkflowCentre(ServiceStandIn& service, DemoPostOffice& postOffice, std::string const& storageServer,
                     std::string const& member);
  ~DemoWorkflowCentre();
  DemoWorkflowCentre(DemoWorkflowCentre const&) = delete;
  // Tells the member that the firm's organisation changed (a resources refresh).
  void tellResourcesChanged();
  DemoWorkflowCentre& operator=(DemoWorkflowCentre const&) = delete;

private:
  struct State;
  std::unique_ptr<State> state;
  ServiceStandIn& service;
  DemoPostOffice& postOffice;
};
