// The table of every function the program sends (DemoRequests) against the program's code, and
// what the demonstration service does with each, through the client's own HTTP code.
#include "demoservice/DemoRequests.h"
#include "demoservice/DemoService.h"
#include "demoservice/DemoWorkflowCentre.h"
#include "demoservice/tests/EventTask.h"
#include "demoservice/tests/FreshStateFile.h"
#include "tests/support/PlainConnection.h"
#include "tests/support/ProgramSources.h"

#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/Buffer.h"
#include "utility/PTime.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using plainconnection::ask;
using plainconnection::put;
using plainconnection::putBody;
using plainconnection::urlSafe;

// The program's sources (not the service's, nor tests, benchmarks or fuzzers): path and text.
std::vector<std::pair<QString, QString>> programSources()
{
  static QRegularExpression const notProgram(
    QStringLiteral("(^|/)(tests|gltests|printertests|testsupport)/|^(fuzz|bench|build[^/]*|demoservice|services)/|^\\."));
  return programsources::read(QStringLiteral(VESK_SOURCE_DIR), notProgram);
}

// The functions that send the function named by an argument; each literal argument of theirs that
// reads as a function's name is one.
std::set<QString> const kSendingHelpers = {
  "objectsFor",       "updateContact",          "retrieveSyncBlock", "synchronizeBundle",  "synchronize",
  "sendRequest",      "GetPostOfficeFunctionURL", "CallPostOfficeFunction", "openPostOfficePage",
  "OpenPostOfficePage", "vevoruvNamedQuery",    "groupToOfficeWide", "changePadlocksOnProjects",
  "queueOperation",   "queueEntriesOnly",       "queueTaskOperation", "setFunctionName",   "createFunctionURL",
  "CreateFunctionURL", "callServerFunction", "fetchBundle"};

// The files that put a function's name given them after "function=" in an address; the constants
// they put there are read too.
std::set<QString> const kAddressBuilders = {
  "officedata/contacts/ContactCentreAPI.cpp", "network/ServerActivity.cpp",    "network/ServerComm.cpp",
  "session/VeskserverComm.cpp",               "session/DispatcherSession.cpp", "messengerdata/SendObjectsMessage.cpp",
  "messengerdata/PostOfficeBox.cpp",          "messengerdata/Inbox.cpp",       "calendar/requests/CalendarGroupMessage.cpp",
  "composerdata/VevoruvAPI.cpp",              "workflowdata/client/ResourceCentreAPI.cpp",
  "workflowdata/client/DadavediVuraraDirect.cpp"};

using programsources::argumentsFrom;

QRegularExpression const kFunctionName(QStringLiteral("\"([a-z][A-Za-z0-9]*|COM_GET_PAGE)\""));

void addNamesIn(QString const& text, std::map<QString, QString>& names, QString const& path)
{
  for (auto match = kFunctionName.globalMatch(text); match.hasNext();)
    names.emplace(match.next().captured(1), path);
}

struct Scan
{
  // Each function's name with a file that sends it.
  std::map<QString, QString> functions;
  // What the scan cannot follow: a helper or a builder it does not know.
  std::vector<std::string> unknown;
};

Scan scanProgram()
{
  Scan scan;
  auto const sources = programSources();
  static QRegularExpression const inAddress(QStringLiteral("function=([A-Za-z_][A-Za-z0-9_]*)"));
  static QRegularExpression const helperCall(QStringLiteral("\\b(\\w+)\\s*\\("));
  static QRegularExpression const named(QStringLiteral("[fF]unction\\w*\\s*(=|\\(|\\{)\\s*\"([a-z][A-Za-z0-9]*)\""));
  static QRegularExpression const takesFunction(QStringLiteral("\\b(\\w+)\\s*\\([^;{}()]*\\bchar const\\* function\\b"));
  static QRegularExpression const givenAfter(QStringLiteral("function=\"\\s*\\)?\\s*;?[^;]*?<<\\s*\\(?(k\\w+)"));
  std::set<QString> constants;
  for (auto const& [path, text] : sources) {
    for (auto match = inAddress.globalMatch(text); match.hasNext();)
      scan.functions.emplace(match.next().captured(1), path);
    for (auto match = named.globalMatch(text); match.hasNext();)
      scan.functions.emplace(match.next().captured(2), path);
    for (auto match = helperCall.globalMatch(text); match.hasNext();) {
      QRegularExpressionMatch const call = match.next();
      if (kSendingHelpers.count(call.captured(1)))
        addNamesIn(argumentsFrom(text, call.capturedEnd()), scan.functions, path);
    }
    for (auto match = takesFunction.globalMatch(text); match.hasNext();) {
      QString const helper = match.next().captured(1);
      if (!kSendingHelpers.count(helper))
        scan.unknown.push_back((path + ": " + helper + " takes a function's name").toStdString());
    }
    if (path.endsWith(QLatin1String(".cpp")) && text.contains(QLatin1String("function=\""))) {
      if (!kAddressBuilders.count(path))
        scan.unknown.push_back((path + " puts a function's name after \"function=\"").toStdString());
      for (auto match = givenAfter.globalMatch(text); match.hasNext();)
        constants.insert(match.next().captured(1));
    }
  }
  // The constants put after "function=": their texts, wherever they are defined.
  for (QString const& constant : constants) {
    QRegularExpression const definition(QStringLiteral("\\b%1\\b(\\[\\])?\\s*=\\s*(\\{[^;]*\\}|\"[^\"]*\")").arg(constant));
    bool found = false;
    for (auto const& [path, text] : sources) {
      for (auto match = definition.globalMatch(text); match.hasNext();) {
        addNamesIn(match.next().captured(2), scan.functions, path);
        found = true;
      }
    }
    if (!found)
      scan.unknown.push_back((constant + " is put after \"function=\" and defined nowhere").toStdString());
  }
  return scan;
}

} // namespace

// Every function the program's code sends is in the table, and every function of the table is one
// the program sends; the scan follows every way the code names one.
TEST(DemoRequestsTable, NamesEveryFunctionTheProgramSendsAndNoOther)
{
  Scan const scan = scanProgram();
  ASSERT_GT(scan.functions.size(), 150u) << VESK_SOURCE_DIR;
  EXPECT_EQ(scan.unknown, std::vector<std::string>{});
  for (auto const& [function, path] : scan.functions)
    EXPECT_NE(DemoRequests::Find(function.toStdString()), nullptr)
      << function.toStdString() << " (" << path.toStdString() << ") is not in demoservice/DemoRequests.cpp";
  std::set<std::string> seen;
  for (DemoRequests::Entry const& entry : DemoRequests::All()) {
    EXPECT_TRUE(seen.insert(entry.function).second) << entry.function << " twice";
    EXPECT_TRUE(scan.functions.count(QString::fromUtf8(entry.function))) << entry.function << " is sent by no code";
    EXPECT_TRUE(entry.treatment != DemoRequests::Treatment::Refused || *entry.note) << entry.function;
  }
}

class DemoRequestsService : public testing::Test
{
protected:
  void SetUp() override { start(); }
  void TearDown() override { plainconnection::close(); }

  void start()
  {
    service = std::make_unique<DemoService>(0, file);
    plainconnection::open(service->port());
    plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
  }

  void restart()
  {
    plainconnection::close();
    service.reset();
    start();
  }

  std::string const file = freshStateFile();
  std::unique_ptr<DemoService> service;
};

// A change as the program sends it, and what the request that shows it must then answer.
struct KeptChange
{
  char const* what;
  // Sends the change; its answer.
  std::function<std::string()> change;
  std::string answered;
  // Reads it back: the answer must hold each of the texts.
  std::function<std::string()> readBack;
  std::vector<std::string> shown;
};

char const* kFiles()
{
  return "DigitalFile";
}

char const kDocument[] = "Remote File Vorrelin~Clients~Price list.txt";

std::string fileDocument()
{
  xcptref<DigitalItem> const document(new DigitalItem());
  Buffer bytes;
  bytes.copyFrom("prices", 6);
  modify(document)->setItemSize(6);
  modify(document)->setItem(bytes, true, 0);
  return put(kFiles(), std::string("&function=addDigitalItem&contactID=DefaultContact&unlock=1&createFolder=TRUE&path=") +
                         urlSafe(kDocument) + "&login=demo",
             xcptref<SmartObject>(document));
}

// The Properties box's custom data of a document: its summary and author.
std::string saveProperties()
{
  xcptref<SmartObject> const data(new SmartObject());
  modify(data)->setName(DigitalItem::kCustomData);
  modify(data)->setValue("Summary", "Prices of the year");
  modify(data)->setValue("Author", "Kim Kerr");
  return put("Vevoruv", "&function=updateCustomData&revision=0&digitalFilePath=" + urlSafe(std::string("DefaultContact:") + kDocument),
             data);
}

// A project started in the member's department with a description; its identifier.
std::string startProject()
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  modify(project)->setProjectName("Kerr lease");
  modify(project)->setDescription("Renew the Kerr lease before spring.");
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName("Draft the Kerr lease");
  modify(task)->assignToIndividual("demo", nullptr, nullptr);
  modify(project)->addTask(uint32_t(0), task);
  std::string const answer =
    put("DadavediVurara", "&function=addProject&startInUsersDept=1&department=", xcptref<SmartObject>(project));
  size_t const at = answer.find("ProjectID: ");
  return at == std::string::npos ? answer : answer.substr(at + 11, answer.find_first_of(" \n", at + 11) - at - 11);
}

// "Inspect the Kerr flat" for a member of the firm, where given.
std::string taskFor(char const* assignee, char const* where)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName("Inspect the Kerr flat");
  modify(task)->assignToIndividual(assignee, nullptr, nullptr);
  return put("DadavediVurara", std::string("&function=createTask") + where, xcptref<SmartObject>(task));
}

// A function the table refuses is refused in words before any part sees it; one it does not
// answer is "404 Not Found".
TEST_F(DemoRequestsService, RefusesWhatItDoesNotKeepAndAnswersNotFoundWhatItDoesNotAnswer)
{
  for (DemoRequests::Entry const& entry : DemoRequests::All()) {
    if (entry.treatment == DemoRequests::Treatment::Refused)
      EXPECT_EQ(ask(entry.expert, std::string("&function=") + entry.function), DemoRequests::RefusalText(entry.note))
        << entry.function;
    if (entry.treatment == DemoRequests::Treatment::Unanswered) {
      std::string const answer = ask(entry.expert, std::string("&function=") + entry.function);
      EXPECT_NE(answer.find("404 Not Found"), std::string::npos) << entry.function << ": " << answer;
    }
  }
}

// Each change is read back by the request that shows it, and again after a restart; one the
// demonstration cannot carry out is refused in words.
TEST_F(DemoRequestsService, EachChangeIsReadBackAndAgainAfterARestartOrRefused)
{
  ASSERT_EQ(fileDocument().rfind("200 OK", 0), 0u);
  std::string projectID;
  std::vector<KeptChange> const changes = {
    {"a document's custom data", saveProperties, "200 OK",
     [] { return ask(kFiles(), "&function=getProperties&path=" + urlSafe(std::string("DefaultContact:") + kDocument)); },
     {"Prices of the year", "Kim Kerr", "CustomDataRevision"}},
    {"a new calendar",
     [] { return ask("QuenbyCentre", "&function=createCalendar&name=Holidays&fontColor=00000000&backColor=00fff7e5"); },
     "200 OK", [] { return ask("QuenbyCentre", "&function=getCalendarGroup&name=" + urlSafe("My Calendars")); },
     {"Holidays", "Work", "Family"}},
    {"an event of the new calendar", [] { return createEvent("Beach week", "Holidays"); }, "200 OK",
     [] { return ask("QuenbyCentre", "&function=getEvents&calendar=Holidays&owner=demo&lastRevision=&step=0"); },
     {"Beach week"}},
    {"a project's description", [&projectID] { return projectID = startProject(), std::string("200 OK"); }, "200 OK",
     [&projectID] { return ask("DadavediVurara", "&function=getProjectDescription&taskID=0&projectID=" + projectID); },
     {"Renew the Kerr lease before spring."}},
    {"a task for a colleague in a project", [] { return taskFor("bob", "&addToType=1&projectID=1201"); }, "200 OK",
     [] { return ask("DadavediVurara", "&function=getProject&id=1201"); }, {"Inspect the Kerr flat"}},
    {"the colleague's inbox", [] { return std::string("200 OK"); }, "200 OK",
     [] { return ask("DadavediVurara", "&function=getAssignedTaskSummaries&assignee=bob&lastRevision=&step=0"); },
     {"TaskName Inspect the Kerr flat", "ProjectName Harper estate", "AssignedTo bob"}},
    {"a task for a colleague in a project of its own", [] { return taskFor("lee", "&addToType=0"); }, "200 OK",
     [] {
       return ask("DadavediVurara", "&function=getProjectSummaries&department=Estates&prjStatus=Active&lastRevision=&step=0");
     },
     {"ProjectName Inspect the Kerr flat"}},
    {"the other colleague's inbox", [] { return std::string("200 OK"); }, "200 OK",
     [] { return ask("DadavediVurara", "&function=getAssignedTaskSummaries&assignee=lee&lastRevision=&step=0"); },
     {"TaskName Inspect the Kerr flat", "ProjectName Inspect the Kerr flat", "AssignedTo lee"}},
    {"a task for someone the demonstration holds no work of", [] { return taskFor("kim", "&addToType=1&projectID=1201"); },
     DemoRequests::RefusalText("tasks for people or groups without work in the demonstration"),
     [] { return ask("DadavediVurara", "&function=getProject&id=1201"); }, {"Harper"}},
  };
  for (KeptChange const& each : changes)
    EXPECT_EQ(each.change(), each.answered) << each.what;
  for (int run = 0; run < 2; ++run) {
    for (KeptChange const& each : changes) {
      std::string const shown = each.readBack();
      for (std::string const& text : each.shown)
        EXPECT_NE(shown.find(text), std::string::npos) << each.what << (run ? " after a restart" : "") << ": " << shown;
    }
    restart();
  }
}

namespace
{
xcptref<WorkflowTask> taskOf(std::string const& answer)
{
  xcptref<SmartObject> const loaded = services::importText(answer);
  return loaded && loaded->isDerivedFrom(WorkflowTask::GetType()) ? xcptref<WorkflowTask>(loaded) : nullptr;
}

xcptref<WorkflowTask> askTask(char const* function, uint32_t id)
{
  return taskOf(ask("DadavediVurara", std::string("&function=") + function + "&taskID=" + std::to_string(id)));
}

PTime at(uint32_t day)
{
  PTime time;
  time.setDateTime(day, 170000);
  return time;
}

std::string const kMembersInbox = "&function=getAssignedTaskSummaries&lastRevision=&step=0";
} // namespace

// A task changed in its details, as the Inbox's task details send it, is answered so by every
// request that shows it: its details, its description, the inboxes, its project; and so after a
// restart; one closed there leaves the inbox. A task given to someone without work in the
// demonstration, given an action or reactivated once closed is refused and nothing of the change is
// kept.
TEST_F(DemoRequestsService, ATasksChangedDetailsAreReadBackEverywhereAndAfterARestart)
{
  xcptref<WorkflowTask> const petition = askTask("getTask", 602);
  ASSERT_TRUE(petition);
  modify(petition)->setTaskName("File the amended petition");
  modify(petition)->setDescription("Use the court's new form.");
  modify(petition)->setTimeInHours(3.5);
  // The level chosen in the Inbox, with the project's due date moved to a date of its own.
  modify(petition)->setValue(WorkflowTask::kPriorityChanged, int8_t(WorkflowTask::kTop));
  modify(petition)->setDueDate(at(20310320), WorkflowTask::kDoNotChange);
  modify(petition)->setValue(WorkflowTask::kNewDueDate, uint32_t(at(20310401).getUTC()));
  EXPECT_EQ(put("DadavediVurara", "&function=updateTask&id=000000602&clientDate=1", xcptref<SmartObject>(petition)),
            "200 OK");
  xcptref<WorkflowTask> const notify = askTask("getTask", 603);
  ASSERT_TRUE(notify);
  modify(notify)->setTransfer(xcptref<Assignee>(new IndividualAssignee("bob")));
  EXPECT_EQ(put("DadavediVurara", "&function=updateTask&id=000000603&clientDate=1", xcptref<SmartObject>(notify)),
            "200 OK");
  xcptref<WorkflowTask> const inventory = askTask("getTask", 601);
  ASSERT_TRUE(inventory);
  modify(inventory)->setTaskName("Inventory for kim");
  modify(inventory)->setTransfer(xcptref<Assignee>(new IndividualAssignee("kim")));
  EXPECT_EQ(put("DadavediVurara", "&function=updateTask&id=000000601&clientDate=1", xcptref<SmartObject>(inventory)),
            DemoRequests::RefusalText("tasks for people or groups without work in the demonstration"));
  // Closed in its details, a task leaves the inbox; reactivated there, it is refused, as reactivating is.
  for (int8_t const status : {int8_t(WorkflowTask::kClosed), int8_t(WorkflowTask::kReactivated)}) {
    xcptref<WorkflowTask> const accounts = askTask("getTask", 605);
    ASSERT_TRUE(accounts);
    modify(accounts)->setStatusChanged(static_cast<signed char>(status));
    EXPECT_EQ(put("DadavediVurara", "&function=updateTask&id=000000605&clientDate=1", xcptref<SmartObject>(accounts)),
              status == WorkflowTask::kClosed ? std::string("200 OK") : DemoRequests::RefusalText("reactivated tasks"));
  }
  // Nothing of the demonstration would carry an action out.
  xcptref<WorkflowTask> const deed = askTask("getTask", 604);
  ASSERT_TRUE(deed);
  modify(deed)->setTaskName("Review the deed with a reminder");
  modify(modify(deed)->getActionsNoFail())->addChild("1", xcptref<SmartObject>(new Action()));
  EXPECT_EQ(put("DadavediVurara", "&function=updateTask&id=000000604&clientDate=1", xcptref<SmartObject>(deed)),
            DemoRequests::RefusalText("actions added to tasks"));

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run ? "after a restart" : "at once");
    for (char const* function : {"getTask", "getTaskDetails"}) {
      xcptref<WorkflowTask> const changed = askTask(function, 602);
      ASSERT_TRUE(changed) << function;
      EXPECT_EQ(std::string(changed->getTaskName().getConst()), "File the amended petition") << function;
      EXPECT_EQ(std::string(changed->getDescription().getConst()), "Use the court's new form.") << function;
      EXPECT_DOUBLE_EQ(changed->getTimeInHours(), 3.5) << function;
      EXPECT_EQ(changed->getPriorityEnum(), WorkflowTask::kTop) << function;
      EXPECT_EQ(changed->getDueDate().getUTC(), at(20310320).getUTC()) << function;
      EXPECT_EQ(std::string(changed->getXString(WorkflowTask::kAssignerFullName, "").getConst()), "Archer, Ann");
      modify(changed)->shatter();
    }
    EXPECT_EQ(ask("DadavediVurara", "&function=getTaskDescription&taskID=602"), "Use the court's new form.");
    std::string const inbox = ask("DadavediVurara", kMembersInbox);
    EXPECT_NE(inbox.find("TaskName File the amended petition"), std::string::npos) << inbox;
    EXPECT_NE(inbox.find("EstimatedTimeInHours 3.5"), std::string::npos) << inbox;
    EXPECT_EQ(inbox.find("Notify the beneficiaries"), std::string::npos) << inbox;
    EXPECT_NE(inbox.find("TaskName Inventory the estate's assets"), std::string::npos) << inbox;
    std::string const bobs = ask("DadavediVurara", "&function=getAssignedTaskSummaries&assignee=bob&lastRevision=&step=0");
    EXPECT_NE(bobs.find("TaskName Notify the beneficiaries"), std::string::npos) << bobs;
    EXPECT_NE(bobs.find("ProjectName Harper estate"), std::string::npos) << bobs;
    xcptref<WorkflowTask> const handed = askTask("getTask", 603);
    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->isAssignedToIndividual("bob"));
    modify(handed)->shatter();
    xcptref<WorkflowTask> const kept = askTask("getTask", 601);
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->getTaskName().getConst()), "Inventory the estate's assets");
    EXPECT_TRUE(kept->isAssignedToIndividual("demo"));
    modify(kept)->shatter();
    EXPECT_EQ(inbox.find("Prepare the annual trust accounts"), std::string::npos) << inbox;
    xcptref<WorkflowTask> const accounts = askTask("getTask", 605);
    ASSERT_TRUE(accounts);
    EXPECT_TRUE(accounts->isClosed());
    modify(accounts)->shatter();
    xcptref<WorkflowTask> const unchanged = askTask("getTask", 604);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(std::string(unchanged->getTaskName().getConst()), "Review the trust deed");
    EXPECT_FALSE(unchanged->hasActions());
    modify(unchanged)->shatter();

    xcptref<SmartObject> const project = services::importText(ask("DadavediVurara", "&function=getProject&id=1201"));
    ASSERT_TRUE(project && project->isDerivedFrom(WorkflowProject::GetType()));
    EXPECT_EQ(xcptref<WorkflowProject>(project)->getDueDate().getUTC(), at(20310401).getUTC());
    std::string names;
    projecttaskwalk::forEachTask(project->getChildWithName(WorkflowProject::kTasks),
                                 [&](XString const&, xcptref<WorkflowTask> const& task) {
                                   names += std::string(task->getTaskName().getConst()) + ";";
                                 });
    modify(project)->shatter();
    EXPECT_NE(names.find("File the amended petition;"), std::string::npos) << names;
    std::string const projects =
      ask("DadavediVurara", "&function=getProjectSummaries&department=Estates&prjStatus=Active&lastRevision=&step=0");
    EXPECT_NE(projects.find(std::to_string(at(20310401).getUTC())), std::string::npos) << projects;
    restart();
  }
}

namespace
{
// The Inbox's bulk change of tasks: the note and the tasks named, with the assignee of a transfer.
std::string changeTasks(std::string const& query, std::vector<uint32_t> const& ids, char const* comments,
                        xcptref<Assignee> const& to = nullptr)
{
  xcptref<SmartObject> const collection(new SmartObject());
  if (to)
    modify(collection)->addChild(WorkflowTask::kAssignee, xcptref<SmartObject>(to));
  xcptref<ProgressNote> const note(new ProgressNote());
  modify(note)->setAction(to ? ProgressNote::kTaskTransferred : ProgressNote::kTaskSuspended);
  modify(note)->setComments(comments);
  modify(note)->setAddedBy("demo");
  modify(note)->setDate(at(20301105));
  modify(collection)->addChild(WorkflowTask::kNotes, xcptref<SmartObject>(note));
  for (uint32_t const id : ids)
    modify(collection)->addChild(WorkflowTask::GetTaskID(id).getConst(), xcptref<SmartObject>(new SmartObject()));
  return put("DadavediVurara", query, collection);
}

std::string statusChange(WorkflowTask::Status status, std::vector<uint32_t> const& ids, char const* comments)
{
  return changeTasks("&function=updateTaskStatus&status=" + urlSafe(WorkflowTask::GetStatusString(status).getConst()),
                     ids, comments);
}

// The status of the task's row in the inbox's answer; -1 without one.
int rowStatus(std::string const& inbox, uint32_t id)
{
  static QRegularExpression const rows(QStringLiteral("\\bTaskSummary "));
  for (QString const& row : QString::fromStdString(inbox).split(rows)) {
    if (!row.contains(QStringLiteral("\n   TaskID %1\n").arg(id)))
      continue;
    QRegularExpressionMatch const status = QRegularExpression(QStringLiteral("\n   Status (\\d+)\n")).match(row);
    return status.hasMatch() ? status.captured(1).toInt() : -2;
  }
  return -1;
}

WorkflowTask::Status statusOf(uint32_t id)
{
  xcptref<WorkflowTask> const task = askTask("getTask", id);
  if (!task)
    return WorkflowTask::Status(0xff);
  WorkflowTask::Status const status = WorkflowTask::Status(task->getStatus());
  modify(task)->shatter();
  return status;
}
} // namespace

// The Inbox's Suspend and Reactivate change the tasks' status as their details would: a suspended
// task stays in the inbox as suspended, a reactivated one is assigned again, each with its note;
// so after a restart. A status the member cannot give a task, or one for a closed task, is refused
// and nothing of the request is kept.
TEST_F(DemoRequestsService, ATasksStatusChangedInTheInboxIsReadBackEverywhereAndAfterARestart)
{
  EXPECT_EQ(statusChange(WorkflowTask::kSuspended, {602, 604}, "Waiting for the court."), "200 OK");
  EXPECT_EQ(statusChange(WorkflowTask::kReactivated, {604}, "The deed is back."), "200 OK");
  xcptref<SmartObject> const closing(new SmartObject());
  modify(closing)->addChild(WorkflowTask::GetTaskID(605).getConst(), xcptref<SmartObject>(new SmartObject()));
  ASSERT_EQ(put("DadavediVurara", "&function=closeTasks", closing), "200 OK");
  EXPECT_EQ(statusChange(WorkflowTask::kSuspended, {601, 605}, "Not now."),
            DemoRequests::RefusalText("closed tasks suspended"));
  EXPECT_EQ(statusChange(WorkflowTask::kReactivated, {605}, "Again."), DemoRequests::RefusalText("reactivated tasks"));
  EXPECT_EQ(statusChange(WorkflowTask::kWaitingOnDependency, {603}, "Later."),
            DemoRequests::RefusalText("statuses of tasks other than closed, suspended and reactivated"));
  EXPECT_EQ(changeTasks("&function=updateTaskStatus&status=Suspended&template=1", {603}, "Of a template."),
            DemoRequests::RefusalText("project templates"));

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run ? "after a restart" : "at once");
    EXPECT_EQ(statusOf(602), WorkflowTask::kSuspended);
    EXPECT_EQ(statusOf(604), WorkflowTask::kAssigned);
    EXPECT_EQ(statusOf(601), WorkflowTask::kAssigned);
    EXPECT_EQ(statusOf(603), WorkflowTask::kAssigned);
    EXPECT_EQ(statusOf(605), WorkflowTask::kClosed);
    std::string const inbox = ask("DadavediVurara", kMembersInbox);
    EXPECT_EQ(rowStatus(inbox, 602), WorkflowTask::kSuspended) << inbox;
    EXPECT_EQ(rowStatus(inbox, 604), WorkflowTask::kAssigned) << inbox;
    EXPECT_EQ(rowStatus(inbox, 601), WorkflowTask::kAssigned) << inbox;
    EXPECT_EQ(rowStatus(inbox, 605), -1) << inbox;
    xcptref<WorkflowTask> const details = askTask("getTaskDetails", 602);
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->isSuspended());
    modify(details)->shatter();
    EXPECT_NE(ask("DadavediVurara", "&function=getTaskProgressNotes&taskID=602").find("Waiting for the court."),
              std::string::npos);
    std::string const deedNotes = ask("DadavediVurara", "&function=getTaskProgressNotes&taskID=604");
    EXPECT_NE(deedNotes.find("The deed is back."), std::string::npos) << deedNotes;
    EXPECT_EQ(ask("DadavediVurara", "&function=getTaskProgressNotes&taskID=601").find("Not now."), std::string::npos);
    restart();
  }
}

// Forward (and the resource manager's transfer) moves the tasks to the new assignee's inbox, a
// colleague's or a group's, with the note; so after a restart. A task handed to someone without
// work in the demonstration is refused and nothing of the request is kept.
TEST_F(DemoRequestsService, TasksHandedOnAreInTheNewHoldersInboxAndAfterARestart)
{
  EXPECT_EQ(changeTasks("&function=transferTasks&template=", {603}, "Bob knows the family.",
                        xcptref<Assignee>(new IndividualAssignee("bob"))),
            "200 OK");
  EXPECT_EQ(changeTasks("&function=transferTasks&template=", {604}, "For the group.",
                        xcptref<Assignee>(new GroupAssignee(DemoWorkflowCentre::kGroup, DemoWorkflowCentre::kDepartment))),
            "200 OK");
  EXPECT_EQ(changeTasks("&function=transferTasks&template=", {601, 602}, "For kim.",
                        xcptref<Assignee>(new IndividualAssignee("kim"))),
            DemoRequests::RefusalText("tasks for people or groups without work in the demonstration"));

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run ? "after a restart" : "at once");
    std::string const inbox = ask("DadavediVurara", kMembersInbox);
    EXPECT_EQ(rowStatus(inbox, 603), -1) << inbox;
    EXPECT_EQ(rowStatus(inbox, 604), -1) << inbox;
    EXPECT_EQ(rowStatus(inbox, 601), WorkflowTask::kAssigned) << inbox;
    EXPECT_EQ(rowStatus(inbox, 602), WorkflowTask::kAssigned) << inbox;
    std::string const bobs = ask("DadavediVurara", "&function=getAssignedTaskSummaries&assignee=bob&lastRevision=&step=0");
    EXPECT_EQ(rowStatus(bobs, 603), WorkflowTask::kAssigned) << bobs;
    EXPECT_NE(bobs.find("ProjectName Harper estate"), std::string::npos) << bobs;
    std::string const group = ask("DadavediVurara", "&function=getAvailableTaskSummaries&department=" +
                                                      std::string(DemoWorkflowCentre::kDepartment) + "&group=" +
                                                      DemoWorkflowCentre::kGroup + "&lastRevision=&step=0");
    EXPECT_EQ(rowStatus(group, 604), WorkflowTask::kAvailable) << group;
    xcptref<WorkflowTask> const handed = askTask("getTask", 603);
    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->isAssignedToIndividual("bob"));
    modify(handed)->shatter();
    for (uint32_t const kept : {601u, 602u}) {
      xcptref<WorkflowTask> const task = askTask("getTask", kept);
      ASSERT_TRUE(task);
      EXPECT_TRUE(task->isAssignedToIndividual("demo")) << kept;
      modify(task)->shatter();
    }
    EXPECT_NE(ask("DadavediVurara", "&function=getTaskProgressNotes&taskID=603").find("Bob knows the family."),
              std::string::npos);
    EXPECT_EQ(ask("DadavediVurara", "&function=getTaskProgressNotes&taskID=601").find("For kim."), std::string::npos);
    // The project's details name each task's assignee as the project answers it.
    xcptref<SmartObject> const project = services::importText(ask("DadavediVurara", "&function=getProject&id=1201"));
    ASSERT_TRUE(project && project->isDerivedFrom(WorkflowProject::GetType()));
    std::map<std::string, std::string> assignees;
    projecttaskwalk::forEachTask(project->getChildWithName(WorkflowProject::kTasks),
                                 [&](XString const&, xcptref<WorkflowTask> const& task) {
                                   assignees[task->getTaskName().getConst()] =
                                     task->getXString(WorkflowTask::kAssignedFullName, "").getConst();
                                 });
    modify(project)->shatter();
    EXPECT_EQ(assignees["Notify the beneficiaries"], "Baker, Bob");
    EXPECT_EQ(assignees["File the probate petition"], "Member, Demo");
    restart();
  }
}

// The member picker of a task without the firm's organisation asks for the members of the task's
// project: those its tasks are assigned to, each named in the format asked.
TEST_F(DemoRequestsService, AProjectsMembersAreThoseItsTasksAreAssignedTo)
{
  auto const members = [](std::string const& query) {
    std::map<std::string, std::string> named;
    xcptref<SmartObject> const answer = services::importText(ask("DadavediVurara", query));
    if (!answer)
      return named;
    for (char const* login : {"demo", "ann", "bob", "lee", "kim"})
      if (!answer->getXString(login, "").isEmpty())
        named[login] = answer->getXString(login, "").getConst();
    modify(answer)->shatter();
    return named;
  };
  using Named = std::map<std::string, std::string>;
  EXPECT_EQ(members("&function=getResourcesForProject&id=1202"),
            (Named{{"bob", "Baker, Bob"}, {"demo", "Member, Demo"}, {"lee", "Lund, Lee"}}));
  EXPECT_EQ(members("&nameFormat=" + urlSafe("#FirstName# #LastName#") + "&function=getResourcesForProject&id=1201"),
            (Named{{"ann", "Ann Archer"}, {"demo", "Demo Member"}}));
  EXPECT_EQ(ask("DadavediVurara", "&function=getResourcesForProject&id=999"), "400 No such project");
}

// A task's "Open Primary Contact" opens the contact that its project names as its primary: one of
// the firm's contacts, the one the contact centre answers, also for a project started with one
// and after a restart; a project without one, or none, is told in words.
TEST_F(DemoRequestsService, AProjectsPrimaryContactIsTheFirmsContactItNames)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  modify(project)->setProjectName("Lindqvist tuition");
  modify(project)->setValue(WorkflowProject::kPrimary, "1006");
  std::string const started =
    put("DadavediVurara", "&function=addProject&startInUsersDept=1&department=", xcptref<SmartObject>(project));
  size_t const at = started.find("ProjectID: ");
  ASSERT_NE(at, std::string::npos) << started;
  std::string const startedID = started.substr(at + 11, started.find_first_of(" \n", at + 11) - at - 11);

  struct Case
  {
    std::string project;
    char const* contact;
    char const* lastName;
  };
  std::vector<Case> const cases = {{"1201", DemoWorkflowCentre::kHarperContactID, "Harper"},
                                   {"1202", DemoWorkflowCentre::kLowellContactID, "Lowell"},
                                   {startedID, "1006", "Lindqvist"}};
  for (bool const restarted : {false, true}) {
    if (restarted)
      restart();
    for (Case const& each : cases) {
      std::string const answer = ask("DadavediVurara", "&function=getProjectsPrimaryContact&id=" + each.project);
      EXPECT_EQ(answer, ask("ContactCentre", std::string("&function=getContact&id=") + each.contact))
        << each.project << (restarted ? " after the restart" : "");
      xcptref<SmartObject> const contact = services::importText(answer);
      ASSERT_TRUE(contact && contact->isDerivedFrom(Contact::GetType())) << each.project << ": " << answer;
      EXPECT_EQ(std::string(xcptref<Contact>(contact)->getLastName().getConst()), each.lastName);
      modify(contact)->shatter();
    }
  }
  EXPECT_EQ(ask("DadavediVurara", "&function=getProjectsPrimaryContact&id=" +
                                    std::to_string(DemoWorkflowCentre::kParentProjectID)),
            "The project has no primary contact.");
  EXPECT_EQ(ask("DadavediVurara", "&function=getProjectsPrimaryContact&id=999").rfind("400", 0), 0u);
}

// The template export window writes the initiatives' template under "Template", the help desk
// reads the project there.
TEST_F(DemoRequestsService, AnExportedTemplateHoldsTheTemplateTheDialogReads)
{
  std::string const name = "BUG-_ - Trelo: Bug fix";
  std::string const location = "&location=" + plainconnection::urlSafe("Vesk Initiatives\n" + name + "\n");
  std::string const exported = ask("DadavediVurara", "&function=exportProjectTemplate" + location);
  xcptref<SmartObject> const tree = services::importText(exported);
  ASSERT_TRUE(tree) << exported;
  xcptref<SmartObject> const held = tree->getChildWithName(WorkflowProject::kTemplate);
  xcptref<SmartObject> const project = held ? held->getChildWithName(name.c_str()) : xcptref<SmartObject>();
  ASSERT_TRUE(project && project->isDerivedFrom(WorkflowProject::GetType())) << exported;
  // The same project, held under its name (the export's first lines name it). Its due date is
  // reckoned from the moment of each answer, which may fall in the next second.
  auto const body = [](std::string const& text) {
    return QString::fromStdString(text.substr(text.find("\n Contacts")))
      .replace(QRegularExpression(QStringLiteral("\n DueDate \\d+")), QStringLiteral("\n DueDate"))
      .toStdString();
  };
  EXPECT_EQ(body(services::exportText(project)), body(ask("DadavediVurara", "&function=getProjectTemplate" + location)));
  modify(tree)->shatter();
  EXPECT_EQ(ask("DadavediVurara", "&function=exportProjectTemplate&location=" + plainconnection::urlSafe("Estates\nNone"))
              .rfind("400", 0),
            0u);
}

// A template's name is taken where the initiatives keep one of that name, nowhere else.
TEST_F(DemoRequestsService, ATemplatesNameIsTakenWhereTheInitiativesKeepIt)
{
  struct Case
  {
    char const* department;
    char const* name;
    bool taken;
  };
  for (Case const& each : {Case{"Vesk Initiatives", DemoWorkflowCentre::kBugTemplate, true},
                           Case{"Vesk Initiatives", DemoWorkflowCentre::kChangeTemplate, true},
                           Case{"Vesk Initiatives", "BUG-_ - Trelo: Crash on save", false},
                           Case{"Estates", DemoWorkflowCentre::kBugTemplate, false}}) {
    std::string const answer = ask("DadavediVurara", "&function=doesTemplateExist&department=" +
                                                       plainconnection::urlSafe(each.department) +
                                                       "&name=" + plainconnection::urlSafe(each.name));
    EXPECT_EQ(answer.rfind("200 OK", 0), 0u) << answer;
    EXPECT_EQ(answer.find("TemplateExists") != std::string::npos, each.taken) << each.department << " " << each.name;
  }
}

// No action waits to be carried out and the firm's administrator set no contact options: each is
// an empty list, which the program reads as none.
TEST_F(DemoRequestsService, NoActionWaitsAndNoContactOptionIsSet)
{
  for (char const* query : {"&function=getActionsToPerform", "&function=getAdminContactOption&option=CanSeeAll"}) {
    std::string const answer = ask("DadavediVurara", query);
    xcptref<SmartObject> const list = services::importText(answer);
    ASSERT_TRUE(list) << query << ": " << answer;
    EXPECT_EQ(list->getNumChildren(), 0u) << query << ": " << answer;
    EXPECT_TRUE(list->getXString("CanSeeAll", "").isEmpty()) << query << ": " << answer;
    modify(list)->shatter();
  }
}
