// A contact list of 10,000 contacts in 18 columns (a quarter of the fields quoted, some of those
// holding commas and line breaks) read with the CSV contact reader, alone and with a contact built
// from every record, against a plain read of the same file: QFile::readLine split at commas,
// without quote handling.
#include "bench/SpeedRatio.h"
#include "documents/contactdialogs/CsvParser.h"
#include "officedata/contacts/Contact.h"
#include "utility/XStringList.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

namespace
{
constexpr int kRepetitions = 8;
constexpr int kContacts = 10000;

char const* const kTitles[] = {"FirstName",     "LastName",      "MiddleName", "Nickname",   "Prefix",
                               "Suffix",        "JobTitle",      "HomeEmail",  "WorkEmail",  "WorkPhoneNumber",
                               "WorkPhoneExt",  "Comments",      "Home~Address1", "Home~City", "Home~State",
                               "Home~Zip",      "Office~CompanyName", "Office~City"};

// The fixed seed makes the text identical on every run, so times can be compared between runs. The
// first line holds the titles; records end in CRLF.
std::string makeList()
{
  std::mt19937 random{18};
  std::string text;
  for (char const* title : kTitles)
    text += std::string(text.empty() ? "" : ",") + title;
  text += "\r\n";
  for (int contact = 0; contact < kContacts; ++contact)
  {
    for (size_t column = 0; column < std::size(kTitles); ++column)
    {
      if (column)
        text += ',';
      // Six characters of the title plus the contact's number: "FirstName" for contact 7 becomes
      // "FirstN7". Such a value needs no quoting by itself.
      std::string value = std::string(kTitles[column]).substr(0, 6) + std::to_string(contact);
      if (random() % 4 == 0)
      {
        // Each of the three additions is something that must be quoted in CSV: a comma, a line
        // break or a quote character. The line breaks give the file more physical lines than
        // records.
        switch (random() % 3)
        {
        case 0: value += ", Jr"; break;
        case 1: value += "\r\nsecond line"; break;
        default: value += " \"quoted\""; break;
        }
        // Inner quotes are doubled and the whole is wrapped: Nickna3 "quoted" is written as
        // "Nickna3 ""quoted""".
        std::string quoted = "\"";
        for (char c : value)
          quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        value = quoted + "\"";
      }
      text += value;
    }
    text += "\r\n";
  }
  return text;
}

// The file is written on the first call, and later calls return the stored path, so all three
// benchmarks read the same bytes. The process id in the name keeps runs that overlap from sharing
// a file.
QString const& listPath()
{
  static QString const path = [] {
    QString const file = QDir::temp().filePath(QStringLiteral("CsvImportBench-%1.csv").arg(QCoreApplication::applicationPid()));
    QFile out(file);
    std::string const text = makeList();
    // A short write ends the program, since a truncated list would give meaningless times. The
    // QFile closes when the lambda returns, which flushes it before a reader gets the path.
    if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) != qint64(text.size()))
      std::abort();
    std::atexit([] { QFile::remove(listPath()); });
    return file;
  }();
  return path;
}

void CsvParse(benchmark::State& state)
{
  int64_t fields = 0;
  for (auto _ : state)
  {
    CsvParser parser;
    parser.setFile(listPath());
    // Has to come before the first getFields: it takes the title record, so the loop below counts
    // contacts alone.
    XStringList const titles = parser.getTitles(true);
    int records = 0;
    for (; !parser.atEnd(); ++records)
      fields += parser.getFields().getLength();
    // Guards against a fast but wrong reader. One that ended records at quoted line breaks would
    // count more than 10,000 and fail here instead of reporting a time.
    if (records != kContacts || titles.getLength() != std::size(kTitles))
    {
      state.SkipWithError(("the reader read " + std::to_string(records) + " records").c_str());
      break;
    }
  }
  // Using the sum keeps the compiler from dropping the work that produced it.
  benchmark::DoNotOptimize(fields);
}

void CsvImport(benchmark::State& state)
{
  for (auto _ : state)
  {
    CsvParser parser;
    parser.setFile(listPath());
    XStringList const titles = parser.getTitles(true);
    int built = 0;
    while (!parser.atEnd())
    {
      // Fields and titles are matched by position, so both must come from the same file. A null
      // result is left out of the count and makes the check after the loop fail.
      auto const contact = CsvParser::BuildContact(parser.getFields(), titles, true, nullptr);
      built += contact.isNull() ? 0 : 1;
      benchmark::DoNotOptimize(contact);
    }
    if (built != kContacts)
    {
      state.SkipWithError(("the import built " + std::to_string(built) + " contacts").c_str());
      break;
    }
  }
}

// Its total is not checked because it differs from the real field count: the title line is
// included, a quoted comma adds a piece, and a quoted line break splits one record over two reads.
void PlainSplit(benchmark::State& state)
{
  int64_t fields = 0;
  for (auto _ : state)
  {
    QFile file(listPath());
    if (!file.open(QIODevice::ReadOnly))
      std::abort();
    while (!file.atEnd())
      fields += file.readLine().split(',').size();
  }
  benchmark::DoNotOptimize(fields);
}

// No iteration count is set, so the library chooses how often each loop runs within a repetition.
BENCHMARK(CsvParse)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(CsvImport)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSplit)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  // The second and third strings must match the names registered above, as the benchmarks are
  // referred to by text here.
  return RunAndCompare(argc, argv,
                       {{"CSV parse, 10,000 contacts (aim 0.3)", "CsvParse", "PlainSplit"},
                        {"CSV import with BuildContact (aim 0.05)", "CsvImport", "PlainSplit"}});
}
