#include "demoservice/DemoAnnouncements.h"

#include <algorithm>
#include <iterator>

namespace
{

constexpr char kFileChanged[] = "UpdateDigitalFileMessage";
constexpr char kToTheFilesViews[] =
  "the member's views of each contact's file it changed (its lists and its folders, whose sizes follow), also those "
  "of a folder another member shares with him; the storage meter's UpdateAccountInfoMessage when the storage used "
  "moves by a percent";
constexpr char kInboxesAndProjects[] = "UpdateAssignedTasksMessage, UpdateProjectBundleMessage";
constexpr char kTheFirm[] = "GetResourcesMessage";
constexpr char kToTheResourceManager[] = "the member's resource manager and inboxes: the firm's organisation changed";
constexpr char kNothingShown[] = "";

// In the order of the names, as the request table.
constexpr DemoAnnouncements::Entry kAnnouncements[] = {
  {"abortItemLock", kFileChanged, kToTheFilesViews},
  {"acceptCalendar", kNothingShown, "the invitation's answer goes to the calendar's owner, whose work the demonstration does not hold"},
  {"addAccessEntry", kNothingShown, "the contact's access log is read when it is shown"},
  {"addCalendarToGroup", "UpdateCalGroupMessage", "the member's calendar tree: the group it joined"},
  {"addContact", kNothingShown, "the contact list that made it lists it at once; other members' lists search again"},
  {"addDigitalItem", kFileChanged, kToTheFilesViews},
  {"addProgressNote", kInboxesAndProjects, "the member's inbox and his department's projects"},
  {"addProject", kInboxesAndProjects, "his department's projects (the initiatives' for one started there), and his inbox when a task is his"},
  {"addProjects", kInboxesAndProjects, "as addProject"},
  {"addResourceToGroup", kTheFirm, kToTheResourceManager},
  {"appendPNGsToPDF", kFileChanged, kToTheFilesViews},
  {"applyPadlockTo", kFileChanged, kToTheFilesViews},
  {"changeContact", kNothingShown, "the window that changed it shows it; other members' lists read it again"},
  {"changeDigitalItem", kFileChanged, kToTheFilesViews},
  {"changeEvent", "UpdateEventsMessage", "the member and the calendar's subscribers: the calendar's events"},
  {"changeManager", kTheFirm, kToTheResourceManager},
  {"changePassword", kNothingShown, "the member's own password: asked at his next log-in"},
  {"claimAvailableTask", "UpdateAssignedTasksMessage, UpdateAvailableTasksMessage", "the member's inbox and the group's inbox"},
  {"closeTasks", kInboxesAndProjects, "the member's inbox and his department's projects"},
  {"copyDigitalItem", kFileChanged, kToTheFilesViews},
  {"copyGroupToOfficeWide", kTheFirm, kToTheResourceManager},
  {"createCalendar", "UpdateCalendarMessage, UpdateCalGroupMessage", "the member's calendar tree: the calendar and his \"My Calendars\""},
  {"createCalendarGroup", "UpdateCalGroupMessage", "the member's calendar tree: the new group"},
  {"createCustomerWorkflowAccountFor", kNothingShown, "declined: no account is opened"},
  {"createDigitalFileFolder", kFileChanged, kToTheFilesViews},
  {"createTask", "UpdateAssignedTasksMessage, UpdateProjectBundleMessage, UpdateAvailableTasksMessage",
   "the assignee's inbox (the group's for a task of a group, UpdateAvailableTasksMessage) and the project's department; "
   "a calendar's event UpdateEventsMessage alone, to the calendar's subscribers"},
  {"delFromRecycleBin", kFileChanged, kToTheFilesViews},
  {"deleteContact", kNothingShown, "the contact list that deleted it drops it; other members' lists search again"},
  {"deleteDepartment", kTheFirm, kToTheResourceManager},
  {"deleteDigitalObject", kFileChanged, kToTheFilesViews},
  {"deleteGroup", kTheFirm, kToTheResourceManager},
  {"deleteMessages", kNothingShown, "the member took them himself"},
  {"deletePadlock", kFileChanged, kToTheFilesViews},
  {"deleteResource", kTheFirm, kToTheResourceManager},
  {"emptyRecycleBin", kFileChanged, kToTheFilesViews},
  {"forceMessagesHere", kNothingShown, "the session it begins takes what waits"},
  {"handleOperation", kNothingShown, "the contact's window that asked shows the outcome"},
  {"inviteToCalendar", kNothingShown, "the invitation goes to its recipient, whose work the demonstration does not hold"},
  {"listenForMessages", kNothingShown, "the session it begins takes what waits"},
  {"moveCalendarToGroup", "UpdateCalGroupMessage", "the member's calendar tree: the group it left, then the one it joined"},
  {"moveGroupToOfficeWide", kTheFirm, kToTheResourceManager},
  {"moveResource", kTheFirm, kToTheResourceManager},
  {"moveToRecycleBin", kFileChanged, kToTheFilesViews},
  {"newDepartment", kTheFirm, kToTheResourceManager},
  {"newGroup", kTheFirm, kToTheResourceManager},
  {"newPortfolio", kTheFirm, "the member's resource manager: the new member is unclaimed"},
  {"newResource", kTheFirm, kToTheResourceManager},
  {"organizePDF", "AssemblerMsg, BinderStatsMsg", "the member's PDF binder: the bound pages, then its statistics"},
  {"putMessage", "Message", "the message itself, to each recipient; ann's reply or chat line to the member"},
  {"rebuildProjectSummaries", kNothingShown, "the projects panel that asked reads them again"},
  {"removeActionsToPerform", kNothingShown, "no action waits"},
  {"removeCalendarFromGroup", "UpdateCalGroupMessage", "the member's calendar tree: the group it left"},
  {"removeProject", kFileChanged, kToTheFilesViews},
  {"removeResourceFromGroup", kTheFirm, kToTheResourceManager},
  {"renameCalendarGroup", "UpdateCalGroupMessage", "the member's calendar tree: the group under its new name, with its old"},
  {"renameDigitalItem", kFileChanged, kToTheFilesViews},
  {"replyToTasks", kInboxesAndProjects, "the member's inbox and his department's projects"},
  {"reportRunReceipt", kNothingShown, "no action waits"},
  {"restoreFromBin", kFileChanged, kToTheFilesViews},
  {"setAccountExecutive", kNothingShown, "the contact's window that set it shows it"},
  {"shareDigitalObject", kFileChanged, kToTheFilesViews},
  {"shareResourceInGroup", kTheFirm, kToTheResourceManager},
  {"transferAllMemberTasksTo", kTheFirm, kToTheResourceManager},
  {"transferTasks", "UpdateAssignedTasksMessage, UpdateAvailableTasksMessage, UpdateProjectBundleMessage",
   "the old holder's and the new one's inboxes (a group's UpdateAvailableTasksMessage) and the project's department"},
  {"unlockDigitalItem", kFileChanged, kToTheFilesViews},
  {"unlockDigitalItems", kFileChanged, kToTheFilesViews},
  {"updateAuthorizedIPs", kNothingShown, "the settings window that sent them shows them"},
  {"updateBuddyStatus", "BuddyUpdateMessage", "the In/Out boards that list the member"},
  {"updateChunk", kFileChanged, kToTheFilesViews},
  {"updateContactsColor", kNothingShown, "the contact list that coloured it shows it"},
  {"updateCustomData", kNothingShown, "the window that sent them (the contact's or the properties') shows them"},
  {"updateDigitalItem", kFileChanged, kToTheFilesViews},
  {"updateFolderPadlocks", kFileChanged, kToTheFilesViews},
  {"updatePadlock", kFileChanged, kToTheFilesViews},
  {"updateTask", "UpdateAssignedTasksMessage, UpdateAvailableTasksMessage, UpdateProjectBundleMessage",
   "the task's inboxes (a group's UpdateAvailableTasksMessage) and its project's department; a calendar's event "
   "UpdateEventsMessage alone, to the calendar's subscribers"},
  {"updateTaskStatus", "UpdateAssignedTasksMessage, UpdateAvailableTasksMessage, UpdateProjectBundleMessage",
   "as updateTask; a calendar's event closed UpdateEventsMessage alone"},
  {"updateTimeSheet", kNothingShown, "the time sheet that sent it shows it"},
};
} // namespace

std::span<DemoAnnouncements::Entry const> DemoAnnouncements::All()
{
  return kAnnouncements;
}

DemoAnnouncements::Entry const* DemoAnnouncements::Find(std::string const& function)
{
  auto const found = std::find_if(std::begin(kAnnouncements), std::end(kAnnouncements),
                                  [&function](Entry const& entry) { return function == entry.function; });
  return found == std::end(kAnnouncements) ? nullptr : found;
}

std::vector<std::string> DemoAnnouncements::MessagesOf(Entry const& entry)
{
  std::vector<std::string> messages;
  std::string const all = entry.messages;
  for (size_t start = 0; start < all.size();) {
    size_t const end = all.find(", ", start);
    messages.push_back(all.substr(start, end - start));
    start = end == std::string::npos ? all.size() : end + 2;
  }
  return messages;
}
