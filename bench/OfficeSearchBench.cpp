// A company search whose answer holds 5,000 offices: the request to the contact centre's stand-in
// on loopback, the answer imported on the dialog's worker, and the rows listed by CompanySearchDlg
// once the completion event is handled, painted; against a plain QTreeWidget filled with the same
// six texts per row and sorted the same way. Both offscreen and shown.
#include "bench/BenchSession.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "contacts/CompanyListView.h"
#include "contacts/CompanySearchDlg.h"
#include "controls/LegacyListViewItem.h"
#include "officedata/contacts/Office.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/ServiceStandIn.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
constexpr int kOffices = 5000;
constexpr int kRepetitions = 5;

// The member jo on a scratch Marlobase2 and the contact centre's stand-in answering every office
// search with the same 5,000 offices.
class Setup
{
public:
  Setup()
  {
    xcptref<SmartObject> const found(new SmartObject());
    modify(found)->setName("Found");
    for (int i = 0; i < kOffices; ++i) {
      xcptref<Office> const office(new Office());
      modify(office)->setValue(Office::kCompanyName, ("Company " + std::to_string(i)).c_str());
      modify(office)->setAddress((std::to_string(i) + " Main St").c_str(), i % 2 ? "Suite 4" : nullptr);
      modify(office)->setValue(Address::kCity, ("City" + std::to_string(i % 97)).c_str());
      modify(office)->setValue(Address::kState, "IL");
      modify(office)->setValue(Address::kZip, std::to_string(60000 + i).c_str());
      modify(office)->setValue(Office::kFaxNumber, ("555-" + std::to_string(1000 + i)).c_str());
      modify(found)->addChild(("o" + std::to_string(i)).c_str(), xcptref<SmartObject>(office));
    }
    XString text;
    found->exportTo(text);
    modify(found)->shatter();
    centre.answer("searchOffice",
                  [answer = std::string(text.getConst())](ServiceStandIn::Request const&) {
                    return ServiceStandIn::Answer::text(answer);
                  });
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  ServiceStandIn service;
  ContactCentreStandIn centre{service};
  BenchSession bench{"OfficeSearchBench", service.address().c_str()};
};

// Made before the first benchmark runs; it goes before the application does.
std::unique_ptr<Setup> shared;

// The rows' texts as the dialog lists them, for the reference.
QList<QStringList> gTexts;

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(900, 600);

void searchAndWait(CompanySearchDlg& dialog)
{
  dialog.mSearchPushButton->click();
  while (!dialog.mSearchPushButton->isEnabled())
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void CompanySearch(benchmark::State& state)
{
  auto* const dialog = new CompanySearchDlg();
  showAt(*dialog, kShownSize);
  for (auto _ : state) {
    searchAndWait(*dialog);
    dialog->mListView->viewport()->repaint();
    QApplication::processEvents();
    if (dialog->mListView->childCount() != kOffices) {
      state.SkipWithError("not every office was listed");
      break;
    }
  }
  delete dialog;
  state.SetItemsProcessed(int64_t(state.iterations()) * kOffices);
}

void FillQTreeWidget(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(6);
    showAt(*tree, kShownSize);
    state.ResumeTiming();
    QList<QTreeWidgetItem*> items;
    items.reserve(gTexts.size());
    for (QStringList const& texts : gTexts)
      items.append(new QTreeWidgetItem(texts));
    tree->addTopLevelItems(items);
    tree->sortByColumn(0, Qt::AscendingOrder);
    tree->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kOffices);
}

// Searches once and keeps each row's texts.
void readRowTexts()
{
  CompanySearchDlg dialog;
  searchAndWait(dialog);
  for (LegacyListViewItem* row = dialog.mListView->firstChild(); row; row = row->nextSibling()) {
    QStringList texts;
    for (int column = 0; column < dialog.mListView->columns(); ++column)
      texts << row->text(column);
    gTexts.append(texts);
  }
  if (gTexts.size() != kOffices)
    throw std::runtime_error("the dialog did not list every office");
}

BENCHMARK(CompanySearch)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"a company search of 5,000 offices against QTreeWidget (>= 0.2)", "CompanySearch", "FillQTreeWidget"}},
    readRowTexts);
}
