// What a practice database does to an export besides giving its rows: a reading that the server
// cuts short, values of the connection that hold ODBC's own characters, a reason with markup
// characters, a table that is not there, and NULLs in number columns.
#include "plugins/clientsync/tests/FrayneTestSupport.h"

#include "tests/support/WidgetTestSupport.h"

#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace {

// An export is run against data sources that fail in different ways, and the tests compare the log
// of the set-up dialog, the boxes in asked and the files left behind. Tests of a broken reading or
// query first make a good export and keep its stored copy, list file and count of operations, then
// require all three to be the same after the failure. The Recorder source refuses the connection
// but writes down the string and attributes it was given, which shows how settings are put into a
// connection string. Runs from the dialog add its own message to asked before the box of the
// failure.
std::map<std::string, std::string> client(int n)
{
  return {{"ClientID", "C" + std::to_string(n)}, {"ClientType1", "1 Corporation"}, {"Name1", "Firm " + std::to_string(n)}};
}

// The recorded attributes of the last connection, "key=value" each, after the connection string
// as it came.
std::vector<std::string> recorded(std::string const& file)
{
  std::vector<std::string> lines;
  // SplitLines gives views into this text, so it has to live as long as they are used. The lines
  // are copied into strings before the function returns.
  std::string const text = TestFolder::readFile(file);
  for (std::string_view const line : ClientCsv::SplitLines(text))
    lines.emplace_back(line);
  // The first line is the connection string as a whole, not an attribute. A file that is empty
  // gives an empty list, and nothing is erased from it.
  if (!lines.empty())
    lines.erase(lines.begin());
  return lines;
}

// The reason of a connection that the recording driver refused, as Qt gives it.
char const* const kRefusal = "<refused> by the recording driver & \"kept\" <b>as recorded</b> QODBC: Unable to connect";

bool holds(QStringList const& log, QString const& start)
{
  // Comparing the start alone lets a test ignore what follows, such as a reason worded by the
  // driver.
  return std::any_of(log.begin(), log.end(), [&start](QString const& line) { return line.startsWith(start); });
}

} // namespace

class PracticeDbFailureTest : public FrayneTest
{
};

TEST_F(PracticeDbFailureTest, AReadingCutShortEndsTheExportWithABoxAndKeepsTheLastOnesList)
{
  for (int n = 1; n <= 5; ++n)
    addClient(client(n));
  QStringList log = synchronizeFromTheDialog("PracticeByRow");
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  ASSERT_TRUE(holds(log, "5 clients read from the table CLIENT.")) << log.join('\n').toStdString();
  std::string const lastExport = storedExport();
  std::string const lastList = TestFolder::readFile(listFile());
  size_t const sent = sentImports().size();
  // The boxes of the good export are dropped, so the count further down belongs to the failed run
  // alone.
  asked.clear();

  // The server goes away after three rows of the next reading.
  addClient(client(6));
  practice->failReadingAfter(3);
  log = synchronizeFromTheDialog("PracticeByRow");
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_TRUE(holds(log, "The reading of the table CLIENT failed after 3 rows: ")) << log.join('\n').toStdString();
  // The driver's reason must be logged, and in one line only, so that a single failure does not
  // read like several.
  EXPECT_TRUE(log.filter("integer overflow").size() == 1) << log.join('\n').toStdString();
  // Three rows out of six must not pass for the complete table. If they were stored as the last
  // export, clients 4 and 5 would look new at the next run and be sent again without a change.
  EXPECT_FALSE(holds(log, "3 clients read")) << log.join('\n').toStdString();
  EXPECT_FALSE(holds(log, "No client has changed")) << log.join('\n').toStdString();
  EXPECT_EQ(log.back().toStdString(), kEndedUnchanged);
  // The first is the message of the dialog that the synchronization has begun, the second the box
  // of the failed reading.
  ASSERT_EQ(asked.size(), 2u);
  std::string const box = "CCH database query failed: Failed to read the CLIENT table of the CCH database to its "
                          "end; the reading stopped after 3 rows.\n\nQuery Error Message returned:\n";
  EXPECT_EQ(asked[1].substr(0, box.size()), box) << asked[1];
  EXPECT_EQ(storedExport(), lastExport);
  EXPECT_EQ(TestFolder::readFile(listFile()), lastList);
  EXPECT_EQ(sentImports().size(), sent);
}

TEST_F(PracticeDbFailureTest, AQueryThatFailsAsItIsExecutedEndsTheExportAndKeepsTheLastOnesList)
{
  for (int n = 1; n <= 5; ++n)
    addClient(client(n));
  QStringList log = synchronizeFromTheDialog("Practice");
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  ASSERT_EQ(log.back().toStdString(), kFinished) << log.join('\n').toStdString();
  std::string const lastExport = storedExport();
  std::string const lastList = TestFolder::readFile(listFile());
  size_t const sent = sentImports().size();
  // The clients are corporations, so each gives a single operation. This fixed number also makes
  // sure that the comparisons below do not hold merely because nothing was ever sent.
  ASSERT_EQ(sent, 5u);

  // A server that goes away while the whole result comes with the execution, and a table that is
  // not there.
  PracticeDatabase const empty(emptyFile(), false);
  struct Case
  {
    char const* source;
    char const* reason;
  };
  // Both sources fail when the query is executed, before a row can be read, so the log and the box
  // speak of the query and not of a reading that stopped.
  for (Case const one : {Case{"ExecutionFails", "Lost connection to the server during query"},
                         Case{"Empty", "no such table: CLIENT"}}) {
    asked.clear();
    log = synchronizeFromTheDialog(one.source);
    ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
    QString const said = log.join('\n');
    // The .* leaves room for text the driver puts in front of the reason. The reason itself is
    // escaped, so a character such as a dot in it is matched literally.
    EXPECT_EQ(log.filter(QRegularExpression("^The query of the table CLIENT failed: .*" +
                                            QRegularExpression::escape(one.reason)))
                .size(),
              1)
      << one.source << "\n" << said.toStdString();
    EXPECT_FALSE(said.contains("clients read") || said.contains("client list was written") ||
                 said.contains("No client has changed"))
      << said.toStdString();
    EXPECT_EQ(log.back().toStdString(), kEndedUnchanged) << one.source;
    // The dialog's message, then the one box of the query.
    ASSERT_EQ(asked.size(), 2u) << one.source;
    std::string const box = "CCH database query failed: Failed to query the CLIENT table of the CCH database; the "
                            "query is not active.\n\nQuery Error Message returned:\n";
    EXPECT_EQ(asked[1].substr(0, box.size()), box) << asked[1];
    EXPECT_NE(asked[1].find(one.reason), std::string::npos) << asked[1];
    EXPECT_EQ(storedExport(), lastExport) << one.source;
    EXPECT_EQ(TestFolder::readFile(listFile()), lastList) << one.source;
    EXPECT_EQ(sentImports().size(), sent) << one.source;
  }
  // The next good one finds nothing changed.
  log = synchronizeFromTheDialog("Practice");
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  // This follows from the untouched stored export: had a failed run emptied it, the five clients
  // would count as new and be sent again.
  EXPECT_TRUE(log.contains("No client has changed since the last synchronization.")) << log.join('\n').toStdString();
  EXPECT_EQ(sentImports().size(), sent);
}

TEST_F(PracticeDbFailureTest, AFailedQueryAlwaysSaysWhy)
{
  struct Case
  {
    char const* source;
    char const* reason;
  };
  for (Case const one :
       {Case{"ConnectionLost", "the connection to the database was lost (SQLSTATE 08S01)"},
        Case{"SilentFailure", "QODBC: Unable to execute statement: SQLSTATE 40001"}}) {
    asked.clear();
    QStringList const log = synchronizeFromTheDialog(one.source);
    // contains() on a string list compares whole entries, so the log line must end with exactly
    // this reason and nothing after it.
    EXPECT_TRUE(log.contains(QStringLiteral("The query of the table CLIENT failed: ") + one.reason))
      << one.source << "\n" << log.join('\n').toStdString();
    ASSERT_EQ(asked.size(), 2u) << one.source;
    // The reason is the last line of the box. Taking what follows the last line feed also proves
    // that it is not empty, which would leave the user with a heading and no cause.
    EXPECT_EQ(asked[1].substr(asked[1].rfind('\n') + 1), one.reason) << asked[1];
  }
}

TEST_F(PracticeDbFailureTest, AScheduleThatFailsEveryTimeLeavesOneBoxUntilItIsAnswered)
{
  setSetting(CCHdbSlavePlugin::kDatabaseName, "Recorder");
  setSetting(CCHdbSlavePlugin::kExportIncrement, "1");
  setSetting(CCHdbSlavePlugin::kExportInterval, "Minutes");
  plugin->scheduleImport();
  // One turn of the schedule, without waiting for the timer. The flag can be cleared before the
  // box is on the screen, so pending events are handled before a caller looks at shown.
  auto const runOnce = [this] {
    plugin->getTimerHost()->launchImport();
    ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress(); }));
    // The box that the run handed over, if any, shows now.
    QApplication::processEvents();
  };
  int shown = 0;
  // With the plain answerer taken away the box reaches the dialog answerer, which can keep it open
  // while more runs go on.
  ModalQuestion::SetAnswerer(nullptr);
  // The three runs happen while the first box is still open, because the answerer has not
  // returned. A box for each failure would bring shown to 4. The test for shown == 1 keeps a
  // further box from starting runs of its own and nesting without end.
  ModalQuestion::SetDialogAnswerer([&](QDialog& box) {
    ++shown;
    EXPECT_EQ(box.windowTitle(), "CCH database connection failed");
    // Nobody answers while the schedule runs on.
    if (shown == 1)
      for (int run = 0; run < 3; ++run)
        runOnce();
  });
  runOnce();
  ASSERT_TRUE(eventually([&] { return shown > 0; }));
  EXPECT_EQ(shown, 1);
  // Answered, the next failure has its box again.
  runOnce();
  EXPECT_EQ(shown, 2);
}

TEST_F(PracticeDbFailureTest, TheDataSourceUserAndPasswordReachTheDriverWhole)
{
  struct Case
  {
    std::string source;
    std::string user;
    std::string password;
  };
  // In a connection string a semicolon ends an attribute and braces enclose a value. Put in
  // unquoted, the user \"a;UID=eve\" would become two attributes and the password
  // \"x;Database=other\" would name another database.
  std::vector<Case> const cases{
    {"Recorder", "frontdesk", "Ab;c=d}e"},
    {"Recorder", "a;UID=eve", "x;Database=other"},
    {"Recorder", "{jo}", "}{;}}"},
    {"Recorder", "jo", "plain.dsn SERVER=x DRIVER=y"},
    {kOddSourceName, "jo=1", "p w"},
  };
  for (Case const& one : cases) {
    // The record of the case before is removed, so a connection that was not attempted cannot pass
    // with old contents.
    std::remove(recordedFile().c_str());
    synchronizeFromTheDialog(QString::fromStdString(one.source), QString::fromStdString(one.user),
                             QString::fromStdString(one.password));
    EXPECT_EQ(recorded(recordedFile()),
              (std::vector<std::string>{"DSN=" + one.source, "UID=" + one.user, "PWD=" + one.password}))
      << one.source << " " << one.user << " " << one.password;
  }
  // Without a user or a password the driver is given neither.
  std::remove(recordedFile().c_str());
  synchronizeFromTheDialog("Recorder");
  EXPECT_EQ(recorded(recordedFile()), std::vector<std::string>{"DSN=Recorder"});
}

TEST_F(PracticeDbFailureTest, AValueGoesInBracesOnlyWhereNothingElseKeepsItWhole)
{
  // PostgreSQL's driver keeps the braces of a user name: a name that needs none gets none.
  struct Case
  {
    std::string source;
    std::string user;
    std::string password;
    std::string given;
  };
  // A semicolon or an opening brace at the start calls for braces; an equals sign or a later
  // closing brace does not. Inside braces a closing brace is doubled: \"{pw}\" becomes \"{\",
  // \"{pw\", \"}}\" and \"}\", together \"{{pw}}}\". The password \"x}\" goes as it is.
  std::vector<Case> const cases{
    {"Recorder", "jo=1", "a=b}c", "DSN=Recorder;UID=jo=1;PWD=a=b}c"},
    {"Recorder", "a;b", "{pw}", "DSN=Recorder;UID={a;b};PWD={{pw}}}"},
    {kOddSourceName, "jo", "x}", "DSN={Firm {A}}; Database=B};UID=jo;PWD=x}"},
  };
  for (Case const& one : cases) {
    std::remove(recordedFile().c_str());
    synchronizeFromTheDialog(QString::fromStdString(one.source), QString::fromStdString(one.user),
                             QString::fromStdString(one.password));
    std::string const text = TestFolder::readFile(recordedFile());
    EXPECT_EQ(text.substr(0, text.find('\n')), one.given);
  }
}

TEST_F(PracticeDbFailureTest, TheConnectionBoxShowsItsOwnFormattingAndTheDriversReasonAsWritten)
{
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  ModalQuestion::SetAnswerer(nullptr);
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    // QMessageBox gives its text label this object name; there is no public access to the label
    // itself.
    QLabel const* const label = dialog.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    format = label->textFormat();
    // The document lays the text out as the label would for its format. A reason put into the
    // markup unescaped would lose \"<refused>\" and \"<b>\" here as tags, and the comparison with
    // kRefusal would fail.
    QTextDocument document;
    if (format == Qt::RichText)
      document.setHtml(label->text());
    else
      document.setPlainText(label->text());
    shown = document.toPlainText();
    saveScreenshot(dialog, "connection-failed");
  });
  setSetting(CCHdbSlavePlugin::kDatabaseName, "Recorder");
  setSetting(CCHdbSlavePlugin::kExportIncrement, "15");
  plugin->scheduleImport();
  plugin->getTimerHost()->launchImport();
  ASSERT_TRUE(eventually([&] { return !plugin->isSyncInProgress() && !shown.isEmpty(); }));
  EXPECT_EQ(format, Qt::RichText);
  // As laid out: blanks run together, the line breaks of the markup.
  EXPECT_EQ(shown.toStdString(), "Failed to establish a connection to the CCH database. Changes to the client information will not "
                   "be updated in Vesk Office.\nReason for failure: \n" +
                     std::string(kRefusal));
}

TEST_F(PracticeDbFailureTest, EachFailedQueryIsALogLineWithItsReason)
{
  PracticeDatabase const empty(emptyFile(), false);
  QStringList const log = synchronizeFromTheDialog("Empty");
  EXPECT_EQ(log.filter(QRegularExpression("^The query of the table CLIENT failed: .*no such table: CLIENT")).size(), 1)
    << log.join('\n').toStdString();
  // A refused connection, as the driver gave it, markup characters and all.
  QStringList const refused = synchronizeFromTheDialog("Recorder");
  // The log is plain text, so the reason stands there unescaped, whereas the box has to escape it
  // for its markup.
  EXPECT_TRUE(refused.contains("The connection to the database failed: " + QString::fromLatin1(kRefusal)))
    << refused.join('\n').toStdString();
}

TEST_F(PracticeDbFailureTest, NullsAreWrittenEmptyInNumberColumnsToo)
{
  // The table exists this time, with real number and date types for six columns. In text columns a
  // NULL could not turn into a number on the way to the file.
  PracticeDatabase typed(emptyFile(), true,
                         {{"IsProspect", "integer"}, {"LastBillAmount", "decimal(10,2)"}, {"LastBillDate", "date"},
                          {"TaxRate1", "double"}, {"TaxRate2", "real"}, {"TaxRate3", "numeric"}});
  typed.add({{"ClientID", "5005"}});
  typed.add({{"ClientID", "5006"}, {"IsProspect", "1"}, {"LastBillAmount", "0"}, {"TaxRate1", "7.5"}});
  synchronizeFromTheDialog("Empty");
  std::string const list = TestFolder::readFile(listFile());
  std::vector<std::string_view> const lines = ClientCsv::SplitLines(list);
  ASSERT_EQ(lines.size(), 3u);
  // Each field, the last included, is followed by a comma. After the ID come
  // kListManagerColumnCount - 1 empty quoted fields; a NULL written as 0 would look like a real
  // amount.
  std::string nulls = "\"5005\",";
  for (unsigned long column = 1; column < CCHdbSlavePlugin::kListManagerColumnCount; ++column)
    nulls += "\"\",";
  EXPECT_EQ(lines[1], nulls);
  // A zero that is there is still written.
  std::vector<std::string> const given = fieldsOf(std::string(lines[2]));
  // The indexes count from zero in the order of the list file's columns: 19 is IsProspect, 20
  // LastBillAmount and 29 TaxRate1.
  EXPECT_EQ(given[19], "1");
  EXPECT_EQ(given[20], "0");
  EXPECT_EQ(given[29], "7.5");
}
