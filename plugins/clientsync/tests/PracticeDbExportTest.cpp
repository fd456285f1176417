// The exports over ODBC: every new or changed client of the table CLIENT reaches the contact
// centre as "importData" operations (a second one with the names for an individual), an unchanged
// table sends nothing but still rewrites the list-manager file, and the failures of the connection
// and the file come as the boxes of the export, the sync flag cleared each time.
#include "plugins/clientsync/tests/FrayneTestSupport.h"

#include "officedata/contacts/ContactCentreAPI.h"

#include <sys/stat.h>

namespace {

// Rows are put into a practice database, an export is run through the plug-in, and the outcome is
// compared in four places: the operations the contact centre received, the list file, the stored
// copy of the last export, and the box texts collected in asked. The stored copy decides what
// counts as changed, so several tests run a second export against the state the first one left.
// That second run starts with launchImport of the timer host and can go on after the call returns,
// so the tests wait for the sync flag to clear before they compare.
std::map<std::string, std::string> const kCompany{
  {"ClientID", "1001"}, {"ClientType1", "1 Corporation"}, {"Name1", "Acme, \"Best\" Ltd"}, {"Name2", "Head office"},
  {"Address1", "1 Main St"}, {"Address2", "Suite 4"}, {"City", "Springfield"}, {"State", "IL"}, {"ZIP", "62701"},
  {"Phone", "555-1000"}, {"Email", "info@acme.example"}, {"Fax", "555-1001"}, {"Extension", "12"},
  {"Accountant", "Lee"}};
// There is no Email here, so the keys that depend on an address have nothing to be filled from.
// Name1 has three words to show where the name is split: the last word is the last name and the
// rest the first name.
std::map<std::string, std::string> const kIndividual{
  {"ClientID", "2002"}, {"ClientType1", "0 Individual"}, {"Name1", "Mary Ann Smith"}, {"Address1", "9 Elm Rd"},
  {"City", "Shelbyville"}, {"State", "IL"}, {"ZIP", "62565"}, {"Phone", "555-2000"}, {"Fax", "555-2001"}};

} // namespace

class PracticeDbExportTest : public FrayneTest
{
};

TEST_F(PracticeDbExportTest, TheFirstExportSendsACompanyAndAnIndividualWithItsNames)
{
  addClient(kCompany);
  addClient(kIndividual);
  exportNow();
  // The message after << is evaluated just when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(asked.empty()) << asked.front();

  std::vector<SentImport> const sent = sentImports();
  ASSERT_EQ(sent.size(), 3u);
  SentImport const& company = sent[0];
  EXPECT_EQ(company.contactID, "1001");
  EXPECT_EQ(company.useIndex, "ClientID");
  // Named by the firm, without a first name.
  EXPECT_EQ(company.firstName, "");
  EXPECT_EQ(company.lastName, "Acme, \"Best\" Ltd");
  EXPECT_EQ(company.value("ClientID"), "1001");
  EXPECT_EQ(company.value("FirstName"), "");
  EXPECT_EQ(company.value("LastName"), "Acme, \"Best\" Ltd");
  EXPECT_EQ(company.value("Office~CompanyName"), "Acme, \"Best\" Ltd");
  EXPECT_EQ(company.value("WorkPhoneNumber"), "555-1000");
  EXPECT_EQ(company.value("WorkEmail"), "info@acme.example");
  EXPECT_EQ(company.value("ContactMedium"), "4 (kContactByPreferredEmail)");
  EXPECT_EQ(company.value("PreferredEmail"), "3 (kPreferWorkEmail)");
  EXPECT_EQ(company.value("Office~Address1"), "1 Main St");
  EXPECT_EQ(company.value("Office~Address2"), "Suite 4");
  EXPECT_EQ(company.value("Office~City"), "Springfield");
  EXPECT_EQ(company.value("Office~State"), "IL");
  EXPECT_EQ(company.value("Office~Zip"), "62701");
  EXPECT_EQ(company.value("Office~FaxNumber"), "555-1001");
  EXPECT_EQ(company.value("WorkPhoneExt"), "12");
  // The fifteen keys checked above are then the whole operation. Name2 and Accountant are in the
  // row but not among them, so an extra key for either would raise the count and fail here.
  EXPECT_EQ(company.values.size(), 15u);

  SentImport const& individual = sent[1];
  EXPECT_EQ(individual.contactID, "2002");
  EXPECT_EQ(individual.firstName, "Mary Ann");
  EXPECT_EQ(individual.value("LastName"), "Smith");
  EXPECT_EQ(individual.value("Home~PhoneNumber"), "555-2000");
  EXPECT_EQ(individual.value("Home~Address1"), "9 Elm Rd");
  EXPECT_EQ(individual.value("Home~City"), "Shelbyville");
  EXPECT_EQ(individual.value("Office~FaxNumber"), "555-2001");
  EXPECT_FALSE(individual.has("Office~CompanyName"));
  EXPECT_FALSE(individual.has("WorkPhoneNumber"));
  // Without an address in the row these keys must be absent, not present with an empty value;
  // has() tells the two apart where value() alone might not.
  for (char const* key : {"ContactMedium", "HomeEmail", "WorkEmail", "PreferredEmail"})
    EXPECT_FALSE(individual.has(key)) << key;

  // The client's ID travels as the contactID of the operation and is not repeated among its
  // values, which are exactly the two names.
  SentImport const& names = sent[2];
  EXPECT_EQ(names.contactID, "2002");
  EXPECT_EQ(names.useIndex, "ClientID");
  EXPECT_EQ(names.firstName, "");
  EXPECT_EQ(names.values, (std::vector<std::pair<std::string, std::string>>{{"FirstName", "Mary Ann"},
                                                                              {"LastName", "Smith"}}));

  std::string const list = TestFolder::readFile(listFile());
  EXPECT_EQ(list.substr(0, list.find('\n')), CCHdbSlavePlugin::kListManagerColumns);
  // The accountant, which the operations leave out, is the second column of the list file. Quotes
  // stand around each of these three values.
  EXPECT_NE(list.find("\"1001\",\"Lee\",\"1 Main St\""), std::string::npos) << list;
  struct stat status{};
  ASSERT_EQ(stat(listFile().c_str(), &status), 0);
  // The mask drops the file type bits and leaves the permissions: the list holds client data, so
  // its owner can read and write it and nobody else can.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(storedExport().substr(0, storedExport().find('\n')), CCHdbSlavePlugin::kSyncColumns);
  EXPECT_FALSE(plugin->isSyncInProgress());
}

TEST_F(PracticeDbExportTest, AnUnchangedTableSendsNothingAndStillRewritesTheListFile)
{
  addClient(kCompany);
  addClient(kIndividual);
  exportNow();
  std::string const firstExport = storedExport();
  size_t const sent = sentImports().size();
  // With the file removed, finding it again after the next run proves that it was written anew and
  // not just left over from the first export.
  ASSERT_EQ(::unlink(listFile().c_str()), 0);

  plugin->getTimerHost()->launchImport();
  // The cleared flag tells that the run is over, the empty outbox that its operations have been
  // delivered. Counting after the flag alone could miss operations still waiting to go out.
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress() && outboxIsEmpty(); }));
  EXPECT_EQ(sentImports().size(), sent);
  EXPECT_EQ(storedExport(), firstExport);
  EXPECT_TRUE(TestFolder::exists(listFile()));

  // A column that the contact does not show still counts: the row goes again, in full. A row
  // gone from the table causes nothing.
  practice->set("1001", "Name2", "Branch office");
  practice->remove("2002");
  plugin->getTimerHost()->launchImport();
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress() && outboxIsEmpty(); }));
  std::vector<SentImport> const after = sentImports();
  // The changed company adds one operation and the removed individual none, so the total rises by
  // exactly one.
  ASSERT_EQ(after.size(), sent + 1);
  EXPECT_EQ(after.back().contactID, "1001");
  EXPECT_EQ(after.back().value("Office~CompanyName"), "Acme, \"Best\" Ltd");
  EXPECT_EQ(after.back().values.size(), 15u);
  // The stored copy follows the table as it is now, so the removed client's row is gone from it as
  // well.
  EXPECT_EQ(storedExport().find("2002"), std::string::npos);
  EXPECT_TRUE(asked.empty());
}

TEST_F(PracticeDbExportTest, OutsideBytesInTheRowsGiveWholeOperations)
{
  // Quotes, a quoted comma, line feeds, a NUL, Latin-1 bytes, NULL columns and an empty type.
  addClient({{"ClientID", "3003"}, {"Name1", "\",\" \"\" co"}, {"Address1", "line one\nline two"},
             {"Address2", std::string("nul\0byte", 8)}, {"City", "M\xfcnchen"}, {"ClientType1", ""}});
  addClient({{"ClientID", "4004"}, {"ClientType1", "0"}, {"Name1", "Prince"}, {"Email", "p@example.com"}});
  // This row has no ClientID, so there is no contact to import it into. The run must pass over it
  // without a box and still handle the other rows.
  addClient({{"Name1", "Nobody's id"}});
  exportNow();
  EXPECT_TRUE(asked.empty()) << asked.front();

  std::vector<SentImport> const sent = sentImports();
  // One operation for 3003, two for the individual 4004 and none for the row without an ID make
  // three.
  ASSERT_EQ(sent.size(), 3u);
  // An empty ClientType1 is handled as a company: the name arrives whole as Office~CompanyName.
  // For 4004 the bare \"0\" is enough to make an individual.
  SentImport const& odd = sent[0];
  EXPECT_EQ(odd.contactID, "3003");
  EXPECT_EQ(odd.value("Office~CompanyName"), "\",\" \"\" co");
  EXPECT_EQ(odd.value("Office~Address1"), "line one\nline two");
  // The driver gives a text up to its NUL; a NUL that reaches the plug-in is dropped.
  EXPECT_EQ(odd.value("Office~Address2").substr(0, 3), "nul");
  EXPECT_EQ(odd.value("Office~Address2").find('\0'), std::string::npos);
  // How the byte \xfc is decoded is left open here; the test asks just that the city does not get
  // lost.
  EXPECT_FALSE(odd.value("Office~City").empty());
  EXPECT_EQ(odd.value("Office~Zip"), "");

  SentImport const& individual = sent[1];
  EXPECT_EQ(individual.value("HomeEmail"), "p@example.com");
  EXPECT_EQ(individual.value("PreferredEmail"), "1 (kPreferHomeEmail)");
  EXPECT_EQ(individual.value("ContactMedium"), "4 (kContactByPreferredEmail)");
  EXPECT_FALSE(individual.has("WorkEmail"));
  // A name of one word has nothing to split, so \"Prince\" serves as both first and last name.
  EXPECT_EQ(sent[2].values, (std::vector<std::pair<std::string, std::string>>{{"FirstName", "Prince"},
                                                                                {"LastName", "Prince"}}));

  // The stored export splits into its rows again, the line feed inside its value.
  std::vector<std::string_view> const rows = ClientCsv::SplitLines(storedExport());
  // Four rows are the line of column names and the three clients, the one without an ID included.
  // A split at the line feed inside Address1 would give five.
  EXPECT_EQ(rows.size(), 4u);
  // Read again, nothing has changed.
  plugin->getTimerHost()->launchImport();
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress() && outboxIsEmpty(); }));
  EXPECT_EQ(sentImports().size(), 3u);
}

TEST_F(PracticeDbExportTest, AFailedConnectionIsReportedAndChangesNothing)
{
  addClient(kCompany);
  setSetting(CCHdbSlavePlugin::kDatabaseName, "NoSuchSource");
  setSetting(CCHdbSlavePlugin::kExportIncrement, "15");
  plugin->scheduleImport();
  plugin->getTimerHost()->launchImport();
  // The box is waited for as well as the flag, since the flag may be cleared before the box has
  // been shown.
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress() && !asked.empty(); }));
  ASSERT_EQ(asked.size(), 1u);
  std::string const expected =
    "CCH database connection failed: <html><body>Failed to establish a connection to the CCH database.  Changes "
    "to the client information will not be updated in Vesk Office.<p>Reason for failure: <br/><b>";
  EXPECT_EQ(asked[0].substr(0, expected.size()), expected);
  // The reason between the fixed start and end comes from the ODBC driver, so it is not compared.
  // The closing tags </b></body></html> are 4 + 7 + 7 = 18 characters.
  EXPECT_EQ(asked[0].substr(asked[0].size() - 18), "</b></body></html>");
  EXPECT_FALSE(TestFolder::exists(listFile()));
  EXPECT_EQ(storedExport(), "");
  EXPECT_TRUE(centre.requestsFor("handleOperation").empty());
  // The schedule goes on.
  EXPECT_TRUE(plugin->getTimerHost()->getTimer()->isActive());
}

TEST_F(PracticeDbExportTest, AListFileThatCannotBeWrittenStopsTheExportWithAWarning)
{
  addClient(kCompany);
  // A regular file at the path of the data folder makes it impossible to create ListManager below
  // it. Unlike withdrawn permissions, this also stops a run under root.
  TestFolder::writeFile(folder + "/blocked", "a file where the folder would go");
  setSetting(CCHdbSlavePlugin::kDataFolder, (folder + "/blocked").c_str());
  exportNow();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Failed to export data: Error while opening file \"" + folder +
                        "/blocked/ListManager/listManager.csv\" for writing.");
  // The list file is written before the operations are queued, so its failure leaves nothing sent
  // and no stored export that would make the clients look unchanged later.
  EXPECT_TRUE(centre.requestsFor("handleOperation").empty());
  EXPECT_EQ(storedExport(), "");
}

TEST_F(PracticeDbExportTest, AnExportThatCannotQueueStoresNothingAndSendsAllNextTime)
{
  addClient(kCompany);
  addClient(kIndividual);
  // With the outbox gone the operations cannot be queued, while reading the table and writing the
  // list file still work.
  Outbox::Destroy();
  exportWithoutDelivery();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::string("Failed to export data: ") + ContactCentreAPI::kOutboxNotRunning);
  // Storing the rows here would lose them: the next run would compare them as unchanged and send
  // nothing.
  EXPECT_EQ(storedExport(), "");
  // The list file was written before.
  EXPECT_TRUE(TestFolder::exists(listFile()));

  Outbox::InitializePrimary(session, "jo", "s3cret");
  Outbox::Get().setInternetConnection(true);
  plugin->getTimerHost()->launchImport();
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress() && outboxIsEmpty(); }));
  // Compared with an empty stored export both clients are new, which gives one operation for the
  // company and two for the individual.
  EXPECT_EQ(sentImports().size(), 3u);
  EXPECT_FALSE(storedExport().empty());
}
