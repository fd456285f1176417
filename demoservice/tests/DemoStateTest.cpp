// The member's work outlives the demonstration service: what he made is there again after a
// restart, from a state file of the member's own; an unreadable state file is put aside and the
// demonstration starts afresh.
#include "demoservice/DemoRequests.h"
#include "demoservice/DemoService.h"
#include "demoservice/DemoStateFile.h"
#include "demoservice/tests/EventTask.h"
#include "demoservice/tests/FreshStateFile.h"
#include "demoservice/tests/LargeDocument.h"
#include "tests/support/PlainConnection.h"
#include "tests/support/SmallDisk.h"

#include <gmock/gmock.h>

#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "calendardata/CalendarEvents.h"
#include "calendardata/WorkflowEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/ContactSpecification.h"
#include "officedata/documents/DigitalItem.h"
#include "session/Message.h"
#include "services/ExportText.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using plainconnection::ask;
using plainconnection::get;
using plainconnection::put;
using plainconnection::urlSafe;

// The fields of an answer "200 OK~~a~~b~~".
std::vector<std::string> fieldsOf(std::string const& answer)
{
  std::vector<std::string> fields;
  for (size_t start = 0; start < answer.size();) {
    size_t const end = std::min(answer.find("~~", start), answer.size());
    fields.push_back(answer.substr(start, end - start));
    start = end + 2;
  }
  return fields;
}

// The member's new session at the post office, as the dispatcher starts it.
std::string signIn()
{
  return get("/cgistub?page=beginSession&function=forceMessagesHere&login=demo&password=demo")
    .substr(std::string("200 OK SessionID=").size());
}

std::string onSession(std::string const& session, char const* function)
{
  return get("/dispatcher?page=session&sessionID=" + session + "&function=" + function + "&expert=PostOffice");
}

// The names of the messages waiting in the member's queue, in order.
std::vector<std::string> waitingFor(std::string const& session)
{
  std::vector<std::string> names;
  xcptref<SmartObject> const queue = services::importText(onSession(session, "retrieveMessages"));
  if (!queue)
    return names;
  XStringList children;
  queue->getChildNames(children);
  for (uint32_t i = 0; i < children.getLength(); ++i)
    names.emplace_back(children.getAtIndex(i));
  modify(queue)->shatter();
  return names;
}

// What the service says of a state file it put aside.
std::string putAsideNotice(std::string const& file)
{
  return "The state file " + file + " could not be read; it is kept as " + file +
         ".unreadable-1 and the demonstration starts afresh.";
}

class DemoStateTest : public testing::Test
{
protected:
  void TearDown() override { plainconnection::close(); }

  void start()
  {
    service = std::make_unique<DemoService>(0, file);
    plainconnection::open(service->port());
    plainconnection::identify(DemoService::kDemoMember, password);
  }

  void restart()
  {
    plainconnection::close();
    service.reset();
    start();
  }

  // Stops the service; the size of its state file with its companions.
  uintmax_t stoppedSize()
  {
    plainconnection::close();
    service.reset();
    return fileSize();
  }

  uintmax_t fileSize() const
  {
    uintmax_t size = 0;
    for (char const* companion : {"", "-wal", "-journal"})
      if (std::filesystem::exists(file + companion))
        size += std::filesystem::file_size(file + companion);
    return size;
  }

  // Whether the state file and its companions come below that size while the service runs idle;
  // the bound is reached by a failure alone.
  bool shrinksBelow(uintmax_t size) const
  {
    auto const bound = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (fileSize() >= size && std::chrono::steady_clock::now() < bound)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return fileSize() < size;
  }

  std::string const file = freshStateFile();
  // The member's password as the requests carry it.
  std::string password = DemoService::MdemoPassword;
  std::unique_ptr<DemoService> service;
};

// A folder, a document, a contact, a project with its task, a moved event, a member signed up and
// a changed password, and the reply that waits in the member's queue.
TEST_F(DemoStateTest, WhatTheMemberMadeIsThereAfterARestart)
{
  start();
  EXPECT_EQ(ask("DigitalFile", "&function=createDigitalFileFolder&contactID=DefaultContact&path=" +
                                 urlSafe("Remote File Vorrelin~Clients~")),
            "200 OK");
  xcptref<DigitalItem> const document(new DigitalItem());
  Buffer bytes;
  bytes.copyFrom("kept across restarts", 20);
  modify(document)->setItemSize(20);
  modify(document)->setItem(bytes, true, 0);
  EXPECT_EQ(put("DigitalFile", "&function=addDigitalItem&contactID=DefaultContact&unlock=1&createFolder=TRUE&path=" +
                                 urlSafe("Remote File Vorrelin~Clients~Kept.txt") + "&login=demo",
                xcptref<SmartObject>(document)),
            "200 OK\nRemote File Vorrelin~Clients~Kept.txt");

  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName("Kira");
  modify(contact)->setLastName("Keller");
  std::string const added = put("ContactCentre", "&function=addContact", xcptref<SmartObject>(contact));
  ASSERT_EQ(added.rfind("200 OK~~", 0), 0u) << added;
  // "200 OK~~<member>~~<identifier>~~<identifier>~~"
  std::string const contactID = fieldsOf(added).at(2);

  xcptref<WorkflowProject> const project(new WorkflowProject());
  modify(project)->setProjectName("Keller estate");
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName("Value the Keller house");
  modify(task)->assignToIndividual("demo", nullptr, nullptr);
  modify(project)->addTask(uint32_t(0), task);
  EXPECT_NE(put("DadavediVurara", "&function=addProject&startInUsersDept=1&department=", xcptref<SmartObject>(project))
              .find("ProjectID: "),
            std::string::npos);
  std::string const events = ask("QuenbyCentre", "&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0");
  EXPECT_EQ(ask("QuenbyCentre", "&function=changeEvent&taskID=7001&newDate=20301115").substr(0, 6), "200 OK");
  std::string const moved = ask("QuenbyCentre", "&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0");
  ASSERT_NE(moved, events);

  // The resource manager's Add a User, on the member's session.
  ServerComm manager(DemoService::kDemoMember, password.c_str(), "none", "Tormix");
  manager.setSessionType(ServerComm::kFlashSession);
  EXPECT_EQ(get("/cgistub?page=flashSession&function=newPortfolio&accountName=jokept&password=s3cret&firstName=Jo"
                "&lastName=Kept&fromVeskGuardian=TRUE&sessionID=" +
                std::string(manager.retrieveAuthenticatedSessionID().getConst())),
            "200 OK");
  EXPECT_EQ(ask("Profiler", "&function=changePassword&memberName=demo&oldPassword=demo&newPassword=n3w"), "200 OK");
  password = "n3w";
  // A request the service keeps, sent with the new password.
  EXPECT_EQ(ask("DadavediVurara", "&function=checkRequests&login=demo&password=n3w").find("password"), std::string::npos);

  restart();
  std::string const listing =
    ask("DigitalFile", "&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=" +
                         urlSafe("Remote File Vorrelin~Clients"));
  EXPECT_NE(listing.find("Kept.txt"), std::string::npos) << listing;
  xcptref<SmartObject> const fetched = services::importText(ask(
    "DigitalFile", "&function=getDigitalItem&contactID=DefaultContact&path=" + urlSafe("Remote File Vorrelin~Clients~Kept.txt")));
  ASSERT_TRUE(fetched && fetched->isDerivedFrom(DigitalItem::GetType()));
  Buffer content;
  EXPECT_TRUE(xcptref<DigitalItem>(fetched)->getItem(content, 0));
  EXPECT_EQ(std::string(content.getConst(), content.getCapacity()), "kept across restarts");
  EXPECT_EQ(fetched->getXString(DigitalItem::kFiler, ""), "demo");
  modify(fetched)->shatter();
  EXPECT_NE(ask("ContactCentre", "&function=getContact&id=" + contactID).find("Keller"), std::string::npos) << contactID;
  EXPECT_NE(ask("DadavediVurara", "&function=getProjectSummaries&department=Estates&prjStatus=Active").find("Keller estate"),
            std::string::npos);
  EXPECT_NE(ask("DadavediVurara", "&function=getAssignedTaskSummaries").find("Value the Keller house"), std::string::npos);
  EXPECT_EQ(ask("QuenbyCentre", "&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0"), moved);
  EXPECT_TRUE(service->hasMember("jokept", "s3cret"));
  EXPECT_TRUE(service->hasMember("demo", "n3w"));
  EXPECT_FALSE(service->hasMember("demo", "demo"));

  // No password is kept in the clear, and the file is the user's alone.
  std::string const kept = TestFolder::readFile(file);
  for (char const* secret : {"s3cret", "n3w"})
    EXPECT_EQ(kept.find(secret), std::string::npos) << secret;
  struct stat status = {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A task created for a calendar's group ("Events: <calendar>") is an event of the member's
// calendar of that name, or of one shared with him; the member is told to fetch that calendar's
// events, and the event is there after a restart. A task for no calendar of his is refused.
TEST_F(DemoStateTest, ANewEventJoinsItsCalendarAndIsThereAfterARestart)
{
  start();
  std::string const session = signIn();
  auto const create = createEvent;
  EXPECT_EQ(create("Lunch with Ann", "Work"), "200 OK");
  EXPECT_EQ(create("Team lunch", "Team"), "200 OK");
  // Nobody's calendar: a task for a group the demonstration does not keep.
  EXPECT_EQ(create("Nowhere to be seen", "Holidays"),
            DemoRequests::RefusalText("tasks for people or groups without work in the demonstration"));
  auto eventsOf = [](char const* calendar, char const* owner) {
    return ask("QuenbyCentre", std::string("&function=getEvents&calendar=") + calendar + "&owner=" + owner +
                                 "&lastRevision=&step=0");
  };
  std::string const work = eventsOf("Work", "demo");
  std::string const team = eventsOf("Team", "ann");
  EXPECT_NE(work.find("Lunch with Ann"), std::string::npos) << work;
  EXPECT_NE(team.find("Team lunch"), std::string::npos);
  EXPECT_EQ(work.find("Team lunch"), std::string::npos);
  for (std::string const& events : {work, team, eventsOf("Family", "demo")})
    EXPECT_EQ(events.find("Nowhere to be seen"), std::string::npos);
  std::string const told = onSession(session, "retrieveMessages");
  size_t announcements = 0;
  for (size_t at = told.find("UpdateEventsMessage"); at != std::string::npos; at = told.find("UpdateEventsMessage", at + 1))
    ++announcements;
  EXPECT_EQ(announcements, 2u) << told;

  restart();
  EXPECT_EQ(eventsOf("Work", "demo"), work);
  EXPECT_EQ(eventsOf("Team", "ann"), team);
}

// A folder's properties hold its times, its size and the member's annotations, which a change
// replaces and a restart keeps.
TEST_F(DemoStateTest, AFoldersPropertiesAndTheAnnotationsChangedThereAreKept)
{
  start();
  std::string const letters = "&path=" + urlSafe("DefaultContact:Remote File Vorrelin~Letters");
  auto const properties = [&letters] {
    xcptref<SmartObject> const answered = services::importText(ask("DigitalFile", "&function=getProperties" + letters));
    std::map<std::string, std::string> found;
    if (!answered)
      return found;
    for (char const* value : {"Created", "Modified", "Size"})
      found[value] = answered->hasChild(value) ? "given" : "missing";
    xcptref<SmartObject> const custom = answered->getChildWithName(DigitalItem::kCustomData);
    for (char const* note : {"Summary", "Author", "Keywords", "Notes"})
      found[note] = custom ? custom->getXString(note, "").getConst() : "";
    modify(answered)->shatter();
    return found;
  };
  std::map<std::string, std::string> const before = properties();
  for (char const* value : {"Created", "Modified", "Size"})
    EXPECT_EQ(before.at(value), "given") << value;
  EXPECT_EQ(before.at("Summary"), "");
  xcptref<SmartObject> const annotations(new SmartObject());
  modify(annotations)->setValue("Summary", "The firm's letters");
  modify(annotations)->setValue("Author", "Demo Member");
  modify(annotations)->setValue("Keywords", "letters");
  modify(annotations)->setValue("Notes", "Kept for the clients.");
  EXPECT_EQ(put("Vevoruv", "&function=updateCustomData&digitalFilePath=" +
                             urlSafe("DefaultContact:Remote File Vorrelin~Letters") + "&revision=0",
                annotations),
            "200 OK");
  std::map<std::string, std::string> const changed = properties();
  EXPECT_EQ(changed.at("Summary"), "The firm's letters");
  EXPECT_EQ(changed.at("Notes"), "Kept for the clients.");
  restart();
  EXPECT_EQ(properties(), changed);
}

// An event's notes and participants are kept as the member sent them, made and changed, and
// answered again, each participant with his contact's summary and waiting for his answer; a
// restart keeps them.
TEST_F(DemoStateTest, AnEventsNotesAndParticipantsAreKeptAndAnsweredAgain)
{
  start();
  xcptref<WorkflowTask> const made(new WorkflowTask());
  PTime due;
  due.setDateTime(20301115, 110000);
  modify(made)->setTaskName("Site visit");
  modify(made)->setDueDate(due, WorkflowTask::kDoNotChange);
  modify(made)->setDescription("Bring the deeds.");
  XStringList invited;
  invited.addLast("1005");
  WorkflowEvent::SetParticipants(*modify(made), invited);
  modify(made)->assignToGroup(CalendarEvents::GetGroupName("Work").getConst(), nullptr);
  ASSERT_EQ(put("DadavediVurara", "&function=createTask&addToType=0", xcptref<SmartObject>(made)), "200 OK");
  std::string const events = ask("QuenbyCentre", "&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0");
  size_t const named = events.find("TaskName Site visit");
  ASSERT_NE(named, std::string::npos) << events;
  size_t const idAt = events.rfind("TaskID ", named);
  ASSERT_NE(idAt, std::string::npos);
  std::string const id = events.substr(idAt + 7, events.find('\n', idAt) - idAt - 7);
  // The notes, the participants and the names of their summaries, as the event window reads them.
  auto const answered = [&id] {
    xcptref<SmartObject> const loaded = services::importText(ask("DadavediVurara", "&function=getTask&taskID=" + id));
    if (!loaded || !loaded->isDerivedFrom(WorkflowTask::GetType()))
      return std::string("(no task)");
    xcptref<WorkflowTask> const task(loaded);
    XStringList participants;
    WorkflowEvent::GetParticipants(*xcptref<WorkflowTask>::ReadAccess(task), participants);
    std::string told = std::string(task->getDescription().getConst()) + " |";
    for (uint32_t i = 0; i < participants.getLength(); ++i) {
      xcptref<ContactSummary> const summary =
        WorkflowEvent::GetParticipantSummaryWithID(*xcptref<WorkflowTask>::ReadAccess(task), participants.getAtIndex(i));
      told += std::string(" ") + participants.getAtIndex(i) + "=" +
              (summary ? std::string(summary->getFirstName().getConst()) + " " + summary->getLastName().getConst() : "?");
    }
    modify(loaded)->shatter();
    return told;
  };
  EXPECT_EQ(answered(), "Bring the deeds. | 1005=Eve Foster");

  xcptref<SmartObject> const loaded = services::importText(ask("DadavediVurara", "&function=getTask&taskID=" + id));
  ASSERT_TRUE(loaded && loaded->isDerivedFrom(WorkflowTask::GetType()));
  xcptref<WorkflowTask> const changed(loaded);
  modify(changed)->setDescription("Bring the deeds and the keys.");
  invited.addLast("1001");
  WorkflowEvent::SetParticipants(*modify(changed), invited);
  ASSERT_EQ(put("DadavediVurara", "&function=updateTask&id=" + id, xcptref<SmartObject>(changed)), "200 OK");
  std::string const kept = "Bring the deeds and the keys. | 1005=Eve Foster 1001=Ann Archer";
  EXPECT_EQ(answered(), kept);
  restart();
  EXPECT_EQ(answered(), kept);
}

// The messages waiting for the member wait again after a restart; those his messenger took do
// not come again, nor does the welcome.
TEST_F(DemoStateTest, MessagesWaitingForTheMemberWaitAgainAfterARestart)
{
  start();
  std::string session = signIn();
  onSession(session, "checkRequests");
  std::vector<std::string> const waiting = waitingFor(session);
  ASSERT_EQ(waiting.size(), 3u);
  restart();
  session = signIn();
  std::vector<std::string> const kept = waitingFor(session);
  ASSERT_EQ(kept.size(), 4u) << "and the buddy update of the new start";
  get("/cgistub?page=session&function=deleteMessages&sessionID=" + session + "&lastRetrieved=" + kept.back());
  onSession(session, "checkRequests");
  restart();
  session = signIn();
  EXPECT_EQ(waitingFor(session).size(), 1u) << "the buddy update of the new start alone";
}

// A state file of the fifth version kept the messages waiting for the member as one export of his
// queue: they wait again after the start that brings it to this version, and after the next one.
TEST_F(DemoStateTest, TheWaitingMessagesOfAFifthVersionsStateFileWaitAgain)
{
  start();
  stoppedSize();
  // The member's queue, as the post office exported it.
  xcptref<SmartObject> const queue(new SmartObject());
  modify(queue)->setName("demo");
  for (char const* subject : {"FirstKept", "SecondKept"}) {
    xcptref<Message> const message(new Message());
    modify(message)->setMessageType(Message::kStandardMessage);
    modify(message)->setSender("ann");
    modify(message)->setRecipient("demo");
    modify(message)->setSubject(subject);
    modify(queue)->addChild(subject, xcptref<SmartObject>(message));
  }
  std::string const exported = services::exportText(queue);
  modify(queue)->shatter();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE waiting; UPDATE meta SET value = '5' WHERE key = 'version'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    // Its texts went in as the state file writes them, as blobs.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO vals (name, text) VALUES (CAST('waiting messages' AS BLOB), ?)", -1,
                                 &insert, nullptr),
              SQLITE_OK);
    sqlite3_bind_blob(insert, 1, exported.data(), int(exported.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
  for (int run = 0; run < 2; ++run) {
    start();
    EXPECT_EQ(service->stateNotice(), "") << run;
    std::string const waiting = onSession(signIn(), "retrieveMessages");
    EXPECT_NE(waiting.find("FirstKept"), std::string::npos) << run;
    EXPECT_LT(waiting.find("FirstKept"), waiting.find("SecondKept")) << run;
    stoppedSize();
  }
}

// A message put to the member himself under a key, as the program's outbox puts its refreshes.
std::string putToTheMember(std::string const& subject, std::string const& key)
{
  xcptref<Message> const message(new Message());
  modify(message)->setMessageType(Message::kStandardMessage);
  modify(message)->setSender("demo");
  modify(message)->setRecipient("demo");
  modify(message)->setSubject(subject.c_str());
  std::string const body = services::exportText(xcptref<SmartObject>(message));
  modify(message)->shatter();
  ServerComm::IdempotencyKey const keyed(key.c_str());
  XString address = ServerComm::GetRemoteURLprefix();
  address << "/postOffice?page=flashSession&function=putMessage&login=demo&password=" << DemoService::MdemoPassword.c_str()
          << "&to=demo";
  XString answer;
  ServerComm::PutContent(address, body.data(), body.size(), answer, false);
  return answer.getConst();
}

// The requests of a program session that leaves the demonstration untouched, as the program sends
// them: the messenger signs in, looks at the buddy requests, sets the member's status, the
// program's refreshes are put to the member himself through the outbox (each keyed), the
// projects panel has the summaries rebuilt, the messenger takes the messages, and the member leaves.
void untouchedSession(int number)
{
  std::string const session = signIn();
  onSession(session, "checkRequests");
  std::string const status = "/serverComm?page=flashSession&function=updateBuddyStatus&expert=PostOffice&login=demo&password=" +
                             DemoService::MdemoPassword;
  ASSERT_EQ(get(status + "&Status=4&Description=Back%20at%20one"), "200 OK");
  for (int refresh = 0; refresh < 28; ++refresh)
    ASSERT_EQ(putToTheMember("Refresh " + std::to_string(refresh),
                             "session " + std::to_string(number) + " refresh " + std::to_string(refresh)),
              "200 OK");
  // The projects panel has the centre rebuild its summaries.
  xcptref<SmartObject> const projects(new SmartObject());
  modify(projects)->addChild("3", xcptref<SmartObject>(new SmartObject()));
  ASSERT_EQ(put("DadavediVurara", "&function=rebuildProjectSummaries", projects), "200 OK");
  std::vector<std::string> const waiting = waitingFor(session);
  ASSERT_FALSE(waiting.empty());
  get("/cgistub?page=session&function=deleteMessages&sessionID=" + session + "&lastRetrieved=" + waiting.back());
}

// A mail of a kind the post office does not take (a refresh of a part the demonstration does not
// hold, which the program puts to the member at every start) is refused and not kept: runs that
// send it keep no more requests than runs that do not.
TEST_F(DemoStateTest, ARefusedMailIsNotKeptRunAfterRun)
{
  auto keptRequests = [this] {
    size_t count = 0;
    DemoStateFile(file).forEachRequest([&count](DemoStateFile::Request const&) { ++count; });
    return count;
  };
  auto putUnknownKind = [](std::string const& key) {
    xcptref<Message> const message(new Message());
    modify(message)->setSender("demo");
    modify(message)->setRecipient("demo");
    std::string body = services::exportText(xcptref<SmartObject>(message));
    modify(message)->shatter();
    // The same message, of a class the post office does not know.
    size_t const named = body.find("Message");
    EXPECT_NE(named, std::string::npos) << body;
    body.replace(named, std::strlen("Message"), "UpdatePerformanceMetaTreeMessage");
    ServerComm::IdempotencyKey const keyed(key.c_str());
    XString address = ServerComm::GetRemoteURLprefix();
    address << "/postOffice?page=flashSession&function=putMessage&login=demo&password="
            << DemoService::MdemoPassword.c_str() << "&to=demo";
    XString answer;
    ServerComm::PutContent(address, body.data(), body.size(), answer, false);
    return std::string(answer.getConst());
  };
  for (int run = 0; run < 3; ++run) {
    start();
    EXPECT_EQ(putUnknownKind("run " + std::to_string(run)).rfind("400", 0), 0u);
    stoppedSize();
    EXPECT_EQ(keptRequests(), 0u) << run;
  }
}

// Sessions that leave the demonstration untouched leave the state file as it was after the first
// of them (the keyed answers of a session live through the next one, so its size from the second
// on): the post office is kept whole at the stop, its requests are not kept again, and what the member
// did there (Ann's welcome, lee's request accepted, his status) is there after each restart. A
// file of an earlier service, whose post-office requests were kept for good, is brought to this.
TEST_F(DemoStateTest, UntouchedSessionsLeaveTheStateFileAsItWas)
{
  auto keptRequests = [this] {
    size_t count = 0;
    DemoStateFile(file).forEachRequest([&count](DemoStateFile::Request const&) { ++count; });
    return count;
  };
  start();
  std::string session = signIn();
  get("/postOffice?page=session&sessionID=" + session + "&function=answerBuddyRequest&expert=PostOffice&from=lee&accept=1");
  untouchedSession(0);
  stoppedSize();
  size_t const requests = keptRequests();
  EXPECT_LE(requests, 1u) << "the last request alone keeps its number";
  uintmax_t size = 0;
  for (int number = 1; number <= 20; ++number) {
    start();
    untouchedSession(number);
    if (number == 1)
      size = stoppedSize();
    else
      EXPECT_EQ(stoppedSize(), size) << number;
    EXPECT_EQ(keptRequests(), requests) << number;
  }
  auto theMembersWorkIsThere = [this] {
    start();
    std::string const again = signIn();
    EXPECT_EQ(onSession(again, "checkRequests"), "0") << "lee's request was answered";
    std::vector<std::string> const waiting = waitingFor(again);
    EXPECT_EQ(waiting.size(), 1u) << "the buddy update of the new start alone: the welcome came once";
    std::string const board = get("/serverComm?page=session&sessionID=" + again +
                                  "&function=retrieveBuddyUpdate&expert=PostOffice&asOfDate=0");
    EXPECT_NE(board.find("Buddy lee"), std::string::npos) << board;
    EXPECT_NE(board.find("Back at one"), std::string::npos) << board;
    get("/cgistub?page=session&function=deleteMessages&sessionID=" + again + "&lastRetrieved=" + waiting.back());
  };
  theMembersWorkIsThere();
  // An earlier service kept the post office's requests without their part, and no snapshot.
  plainconnection::close();
  service.reset();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM snapshots WHERE CAST(part AS TEXT) = 'post office'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  {
    DemoStateFile earlier(file);
    for (char const* target : {"/dispatcher?page=session&function=checkRequests&expert=PostOffice",
                               "/postOffice?page=session&function=answerBuddyRequest&expert=PostOffice&from=lee&accept=1",
                               "/serverComm?page=flashSession&function=updateBuddyStatus&expert=PostOffice&login=demo"
                               "&password=&Status=4&Description=Back%20at%20one"})
      earlier.addRequest(DemoStateFile::Request{0, std::string(), 0, "GET", target, std::string(), std::string(), std::string()});
  }
  theMembersWorkIsThere();
  plainconnection::close();
  service.reset();
  DemoStateFile const upgraded(file);
  std::vector<DemoStateFile::Request> kept;
  upgraded.forEachRequest([&kept](DemoStateFile::Request const& request) { kept.push_back(request); });
  for (DemoStateFile::Request const& request : kept) {
    std::optional<DemoStateFile::Snapshot> const snapshot = upgraded.snapshot(request.part);
    EXPECT_TRUE(snapshot && request.id <= snapshot->through) << "carried out again: " << request.target;
  }
}

// The state file as the first version of the service kept it, which kept the digital files alone
// whole (the last request, a contact's, stays beside the contact centre's snapshot).
void asTheFirstVersionKeptIt(std::string const& file)
{
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "ALTER TABLE members ADD COLUMN email TEXT NOT NULL DEFAULT '';"
                         "INSERT INTO vals (name, text) SELECT part, text FROM snapshots WHERE CAST(part AS TEXT) = 'digital files';"
                         "DROP TABLE snapshots; DELETE FROM requests WHERE CAST(part AS TEXT) = 'digital files';"
                         "ALTER TABLE requests DROP COLUMN part; ALTER TABLE requests DROP COLUMN chunk;"
                         "DROP TABLE chunks; DROP TABLE keys; DROP TABLE waiting; UPDATE meta SET value = '1' WHERE key = 'version';"
                         "DELETE FROM meta WHERE key = 'made'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
    << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A state file of the first version, which kept the digital files whole beside the other requests,
// is brought to this one: its folders, documents and contacts are there, and nothing is put aside.
TEST_F(DemoStateTest, AStateFileOfTheFirstVersionKeepsItsWork)
{
  start();
  EXPECT_EQ(ask("DigitalFile", "&function=createDigitalFileFolder&contactID=DefaultContact&path=" +
                                 urlSafe("Remote File Vorrelin~Earlier~")),
            "200 OK");
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName("Ida");
  modify(contact)->setLastName("Earlier");
  ASSERT_EQ(put("ContactCentre", "&function=addContact", xcptref<SmartObject>(contact)).rfind("200 OK~~", 0), 0u);
  plainconnection::close();
  service.reset();
  asTheFirstVersionKeptIt(file);

  start();
  EXPECT_EQ(service->stateNotice(), "");
  EXPECT_NE(ask("DigitalFile", "&function=getDigitalFileSubFolders&contactID=DefaultContact&path=" +
                                 urlSafe("Remote File Vorrelin"))
              .find("Earlier"),
            std::string::npos);
  EXPECT_NE(ask("ContactCentre", "&function=searchContacts&query=Earlier").find("Ida"), std::string::npos);
}

// An earlier version of the service run once on this version's state file puts it aside as
// unreadable and starts afresh: the next start of this version serves that fresh file, but says in
// one line which file holds the member's work and how to bring it back, which brings it back.
TEST_F(DemoStateTest, ALaterVersionsStateFilePutAsideByAnEarlierVersionIsToldAndComesBack)
{
  start();
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName("Ida");
  modify(contact)->setLastName("Later");
  ASSERT_EQ(put("ContactCentre", "&function=addContact", xcptref<SmartObject>(contact)).rfind("200 OK~~", 0), 0u);
  plainconnection::close();
  service.reset();
  // The earlier version could not read it: put aside, and a fresh file of its own in its place.
  std::string const aside = file + ".unreadable-1";
  std::filesystem::rename(file, aside);
  start();
  plainconnection::close();
  service.reset();
  asTheFirstVersionKeptIt(file);

  // Said at every start while the file served holds none of the member's work.
  for (int run = 0; run < 2; ++run) {
    start();
    std::string const notice = service->stateNotice();
    EXPECT_EQ(notice.rfind("The state file " + aside + " holds the member's work of a later version", 0), 0u)
      << run << ": " << notice;
    EXPECT_NE(notice.find("move " + aside + " to " + file + " and remove " + DemoService::PasswordFile(file)),
              std::string::npos)
      << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(ask("ContactCentre", "&function=searchContacts&query=Later").find("Ida"), std::string::npos);
    plainconnection::close();
    service.reset();
  }
  std::filesystem::rename(aside, file);
  std::filesystem::remove(DemoService::PasswordFile(file));
  start();
  EXPECT_EQ(service->stateNotice(), "");
  EXPECT_NE(ask("ContactCentre", "&function=searchContacts&query=Later").find("Ida"), std::string::npos);
}

// Once the file served holds work of the member's own, moving the other in its place would lose it:
// the notice is no longer said.
TEST_F(DemoStateTest, TheNoticeOfALaterVersionsFileEndsOnceTheFileServedHoldsTheMembersWork)
{
  start();
  plainconnection::close();
  service.reset();
  std::string const aside = file + ".unreadable-1";
  std::filesystem::rename(file, aside);
  start();
  plainconnection::close();
  service.reset();
  asTheFirstVersionKeptIt(file);
  start();
  EXPECT_NE(service->stateNotice(), "");
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName("Ida");
  modify(contact)->setLastName("Meanwhile");
  ASSERT_EQ(put("ContactCentre", "&function=addContact", xcptref<SmartObject>(contact)).rfind("200 OK~~", 0), 0u);
  plainconnection::close();
  service.reset();
  start();
  EXPECT_EQ(service->stateNotice(), "");
}

// The versions of the state file that the service before this version (its version 5) read, as
// its own or brought to its own; it put any other aside as unreadable and started afresh. It read
// chunks of the forms 0 and 1 alone, and knew nothing of the workflow centre's time sheets.
std::set<std::string> const kVersionsTheEarlierServiceRead = {"1", "2", "3", "4", "5"};

// A file of this version, which holds a chunk in the form that version did not know, is one that
// the earlier version puts aside rather than serving the packed bytes as the chunk.
TEST_F(DemoStateTest, TheEarlierVersionPutsAsideAFileWithAChunkOfTheProgramsOwnForm)
{
  start();
  ASSERT_EQ(largedocument::file(nullptr, 1), "200 OK");
  plainconnection::close();
  service.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  auto const single = [db](char const* query) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, query, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::string value;
    if (sqlite3_step(statement) == SQLITE_ROW)
      value = reinterpret_cast<char const*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
  };
  EXPECT_EQ(single("SELECT MAX(packed) FROM chunks"), "2");
  // The earlier version's own check.
  std::string const version = single("SELECT value FROM meta WHERE key = 'version'");
  sqlite3_close(db);
  EXPECT_EQ(kVersionsTheEarlierServiceRead.count(version), 0u) << version;
  EXPECT_EQ(version, std::to_string(DemoStateFile::kVersion));
}

// A member's task for the workflow centre, in an estate's project: the list of his tasks names it once.
std::string createTask(char const* name)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName(name);
  modify(task)->assignToIndividual("demo", nullptr, nullptr);
  return put("DadavediVurara", "&function=createTask&addToType=1&projectID=1201", xcptref<SmartObject>(task));
}

std::string assignedTasks()
{
  return ask("DadavediVurara", "&function=getAssignedTaskSummaries&lastRevision=&step=0");
}

size_t countOf(std::string const& text, std::string const& part)
{
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// A kept part that cannot be read leaves every part's sample, the parts read before it among them:
// the state is put aside as an unreadable file is, and the demonstration starts afresh.
TEST_F(DemoStateTest, KeptPartsThatCannotBeReadLeaveTheSample)
{
  // The parts' snapshots as a stop writes them, each to be spoilt in turn.
  start();
  ASSERT_EQ(ask("DigitalFile", "&function=createDigitalFileFolder&contactID=DefaultContact&path=" +
                                 urlSafe("Remote File Vorrelin~Spoilt~")),
            "200 OK");
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName("Sam");
  modify(contact)->setLastName("Spoilt");
  ASSERT_EQ(put("ContactCentre", "&function=addContact", xcptref<SmartObject>(contact)).rfind("200 OK~~", 0), 0u);
  ASSERT_EQ(createTask("Spoilt task"), "200 OK");
  auto workEvents = [] { return ask("QuenbyCentre", "&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0"); };
  std::string const sampleEvents = workEvents();
  ASSERT_EQ(ask("QuenbyCentre", "&function=changeEvent&taskID=7001&newDate=20301115").substr(0, 6), "200 OK");
  plainconnection::close();
  service.reset();
  char const* const kinds[] = {DemoStateFile::kContactCentre, DemoStateFile::kWorkflowCentre,
                               DemoStateFile::kCalendarCentre, DemoStateFile::kDigitalFiles};
  std::map<std::string, std::string> made;
  {
    DemoStateFile const kept(file);
    for (char const* kind : kinds)
      made[kind] = kept.snapshot(kind).value().text;
  }
  // Its store no store.
  auto storeless = [](std::string text) {
    size_t const store = text.find("SQLite format 3");
    text[store] = 'X';
    return text;
  };
  auto spoilt = [&made](char const* kind) {
    std::string const& whole = made[kind];
    return std::vector<std::string>{"x", whole.substr(0, whole.size() / 2), whole + "more"};
  };
  struct Part
  {
    char const* part;
    std::vector<std::string> damaged;
  };
  std::vector<Part> parts = {
    {DemoStateFile::kDigitalFiles, {"12:cut", "1:x", "30:123456789012345678901234567890"}},
    {DemoStateFile::kContactCentre, spoilt(DemoStateFile::kContactCentre)},
    {DemoStateFile::kWorkflowCentre, spoilt(DemoStateFile::kWorkflowCentre)},
    {DemoStateFile::kCalendarCentre, spoilt(DemoStateFile::kCalendarCentre)},
  };
  parts[2].damaged.push_back(storeless(made[DemoStateFile::kWorkflowCentre]));
  parts[3].damaged.push_back(storeless(made[DemoStateFile::kCalendarCentre]));
  for (Part const& part : parts) {
    for (std::string const& damaged : part.damaged) {
      std::string const which = std::string(part.part) + ", " + std::to_string(damaged.size()) + " bytes";
      std::filesystem::remove_all(std::filesystem::path(file).parent_path());
      {
        DemoStateFile kept(file);
        kept.putMember(DemoStateFile::Member{"jokept", DemoStateFile::HashPassword("s3cret"), false, "", ""});
        for (char const* kind : kinds)
          kept.putSnapshot(kind, kind == std::string(part.part) ? damaged : made[kind]);
      }
      start();
      EXPECT_EQ(service->stateNotice(), putAsideNotice(file)) << which;
      EXPECT_FALSE(service->hasMember("jokept", "s3cret")) << which;
      std::string const files = ask("DigitalFile", "&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=" +
                                                     urlSafe("Remote File Vorrelin"));
      EXPECT_NE(files.find("Price list.pdf"), std::string::npos) << which;
      EXPECT_EQ(files.find("Spoilt"), std::string::npos) << which;
      EXPECT_NE(ask("ContactCentre", "&function=searchContacts&query=Archer").find("Ann"), std::string::npos) << which;
      EXPECT_EQ(ask("ContactCentre", "&function=searchContacts&query=Spoilt").find("Sam"), std::string::npos) << which;
      std::string const tasks = assignedTasks();
      EXPECT_NE(tasks.find("Inventory the estate's assets"), std::string::npos) << which;
      EXPECT_EQ(tasks.find("Spoilt task"), std::string::npos) << which;
      EXPECT_EQ(workEvents(), sampleEvents) << which;
      plainconnection::close();
      service.reset();
    }
  }
}

// The centres of tasks, events and contacts keep their whole state at a stop: the next start
// carries out none of their requests again. Requests kept before they did (a file of an earlier
// service) learn their parts as they are carried out, once.
TEST_F(DemoStateTest, TheCentresAreKeptWholeAndTheirRequestsOnce)
{
  // How many of the centres' requests the next start would carry out again.
  auto stopAndTheirRequests = [this] {
    plainconnection::close();
    service.reset();
    DemoStateFile const kept(file);
    std::vector<DemoStateFile::Request> requests;
    kept.forEachRequest([&requests](DemoStateFile::Request const& request) { requests.push_back(request); });
    size_t again = 0;
    for (DemoStateFile::Request const& request : requests) {
      std::optional<DemoStateFile::Snapshot> const snapshot = kept.snapshot(request.part);
      for (char const* centre : {"DadavediVurara", "QuenbyCentre", "ContactCentre"})
        if (request.target.find(centre) != std::string::npos && (!snapshot || request.id > snapshot->through))
          ++again;
    }
    return again;
  };
  auto spoil = [this](char const* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
  start();
  ASSERT_EQ(createTask("Whole task"), "200 OK");
  ASSERT_EQ(ask("QuenbyCentre", "&function=changeEvent&taskID=7001&newDate=20301115").substr(0, 6), "200 OK");
  EXPECT_EQ(stopAndTheirRequests(), 0u);
  spoil("DELETE FROM snapshots WHERE CAST(part AS TEXT) != 'digital files'");
  start();
  EXPECT_EQ(countOf(assignedTasks(), "Whole task"), 0u);
  ASSERT_EQ(createTask("Earlier task"), "200 OK");
  xcptref<Contact> const contact(new Contact());
  modify(contact)->setFirstName("Ulla");
  modify(contact)->setLastName("Earlier");
  ASSERT_EQ(put("ContactCentre", "&function=addContact", xcptref<SmartObject>(contact)).rfind("200 OK~~", 0), 0u);
  auto contactsNamed = [] { return countOf(ask("ContactCentre", "&function=searchContacts&query=Earlier"), "Ulla"); };
  size_t const oneContact = contactsNamed();
  ASSERT_GT(oneContact, 0u);
  // The file as an earlier service, killed now, leaves it: every request kept, none tagged with
  // the centres, no snapshot of theirs.
  std::string const older = file + ".older";
  spoil(("VACUUM INTO '" + older + "'").c_str());
  stopAndTheirRequests();
  for (char const* companion : {"-wal", "-shm"})
    std::filesystem::remove(file + companion);
  std::filesystem::rename(older, file);
  spoil("DELETE FROM snapshots WHERE CAST(part AS TEXT) != 'digital files';"
        "UPDATE requests SET part = '' WHERE CAST(part AS TEXT) != 'digital files'");
  std::string events;
  for (int run = 0; run < 3; ++run) {
    start();
    EXPECT_EQ(countOf(assignedTasks(), "Earlier task"), 1u) << run;
    EXPECT_EQ(contactsNamed(), oneContact) << run;
    std::string const now = ask("QuenbyCentre", "&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0");
    EXPECT_TRUE(run == 0 || now == events) << run;
    events = now;
    // A change of this run: the centre's snapshot is written again at the stop.
    ASSERT_EQ(createTask(("Task of run " + std::to_string(run)).c_str()), "200 OK");
    EXPECT_EQ(stopAndTheirRequests(), 0u) << run;
  }
  start();
  for (int run = 0; run < 3; ++run)
    EXPECT_EQ(countOf(assignedTasks(), "Task of run " + std::to_string(run)), 1u) << run;
}

// A message put again under its key in the run after the one that answered it is answered from
// the key and waits once.
TEST_F(DemoStateTest, AKeyedMessagePutAgainInTheNextRunWaitsOnce)
{
  start();
  ASSERT_EQ(putToTheMember("Refreshed", "a refresh asked again"), "200 OK");
  restart();
  ASSERT_EQ(putToTheMember("Refreshed", "a refresh asked again"), "200 OK");
  std::string const session = signIn();
  EXPECT_EQ(countOf(onSession(session, "retrieveMessages"), "Refreshed"), 1u);
}

// An operation of the contact centre on the contact that a client's identifier names.
std::string onClient(char const* operationName, std::string const& client, std::string const& text = std::string())
{
  xcptref<ContactSpecification> const wanted(new ContactSpecification());
  modify(wanted)->setUseIndex(Contact::kClientID);
  modify(wanted)->setContactID(client.c_str());
  xcptref<ContactOperation> const operation(new ContactOperation());
  modify(operation)->setName(operationName);
  modify(operation)->setContactSpecification(wanted);
  if (!text.empty())
    modify(operation)->setArgument(0, text.c_str());
  return put("ContactCentre", "&function=handleOperation", xcptref<SmartObject>(operation));
}

// The last name of the contact that the client's identifier names; empty when none.
std::string lastNameOf(std::string const& client)
{
  xcptref<SmartObject> const found = services::importText(onClient(Operation::kOpenGeneralTab, client));
  if (!found)
    return std::string();
  std::string const name = found->getXString(Contact::kLastName, "").getConst();
  modify(found)->shatter();
  return name;
}

// A practice database's client imported again is the same contact, found by its identifier as it
// is now: after the import, a change of the identifier, a deletion and a restart.
TEST_F(DemoStateTest, AClientIsFoundByItsIdentifierAsItIsNow)
{
  start();
  ASSERT_EQ(onClient(Operation::kImportData, "P1", "FirstName,LastName,ClientID\nIda,First,P1"), "200 OK");
  ASSERT_EQ(lastNameOf("P1"), "First");
  ASSERT_EQ(onClient(Operation::kImportData, "P1", "LastName\nSecond"), "200 OK");
  EXPECT_EQ(countOf(ask("ContactCentre", "&function=searchContacts&query=First%20Name&search=Ida"), "Second"), 1u);
  // The contact's identifier changed by the member.
  xcptref<SmartObject> const contact = services::importText(onClient(Operation::kOpenGeneralTab, "P1"));
  ASSERT_TRUE(contact);
  Buffer name;
  contact->getName(name);
  std::string const id = name.getConst();
  modify(contact)->setValue(Contact::kClientID, "P2");
  ASSERT_EQ(put("ContactCentre", "&function=changeContact", contact).rfind("200 OK", 0), 0u);
  struct Step
  {
    char const* what;
    std::function<void()> step;
    char const* p1;
    char const* p2;
  };
  Step const steps[] = {
    {"changed", [] {}, "", "Second"},
    {"restarted", [this] { restart(); }, "", "Second"},
    {"deleted", [&id] { ask("ContactCentre", "&function=deleteContact&id=" + id); }, "", ""},
    {"restarted again", [this] { restart(); }, "", ""},
  };
  for (Step const& each : steps) {
    each.step();
    EXPECT_EQ(lastNameOf("P1"), each.p1) << each.what;
    EXPECT_EQ(lastNameOf("P2"), each.p2) << each.what;
  }
}

// A repeat of a change that the service answered without carrying it out again goes with the
// change: a restart does not carry it out on its own.
TEST_F(DemoStateTest, ARepeatedKeyedTaskIsMadeOnce)
{
  start();
  for (int repeat = 0; repeat < 2; ++repeat) {
    ServerComm::IdempotencyKey const keyed("the same task");
    ASSERT_EQ(createTask("Keyed task"), "200 OK");
  }
  EXPECT_EQ(countOf(assignedTasks(), "Keyed task"), 1u);
  for (int run = 0; run < 2; ++run) {
    restart();
    EXPECT_EQ(countOf(assignedTasks(), "Keyed task"), 1u) << run;
  }
}

// A repeat of a keyed change after a restart gets the first answer from the key, and is not kept
// as a change of its own that a later start would carry out.
TEST_F(DemoStateTest, AKeyedRepeatAfterARestartIsAnsweredFromTheKeyAndKeptOnce)
{
  auto askKeyed = [] {
    ServerComm::IdempotencyKey const keyed("a task asked again after a restart");
    return createTask("Task asked again");
  };
  start();
  ASSERT_EQ(askKeyed(), "200 OK");
  restart();
  ASSERT_EQ(askKeyed(), "200 OK");
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(countOf(assignedTasks(), "Task asked again"), 1u) << run;
    restart();
  }
}

// A large document is kept once in the state file, also over restarts with later changes of the
// digital files, which are kept whole at each stop; its chunks read back as they were sent.
TEST_F(DemoStateTest, ALargeDocumentIsKeptOnceAndTheFileDoesNotGrowWithoutNewWork)
{
  start();
  ASSERT_EQ(largedocument::file(), "200 OK");
  uintmax_t const first = stoppedSize();
  EXPECT_LT(first, uintmax_t(largedocument::kChunks) * largedocument::kChunkSize * 3 / 2);
  for (int run = 0; run < 3; ++run) {
    start();
    // A change of the digital files: they are kept whole again at the stop.
    ASSERT_EQ(ask("DigitalFile", "&function=createDigitalFileFolder&contactID=DefaultContact&path=" +
                                   urlSafe("Remote File Vorrelin~Run " + std::to_string(run) + "~")),
              "200 OK");
    EXPECT_LE(stoppedSize(), first + first / 10) << run;
  }
  start();
  EXPECT_TRUE(largedocument::readsBack());
}

// A document's chunks, as the program uploads them, are kept as the bytes their base64 text
// encodes: the state file grows by about the document's size, and the chunks read back as they
// were sent. Deleted for good, the document's room is given back while the service is idle.
TEST_F(DemoStateTest, ADocumentIsKeptAsItsBytesAndItsRoomGivenBackOnceDeleted)
{
  start();
  uintmax_t const before = stoppedSize();
  start();
  ASSERT_EQ(largedocument::file(), "200 OK");
  uintmax_t const bytes = uintmax_t(largedocument::kChunks) * largedocument::kChunkSize;
  uintmax_t const after = stoppedSize();
  EXPECT_LT(after, before + bytes + bytes / 10) << after - before << " for " << bytes;
  start();
  EXPECT_TRUE(largedocument::readsBack());
  ASSERT_EQ(ask("DigitalFile", "&function=deleteDigitalObject&contactID=DefaultContact&path=" +
                                 plainconnection::urlSafe(largedocument::kPath)).substr(0, 6),
            "200 OK");
  EXPECT_TRUE(shrinksBelow(before + bytes / 20)) << fileSize() - before << " left of " << bytes;
  uintmax_t const deleted = stoppedSize();
  EXPECT_LT(deleted, before + bytes / 20) << deleted - before << " left of " << bytes;
}

// A stop right after a deletion leaves the giving back of its room to the next start, which
// gives it back while the service is idle.
TEST_F(DemoStateTest, TheRoomOfADocumentDeletedJustBeforeAStopIsGivenBackAfterTheNextStart)
{
  start();
  uintmax_t const before = stoppedSize();
  start();
  ASSERT_EQ(largedocument::file(), "200 OK");
  ASSERT_EQ(ask("DigitalFile", "&function=deleteDigitalObject&contactID=DefaultContact&path=" +
                                 plainconnection::urlSafe(largedocument::kPath)).substr(0, 6),
            "200 OK");
  uintmax_t const bytes = uintmax_t(largedocument::kChunks) * largedocument::kChunkSize;
  stoppedSize();
  start();
  EXPECT_TRUE(shrinksBelow(before + bytes / 20)) << fileSize() - before << " left of " << bytes;
  EXPECT_LT(stoppedSize(), before + bytes / 20);
}

// Reading a document keeps nothing: ten reads of each of its chunks, every request keyed as the
// program's are, leave the state file as it was.
TEST_F(DemoStateTest, ADocumentReadAgainAndAgainLeavesTheStateFileAsItWas)
{
  start();
  ASSERT_EQ(largedocument::file(), "200 OK");
  uintmax_t const filed = stoppedSize();
  start();
  for (int read = 0; read < 10; ++read) {
    ServerComm::IdempotencyKey const keyed(("read " + std::to_string(read)).c_str());
    ASSERT_TRUE(largedocument::readsBack()) << read;
  }
  EXPECT_LT(stoppedSize(), filed + largedocument::kChunkSize);
}

// Once a change cannot be kept (the state file's writes fail from some point on; here beyond a
// file size limit), no later change is answered as done: each task answered "200 OK" is there
// after a restart, and the ones that came after the failure were refused.
TEST_F(DemoStateTest, OnceAChangeCannotBeKeptNoChangeIsAnsweredAsDone)
{
  start();
  std::vector<std::string> answered;
  int refused = 0;
  {
    // Room in the write-ahead log for a few changes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = rlim_t(std::filesystem::file_size(file + "-wal") + (64u << 10));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    for (int n = 10; n < 60; ++n) {
      std::string const name = "Task " + std::to_string(n);
      ServerComm::IdempotencyKey const keyed(name.c_str());
      if (createTask(name.c_str()) == "200 OK")
        answered.push_back(name);
      else
        ++refused;
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, SIG_DFL);
  }
  EXPECT_FALSE(service->cannotGoOn().empty());
  EXPECT_GT(answered.size(), 0u);
  EXPECT_GT(refused, 1);
  restart();
  std::string const tasks = assignedTasks();
  for (std::string const& name : answered)
    EXPECT_EQ(countOf(tasks, name), 1u) << name;
}

// A keyed contact asked for while the service stops (its parts kept whole, here held up by storage
// servers that do not answer yet) is either kept with its answer or not carried out: asked again
// under its key at the next start, it is there once.
TEST_F(DemoStateTest, AKeyedChangeAskedForWhileTheServiceStopsIsDoneOnce)
{
  auto addKeyed = [](char const* name) {
    ServerComm::IdempotencyKey const keyed(name);
    xcptref<Contact> const contact(new Contact());
    modify(contact)->setFirstName(name);
    modify(contact)->setLastName("Atthestop");
    return put("ContactCentre", "&function=addContact", xcptref<SmartObject>(contact));
  };
  start();
  // The calendar and contact centres changed in this run: they are kept whole at the stop, the
  // calendar centre first.
  ASSERT_EQ(addKeyed("Before").rfind("200 OK~~", 0), 0u);
  xcptref<WorkflowTask> const task(new WorkflowTask());
  PTime due;
  due.setDateTime(20301115, 110000);
  modify(task)->setTaskName("Lunch at the stop");
  modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
  modify(task)->assignToGroup(CalendarEvents::GetGroupName("Work").getConst(), nullptr);
  ASSERT_EQ(put("DadavediVurara", "&function=createTask&addToType=0", xcptref<SmartObject>(task)), "200 OK");
  std::vector<pid_t> servers;
  for (auto const& thread : std::filesystem::directory_iterator("/proc/self/task")) {
    std::istringstream children(TestFolder::readFile(thread.path().string() + "/children"));
    for (pid_t child; children >> child;)
      if (TestFolder::readFile("/proc/" + std::to_string(child) + "/comm") == "Marlobase2\n")
        servers.push_back(child);
  }
  ASSERT_EQ(servers.size(), 3u);
  for (pid_t server : servers)
    ASSERT_EQ(kill(server, SIGSTOP), 0);
  std::thread stopping([this] { service->end(); });
  try {
    addKeyed("During");
  } catch (XException const&) {
    // The service no longer listened.
  }
  for (pid_t server : servers)
    kill(server, SIGCONT);
  stopping.join();
  restart();
  for (char const* name : {"Before", "During"})
    EXPECT_EQ(addKeyed(name).rfind("200 OK~~", 0), 0u) << name;
  std::string const found = ask("ContactCentre", "&function=searchContacts&query=Atthestop");
  for (char const* name : {"Before", "During"})
    EXPECT_EQ(countOf(found, name), 1u) << name << "\n" << found;
}

// A damaged, cut-short or other version's state file is said so in one line and kept aside; the
// demonstration starts afresh.
TEST_F(DemoStateTest, AnUnreadableStateFileIsPutAsideAndTheDemonstrationStartsAfresh)
{
  struct Bad
  {
    char const* name;
    std::function<void(std::string const&)> spoil;
  };
  Bad const cases[] = {
    {"not a database", [](std::string const& path) { TestFolder::writeFile(path, std::string(4096, 'x')); }},
    {"cut short",
     [](std::string const& path) {
       std::string const whole = TestFolder::readFile(path);
       TestFolder::writeFile(path, whole.substr(0, whole.size() / 3));
     }},
    {"damaged",
     [](std::string const& path) {
       std::string whole = TestFolder::readFile(path);
       for (size_t at = 100; at < whole.size(); at += 7)
         whole[at] = char(whole[at] ^ 0x5a);
       TestFolder::writeFile(path, whole);
     }},
    {"another version",
     [](std::string const& path) {
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
       std::string const later = "UPDATE meta SET value = '" + std::to_string(DemoStateFile::kVersion + 1) + "' WHERE key = 'version'";
       EXPECT_EQ(sqlite3_exec(db, later.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
       sqlite3_close(db);
     }},
  };
  for (Bad const& bad : cases) {
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    DemoStateFile(file).putMember(DemoStateFile::Member{"jokept", DemoStateFile::HashPassword("s3cret"), false, "", ""});
    bad.spoil(file);
    start();
    EXPECT_EQ(service->stateNotice(), putAsideNotice(file)) << bad.name;
    EXPECT_TRUE(TestFolder::exists(file + ".unreadable-1")) << bad.name;
    EXPECT_FALSE(service->hasMember("jokept", "s3cret")) << bad.name;
    EXPECT_TRUE(service->hasMember("demo", "demo")) << bad.name;
    plainconnection::close();
    service.reset();
    EXPECT_TRUE(DemoStateFile(file).setAside().empty()) << bad.name << ": the new file is read";
  }
}

} // namespace

// The value of the field of an export's object, the last one before the anchor.
std::string fieldBefore(std::string const& text, std::string const& anchor, std::string const& field)
{
  size_t const anchored = text.find(anchor);
  size_t const at = anchored == std::string::npos ? anchored : text.rfind(field + " ", anchored);
  if (at == std::string::npos)
    return std::string();
  size_t const value = at + field.size() + 1;
  return text.substr(value, text.find('\n', value) - value);
}

std::string projectList()
{
  return ask("DadavediVurara", "&function=getProjectSummaries&department=Estates&prjStatus=Active&lastRevision=&step=0");
}

// A task the member made himself, as a quick task of a project of its own or into an estate's
// project, and then closed: the project's details read it Closed and count its hours as done, and
// the projects' list gives the same percentage; so again after a restart.
TEST_F(DemoStateTest, ATaskTheMemberMadeAndClosedIsClosedInItsProjectAndCountsInItsCompletion)
{
  start();
  auto make = [](char const* name, float hours, char const* into) {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(name);
    modify(task)->setTimeInHours(hours);
    modify(task)->assignToIndividual("demo", nullptr, nullptr);
    return put("DadavediVurara", std::string("&function=createTask&") + into, xcptref<SmartObject>(task));
  };
  ASSERT_EQ(make("Call the Harper executor", 2.0f, "addToType=0"), "200 OK");
  ASSERT_EQ(make("Ask Ann for the will", 1.0f, "addToType=1&projectID=1201"), "200 OK");
  std::string const quickID = fieldBefore(assignedTasks(), "TaskName Call the Harper executor", "TaskID");
  std::string const ownID = fieldBefore(assignedTasks(), "TaskName Ask Ann for the will", "TaskID");
  std::string const quickProject = fieldBefore(projectList(), "ProjectName Call the Harper executor", "ProjectID");
  ASSERT_FALSE(quickID.empty());
  ASSERT_FALSE(ownID.empty());
  ASSERT_FALSE(quickProject.empty());

  xcptref<SmartObject> const closing(new SmartObject());
  xcptref<ProgressNote> const note(new ProgressNote());
  modify(note)->setComments("Done");
  modify(closing)->addChild(WorkflowTask::kNotes, xcptref<SmartObject>(note));
  for (std::string const& id : {quickID, ownID})
    modify(closing)->addChild(WorkflowTask::GetTaskID(uint32_t(std::stoul(id))).getConst(),
                              xcptref<SmartObject>(new SmartObject()));
  ASSERT_EQ(put("DadavediVurara", "&function=closeTasks", closing).substr(0, 6), "200 OK");

  // The task's status in the project's details, and the project's percentage there and in the list.
  auto statusIn = [](std::string const& project, char const* task) {
    xcptref<SmartObject> const imported = services::importText(ask("DadavediVurara", "&function=getProject&id=" + project));
    if (!imported || !imported->isDerivedFrom(WorkflowProject::GetType()))
      return std::string("(no project)");
    std::string found = "(not among its tasks)";
    xcptref<SmartObject> const tasks = imported->getChildWithName(WorkflowProject::kTasks);
    for (SmartIterator it = tasks ? tasks->getIterToFirstAbstractChild() : SmartIterator(); !it.isNull();) {
      xcptref<WorkflowTask> const each(it.next(nullptr));
      if (each->getTaskName() == task)
        found = WorkflowTask::GetStatusString(WorkflowTask::Status(each->getStatus())).getConst();
    }
    found += " " + std::to_string(int(xcptref<WorkflowProject>(imported)->getPercentComplete()));
    modify(imported)->shatter();
    return found;
  };
  auto listed = [](std::string const& project) {
    std::string const percent = fieldBefore(projectList(), "ProjectID " + project + "\n", "PercentComplete");
    return percent.empty() ? std::string("(not listed)") : std::to_string(int(std::stof(percent)));
  };
  // Harper estate: the member's 1 hour among the sample's open ones.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run ? "after a restart" : "at once");
    EXPECT_EQ(statusIn(quickProject, "Call the Harper executor"), "Closed 100");
    EXPECT_EQ(listed(quickProject), "100");
    EXPECT_EQ(statusIn("1201", "Ask Ann for the will"), "Closed " + listed("1201"));
    EXPECT_NE(listed("1201"), "0");
    if (!run)
      restart();
  }
}

namespace
{
// The minutes spent of each note with these comments anywhere in the answer's tree (as
// "<minutes>" for one, "<minutes> <minutes>" for two), or why there is none.
std::string timeOfNote(std::string const& answer, char const* comments)
{
  xcptref<SmartObject> const tree = services::importText(answer);
  if (!tree)
    return "(no object: " + answer.substr(0, 60) + ")";
  std::string found;
  std::function<void(xcptref<SmartObject> const&)> const look = [&](xcptref<SmartObject> const& node) {
    if (node->isDerivedFrom(ProgressNote::GetType()) && xcptref<ProgressNote>(node)->getComments() == comments)
      found += (found.empty() ? "" : " ") + std::to_string(int(xcptref<ProgressNote>(node)->getTimeSpent()));
    for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const child = it.next(nullptr))
        look(child);
  };
  look(tree);
  modify(tree)->shatter();
  return found.empty() ? "(no note \"" + std::string(comments) + "\")" : found;
}
} // namespace

// The note and time the member sends with a task he closes reach every answer that shows them:
// the task's details, its project's details and progress notes, his time sheet of the day; ann's
// sample note is in its task's details too. A sheet he sends back takes the day's place. So again
// after a restart.
TEST_F(DemoStateTest, AClosedTasksNoteAndTimeAreInItsDetailsItsProjectAndTheDaysTimeSheet)
{
  start();
  xcptref<SmartObject> const closing(new SmartObject());
  xcptref<ProgressNote> const note(new ProgressNote());
  modify(note)->setAction(ProgressNote::kTaskClosed);
  modify(note)->setComments("Deed reviewed");
  modify(note)->setTimeSpent(150.0);
  modify(note)->setAddedBy("demo");
  modify(note)->setDate(PTime());
  modify(closing)->addChild(WorkflowTask::kNotes, xcptref<SmartObject>(note));
  modify(closing)->addChild(WorkflowTask::GetTaskID(604).getConst(), xcptref<SmartObject>(new SmartObject()));
  ASSERT_EQ(put("DadavediVurara", "&function=closeTasks", closing).substr(0, 6), "200 OK");
  std::string const today = std::to_string(PTime().getDate());
  char const* const sample = "Ann: the court wants the original will with the petition; it is in the safe.";

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run ? "after a restart" : "at once");
    EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getTask&taskID=604"), "Deed reviewed"), "150");
    EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getTaskDetails&taskID=604"), "Deed reviewed"), "150");
    EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getTask&taskID=602"), sample), "0");
    EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getProject&id=1202"), "Deed reviewed"), "150");
    EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getProjectProgressNotes&projectID=1202&taskID=604"),
                         "Deed reviewed"),
              "150");
    EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getTaskProgressNotes&taskID=604"), "Deed reviewed"), "150");
    EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getTimeSheet&date=" + today), "Deed reviewed"), "150");
    if (!run)
      restart();
  }

  // The member deletes the entry from his sheet: the sheet he sends is the day's.
  xcptref<SmartObject> const emptied(new SmartObject());
  modify(emptied)->setName(today.c_str());
  ASSERT_EQ(put("DadavediVurara", "&function=updateTimeSheet&date=" + today + "&clientDate=1", emptied).substr(0, 6),
            "200 OK");
  restart();
  EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getTimeSheet&date=" + today), "Deed reviewed"),
            "(no note \"Deed reviewed\")");
  EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getTask&taskID=604"), "Deed reviewed"), "150");
}

// A note the member adds in a task's details goes with the task's update: it is kept with the task
// once, however often the task is sent, beside ann's, and its time is in the day's sheet; so again
// after a restart.
TEST_F(DemoStateTest, ANoteAddedInATasksDetailsIsKeptOnceWithTheTask)
{
  start();
  xcptref<SmartObject> const task = services::importText(ask("DadavediVurara", "&function=getTask&taskID=602"));
  ASSERT_TRUE(task && task->isDerivedFrom(WorkflowTask::GetType()));
  xcptref<ProgressNote> const note(new ProgressNote());
  modify(note)->setComments("Will fetched from the safe");
  modify(note)->setTimeSpent(45.0);
  modify(note)->setDate(PTime());
  modify(xcptref<WorkflowTask>(task))->addNote(xcptref<SmartObject>(note));
  std::string const sentTask = services::exportText(task);
  modify(task)->shatter();
  for (int sent = 0; sent < 2; ++sent)
    ASSERT_EQ(plainconnection::putBody("DadavediVurara", "&function=updateTask&id=000000602&clientDate=1", sentTask)
                .substr(0, 6),
              "200 OK");
  std::string const today = std::to_string(PTime().getDate());
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run ? "after a restart" : "at once");
    std::string const details = ask("DadavediVurara", "&function=getTask&taskID=602");
    EXPECT_EQ(timeOfNote(details, "Will fetched from the safe"), "45");
    EXPECT_EQ(timeOfNote(details, "Ann: the court wants the original will with the petition; it is in the safe."), "0");
    EXPECT_EQ(timeOfNote(ask("DadavediVurara", "&function=getTimeSheet&date=" + today), "Will fetched from the safe"),
              "45");
    if (!run)
      restart();
  }
}

// A write that the disk has no room for says so, whatever SQLite did with its transaction (a
// statement refused, or the commit), and leaves none open: once room is back the next is kept.
TEST(DemoStateFileOnAFullDisk, AWriteWithoutRoomGivesTheFullDiskAsItsReason)
{
  for (size_t const bytes : {size_t(2 * 1024), size_t(256 * 1024), size_t(4 * 1024 * 1024)}) {
    SmallDisk disk;
    if (!disk.mounted())
      GTEST_SKIP() << disk.why();
    DemoStateFile state(disk.path() + "/service-state.db");
    state.putSnapshot(DemoStateFile::kContactCentre, "small");
    disk.fill();
    try {
      state.putSnapshot(DemoStateFile::kContactCentre, std::string(bytes, 'x'));
      ADD_FAILURE() << bytes << " bytes were kept on a full disk";
    } catch (std::runtime_error const& failure) {
      EXPECT_THAT(failure.what(), testing::HasSubstr("disk is full")) << bytes;
    }
    disk.giveRoomBack();
    EXPECT_NO_THROW(state.putSnapshot(DemoStateFile::kContactCentre, "after")) << bytes;
    EXPECT_EQ(state.snapshot(DemoStateFile::kContactCentre)->text, "after") << bytes;
  }
}
