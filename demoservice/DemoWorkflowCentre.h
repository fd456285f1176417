#pragma once
// The workflow centre of the demonstration service (expert "DadavediVurara"), on the workflow
// centre of services/ over a private store of the service: the department "Estates" (the member
// "demo" and "ann", who share the group "Probate") runs two projects, "Harper estate" and
// "Lowell trust", whose five tasks are the member's (one overdue, one with notes, their dates
// counted from the day the sample was made), and one task of the group waits to be claimed. Its tasks come from ann, their projects' summaries from the
// projects themselves (due with their last task, the percentage done). It answers the task and
// project summaries, a task's details, a project's details ("getProject", with its tasks),
// the project's and the task's descriptions, the members a project's tasks are assigned to
// ("getResourcesForProject"), "updateTask" (the task as the member changed it in its details, moved
// to the inbox of the one he gave it to, its project's due date moved with it when he asked so;
// one given to anyone without work here is refused), "updateTaskStatus" and "transferTasks" (the
// Inbox's Suspend and Reactivate, Forward and the resource manager's transfer: each task changed as
// its details would change it, with the note; nothing kept when one cannot be), the claim (the task moves to the
// member's inbox, and the member is told of both lists), "createTask" of a task for the member, a
// colleague or a group below (into a new project of its name or the project chosen, and into the
// assignee's inbox; the member is told; a task for anyone else is refused, see DemoRequests) and
// "createProject" (the centre's own); the firm's departments reach the member's project templates
// through DemoAccount.
//
// The progress notes the member sends with his tasks ("closeTasks", "addProgressNote",
// "updateTaskStatus", "transferTasks", "replyToTasks", and the new ones of a task of "updateTask")
// are kept with each task: its details, its project's details (and "getProjectProgressNotes") and
// "getTaskProgressNotes" answer them after ann's sample note, and a note with time spent is an
// entry of his time sheet of its day, which "getTimeSheet" answers and "updateTimeSheet" replaces.
//
// The department "Vesk Initiatives" files the developers' bug reports and enhancement requests: it
// keeps the templates "BUG-_ - Trelo: Bug fix" and "NEW-_ - Trelo: Product Change" (answered by
// "getProjectTemplate"; their related-files folders are in the member's own digital file) and
// runs the parent project 119875; every project started in it joins its project list, and the
// member is told to refresh that list.
//
// A project started in the member's own department (the education assistants' exam, results and
// assignment projects among them; "addProject", or "addProjects" with a project per primary contact)
// joins the department's projects, under the project it names as its parent ("SubProjectOf"), with
// the primary's name; its tasks for the member join the member's inbox, and the member is told of
// both lists. "getProject" and "getTask" answer them as they were sent, the member named as the
// sender of his tasks.
//
// A project's primary contact ("getProjectsPrimaryContact") is the firm's contact that it names,
// as the contact centre holds it: Grace Harper and Henry Lowell for the sample's two projects. The
// template export ("exportProjectTemplate") answers the initiatives' templates under "Template" as
// "getProjectTemplate" does, and "doesTemplateExist" knows them. No action waits to be carried out
// ("getActionsToPerform") and the firm sets no contact options ("getAdminContactOption"): each
// is answered an empty list.
//
// The colleagues ann, bob and lee and the groups "Lettings", "Surveys" and "Front Desk" have a
// task each, which the resource manager shows.
#include "services/http/ServiceServer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class DemoPostOffice;
class PrivateStorageServer;

class DemoWorkflowCentre
{
public:
  static constexpr char const* kDepartment = "Estates";
  static constexpr char const* kGroup = "Probate";
  static constexpr int kAssignedTaskCount = 5;
  static constexpr int kProjectCount = 2;
  static constexpr char const* kInitiatives = "Vesk Initiatives";
  static constexpr uint32_t kParentProjectID = 119875;
  static constexpr char const* kParentProjectName = "Vesk product work";
  static constexpr char const* kBugTemplate = "BUG-_ - Trelo: Bug fix";
  static constexpr char const* kChangeTemplate = "NEW-_ - Trelo: Product Change";
  // The page of a form that "getFormURL" gives the address of, answered to anyone: it holds
  // nothing private.
  static constexpr char const* kFormPath = "/Vesk/form";
  static ServiceServer::Answer FormPage(ServiceServer::Request const& request);

  // The first and last name of a contact of the firm; empty for one it does not know.
  using ContactNames = std::function<std::pair<std::string, std::string>(std::string const& contactID)>;
  // The export of a contact of the firm as its contact centre holds it; empty for one it does not know.
  using ContactExport = std::function<std::string(std::string const& contactID)>;
  // The contacts of the firm that the sample's projects name as their primary contacts.
  static constexpr char const* kHarperContactID = "1009";
  static constexpr char const* kLowellContactID = "1010";

  // Made with the sample, or with the state of saveState()'s text (its sample's dates then count
  // from the day the sample was first made); throws std::invalid_argument for a text it did not
  // make. Each change the member's requests make is noted as the state file's kWorkflowCentre.
  DemoWorkflowCentre(ServiceServer& service, DemoPostOffice& postOffice, std::string const& storageServer,
                     std::string const& member, ContactNames contactNames = {}, ContactExport contactExport = {},
                     std::string const& saved = std::string());
  ~DemoWorkflowCentre();
  DemoWorkflowCentre(DemoWorkflowCentre const&) = delete;
  DemoWorkflowCentre& operator=(DemoWorkflowCentre const&) = delete;

  // Tells the member that the firm's organisation changed (a resources refresh).
  void tellResourcesChanged();
  // Everything the centre holds as one text: its store and what it keeps besides.
  std::string saveState();
  // The storage server of its store.
  PrivateStorageServer const& storage() const;

private:
  struct State;
  std::unique_ptr<State> state;
  ServiceServer& service;
  DemoPostOffice& postOffice;
};
