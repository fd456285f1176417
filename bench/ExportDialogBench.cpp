// A folder tree of 200 documents (20 MB: 10 sub-folders of 20 documents of 100 KB) exported to
// disk by the export dialog, offscreen: the tree and each folder's list come through the
// digital-file manager's directory cache (asked for on the outbox, answered on the dispatcher of
// the stand-in post office) and the documents one at a time through the outbox's fetches; beside
// a plain loop of getDigitalItem and writeDataToFile over the same documents into the same
// folders. Both against the stand-in digital-file store over loopback HTTP, the objects held by a
// real Marlobase2. Goal: the dialog at least 0.7 of the loop's throughput.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "bench/TransferMember.h"
#include "documents/window/ExportDigitalItemsDlg.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/PostOfficeStandIn.h"
#include "utility/XException.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kFolders = 10;
constexpr int kItemsPerFolder = 20;
constexpr size_t kItemSize = 100 * 1000;
constexpr int kRepetitions = 3;
// The longest wait for one export before the run is given up.
constexpr auto kExportLimit = std::chrono::minutes(5);

char const kMember[] = "jo";
char const kPassword[] = "s3cret";
char const kContact[] = "c1";

std::string numbered(char const* prefix, int number, char const* suffix)
{
  std::string text(prefix);
  text += std::to_string(number);
  text += suffix;
  return text;
}

struct Document
{
  std::string folder;  // "F0" to "F9"
  std::string name;
  std::string content;

  // Its path in the store, below the exported folder "Bench".
  std::string storePath() const { return "Bench~" + folder + "~" + name; }
};

class Setup
{
public:
  Setup()
  {
    postOffice.addMember(kMember, kPassword);
    for (char const* function : DigitalFileStandIn::kDispatcherFunctions)
      postOffice.on(function, store.handler());
    SignInTransferMember(session, memberStore.folder, memberStore.config, postOffice.address().c_str(), kMember,
                         kPassword);
    // A question (a failure's report) is noted and answered at once.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      failure = question.text.toStdString();
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });

    std::mt19937 random(7);
    for (int folder = 0; folder < kFolders; ++folder) {
      for (int item = 0; item < kItemsPerFolder; ++item) {
        Document document{numbered("F", folder, ""), numbered("doc", item, ".bin"), {}};
        document.content.resize(kItemSize);
        for (char& c : document.content)
          c = static_cast<char>(random());
        store.putItem(kContact, document.storePath(), DigitalFileStandIn::ItemExport(document.content));
        documents.push_back(std::move(document));
      }
    }

    Outbox::InitializePrimary(session, kMember, kPassword);
    Outbox::Get().setInternetConnection(true);
    Dispatcher::InitializePrimary(session, kMember, kPassword);
    Dispatcher::Get().setInternetConnection(true);
    DFileManager::InitializePrimary(session, kMember, kPassword);
  }

  ~Setup()
  {
    DFileManager::Destroy();
    Dispatcher::Destroy();
    Outbox::Destroy();
    ModalQuestion::SetAnswerer(nullptr);
    SignOutTransferMember();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // A destination not used before: the dialog asks before replacing one.
  std::string freshDestination(char const* kind)
  {
    return memberStore.folder + "/" + kind + std::to_string(++runs);
  }

  // Exports the folder through the dialog and lets the events run until it closes; throws when it
  // fails or does not end.
  void exportThroughDialog(std::string const& destination)
  {
    failure.clear();
    ExportDigitalItemsDlg::ExportItem(DigitalFilePath(kContact, "Bench", nullptr), xcptref<SmartObject>(),
                                      destination.c_str(), true);
    QPointer<QWidget> dialog;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<ExportDigitalItemsDlg*>(widget) && widget->isVisible())
        dialog = widget;
    auto const deadline = std::chrono::steady_clock::now() + kExportLimit;
    QTimer wake;
    wake.start(100);
    while (dialog && dialog->isVisible() && std::chrono::steady_clock::now() < deadline)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    bool const ended = !dialog || !dialog->isVisible();
    if (!ended) {
      auto* const stalled = qobject_cast<ExportDigitalItemsDlg*>(dialog.data());
      std::ostringstream text;
      text << "the export dialog did not end; phase " << (stalled ? stalled->phase() : -1);
      delete dialog.data();
      throw std::runtime_error(text.str());
    }
    delete dialog.data();
    if (!failure.empty())
      throw std::runtime_error(failure);
    check(destination);
  }

  // Fetches each document and writes it as the dialog does not: one plain call after another.
  void exportThroughLoop(std::string const& destination)
  {
    DigitalFileAPI api(session, kMember, kPassword);
    SmartTransaction writing(session);
    for (int folder = 0; folder < kFolders; ++folder)
      QDir().mkpath(QString::fromStdString(destination + "/F" + std::to_string(folder)));
    for (Document const& document : documents) {
      std::string const path = document.storePath();
      xcptref<SmartObject> const item = api.getDigitalItem(kContact, path.c_str(), false, true);
      if (!item || !item->isDerivedFrom(DigitalItem::GetType()))
        throw std::runtime_error("the store answered no document for " + path);
      std::string const target = destination + "/" + document.folder + "/" + document.name;
      xcptref<DigitalItem>(item)->writeDataToFile(target.c_str(), nullptr);
      modify(item)->shatter();
    }
    check(destination);
  }

private:
  // Every document is at its place with its content; the folder is removed afterwards.
  void check(std::string const& destination) const
  {
    for (Document const& document : documents) {
      std::ifstream in(destination + "/" + document.folder + "/" + document.name, std::ios::binary);
      std::string const written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (written != document.content)
        throw std::runtime_error("wrong content in " + document.folder + "/" + document.name);
    }
    QDir(QString::fromStdString(destination)).removeRecursively();
  }

  Marlobase2Scratch memberStore{"ExportDialogBench"};
  Marlobase2Scratch postOfficeStore{"ExportDialogBenchPostOffice"};
  PostOfficeStandIn postOffice{postOfficeStore.config};
  DigitalFileStandIn store{postOffice.service()};
  SmartManager session;
  std::vector<Document> documents;
  std::string failure;
  int runs = 0;
};

std::unique_ptr<Setup> shared;

template <void (Setup::*exporting)(std::string const&)>
void runExport(benchmark::State& state, char const* kind)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::string const destination = shared->freshDestination(kind);
    state.ResumeTiming();
    try {
      (shared.get()->*exporting)(destination);
    } catch (std::exception const& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kFolders * kItemsPerFolder);
  state.SetBytesProcessed(int64_t(state.iterations()) * kFolders * kItemsPerFolder * int64_t(kItemSize));
}

void ExportDialog(benchmark::State& state)
{
  runExport<&Setup::exportThroughDialog>(state, "dialog");
}

void GetAndWriteLoop(benchmark::State& state)
{
  runExport<&Setup::exportThroughLoop>(state, "loop");
}

BENCHMARK(ExportDialog)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(GetAndWriteLoop)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  int result = 1;
  try {
    shared = std::make_unique<Setup>();
    result = RunAndCompare(argc, argv,
                           {{"200 documents exported by the dialog against a plain loop (goal 0.7)",
                             "ExportDialog", "GetAndWriteLoop"}});
  } catch (std::exception const& error) {
    std::fprintf(stderr, "ExportDialogBench: %s\n", error.what());
  }
  // Ended before the application, so that the storage servers stop with their scratch folders.
  shared.reset();
  return result;
}
