// VeskDemoRestartTime [items [state file]]: how long the demonstration service takes to be ready
// again with a state of many kept items (10,000 by default). It makes the items as the member's
// program does, over HTTP on 127.0.0.1, in a state file of a new temporary folder: folders and
// documents of his digital file, contacts, tasks of his own, events of his calendar and mails. The
// member's messenger takes what the service announced to him meanwhile, as the program does while
// he works. It ends the service, starts it again on the same file and prints the time from the
// start until the port has answered a first request whole, and then whether each item is there. Given a state file
// that exists, it starts on that file (made by an earlier run with the same number of items) and
// keeps it.
#include "demoservice/DemoService.h"
#include "tests/support/PlainConnection.h"

#include "calendardata/CalendarEvents.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalItem.h"
#include "session/Message.h"
#include "utility/Buffer.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflowdata/model/WorkflowTask.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

namespace
{
using plainconnection::ask;
using plainconnection::get;
using plainconnection::put;
using plainconnection::urlSafe;

// Of every ten items: one folder, three documents, two contacts, two tasks, one event, one mail.
void makeItem(int n)
{
  std::string const number = std::to_string(n);
  std::string const folder = "Remote File Vorrelin~Folder " + std::to_string(n / 10);
  switch (n % 10) {
  case 0:
    ask("DigitalFile", "&function=createDigitalFileFolder&contactID=DefaultContact&path=" + urlSafe(folder + "~"));
    break;
  case 1:
  case 2:
  case 3: {
    xcptref<DigitalItem> const document(new DigitalItem());
    std::string const text = "Document " + number;
    Buffer bytes;
    bytes.copyFrom(text.data(), uint32_t(text.size()));
    modify(document)->setItemSize(uint32_t(text.size()));
    modify(document)->setItem(bytes, true, 0);
    put("DigitalFile", "&function=addDigitalItem&contactID=DefaultContact&unlock=1&createFolder=TRUE&login=demo&path=" +
                         urlSafe(folder + "~Document " + number + ".txt"),
        xcptref<SmartObject>(document));
    break;
  }
  case 4:
  case 5: {
    xcptref<Contact> const contact(new Contact());
    modify(contact)->setFirstName("Kept");
    modify(contact)->setLastName(("Contact" + number).c_str());
    put("ContactCentre", "&function=addContact", xcptref<SmartObject>(contact));
    break;
  }
  case 6:
  case 7:
  case 8: {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(((n % 10 == 8 ? "Event " : "Task ") + number).c_str());
    if (n % 10 == 8) {
      PTime due;
      due.setDateTime(20301115, 110000);
      modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
      modify(task)->setTimeInHours(1);
      modify(task)->assignToGroup(CalendarEvents::GetGroupName("Work").getConst(), nullptr);
    } else {
      modify(task)->assignToIndividual("demo", nullptr, nullptr);
    }
    put("DadavediVurara", "&function=createTask&addToType=0", xcptref<SmartObject>(task));
    break;
  }
  default: {
    xcptref<Message> const message(new Message());
    modify(message)->setMessageType(Message::kStandardMessage);
    modify(message)->setSender("demo");
    modify(message)->setRecipient("ben");
    modify(message)->setSubject(("Mail " + number).c_str());
    modify(message)->setBody(0, "Kept", "text/plain", nullptr, "7bit");
    std::string const body = services::exportText(xcptref<SmartObject>(message));
    modify(message)->shatter();
    XString address = ServerComm::GetRemoteURLprefix();
    address << "/postOffice?page=flashSession&function=putMessage&login=demo&password=demo&to=ben";
    XString answer;
    ServerComm::PutContent(address, body.data(), body.size(), answer, false);
    break;
  }
  }
}

// The member's messenger signs in, takes the messages waiting for him and deletes them.
void takeTheMembersMessages()
{
  std::string const session =
    get("/cgistub?page=beginSession&function=forceMessagesHere&login=demo&password=demo").substr(sizeof "200 OK SessionID=" - 1);
  for (;;) {
    xcptref<SmartObject> const queue = services::importText(
      get("/dispatcher?page=session&sessionID=" + session + "&function=retrieveMessages&expert=PostOffice"));
    if (!queue)
      return;
    XStringList names;
    queue->getChildNames(names);
    modify(queue)->shatter();
    if (names.getLength() == 0)
      return;
    get("/cgistub?page=session&function=deleteMessages&sessionID=" + session +
        "&lastRetrieved=" + names.getAtIndex(names.getLength() - 1));
  }
}

// Whether each kind of item is there: the last of each.
bool allThere(int items)
{
  bool there = true;
  auto check = [&there](char const* what, std::string const& answer, std::string const& name) {
    bool const found = answer.find(name) != std::string::npos;
    std::printf("  %-9s %s: %s\n", what, name.c_str(), found ? "there" : "MISSING");
    there = there && found;
  };
  int const last = (items - 1) / 10 * 10;
  std::string const folder = "Remote File Vorrelin~Folder " + std::to_string(last / 10);
  // The document is listed in its folder only when the folder is there too.
  check("document", ask("DigitalFile", "&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=" +
                                         urlSafe(folder)),
        "Document " + std::to_string(last + 3) + ".txt");
  check("contact", ask("ContactCentre", "&function=searchContacts&query=Contact" + std::to_string(last + 5)),
        "Contact" + std::to_string(last + 5));
  // A bundle of many items comes in steps of a full transfer: the item is in one of them.
  auto inSteps = [](char const* expert, std::string const& query, std::string const& name, char const* kind) {
    for (int step = 0;; ++step) {
      std::string const answer = ask(expert, query + "&lastRevision=&step=" + std::to_string(step));
      if (answer.find(name) != std::string::npos || answer.find(kind) == std::string::npos)
        return answer;
    }
  };
  std::string const task = "Task " + std::to_string(last + 7);
  check("task", inSteps("DadavediVurara", "&function=getAssignedTaskSummaries", task, "Task "), task);
  std::string const event = "Event " + std::to_string(last + 8);
  check("event", inSteps("QuenbyCentre", "&function=getEvents&calendar=Work&owner=demo", event, "Event "), event);
  return there;
}
} // namespace

int main(int argc, char** argv)
{
  int const items = argc > 1 ? std::atoi(argv[1]) : 10000;
  char const* const temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/VeskDemoRestartTime-XXXXXX";
  if (items < 10 || !mkdtemp(pattern.data())) {
    std::fprintf(stderr, "Usage: VeskDemoRestartTime [items, at least 10 [state file]]\n");
    return 2;
  }
  std::string const file = argc > 2 ? argv[2] : pattern + "/service-state.db";
  bool const made = std::filesystem::exists(file);
  bool there = false;
  try {
    using Clock = std::chrono::steady_clock;
    auto const making = Clock::now();
    if (!made) {
      {
        DemoService service(0, file);
        plainconnection::open(service.port());
        plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
        for (int n = 0; n < items; ++n)
          makeItem(n);
        takeTheMembersMessages();
        plainconnection::close();
      }
      std::printf("%d items made in %.1f s; state file %.1f MB\n", items,
                  std::chrono::duration<double>(Clock::now() - making).count(),
                  double(std::filesystem::file_size(file)) / 1e6);
    }
    auto const starting = Clock::now();
    DemoService service(0, file);
    plainconnection::open(service.port());
    plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
    ask("ContactCentre", "&function=getContact&id=1001");
    std::printf("ready again in %.3f s\n", std::chrono::duration<double>(Clock::now() - starting).count());
    there = allThere(items);
    plainconnection::close();
  } catch (std::exception const& error) {
    std::fprintf(stderr, "VeskDemoRestartTime: %s\n", error.what());
  }
  std::filesystem::remove_all(pattern);
  return there ? 0 : 1;
}
