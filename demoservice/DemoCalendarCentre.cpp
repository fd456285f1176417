#include "demoservice/DemoCalendarCentre.h"

#include "demoservice/DemoPostOffice.h"
#include "services/StateText.h"
#include "demoservice/DemoStateFile.h"
#include "demoservice/PrivateStorageServer.h"

#include "calendardata/CalendarEvents.h"
#include "calendardata/CalendarUpdateMessages.h"
#include "calendardata/QuenbyCache.h"
#include "calendardata/WorkflowEvent.h"
#include "officedata/contacts/ContactSummary.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SyncedBundle.h"
#include "services/calendarcentre/CalendarCentreServer.h"
#include "services/ExportText.h"
#include "services/workflowcentre/WorkflowCentreServer.h"
#include "utility/PTime.h"
#include "utility/TempFile.h"
#include "workflowdata/client/TaskBundle.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QDate>
#include <QFile>

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace
{
using Answer = ServiceServer::Answer;
using Request = ServiceServer::Request;

char const* const kTeamOwner = "ann";
// The value of an event that holds its place, as the event's details write it.
char const* const kLocation = "Location";
// The kept store's root of what the events hold besides their rows: one child by event
// identifier, with the event's notes ("Description") and "Participants" as the member sent them.
char const* const kEventDetails = "Event details";
char const* const kDescription = "Description";
// The snapshot's format.
char const* const kCalendarFormat = "demonstration calendar centre 1";
constexpr uint32_t kFirstEventID = 7001;
// The changes of the calendars' groups, each announced to the member.
char const* const kGroupChanges[] = {"createCalendarGroup", "renameCalendarGroup", "addCalendarToGroup",
                                     "moveCalendarToGroup", "removeCalendarFromGroup"};

struct DemoEvent
{
  char const* calendar; // the member's, or ann's "Team"
  char const* name;
  int month;            // 0 this month, 1 the next
  int day;
  int hour;
  float hours;
};

constexpr DemoEvent kEvents[DemoCalendarCentre::kEventCount] = {
  {"Work", "Budget review", 0, 2, 9, 1.5f},      {"Work", "Client call", 0, 4, 14, 1.0f},
  {"Family", "Dentist", 0, 5, 16, 1.0f},         {"Team", "Planning", 0, 7, 10, 2.0f},
  {"Work", "Quarterly report", 0, 9, 11, 3.0f},  {"Family", "Soccer practice", 0, 10, 17, 1.5f},
  {"Team", "Stand-up", 0, 12, 9, 0.5f},          {"Work", "Tax filing", 0, 14, 13, 2.0f},
  {"Family", "Birthday dinner", 0, 15, 19, 2.0f}, {"Team", "Design review", 0, 16, 15, 1.0f},
  {"Work", "Audit prep", 0, 18, 10, 2.0f},       {"Family", "Parents' evening", 0, 19, 18, 1.0f},
  {"Team", "Retrospective", 0, 21, 14, 1.0f},    {"Work", "Payroll", 0, 23, 9, 1.0f},
  {"Family", "Grocery run", 0, 25, 11, 1.0f},    {"Team", "Demo day", 0, 27, 13, 3.0f},
  {"Work", "Month close", 0, 28, 16, 2.0f},      {"Family", "Movie night", 0, 28, 20, 2.0f},
  {"Work", "Kick-off", 1, 1, 9, 1.0f},           {"Team", "Planning", 1, 3, 10, 2.0f},
  {"Family", "Vet visit", 1, 4, 15, 1.0f},       {"Work", "Board meeting", 1, 6, 14, 2.0f},
  {"Team", "Stand-up", 1, 8, 9, 0.5f},           {"Family", "School play", 1, 10, 18, 2.0f},
  {"Work", "Vendor call", 1, 12, 11, 1.0f},      {"Team", "Design review", 1, 14, 15, 1.0f},
  {"Family", "Hiking trip", 1, 17, 8, 6.0f},     {"Work", "Training", 1, 20, 13, 3.0f},
  {"Team", "Retrospective", 1, 22, 14, 1.0f},    {"Work", "Payroll", 1, 24, 9, 1.0f},
};

// YYYYMMDDhhmmss of that day of this month (month 0) or the next, the day kept inside the month.
uint64_t dueOf(DemoEvent const& event)
{
  QDate const first = QDate::currentDate().addMonths(event.month);
  QDate const day(first.year(), first.month(), std::min(event.day, first.daysInMonth()));
  return uint64_t(day.year()) * 10000000000ull + uint64_t(day.month()) * 100000000ull +
         uint64_t(day.day()) * 1000000ull + uint64_t(event.hour) * 10000ull;
}
} // namespace

struct DemoCalendarCentre::State
{
  std::string member;
  DemoPostOffice& postOffice;
  // What the workflow centre answers to a task that is no event: its creation, its loading, its
  // update and a change of its status.
  ServiceServer::Handler otherTasks;
  ServiceServer::Handler otherTask;
  ServiceServer::Handler otherDetails;
  ServiceServer::Handler otherUpdates;
  ServiceServer::Handler otherStatuses;
  PrivateStorageServer storage;
  std::mutex dbLock;
  SmartManager db;
  CalendarCentreServer centre;
  // The events of each calendar (owner~calendar) and the calendar of each event.
  std::map<std::string, xcptref<SyncedBundle>> bundles;
  // The name each calendar's bundle has in the store.
  std::map<std::string, std::string> bundleNames;
  std::map<uint32_t, std::string> calendarOf;
  uint32_t nextEventID = kFirstEventID;
  // The names of the contacts an event's participants are.
  DemoWorkflowCentre::ContactNames contactNames;

  // A sample made afresh, or the state of a snapshot.
  State(ServiceServer& service, DemoPostOffice& office, std::string const& program, std::string const& memberName,
        DemoWorkflowCentre::ContactNames names, StateText* saved)
    : member(memberName), postOffice(office),
      otherTasks(service.handlerFor(WorkflowCentreServer::kExpert, "createTask")),
      otherTask(service.handlerFor(WorkflowCentreServer::kExpert, "getTask")),
      otherDetails(service.handlerFor(WorkflowCentreServer::kExpert, "getTaskDetails")),
      otherUpdates(service.handlerFor(WorkflowCentreServer::kExpert, "updateTask")),
      otherStatuses(service.handlerFor(WorkflowCentreServer::kExpert, "updateTaskStatus")),
      storage("the calendar centre's storage server", program, saved ? saved->text() : std::string()), centre(service),
      contactNames(std::move(names))
  {
    SmartManager::Initialize();
    db.connect(storage.configPath().c_str(), false, nullptr);
    centre.putCalendar(member, "Work", 0x000000, 0xdcebff);
    centre.putCalendar(member, "Family", 0x5a1e00, 0xffe4c8);
    centre.putCalendar(kTeamOwner, "Team", 0xffffff, 0x2e7d32, {member});
    centre.putInGroup(QuenbyCache::kDefaultMyGroup, member, "Work");
    centre.putInGroup(QuenbyCache::kDefaultMyGroup, member, "Family");
    centre.putInGroup(QuenbyCache::kDefaultSharedGroup, kTeamOwner, "Team");
    if (saved)
      restore(*saved);
    else
      putEvents();
  }

  // The calendars' bundles as the kept store holds them, and each event's calendar.
  void restore(StateText& saved)
  {
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction reading(db);
    bundleNames = saved.namedTexts();
    for (auto const& [key, name] : bundleNames) {
      xcptref<SmartObject> const kept = db.getObject(name.c_str());
      if (!kept)
        throw std::invalid_argument("the calendar centre's kept store has no " + name);
      bundles.emplace(key, SyncedBundle::From(kept));
    }
    calendarOf = saved.numberedTexts();
    nextEventID = saved.number();
    saved.finishReading();
  }

  std::string saveState()
  {
    StateText saved = StateText::Writing(kCalendarFormat);
    std::lock_guard<std::mutex> guard(dbLock);
    saved.put(storage.backup());
    saved.put(bundleNames);
    saved.put(calendarOf);
    saved.put(nextEventID);
    return saved.written();
  }

  std::string keyOf(char const* calendar) const
  {
    return (std::string(calendar) == "Team" ? std::string(kTeamOwner) : member) + "~" + calendar;
  }

  // The events of owner~calendar, made when missing (db locked, in a transaction).
  xcptref<SyncedBundle> bundleOf(std::string const& key)
  {
    auto found = bundles.find(key);
    if (found == bundles.end()) {
      xcptref<SmartObject> const bundle(new TaskBundle());
      std::string const name = "Events" + std::to_string(bundles.size());
      db.set(name.c_str(), bundle);
      bundleNames[key] = name;
      found = bundles.emplace(key, SyncedBundle::From(bundle)).first;
    }
    return found->second;
  }

  // A new event of owner~calendar, and its identifier (db locked, in a transaction).
  uint32_t putEvent(std::string const& key, char const* name, PTime const& due, float hours)
  {
    uint32_t const id = nextEventID++;
    xcptref<SyncedBundle> const bundle = bundleOf(key);
    xcptref<SmartObject> const summary =
      modify(bundle)->getBundledChildWithNameNoFail(WorkflowTask::GetTaskID(id).getConst());
    modify(summary)->setValue(TaskSummary::kTaskID, id);
    modify(xcptref<TaskSummary>(summary))->setTaskName(name);
    modify(xcptref<TaskSummary>(summary))->setDueDate(due);
    modify(summary)->setValue(TaskSummary::kEstimatedTimeInHours, hours);
    modify(bundle)->recordRevision(summary);
    calendarOf[id] = key;
    return id;
  }

  // The event's notes and participants as the member sent them (db locked, in a transaction).
  void keepDetails(uint32_t id, std::string const& notes, std::string const& participants)
  {
    xcptref<SmartObject> root = db.getObject(kEventDetails);
    if (!root) {
      root = xcptref<SmartObject>(new SmartObject());
      db.set(kEventDetails, root);
    }
    xcptref<SmartObject> const details = modify(root)->getChildWithNameNoFail(std::to_string(id).c_str(), nullptr);
    modify(details)->setValue(kDescription, notes.c_str());
    modify(details)->setValue(WorkflowEvent::kParticipants, participants.c_str());
  }

  // The event's notes and participants, each participant with the summary of the contact he is
  // and the answer he gave ("waiting" until he gives one), into the task answered for it (db
  // locked, in a transaction).
  void giveDetails(uint32_t id, WorkflowTask& task)
  {
    xcptref<SmartObject> const root = db.getObject(kEventDetails);
    xcptref<SmartObject> const details = root ? root->getChildWithName(std::to_string(id).c_str()) : xcptref<SmartObject>();
    if (!details)
      return;
    task.setDescription(details->getXString(kDescription, "").getConst());
    task.setValue(WorkflowEvent::kParticipants, details->getXString(WorkflowEvent::kParticipants, "").getConst());
    XStringList participants;
    WorkflowEvent::GetParticipants(task, participants);
    xcptref<SmartObject> const summaries(new SmartObject());
    for (uint32_t i = 0; i < participants.getLength(); ++i) {
      std::string const entry = participants.getAtIndex(i);
      std::string const contactID = entry.substr(0, entry.find(':'));
      std::pair<std::string, std::string> const names = contactNames ? contactNames(contactID) : std::pair<std::string, std::string>();
      if (contactID.empty() || (names.first.empty() && names.second.empty()))
        continue;
      xcptref<SmartObject> const summary(new ContactSummary());
      modify(summary)->setValue(ContactSummary::kContactID, contactID.c_str());
      modify(summary)->setValue(ContactSummary::kFirstName, names.first.c_str());
      modify(summary)->setValue(ContactSummary::kLastName, names.second.c_str());
      modify(summaries)->addChild(contactID.c_str(), summary);
    }
    task.addChild(WorkflowEvent::kParticipantSummaries, summaries);
  }

  // The event's place as the member typed it (db locked, in a transaction).
  void placeEvent(uint32_t id, std::string const& key, std::string const& location)
  {
    xcptref<SmartObject> const summary = bundles[key]->getBundledChildWithName(WorkflowTask::GetTaskID(id).getConst());
    if (!location.empty() || !summary->getXString(kLocation, "").isEmpty())
      modify(summary)->setValue(kLocation, location.c_str());
    modify(bundles[key])->recordRevision(summary);
  }

  void putEvents()
  {
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    SmartTransaction making(db);
    for (DemoEvent const& event : kEvents) {
      PTime due;
      due.setDateTime(dueOf(event));
      putEvent(keyOf(event.calendar), event.name, due, event.hours);
    }
  }

  // The calendar that "Events: <calendar>" of the member names, as owner~calendar: his own of that
  // name, else one of that name shared with him; empty when there is none.
  std::string calendarNamed(std::string const& calendar) const
  {
    std::string shared;
    for (std::string const& key : centre.calendars()) {
      size_t const separator = key.find('~');
      std::string const owner = key.substr(0, separator);
      if (key.substr(separator + 1) != calendar)
        continue;
      if (owner == member)
        return key;
      std::vector<std::string> const subscribers = centre.subscribersOf(owner, calendar);
      if (shared.empty() && std::find(subscribers.begin(), subscribers.end(), member) != subscribers.end())
        shared = key;
    }
    return shared;
  }

  // A task created for a calendar's group ("Events: <calendar>") is an event of that calendar,
  // and the member is told to fetch its events again; every other task is the workflow centre's.
  Answer createTask(Request const& request)
  {
    std::string const prefix = CalendarEvents::GetGroupName("").getConst();
    // A task whose export does not name a calendar's group is no event: it goes on unread.
    if (request.body.find(prefix) == std::string::npos)
      return otherTasks(request);
    std::string key;
    std::string name;
    std::string location;
    std::string notes;
    std::string participants;
    PTime due;
    float hours = 0;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction reading(db);
      xcptref<SmartObject> const sent = services::importText(request.body);
      if (sent && sent->isDerivedFrom(WorkflowTask::GetType())) {
        xcptref<WorkflowTask> const task(sent);
        XString const calendar = CalendarEvents::GetCalendarName(task);
        if (!calendar.isEmpty())
          key = calendarNamed(calendar.getConst());
        name = task->getTaskName().getConst();
        location = task->getXString(kLocation, "").getConst();
        notes = task->getDescription().getConst();
        participants = task->getXString(WorkflowEvent::kParticipants, "").getConst();
        due = task->getDueDate();
        hours = float(task->getTimeInHours());
      }
      if (sent)
        modify(sent)->shatter();
    }
    if (key.empty())
      return otherTasks(request);
    std::string announcement;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction making(db);
      uint32_t const id = putEvent(key, name.c_str(), due, hours);
      placeEvent(id, key, location);
      keepDetails(id, notes, participants);
      DemoStateFile::NoteChanged(DemoStateFile::kCalendarCentre);
      announcement = eventsChanged(key);
    }
    tell(announcement);
    return Answer::text("200 OK");
  }

  // The announcement that owner~calendar's events changed, for the member to fetch them again
  // (db locked, in a transaction); none while the service replays its kept requests.
  std::string eventsChanged(std::string const& key)
  {
    if (postOffice.replaying())
      return std::string();
    size_t const separator = key.find('~');
    xcptref<UpdateEventsMessage> const message(new UpdateEventsMessage());
    modify(message)->setValue(UpdateEventsMessage::kCalendar, key.substr(separator + 1).c_str());
    modify(message)->setValue(UpdateEventsMessage::kOwner, key.substr(0, separator).c_str());
    std::string const text = services::exportText(xcptref<SmartObject>(message));
    modify(message)->shatter();
    return text;
  }

  // "createCalendar": made by the centre in the member's "My Calendars"; the member is told to
  // fetch the calendar and the group, as after every change of them.
  Answer createCalendar(Request const& request)
  {
    Answer answer = centre.handler()(request);
    if (answer.body != "200 OK" || postOffice.replaying())
      return answer;
    std::vector<std::string> announcements;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction making(db);
      xcptref<UpdateCalendarMessage> const calendar(new UpdateCalendarMessage());
      modify(calendar)->setCalendar(request.param("name").c_str(), request.param("login").c_str());
      xcptref<UpdateCalGroupMessage> const group(new UpdateCalGroupMessage());
      modify(group)->setValue(UpdateCalGroupMessage::kGroup, QuenbyCache::kDefaultMyGroup);
      for (xcptref<SmartObject> const& message : {xcptref<SmartObject>(calendar), xcptref<SmartObject>(group)}) {
        announcements.push_back(services::exportText(message));
        modify(message)->shatter();
      }
    }
    for (std::string const& announcement : announcements)
      tell(announcement);
    return answer;
  }

  // A group made, renamed, or a calendar added to one, moved between two or removed from one: the
  // member is told to fetch each group it changed (a renamed one under its new name, with the
  // old), as the tree learns of every change of them.
  Answer changeGroup(Request const& request)
  {
    Answer answer = centre.handler()(request);
    if (answer.body != "200 OK" || postOffice.replaying())
      return answer;
    std::string const function = request.param("function");
    std::string const newGroup = request.param("newGroup");
    std::string const oldGroup = request.param("oldGroup");
    std::vector<std::pair<std::string, std::string>> changed;
    if (function == "renameCalendarGroup")
      changed.emplace_back(newGroup, oldGroup);
    if (function == "removeCalendarFromGroup" || function == "moveCalendarToGroup")
      changed.emplace_back(oldGroup, std::string());
    if (function == "createCalendarGroup" || function == "addCalendarToGroup" || function == "moveCalendarToGroup")
      changed.emplace_back(newGroup, std::string());
    std::vector<std::string> announcements;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction making(db);
      for (auto const& [group, oldName] : changed) {
        xcptref<UpdateCalGroupMessage> const message(new UpdateCalGroupMessage());
        modify(message)->setValue(UpdateCalGroupMessage::kGroup, group.c_str());
        if (!oldName.empty())
          modify(message)->setValue(UpdateCalGroupMessage::kOldGroupName, oldName.c_str());
        announcements.push_back(services::exportText(xcptref<SmartObject>(message)));
        modify(message)->shatter();
      }
    }
    for (std::string const& announcement : announcements)
      tell(announcement);
    return answer;
  }

  void tell(std::string const& announcement)
  {
    if (!announcement.empty())
      postOffice.queue(member, announcement);
  }

  // The summary of the event of that identifier and its owner~calendar (db locked, attached);
  // null for a task that is no event.
  xcptref<SmartObject> eventSummary(uint32_t id, std::string& key)
  {
    auto const calendar = calendarOf.find(id);
    if (calendar == calendarOf.end())
      return xcptref<SmartObject>();
    key = calendar->second;
    return bundles[key]->getBundledChildWithName(WorkflowTask::GetTaskID(id).getConst());
  }

  // "getTask" and "getTaskDetails" of an event: the task its summary stands for, assigned to its
  // calendar's group; any other task is the workflow centre's.
  Answer task(Request const& request, ServiceServer::Handler const& others)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("taskID").c_str(), nullptr, 10));
    std::string text;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction making(db);
      std::string key;
      xcptref<SmartObject> const found = eventSummary(id, key);
      if (found) {
        xcptref<TaskSummary> const summary(found);
        xcptref<WorkflowTask> const made(new WorkflowTask());
        {
          xcptref<WorkflowTask>::WriteAccess const write(made);
          write->setTaskName(summary->getTaskName().getConst());
          write->setTimeInHours(summary->getEstimatedTimeInHours());
          write->setDueDate(summary->getDueDate(), WorkflowTask::kDoNotChange);
          write->setStatus(WorkflowTask::kAssigned);
          write->assignToGroup(CalendarEvents::GetGroupName(key.substr(key.find('~') + 1).c_str()).getConst(), nullptr);
          XString const location = summary->getXString(kLocation, "");
          if (!location.isEmpty())
            write->setValue(kLocation, location.getConst());
          giveDetails(id, *write);
        }
        text = services::exportText(xcptref<SmartObject>(made));
        modify(made)->shatter();
      }
    }
    return text.empty() ? others(request) : Answer::text(text);
  }

  // "updateTask" of an event: its name, start, length and place as sent; the member hears of it.
  // Another task is the workflow centre's, asked once this centre's transaction has ended (the
  // workflow centre's transactions are of its own store).
  Answer updateTask(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("id").c_str(), nullptr, 10));
    std::string announcement;
    bool ofAnEvent = false;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction changing(db);
      std::string key;
      xcptref<SmartObject> const summary = eventSummary(id, key);
      if (summary) {
        ofAnEvent = true;
        xcptref<SmartObject> const sent = services::importText(request.body);
        if (!sent || !sent->isDerivedFrom(WorkflowTask::GetType())) {
          if (sent)
            modify(sent)->shatter();
          return Answer::text("400 The update is no task");
        }
        xcptref<WorkflowTask> const task(sent);
        modify(xcptref<TaskSummary>(summary))->setTaskName(task->getTaskName().getConst());
        modify(xcptref<TaskSummary>(summary))->setDueDate(task->getDueDate());
        modify(summary)->setValue(TaskSummary::kEstimatedTimeInHours, float(task->getTimeInHours()));
        std::string const location = task->getXString(kLocation, "").getConst();
        keepDetails(id, task->getDescription().getConst(), task->getXString(WorkflowEvent::kParticipants, "").getConst());
        modify(sent)->shatter();
        placeEvent(id, key, location);
        DemoStateFile::NoteChanged(DemoStateFile::kCalendarCentre);
        announcement = eventsChanged(key);
      }
    }
    if (!ofAnEvent)
      return otherUpdates(request);
    tell(announcement);
    return Answer::text("200 OK");
  }

  // "updateTaskStatus": an event closed (deleted in the calendar) leaves its calendar; the
  // member hears of it. The other tasks of the request are the workflow centre's.
  Answer updateStatus(Request const& request)
  {
    XString closed = WorkflowTask::GetStatusString(WorkflowTask::kClosed);
    std::vector<std::string> announcements;
    bool othersToo = false;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      db.attach();
      SmartTransaction changing(db);
      xcptref<SmartObject> const sent = services::importText(request.body);
      for (SmartIterator it = sent ? sent->getIterToFirstAbstractChild() : SmartIterator(); !it.isNull();) {
        XString name;
        it.next(&name);
        char* end = nullptr;
        uint32_t const id = uint32_t(std::strtoul(name.getConst(), &end, 10));
        std::string key;
        if (end == name.getConst() || *end != 0 || !eventSummary(id, key)) {
          othersToo = othersToo || name.getConst() != std::string(WorkflowTask::kNotes);
          continue;
        }
        if (request.param("status") != closed.getConst())
          continue;
        modify(bundles[key])->deleteBundledChild(WorkflowTask::GetTaskID(id).getConst());
        calendarOf.erase(id);
        DemoStateFile::NoteChanged(DemoStateFile::kCalendarCentre);
        announcements.push_back(eventsChanged(key));
      }
      if (sent)
        modify(sent)->shatter();
    }
    for (std::string const& announcement : announcements)
      tell(announcement);
    return othersToo ? otherStatuses(request) : Answer::text("200 OK");
  }

  Answer events(Request const& request)
  {
    std::string const owner = request.param("owner").empty() ? member : request.param("owner");
    std::lock_guard<std::mutex> guard(dbLock);
    db.attach();
    auto const found = bundles.find(owner + "~" + request.param("calendar"));
    xcptref<SmartObject> const bundle = found == bundles.end() ? xcptref<SmartObject>() : xcptref<SmartObject>(found->second);
    TempFile const file(SyncedBundle::ExportRevisions(bundle, request.param("lastRevision").c_str(),
                                                      request.param("step").c_str(), nullptr));
    QFile exported(QString::fromUtf8(file.getPath()));
    if (!exported.open(QIODevice::ReadOnly))
      return Answer::text("Service busy", "503 Service Unavailable");
    return Answer::text(exported.readAll().toStdString());
  }

  // Moves the task to the day newDate (YYYYMMDD), at its time of day; the member hears of it.
  Answer changeEvent(Request const& request)
  {
    uint32_t const id = uint32_t(std::strtoul(request.param("taskID").c_str(), nullptr, 10));
    uint64_t const day = std::strtoull(request.param("newDate").c_str(), nullptr, 10);
    std::string announcement;
    {
      std::lock_guard<std::mutex> guard(dbLock);
      auto const calendar = calendarOf.find(id);
      if (calendar == calendarOf.end() || day < 19000101 || day > 99991231)
        return Answer::text("400 No such event");
      db.attach();
      SmartTransaction changing(db);
      xcptref<SyncedBundle> const bundle = bundles[calendar->second];
      xcptref<SmartObject> const summary =
        modify(bundle)->getBundledChildWithNameNoFail(WorkflowTask::GetTaskID(id).getConst());
      PTime const due = xcptref<TaskSummary>(summary)->getDueDate();
      uint64_t const timeOfDay = uint64_t(due.getHour()) * 10000ull + uint64_t(due.getMinute()) * 100ull;
      modify(xcptref<TaskSummary>(summary))->setDueDate(day * 1000000ull + timeOfDay);
      modify(bundle)->recordRevision(summary);
      DemoStateFile::NoteChanged(DemoStateFile::kCalendarCentre);
      announcement = eventsChanged(calendar->second);
    }
    tell(announcement);
    return Answer::text("200 OK");
  }
};

DemoCalendarCentre::DemoCalendarCentre(ServiceServer& service, DemoPostOffice& postOffice,
                                       std::string const& storageServer, std::string const& member,
                                       DemoWorkflowCentre::ContactNames contactNames, std::string const& saved)
  : service(service), postOffice(postOffice)
{
  std::optional<StateText> reading;
  if (!saved.empty())
    reading = StateText::Reading(saved, kCalendarFormat);
  state = std::make_unique<State>(service, postOffice, storageServer, member, std::move(contactNames),
                                  reading ? &*reading : nullptr);
  State* const served = state.get();
  service.on(WorkflowCentreServer::kExpert, "createTask",
             [served](Request const& request) { return served->createTask(request); });
  service.on(WorkflowCentreServer::kExpert, "getTask",
             [served](Request const& request) { return served->task(request, served->otherTask); });
  service.on(WorkflowCentreServer::kExpert, "getTaskDetails",
             [served](Request const& request) { return served->task(request, served->otherDetails); });
  service.on(WorkflowCentreServer::kExpert, "updateTask",
             [served](Request const& request) { return served->updateTask(request); });
  service.on(WorkflowCentreServer::kExpert, "updateTaskStatus",
             [served](Request const& request) { return served->updateStatus(request); });
  served->centre.onEvents([served](Request const& request) { return served->events(request); });
  served->centre.answer("changeEvent", [served](Request const& request) { return served->changeEvent(request); });
  service.on(CalendarCentreServer::kExpert, "createCalendar",
             [served](Request const& request) { return served->createCalendar(request); });
  for (char const* function : kGroupChanges)
    service.on(CalendarCentreServer::kExpert, function,
               [served](Request const& request) { return served->changeGroup(request); });
  // The dispatcher asks the lists and the events on its session at the post office.
  for (char const* function : CalendarCentreServer::kDispatched)
    postOffice.on(function, served->centre.handler());
}

std::string DemoCalendarCentre::saveState()
{
  return state->saveState();
}

PrivateStorageServer const& DemoCalendarCentre::storage() const
{
  return state->storage;
}

DemoCalendarCentre::~DemoCalendarCentre()
{
  // The service goes on answering after the centre: the workflow centre takes back the tasks, and
  // nothing reaches the centre's state.
  auto const gone = [](Request const&) { return Answer::text("Service busy", "503 Service Unavailable"); };
  service.on(WorkflowCentreServer::kExpert, "createTask", state->otherTasks);
  service.on(WorkflowCentreServer::kExpert, "getTask", state->otherTask);
  service.on(WorkflowCentreServer::kExpert, "getTaskDetails", state->otherDetails);
  service.on(WorkflowCentreServer::kExpert, "updateTask", state->otherUpdates);
  service.on(WorkflowCentreServer::kExpert, "updateTaskStatus", state->otherStatuses);
  service.on(CalendarCentreServer::kExpert, "", gone);
  service.on(CalendarCentreServer::kExpert, "createCalendar", gone);
  for (char const* function : kGroupChanges)
    service.on(CalendarCentreServer::kExpert, function, gone);
  for (char const* function : CalendarCentreServer::kDispatched)
    postOffice.on(function, gone);
}
