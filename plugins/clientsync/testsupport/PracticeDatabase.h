#pragma once
// A stand-in of a firm's practice database for the tests and the benchmark: an SQLite file holding
// the table CLIENT with every column that the plug-in reads (all as texts of at most 255
// characters, as a practice database declares them; the driver sizes its buffers by that), reached through
// unixODBC and the SQLite ODBC driver as the data source of a private odbcinst.ini and odbc.ini.
#include <map>
#include <string>
#include <utility>
#include <vector>

class PracticeDatabase
{
public:
  // A data source's attributes in odbc.ini.
  struct DataSource
  {
    // The SQLite driver's on the database file; read row by row, a row is fetched when the program
    // asks for it, as a server's cursor gives it, so that an error of a later row comes mid-read.
    DataSource(std::string const& databaseFile, bool rowByRow = false);
    // The driver library's, with its own attributes.
    static DataSource OfDriver(std::string const& driverFile,
                               std::vector<std::pair<std::string, std::string>> attributes = {});

    std::vector<std::pair<std::string, std::string>> attributes;

  private:
    DataSource() = default;
  };

  // The columns of the table CLIENT.
  static std::vector<std::string> const& Columns();
  // unixODBC reads its driver list and data sources from folder (ODBCSYSINI, ODBCINI) from now
  // on; the driver "SQLite3" is the driver file.
  static void UseOdbcFolder(std::string const& folder, std::string const& driverFile,
                            std::map<std::string, DataSource> const& dataSources);

  // Makes the file with an empty table CLIENT, or opens it as it is when withTable is false; the
  // columns not in types are texts.
  explicit PracticeDatabase(std::string file, bool withTable = true,
                            std::map<std::string, std::string> const& types = {});
  ~PracticeDatabase();
  PracticeDatabase(PracticeDatabase const&) = delete;
  PracticeDatabase& operator=(PracticeDatabase const&) = delete;

  std::string const& file() const { return mFile; }
  // A row; columns not given are NULL. A value given as bytes goes in as a text of those bytes.
  void add(std::map<std::string, std::string> const& values);
  // count rows of made-up clients "C<n>" from first on, in one transaction.
  void addClients(int first, int count);
  void set(std::string const& clientID, std::string const& column, std::string const& value);
  void remove(std::string const& clientID);
  // From now on every row after the first count fails as it is read, as when the server goes away
  // mid-read: the table becomes a view whose later rows raise an error.
  void failReadingAfter(int count);
  // Runs a statement; throws std::runtime_error with SQLite's message when it fails.
  void execute(std::string const& sql);

private:
  void run(std::string const& sql, std::vector<std::string> const& parameters);

  std::string mFile;
  struct sqlite3* mDb = nullptr;
};
