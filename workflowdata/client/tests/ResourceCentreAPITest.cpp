// The resource centre's requests against the stand-in service: the exact query of every
// request, escaped and trimmed values, flags only when set, the C-locale priority, the answers
// that fail, and the object requests read into the member's database.
#include "network/HTTPexception.h"
#include "objects/model/SmartObject.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/TestFolder.h"
#include "utility/XException.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/tests/ResourceCacheTestSupport.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "messengerdata/SendObjectsMessage.h"
#include "workflowdata/model/TaskSummary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

// Makes calls through ResourceCentreAPI to a ServiceStandIn that records what arrives, then
// compares the recorded query with the expected text. The fixture's one handler reads a shared
// answer text under a lock, so a test sets that text before the call whose result it checks. A
// helper builds a decimal-comma locale in a child process, which gets this process's environment.
// The transfer test takes another path: its request is held in the Outbox, inspected there, and
// sent once the connection is switched on.
extern char** environ;

using testing::HasSubstr;

namespace {

class ResourceCentreAPITest : public ServerSessionTest
{
protected:
  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
    // The lambda reads answer each time a request arrives, so answerWith changes later answers
    // without registering the handler again.
    service.on(ResourceCentreAPI::kServerSystem, "", [this](ServiceStandIn::Request const&) {
      std::lock_guard<std::mutex> guard(answerLock);
      return ServiceStandIn::Answer::text(answer);
    });
  }

  void answerWith(std::string const& text)
  {
    std::lock_guard<std::mutex> guard(answerLock);
    answer = text;
  }

  // What the last request asked of the expert: its query from "&function=" up to the identity.
  std::string lastQuery() const
  {
    std::vector<ServiceStandIn::Request> const all = service.requests();
    // back() on an empty vector is undefined, so a call that sent nothing gives a text that
    // matches no expected query.
    if (all.empty())
      return "(no request)";
    std::string const& query = all.back().query;
    // For "...&function=newGroup&group=Everyone&login=..." this gives
    // "&function=newGroup&group=Everyone". Without "&function=" substr throws; without "&login="
    // the rest of the query is taken. An ampersand inside a value arrives as %26, so a value
    // cannot end the cut early.
    size_t const from = query.find("&function=");
    size_t const to = query.find("&login=");
    return query.substr(from, to - from);
  }

  ServiceStandIn service;
  ResourceCentreAPI api{session, "jo smith", "s3cret"};
  std::mutex answerLock;
  std::string answer = "200 OK";
};

// Each row pairs a call with the full text it must send, order of pairs included. newDepartment,
// newGroup and newResource trim their names ("  Tax \t" goes out as Tax), while the delete calls
// keep the spaces, each sent as a plus. An empty department or a false flag leaves its pair out
// altogether. The priority goes out with eight decimals, 2.5 as 2.50000000.
TEST_F(ResourceCentreAPITest, EveryStatusRequestSendsItsExactQuery)
{
  struct Row
  {
    std::function<void(ResourceCentreAPI&)> call;
    std::string query;
  } const rows[] = {
      {[](auto& a) { a.addResourceToGroup("Tax Dept", false, "Fast&Loose", "a=b"); },
       "&function=addResourceToGroup&department=Tax+Dept&group=Fast%26Loose&member=a%3Db"},
      {[](auto& a) { a.addResourceToGroup("Tax", true, "Audit", "bob"); },
       "&function=addResourceToGroup&department=Tax&group=Audit&member=bob&isDept=1"},
      {[](auto& a) { a.changeManager("Tax", "jo&function=deleteDepartment"); },
       "&function=changeManager&department=Tax&manager=jo%26function%3DdeleteDepartment"},
      {[](auto& a) { a.changeTasksPriority("000000012", 2.5); },
       "&function=changeTasksPriority&taskID=000000012&toPriority=2.50000000"},
      {[](auto& a) { a.changeTasksPriority("7", 12.5); }, "&function=changeTasksPriority&taskID=7&toPriority=12.50000000"},
      {[](auto& a) { a.copyGroupToOfficeWide("Audit", "Tax"); },
       "&function=copyGroupToOfficeWide&fromDepartment=Tax&group=Audit"},
      {[](auto& a) { a.moveGroupToOfficeWide("Audit", "Tax"); },
       "&function=moveGroupToOfficeWide&fromDepartment=Tax&group=Audit"},
      {[](auto& a) { a.deleteDepartment("  Tax "); }, "&function=deleteDepartment&department=++Tax+"},
      {[](auto& a) { a.deleteGroup(" Audit ", "Tax"); }, "&function=deleteGroup&group=+Audit+&department=Tax"},
      {[](auto& a) { a.deleteGroup("Everyone", ""); }, "&function=deleteGroup&group=Everyone"},
      {[](auto& a) { a.deleteResource(" bob "); }, "&function=deleteResource&resource=+bob+"},
      {[](auto& a) { a.moveResource("bob", "Tax", "Estate Planning"); },
       "&function=moveResource&fromDepartment=Tax&member=bob&toDepartment=Estate+Planning"},
      {[](auto& a) { a.newDepartment("  Tax \t"); }, "&function=newDepartment&department=Tax"},
      {[](auto& a) { a.newGroup(" Audit ", "Tax"); }, "&function=newGroup&group=Audit&department=Tax"},
      {[](auto& a) { a.newGroup(" Everyone ", ""); }, "&function=newGroup&group=Everyone"},
      {[](auto& a) { a.newResource(" bob ", "Tax"); }, "&function=newResource&department=Tax&resource=bob"},
      {[](auto& a) { a.removeResourceFromGroup("Audit", "bob", "Tax"); },
       "&function=removeResourceFromGroup&group=Audit&member=bob&department=Tax"},
      {[](auto& a) { a.removeResourceFromGroup("Everyone", "bob", ""); },
       "&function=removeResourceFromGroup&group=Everyone&member=bob"},
      {[](auto& a) { a.shareResourceInGroup("bob", "Audit", false); },
       "&function=shareResourceInGroup&toGroup=Audit&resource=bob"},
      {[](auto& a) { a.shareResourceInGroup("bob", "Everyone", true); },
       "&function=shareResourceInGroup&toGroup=Everyone&resource=bob&officeWideGroup=1"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.query);
    row.call(api);
    EXPECT_EQ(lastQuery(), row.query);
  }
  // The frame: the expert, the vendor and the member's identity, made URL-safe.
  ServiceStandIn::Request const request = service.requests().back();
  EXPECT_EQ(request.path, "/serverComm");
  EXPECT_EQ(request.param("expert"), "ResourceCentre");
  EXPECT_EQ(request.param("vendor"), "Tormix");
  EXPECT_EQ(request.param("login"), "jo smith");
  EXPECT_EQ(request.param("password"), "s3cret");
  EXPECT_STREQ(ResourceCentreAPI::kGroup, TaskSummary::kGroup);
  EXPECT_STREQ(ResourceCentreAPI::kVendor, VedureraZeraruv::kVendor);
}

// Makes a German locale (decimal comma) in folder when the system has none installed; the
// name to ask setlocale for, or empty when neither is possible.
std::string germanNumericLocale(std::string const& folder)
{
  // A non-null result has already switched the whole process, so the next line puts it back to C
  // and leaves the switch to the caller.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    std::setlocale(LC_NUMERIC, "C");
    return "de_DE.UTF-8";
  }
  // With a slash in the output name localedef writes a directory there rather than adding to the
  // system's archive; the last part is the name setlocale looks up.
  std::string const made = folder + "/de_DE.UTF-8";
  char const* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", made.c_str(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns an error number, for example when localedef is not on the PATH. The cast
  // only fits its parameter type.
  if (posix_spawnp(&child, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return "";
  int status = 0;
  // The locale's files must be complete before setlocale looks for them. The exit status is not
  // examined; whether the locale loads decides.
  waitpid(child, &status, 0);
  // Makes the C library search the folder for locales; the calling test removes the variable after
  // its request.
  setenv("LOCPATH", folder.c_str(), 1);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    return "";
  std::setlocale(LC_NUMERIC, "C");
  return "de_DE.UTF-8";
}

TEST_F(ResourceCentreAPITest, ThePriorityKeepsItsPointUnderADecimalCommaLocale)
{
  std::string const locale = germanNumericLocale(TestFolder::make("locale"));
  if (locale.empty())
    GTEST_SKIP() << "no locale with a decimal comma can be made here";
  std::setlocale(LC_NUMERIC, locale.c_str());
  char sample[16];
  // Shows that the comma locale is really in force; without this the test could pass although
  // nothing had been switched.
  std::snprintf(sample, sizeof sample, "%.1f", 2.5);
  api.changeTasksPriority("7", 12.5);
  // setlocale acts on the whole process, so the C locale returns before anything is compared and
  // before other tests run.
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
  EXPECT_STREQ(sample, "2,5");
  // Formatting by the current locale would have sent 12,50000000 here.
  EXPECT_EQ(lastQuery(), "&function=changeTasksPriority&taskID=7&toPriority=12.50000000");
}

TEST_F(ResourceCentreAPITest, OnlyAnAnswerHoldingOkSucceeds)
{
  answerWith("203 Already connected");
  try {
    api.newDepartment("Tax");
    // FAIL records the failure and returns from the test; it throws nothing, so the handlers below
    // do not catch it.
    FAIL() << "no exception";
  } catch (HTTPexception const&) {
    FAIL() << "the answer came with HTTP 200";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "203 Already connected");
  }
  answerWith("<html><body>Department exists</body>");
  EXPECT_THROW(api.deleteDepartment("Tax"), XException);
  // The OK need not come first: here other words stand before it.
  answerWith("Done: 200 OK");
  EXPECT_NO_THROW(api.deleteDepartment("Tax"));
}

TEST_F(ResourceCentreAPITest, ObjectRequestsReadTheAnswerIntoTheDatabase)
{
  xcptref<SmartObject> const tree(new SmartObject());
  // The tilde separates the levels of a path, so this makes c1 under Resources under Tax, with bob
  // as its value.
  modify(tree)->setValue("Tax~Resources~c1", "bob");
  XString exported;
  tree->exportTo(exported);
  // The exported text serves as the answer to each row, whatever function it names, because the
  // fixture's handler does not look at the request.
  answerWith(exported.getConst());

  struct Row
  {
    std::function<xcptref<SmartObject>(ResourceCentreAPI&)> call;
    std::string query;
  } const rows[] = {
      {[](auto& a) { return a.getAvailableResources(); }, "&function=getAvailableResources"},
      {[](auto& a) { return a.getDepartmentsResources("Tax & Co"); },
       "&function=getDepartmentsResources&department=Tax+%26+Co"},
      {[](auto& a) { return a.getOfficeWideGroups(false); }, "&function=getOfficeWideGroups"},
      {[](auto& a) { return a.getOfficeWideGroups(true); }, "&function=getOfficeWideGroups&recursive=1"},
      {[](auto& a) { return a.getYourDepartments(false); }, "&function=getYourDepartments"},
      {[](auto& a) { return a.getYourDepartments(true); }, "&function=getYourDepartments&recursive=1"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.query);
    xcptref<SmartObject> const read = row.call(api);
    EXPECT_EQ(lastQuery(), row.query);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read->getXString("Tax~Resources~c1", ""), "bob");
    EXPECT_FALSE(read->hasParent());
  }

  // An empty body is reported as an HTTPexception with its own message, while a non-empty text
  // that is no exported object gives an XException below.
  answerWith("");
  try {
    api.getAvailableResources();
    FAIL() << "no exception";
  } catch (HTTPexception const& e) {
    EXPECT_THAT(e.what(), HasSubstr("Received no content from the server."));
  }
  answerWith("Resource centre unavailable");
  EXPECT_THROW(api.getAvailableResources(), XException);
}

// The transfer of all a member's tasks waits in the outbox as a bulk message and reaches the
// resource centre when the worker sends it.
using ResourceTransferTest = ResourceCacheTest;

TEST_F(ResourceTransferTest, TheTransferOfAllTasksIsQueuedAndSentByTheOutbox)
{
  std::vector<std::string> bodies;
  std::mutex bodiesLock;
  postOffice.service().on(ResourceCentreAPI::kServerSystem, "transferAllMemberTasksTo",
                          [&](ServiceStandIn::Request const& request) {
                            std::lock_guard<std::mutex> guard(bodiesLock);
                            bodies.push_back(request.body);
                            return ServiceStandIn::Answer::text("200 OK");
                          });
  xcptref<Assignee> to;
  {
    SmartTransaction making(session);
    to = new IndividualAssignee("cal");
  }
  // The API object is a temporary that is gone when this statement ends, so the queued message has
  // to carry what the later sending needs.
  ResourceCentreAPI(session, "jo", "s3cret").transferAllMemberTasksTo("bob & co", to);

  // Queued, not sent: the outbox is offline.
  xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
  ASSERT_EQ(outbox->getNumChildren(), 1u);
  xcptref<SendObjectsMessage> const queued(outbox->getFirstAbstractChild(nullptr));
  EXPECT_EQ(queued->getFunctionName(), "transferAllMemberTasksTo");
  EXPECT_EQ(queued->getFunctionAttributes(), "&member=bob+%26+co");
  EXPECT_EQ(queued->getServerSystem(), "ResourceCentre");
  EXPECT_EQ(queued->getVendor(), "Tormix");
  EXPECT_EQ(queued->getSender(), "jo");
  EXPECT_EQ(queued->getRecipient(), "jo");
  xcptref<SmartObject> const collection = queued->getCollection();
  ASSERT_TRUE(collection->isOfType(IndividualAssignee::GetType()));
  // The message holds a separate object with the same content, so the caller's assignee is not
  // drawn into the outbox.
  EXPECT_NE(collection, xcptref<SmartObject>(to));
  EXPECT_EQ(xcptref<Assignee>(collection)->getAssignee(), "cal");

  Outbox::Get().setInternetConnection(true);
  // Sending happens on the worker's side, so the test polls until the message has left the outbox;
  // only then are the recorded requests read.
  ASSERT_TRUE(eventually([&] { return Outbox::Get().getOutboxRef()->getNumChildren() == 0; }));
  std::vector<ServiceStandIn::Request> const sent = postOffice.service().requestsFor("transferAllMemberTasksTo");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "PUT");
  EXPECT_EQ(sent[0].param("expert"), "ResourceCentre");
  EXPECT_EQ(sent[0].param("member"), "bob & co");
  EXPECT_THAT(sent[0].body, HasSubstr("IndividualAssignee"));
  EXPECT_THAT(sent[0].body, HasSubstr("cal"));
  // The caller's assignee is untouched.
  EXPECT_EQ(to->getAssignee(), "cal");
}

} // namespace
