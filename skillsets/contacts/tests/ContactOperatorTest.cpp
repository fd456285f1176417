// The contact manager's operator on a page stand-in that keeps its events, against a real Marlobase2,
// jo's outbox and dispatcher and the contact centre stand-in: what each operation prepares, queues
// and brings back.
#include "skillsets/contacts/ContactOperator.h"

#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalItem.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ContactCentreStandIn.h"
#include "services/ExportText.h"
#include "utility/XException.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

namespace contact_operator_test
{
// What reached the page: the event's number and its text (the start-project contact, the error)
// or the name of the answer's object (empty for none).
struct Received
{
  int type;
  std::string text;
  bool operator==(Received const&) const = default;
};

void PrintTo(Received const& received, std::ostream* out)
{
  *out << received.type << " \"" << received.text << "\"";
}

class PageStandIn : public QWidget
{
public:
  bool event(QEvent* e) override
  {
    int const type = int(e->type());
    if (type == 1009) {
      auto* const contact = static_cast<XString*>(static_cast<LegacyCustomEvent*>(e)->data());
      received.push_back({type, contact->getConst()});
      delete contact;
      return true;
    }
    if (auto* const error = dynamic_cast<QtErrorEvent*>(e)) {
      received.push_back({type, error->getErrorMsg().toStdString()});
      return true;
    }
    if (dynamic_cast<QtAVevent*>(e)) {
      XString name;
      if (auto* const answer = dynamic_cast<SmartEvent*>(e); answer && answer->getObjectRef())
        answer->getObjectRef()->getName(name);
      received.push_back({type, name.getConst()});
      return true;
    }
    return QWidget::event(e);
  }

  std::vector<Received> received;
};

class OpenOperator : public ContactOperator
{
public:
  using ContactOperator::ContactOperator;
  using ContactOperator::getContactAttribute;
};

class ContactOperatorTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    startOffice(false);
    xcptref<Contact> const contact(new Contact());
    modify(contact)->setName("c1");
    modify(contact)->setFirstName("Ann");
    modify(contact)->setLastName("Archer");
    modify(contact)->setValue(Contact::kWorkEmail, "ann@archer.example");
    centre.putContact("c1", services::exportText(xcptref<SmartObject>(contact)));
    {
      SmartTransaction dropping(session);
      modify(contact)->shatter();
    }
  }

  void TearDown() override
  {
    DigitalItem::SetEncryptionKey(nullptr);
    DispatchedOfficeTest::TearDown();
  }

  // Waits until the page has count events.
  bool receives(size_t count)
  {
    return runEventsUntil([&] { return page.received.size() >= count; }) && page.received.size() == count;
  }

  // The operations the contact centre received, read back.
  std::vector<xcptref<SmartObject>> operationsSent() const
  {
    std::vector<xcptref<SmartObject>> sent;
    for (ServiceStandIn::Request const& request : centre.requestsFor("handleOperation"))
      sent.push_back(services::importText(request.body));
    return sent;
  }

  QString writeFile(char const* name, QByteArray const& content)
  {
    QFile file(folder.filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }

  ContactCentreStandIn centre{postOffice.service()};
  PageStandIn page;
  OpenOperator operation{&page};
  QTemporaryDir folder;
};
} // namespace contact_operator_test

using namespace contact_operator_test;

TEST_F(ContactOperatorTest, TheContactAttributeNamesTheContactAsThePageFindsIt)
{
  struct Case
  {
    char const* line;
    char const* attribute;
  } const cases[] = {
    {"--useIndex EmailAddress --contactID 42", "--useIndex=EmailAddress --contactID=42"},
    {"--contactID 42", "--contactID=42"},
    {"--useIndex EmailAddress", "--useIndex=EmailAddress "},
    {"--operation startProject", ""},
    {"--contactID 42 --VeskmemberName kim --useIndex EmailAddress", "--VeskmemberName=kim"},
  };
  for (Case const& each : cases)
    EXPECT_STREQ(operation.getContactAttribute(each.line).getConst(), each.attribute) << each.line;
}

TEST_F(ContactOperatorTest, ContactWindowsComeBackWithTheContactAndAnUnknownContactAsAnError)
{
  for (char const* line : {"--contactID c1 --operation openDigitalFile",
                           "--useIndex WorkEmail --contactID ann@archer.example --operation openGeneralTab",
                           "--contactID c9 --operation openGeneralTab"})
    EXPECT_TRUE(operation.handleMessage(line)) << line;
  ASSERT_TRUE(receives(3));
  EXPECT_EQ(page.received, (std::vector<Received>{{1003, "c1"}, {1004, "c1"}, {1000, "404 Not Found"}}));
}

TEST_F(ContactOperatorTest, StartingAProjectWithoutTemplatePostsTheContactAndWithOneQueuesIt)
{
  for (char const* line : {"--contactID 42 --operation startProject", "--contactID 42 --operation startProject \"  \"",
                           "--contactID 42 --operation startProject Estate"})
    EXPECT_TRUE(operation.handleMessage(line)) << line;
  ASSERT_TRUE(receives(3));
  EXPECT_EQ(page.received, (std::vector<Received>{{1009, "--contactID=42"}, {1009, "--contactID=42"},
                                                  {ContactOperator::kOperationDoneEvent, ""}}));
  std::vector<xcptref<SmartObject>> const sent = operationsSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->getXString("arg0", ""), "Estate");
}

TEST_F(ContactOperatorTest, AnImportSendsTheTitlesAndFirstRecordAndRefusesFilesWithoutGoodTitles)
{
  QString const good = writeFile("good.csv", "FirstName,LastName\r\nBen,Baker\r\nCarla,Diaz\r\n");
  QString const bad = writeFile("bad.csv", "FirstName,Shoe Size\nBen,44\n");
  QString const empty = writeFile("empty.csv", "");
  CapturedLog log;
  EXPECT_TRUE(operation.handleMessage("--contactID c1 --operation importData"));
  // The file's path between double quotes, as a command line carries a path that may hold blanks.
  auto const importing = [](QString const& path) {
    return ("--contactID c1 --operation importData \"" + path + "\"").toUtf8();
  };
  EXPECT_FALSE(operation.handleMessage(importing(empty).constData()));
  EXPECT_FALSE(operation.handleMessage(importing(folder.filePath("missing.csv")).constData()));
  EXPECT_FALSE(operation.handleMessage(importing(bad).constData()));
  EXPECT_TRUE(operation.handleMessage(importing(good).constData()));
  ASSERT_TRUE(receives(1));
  EXPECT_EQ(page.received[0].type, ContactOperator::kOperationDoneEvent);

  ASSERT_EQ(asked.size(), 3u);
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(asked[i].caption, "No data");
    EXPECT_EQ(asked[i].text, "Cannot import data because the file doesn't exist or it is empty.");
  }
  EXPECT_EQ(asked[2].caption, "Invalid fields");
  EXPECT_NE(asked[2].text.find("Shoe Size"), std::string::npos) << asked[2].text;

  std::vector<xcptref<SmartObject>> const sent = operationsSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->getXString("arg0", ""), "FirstName,LastName\nBen,Baker");
  // Each operation is logged by name and contact, never with its arguments.
  std::string const logged = log.text();
  EXPECT_NE(logged.find("Contact operation \"importData\" for \"--contactID=c1\""), std::string::npos) << logged;
  EXPECT_EQ(logged.find("good.csv"), std::string::npos) << logged;
}

TEST_F(ContactOperatorTest, ASaveSendsTheFileAsANewItemPlainOnlyForThePrivateClientSite)
{
  DigitalItem::SetEncryptionKey("0123456789abcdef0123456789abcdef");
  QString const letter = writeFile("letter.tar.gz", QByteArray("a small letter"));
  QString const empty = writeFile("empty.txt", QByteArray());
  EXPECT_TRUE(operation.handleMessage("--contactID c1 --operation saveToDigitalFile"));
  EXPECT_TRUE(operation.handleMessage(
    ("--contactID c1 --operation saveToDigitalFile \"" + empty + "\" Letters").toUtf8().constData()));
  EXPECT_TRUE(operation.handleMessage(
    ("--contactID c1 --operation saveToDigitalFile \"" + letter + "\" Letters").toUtf8().constData()));
  EXPECT_TRUE(operation.handleMessage(
    ("--contactID c1 --operation saveToDigitalFile \"" + letter + "\" \"Private Client Site/Shared\"").toUtf8().constData()));
  // A file that is not there is an error for the caller, and nothing is sent.
  QByteArray const missing =
    ("--contactID c1 --operation saveToDigitalFile \"" + folder.filePath("gone.txt") + "\"").toUtf8();
  EXPECT_THROW(operation.handleMessage(missing.constData()), XException);
  ASSERT_TRUE(receives(3));

  std::vector<xcptref<SmartObject>> const sent = operationsSent();
  ASSERT_EQ(sent.size(), 3u);
  std::vector<xcptref<DigitalItem>> items;
  for (xcptref<SmartObject> const& each : sent) {
    xcptref<SmartObject> const item = each->getChildWithName("arg0");
    ASSERT_TRUE(item && item->isDerivedFrom(DigitalItem::GetType()));
    items.emplace_back(item);
  }
  EXPECT_EQ(items[0]->getItemSize(), 0u);
  EXPECT_FALSE(items[0]->hasChild(DigitalItem::kData));
  EXPECT_EQ(items[0]->getMIMEtype(), "text/plain");
  EXPECT_EQ(items[1]->getItemSize(), 14u);
  EXPECT_TRUE(items[1]->isEncrypted());
  EXPECT_EQ(items[1]->getMIMEtype(), "application/x-compressed-tar");
  EXPECT_EQ(items[2]->getItemSize(), 14u);
  EXPECT_FALSE(items[2]->isEncrypted());
  Buffer content;
  ASSERT_TRUE(items[2]->getItem(content, 0));
  EXPECT_EQ(std::string(content.getConst(), content.getCapacity()), "a small letter");
}

TEST_F(ContactOperatorTest, OtherOperationsAreAcceptedAndQueueNothing)
{
  EXPECT_TRUE(operation.handleMessage("--contactID c1 --operation noSuchThing"));
  EXPECT_FALSE(operation.handleMessage("--contactID c1"));
  // The last request behind them: everything before it has been sent by the time it answers.
  EXPECT_TRUE(operation.handleMessage("--contactID c1 --operation openGeneralTab"));
  ASSERT_TRUE(receives(1));
  EXPECT_EQ(page.received[0].type, 1004);
  EXPECT_EQ(operationsSent().size(), 1u);
}
