/*
 * Builds and changes the SQLite file that plays the practice database, and writes the ini files
 * through which ODBC finds it. The constructor opens the connection that every later statement of
 * the object uses, and the destructor closes it. Fixed SQL goes through execute, while statements
 * with values go through run, which binds them; both throw when SQLite refuses. The ODBC settings
 * belong to the whole process and not to one object.
 */
#include "plugins/clientsync/testsupport/PracticeDatabase.h"

#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

// This order becomes the column order of the table and of the failing view.
std::vector<std::string> const& PracticeDatabase::Columns()
{
  static std::vector<std::string> const columns{
    "ClientID",  "Accountant",  "Address1",    "Address2",       "AltAddress1",    "AltAddress2",
    "AltCity",   "AltCountry",  "AltState",    "AltZIP",         "BillToAddress",  "Biller",
    "City",      "ClientType1", "ClientType2", "Country",        "Email",          "EntityID",
    "Extension", "Fax",         "FaxExtension", "IsProspect",    "LastBillAmount", "LastBillDate",
    "Manager",   "Name1",       "Name2",       "OfficeID",       "Partner",        "Phone",
    "SIC",       "State",       "TaxRate1",    "TaxRate2",       "TaxRate3",       "ZIP"};
  return columns;
}

PracticeDatabase::DataSource::DataSource(std::string const& databaseFile, bool rowByRow)
  : attributes{{"Driver", "SQLite3"}, {"Database", databaseFile}, {"Timeout", "2000"}}
{
  if (rowByRow)
    attributes.emplace_back("StepAPI", "1");
}

PracticeDatabase::DataSource PracticeDatabase::DataSource::OfDriver(
  std::string const& driverFile, std::vector<std::pair<std::string, std::string>> attributes)
{
  // Starts without attributes, so the SQLite driver's Database and Timeout don't reach another
  // driver.
  DataSource source;
  source.attributes.emplace_back("Driver", driverFile);
  source.attributes.insert(source.attributes.end(), attributes.begin(), attributes.end());
  return source;
}

// The folder must exist, since the streams create files but no directories. Call it before the
// process first uses ODBC, because unixODBC reads its files once a process.
void PracticeDatabase::UseOdbcFolder(std::string const& folder, std::string const& driverFile,
                                     std::map<std::string, DataSource> const& dataSources)
{
  std::ofstream(folder + "/odbcinst.ini") << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << driverFile
                                          << "\nSetup=" << driverFile << "\nThreading=2\n";
  std::ofstream sources(folder + "/odbc.ini");
  for (auto const& [name, source] : dataSources) {
    sources << "[" << name << "]\n";
    for (auto const& [key, value] : source.attributes)
      sources << key << "=" << value << "\n";
    sources << "\n";
  }
  sources.close();
  // unixODBC's installer library caches what it read of the files in its own globals; unloaded
  // with the last driver at the process's end, the cache would read as leaked. Kept loaded, it is
  // freed with the process like any other library's data.
  static void* const installer = ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
  (void)installer;
  ::setenv("ODBCSYSINI", folder.c_str(), 1);
  ::setenv("ODBCINI", (folder + "/odbc.ini").c_str(), 1);
}

PracticeDatabase::PracticeDatabase(std::string file, bool withTable, std::map<std::string, std::string> const& types)
  : mFile(std::move(file))
{
  if (sqlite3_open(mFile.c_str(), &mDb) != SQLITE_OK)
    throw std::runtime_error("cannot open " + mFile);
  // The remaining steps would throw on a file that already holds a table CLIENT.
  if (!withTable)
    return;
  std::string create = "create table CLIENT (";
  for (std::string const& column : Columns()) {
    auto const type = types.find(column);
    // With types {"ZIP", "integer"} the text ends in ", ZIP integer", while City gets ", City
    // varchar(255)".
    create += (column == Columns().front() ? "" : ", ") + column + " " +
              (type == types.end() ? std::string("varchar(255)") : type->second);
  }
  execute(create + ")");
  execute("create index CLIENT_ClientID on CLIENT (ClientID)");
}

PracticeDatabase::~PracticeDatabase()
{
  // SQLite refuses to close a connection with unfinalized statements; run finalizes each of its
  // own.
  sqlite3_close(mDb);
}

void PracticeDatabase::execute(std::string const& sql)
{
  char* error = nullptr;
  if (sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied before it is freed.
    std::string const text = error ? error : "failed";
    sqlite3_free(error);
    throw std::runtime_error(text + ": " + sql);
  }
}

// For statements that give no rows: one step must finish the statement, so a select that finds a
// row throws too.
void PracticeDatabase::run(std::string const& sql, std::vector<std::string> const& parameters)
{
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(mDb, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string(sqlite3_errmsg(mDb)) + ": " + sql);
  // SQLite numbers parameters from 1, hence the increment before each bind.
  int index = 0;
  for (std::string const& parameter : parameters)
    sqlite3_bind_text(statement, ++index, parameter.data(), int(parameter.size()), SQLITE_TRANSIENT);
  int const done = sqlite3_step(statement);
  // Finalized before the check, so that the throw leaves no statement open.
  sqlite3_finalize(statement);
  if (done != SQLITE_DONE)
    throw std::runtime_error(std::string(sqlite3_errmsg(mDb)) + ": " + sql);
}

// Names, marks and parameters grow in one pass, so the nth mark stands for the nth column: City
// and ZIP give "(City,ZIP) values (?,?)". At least one value is needed, as SQLite has no insert
// with an empty column list.
void PracticeDatabase::add(std::map<std::string, std::string> const& values)
{
  std::string names;
  std::string marks;
  std::vector<std::string> parameters;
  for (auto const& [column, value] : values) {
    names += (names.empty() ? "" : ",") + column;
    marks += marks.empty() ? "?" : ",?";
    parameters.push_back(value);
  }
  run("insert into CLIENT (" + names + ") values (" + marks + ")", parameters);
}

void PracticeDatabase::addClients(int first, int count)
{
  // Without it SQLite would commit each insert by itself, which is slow for many rows.
  execute("begin");
  for (int n = first; n < first + count; ++n) {
    // Not "C" + ..., of which g++ 12 warns an overlap that cannot happen (-Wrestrict).
    std::string const id = std::string(1, 'C').append(std::to_string(n));
    // Clients 1 to 60 hold 20 individuals (3, 6, ... 60); at two requests each, with 40
    // corporations, they make the 80 requests that the tests expect.
    bool const individual = n % 3 == 0;
    add({{"ClientID", id},
         {"ClientType1", individual ? "0 Individual" : "1 Corporation"},
         {"Name1", individual ? "Pat Q Client" + std::to_string(n) : "Firm " + std::to_string(n) + " Ltd"},
         {"Name2", "Branch " + std::to_string(n % 7)},
         {"Address1", std::to_string(n) + " Main Street"},
         {"City", "Springfield"},
         {"State", "IL"},
         {"ZIP", std::to_string(60000 + n % 1000)},
         {"Phone", "555-" + std::to_string(1000 + n % 9000)},
         {"Email", n % 2 ? "client" + std::to_string(n) + "@example.com" : ""},
         {"Fax", "555-0100"},
         {"Accountant", "A. Count"},
         {"LastBillAmount", std::to_string(n % 500) + ".00"}});
  }
  execute("commit");
}

// The column is put into the SQL as it stands, since a mark can only stand for a value. An unknown
// client changes nothing and raises no error.
void PracticeDatabase::set(std::string const& clientID, std::string const& column, std::string const& value)
{
  run("update CLIENT set " + column + " = ? where ClientID = ?", {value, clientID});
}

void PracticeDatabase::remove(std::string const& clientID)
{
  run("delete from CLIENT where ClientID = ?", {clientID});
}

// Rows count by rowid: with count 5, rowids 1 to 5 read normally and 6 raises the error.
// Afterwards CLIENT is a view, so add, set and remove no longer work on it.
void PracticeDatabase::failReadingAfter(int count)
{
  // abs() of the smallest integer is SQLite's one error that a plain select raises row by row.
  std::string view = "create view CLIENT as select case when rowid > " + std::to_string(count) +
                     " then abs(-9223372036854775807 - 1) else ClientID end as ClientID";
  for (std::string const& column : Columns())
    if (column != "ClientID")
      view += ", " + column;
  // The rename comes first, as it frees the name CLIENT for the view that reads from CLIENT_ROWS.
  execute("alter table CLIENT rename to CLIENT_ROWS");
  execute(view + " from CLIENT_ROWS");
}
