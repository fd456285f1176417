#include "plugins/clientsync/CCHdbSlavePlugin.h"

#include "plugins/clientsync/CCHdbTimerHost.h"
#include "plugins/clientsync/CCHsyncSetupDlg.h"
#include "plugins/clientsync/ClientCsv.h"
#include "plugins/clientsync/OdbcReason.h"

#include "messengerdata/Outbox.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartImages.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Address.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/Home.h"
#include "officedata/contacts/Office.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "profiles/ProfilerRoot.h"
#include "profiles/ProtectedPassword.h"
#include "session/MemberProfile.h"
#include "skillsdk/OperationRequestMessage.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/PInOut.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "windows/DesktopFolders.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>

char const* const CCHdbSlavePlugin::kDescription = "CCH Database Slave Plugin";
char const* const CCHdbSlavePlugin::kName = "Frayne";
char const* const CCHdbSlavePlugin::kVendor = "Brantomere Systems, Inc.";
char const* const CCHdbSlavePlugin::kSettings = "Settings";
char const* const CCHdbSlavePlugin::kExport = "Export";
char const* const CCHdbSlavePlugin::kDatabaseName = "DatabaseName";
char const* const CCHdbSlavePlugin::kUserName = "UserName";
char const* const CCHdbSlavePlugin::kPassword = "Password";
char const* const CCHdbSlavePlugin::kHostName = "HostName";
char const* const CCHdbSlavePlugin::kExportIncrement = "ExportIncrement";
char const* const CCHdbSlavePlugin::kExportInterval = "ExportInterval";
char const* const CCHdbSlavePlugin::kDataFolder = "DataFolder";
char const* const CCHdbSlavePlugin::kMinutes = "Minutes";
char const* const CCHdbSlavePlugin::kOdbcDriver = "QODBC";
char const* const CCHdbSlavePlugin::kSyncColumns =
  "ClientID,Address1,Address2,AltAddress1,AltAddress2,AltCity,AltCountry,AltState,AltZIP,BillToAddress,City,"
  "ClientType1,Country,Email,Extension,Fax,FaxExtension,Name1,Name2,OfficeID,Phone,State,ZIP";
char const* const CCHdbSlavePlugin::kListManagerColumns =
  "ClientID,Accountant,Address1,Address2,AltAddress1,AltAddress2,AltCity,AltCountry,AltState,AltZIP,Biller,City,"
  "ClientType1,ClientType2,Email,EntityID,Extension,Fax,FaxExtension,IsProspect,LastBillAmount,LastBillDate,"
  "Manager,Name1,Name2,Partner,Phone,SIC,State,TaxRate1,TaxRate2,TaxRate3,ZIP";
char const* const CCHdbSlavePlugin::kListManagerFolder = "ListManager";
char const* const CCHdbSlavePlugin::kListManagerFile = "listManager.csv";

namespace {

char const* const kConnectionFailedText =
  "<html><body>Failed to establish a connection to the CCH database.  Changes to the client information will "
  "not be updated in Vesk Office.<p>Reason for failure: <br/><b>";
char const* const kQueryFailedText = "Failed to query the CLIENT table of the CCH database; the query is not "
                                     "active.\n\nQuery Error Message returned:\n";
char const* const kReadFailedText = "Failed to read the CLIENT table of the CCH database to its end; the reading "
                                    "stopped after %1 rows.\n\nQuery Error Message returned:\n";
// The first character of "ClientType1" of an individual; every other client is a company.
char const kIndividualType = '0';

// An export's box, handed to the GUI thread: the worker touches no widget. Posted to the timer
// host, so that a box still waiting when the host goes is dropped with it, never shown from a
// module that may be unloaded by then. While one is open, the boxes of later exports are left
// out (the Log has them), so that a schedule that fails every time leaves one box to answer, not
// a pile. Rich only for a text built here, its outside parts escaped.
void showOnGuiThread(CCHdbTimerHost* host, QMessageBox::Icon icon, QString const& caption, QString const& text,
                     Qt::TextFormat format = Qt::PlainText)
{
  QPointer<CCHdbTimerHost> const shower(host);
  QMetaObject::invokeMethod(
    host ? static_cast<QObject*>(host) : QCoreApplication::instance(),
    [shower, icon, caption, text, format] {
      if (shower && !shower->beginBox())
        return;
      if (format == Qt::RichText)
        ModalQuestion::RichBox(icon, nullptr, caption, text);
      else
        ModalQuestion::Box(icon, nullptr, caption, text);
      if (shower)
        shower->endBox();
    },
    Qt::QueuedConnection);
}

// A value of an ODBC connection string: as it is, or in braces ("}" doubled inside) when it holds
// a ";" that would end it or begins with a "{" that would be read as braces. Only then: the drivers
// read a "=" or "}" inside a plain value as part of it, but not all of them take the braces off
// again (PostgreSQL's keeps those of a user name).
QString odbcValue(QString const& value)
{
  if (!value.contains(u';') && !value.startsWith(u'{'))
    return value;
  return u'{' + QString(value).replace(u'}', QStringLiteral("}}")) + u'}';
}

// Qt's ODBC driver joins "DSN=" and the database name, ";UID=" and the user name, ";PWD=" and the
// password as they are, so each is handed over quoted. A name that the driver reads as a whole
// connection string (with DRIVER= or SERVER=) or as a file data source (.dsn) is the firm's own
// and goes as written.
void setConnectionValues(QSqlDatabase& database, QString const& name, QString const& user, QString const& password)
{
  bool const whole = name.contains(QLatin1String(".dsn"), Qt::CaseInsensitive) ||
                     name.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) ||
                     name.contains(QLatin1String("SERVER="), Qt::CaseInsensitive);
  database.setDatabaseName(whole ? name : odbcValue(name));
  database.setUserName(odbcValue(user));
  database.setPassword(odbcValue(password));
}

// The export's own connection, made and removed on its worker thread (a connection belongs to
// the thread that made it).
class ExportConnection
{
public:
  explicit ExportConnection(QString const& name) : mName(name)
  {
    mDatabase = QSqlDatabase::addDatabase(QString::fromLatin1(CCHdbSlavePlugin::kOdbcDriver), name);
  }
  ~ExportConnection()
  {
    mDatabase.close();
    mDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(mName);
  }
  ExportConnection(ExportConnection const&) = delete;
  ExportConnection& operator=(ExportConnection const&) = delete;

  QSqlDatabase& database() { return mDatabase; }

private:
  QString const mName;
  QSqlDatabase mDatabase;
};

QString nextConnectionName()
{
  static std::atomic<unsigned> exports{0};
  return QStringLiteral("Frayne-%1").arg(++exports);
}

XStringList const& syncColumns()
{
  static XStringList const columns = [] {
    XStringList list;
    list.split(CCHdbSlavePlugin::kSyncColumns, ',');
    return list;
  }();
  return columns;
}

QString text(XString const& value)
{
  return QString::fromUtf8(value.getConst());
}

} // namespace

CCHdbSlavePlugin::CCHdbSlavePlugin()
{
  mDescription = kDescription;
  mName = kName;
  mVendor = kVendor;
}

CCHdbSlavePlugin::~CCHdbSlavePlugin()
{
  delete mTimerHost;
  mTimerHost = nullptr;
}

void CCHdbSlavePlugin::execute()
{
  std::unique_ptr<CCHsyncSetupDlg> const dialog = std::make_unique<CCHsyncSetupDlg>(this);
  mSetupDlg = dialog.get();
  loadSettings();
  if (ModalQuestion::Run(dialog.get()) == QDialog::Accepted)
    commitSettings(true, "Your database synchronization has been scheduled.");
  mSetupDlg = nullptr;
}

void CCHdbSlavePlugin::loadSettings() const
{
  if (!mSetupDlg)
    return;
  mSetupDlg->mDBname->setText(text(getSetting(kDatabaseName)));
  mSetupDlg->mUsername->setText(text(getSetting(kUserName)));
  mSetupDlg->mPassword->setText(text(getSetting(kPassword)));
  mSetupDlg->mHostname->setText(text(getSetting(kHostName)));
  XString const increment = getSetting(kExportIncrement);
  mSetupDlg->mExportIncrement->setText(increment.isEmpty() ? QStringLiteral("15") : text(increment));
  XString const interval = getSetting(kExportInterval);
  if (!interval.isEmpty())
    mSetupDlg->mExportInterval->setCurrentText(text(interval));
}

void CCHdbSlavePlugin::storeSettings() const
{
  if (!mSetupDlg)
    return;
  // Everything that can fail comes before the first write.
  QByteArray const password = mSetupDlg->mPassword->text().toUtf8();
  XString const storedPassword = password.isEmpty() ? XString() : ProtectedPassword::Protect(password.constData());
  SmartManager& db = SkillSetManager::GetDB();
  SmartPath const settings(getMemberPluginPath(), kSettings);
  auto const store = [&](char const* key, char const* value) { db.set(SmartPath(settings, key), value); };
  SmartTransaction storing(db);
  store(kDatabaseName, mSetupDlg->mDBname->text().toUtf8().constData());
  store(kUserName, mSetupDlg->mUsername->text().toUtf8().constData());
  store(kPassword, storedPassword.getConst());
  store(kHostName, mSetupDlg->mHostname->text().toUtf8().constData());
  store(kExportIncrement, mSetupDlg->mExportIncrement->text().toUtf8().constData());
  store(kExportInterval, mSetupDlg->mExportInterval->currentText().toUtf8().constData());
}

XString CCHdbSlavePlugin::getStoredValue(char const* branch, char const* key) const
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartTransaction reading(db);
  return db.getXString(SmartPath(getMemberPluginPath(), branch, key), "");
}

XString CCHdbSlavePlugin::getSetting(char const* key) const
{
  XString value = getStoredValue(kSettings, key);
  if (value.isEmpty() || XString(key) != kPassword)
    return value;
  if (ProtectedPassword::IsProtected(value))
    return ProtectedPassword::Reveal(value, kName);
  // Stored scrambled before the password was protected; the next store protects it.
  PInOut::Elucidate(value.get(), 0);
  return value;
}

SmartPath CCHdbSlavePlugin::getMemberPluginPath() const
{
  SmartPath path = ProfilerRoot::GetProfileEntityPath(MemberProfile::GetMemberName(SkillSetManager::GetDB(), false));
  path << RuzizorEdezivu::kSkillSet << RuzizorEdezivu::kPlugins << kName;
  return path;
}

void CCHdbSlavePlugin::commitSettings(bool launchNow, char const* message)
{
  try {
    storeSettings();
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Database synchronization"),
                       QString::fromUtf8(error.what()));
    return;
  }
  scheduleImport();
  if (launchNow && mTimerHost)
    mTimerHost->launchImport();
  ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Database synchronization"),
                     QString::fromUtf8(message ? message : ""));
}

int CCHdbSlavePlugin::GetSchedulePeriod(char const* increment, char const* interval)
{
  // Of a text that does not start with a number, 0; of a longer one, more than any period.
  long long count = 0;
  for (char const* digit = increment; digit && *digit >= '0' && *digit <= '9' && count <= INT_MAX; ++digit)
    count = count * 10 + (*digit - '0');
  long long const unit = XString(interval) == kMinutes ? 60000 : 3600000;
  long long const period = count * unit;
  if (period < 60000)
    return 60000;
  return period > INT_MAX ? INT_MAX : int(period);
}

void CCHdbSlavePlugin::scheduleImport()
{
  XString const increment = getSetting(kExportIncrement);
  if (increment.isEmpty())
    return;
  int const period = GetSchedulePeriod(increment, getSetting(kExportInterval));
  if (!mTimerHost)
    mTimerHost = new CCHdbTimerHost(this);
  mTimerHost->startTimer(period);
}

void CCHdbSlavePlugin::inSetupDlg(std::function<void(CCHsyncSetupDlg&)> change) const
{
  QMetaObject::invokeMethod(
    mTimerHost ? static_cast<QObject*>(mTimerHost) : QCoreApplication::instance(),
    [this, change] {
      if (mSetupDlg)
        change(*mSetupDlg);
    },
    Qt::QueuedConnection);
}

void CCHdbSlavePlugin::log(QString const& line) const
{
  inSetupDlg([line](CCHsyncSetupDlg& dialog) {
    // As plain text: a line may quote a driver's message or a name, which are not markup.
    QTextCursor end(dialog.textEdit2->document());
    end.movePosition(QTextCursor::End);
    if (!dialog.textEdit2->document()->isEmpty())
      end.insertBlock();
    end.insertText(line);
  });
}

void CCHdbSlavePlugin::exportData()
{
  // The worker's reads and writes reach the program's database session.
  SkillSetManager::GetDB().attach();
  QString const name = nextConnectionName();
  XString const databaseName = getSetting(kDatabaseName);
  log(QStringLiteral("Synchronizing with the database \"%1\"...").arg(text(databaseName)));
  bool finished = false;
  try {
    ExportConnection connection(name);
    QSqlDatabase& database = connection.database();
    setConnectionValues(database, text(databaseName), text(getSetting(kUserName)), text(getSetting(kPassword)));
    database.setHostName(text(getSetting(kHostName)));
    if (!database.open()) {
      QString const reason = OdbcReason::Of(database.lastError(), database);
      log(QStringLiteral("The connection to the database failed: ") + reason);
      showOnGuiThread(mTimerHost, QMessageBox::Critical, QStringLiteral("CCH database connection failed"),
                      QString::fromLatin1(kConnectionFailedText) + reason.toHtmlEscaped() +
                        QStringLiteral("</b></body></html>"),
                      Qt::RichText);
    } else {
      mConnectionName = name.toUtf8().constData();
      XString sync;
      XString list;
      // A query that fails ends the export: its rows, or none, are not the table's.
      if (queryIntoCSVformat(sync, kSyncColumns, kSyncColumnCount, true) &&
          queryIntoCSVformat(list, kListManagerColumns, kListManagerColumnCount, true)) {
        exportRows(sync, list);
        finished = true;
      }
    }
  } catch (XException const& error) {
    log(QStringLiteral("The synchronization failed: ") + QString::fromUtf8(error.what()));
    showOnGuiThread(mTimerHost, QMessageBox::Warning, QStringLiteral("Failed to export data"), QString::fromUtf8(error.what()));
  } catch (std::exception const& error) {
    log(QStringLiteral("The synchronization failed: ") + QString::fromUtf8(error.what()));
    showOnGuiThread(mTimerHost, QMessageBox::Warning, QStringLiteral("Failed to export data"), QString::fromUtf8(error.what()));
  }
  log(finished ? QStringLiteral("Synchronization finished.")
               : QStringLiteral("Synchronization ended: nothing was changed, see above."));
  mConnectionName.empty();
  setSyncInProgress(false);
  // Whatever the run came to, the member may start another.
  inSetupDlg([](CCHsyncSetupDlg& dialog) { dialog.mSynchronizeNow->setEnabled(true); });
}

void CCHdbSlavePlugin::exportRows(char const* sync, char const* list)
{
  size_t const clients = ClientCsv::SplitLines(sync).size();
  log(QStringLiteral("%1 clients read from the table CLIENT.").arg(clients > 0 ? clients - 1 : 0));
  writeToListManagerFile(list);
  log(QStringLiteral("The client list was written to ") + text(getListManagerFilePath()) + QStringLiteral("."));
  unsigned sent = 0;
  if (changesSinceLastExport(sync)) {
    // The batch's requests are let go of at the end, whether their commit took or not, and so is
    // the list's storage: freeing it makes the allocator merge the small blocks that the dropped
    // images left at once, before the Log's lines are handed to the GUI thread, whose freeing of
    // them would otherwise wait for that merge at the run's end (half a second at 100,000).
    struct Filing
    {
      std::vector<xcptref<SmartObject>>& requests;
      ~Filing() { std::vector<xcptref<SmartObject>>().swap(requests); }
    } const filing{mFiling};
    {
      // The operations and the export they were made from are stored in one commit: an export
      // that fails part of the way queues nothing, and the next one sends the same again.
      SmartTransaction sending(SkillSetManager::GetDB());
      sent = updateWithChanges(sync);
      storeExport(sync);
    }
    // Filed, they wait on disk until the outbox takes them up, which may be hours: their images
    // leave memory now rather than fill the object cache meanwhile.
    SmartImages::Drop(mFiling);
  }
  if (sent > 0) {
    log(QStringLiteral("%1 new or changed clients sent to the contact manager.").arg(sent));
    // Queued after the clients' operations, so that the lists fetch them.
    if (RuzizorEdezivu::IsInitialized())
      RuzizorEdezivu::Get().invalidateContactSummaries(RuzizorEdezivu::kDefaultCollectionID);
  } else {
    log(QStringLiteral("No client has changed since the last synchronization."));
  }
}

bool CCHdbSlavePlugin::queryIntoCSVformat(XString& out, char const* columns, unsigned long columnCount,
                                          bool withHeader)
{
  out.empty();
  std::string csv;
  if (withHeader)
    ClientCsv::AppendLine(csv, columns);
  QSqlDatabase const database = QSqlDatabase::database(text(mConnectionName), false);
  QSqlQuery query(database);
  query.setForwardOnly(true);
  // With most drivers' default settings the whole result comes with the execution, so that a
  // server that goes away fails it here rather than in the reading.
  if (!query.exec(QStringLiteral("select %1 from CLIENT").arg(QString::fromLatin1(columns)))) {
    QString const reason = OdbcReason::Of(query.lastError(), database, query.result());
    log(QStringLiteral("The query of the table CLIENT failed: ") + reason);
    showOnGuiThread(mTimerHost, QMessageBox::Critical, QStringLiteral("CCH database query failed"),
                    QString::fromLatin1(kQueryFailedText) + reason);
    return false;
  }
  unsigned long rows = 0;
  std::string line;
  while (query.next()) {
    line.clear();
    for (unsigned long column = 0; column < columnCount; ++column) {
      // A NULL is empty whatever the column's type: a number's would read as 0.
      QByteArray const value = query.isNull(int(column)) ? QByteArray() : query.value(int(column)).toString().toUtf8();
      ClientCsv::AppendField(line, std::string_view(value.constData(), size_t(value.size())));
    }
    ClientCsv::AppendLine(csv, line);
    ++rows;
  }
  // The end of the rows and a fetch that failed look the same but for the error.
  if (query.lastError().isValid()) {
    QString const reason = OdbcReason::Of(query.lastError(), database, query.result());
    log(QStringLiteral("The reading of the table CLIENT failed after %1 rows: %2").arg(rows).arg(reason));
    showOnGuiThread(mTimerHost, QMessageBox::Critical, QStringLiteral("CCH database query failed"),
                    QString::fromLatin1(kReadFailedText).arg(rows) + reason);
    return false;
  }
  out = csv.c_str();
  return true;
}

XString CCHdbSlavePlugin::getDataFolder() const
{
  XString folder = getSetting(kDataFolder);
  if (!folder.isEmpty())
    return folder;
  XString member = MemberProfile::GetMemberName(SkillSetManager::GetDB(), false);
  FileFP::ReplaceInvalidPathCharacters(member, "_");
  if (member == "." || member == "..")
    member = "_";
  folder = DesktopFolders::vendorData().c_str();
  folder << "/" << member.getConst();
  return folder;
}

XString CCHdbSlavePlugin::getListManagerFilePath() const
{
  XString path = getDataFolder();
  path << "/" << kListManagerFolder << "/" << kListManagerFile;
  return path;
}

void CCHdbSlavePlugin::writeToListManagerFile(char const* csv) const
{
  XString const path = getListManagerFilePath();
  // Client rows are the firm's: only the user may read them.
  if (!DesktopFolders::makeFolder(FileFP::GetDirPath(path).getConst(), 0700) ||
      !ClientCsv::ReplaceFile(path, csv ? csv : ""))
    throw XException((XString("Error while opening file \"") << path.getConst() << "\" for writing.").getConst());
}

bool CCHdbSlavePlugin::changesSinceLastExport(char const* csv) const
{
  XString const stored = getStoredValue(kExport);
  return stored.isEmpty() || stored != (csv ? csv : "");
}

unsigned CCHdbSlavePlugin::updateWithChanges(char const* csv) const
{
  unsigned sent = 0;
  XString const stored = getStoredValue(kExport);
  std::unordered_set<std::string_view> sentBefore;
  for (std::string_view const line : ClientCsv::SplitLines(std::string_view(stored.getConst(), stored.getLength())))
    sentBefore.insert(line);
  std::vector<std::string_view> const lines = ClientCsv::SplitLines(csv ? csv : "");
  for (size_t i = 1; i < lines.size(); ++i)
    if (!sentBefore.count(lines[i])) {
      updateContact(std::string(lines[i]).c_str());
      ++sent;
    }
  return sent;
}

void CCHdbSlavePlugin::storeExport(char const* csv) const
{
  SmartManager& db = SkillSetManager::GetDB();
  SmartTransaction storing(db);
  db.set(SmartPath(getMemberPluginPath(), kExport), csv ? csv : "");
}

XString CCHdbSlavePlugin::getColumnValue(XStringList& fields, char const* column) const
{
  int32_t const index = syncColumns().getIndex(column);
  if (index < 0)
    return XString();
  XString value(fields.getAtIndex(uint32_t(index)));
  value.trim();
  return value;
}

bool CCHdbSlavePlugin::buildContactValueMap(char const* row, XString2XStringMap& map) const
{
  XStringList fields;
  fields.parseArguments(row, ',', true);
  auto const column = [&](char const* name) { return getColumnValue(fields, name); };
  bool const company = column("ClientType1").getConst()[0] != kIndividualType;
  char const* const place = company ? Contact::kOffice : Contact::kHome;
  auto const at = [place](char const* key) { return SmartPath(place, key); };
  XString const email = column("Email");

  // A company is named by its firm, as the list shows it; an individual by the first and last
  // name in Name1.
  XString const name = column("Name1");
  XString first;
  XString last = name;
  if (!company)
    SplitName(name, first, last);
  map.setAt(Contact::kClientID, column("ClientID"));
  map.setAt(Contact::kFirstName, first);
  map.setAt(Contact::kLastName, last);
  if (!email.isEmpty())
    map.setAt(Contact::kContactMedium, (XString() << 4 << " (kContactByPreferredEmail)").getConst());
  if (company) {
    map.setAt(SmartPath(Contact::kOffice, Office::kCompanyName), column("Name1"));
    map.setAt(Contact::kWorkPhoneNumber, column("Phone"));
    if (!email.isEmpty()) {
      map.setAt(Contact::kWorkEmail, email);
      map.setAt(Contact::kPreferredEmail, (XString() << 3 << " (kPreferWorkEmail)").getConst());
    }
  } else {
    map.setAt(SmartPath(Contact::kHome, Home::kPhoneNumber), column("Phone"));
    if (!email.isEmpty()) {
      map.setAt(Contact::kHomeEmail, email);
      map.setAt(Contact::kPreferredEmail, (XString() << 1 << " (kPreferHomeEmail)").getConst());
    }
  }
  map.setAt(at(Address::kAddress1), column("Address1"));
  map.setAt(at(Address::kAddress2), column("Address2"));
  map.setAt(at(Address::kCity), column("City"));
  map.setAt(at(Address::kState), column("State"));
  map.setAt(at(Address::kZip), column("ZIP"));
  map.setAt(SmartPath(Contact::kOffice, Office::kFaxNumber), column("Fax"));
  map.setAt(Contact::kWorkPhoneExt, column("Extension"));
  return company;
}

XString CCHdbSlavePlugin::GetOperationText(XString2XStringMap const& map)
{
  std::string keys;
  std::string values;
  XMapIter it = map.getStartPosition();
  while (!it.isNull()) {
    char const* key = nullptr;
    char const* value = nullptr;
    map.getNextAssoc(it, &key, &value);
    ClientCsv::AppendField(keys, key ? key : "");
    ClientCsv::AppendField(values, value ? value : "");
  }
  return XString(ClientCsv::JoinRecords(keys, values).c_str());
}

void CCHdbSlavePlugin::SplitName(char const* name, XString& first, XString& last)
{
  std::string const whole(name ? name : "");
  size_t const blank = whole.find_last_of(' ');
  first = (blank == std::string::npos ? whole : whole.substr(0, blank)).c_str();
  last = (blank == std::string::npos ? whole : whole.substr(blank + 1)).c_str();
  first.trim();
  last.trim();
}

namespace {

// Queues the operation and keeps its request among filing. It answers nobody: nothing here
// waits for or handles the answer, and a receiver would tie each queued request to it with a
// connection of its own, made and removed with the request's image.
void queueImport(xcptref<ContactSpecification> contact, char const* text, std::vector<xcptref<SmartObject>>& filing)
{
  xcptref<ContactOperation> const operation(new ContactOperation());
  modify(operation)->setName(Operation::kImportData);
  modify(operation)->setContactSpecification(contact);
  modify(operation)->setArgument(0, text);
  xcptref<OperationRequestMessage> const request(new OperationRequestMessage(
    nullptr, 0, xcptref<SmartObject>(operation), RuzizorEdezivu::kServerSystem, RuzizorEdezivu::kVendor));
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  filing.emplace_back(request);
}

} // namespace

void CCHdbSlavePlugin::updateContact(char const* row) const
{
  XString2XStringMap map(127);
  bool const company = buildContactValueMap(row, map);
  XString const id(map.lookup(Contact::kClientID));
  // A row without its client's identifier names no contact.
  if (id.isEmpty())
    return;
  if (!Outbox::IsInstantiated())
    throw XException(ContactCentreAPI::kOutboxNotRunning);

  xcptref<ContactSpecification> const contact(new ContactSpecification());
  modify(contact)->setFirstName(XString(map.lookup(Contact::kFirstName)));
  modify(contact)->setLastName(XString(map.lookup(Contact::kLastName)));
  modify(contact)->setUseIndex(Contact::kClientID);
  modify(contact)->setContactID(id);
  queueImport(contact, GetOperationText(map), mFiling);
  if (company)
    return;

  XStringList fields;
  fields.parseArguments(row, ',', true);
  XString first;
  XString last;
  SplitName(getColumnValue(fields, "Name1"), first, last);
  std::string keys;
  ClientCsv::AppendField(keys, Contact::kFirstName);
  ClientCsv::AppendField(keys, Contact::kLastName);
  std::string names;
  ClientCsv::AppendField(names, first.getConst());
  ClientCsv::AppendField(names, last.getConst());
  xcptref<ContactSpecification> const person(new ContactSpecification());
  modify(person)->setUseIndex(Contact::kClientID);
  modify(person)->setContactID(id);
  queueImport(person, ClientCsv::JoinRecords(keys, names).c_str(), mFiling);
}
