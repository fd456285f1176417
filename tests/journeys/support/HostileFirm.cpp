/*
 * Puts picture tags in place of the names on the demonstration service, each tag pointing at a
 * FIFO that untouched watches, so that a program showing a name as rich text gives itself away by
 * opening the file. The tags are made while the fixture is constructed. Later calls send them
 * through askService, either written into a record fetched from the service or as part of a new
 * request. expectNothingRead can then be asked at any point of the journey.
 */
#include "tests/journeys/support/HostileFirm.h"

#include "officedata/documents/Padlock.h"
#include "services/ExportText.h"
#include "session/Message.h"

#include <QUrl>

#include <utility>
#include <vector>

namespace
{
// The member's own estate task, whose export a new project's task is made from, and the sample's
// first event, "Budget review" of "Work", as the workflow centre answers them.
std::string const kMembersTask = "/serverComm?expert=DadavediVurara&function=getTask&taskID=601";
std::string const kBudgetReview = "/serverComm?expert=DadavediVurara&function=getTask&taskID=000007001";
std::string const kPadlocks = "/serverComm?expert=DigitalFile&function=getPadlocks";
std::string const kPage = "Remote File Vorrelin~";

std::string percentEncoded(std::string const& text)
{
  // The text goes into a hand-written request line, where a raw blank, & or # would cut the value
  // short: "Meeting notes.txt" becomes "Meeting%20notes.txt".
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

bool accepted(std::string const& answer)
{
  // askService has already cut off the HTTP head, so this is the start of the body; the empty
  // answer of a failed connection is not accepted.
  return answer.rfind("200 OK", 0) == 0;
}
} // namespace


std::string const HostileFirm::kArchersRecord = "/serverComm?expert=ContactCentre&function=getContact&id=1001";

QString HostileFirm::naming(char const* name, QString const& words)
{
  // Runs from the initialisers of the fixture's fields, so folder and untouched must stay declared
  // before the names.
  untouched.makeFifo(folder.path + "/" + name);
  return QStringLiteral("<img src=%1>").arg(QString::fromStdString(folder.path + "/" + name).replace("/", "&#47;")) +
         words;
}

QString HostileFirm::namingShortly(char const* name)
{
  // The tag itself takes 10 characters, which leaves 30 of the 40 for the path; each slash written
  // as a reference would cost 4 more.
  untouched.makeFifo(folder.path + "/" + name);
  return QStringLiteral("<img src=%1>").arg(QString::fromStdString(folder.path + "/" + name));
}

// Needs the service started, as askService uses its port. A failed ASSERT_TRUE returns from this
// method alone and leaves the later names unset, so a caller must look for a fatal failure before
// it goes on.
void HostileFirm::giveTheFirmItsNames()
{
  std::string record = askService(kArchersRecord);
  // The blanks belong to the keys: withValue looks for a line that begins with exactly this text,
  // and records a failure when there is none.
  for (auto const& [key, value] : {std::pair{" HomeEmail ", homeEmail}, std::pair{" WorkEmail ", workEmail},
                                   std::pair{" HomeWebSite ", homeWebSite}, std::pair{"   Website ", companyWebSite},
                                   std::pair{"   CompanyName ", company}})
    record = withValue(record, key, value.toStdString());
  ASSERT_TRUE(accepted(askService("/serverComm?expert=ContactCentre&function=changeContact", record)));

  xcptref<SmartObject> const padlocks = services::importText(askService(kPadlocks));
  ASSERT_TRUE(padlocks);
  for (auto const& [id, label] : {std::pair{"1", staffPadlock}, std::pair{"2", partnersPadlock}}) {
    xcptref<SmartObject> const padlock = padlocks->getChildWithName(id);
    ASSERT_TRUE(padlock);
    // Changed within the fetched list, but exported and sent one padlock at a time.
    modify(padlock)->setValue(Padlock::kLabel, label.toUtf8().constData());
    ASSERT_TRUE(accepted(askService("/serverComm?expert=DigitalFile&function=updatePadlock", services::exportText(padlock))));
  }
  modify(padlocks)->shatter();

  // The page stands before both the old and the new name, so only the part after it changes.
  for (auto const& [before, after] : {std::pair{std::string("Meeting notes.txt"), document.toStdString()},
                                      std::pair{std::string("Letters"), folderName.toStdString()}})
    ASSERT_TRUE(accepted(askService(
      "/serverComm?expert=DigitalFile&function=renameDigitalItem&oldContactID=DefaultContact&newContactID=DefaultContact"
      "&oldPath=" + percentEncoded(kPage + before) + "&newPath=" + percentEncoded(kPage + after))));

  // ann's comment on the In/Out board, as her program sends it, and ann among the subscribers of
  // the member's "Work", where the calendar lists its buddies.
  ASSERT_TRUE(accepted(askService("/serverComm?expert=PostOffice&function=updateBuddyStatus&buddy=ann&Status=0&Description=" +
                                  percentEncoded(comment.toStdString()))));
  ASSERT_TRUE(accepted(askService("/serverComm?expert=QuenbyCentre&function=acceptCalendar&calendar=Work&owner=demo&recipient=ann")));

  // A department of the firm.
  ASSERT_TRUE(accepted(askService("/serverComm?expert=ResourceCentre&function=newDepartment&department=" +
                                  percentEncoded(department.toStdString()))));

  // askService logs in as the member whatever it sends; ann is the sender only inside the message.
  xcptref<Message> const message(new Message());
  modify(message)->setMessageType(Message::kStandardMessage);
  modify(message)->setSender("ann");
  modify(message)->setRecipient(kMember);
  modify(message)->setSubject(subject.toUtf8().constData());
  modify(message)->setBody(0, "See the subject.", "text/plain", nullptr, "7bit");
  std::string const mail = services::exportText(xcptref<SmartObject>(message));
  modify(message)->shatter();
  ASSERT_TRUE(accepted(askService(std::string("/postOffice?page=flashSession&function=putMessage&to=") + kMember, mail)));
}

void HostileFirm::sendTheMemberATaskAndAnEvent()
{
  // EXPECT_TRUE, so that the event is still sent when the task is refused. Each is a copy of an
  // existing record in which only the TaskName line differs.
  EXPECT_TRUE(accepted(askService("/serverComm?expert=DadavediVurara&function=createTask&addToType=0",
                                  withValue(askService(kMembersTask), " TaskName ", task.toStdString()))));
  EXPECT_TRUE(accepted(askService("/serverComm?expert=DadavediVurara&function=createTask&addToType=0",
                                  withValue(askService(kBudgetReview), " TaskName ", event.toStdString()))));
}

void HostileFirm::expectNothingRead(std::string const& where)
{
  // Compared with an empty list, not just tested for emptiness, so that a failure prints which
  // files were opened.
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{}) << where;
}
