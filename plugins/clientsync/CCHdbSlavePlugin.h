#pragma once
// CCHdbSlavePlugin: the contact-import plug-in "Frayne", which keeps the member's contacts in step
// with the table CLIENT of a firm's practice database. On a schedule it reads the table over ODBC,
// writes the whole client list for a list manager, compares the rows with those of the last
// export and queues every new or changed client as "importData" operations for the contact
// centre. Nothing is ever written to the practice database.
//
// The settings live in the local database under the member's "RuzizorEdezivu~Plugins~Frayne"
// ("Settings~<key>", the password protected with the user's key) beside the last export
// ("Export"). Each export runs on a worker thread of its own with an ODBC connection of its own;
// its message boxes are shown on the GUI thread.
#include "contacts/CMimportPlugin.h"

#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class CCHdbTimerHost;
class QString;
class SmartObject;
class CCHsyncSetupDlg;
class XString2XStringMap;
class XStringList;

class CCHdbSlavePlugin : public CMimportPlugin
{
public:
  static char const* const kDescription;
  static char const* const kName;
  static char const* const kVendor;
  static char const* const kSettings;
  static char const* const kExport;
  // The keys under "Settings".
  static char const* const kDatabaseName;
  static char const* const kUserName;
  static char const* const kPassword;
  static char const* const kHostName;
  static char const* const kExportIncrement;
  static char const* const kExportInterval;
  // The folder below which the list-manager file goes; by default the member's data folder,
  // "$XDG_DATA_HOME/Vesk/<member>".
  static char const* const kDataFolder;
  // The one interval counted in minutes; any other text counts as hours.
  static char const* const kMinutes;
  // Qt's ODBC driver.
  static char const* const kOdbcDriver;
  // The columns read for change detection and those of the list-manager file.
  static char const* const kSyncColumns;
  static constexpr unsigned long kSyncColumnCount = 23;
  static char const* const kListManagerColumns;
  static constexpr unsigned long kListManagerColumnCount = 33;
  // The list-manager file below the data folder.
  static char const* const kListManagerFolder;
  static char const* const kListManagerFile;

  CCHdbSlavePlugin();
  // Stops the schedule and waits for a running export.
  ~CCHdbSlavePlugin() override;
  CCHdbSlavePlugin(CCHdbSlavePlugin const&) = delete;
  CCHdbSlavePlugin& operator=(CCHdbSlavePlugin const&) = delete;

  // The set-up dialog, run modally; OK commits its settings and starts an export at once.
  void execute() override;
  // Starts (or restarts) the schedule of the stored settings; nothing without an increment.
  void scheduleImport() override;

  // Stores the dialog's settings, renews the schedule, starts an export when launchNow and a
  // schedule exists, then tells the member the message.
  void commitSettings(bool launchNow, char const* message);
  // Between the dialog's fields and the stored settings; nothing without the dialog.
  void loadSettings() const;
  void storeSettings() const;
  // The stored setting, empty when there is none; the password unprotected.
  XString getSetting(char const* key) const;
  SmartPath getMemberPluginPath() const;
  // The schedule's period in milliseconds for an increment (its leading decimal number) and an
  // interval, kept between one minute and the longest timer interval.
  static int GetSchedulePeriod(char const* increment, char const* interval);

  // One export, on the worker thread; the sync flag is cleared at its end in every case. One that
  // fails changes neither the list-manager file nor the stored export and sends nothing.
  void exportData();
  // The client table's columns as CSV text, one line per row, every value quoted (quotes doubled)
  // and followed by a comma, a NULL empty, every line followed by a line feed; the column list
  // first when withHeader. A query that fails, as it is executed or while its rows are read, is
  // reported and gives nothing, and false.
  bool queryIntoCSVformat(XString& out, char const* columns, unsigned long columnCount, bool withHeader);
  // Of the texts of one whole reading of the table: writes the list-manager file, and sends and
  // stores the sync rows when they changed.
  void exportRows(char const* sync, char const* list);
  // Replaces the list-manager file atomically (mode 0600); XException when it cannot be written.
  void writeToListManagerFile(char const* csv) const;
  XString getListManagerFilePath() const;
  // Whether the text differs from the stored export (true when there is none).
  bool changesSinceLastExport(char const* csv) const;
  // Sends every row of the text that the stored export does not hold; rows gone cause nothing.
  // The number of rows sent.
  unsigned updateWithChanges(char const* csv) const;
  void storeExport(char const* csv) const;
  // Queues the client's "importData" operations (a second one with the names for an individual).
  void updateContact(char const* row) const;
  // The contact values of a sync row; true for a company.
  bool buildContactValueMap(char const* row, XString2XStringMap& map) const;
  // The field of the column in a parsed sync row, blanks trimmed; empty for another column.
  XString getColumnValue(XStringList& fields, char const* column) const;
  // The operation text of a value map: a line of its keys and a line of its values, each quoted
  // (quotes doubled) and separated by commas, in the map's order.
  static XString GetOperationText(XString2XStringMap const& map);
  // Name1 split at its last blank into first and last name; a name without one is both.
  static void SplitName(char const* name, XString& first, XString& last);

  bool isSyncInProgress() const { return mSyncInProgress; }
  void setSyncInProgress(bool inProgress) { mSyncInProgress = inProgress; }
  CCHsyncSetupDlg* getSetupDlg() const { return mSetupDlg; }
  CCHdbTimerHost* getTimerHost() const { return mTimerHost; }

private:
  // Changes the set-up dialog on the GUI thread while it is open; from the worker too.
  void inSetupDlg(std::function<void(CCHsyncSetupDlg&)> change) const;
  // Appends the line to the set-up dialog's "Log" page while the dialog is open; from the worker
  // too, through the GUI thread.
  void log(QString const& line) const;
  // The value of the branch (and key below it) under the member's plug-in branch; empty when none.
  XString getStoredValue(char const* branch, char const* key = nullptr) const;
  XString getDataFolder() const;

  CCHsyncSetupDlg* mSetupDlg = nullptr;
  // Set on the GUI thread, cleared by the worker.
  std::atomic<bool> mSyncInProgress{false};
  CCHdbTimerHost* mTimerHost = nullptr;
  // The connection of the export that runs (worker thread only).
  XString mConnectionName;
  // The requests that the running export queues, held until their commit has filed them in the
  // outbox (worker thread only).
  mutable std::vector<xcptref<SmartObject>> mFiling;
};
