/*
 * Holds one fixed table of the functions the program may ask for, with who answers each, how the
 * demonstration treats it and a note, and turns the refused ones into answers. A request passes
 * from Refusal to Find, which looks its function up by name; an entry marked Refused lends its
 * note to RefusalText, and Refused wraps that sentence in a 501 answer. Any other treatment, or a
 * name without an entry, gives no answer here and leaves the request to the caller. The table is
 * constant and nothing here keeps state, so the calls need no order among themselves.
 */
#include "demoservice/DemoRequests.h"

#include <algorithm>
#include <iterator>

namespace
{
using T = DemoRequests::Treatment;
using Entry = DemoRequests::Entry;

// This and the six names after it fill the table's second column, which says who answers a
// function. No function in this file reads that column: the lookup goes by the function's name
// alone, so a changed name here alters what the table tells, not what is refused. Entries with
// several answerers spell the names out in one string, as COM_GET_PAGE and getOfficeWideGroups do
// with this one, and have to be changed by hand along with the constant.
constexpr char kWorkflow[] = "DadavediVurara";
// Two of this name's entries are refused, setMaster and updateCustomSortOrder. Its removeProject
// is kept, while the workflow entry removeProjects is refused, so one letter decides between an
// answer and a 501. The name is also written out in the entries of getPrivateSiteURL and
// updateCustomData, which do not follow a change of this constant.
constexpr char kFiles[] = "DigitalFile";
// None of this name's entries is refused or unanswered: they are kept or simply read, so Refusal
// returns nothing for them. Contact requests that do get refused, such as addContactQuery and
// updateContactQuery, stand under kComposer instead, and setContactForProject under kWorkflow.
constexpr char kContacts[] = "ContactCentre";
// Its entries are kept or read, except inviteToCalendar, which is marked ThisRun. A calendar's
// events are also made and changed through createTask, updateTask and updateTaskStatus, which
// stand under kWorkflow, so a change to how events are kept concerns the notes of those entries
// too.
constexpr char kCalendars[] = "QuenbyCentre";
// Most changes under this name are read back by getResourceCache, whose own entry stands under
// kPostOffice. changeTasksPriority is its one refused entry; getDepartmentsResources and
// getYourDepartments are Unanswered, which Refusal does not turn into a 501. getOfficeWideGroups
// has the name written out beside the workflow centre's.
constexpr char kResources[] = "ResourceCentre";
// Apart from getCustomData, which is read, the entries with this constant are either refused or
// unanswered. Their notes differ in form for that reason: addMonitor's "the composer's monitors"
// completes the refusal sentence, while getMonitor's "the composer's monitors are not kept" is a
// statement of its own and would not fit into it. updateCustomData, which is kept, writes the name
// out together with the files' name.
constexpr char kComposer[] = "Vevoruv";
// updateSMTP is the one refused entry under this name. Several others, such as getResourceCache
// and listProjectTemplates, are noted as asked over the dispatcher's session, so the column tells
// where a request arrives and not whose data it reads.
constexpr char kPostOffice[] = "PostOffice";

// What the demonstration does with each function the program sends, in the order of the names.
// Kept: the note says which request reads it back; this run: why the hosted service keeps it no
// longer either; refused: what "The demonstration service does not keep ..." names.
constexpr Entry kEntries[] = {
  {"COM_GET_PAGE", "none, DadavediVurara, /cgistub", T::Reads, "the session page, the proxy check, the new-account page and the workflow centre's forms"},
  {"abortItemLock", kFiles, T::Kept, "the item's lock, read by summarizeItem"},
  {"acceptCalendar", kCalendars, T::Kept, "the calendar's subscribers, read by getCalendars"},
  {"accountOptions", kPostOffice, T::Reads, "the messenger's account page"},
  {"addAccessEntry", kContacts, T::Kept, "read by getContact"},
  {"addActionToTasks", kWorkflow, T::Refused, "actions added to tasks"},
  {"addCalendarToGroup", kCalendars, T::Kept, "read by getCalendars and getCalendarGroup"},
  {"addContact", kContacts, T::Kept, "read by getContact and the searches"},
  {"addContactQuery", kComposer, T::Refused, "the composer's contact queries"},
  {"addDigitalItem", kFiles, T::Kept, "read by summarizeDigitalFoldersItems and getDigitalItem"},
  {"addMonitor", kComposer, T::Refused, "the composer's monitors"},
  {"addOpenFileActionsToTasks", kWorkflow, T::Refused, "actions added to tasks"},
  {"addPendingProjectsFolder", kWorkflow, T::Refused, "folders of pending projects"},
  {"addProgressNote", kWorkflow, T::Kept, "read by getTaskProgressNotes"},
  {"addProject", kWorkflow, T::Kept, "the member's department's projects, read by getProjectSummaries, getProject and getProjectDescription"},
  {"addProjectTemplate", kWorkflow, T::Refused, "project templates"},
  {"addProjects", kWorkflow, T::Kept, "as addProject"},
  {"addResourceToGroup", kResources, T::Kept, "read by getResourceCache"},
  {"addTaskToProject", kWorkflow, T::Refused, "tasks moved into other projects"},
  {"addTemplateFolder", kWorkflow, T::Refused, "template folders"},
  {"addTemplatesFolder", kWorkflow, T::Refused, "template folders"},
  {"appendPNGsToPDF", kFiles, T::Kept, "read by getDigitalItem"},
  {"applyPadlockTo", kFiles, T::Kept, "read by getDigitalFileSubFolders"},
  {"applyPadlockToProjects", kWorkflow, T::Refused, "padlocks on projects"},
  {"cancelProjects", kWorkflow, T::Refused, "cancelled projects"},
  {"changeContact", kContacts, T::Kept, "read by getContact"},
  {"changeDigitalItem", kFiles, T::Kept, "read by summarizeItem"},
  {"changeEvent", kCalendars, T::Kept, "read by getEvents"},
  {"changeManager", kResources, T::Kept, "read by getResourceCache"},
  {"changePassword", "Profiler", T::Kept, "the member's password, asked at the next log-in"},
  {"changeProjectsPriority", kWorkflow, T::Refused, "priorities of projects"},
  {"changeTasksPriority", kResources, T::Refused, "priorities of tasks"},
  {"checkForDigFileChange", kWorkflow, T::Reads, ""},
  {"checkRequests", kPostOffice, T::Reads, "the buddy requests waiting"},
  {"claimAvailableTask", kWorkflow, T::Kept, "any task of the group's inbox (the sample's, one made for the group or given to it), read by getAssignedTaskSummaries, getAvailableTaskSummaries, getTask and getProject"},
  {"closeTasks", kWorkflow, T::Kept, "read by getAssignedTaskSummaries and getProject"},
  {"contactEditor", kPostOffice, T::Reads, "the messenger's contact page"},
  {"copyDigitalItem", kFiles, T::Kept, "read by summarizeDigitalFoldersItems"},
  {"copyGroupToOfficeWide", kResources, T::Kept, "read by getResourceCache"},
  {"createCalendar", kCalendars, T::Kept, "in the member's \"My Calendars\", read by getCalendars"},
  {"createCalendarGroup", kCalendars, T::Kept, "read by getCalendars"},
  {"createCustomerWorkflowAccountFor", "/cgistub", T::Declined, "the sign-up: \"302 Moved Temporarily\" with how to log in, as while the trial kit is unavailable"},
  {"createDigitalFileFolder", kFiles, T::Kept, "read by getDigitalFileSubFolders"},
  {"createTask", kWorkflow, T::Kept, "a task for the member, a colleague or a group of the firm, read by getProject and the assignee's getAssignedTaskSummaries or the group's getAvailableTaskSummaries; a calendar's event by getEvents, its notes and participants by getTask; one for anyone else is refused"},
  {"delFromRecycleBin", kFiles, T::Kept, "read by summarizeDigitalFoldersItems of the bin"},
  {"deleteContact", kContacts, T::Kept, "read by the searches"},
  {"deleteDepartment", kResources, T::Kept, "read by getResourceCache"},
  {"deleteDigitalObject", kFiles, T::Kept, "read by summarizeDigitalFoldersItems"},
  {"deleteGroup", kResources, T::Kept, "read by getResourceCache"},
  {"deleteMessages", kPostOffice, T::Kept, "the member's waiting messages, read by retrieveMessages"},
  {"deletePadlock", kFiles, T::Kept, "read by getPadlocks"},
  {"deletePendingProjects", kWorkflow, T::Refused, "pending projects"},
  {"deleteResource", kResources, T::Kept, "read by getResourceCache"},
  {"detachFromParentProject", kWorkflow, T::Refused, "changes of a project's parent"},
  {"doesFormExist", kWorkflow, T::Reads, ""},
  {"doesTemplateExist", kWorkflow, T::Reads, "the initiatives' two templates"},
  {"emailManager", kPostOffice, T::Reads, "the messenger's e-mail page"},
  {"emptyRecycleBin", kFiles, T::Kept, "read by summarizeDigitalFoldersItems of the bin"},
  {"exportProjectTemplate", kWorkflow, T::Reads, "the initiatives' templates under \"Template\", as getProjectTemplate answers them"},
  {"forceMessagesHere", kPostOffice, T::ThisRun, "the member's session at the post office: every start of the program begins one"},
  {"generateReport", kComposer, T::Refused, "the composer's reports"},
  {"getAccountExecutive", kContacts, T::Reads, ""},
  {"getAccountExecutives", kContacts, T::Reads, ""},
  {"getAccountInfo", kPostOffice, T::Reads, "over the dispatcher's session"},
  {"getActionsToPerform", kWorkflow, T::Reads, "no action waits: an empty list"},
  {"getAdminContactOption", kWorkflow, T::Reads, "the firm's administrator set no contact options: an empty list"},
  {"getAssignedTaskSummaries", kWorkflow, T::Reads, ""},
  {"getAuthorizedIPs", kWorkflow, T::Reads, ""},
  {"getAvailableResources", kResources, T::Reads, ""},
  {"getAvailableTaskSummaries", kWorkflow, T::Reads, ""},
  {"getCalendar", kCalendars, T::Reads, ""},
  {"getCalendarGroup", kCalendars, T::Reads, ""},
  {"getCalendars", kCalendars, T::Reads, ""},
  {"getCompiledPadlocks", kFiles, T::Reads, ""},
  {"getContact", kContacts, T::Reads, ""},
  {"getContactID", kContacts, T::Reads, ""},
  {"getContactOptions", kContacts, T::Reads, ""},
  {"getContactQueries", kContacts, T::Reads, ""},
  {"getContactQuery", kComposer, T::Unanswered, "the composer's queries are not kept"},
  {"getContactSummariesFor", kContacts, T::Reads, ""},
  {"getCustomData", kComposer, T::Reads, "the contacts' and the member's custom data"},
  {"getDepartmentsResources", kResources, T::Unanswered, "the firm's organisation comes with getResourceCache"},
  {"getDigFileSize", kWorkflow, T::Refused, "removed projects"},
  {"getDigitalFileSubFolders", kFiles, T::Reads, ""},
  {"getDigitalItem", kFiles, T::Reads, ""},
  {"getDigitalItemAccessLog", kFiles, T::Reads, ""},
  {"getDigitalItemChunk", kFiles, T::Reads, ""},
  {"getDocSummaries", kFiles, T::Reads, ""},
  {"getEvents", kCalendars, T::Reads, ""},
  {"getFormSummaries", kFiles, T::Reads, ""},
  {"getFormURL", kWorkflow, T::Reads, "the address of a page of the service's own that names the form and the contact"},
  {"getForms", kWorkflow, T::Reads, ""},
  {"getHomeQueries", kContacts, T::Reads, ""},
  {"getImage", "the exam's image expert", T::Unanswered, "the exams' images are not kept"},
  {"getIndexState", kFiles, T::Reads, ""},
  {"getMetaTree", kComposer, T::Unanswered, "the composer's reports are not kept"},
  {"getMonitor", kComposer, T::Unanswered, "the composer's monitors are not kept"},
  {"getOfficeQueries", kContacts, T::Reads, ""},
  {"getOfficeWideGroups", "DadavediVurara, ResourceCentre", T::Reads, ""},
  {"getOrganizerNames", "Organizer", T::Reads, ""},
  {"getPadlocks", kFiles, T::Reads, ""},
  {"getPage", "Pallow", T::Unanswered, "the member's web site is not kept"},
  {"getPrivateSiteURL", "DigitalFile, Pallow", T::Reads, ""},
  {"getProject", kWorkflow, T::Reads, ""},
  {"getProjectDescription", kWorkflow, T::Reads, "the description the project was made with"},
  {"getProjectProgressNotes", kWorkflow, T::Reads, "the notes of the project's tasks"},
  {"getProjectSummaries", kWorkflow, T::Reads, ""},
  {"getProjectSummaryFor", kWorkflow, T::Reads, ""},
  {"getProjectTemplate", kWorkflow, T::Reads, ""},
  {"getProjectsPrimaryContact", kWorkflow, T::Reads, "the contact that the project names as its primary, as the contact centre holds it"},
  {"getProperties", kFiles, T::Reads, "an item's summary with its custom data; a folder's times, size and custom data"},
  {"getRelatedItemsLocation", kWorkflow, T::Refused, "related files of tasks and projects"},
  {"getReports", kComposer, T::Unanswered, "the composer's reports are not kept"},
  {"getResourceCache", kPostOffice, T::Reads, "over the dispatcher's session"},
  {"getResourcesForProject", kWorkflow, T::Reads, "the members the project's tasks are assigned to"},
  {"getStats", kPostOffice, T::Reads, "the binder's statistics, over the dispatcher's session"},
  {"getTask", kWorkflow, T::Reads, ""},
  {"getTaskDescription", kWorkflow, T::Reads, "the description the task was made with"},
  {"getTaskDetails", kWorkflow, T::Reads, ""},
  {"getTaskProgressNotes", kWorkflow, T::Reads, ""},
  {"getTimeSheet", kWorkflow, T::Reads, ""},
  {"getTokenList", kWorkflow, T::Reads, "the firm's tokens, the link token among them"},
  {"getYourDepartments", kResources, T::Unanswered, "the firm's organisation comes with getResourceCache"},
  {"handleOperation", kContacts, T::Kept, "the contacts' operations, read by getContact"},
  {"importProjectTemplate", kWorkflow, T::Refused, "project templates"},
  {"indexedFind", kWorkflow, T::Refused, "an index of the tasks' and projects' words"},
  {"insertTemplate", kWorkflow, T::Refused, "project templates"},
  {"inviteToCalendar", kCalendars, T::ThisRun, "the invitation goes to its recipient, whose work the demonstration does not hold"},
  {"launchDblClickActions", kWorkflow, T::Reads, "no action waits"},
  {"listProjectTemplates", kPostOffice, T::Reads, "over the dispatcher's session"},
  {"listenForMessages", kPostOffice, T::ThisRun, "the member's session at the post office: every start of the program begins one"},
  {"loadProjectDigitalItem", kWorkflow, T::Reads, ""},
  {"makeSubProject", kWorkflow, T::Refused, "changes of a project's parent"},
  {"modifyTemplate", kWorkflow, T::Refused, "project templates"},
  {"moveCalendarToGroup", kCalendars, T::Kept, "read by getCalendars"},
  {"moveGroupToOfficeWide", kResources, T::Kept, "read by getResourceCache"},
  {"moveResource", kResources, T::Kept, "read by getResourceCache"},
  {"moveToRecycleBin", kFiles, T::Kept, "read by summarizeDigitalFoldersItems"},
  {"newDepartment", kResources, T::Kept, "read by getResourceCache"},
  {"newGroup", kResources, T::Kept, "read by getResourceCache"},
  {"newPortfolio", "/cgistub", T::Kept, "the member account, kept with its password's hash, read by getResourceCache"},
  {"newResource", kResources, T::Kept, "read by getResourceCache"},
  {"organizePDF", "Organizer", T::Kept, "the organized pages, read by getDigitalItem"},
  {"putMessage", kPostOffice, T::Kept, "read by retrieveMessages of its recipient"},
  {"reactivateProjects", kWorkflow, T::Refused, "reactivated projects"},
  {"reactivateTask", kWorkflow, T::Refused, "reactivated tasks"},
  {"rebuildProjectSummaries", kWorkflow, T::Kept, "the summaries are made again from the projects after every change of them, read by getProjectSummaries"},
  {"removeActionsToPerform", kWorkflow, T::Kept, "no action waits: getActionsToPerform answers none"},
  {"removeCalendarFromGroup", kCalendars, T::Kept, "read by getCalendars"},
  {"removePadlocksFromProjects", kWorkflow, T::Refused, "padlocks on projects"},
  {"removeProject", kFiles, T::Kept, "read by getDigitalFileSubFolders"},
  {"removeProjects", kWorkflow, T::Refused, "removed projects"},
  {"removeResourceFromGroup", kResources, T::Kept, "read by getResourceCache"},
  {"removeTemplate", kWorkflow, T::Refused, "project templates"},
  {"renameCalendarGroup", kCalendars, T::Kept, "read by getCalendars"},
  {"renameDigitalItem", kFiles, T::Kept, "read by summarizeDigitalFoldersItems"},
  {"replyToTasks", kWorkflow, T::Kept, "the note sent, read by getTaskProgressNotes"},
  {"reportRunReceipt", kWorkflow, T::Kept, "no action waits: getActionsToPerform answers none"},
  {"requestContactPermission", kPostOffice, T::Reads, "the messenger's permission page"},
  {"requestEditor", kPostOffice, T::Reads, "the messenger's editor page"},
  {"resetPCSpassword", kComposer, T::Refused, "passwords of the contacts' client sites"},
  {"restoreFromBin", kFiles, T::Kept, "read by summarizeDigitalFoldersItems"},
  {"retrieveBuddyUpdate", kPostOffice, T::Reads, ""},
  {"retrieveMessages", kPostOffice, T::Reads, ""},
  {"save", kComposer, T::Refused, "the composer's designs"},
  {"saveProjectDigitalItem", kWorkflow, T::Refused, "documents of projects' related-files folders"},
  {"searchContacts", kContacts, T::Reads, ""},
  {"searchHome", kContacts, T::Reads, ""},
  {"searchOffice", kContacts, T::Reads, ""},
  {"sendMessage", kPostOffice, T::Reads, "the messenger's send page"},
  {"setAccountExecutive", kContacts, T::Kept, "read by getAccountExecutive"},
  {"setContactForProject", kWorkflow, T::Refused, "changes of a project's primary contact"},
  {"setCustomData", kComposer, T::Refused, "the composer's custom data"},
  {"setMaster", kFiles, T::Refused, "master documents"},
  {"setOutlookMaintainer", "WexleyCentre", T::Refused, "the Outlook integration's maintainer"},
  {"shareDigitalObject", kFiles, T::Kept, "read by getDigitalFileSubFolders"},
  {"shareResourceInGroup", kResources, T::Kept, "read by getResourceCache"},
  {"showCustomData", kComposer, T::Unanswered, "the composer's custom data are not kept"},
  {"showForm", kWorkflow, T::Unanswered, "the workflow centre keeps no forms"},
  {"showSubscriptionPage1", kWorkflow, T::Reads, "the subscription page"},
  {"summarizeDigitalFoldersItems", kFiles, T::Reads, ""},
  {"summarizeItem", kFiles, T::Reads, ""},
  {"suspendProjects", kWorkflow, T::Refused, "suspended projects"},
  {"transferAllMemberTasksTo", kPostOffice, T::Kept, "read by getResourceCache"},
  {"transferTasks", kWorkflow, T::Kept, "the tasks' new assignee and the note, read by getTask, getTaskDetails, getProject, the inboxes' task summaries (the old holder's and the new one's) and getTaskProgressNotes; a task given to someone without work in the demonstration, or of a template, is refused"},
  {"unlockDigitalItem", kFiles, T::Kept, "the item's lock, read by summarizeItem"},
  {"unlockDigitalItems", kFiles, T::Kept, "the items' locks, read by summarizeItem"},
  {"updateAuthorizedIPs", kWorkflow, T::Kept, "read by getAuthorizedIPs"},
  {"updateBuddyStatus", kPostOffice, T::ThisRun, "the member's presence: a new start of the program sets it again"},
  {"updateChunk", kFiles, T::Kept, "read by getDigitalItemChunk"},
  {"updateContactQuery", kComposer, T::Refused, "the composer's contact queries"},
  {"updateContactsColor", kContacts, T::Kept, "read by getContact"},
  {"updateCustomData", "Vevoruv, DigitalFile", T::Kept, "a contact's by getCustomData, a document's or a folder's by getProperties"},
  {"updateCustomSortOrder", kFiles, T::Refused, "custom sort orders of folders"},
  {"updateDigitalItem", kFiles, T::Kept, "read by summarizeItem"},
  {"updateFolderPadlocks", kFiles, T::Kept, "read by getDigitalFileSubFolders"},
  {"updateMonitor", kComposer, T::Refused, "the composer's monitors"},
  {"updatePadlock", kFiles, T::Kept, "read by getPadlocks"},
  {"updateProject", kWorkflow, T::Refused, "changes of projects"},
  {"updateProjectDetails", kWorkflow, T::Refused, "changes of projects"},
  {"updateSMTP", kPostOffice, T::Refused, "the messenger's e-mail settings"},
  {"updateTask", kWorkflow, T::Kept, "a calendar's event, read by getEvents, its notes and participants by getTask; a workflow task's name, description, hours, priority, due date (and its project's), status and assignee, read by getTask, getTaskDetails, getTaskDescription, getProject and the inboxes' task summaries, its notes by getTaskProgressNotes; one given to someone without work in the demonstration is refused"},
  {"updateTaskStatus", kWorkflow, T::Kept, "a calendar's event closed, read by getEvents; a workflow task suspended, reactivated (assigned again) or closed, read by getTask, getTaskDetails, getProject and the inboxes' task summaries, with its note by getTaskProgressNotes; other statuses, a closed task suspended or reactivated, and tasks of templates are refused"},
  {"updateTimeSheet", kWorkflow, T::Kept, "read by getTimeSheet"},
  {"waitForMessages", kPostOffice, T::Reads, "the dispatcher's held wait"},
  {"watchAssignedTasks", kPostOffice, T::Reads, "the resource manager's watch, over the dispatcher's session"},
  {"watchAvailableTasks", kPostOffice, T::Reads, "the resource manager's watch, over the dispatcher's session"},
};
} // namespace

// Gives a view of the whole table without copying it. The array has static storage, so the span
// and the entries it refers to stay valid for the program's whole run, and the caller has nothing
// to free.
std::span<Entry const> DemoRequests::All()
{
  // The span takes its length from the array's type, so an entry added to the table is included
  // without a count to keep in step.
  return kEntries;
}

// Returns a pointer into the table itself, or nullptr for a name it does not hold; the caller must
// test for nullptr but never deletes the result. The whole name has to match, upper and lower case
// included: "addProject" finds its own entry and not "addProjects", and "addproject" finds none.
// An empty name finds none either, as no entry has one.
DemoRequests::Entry const* DemoRequests::Find(std::string const& function)
{
  // The search runs from the front and stops at the first match, so it does not depend on the
  // table's order; that order is for the reader. A second entry with the same name would never be
  // found, which is why a function answered in two places, such as updateCustomData, has one entry
  // naming both.
  auto const found = std::find_if(std::begin(kEntries), std::end(kEntries),
                                  [&function](Entry const& entry) { return function == entry.function; });
  // The iterators of a plain array are pointers, so the match can be returned as it is. The end
  // pointer refers to no entry and must not be read, so it is exchanged for nullptr, which callers
  // can test without knowing the table.
  return found == std::end(kEntries) ? nullptr : found;
}

// Puts the given words into the sentence unchanged, so they must be a noun phrase that can follow
// "does not keep", in the case wanted there and without a full stop. "padlocks on projects"
// becomes "The demonstration service does not keep padlocks on projects."; an empty text would
// leave the sentence without its object.
std::string DemoRequests::RefusalText(std::string const& what)
{
  return "The demonstration service does not keep " + what + ".";
}

// Builds the refusal from a phrase alone, with no look at the table, so it also serves a refusal
// that has no Refused entry behind it, such as one that depends on a request's parameters. The
// phrase follows the rule of RefusalText.
ServiceServer::Answer DemoRequests::Refused(std::string const& what)
{
  // The status is handed over apart from the sentence, so the body holds nothing but the text for
  // the reader. It does not begin with "200", the mark that DemoPresence::updateStatus, for one,
  // takes for success.
  return ServiceServer::Answer::text(RefusalText(what), "501 Not Implemented");
}

// Decides by the function's name alone; neither the expert asked nor the other parameters count.
// For "addMonitor" the entry is Refused with the note "the composer's monitors", so the result is
// a 501 saying that the service does not keep them. For "createTask" the entry is Kept and the
// result is empty, although its note says that some tasks are refused: that depends on the
// assignee, so whoever carries the request out has to decide it.
std::optional<ServiceServer::Answer> DemoRequests::Refusal(ServiceServer::Request const& request)
{
  Entry const* const entry = Find(request.param("function"));
  // The null test must come first, as the second test reads the entry. An unknown function is thus
  // not refused here but treated like one without a refusal, and so are Declined and Unanswered
  // entries: an empty result means "not refused by the table", not "answered elsewhere".
  if (!entry || entry->treatment != Treatment::Refused)
    return std::nullopt;
  // The note becomes part of the text sent to the program, so in a Refused entry its wording is
  // more than documentation. When an entry's treatment is changed to Refused, its note has to be
  // reworded to fit the sentence: "read by getContact" would give "does not keep read by
  // getContact."
  return Refused(entry->note);
}
