// The CSV import window's import run over 5,000 rows with 12 mapped columns (two under Home, one
// custom-data field), each row sent to the contact centre's stand-in on loopback, against a plain
// loop sending 5,000 contacts built beforehand with ContactCentreAPI::addContact to the same
// stand-in. Both offscreen, with the summary box answered at once.
#include "bench/BenchSession.h"
#include "bench/OffscreenBench.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "plugins/csvimport/CsvImportDlg.h"
#include "plugins/csvimport/MapListView.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/ServiceStandIn.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Also the number of addContact requests that one import must produce, and the number of contacts
// the plain loop sends.
constexpr int kRows = 5000;
constexpr int kRepetitions = 5;

// The titles match their attributes by name, but for "Rate", which goes to a custom-data field.
char const* const kTitles[] = {"First Name", "Last Name",   "Middle Name", "Nickname",  "Job Title", "Work Email",
                               "Home Email", "Work Phone Number", "Client ID", "Home~City", "Home~Zip", "Rate"};
// Parallel to kTitles: the entry at an index is the attribute for the title at that index, so both
// arrays must keep the same length and order. "Rate", the twelfth, pairs with
// CustomData~Billing~Rate.
char const* const kAttributes[] = {"FirstName", "LastName",        "MiddleName", "Nickname",  "JobTitle", "WorkEmail",
                                   "HomeEmail", "WorkPhoneNumber", "ClientID",   "Home~City", "Home~Zip",
                                   "CustomData~Billing~Rate"};

// Five characters of the attribute plus the row: "FirstName" in row 7 gives "First7". Both the
// file and the plain loop take their values from here, so they send the same data. No value holds
// a comma or quote, which lets the file be written without quoting.
std::string valueOf(int row, size_t column)
{
  return std::string(kAttributes[column]).substr(0, 5) + std::to_string(row);
}

class Setup
{
public:
  // Writes a title line and 5,000 rows into the bench's scratch folder, and throws if the file is
  // not written in full.
  Setup() : path(QString::fromStdString(bench.scratch.folder + "/contacts.csv"))
  {
    std::string text;
    for (char const* title : kTitles) {
      if (!text.empty())
        text += ',';
      text += title;
    }
    text += "\n";
    for (int row = 0; row < kRows; ++row) {
      for (size_t column = 0; column < std::size(kTitles); ++column) {
        if (column)
          text += ',';
        text += valueOf(row, column);
      }
      text += "\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
      throw std::runtime_error("the contact file could not be written");
    // Answers any question with OK at once, so the import's summary box cannot block the timed
    // click. The answerer is global and outlives this object; main passes a function that removes
    // it.
    ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::Ok, 0, {}}; });
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // The declaration order matters, because members are constructed in it: the centre is built on
  // the service, the bench needs the service's address, and the path needs the bench's scratch
  // folder. Destruction runs the other way round.
  ServiceStandIn service;
  ContactCentreStandIn centre{service};
  BenchSession bench{"CsvImportRunBench", service.address().c_str()};
  QString path;
};

// Both benchmarks dereference this without a check, so it must be filled before they run; main
// hands it to RunOffscreenAndCompare.
std::unique_ptr<Setup> shared;

void ImportRun(benchmark::State& state)
{
  auto* const window = new CsvImportDlg(shared->path.toUtf8().constData());
  // The window is deleted by hand after the loop. If closing it also deleted it, that would be a
  // second delete.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  // Adds CustomData > Billing > Rate to the mapping tree, since this field does not match its
  // title by name. Column 0 is the attribute's name, column 1 the title in the file. The parent
  // items own the new ones.
  auto* const billing = new LegacyListViewItem(window->mMapListView->itemWithPath(QStringLiteral("CustomData")));
  billing->setText(0, "Billing");
  auto* const rate = new LegacyListViewItem(billing);
  rate->setText(0, "Rate");
  rate->setText(1, "Rate");
  window->show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    // Loads the file afresh for each pass while the clock is stopped, so reading it in at this
    // point is not part of the import's time.
    window->setFile(shared->path);
    size_t const before = shared->centre.requestsFor("addContact").size();
    state.ResumeTiming();
    // click() calls the connected slots directly, and the count right after it relies on the whole
    // run being over when it returns.
    window->mImportButton->click();
    state.PauseTiming();
    if (shared->centre.requestsFor("addContact").size() - before != size_t(kRows))
      state.SkipWithError("not every row was sent");
    state.ResumeTiming();
  }
  delete window;
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

// The baseline: contacts are built and released with the clock stopped, leaving the 5,000
// addContact calls as the timed part.
void AddContactLoop(benchmark::State& state)
{
  SmartManager& db = shared->bench.session;
  ContactCentreAPI centre(db, BenchSession::kMember, BenchSession::kPassword);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<xcptref<Contact>> contacts;
    for (int row = 0; row < kRows; ++row) {
      xcptref<Contact> const contact(new Contact());
      modify(contact)->clearOffice();
      // The CustomData child is in place before the loop below sets CustomData~Billing~Rate
      // beneath it.
      modify(contact)->addChild("CustomData", xcptref<SmartObject>(new SmartObject()));
      for (size_t column = 0; column < std::size(kAttributes); ++column)
        modify(contact)->setValue(kAttributes[column], valueOf(row, column).c_str());
      contacts.push_back(contact);
    }
    state.ResumeTiming();
    for (xcptref<Contact> const& contact : contacts)
      centre.addContact(contact, contact->hasOffice(), contact->hasHome(), false, nullptr);
    state.PauseTiming();
    for (xcptref<Contact> const& contact : contacts)
      modify(contact)->shatter();
    contacts.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

// A single iteration per repetition, so one repetition sends 5,000 contacts.
BENCHMARK(ImportRun)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(AddContactLoop)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"the import run of 5,000 rows against a plain addContact loop (>= 0.5)", "ImportRun", "AddContactLoop"}},
    {}, [] { ModalQuestion::SetAnswerer(nullptr); });
}
