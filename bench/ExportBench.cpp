// A folder of 500 small items (100 in the folder itself, 80 in each of its 5 sub-folders)
// exported to disk by ExportDigitalItemsMessage from the stand-in digital-file store over
// loopback HTTP, the answered objects held by a real Marlobase2, beside writing the same 500
// files' bytes into the same folders with QSaveFile. Goal: the export at least 0.02 of the
// QSaveFile rate.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "documents/transfer/ExportDigitalItemsMessage.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/XException.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace
{
constexpr int kTopItems = 100;
constexpr int kSubFolders = 5;
constexpr int kSubItems = 80;
constexpr int kItems = kTopItems + kSubFolders * kSubItems;
constexpr size_t kItemSize = 1024;
constexpr int kRepetitions = 3;

struct File
{
  std::string folder;  // below the exported folder, "" or "Sub1/"
  std::string name;
  std::string content;
};

Marlobase2Scratch& scratch()
{
  static Marlobase2Scratch folder("ExportBench");
  return folder;
}

// The store with the folder "Bench", the member's session and the export's own message.
class Setup
{
public:
  Setup() : store(service)
  {
    SmartManager::Initialize();
    session.connect(scratch().config.c_str(), false, nullptr);
    // The stand-in speaks plain HTTP on loopback.
    SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
    SmartTransaction making(session);
    for (int i = 0; i < kItems; ++i) {
      File file;
      if (i >= kTopItems)
        file.folder = "Sub" + std::to_string((i - kTopItems) / kSubItems + 1) + "/";
      file.name = "item" + std::to_string(i) + ".txt";
      file.content.assign(kItemSize, char('a' + i % 26));
      std::string storePath = "Bench~" + file.folder + file.name;
      if (!file.folder.empty())
        storePath[storePath.find('/')] = '~';
      store.putItem("c1", storePath, DigitalFileStandIn::ItemExport(file.content));
      files.push_back(file);
    }
    message = new ExportDigitalItemsMessage(nullptr, 0);
    exported = scratch().folder + "/exported";
    saved = scratch().folder + "/saved";
  }

  SmartManager session;
  ServiceStandIn service;
  DigitalFileStandIn store;
  std::vector<File> files;
  xcptref<ExportDigitalItemsMessage> message;
  std::string exported;
  std::string saved;

};

Setup& setup()
{
  static Setup shared;
  return shared;
}

void ExportFolder(benchmark::State& state)
{
  Setup& shared = setup();
  DigitalFileAPI api(shared.session, "jo", "s3cret");
  for (auto _ : state) {
    try {
      SmartTransaction exporting(shared.session);
      modify(shared.message)->performExport("c1", "Bench", shared.exported.c_str(), true, true, &api);
    } catch (XException const& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
  std::FILE* const last = std::fopen((shared.exported + "/Sub5/item499.txt").c_str(), "rb");
  if (!last)
    state.SkipWithError("the export is incomplete");
  else
    std::fclose(last);
  state.SetItemsProcessed(state.iterations() * kItems);
}

void QSaveFileWrite(benchmark::State& state)
{
  Setup& shared = setup();
  for (auto _ : state) {
    for (File const& file : shared.files) {
      QString const folder = QString::fromStdString(shared.saved + "/" + file.folder);
      QDir().mkpath(folder);
      QSaveFile out(folder + QString::fromStdString(file.name));
      if (!out.open(QIODevice::WriteOnly) || out.write(file.content.data(), qint64(file.content.size())) < 0 ||
          !out.commit()) {
        state.SkipWithError("QSaveFile failed");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

BENCHMARK(ExportFolder)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(QSaveFileWrite)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  try {
    setup();
  } catch (std::exception const& error) {
    // Returned, so that the storage server stops with the scratch folder.
    std::fprintf(stderr, "ExportBench: %s\n", error.what());
    return 1;
  }
  return RunAndCompare(argc, argv,
                       {{"500 items exported against QSaveFile (goal 0.02)", "ExportFolder", "QSaveFileWrite"}});
}
