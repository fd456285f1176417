// The requests of the "Vevoruv" expert as the stand-in service receives them, their answer
// checks, and the module's entry and embedded dependencies.
#include "composerdata/Composer.h"
#include "composerdata/OverseerMessages.h"
#include "composerdata/VevoruvAPI.h"
#include "composerdata/WorkflowMonitor.h"
#include "composerdata/tests/PirenneTestSupport.h"
#include "network/HTTPexception.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/PLibraries.h"
#include "utility/PLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace {

// The pairs every request of jo ends with.
constexpr char const* kJoIdentity = "&login=jo&password=s3cret";

} // namespace

class VevoruvAPITest : public ServerSessionTest
{
protected:
  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
  }

  // The query of the only request received, after the page, vendor and expert.
  std::string onlyQuery() const
  {
    // Exactly one request may have been recorded, so a test calls clearRequests() between two
    // checked calls. With none recorded, at(0) throws and the test fails there.
    EXPECT_EQ(service.requestCount(), 1u);
    std::string const query = service.requests().at(0).query;
    std::string const head = "page=flashSession&vendor=Tormix&expert=Vevoruv";
    // rfind() with position 0 can match only at the start, so this checks a prefix. What is
    // returned starts at "&function=".
    EXPECT_EQ(query.rfind(head, 0), 0u) << query;
    return query.substr(head.size());
  }

  xcptref<WorkflowMonitor> monitorNamed(char const* name)
  {
    SmartTransaction making(session);
    xcptref<WorkflowMonitor> const monitor(new WorkflowMonitor());
    modify(monitor)->setName(name);
    return monitor;
  }

  ServiceStandIn service;
};

TEST_F(VevoruvAPITest, ObjectsGoAsTheirExportTextInAPutUnderAURLsafeName)
{
  // The empty function name answers every function of the expert that has no handler of its own;
  // the four different functions below rely on it.
  service.on("Vevoruv", "", [](Request const&) { return Answer::text("200 OK"); });
  VevoruvAPI api(session, "jo", "s3cret");
  xcptref<WorkflowMonitor> monitor = monitorNamed("Late tasks");
  // A monitor is also a query, so the same object serves all four calls and one export text is the
  // expected body for each.
  xcptref<SmartQuery> query(monitor);
  XString exported;
  monitor->exportTo(exported);

  // Pairs a call with the query it must produce. In the names a space becomes "+", "&" becomes
  // "%26", "=" becomes "%3D" and "?" becomes "%3F", so a name cannot add pairs to the query.
  struct Row
  {
    std::function<void()> call;
    char const* query;
  };
  Row const rows[] = {
    {[&] { api.addContactQuery("a b&c=d", query); }, "&function=addContactQuery&name=a+b%26c%3Dd"},
    {[&] { api.updateContactQuery("q", query); }, "&function=updateContactQuery&name=q"},
    {[&] { api.addMonitor("Late tasks", monitor); }, "&function=addMonitor&name=Late+tasks"},
    {[&] { api.updateMonitor("x?y", monitor); }, "&function=updateMonitor&name=x%3Fy"},
  };
  for (Row const& row : rows) {
    // Without this, the second row would already fail the single-request check in onlyQuery().
    service.clearRequests();
    row.call();
    EXPECT_EQ(onlyQuery(), std::string(row.query) + kJoIdentity);
    EXPECT_EQ(service.requests().at(0).method, "PUT");
    EXPECT_EQ(service.requests().at(0).body, exported.getConst());
  }

  // A null object is refused before anything is sent; a refusal of the service is thrown.
  service.clearRequests();
  xcptref<WorkflowMonitor> none;
  EXPECT_THROW(api.addMonitor("n", none), XException);
  EXPECT_EQ(service.requestCount(), 0u);
  // A handler for this one function takes precedence over the general one above.
  service.on("Vevoruv", "updateMonitor", [](Request const&) { return Answer::text("<b>403 No such monitor"); });
  try {
    api.updateMonitor("n", monitor);
    // Reached only if nothing was thrown; otherwise the test would pass without checking the
    // message.
    ADD_FAILURE() << "a refusal passed";
  } catch (XException const& e) {
    // The markup before the status is gone from the message.
    EXPECT_STREQ(e.what(), "403 No such monitor");
  }
}

TEST_F(VevoruvAPITest, AReportIsTheAnswerAfterItsFirstStatusAndNeedsIt)
{
  // The status appears twice on purpose. The report begins after the first one, which also cuts
  // the "<p>" before it, and the second stays as part of the report.
  service.on("Vevoruv", "generateReport",
             [](Request const&) { return Answer::text("<p>200 OK<h1>Sales</h1> 200 OK again"); });
  VevoruvAPI api(session, "jo", "s3cret");
  xcptref<SmartObject> criteria;
  {
    SmartTransaction making(session);
    criteria = xcptref<SmartObject>(new SmartObject());
    modify(criteria)->setValue("StartDate", uint32_t(20070101));
  }
  XString exported;
  criteria->exportTo(exported);

  EXPECT_STREQ(api.generateReport("Q1 & Q2", "Perf=1", "Contact Report", criteria).getConst(),
               "<h1>Sales</h1> 200 OK again");
  // Name, module and type travel in the query, each encoded; the criteria travel as the export
  // text in the body.
  EXPECT_EQ(onlyQuery(), std::string("&function=generateReport&name=Q1+%26+Q2&module=Perf%3D1"
                                     "&type=Contact+Report") + kJoIdentity);
  EXPECT_EQ(service.requests().at(0).method, "PUT");
  EXPECT_EQ(service.requests().at(0).body, exported.getConst());

  // Registering the function again replaces its handler. This answer has no "200 OK", so there is
  // no report to return.
  service.on("Vevoruv", "generateReport", [](Request const&) { return Answer::text("500 Report failed"); });
  EXPECT_THROW(api.generateReport("n", "m", "t", criteria), XException);
}

TEST_F(VevoruvAPITest, StoredQueriesAndMonitorsArriveImportedAndAnUnknownOneIsNoContent)
{
  XString exported;
  monitorNamed("Late tasks")->exportTo(exported);
  std::string const text = exported.getConst();
  service.on("Vevoruv", "getMonitor", [text](Request const& r) {
    return Answer::text(r.param("name") == "Late tasks" ? text : "");
  });
  service.on("Vevoruv", "getContactQuery", [](Request const&) { return Answer::text("no export"); });
  VevoruvAPI api(session, "jo", "s3cret");

  xcptref<WorkflowMonitor> monitor;
  {
    // The answer is imported into new objects, so a transaction is open around the call.
    SmartTransaction importing(session);
    monitor = api.getMonitor("Late tasks");
  }
  // ASSERT stops the test here, since the next lines dereference the monitor.
  ASSERT_FALSE(monitor.isNull());
  EXPECT_TRUE(monitor->isOfType(WorkflowMonitor::GetType()));
  EXPECT_STREQ(monitor->getName().getConst(), "Late tasks");
  EXPECT_EQ(onlyQuery(), std::string("&function=getMonitor&name=Late+tasks") + kJoIdentity);
  EXPECT_EQ(service.requests().at(0).method, "GET");

  try {
    SmartTransaction importing(session);
    api.getMonitor("Unknown");
    ADD_FAILURE() << "an empty answer passed";
  } catch (HTTPexception const& e) {
    // An empty answer is reported as its own exception type with a status, so a caller can tell an
    // unknown name from other failures.
    EXPECT_STREQ(e.getHTTPerrorCode(), "204 No Content");
    EXPECT_STREQ(e.what(), "Received no content from the server.");
  }
  // Two getMonitor requests are recorded by now; onlyQuery() below accepts just one.
  service.clearRequests();
  try {
    SmartTransaction importing(session);
    api.getContactQuery("a&b");
    ADD_FAILURE() << "a text answer passed";
  } catch (XException const& e) {
    // Text that is not an export becomes the message of the exception.
    EXPECT_STREQ(e.what(), "no export");
  }
  EXPECT_EQ(onlyQuery(), std::string("&function=getContactQuery&name=a%26b") + kJoIdentity);
}

TEST_F(VevoruvAPITest, SavingAndCustomDataSendTheirValuesURLsafeAndNeedConsent)
{
  std::string refuse;
  // The handler holds a reference to the string, so setting it later turns every answer into a
  // refusal without registering anything again.
  service.on("Vevoruv", "", [&refuse](Request const&) { return Answer::text(refuse.empty() ? "200 OK" : refuse); });
  VevoruvAPI api(session, "jo", "s3cret");

  api.saveToDigitalFolder("Reports/Q 1", "a&b.html", "jo=me");
  // The slash in the path stays as it is while its space is encoded; "&" in the file name and "="
  // in the owner are encoded too.
  EXPECT_EQ(onlyQuery(), std::string("&function=save&path=Reports/Q+1&fileName=a%26b.html&owner=jo%3Dme") +
                             kJoIdentity);
  service.clearRequests();
  api.setCustomData("C 1&x=2", "Billing Info~City", SmartData("New York"));
  // The type pair comes from the SmartData value, "String" here, and the "~" of the path is sent
  // as "%7E".
  EXPECT_EQ(onlyQuery(), std::string("&function=setCustomData&contactID=C+1%26x%3D2&path=Billing+Info%7ECity"
                                     "&type=String&value=New+York") + kJoIdentity);

  refuse = "403 Not your contact";
  EXPECT_THROW(api.setCustomData("C1", "Plan", SmartData(uint32_t(2))), XException);
  EXPECT_THROW(api.saveToDigitalFolder("p", "f", "o"), XException);
}

TEST_F(VevoruvAPITest, TheCustomDataPageEndsWithAFreshSessionIdentifier)
{
  int sessions = 0;
  // Each request for a session gets the next number, so a reused identifier would show up as a
  // second "s1".
  service.on("Vevoruv", "COM_GET_PAGE",
             [&sessions](Request const&) { return Answer::text("200 OK SessionID=s" + std::to_string(++sessions)); });
  VevoruvAPI api(session, "jo", "s3cret");
  std::string const prefix = std::string("http://") + service.address();
  // The URL carries the session identifier instead of the login and password. The second call must
  // ask for a new session and end in "s2".
  EXPECT_EQ(std::string(api.getContactCustomDataURL("C 1&x").getConst()),
            prefix + "/cgistub?page=session&function=showCustomData&contactID=C+1%26x&vendor=Tormix"
                     "&expert=Vevoruv&sessionID=s1");
  EXPECT_EQ(std::string(api.getContactCustomDataURL("C2").getConst()),
            prefix + "/cgistub?page=session&function=showCustomData&contactID=C2&vendor=Tormix"
                     "&expert=Vevoruv&sessionID=s2");

  // Without a session there is no URL to return, so the refusal is thrown.
  service.on("Vevoruv", "COM_GET_PAGE", [](Request const&) { return Answer::text("403 Authentication failed"); });
  EXPECT_THROW(api.getContactCustomDataURL("C1"), XException);
}

TEST(PirenneLibraryTest, TheModuleIsAPlainLibraryLoadedAfterItsDependencies)
{
  // Compares the texts, not the addresses, of constants that must stay equal across classes.
  EXPECT_STREQ(WorkflowReport::kType, RetrieveReportTreeMessage::kType);
  EXPECT_STREQ(WorkflowReport::kTitle, PerformanceGraph::kTitle);

  // The library is read as raw bytes: its dependencies are embedded as text behind a marker and
  // can be found without loading it.
  std::ifstream file(PIRENNE_PATH, std::ios::binary);
  std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string const marker = "PLibraryDependencies\n";
  size_t const at = bytes.find(marker);
  // The position is used as an offset next, so the test cannot go on without the marker.
  ASSERT_NE(at, std::string::npos);
  // The comparison runs up to the first zero byte, so the list must end right after "Pendrith".
  EXPECT_STREQ(bytes.c_str() + at + marker.size(), "Brosnet\nQuenmar\nVelmoor\nPendrith");

  XString folder(PIRENNE_PATH);
  // Cutting at the last slash leaves the folder in which the dependencies are looked for.
  folder.truncateAt(uint32_t(folder.findLast("/")));
  PLibraries libraries("libPirenne.so");
  // Must be switched on before loading, or the count below would not include the dependencies.
  libraries.supportDependencies(true);
  libraries.loadPLibraries(folder, PIRENNE_PATH);
  // Pirenne, Velmoor, Quenmar, Brosnet and Pendrith, each once, the last loaded first.
  EXPECT_EQ(libraries.getLength(), 5u);
  libraries.freeLibraries();

  // The module's own entry (other modules export one of the same name), with no argument.
  void* const module = dlopen(PIRENNE_PATH, RTLD_NOW);
  ASSERT_NE(module, nullptr);
  using Entry = PLibrary* (*)(char const*);
  // The lookup goes through this module's handle, so an entry of the same name elsewhere is not
  // picked up.
  auto const entry = reinterpret_cast<Entry>(dlsym(module, PLibrary::kEntryPoint));
  ASSERT_NE(entry, nullptr);
  PLibrary* library = entry(nullptr);
  ASSERT_NE(library, nullptr);
  EXPECT_FALSE(library->callMemberFn(1));
  // The library object is freed before dlclose(), because its code lies in the module that is
  // about to be unmapped.
  PLibrary::FreeLibrary(&library);
  dlclose(module);
}
