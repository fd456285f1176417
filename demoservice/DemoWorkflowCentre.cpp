#include "demoservice/DemoWorkflowCentre.h"

#include "demoservice/DemoPostOffice.h"
#include "services/StateText.h"
#include "demoservice/DemoRequests.h"
#include "demoservice/DemoStateFile.h"
#include "demoservice/PrivateStorageServer.h"

#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SyncedBundle.h"
#include "officedata/contacts/Contact.h"
#include "services/ExportText.h"
#include "services/workflowcentre/WorkflowCentreServer.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/TempFile.h"
#include "utility/XStringList.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/TaskBundle.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QDate>
#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <optional>
#include <stdexcept>
#include <vector>
#include <mutex>

namespace
{
using Answer = ServiceServer::Answer;
using Request = ServiceServer::Request;

constexpr char kAnn[] = "ann";
char const* const kMemberFirstName = "Demo";
char const* const kMemberLastName = "Member";
// The colleagues whose tasks the centre keeps, with their names.
struct Colleague
{
  char const* login;
  char const* first;
  char const* last;
};
constexpr Colleague kColleagues[] = {{kAnn, "Ann", "Archer"}, {"bob", "Bob", "Baker"}, {"lee", "Lee", "Lund"}};
// The names of the tasks' people in the format that a request names, by default in the member's
// default one.
char const* const kDefaultNameFormat = "#LastName#, #FirstName#";
// The estates' tasks were set up a fortnight ago, at nine in the morning.
constexpr int kCreatedDaysAgo = 14;
constexpr uint64_t kCreatedAtNine = 90000ull;
// The bundle of the members and groups without tasks.
char const* const kNoTasks = "No tasks";
// The address masks from which the account's members may log in, one child each; the account
// starts open to every address.
char const* const kAuthorizedIPs = "Authorized IPs";
char const* const kEveryAddress = "0.0.0.0/0";
// The tasks closed, one child each by task identifier, and the progress notes recorded, one child
// by task identifier holding the notes' exports as numbered values.
char const* const kClosedTasks = "Closed tasks";
char const* const kProgressNotes = "Progress notes";
// The member's time sheets, one value by day (YYYYMMDD) holding the sheet's export.
char const* const kTimeSheets = "Time sheets";
// The tasks as the member last changed them ("updateTask"), one child by task identifier holding
// the task's export, and the projects' due dates he moved with them, one child by project holding
// the date; each in the child's value "Kept".
char const* const kUpdatedTasks = "Updated tasks";
char const* const kProjectDueDates = "Project due dates";
char const* const kKeptValue = "Kept";

struct DemoProject
{
  uint32_t id;
  char const* name;
  char const* primaryFirst;
  char const* primaryLast;
  // The contact of the firm's contact centre that the names are of; empty for none.
  char const* primaryContact;
  char const* description;
};

constexpr DemoProject kProjects[DemoWorkflowCentre::kProjectCount] = {
  {1201, "Harper estate", "Grace", "Harper", DemoWorkflowCentre::kHarperContactID,
   "Probate of the estate of the late Grace Harper."},
  {1202, "Lowell trust", "Henry", "Lowell", DemoWorkflowCentre::kLowellContactID,
   "The family trust of Henry Lowell: its deed, property and accounts."},
};

constexpr DemoProject kParentProject = {DemoWorkflowCentre::kParentProjectID, DemoWorkflowCentre::kParentProjectName,
                                        "", "", "", "The developers' bug fixes and product changes."};
// Without tasks of its own, the parent project is due a month on.
constexpr int kParentDueInDays = 30;

struct DemoTask
{
  uint32_t id;
  uint32_t project;
  char const* name;
  int dueInDays; // from today; below 0 overdue
  double priority;
  float hours;
  char const* notes;
};

constexpr DemoTask kAssigned[DemoWorkflowCentre::kAssignedTaskCount] = {
  {601, 1201, "Inventory the estate's assets", -3, 1.0, 4.0f, nullptr},
  {602, 1201, "File the probate petition", 2, 2.0, 2.0f,
   "Ann: the court wants the original will with the petition; it is in the safe."},
  {603, 1201, "Notify the beneficiaries", 5, 3.0, 1.5f, nullptr},
  {604, 1202, "Review the trust deed", 4, 2.0, 3.0f, nullptr},
  {605, 1202, "Prepare the annual trust accounts", 12, 3.0, 6.0f, nullptr},
};

constexpr DemoTask kAvailable = {606, 1202, "Value the Lowell property", 7, 2.0, 2.5f, nullptr};

// The colleagues' tasks and those of the department's other groups, which the resource manager
// shows.
struct OtherTask
{
  char const* holder; // a member, or a group "department|group" ("|group" for an office-wide one)
  DemoTask task;
};

constexpr OtherTask kOthers[] = {
  {"ann", {611, 1201, "Collect the Harper bank statements", 3, 2.0, 1.0f, nullptr}},
  {"bob", {612, 1202, "Show the Lowell flat to tenants", 6, 2.0, 2.0f, nullptr}},
  {"lee", {613, 1202, "Survey the Lowell roof", 9, 1.0, 5.0f, nullptr}},
  {"Estates|Lettings", {614, 1202, "Renew the Lowell tenancy", 10, 2.0, 1.5f, nullptr}},
  {"Estates|Surveys", {615, 1201, "Measure the Harper house", 8, 3.0, 3.0f, nullptr}},
  {"|Front Desk", {616, 1201, "Book the Harper reading", 2, 2.0, 0.5f, nullptr}},
};

// The snapshot's format.
char const* const kWorkflowFormat = "demonstration workflow centre 1";

std::string nameFormatOf(Request const& request)
{
  std::string const format = request.param("nameFormat");
  return format.empty() ? kDefaultNameFormat : format;
}

// A person's name in the format (in the caller's transaction).
XString fullName(char const* login, char const* first, char const* last, std::string const& format)
{
  xcptref<TaskSummary> const names(new TaskSummary());
  modify(names)->setAssigner(login);
  modify(names)->setAssignerFirstName(first);
  modify(names)->setAssignerLastName(last);
  XString const name = names->getFormattedName(TaskSummary::kAssigner, format.c_str());
  modify(names)->shatter();
  return name;
}

Colleague const* colleagueNamed(std::string const& login)
{
  for (Colleague const& each : kColleagues)
    if (login == each.login)
      return &each;
  return nullptr;
}

// Ann, who sent the sample's tasks, named in the format (in the caller's transaction).
XString annsName(std::string const& format)
{
  return fullName(kAnn, kColleagues[0].first, kColleagues[0].last, format);
}

// The day that many days from from, at that time of day (hhmmss), as a PTime date-time number.
uint64_t dayAt(QDate const& from, int days, uint64_t timeOfDay)
{
  QDate const day = from.addDays(days);
  return uint64_t(day.year()) * 10000000000ull + uint64_t(day.month()) * 100000000ull +
         uint64_t(day.day()) * 1000000ull + timeOfDay;
}

uint64_t dueOf(QDate const& from, int days)
{
  return dayAt(from, days, 170000ull);
}

// The export of an answer made for one request, which goes with it (in the caller's transaction).
std::string exportOnce(xcptref<SmartObject> const& made)
{
  std::string const text = services::exportText(made);
  modify(made)->shatter();
  return text;
}

// The tasks of the initiatives' templates, the first the one that the developer assistants close.
struct DemoTemplate
{
  char const* name;
  char const* tasks[3];
};

constexpr DemoTemplate kTemplates[] = {
  {DemoWorkflowCentre::kBugTemplate,
   {"01) rename this project & complete 5 sections of project's description", "02) reproduce and fix the bug",
    "03) test the fix"}},
  {DemoWorkflowCentre::kChangeTemplate,
   {"01) rename this project & provide summary", "02) write the high-level design", "03) build and test the change"}},
};

DemoProject const& projectOf(DemoTask const& task)
{
  return task.project == kProjects[0].id ? kProjects[0] : kProjects[1];
}

// The forms that the firm's client sites take, by their folders: the top folder "Forms" and its
// folder "Estates".
struct DemoFormsFolder
{
  char const* name;
  char const* forms[2];
};
constexpr DemoFormsFolder kFormsFolders[] = {{"Forms", {"Client intake", "Change of address"}},
                                             {"Estates", {"Asset inventory", nullptr}}};

// A child of the forms tree, named and made the parent's own.
xcptref<SmartObject> addFormsChild(xcptref<SmartObject> const& parent, char const* name)
{
  xcptref<SmartObject> const child(new SmartObject());
  modify(child)->setName(name);
  modify(parent)->addChild(name, child);
  parent->becomeParentOf(name);
  return child;
}

// "getForms": the tree of the forms as the workflow centre sends it, each folder with its forms
// under "Forms" and its folders under "Folders" (in the caller's transaction).
std::string formsTree()
{
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->setName("FormsTree");
  xcptref<SmartObject> below = root;
  for (DemoFormsFolder const& each : kFormsFolders) {
    xcptref<SmartObject> const folder = addFormsChild(addFormsChild(below, "Folders"), each.name);
    xcptref<SmartObject> const forms = addFormsChild(folder, "Forms");
    for (char const* form : each.forms)
      if (form)
        addFormsChild(forms, form);
    below = folder;
  }
  std::string const text = services::exportText(root);
  modify(root)->shatter();
  return text;
}
} // namespace

struct DemoWorkflowCentre::State
{
  std::string member;
  // The sample's dates count from the day it was made.
  QDate sampleDay;
  PrivateStorageServer storage;
  std::mutex dbLock;
  SmartManager db;
  WorkflowCentreServer centre;
  DemoPostOffice& postOffice;
  xcptref<SyncedBundle> assigned;
  xcptref<SyncedBundle> available;
  xcptref<SyncedBundle> projects;
  xcptref<SyncedBundle> initiatives;
  // By member, or by "department|group".
  std::map<std::string, xcptref<SyncedBundle>> others;
  xcptref<SyncedBundle> empty;
  std::map<uint32_t, DemoTask> tasks;
  // The projects started here, as their export.
  std::map<uint32_t, std::string> startedProjects;
  // The member's tasks of the projects started in the department, and those that "createTask"
  // made, as their export.
  std::map<uint32_t, std::string> startedTasks;
  // By project, the tasks that "createTask" added to it.
  std::map<uint32_t, std::vector<uint32_t>> addedTasks;
  // The tasks closed, as the kept store holds them.
  std::set<uint32_t> closed;
  // By task, the exports of the progress notes recorded since the sample, in their order, as the
  // kept store holds them.
  std::map<uint32_t, std::vector<std::string>> recordedNotes;
  // By task, its export as the member last changed it, and by project the due date (a PTime
  // date-time number) he moved it to with one of its tasks, as the kept store holds them.
  std::map<uint32_t, std::string> updatedTasks;
  std::map<uint32_t, uint64_t> projectDueDates;
  uint32_t nextProject = DemoWorkflowCentre::kParentProjectID + 1;
  uint32_t nextTask = 701;
  DemoWorkflowCentre::ContactNames contactNames;
  DemoWorkflowCentre::ContactExport contactExport;

  // A sample made afresh, or the state of a snapshot.
  State(ServiceServer& service, DemoPostOffice& office, std::string const& program, std::string const& memberName,
        DemoWorkflowCentre::ContactNames names, DemoWorkflowCentre::ContactExport exports, StateText* saved)
    : member(memberName), sampleDay(saved ? QDate::fromString(QString::fromStdString(saved->text()), Qt::ISODate)
                                          : QDate::currentDate()),
      storage("the workflow centre's storage server", program, saved ? saved->text() : std::string()),
      centre(storage.configPath(), service),
      postOffice(office), contactNames(std::move(names)), contactExport(std::move(exports))
  {
    if (!sampleDay.isValid())
      throw std::invalid_argument("the workflow centre's kept sample has no day");
    SmartManager::Initialize();
    db.connect(storage.configPath().c_str(), false, nullptr);
    for (DemoTask const& task : kAssigned)
      tasks[task.id] = task;
    tasks[kAvailable.id] = kAvailable;
    for (OtherTask const& other : kOthers)
      tasks[other.task.id] = other.task;
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    if (saved)
      restore(*saved);
    else
      makeSample();
    SmartTransaction reading(db);
    XStringList ids;
    keptRoot(kClosedTasks)->getChildNames(ids);
    for (uint32_t i = 0; i < ids.getLength(); ++i)
      closed.insert(uint32_t(std::strtoul(ids.getAtIndex(i), nullptr, 10)));
    XStringList noted;
    xcptref<SmartObject> const notes = keptRoot(kProgressNotes);
    notes->getChildNames(noted);
    for (uint32_t i = 0; i < noted.getLength(); ++i) {
      xcptref<SmartObject> const ofTask = notes->getChildWithName(noted.getAtIndex(i));
      std::vector<std::string>& into = recordedNotes[uint32_t(std::strtoul(noted.getAtIndex(i), nullptr, 10))];
      for (uint32_t number = 1; !ofTask->getXString(std::to_string(number).c_str(), "").isEmpty(); ++number)
        into.emplace_back(ofTask->getXString(std::to_string(number).c_str(), "").getConst());
    }
    forEachKept(kUpdatedTasks, [this](uint32_t id, XString const& text) { updatedTasks[id] = text.getConst(); });
    forEachKept(kProjectDueDates, [this](uint32_t id, XString const& text) {
      projectDueDates[id] = std::strtoull(text.getConst(), nullptr, 10);
    });
  }

  // The value that keep() gave each identifier under the kept root (under the lock, in the
  // caller's transaction).
  void forEachKept(char const* root, std::function<void(uint32_t, XString const&)> const& each)
  {
    XStringList ids;
    xcptref<SmartObject> const kept = keptRoot(root);
    kept->getChildNames(ids);
    for (uint32_t i = 0; i < ids.getLength(); ++i)
      each(uint32_t(std::strtoul(ids.getAtIndex(i), nullptr, 10)),
           kept->getChildWithName(ids.getAtIndex(i))->getXString(kKeptValue, ""));
  }

  // Keeps the text for the identifier under the kept root (under the lock, in the caller's
  // transaction).
  void keep(char const* root, uint32_t id, std::string const& text)
  {
    xcptref<SmartObject> const kept =
      modify(keptRoot(root))->getChildWithNameNoFail(std::to_string(id).c_str(), nullptr);
    modify(kept)->setValue(kKeptValue, text.c_str());
  }

  // A root of the kept store, made empty the first time (under the lock, in the caller's
  // transaction).
  xcptref<SmartObject> keptRoot(char const* name)
  {
    if (xcptref<SmartObject> const kept = db.getObject(name))
      return kept;
    xcptref<SmartObject> const made(new SmartObject());
    db.set(name, made);
    return made;
  }

  void makeSample()
  {
    SmartTransaction making(db);
    assigned = bundle("Assigned", new TaskBundle());
    available = bundle("Available", new TaskBundle());
    projects = bundle("Projects", new ProjectBundle());
    for (DemoTask const& task : kAssigned)
      putTask(assigned, task, member.c_str());
    putTask(available, kAvailable, "");
    for (OtherTask const& other : kOthers) {
      std::string const holder = other.holder;
      bool const group = holder.find('|') != std::string::npos;
      xcptref<SyncedBundle>& into = others[holder];
      if (!into)
        into = bundle(("Tasks of " + holder).c_str(), new TaskBundle());
      putTask(into, other.task, group ? "" : other.holder);
    }
    for (DemoProject const& project : kProjects)
      putProject(projects, project);
    initiatives = bundle("InitiativeProjects", new ProjectBundle());
    putProject(initiatives, kParentProject);
  }

  // The bundles as the kept store holds them, and what the centre holds besides (under the lock).
  void restore(StateText& saved)
  {
    SmartTransaction reading(db);
    assigned = keptBundle("Assigned");
    available = keptBundle("Available");
    projects = keptBundle("Projects");
    initiatives = keptBundle("InitiativeProjects");
    for (OtherTask const& other : kOthers)
      others[other.holder] = keptBundle(("Tasks of " + std::string(other.holder)).c_str());
    if (xcptref<SmartObject> const none = db.getObject(kNoTasks))
      empty = SyncedBundle::From(none);
    startedProjects = saved.numberedTexts();
    startedTasks = saved.numberedTexts();
    for (uint32_t n = saved.number(); n > 0; --n) {
      std::vector<uint32_t>& added = addedTasks[saved.number()];
      for (uint32_t count = saved.number(); count > 0; --count)
        added.push_back(saved.number());
    }
    nextProject = saved.number();
    nextTask = saved.number();
    saved.finishReading();
  }

  xcptref<SyncedBundle> keptBundle(char const* name)
  {
    xcptref<SmartObject> const kept = db.getObject(name);
    if (!kept)
      throw std::invalid_argument(std::string("the workflow centre's kept store has no ") + name);
    return SyncedBundle::From(kept);
  }

  std::string saveState()
  {
    StateText saved = StateText::Writing(kWorkflowFormat);
    std::lock_guard<std::mutex> guard(dbLock);
    saved.put(sampleDay.toString(Qt::ISODate).toStdString());
    saved.put(storage.backup());
    saved.put(startedProjects);
    saved.put(startedTasks);
    saved.put(uint32_t(addedTasks.size()));
    for (auto const& [id, added] : addedTasks) {
      saved.put(id);
      saved.put(uint32_t(added.size()));
      for (uint32_t const task : added)
        saved.put(task);
    }
    saved.put(nextProject);
    saved.put(nextTask);
    return saved.written();
  }

  // The bundle of a member or group without tasks (under the lock).
  xcptref<SyncedBundle> emptyBundle()
  {
    if (!empty) {
      SmartTransaction making(db);
      empty = bundle(kNoTasks, new TaskBundle());
    }
    return empty;
  }

  xcptref<SyncedBundle> bundle(char const* name, SmartObject* made)
  {
    xcptref<SmartObject> const root(made);
    db.set(name, root);
    return SyncedBundle::From(root);
  }

  void putTask(xcptref<SyncedBundle> const& into, DemoTask const& task, char const* assignee)
  {
    DemoProject const& project = projectOf(task);
    xcptref<SmartObject> const summary =
      modify(into)->getBundledChildWithNameNoFail(WorkflowTask::GetTaskID(task.id).getConst());
    {
      xcptref<TaskSummary> const typed(summary);
      xcptref<TaskSummary>::WriteAccess const write(typed);
      write->setValue(TaskSummary::kTaskID, task.id);
      write->setTaskName(task.name);
      write->setProjectName(project.name);
      write->setProjectID(project.id);
      write->setPriority(task.priority);
      write->setValue(TaskSummary::kEstimatedTimeInHours, task.hours);
      write->setDueDate(dueOf(sampleDay, task.dueInDays));
      write->setValue(TaskSummary::kStatus, uint8_t(*assignee ? WorkflowTask::kAssigned : WorkflowTask::kAvailable));
      write->setAssigner(kAnn);
      write->setAssignerFirstName(kColleagues[0].first);
      write->setAssignerLastName(kColleagues[0].last);
      write->setPrimary(project.primaryLast);
      write->setPrimaryFirstName(project.primaryFirst);
      write->setPrimaryLastName(project.primaryLast);
      if (*assignee)
        write->setAssignedTo(assignee);
      if (member == assignee)
        nameTheMemberAsAssignee(*write);
    }
    modify(into)->recordRevision(summary);
  }

  // The member's names as the assignee of a task summary.
  static void nameTheMemberAsAssignee(TaskSummary& summary)
  {
    summary.setAssignedToFirstName(kMemberFirstName);
    summary.setAssignedToLastName(kMemberLastName);
  }

  // The list's summary of an estate's project or the initiatives' parent project.
  void putProject(xcptref<SyncedBundle> const& into, DemoProject const& project)
  {
    summarize(into, project.id, madeProject(project, kDefaultNameFormat), {project.primaryFirst, project.primaryLast});
  }

  // The list's row of the project id, made from the project as "getProject" answers it (which it
  // shatters), so that the list's due date, state and percentage are those of the project's
  // details; with the names of its primary contact (in the caller's transaction).
  void summarize(xcptref<SyncedBundle> const& into, uint32_t id, xcptref<WorkflowProject> const& answered,
                 std::pair<std::string, std::string> const& primary)
  {
    xcptref<SmartObject> const summary = modify(into)->getBundledChildWithNameNoFail(std::to_string(id).c_str());
    {
      xcptref<ProjectSummary> const typed(summary);
      xcptref<ProjectSummary>::WriteAccess const write(typed);
      write->createSummaryFor(xcptref<SmartObject>(answered), std::to_string(id).c_str(), nullptr);
      write->setValue(ProjectSummary::kPrimaryFirstName, primary.first.c_str());
      write->setValue(ProjectSummary::kPrimaryLastName, primary.second.c_str());
    }
    modify(answered)->shatter();
    modify(into)->recordRevision(summary);
  }

  // The department's list row of the project again, from its tasks as they are now (in the caller's
  // transaction, under the lock).
  void resummarize(uint32_t id)
  {
    xcptref<SmartObject> const summary = projects->getBundledChildWithName(std::to_string(id).c_str());
    xcptref<WorkflowProject> const answered = answeredProject(id, kDefaultNameFormat);
    if (!summary || !answered)
      return;
    summarize(projects, id, answered,
              {summary->getXString(ProjectSummary::kPrimaryFirstName, "").getConst(),
               summary->getXString(ProjectSummary::kPrimaryLastName, "").getConst()});
  }

  // An active project of the initiatives, a sub-project of parent unless that is empty.
  void putSummary(xcptref<SyncedBundle> const& into, uint32_t id, char const* name, uint32_t parent)
  {
    xcptref<SmartObject> const summary = modify(into)->getBundledChildWithNameNoFail(std::to_string(id).c_str());
    {
      xcptref<SmartObject>::WriteAccess const write(summary);
      write->setValue(ProjectSummary::kProjectID, id);
      write->setValue(ProjectSummary::kProjectName, name);
      write->setValue(ProjectSummary::kStatus, uint8_t(0));
      if (parent)
        write->setValue(ProjectSummary::kParentProjectID, parent);
    }
    modify(into)->recordRevision(summary);
  }

  // "getProjectTemplate": the initiatives' template at the location, as a pending project.
  Answer projectTemplate(Request const& request)
  {
    return answerTemplate(request, [](xcptref<WorkflowProject> const& made) { return xcptref<SmartObject>(made); });
  }

  // "exportProjectTemplate": the same template under "Template", as the export window writes it to
  // its file; the template's related files stay in the member's own digital file.
  Answer exportedTemplate(Request const& request)
  {
    return answerTemplate(request, [](xcptref<WorkflowProject> const& made) {
      xcptref<SmartObject> const exported(new SmartObject());
      modify(exported)->setName("ExportedTemplate");
      xcptref<SmartObject> const held(new SmartObject());
      modify(exported)->addChild(WorkflowProject::kTemplate, held);
      modify(held)->addChild(made->getProjectName().getConst(), xcptref<SmartObject>(made));
      return exported;
    });
  }

  // The initiatives' template of the request's location ("Vesk Initiatives", a line feed and its
  // name, and the line feed the templates dialog ends every location with, or not) made with the
  // member's tasks, and answered as the tree that answer makes of it; "400 No such template" for
  // another location.
  Answer answerTemplate(Request const& request,
                        std::function<xcptref<SmartObject>(xcptref<WorkflowProject> const&)> const& answer)
  {
    std::string location = request.param("location");
    if (!location.empty() && location.back() == '\n')
      location.pop_back();
    for (DemoTemplate const& each : kTemplates) {
      if (location != std::string(DemoWorkflowCentre::kInitiatives) + "\n" + each.name)
        continue;
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction making(db);
      xcptref<WorkflowProject> const made(new WorkflowProject());
      modify(made)->setProjectName(each.name);
      xcptref<SmartObject> const list = modify(made)->getTasksNoFail();
      uint32_t number = 0;
      for (char const* name : each.tasks) {
        xcptref<WorkflowTask> const task(new WorkflowTask());
        modify(task)->setTaskName(name);
        modify(task)->assignToIndividual(member.c_str(), nullptr, nullptr);
        modify(made)->addTask(number++, task);
      }
      return Answer::text(exportOnce(answer(made)));
    }
    return Answer::text("400 No such template: " + location);
  }

  // "doesTemplateExist": "TemplateExists" for a template of the initiatives' department.
  static Answer templateExists(Request const& request)
  {
    for (DemoTemplate const& each : kTemplates)
      if (request.param("department") == DemoWorkflowCentre::kInitiatives && request.param("name") == each.name)
        return Answer::text("200 OK TemplateExists");
    return Answer::text("200 OK");
  }

  // "getProjectsPrimaryContact": the contact that the project names as its primary, as the firm's
  // contact centre holds it; in words, a project without one or whose one the centre does not know.
  Answer primaryContact(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("id").c_str(), nullptr, 10));
    std::string contact;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction reading(db);
      xcptref<WorkflowProject> const project = answeredProject(id, kDefaultNameFormat);
      if (!project)
        return Answer::text("400 No such project");
      SmartHammer const removal(project);
      contact = project->getXString(WorkflowProject::kPrimary, "").getConst();
    }
    if (contact.empty())
      return Answer::text("The project has no primary contact.");
    std::string const text = contactExport ? contactExport(contact) : std::string();
    if (text.empty())
      return Answer::text("The project's primary contact is not among the firm's contacts.");
    return Answer::text(text);
  }

  // A project started in the initiatives joins their list; the member refreshes it.
  Answer startInitiative(Request const& request)
  {
    xcptref<SmartObject> const started = services::importText(request.body);
    if (!started || !started->isDerivedFrom(WorkflowProject::GetType()))
      return Answer::text("400 The project could not be read.");
    xcptref<WorkflowProject> const project(started);
    uint32_t id = 0;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction filing(db);
      id = nextProject++;
      startedProjects[id] = request.body;
      putSummary(initiatives, id, project->getProjectName().getConst(),
                 uint32_t(std::strtoul(project->getXString(WorkflowProject::kSubProjectOf, "").getConst(), nullptr, 10)));
    }
    DemoStateFile::NoteChanged(DemoStateFile::kWorkflowCentre);
    tellProjectsChanged();
    return Answer::text("200 OK FirstTaskID: 000000000 ProjectID: " + std::to_string(id));
  }

  // A project started in the member's department: the project of "addProject", or one copy per
  // primary contact of the project that "addProjects" wraps. The answer names the first.
  Answer startInDepartment(Request const& request)
  {
    xcptref<SmartObject> const sent = services::importText(request.body);
    xcptref<SmartObject> project = sent;
    XStringList primaries;
    if (sent && request.param("function") == "addProjects") {
      project = sent->getChildWithName(WorkflowProject::GetType());
      primaries.split(sent->getXString(WorkflowProject::kPrimary, "").getConst(), '\n');
    }
    if (!project || !project->isDerivedFrom(WorkflowProject::GetType()))
      return Answer::text("400 The project could not be read.");
    if (primaries.getLength() == 0)
      primaries.addLast(project->getXString(WorkflowProject::kPrimary, "").getConst());
    uint32_t firstProject = 0;
    uint32_t firstTask = 0;
    bool forMember = false;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction filing(db);
      for (uint32_t each = 0; each < primaries.getLength(); ++each) {
        uint32_t const id = nextProject++;
        if (!firstProject)
          firstProject = id;
        std::string const primary = primaries.getAtIndex(each);
        std::string const task = fileProject(xcptref<WorkflowProject>(project), id, primary);
        if (!task.empty()) {
          forMember = true;
          if (!firstTask)
            firstTask = uint32_t(std::strtoul(task.c_str(), nullptr, 10));
        }
      }
    }
    DemoStateFile::NoteChanged(DemoStateFile::kWorkflowCentre);
    tellDepartmentChanged(DemoWorkflowCentre::kDepartment);
    if (forMember)
      tell(new UpdateAssignedTasksMessage());
    return Answer::text("200 OK FirstTaskID: " + std::string(WorkflowTask::GetTaskID(firstTask).getConst()) +
                        " ProjectID: " + std::to_string(firstProject));
  }

  // The project joins the department's list as id, with the primary's name, and its tasks for the
  // member join the inbox (in the caller's transaction, under the lock). The first of those
  // tasks' identifiers; empty when there is none.
  std::string fileProject(xcptref<WorkflowProject> const& project, uint32_t id, std::string const& primary)
  {
    std::string const name = project->getProjectName().getConst();
    std::pair<std::string, std::string> const names = contactNames && !primary.empty() ? contactNames(primary)
                                                                                       : std::pair<std::string, std::string>();
    // Each of its tasks is named by the centre's identifier, the one the inbox knows it by.
    nextTask = modify(project)->setTaskIDs(nextTask);
    std::string first;
    projecttaskwalk::forEachTask(project->getChildWithName(WorkflowProject::kTasks),
                                 [&](XString const& taskID, xcptref<WorkflowTask> const& task) {
                                   sentByTheMember(task);
                                   if (!isTheMembers(task))
                                     return;
                                   fileMembersTask(task, idOf(taskID), id, name, names);
                                   if (first.empty())
                                     first = taskID.getConst();
                                 });
    // Each copy of the project names its own primary contact, which "getProjectsPrimaryContact" answers.
    if (!primary.empty())
      modify(project)->setValue(WorkflowProject::kPrimary, primary.c_str());
    // With the member as the sender of his tasks.
    startedProjects[id] = services::exportText(xcptref<SmartObject>(project));
    summarize(projects, id, answeredProject(id, kDefaultNameFormat), names);
    return first;
  }

  static uint32_t idOf(XString const& taskID) { return uint32_t(std::strtoul(taskID.getConst(), nullptr, 10)); }

  // The member's task of a project started or added to here joins the inbox as taskID, sent by
  // the member (in the caller's transaction, under the lock); "getTask" answers it as it was sent.
  // Its identifier.
  uint32_t fileMembersTask(xcptref<WorkflowTask> const& task, uint32_t taskID, uint32_t projectID,
                           std::string const& projectName, std::pair<std::string, std::string> const& primary)
  {
    return fileTask(task, taskID, projectID, projectName, primary, member);
  }

  // The same for the inbox of holder: the member, a colleague or a group ("department|group")
  // whose tasks the centre keeps.
  uint32_t fileTask(xcptref<WorkflowTask> const& task, uint32_t taskID, uint32_t projectID, std::string const& projectName,
                    std::pair<std::string, std::string> const& primary, std::string const& holder)
  {
    std::string const key = WorkflowTask::GetTaskID(taskID).getConst();
    startedTasks[taskID] = services::exportText(xcptref<SmartObject>(task));
    bool const ofGroup = holder.find('|') != std::string::npos;
    xcptref<SyncedBundle> const inbox = holder == member                                ? assigned
                                        : holder == std::string(kDepartment) + "|" + kGroup ? available
                                                                                           : others.at(holder);
    xcptref<SmartObject> const row = modify(inbox)->getBundledChildWithNameNoFail(key.c_str());
    {
      xcptref<TaskSummary> const typed(row);
      xcptref<TaskSummary>::WriteAccess const write(typed);
      write->setValue(TaskSummary::kTaskID, taskID);
      write->setTaskName(task->getTaskName().getConst());
      write->setProjectName(projectName.c_str());
      write->setProjectID(projectID);
      write->setPriority(task->getPriority());
      write->setValue(TaskSummary::kEstimatedTimeInHours, float(task->getTimeInHours()));
      PTime const due = task->getDueDate();
      if (!due.isTimeSetTo0())
        write->setDueDate(due);
      write->setValue(TaskSummary::kStatus, task->getStatus());
      write->setAssigner(member.c_str());
      write->setAssignerFirstName(kMemberFirstName);
      write->setAssignerLastName(kMemberLastName);
      write->setPrimary(primary.second.c_str());
      write->setPrimaryFirstName(primary.first.c_str());
      write->setPrimaryLastName(primary.second.c_str());
      if (ofGroup)
        write->setValue(TaskSummary::kStatus, uint8_t(WorkflowTask::kAvailable));
      else
        write->setAssignedTo(holder.c_str());
      if (holder == member)
        nameTheMemberAsAssignee(*write);
    }
    modify(inbox)->recordRevision(row);
    return taskID;
  }

  // Whose inbox a task goes to: the member's, or a colleague's or a group's of the firm whose tasks
  // the centre keeps (as "department|group"); empty for anyone else (under the lock).
  std::string holderOf(xcptref<WorkflowTask> const& task) const
  {
    if (isTheMembers(task))
      return member;
    XString group;
    XString department;
    std::string const asGroup =
      task->getAssignedGroup(group, department) ? std::string(department.getConst()) + "|" + group.getConst() : std::string();
    if (asGroup == std::string(kDepartment) + "|" + kGroup)
      return asGroup;
    for (auto const& [holder, bundle] : others)
      if (holder == asGroup || (holder.find('|') == std::string::npos && task->isAssignedToIndividual(holder.c_str())))
        return holder;
    return std::string();
  }

  // "createTask": the new task starts a project of its own name ("addToType" 0) or joins the
  // project "projectID" (1), and the inbox of its assignee: the member, a colleague or a group of
  // the firm; the member hears of the lists. A task for anyone else is refused.
  Answer createTask(Request const& request)
  {
    bool const newProject = request.param("addToType") != "1";
    uint32_t const projectID = uint32_t(std::strtoul(request.param("projectID").c_str(), nullptr, 10));
    bool forGroup = false;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction filing(db);
      xcptref<SmartObject> const sent = services::importText(request.body);
      if (!sent || !sent->isDerivedFrom(WorkflowTask::GetType())) {
        if (sent)
          modify(sent)->shatter();
        return centre.handle(request);
      }
      xcptref<WorkflowTask> const task(sent);
      std::string const holder = holderOf(task);
      if (holder.empty()) {
        modify(sent)->shatter();
        return DemoRequests::Refused("tasks for people or groups without work in the demonstration");
      }
      forGroup = holder.find('|') != std::string::npos;
      if (newProject && holder == member) {
        xcptref<WorkflowProject> const project(new WorkflowProject());
        modify(project)->setProjectName(task->getTaskName().getConst());
        modify(project)->addTask(0u, task);
        fileProject(project, nextProject++, "");
        modify(project)->shatter();
      } else if (newProject) {
        // A colleague's task is answered as the member sent it, after the project of its name.
        xcptref<WorkflowProject> const project(new WorkflowProject());
        modify(project)->setProjectName(task->getTaskName().getConst());
        uint32_t const id = nextProject++;
        fileProject(project, id, "");
        modify(project)->shatter();
        sentByTheMember(task);
        addedTasks[id].push_back(fileTask(task, nextTask++, id, task->getTaskName().getConst(), {}, holder));
        resummarize(id);
        modify(task)->shatter();
      } else {
        xcptref<SmartObject> const summary = projects->getBundledChildWithName(std::to_string(projectID).c_str());
        if (!summary) {
          modify(task)->shatter();
          return Answer::text("400 No such project");
        }
        std::pair<std::string, std::string> const primary(
          summary->getXString(ProjectSummary::kPrimaryFirstName, "").getConst(),
          summary->getXString(ProjectSummary::kPrimaryLastName, "").getConst());
        sentByTheMember(task);
        addedTasks[projectID].push_back(
          fileTask(task, nextTask++, projectID, summary->getXString(ProjectSummary::kProjectName, "").getConst(), primary, holder));
        modify(task)->shatter();
        resummarize(projectID);
      }
    }
    DemoStateFile::NoteChanged(DemoStateFile::kWorkflowCentre);
    tellDepartmentChanged(DemoWorkflowCentre::kDepartment);
    tell(new UpdateAssignedTasksMessage());
    if (forGroup)
      tell(new UpdateAvailableTasksMessage());
    return Answer::text("200 OK");
  }

  // Every task of a project the member started, or that he added, is sent by him, whoever does it
  // (in the caller's transaction).
  void sentByTheMember(xcptref<WorkflowTask> const& task) const
  {
    modify(task)->setValue(WorkflowTask::kAssignerFullName, membersName(kDefaultNameFormat));
  }

  // Assigned to the member, by name or through the member's own contact.
  bool isTheMembers(xcptref<WorkflowTask> const& task) const
  {
    if (task->isAssignedToIndividual(member.c_str()))
      return true;
    XString contactID;
    return task->isAssignedToAnIndividual(&contactID, nullptr, nullptr) && contactID == Contact::kDefaultContact;
  }

  void tellProjectsChanged() { tellDepartmentChanged(DemoWorkflowCentre::kInitiatives); }

  void tellDepartmentChanged(char const* department)
  {
    if (postOffice.replaying())
      return;
    std::string text;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction making(db);
      xcptref<UpdateProjectBundleMessage> const message(new UpdateProjectBundleMessage());
      modify(message)->setValue(UpdateProjectBundleMessage::kDepartment, department);
      modify(message)->setValue(UpdateProjectBundleMessage::kPrjStatus, ProjectBundle::kActive);
      text = exportOnce(xcptref<SmartObject>(message));
    }
    postOffice.queue(member, text);
  }

  // The revisions of the bundle since the request's, or the step of a full transfer.
  Answer revisions(xcptref<SyncedBundle> const& bundle, Request const& request)
  {
    TempFile const file(SyncedBundle::ExportRevisions(xcptref<SmartObject>(bundle), request.param("lastRevision").c_str(),
                                                      request.param("step").c_str(), nullptr));
    QFile exported(QString::fromUtf8(file.getPath()));
    if (!exported.open(QIODevice::ReadOnly))
      return Answer::text("Service busy", "503 Service Unavailable");
    return Answer::text(exported.readAll().toStdString());
  }

  Answer summaries(Request const& request)
  {
    std::string const function = request.param("function");
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    xcptref<SyncedBundle> chosen;
    std::string const assignee = request.param("assignee");
    std::string const holder = request.param("department") + "|" + request.param("group");
    if (function == "getAssignedTaskSummaries" && !assignee.empty() && assignee != member)
      chosen = others.count(assignee) ? others[assignee] : emptyBundle();
    else if (function == "getAssignedTaskSummaries")
      chosen = assigned;
    else if (function == "getAvailableTaskSummaries" && request.param("department") == kDepartment &&
             request.param("group") == kGroup)
      chosen = available;
    else if (function == "getAvailableTaskSummaries")
      chosen = others.count(holder) ? others[holder] : emptyBundle();
    else if (function == "getProjectSummaries" && request.param("department") == kDepartment &&
             request.param("prjStatus") == ProjectBundle::kActive)
      chosen = projects;
    else if (function == "getProjectSummaries" && request.param("department") == DemoWorkflowCentre::kInitiatives &&
             request.param("prjStatus") == ProjectBundle::kActive)
      chosen = initiatives;
    return revisions(chosen, request);
  }

  // The whole task, with the notes of the one that has them.
  Answer task(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("taskID").c_str(), nullptr, 10));
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    xcptref<WorkflowTask> const answered = answeredTask(id, nameFormatOf(request));
    if (!answered)
      return Answer::text("400 No such task");
    return Answer::text(exportOnce(xcptref<SmartObject>(answered)));
  }

  // The task id as the centre answers it now: as the member last changed it, as he sent it, or
  // the sample's; null for a task it does not know (in the caller's transaction, under the lock).
  xcptref<WorkflowTask> answeredTask(uint32_t id, std::string const& format) const
  {
    auto const changed = updatedTasks.find(id);
    auto const sent = startedTasks.find(id);
    auto const sample = tasks.find(id);
    if (changed == updatedTasks.end() && sent == startedTasks.end())
      return sample == tasks.end() ? nullptr : madeTask(sample->second, format);
    xcptref<SmartObject> const kept = services::importText(changed != updatedTasks.end() ? changed->second : sent->second);
    if (!kept || !kept->isDerivedFrom(WorkflowTask::GetType())) {
      if (kept)
        modify(kept)->shatter();
      return nullptr;
    }
    answerAs(xcptref<WorkflowTask>(kept), id, format);
    return xcptref<WorkflowTask>(kept);
  }

  // The task as the centre keeps it (in the caller's transaction): sent by ann, with its
  // assignee, created a fortnight ago.
  xcptref<WorkflowTask> madeTask(DemoTask const& task, std::string const& format) const
  {
    xcptref<WorkflowTask> const made(new WorkflowTask());
    xcptref<WorkflowTask>::WriteAccess const write(made);
    write->setTaskName(task.name);
    write->setPriority(task.priority);
    write->setTimeInHours(task.hours);
    write->setStatus(closed.count(task.id)      ? WorkflowTask::kClosed
                     : isAvailable(task.id)     ? WorkflowTask::kAvailable
                                                : WorkflowTask::kAssigned);
    PTime due;
    due.setDateTime(dueOf(sampleDay, task.dueInDays));
    write->setValue(WorkflowTask::kDueDate, uint32_t(due.getUTC()));
    PTime created;
    created.setDateTime(dayAt(sampleDay, -kCreatedDaysAgo, kCreatedAtNine));
    write->setCreationDate(created);
    write->setDescription((std::string(task.name) + ", for the " + projectOf(task).name + ".").c_str());
    write->setValue(WorkflowTask::kAssignerFullName, annsName(format));
    holderOf(task.id, *write, format);
    std::vector<xcptref<ProgressNote>> const notes = notesOf(task.id);
    if (!notes.empty())
      file(notes, write->getNotesNoFail());
    return made;
  }

  // The task's progress notes as the centre keeps them, oldest first: ann's sample note of the
  // task that has one, then those recorded since; each new and linked nowhere (in the caller's
  // transaction, under the lock).
  std::vector<xcptref<ProgressNote>> notesOf(uint32_t id) const
  {
    std::vector<xcptref<ProgressNote>> notes;
    auto const found = tasks.find(id);
    if (found != tasks.end() && found->second.notes) {
      xcptref<ProgressNote> const note(new ProgressNote());
      {
        xcptref<ProgressNote>::WriteAccess const write(note);
        write->setComments(found->second.notes);
        write->setAddedBy(kAnn);
        write->setTask(id);
        write->setTaskName(found->second.name);
        PTime yesterday;
        yesterday.setDateTime(dueOf(sampleDay, -1));
        write->setDate(yesterday);
      }
      notes.push_back(note);
    }
    auto const recorded = recordedNotes.find(id);
    if (recorded == recordedNotes.end())
      return notes;
    for (std::string const& text : recorded->second) {
      xcptref<SmartObject> const note = services::importText(text);
      if (note && note->isDerivedFrom(ProgressNote::GetType()))
        notes.emplace_back(note);
      else if (note)
        modify(note)->shatter();
    }
    return notes;
  }

  // The notes join the collection, each named by the local date and time of its adding, as a
  // task's or a project's "Notes" name them (in the caller's transaction).
  static void file(std::vector<xcptref<ProgressNote>> const& notes, xcptref<SmartObject> const& into)
  {
    for (xcptref<ProgressNote> const& note : notes)
      modify(into)->addUniqueChild(nameOf(note), xcptref<SmartObject>(note));
  }

  static XString nameOf(xcptref<ProgressNote> const& note)
  {
    PTime added;
    note->getDate(added);
    return XString(added.getDateTime(), false);
  }

  // The group's task while nobody has claimed it (under the lock).
  bool isAvailable(uint32_t taskID) const
  {
    return taskID == kAvailable.id && !available->getBundledChildWithName(WorkflowTask::GetTaskID(taskID).getConst()).isNull();
  }

  // The task's assignee: the member (also of the group's task he claimed), a colleague or a group.
  void holderOf(uint32_t taskID, WorkflowTask& task, std::string const& format) const
  {
    if (isAvailable(taskID)) {
      task.assignToGroup(kGroup, kDepartment);
      return;
    }
    for (OtherTask const& other : kOthers) {
      if (other.task.id != taskID)
        continue;
      std::string const holder = other.holder;
      size_t const bar = holder.find('|');
      if (bar == std::string::npos)
        task.assignToIndividual(other.holder, nullptr, nullptr);
      else
        task.assignToGroup(holder.substr(bar + 1).c_str(), holder.substr(0, bar).c_str());
      return;
    }
    task.assignToIndividual(member.c_str(), nullptr, nullptr);
    task.setValue(WorkflowTask::kAssignedFullName, membersName(format));
  }

  XString membersName(std::string const& format) const
  {
    return fullName(member.c_str(), kMemberFirstName, kMemberLastName, format);
  }

  // A task kept as the member sent it, as the centre answers it: closed once he closed it (in the
  // caller's transaction).
  void answerAs(xcptref<WorkflowTask> const& task, uint32_t id, std::string const& format) const
  {
    nameTheMember(task, id, format);
    if (closed.count(id))
      modify(task)->setStatus(WorkflowTask::kClosed);
    std::vector<xcptref<ProgressNote>> const notes = notesOf(id);
    if (!notes.empty())
      file(notes, modify(task)->getNotesNoFail());
  }

  // A task kept as the member sent it names its sender in the format (ann for a task of the
  // sample he changed, else him), and its assignee when it is him or a colleague (in the caller's
  // transaction).
  void nameTheMember(xcptref<WorkflowTask> const& task, uint32_t id, std::string const& format) const
  {
    XString const name = membersName(format);
    if (!task->getXString(WorkflowTask::kAssignerFullName, "").isEmpty())
      modify(task)->setValue(WorkflowTask::kAssignerFullName, tasks.count(id) ? annsName(format) : name);
    Colleague const* const colleague =
      task->isAssignedToAnIndividual(nullptr, nullptr, nullptr) ? colleagueNamed(task->getAssignedTo(false).getConst()) : nullptr;
    if (isTheMembers(task))
      modify(task)->setValue(WorkflowTask::kAssignedFullName, name);
    else if (colleague)
      modify(task)->setValue(WorkflowTask::kAssignedFullName, fullName(colleague->login, colleague->first, colleague->last, format));
  }

  // An estate's project or the initiatives' parent project with its tasks, due with the last of
  // them, its completion rolled up (in the caller's transaction).
  xcptref<WorkflowProject> madeProject(DemoProject const& known, std::string const& format) const
  {
    xcptref<WorkflowProject> const made(new WorkflowProject());
    modify(made)->setProjectName(known.name);
    modify(made)->setDescription(known.description);
    if (*known.primaryContact)
      modify(made)->setValue(WorkflowProject::kPrimary, known.primaryContact);
    PTime due;
    due.setDateTime(dueOf(sampleDay, known.id == kParentProject.id ? kParentDueInDays : 0));
    for (auto const& [number, task] : tasks) {
      if (task.project != known.id)
        continue;
      xcptref<WorkflowTask> const answered = answeredTask(number, format);
      if (!answered)
        continue;
      due = std::max(due, answered->getDueDate(), [](PTime const& a, PTime const& b) { return a.getUTC() < b.getUTC(); });
      modify(made)->addTask(number, answered);
    }
    addTasksAddedTo(made, known.id, format);
    modify(made)->setDueDate(due.getDateTime(), WorkflowTask::kDoNotChange);
    modify(made)->updateCompletionStatus();
    return made;
  }

  // The tasks that "createTask" added to the project, after its own.
  void addTasksAddedTo(xcptref<WorkflowProject> const& project, uint32_t id, std::string const& format) const
  {
    auto const added = addedTasks.find(id);
    if (added == addedTasks.end())
      return;
    for (uint32_t const taskID : added->second)
      if (xcptref<WorkflowTask> const task = answeredTask(taskID, format))
        modify(project)->addTask(taskID, task);
  }

  // The whole project id: the estates' and the initiatives' parent project, or one started here
  // as it was sent, each with the tasks added to it since, its completion rolled up from its tasks
  // as they are now (in the caller's transaction, under the lock). Null for none, or for a started
  // one that cannot be read.
  xcptref<WorkflowProject> answeredProject(uint32_t id, std::string const& format) const
  {
    xcptref<WorkflowProject> const project = projectAsItStarted(id, format);
    auto const moved = projectDueDates.find(id);
    if (project && moved != projectDueDates.end())
      modify(project)->setDueDate(moved->second, WorkflowTask::kDoNotChange);
    return project;
  }

  // The same before the member moved its due date with one of its tasks.
  xcptref<WorkflowProject> projectAsItStarted(uint32_t id, std::string const& format) const
  {
    if (id == kParentProject.id)
      return madeProject(kParentProject, format);
    for (DemoProject const& each : kProjects)
      if (each.id == id)
        return madeProject(each, format);
    auto const sent = startedProjects.find(id);
    xcptref<SmartObject> const started = sent == startedProjects.end() ? nullptr : services::importText(sent->second);
    if (!started || !started->isDerivedFrom(WorkflowProject::GetType()))
      return nullptr;
    xcptref<WorkflowProject> const project(started);
    struct Changed
    {
      xcptref<SmartObject> list;
      XString name;
      uint32_t id;
    };
    std::vector<Changed> changed;
    projecttaskwalk::forEachTask(project->getChildWithName(WorkflowProject::kTasks),
                                 [&](XString const& taskID, xcptref<WorkflowTask> const& task) {
                                   if (!updatedTasks.count(idOf(taskID))) {
                                     answerAs(task, idOf(taskID), format);
                                     return;
                                   }
                                   XString name;
                                   task->getName(name);
                                   changed.push_back({task->getParent(1), name, idOf(taskID)});
                                 });
    // A task the member changed since is answered as he changed it.
    for (Changed const& each : changed)
      if (xcptref<WorkflowTask> const task = answeredTask(each.id, format))
        modify(each.list)->replaceChild(each.name.getConst(), xcptref<SmartObject>(task));
    addTasksAddedTo(project, id, format);
    modify(project)->updateCompletionStatus();
    return project;
  }

  // "getProjectDescription" of "&projectID=" and "getTaskDescription" of "&taskID=": the description
  // the project or the task holds, as text.
  Answer description(Request const& request)
  {
    bool const ofProject = request.param("function") == "getProjectDescription";
    uint32_t const id = uint32_t(std::strtoul(request.param(ofProject ? "projectID" : "taskID").c_str(), nullptr, 10));
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    if (ofProject) {
      xcptref<WorkflowProject> const answered = answeredProject(id, kDefaultNameFormat);
      if (!answered)
        return Answer::text("400 No such project");
      std::string const text = answered->getDescription().getConst();
      modify(answered)->shatter();
      return Answer::text(text);
    }
    xcptref<WorkflowTask> const answered = answeredTask(id, kDefaultNameFormat);
    if (!answered)
      return Answer::text("400 No such task");
    std::string const text = answered->getDescription().getConst();
    modify(answered)->shatter();
    return Answer::text(text);
  }

  // "getResourcesForProject" of "&id=": the members the project's tasks are assigned to, one value
  // each named by the member, holding his name in the format (a member the centre knows no name
  // of by his member name); "400 No such project" for a project it does not know.
  Answer projectMembers(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("id").c_str(), nullptr, 10));
    std::string const format = nameFormatOf(request);
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    xcptref<WorkflowProject> const answered = answeredProject(id, format);
    if (!answered)
      return Answer::text("400 No such project");
    xcptref<SmartObject> const made(new SmartObject());
    projecttaskwalk::forEachTask(answered->getChildWithName(WorkflowProject::kTasks),
                                 [&](XString const&, xcptref<WorkflowTask> const& task) {
                                   if (!task->isAssignedToAnIndividual(nullptr, nullptr, nullptr))
                                     return;
                                   std::string const login = isTheMembers(task) ? member : task->getAssignedTo(false).getConst();
                                   Colleague const* const colleague = colleagueNamed(login);
                                   XString const shown = login == member ? membersName(format)
                                                         : colleague ? fullName(colleague->login, colleague->first, colleague->last, format)
                                                                     : XString(login.c_str());
                                   modify(made)->setValue(login.c_str(), shown);
                                 });
    modify(answered)->shatter();
    return Answer::text(exportOnce(made));
  }

  // The whole project of "&id=".
  Answer project(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("id").c_str(), nullptr, 10));
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    if (xcptref<WorkflowProject> const answered = answeredProject(id, nameFormatOf(request)))
      return Answer::text(exportOnce(xcptref<SmartObject>(answered)));
    auto const sent = startedProjects.find(id);
    return Answer::text(sent == startedProjects.end() ? std::string("400 No such project") : sent->second);
  }

  // The progress notes of the task, oldest first.
  Answer notes(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("taskID").c_str(), nullptr, 10));
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    xcptref<SmartObject> const made(new SmartObject());
    file(notesOf(id), made);
    return Answer::text(exportOnce(made));
  }

  // The progress notes of the project of "&projectID=" and of its tasks, oldest first; none for a
  // project the centre does not know.
  Answer projectNotes(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("projectID").c_str(), nullptr, 10));
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    xcptref<SmartObject> const made(new SmartObject());
    if (xcptref<WorkflowProject> const answered = answeredProject(id, nameFormatOf(request))) {
      projecttaskwalk::forEachTask(answered->getChildWithName(WorkflowProject::kTasks),
                                   [&](XString const& taskID, xcptref<WorkflowTask> const&) {
                                     file(notesOf(idOf(taskID)), made);
                                   });
      modify(answered)->shatter();
    }
    return Answer::text(exportOnce(made));
  }

  // The member's time sheet of "&date=": as he last sent it, with the time he recorded on tasks
  // that day since; an empty sheet of that name for a day without one.
  Answer timeSheet(Request const& request)
  {
    std::string text;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction reading(db);
      text = keptRoot(kTimeSheets)->getXString(request.param("date").c_str(), "").getConst();
    }
    return text.empty() ? centre.handle(request) : Answer::text(text);
  }

  // The sheet sent takes the place of the day's.
  Answer updateTimeSheet(Request const& request)
  {
    std::string const day = request.param("date");
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction storing(db);
      xcptref<SmartObject> const sent = services::importText(request.body);
      if (!sent || day.empty() || day.find_first_not_of("0123456789") != std::string::npos) {
        if (sent)
          modify(sent)->shatter();
        return Answer::text("400 The time sheet could not be read.");
      }
      modify(sent)->setName(day.c_str());
      modify(keptRoot(kTimeSheets))->setValue(day.c_str(), exportOnce(sent).c_str());
    }
    DemoStateFile::NoteChanged(DemoStateFile::kWorkflowCentre);
    return Answer::text("200 OK");
  }

  // A note with time spent is an entry of the member's time sheet of its day (under the lock, in
  // the caller's transaction).
  void enterInTimeSheet(xcptref<SmartObject> const& note)
  {
    xcptref<ProgressNote> const typed(note);
    if (typed->getTimeSpent() <= 0.0)
      return;
    PTime added;
    typed->getDate(added);
    if (added.isTimeSetTo0())
      added.setToNow();
    std::string const day = std::to_string(added.getDate());
    xcptref<SmartObject> const sheets = keptRoot(kTimeSheets);
    std::string const kept = sheets->getXString(day.c_str(), "").getConst();
    xcptref<SmartObject> sheet = kept.empty() ? nullptr : services::importText(kept);
    if (!sheet)
      sheet = xcptref<SmartObject>(new SmartObject());
    modify(sheet)->setName(day.c_str());
    xcptref<SmartObject> const entry = services::importText(services::exportText(note));
    modify(sheet)->addUniqueChild(nameOf(typed), entry);
    modify(sheets)->setValue(day.c_str(), exportOnce(sheet).c_str());
  }

  // The account's address masks (under the lock, in the caller's transaction); a state kept before
  // they were asked for has the first ones.
  xcptref<SmartObject> authorizedIPs()
  {
    bool const first = db.getObject(kAuthorizedIPs).isNull();
    xcptref<SmartObject> const kept = keptRoot(kAuthorizedIPs);
    if (first)
      modify(kept)->addChild(kEveryAddress, xcptref<SmartObject>(new SmartObject()));
    return kept;
  }

  // The forms' tree, made in a transaction of the centre's database.
  Answer forms()
  {
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    return Answer::text(formsTree());
  }

  // "getFormURL": the address of the form for the contact (and the project), as the value named by
  // the contact: a page of the service's own, to which the program adds its session.
  Answer formAddress(Request const& request, unsigned short port)
  {
    std::string const contactID = request.param("contactID");
    std::string const address = "http://127.0.0.1:" + std::to_string(port) + DemoWorkflowCentre::kFormPath +
                                "?formPath=" + urlSafe(request.param("formPath")) + "&contactID=" + urlSafe(contactID) +
                                "&projectID=" + urlSafe(request.param("projectID"));
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    xcptref<SmartObject> const answer(new SmartObject());
    modify(answer)->setValue(contactID.c_str(), address.c_str());
    return Answer::text(exportOnce(answer));
  }

  static std::string urlSafe(std::string const& text)
  {
    XString value(text.c_str());
    Stringer::MakeURLsafe(value);
    return value.getConst();
  }

  // An empty list of that name: "getActionsToPerform" (no action waits to be carried out here) and
  // "getAdminContactOption" (the firm's administrator set no contact options).
  Answer emptyList(char const* name)
  {
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    xcptref<SmartObject> const list(new SmartObject());
    modify(list)->setName(name);
    return Answer::text(exportOnce(list));
  }

  // "getTokenList": the tokens that the firm's workflow texts may hold, each with what it
  // stands for; the link token's name and address are the member's to give.
  Answer tokens()
  {
    static std::pair<char const*, char const*> const kTokens[] = {
      {"#Manager#", "The name of the manager responsible for seeing that this project is completed on time."},
      {"#Originator#", "The name of the individual that created this project, or caused this project to be created."},
      {"#Primary#", "The name of the project's primary contact."},
      {"#Link:#", "A link the reader of the message can follow."}};
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    xcptref<SmartObject> const list(new SmartObject());
    SmartHammer const removal(list);
    modify(list)->setName("Tokens");
    for (auto const& [token, meaning] : kTokens)
      modify(list)->setValue(token, meaning);
    return Answer::text(services::exportText(list));
  }

  Answer addresses()
  {
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction reading(db);
    return Answer::text(services::exportText(authorizedIPs()));
  }

  // The list the administrator sent takes the place of the account's.
  Answer updateAddresses(Request const& request)
  {
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction storing(db);
      xcptref<SmartObject> const sent = services::importText(request.body);
      if (!sent)
        return Answer::text("400 The address list could not be read.");
      XStringList masks;
      sent->getChildNames(masks);
      modify(sent)->shatter();
      xcptref<SmartObject> const kept = authorizedIPs();
      modify(kept)->deleteChildren();
      for (uint32_t i = 0; i < masks.getLength(); ++i)
        modify(kept)->addChild(masks.getAtIndex(i), xcptref<SmartObject>(new SmartObject()));
    }
    DemoStateFile::NoteChanged(DemoStateFile::kWorkflowCentre);
    return Answer::text("200 OK");
  }

  // "closeTasks", "addProgressNote" and "replyToTasks": the note sent is kept
  // with each task named, and its time in the member's time sheet; a closed task leaves the inbox,
  // and the member hears of it.
  Answer noteTasks(Request const& request)
  {
    bool const closing = request.param("function") == "closeTasks";
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction filing(db);
      xcptref<SmartObject> const sent = services::importText(request.body);
      if (!sent)
        return Answer::text("400 The tasks could not be read.");
      xcptref<SmartObject> const note = sent->getChildWithName(WorkflowTask::kNotes);
      XStringList names;
      sent->getChildNames(names);
      std::set<uint32_t> projectsClosedIn;
      for (uint32_t i = 0; i < names.getLength(); ++i) {
        if (std::string(names.getAtIndex(i)) == WorkflowTask::kNotes)
          continue;
        uint32_t const id = uint32_t(std::strtoul(names.getAtIndex(i), nullptr, 10));
        if (note && note->isDerivedFrom(ProgressNote::GetType()))
          record(note, id);
        if (closing && closeTask(id))
          projectsClosedIn.insert(projectIDOf(id));
      }
      modify(sent)->shatter();
      for (uint32_t const project : projectsClosedIn)
        resummarize(project);
    }
    DemoStateFile::NoteChanged(DemoStateFile::kWorkflowCentre);
    if (closing) {
      tell(new UpdateAssignedTasksMessage());
      tellDepartmentChanged(DemoWorkflowCentre::kDepartment);
    }
    return Answer::text("200 OK");
  }

  // The task is closed and leaves the member's inbox; false when it was closed already (under the
  // lock, in the caller's transaction).
  bool closeTask(uint32_t id)
  {
    if (!closed.insert(id).second)
      return false;
    std::string const key = WorkflowTask::GetTaskID(id).getConst();
    modify(keptRoot(kClosedTasks))->addChild(key.c_str(), xcptref<SmartObject>(new SmartObject()));
    if (assigned->getBundledChildWithName(key.c_str()))
      modify(assigned)->deleteBundledChild(key.c_str());
    return true;
  }

  // The note is kept with the task id, and its time in the member's time sheet (under the lock, in
  // the caller's transaction).
  void record(xcptref<SmartObject> const& note, uint32_t id)
  {
    modify(note)->setValue(ProgressNote::kTask, id);
    modify(note)->setValue(ProgressNote::kTaskName, taskNameOf(id).c_str());
    std::string const key = WorkflowTask::GetTaskID(id).getConst();
    xcptref<SmartObject> const notes = modify(keptRoot(kProgressNotes))->getChildWithNameNoFail(key.c_str(), nullptr);
    std::vector<std::string>& recorded = recordedNotes[id];
    recorded.push_back(services::exportText(note));
    modify(notes)->setValue(std::to_string(recorded.size()).c_str(), recorded.back().c_str());
    enterInTimeSheet(note);
  }

  // What tells one note of a task from another: when it was added, what it says, the time spent.
  static std::string identityOf(xcptref<ProgressNote> const& note)
  {
    PTime added;
    note->getDate(added);
    return std::to_string(added.getUTC()) + "\n" + std::to_string(note->getTimeSpent()) + "\n" +
           note->getComments().getConst();
  }

  // One task's change as the member made it, checked before anything of its request is kept.
  struct TaskChange
  {
    uint32_t id;
    uint32_t project;
    xcptref<WorkflowTask> task;
    std::string from;
    std::string holder;
    signed char status;
  };

  // "updateTask": the task as the member changed it takes the place of the one the centre holds:
  // its name, description, hours, priority (a level chosen in the Inbox is the level's), due date
  // (and its project's, when he moved that with it), status and assignee (a transfer moves it to
  // the new assignee's inbox); the notes it holds that the centre does not keep yet are kept with
  // it. A task the centre does not hold, one given to someone without work in the demonstration,
  // one with actions added or a closed one reactivated is refused and nothing of it is kept. The
  // member hears of the lists.
  Answer updateTask(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("id").c_str(), nullptr, 10));
    return changeSent(request, [&](xcptref<SmartObject> const& sent, bool& ofGroups) -> std::optional<Answer> {
      if (!sent || !sent->isDerivedFrom(WorkflowTask::GetType()))
        return Answer::text("400 The task could not be read.");
      TaskChange change;
      if (std::optional<Answer> refusal = checkChange(id, xcptref<WorkflowTask>(sent), change))
        return refusal;
      ofGroups = carryOut(change);
      return std::nullopt;
    });
  }

  // "updateTaskStatus" (the Inbox's Suspend and Reactivate, the status dialog) and "transferTasks"
  // (Forward, the resource manager): each task named changes as its details would change it, with
  // the note sent kept with it. When one of them cannot be changed, nothing of the request is kept.
  Answer changeTasks(Request const& request)
  {
    if (request.param("template") == "1")
      return DemoRequests::Refused("project templates");
    bool const transferring = request.param("function") == "transferTasks";
    std::optional<WorkflowTask::Status> status;
    if (!transferring) {
      for (uint8_t s = WorkflowTask::kAssigned; s <= WorkflowTask::kReactivated; ++s)
        if (request.param("status") == WorkflowTask::GetStatusString(WorkflowTask::Status(s)).getConst())
          status = WorkflowTask::Status(s);
      if (!status)
        return Answer::text("400 No such status");
    }
    return changeSent(request, [&](xcptref<SmartObject> const& sent, bool& ofGroups) -> std::optional<Answer> {
      if (!sent)
        return Answer::text("400 The tasks could not be read.");
      xcptref<SmartObject> const note = sent->getChildWithName(WorkflowTask::kNotes);
      xcptref<SmartObject> const to = sent->getChildWithName(WorkflowTask::kAssignee);
      if (transferring && (!to || !to->isDerivedFrom(Assignee::GetType())))
        return Answer::text("400 The assignee could not be read.");
      XStringList names;
      sent->getChildNames(names);
      std::list<SmartHammer> removals;
      std::vector<TaskChange> changes;
      for (uint32_t i = 0; i < names.getLength(); ++i) {
        std::string const name = names.getAtIndex(i);
        if (name == WorkflowTask::kNotes || name == WorkflowTask::kAssignee)
          continue;
        uint32_t const id = uint32_t(std::strtoul(name.c_str(), nullptr, 10));
        xcptref<WorkflowTask> const task = answeredTask(id, kDefaultNameFormat);
        removals.emplace_back(xcptref<SmartObject>(task));
        if (!task)
          return Answer::text("400 No such task");
        if (transferring)
          modify(task)->setTransfer(xcptref<Assignee>(to->deepClone(true)));
        else if (std::optional<Answer> refusal = changeStatus(task, *status))
          return refusal;
        changes.emplace_back();
        if (std::optional<Answer> refusal = checkChange(id, task, changes.back()))
          return refusal;
      }
      for (TaskChange const& change : changes) {
        if (note && note->isDerivedFrom(ProgressNote::GetType()))
          record(note, change.id);
        ofGroups = carryOut(change) || ofGroups;
      }
      return std::nullopt;
    });
  }

  // The tasks' change of the request, under the lock in one transaction, with what it sent (null
  // when that could not be read): a refusal ends it; otherwise it is answered "200 OK" and the
  // member hears of the lists (of the groups' too when ofGroups is set).
  Answer changeSent(Request const& request,
                    std::function<std::optional<Answer>(xcptref<SmartObject> const& sent, bool& ofGroups)> const& change)
  {
    bool ofGroups = false;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction filing(db);
      xcptref<SmartObject> const sent = services::importText(request.body);
      SmartHammer const removal(sent);
      if (std::optional<Answer> refusal = change(sent, ofGroups))
        return *refusal;
    }
    DemoStateFile::NoteChanged(DemoStateFile::kWorkflowCentre);
    tell(new UpdateAssignedTasksMessage());
    if (ofGroups)
      tell(new UpdateAvailableTasksMessage());
    tellDepartmentChanged(DemoWorkflowCentre::kDepartment);
    return Answer::text("200 OK");
  }

  // The status as the task's details set it (closing and reactivating are carried out when the
  // task is kept); a status the service alone gives a task, or a closed task suspended, is
  // refused (under the lock, in the caller's transaction).
  static std::optional<Answer> changeStatus(xcptref<WorkflowTask> const& task, WorkflowTask::Status status)
  {
    if (status == task->getStatus())
      return std::nullopt;
    switch (status) {
      case WorkflowTask::kClosed:
        modify(task)->setStatusChanged(status);
        return std::nullopt;
      case WorkflowTask::kSuspended:
        if (task->isClosed())
          return DemoRequests::Refused("closed tasks suspended");
        modify(task)->setStatus(status);
        return std::nullopt;
      case WorkflowTask::kReactivated:
        // An open task has nothing to reactivate.
        if (task->isClosed() || task->isSuspended())
          modify(task)->setStatusChanged(status);
        return std::nullopt;
      default:
        return DemoRequests::Refused("statuses of tasks other than closed, suspended and reactivated");
    }
  }

  // Whether the centre can carry the task's change out; the change to carry out when it can, its
  // refusal when not (under the lock, in the caller's transaction).
  std::optional<Answer> checkChange(uint32_t id, xcptref<WorkflowTask> const& task, TaskChange& change)
  {
    xcptref<WorkflowTask> const held = answeredTask(id, kDefaultNameFormat);
    SmartHammer const heldRemoval(held);
    uint32_t const project = projectIDOf(id);
    if (!held || !project)
      return Answer::text("400 No such task");
    std::string const from = holderOf(held);
    if (xcptref<Assignee> const to = task->getTransferAssignee()) {
      modify(task)->assignTo(to);
      modify(task)->setTransfer(nullptr);
      // The old assignee's name goes with him; the new one's is given when the task is answered.
      modify(task)->deleteChild(WorkflowTask::kAssignedFullName);
      modify(task)->deleteChild(WorkflowTask::kTransferFullName);
    }
    std::string const holder = holderOf(task);
    if (holder.empty())
      return DemoRequests::Refused("tasks for people or groups without work in the demonstration");
    // Nothing here would carry an action out when it is due.
    if (task->getNumActions() > held->getNumActions())
      return DemoRequests::Refused("actions added to tasks");
    signed char const status = task->getStatusChanged();
    if (status == WorkflowTask::kReactivated && closed.count(id))
      return DemoRequests::Refused("reactivated tasks");
    change = TaskChange{id, project, task, from, holder, status};
    return std::nullopt;
  }

  // The checked change is kept and the inboxes follow it; true when a group's inbox was one of
  // them (under the lock, in the caller's transaction).
  bool carryOut(TaskChange const& change)
  {
    xcptref<WorkflowTask> const& task = change.task;
    keepNewNotes(task, change.id);
    modify(task)->deleteChild(WorkflowTask::kNotes);
    // The level the member chose in the Inbox; a task that keeps its level keeps its place in it.
    int8_t const level = task->getSint8(WorkflowTask::kPriorityChanged, -1);
    if (level >= WorkflowTask::kTop && level <= WorkflowTask::kBottom && level != task->getPriorityEnum())
      modify(task)->setPriority(static_cast<WorkflowTask::Priority>(level));
    modify(task)->deleteChild(WorkflowTask::kPriorityChanged);
    modify(task)->setStatusChanged(-1);
    modify(task)->markAsModified(false);
    bool const toGroup = change.holder.find('|') != std::string::npos;
    if (change.status == WorkflowTask::kReactivated)
      modify(task)->setStatus(toGroup ? WorkflowTask::kAvailable : WorkflowTask::kAssigned);
    moveProjectDueDate(task, change.project);
    updatedTasks[change.id] = services::exportText(xcptref<SmartObject>(task));
    keep(kUpdatedTasks, change.id, updatedTasks[change.id]);
    if (change.status == WorkflowTask::kClosed)
      closeTask(change.id);
    else
      refileTask(task, change.id, change.project, change.from, change.holder);
    resummarize(change.project);
    return toGroup || change.from.find('|') != std::string::npos;
  }

  // The notes of the task sent that the centre does not keep yet (those the member added in its
  // details) are kept with it (under the lock, in the caller's transaction).
  void keepNewNotes(xcptref<WorkflowTask> const& sent, uint32_t id)
  {
    xcptref<SmartObject> const notes = sent->getChildWithName(WorkflowTask::kNotes);
    std::set<std::string> kept;
    for (xcptref<ProgressNote> const& note : notesOf(id)) {
      kept.insert(identityOf(note));
      modify(note)->shatter();
    }
    std::vector<xcptref<SmartObject>> added;
    for (SmartIterator it = notes ? notes->getIterToFirstAbstractChild() : SmartIterator(); !it.isNull();) {
      xcptref<SmartObject> const note = it.next(nullptr);
      if (note && note->isDerivedFrom(ProgressNote::GetType()) && kept.insert(identityOf(xcptref<ProgressNote>(note))).second)
        added.push_back(note);
    }
    for (xcptref<SmartObject> const& note : added)
      record(note, id);
  }

  // The project of the task id: the sample's, the one it was added to or the started one that
  // holds it; 0 for none (under the lock, in the caller's transaction).
  uint32_t projectIDOf(uint32_t id) const
  {
    if (auto const sample = tasks.find(id); sample != tasks.end())
      return sample->second.project;
    for (auto const& [project, added] : addedTasks)
      if (std::find(added.begin(), added.end(), id) != added.end())
        return project;
    for (auto const& [project, text] : startedProjects) {
      xcptref<SmartObject> const started = services::importText(text);
      SmartHammer const removal(started);
      bool holds = false;
      if (started)
        projecttaskwalk::forEachTask(started->getChildWithName(WorkflowProject::kTasks),
                                     [&](XString const& taskID, xcptref<WorkflowTask> const&) { holds = holds || idOf(taskID) == id; });
      if (holds)
        return project;
    }
    return 0;
  }

  // The project's due date, when the member moved it with the task: to the task's new date, or by
  // the task's own move (under the lock, in the caller's transaction).
  void moveProjectDueDate(xcptref<WorkflowTask> const& task, uint32_t project)
  {
    uint32_t const newDate = task->getUint32(WorkflowTask::kNewDueDate, 0);
    int32_t const shift = task->getSint32(WorkflowTask::kSecondsUntil, 0);
    modify(task)->deleteChild(WorkflowTask::kNewDueDate);
    modify(task)->deleteChild(WorkflowTask::kSecondsUntil);
    PTime due;
    if (newDate) {
      due.setUTC(newDate);
    } else if (shift) {
      xcptref<WorkflowProject> const answered = answeredProject(project, kDefaultNameFormat);
      SmartHammer const removal(answered);
      due = answered->getDueDate();
      due.setUTC(due.getUTC() + shift);
    } else {
      return;
    }
    projectDueDates[project] = due.getDateTime();
    keep(kProjectDueDates, project, std::to_string(projectDueDates[project]));
  }

  // The inbox row of the task as it is now, in the inbox of its holder (moved there from the
  // inbox of the one who held it), named by the project's list (under the lock, in the caller's
  // transaction).
  void refileTask(xcptref<WorkflowTask> const& task, uint32_t id, uint32_t project, std::string const& from,
                  std::string const& holder)
  {
    std::string const key = WorkflowTask::GetTaskID(id).getConst();
    xcptref<SyncedBundle> const old = inboxOf(from);
    xcptref<SyncedBundle> const inbox = inboxOf(holder);
    xcptref<SmartObject> const summary = projects->getBundledChildWithName(std::to_string(project).c_str());
    xcptref<SmartObject> const held = old ? old->getBundledChildWithName(key.c_str()) : nullptr;
    xcptref<SmartObject> const row = modify(inbox)->getBundledChildWithNameNoFail(key.c_str());
    {
      xcptref<TaskSummary> const typed(row);
      xcptref<TaskSummary>::WriteAccess const write(typed);
      write->setValue(TaskSummary::kTaskID, id);
      write->setTaskName(task->getTaskName().getConst());
      write->setPriority(task->getPriority());
      write->setValue(TaskSummary::kEstimatedTimeInHours, float(task->getTimeInHours()));
      PTime const due = task->getDueDate();
      if (!due.isTimeSetTo0())
        write->setDueDate(due);
      bool const ofGroup = holder.find('|') != std::string::npos;
      write->setValue(TaskSummary::kStatus, ofGroup ? uint8_t(WorkflowTask::kAvailable) : task->getStatus());
      if (!ofGroup)
        write->setAssignedTo(holder.c_str());
      if (holder == member)
        nameTheMemberAsAssignee(*write);
      if (held != row) {
        // A row new to this inbox: named by the project as the old one was.
        xcptref<SmartObject> const names = held ? held : summary;
        write->setProjectID(project);
        if (names) {
          write->setProjectName(names->getXString(held ? TaskSummary::kProjectName : ProjectSummary::kProjectName, "").getConst());
          write->setPrimaryFirstName(names->getXString(held ? TaskSummary::kPrimaryFirstName : ProjectSummary::kPrimaryFirstName, "").getConst());
          write->setPrimaryLastName(names->getXString(held ? TaskSummary::kPrimaryLastName : ProjectSummary::kPrimaryLastName, "").getConst());
          write->setPrimary(write->getPrimaryLastName().getConst());
        }
        bool const ofTheSample = tasks.count(id) != 0;
        write->setAssigner(ofTheSample ? kAnn : member.c_str());
        write->setAssignerFirstName(ofTheSample ? kColleagues[0].first : kMemberFirstName);
        write->setAssignerLastName(ofTheSample ? kColleagues[0].last : kMemberLastName);
      }
    }
    modify(inbox)->recordRevision(row);
    if (held && held != row)
      modify(old)->deleteBundledChild(key.c_str());
  }

  // The inbox of the member, of the group "Probate", or of a colleague or group whose tasks the
  // centre keeps; null for another (under the lock).
  xcptref<SyncedBundle> inboxOf(std::string const& holder) const
  {
    if (holder == member)
      return assigned;
    if (holder == std::string(kDepartment) + "|" + kGroup)
      return available;
    auto const other = others.find(holder);
    return other == others.end() ? nullptr : other->second;
  }

  // The name of the task id: a task of the sample's, or one of the member's inbox; empty for
  // another (under the lock).
  std::string taskNameOf(uint32_t id) const
  {
    auto const found = tasks.find(id);
    if (found != tasks.end())
      return found->second.name;
    xcptref<SmartObject> const row = assigned->getBundledChildWithName(WorkflowTask::GetTaskID(id).getConst());
    return row ? xcptref<TaskSummary>(row)->getTaskName().getConst() : std::string();
  }

  // A task of the group's inbox (the sample's, one made for the group or given to it) becomes the
  // member's and moves into his inbox; the member hears of both lists.
  Answer claim(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("taskID").c_str(), nullptr, 10));
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction moving(db);
      if (!available->getBundledChildWithName(WorkflowTask::GetTaskID(id).getConst()))
        return Answer::text("400 This task has already been claimed.");
      xcptref<WorkflowTask> const task = answeredTask(id, kDefaultNameFormat);
      SmartHammer const removal{xcptref<SmartObject>(task)};
      if (!task)
        return Answer::text("400 No such task");
      modify(task)->assignToIndividual(member.c_str(), nullptr, nullptr);
      modify(task)->setStatus(WorkflowTask::kAssigned);
      TaskChange change;
      if (std::optional<Answer> refusal = checkChange(id, task, change))
        return *refusal;
      carryOut(change);
    }
    DemoStateFile::NoteChanged(DemoStateFile::kWorkflowCentre);
    tell(new UpdateAssignedTasksMessage());
    auto* const group = new UpdateAvailableTasksMessage();
    tell(group);
    return Answer::text("200 OK");
  }

  void tell(SmartObject* message)
  {
    if (postOffice.replaying()) {
      // Nothing would reach the member: the message is not even exported.
      xcptref<SmartObject> const dropped(message);
      return;
    }
    std::string text;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction making(db);
      text = exportOnce(xcptref<SmartObject>(message));
    }
    postOffice.queue(member, text);
  }
};

namespace
{
char const* const kSummaryFunctions[] = {"getAssignedTaskSummaries", "getAvailableTaskSummaries",
                                         "getProjectSummaries"};
char const* const kNotingFunctions[] = {"closeTasks", "addProgressNote", "replyToTasks"};
char const* const kChangingFunctions[] = {"updateTaskStatus", "transferTasks"};
char const* const kOwnFunctions[] = {"getTask",           "getTaskDetails", "getTaskProgressNotes", "claimAvailableTask",
                                     "getProjectTemplate", "getProject",     "createTask",           "getAuthorizedIPs",
                                     "updateAuthorizedIPs", "getProjectProgressNotes", "getTimeSheet",
                                     "updateTimeSheet", "updateTask", "getProjectDescription",
                                     "getTaskDescription", "getResourcesForProject", "updateTaskStatus",
                                     "transferTasks", "getForms", "getTokenList", "getFormURL",
                                     "getProjectsPrimaryContact", "exportProjectTemplate", "doesTemplateExist",
                                     "getActionsToPerform", "getAdminContactOption"};
} // namespace

DemoWorkflowCentre::DemoWorkflowCentre(ServiceServer& service, DemoPostOffice& postOffice,
                                       std::string const& storageServer, std::string const& member,
                                       ContactNames contactNames, ContactExport contactExport,
                                       std::string const& saved)
  : service(service), postOffice(postOffice)
{
  std::optional<StateText> reading;
  if (!saved.empty())
    reading = StateText::Reading(saved, kWorkflowFormat);
  state = std::make_unique<State>(service, postOffice, storageServer, member, std::move(contactNames),
                                  std::move(contactExport), reading ? &*reading : nullptr);
  State* const served = state.get();
  auto const summaries = [served](Request const& request) { return served->summaries(request); };
  for (char const* function : kSummaryFunctions) {
    // Asked directly of the centre, and over the dispatcher's session at the post office.
    service.on(WorkflowCentreServer::kExpert, function, summaries);
    postOffice.on(function, summaries);
  }
  for (char const* function : {"watchAssignedTasks", "watchAvailableTasks"})
    postOffice.on(function, [](Request const&) { return Answer::text("200 OK"); });
  for (char const* function : {"getTask", "getTaskDetails"})
    service.on(WorkflowCentreServer::kExpert, function, [served](Request const& request) { return served->task(request); });
  service.on(WorkflowCentreServer::kExpert, "getTaskProgressNotes",
             [served](Request const& request) { return served->notes(request); });
  service.on(WorkflowCentreServer::kExpert, "getProjectProgressNotes",
             [served](Request const& request) { return served->projectNotes(request); });
  service.on(WorkflowCentreServer::kExpert, "getTimeSheet",
             [served](Request const& request) { return served->timeSheet(request); });
  service.on(WorkflowCentreServer::kExpert, "updateTimeSheet",
             [served](Request const& request) { return served->updateTimeSheet(request); });
  service.on(WorkflowCentreServer::kExpert, "updateTask",
             [served](Request const& request) { return served->updateTask(request); });
  service.on(WorkflowCentreServer::kExpert, "claimAvailableTask",
             [served](Request const& request) { return served->claim(request); });
  service.on(WorkflowCentreServer::kExpert, "getProject",
             [served](Request const& request) { return served->project(request); });
  service.on(WorkflowCentreServer::kExpert, "getResourcesForProject",
             [served](Request const& request) { return served->projectMembers(request); });
  service.on(WorkflowCentreServer::kExpert, "getProjectTemplate",
             [served](Request const& request) { return served->projectTemplate(request); });
  service.on(WorkflowCentreServer::kExpert, "exportProjectTemplate",
             [served](Request const& request) { return served->exportedTemplate(request); });
  service.on(WorkflowCentreServer::kExpert, "doesTemplateExist", &State::templateExists);
  service.on(WorkflowCentreServer::kExpert, "getProjectsPrimaryContact",
             [served](Request const& request) { return served->primaryContact(request); });
  for (char const* function : {"getProjectDescription", "getTaskDescription"})
    service.on(WorkflowCentreServer::kExpert, function, [served](Request const& request) { return served->description(request); });
  service.on(WorkflowCentreServer::kExpert, "createTask",
             [served](Request const& request) { return served->createTask(request); });
  for (char const* function : kNotingFunctions)
    service.on(WorkflowCentreServer::kExpert, function, [served](Request const& request) { return served->noteTasks(request); });
  for (char const* function : kChangingFunctions)
    service.on(WorkflowCentreServer::kExpert, function, [served](Request const& request) { return served->changeTasks(request); });
  service.on(WorkflowCentreServer::kExpert, "getTokenList", [served](Request const&) { return served->tokens(); });
  service.on(WorkflowCentreServer::kExpert, "getActionsToPerform", [served](Request const&) { return served->emptyList("Actions"); });
  service.on(WorkflowCentreServer::kExpert, "getAdminContactOption",
             [served](Request const&) { return served->emptyList("AdminContactOptions"); });
  service.on(WorkflowCentreServer::kExpert, "getAuthorizedIPs", [served](Request const&) { return served->addresses(); });
  service.on(WorkflowCentreServer::kExpert, "getForms", [served](Request const&) { return served->forms(); });
  service.on(WorkflowCentreServer::kExpert, "getFormURL", [served, port = service.port()](Request const& request) {
    return served->formAddress(request, port);
  });
  service.onPath(kFormPath, &DemoWorkflowCentre::FormPage);
  service.on(WorkflowCentreServer::kExpert, "updateAuthorizedIPs",
             [served](Request const& request) { return served->updateAddresses(request); });
  // The projects of the other departments are the centre's own.
  auto const start = [served](Request const& request) {
    std::string const department = request.param("department");
    if (department == kInitiatives && request.param("function") == "addProject")
      return served->startInitiative(request);
    if (department == kDepartment || (department.empty() && request.param("startInUsersDept") == "1"))
      return served->startInDepartment(request);
    return served->centre.handle(request);
  };
  for (char const* function : {"addProject", "addProjects"})
    service.on(WorkflowCentreServer::kExpert, function, start);
  // What the centre's own part answers changes nothing kept: its requests (the program's
  // "rebuildProjectSummaries", say) go with the centre's snapshot and are not carried out again
  // at every start.
  service.on(WorkflowCentreServer::kExpert, "", [served](Request const& request) {
    Answer answer = served->centre.handle(request);
    DemoStateFile::NoteChanged(DemoStateFile::kWorkflowCentre);
    return answer;
  });
}

ServiceServer::Answer DemoWorkflowCentre::FormPage(Request const& request)
{
  auto const escaped = [&request](char const* name) {
    return QString::fromStdString(request.param(name)).toHtmlEscaped().toStdString();
  };
  return Answer::text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Form</title></head>\n"
                      "<body style=\"font-family: sans-serif; margin: 2em\"><h1>" + escaped("formPath") + "</h1>\n"
                      "<p>The form for contact " + escaped("contactID") + " is filled in at the hosted service; the "
                      "demonstration service shows this page in its place.</p></body></html>\n");
}

std::string DemoWorkflowCentre::saveState()
{
  return state->saveState();
}

PrivateStorageServer const& DemoWorkflowCentre::storage() const
{
  return state->storage;
}

void DemoWorkflowCentre::tellResourcesChanged()
{
  state->tell(new GetResourcesMessage());
}

DemoWorkflowCentre::~DemoWorkflowCentre()
{
  // The service goes on answering after the centre: nothing may reach the centre's state then.
  auto const gone = [](Request const&) { return Answer::text("Service busy", "503 Service Unavailable"); };
  for (char const* function : kSummaryFunctions) {
    service.on(WorkflowCentreServer::kExpert, function, gone);
    postOffice.on(function, gone);
  }
  for (char const* function : kOwnFunctions)
    service.on(WorkflowCentreServer::kExpert, function, gone);
  for (char const* function : kNotingFunctions)
    service.on(WorkflowCentreServer::kExpert, function, gone);
  for (char const* function : {"addProject", "addProjects"})
    service.on(WorkflowCentreServer::kExpert, function, gone);
}
