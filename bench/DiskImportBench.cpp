// A local tree of 1,000 small files in 20 folders imported with DigitalFileCommand::ImportFiles
// into the stand-in digital-file store over loopback HTTP (the items made in a real Marlobase2's
// session), beside a plain walk reading the same files. Goal: the import at least 0.02 of the
// plain walk's rate.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "documents/transfer/DigitalFileCommand.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "utility/XException.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>
#include <exception>
#include <string>

namespace
{
constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 50;
constexpr int kFiles = kFolders * kFilesPerFolder;
constexpr int kFileSize = 1024;
constexpr int kRepetitions = 3;

Marlobase2Scratch& scratch()
{
  static Marlobase2Scratch folder("DiskImportBench");
  return folder;
}

// The local tree, the store and the member's session.
class Setup
{
public:
  Setup() : store(service)
  {
    SmartManager::Initialize();
    session.connect(scratch().config.c_str(), false, nullptr);
    // The stand-in speaks plain HTTP on loopback, over one kept-alive connection as the program's.
    SSLswitch::SwitchOff();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
    ServerComm::InitializeKeepAliveConnection();
    tree = QString::fromStdString(scratch().folder) + "/tree";
    for (int f = 0; f < kFolders; ++f) {
      QString const folder = tree + "/folder" + QString::number(f);
      QDir().mkpath(folder);
      for (int i = 0; i < kFilesPerFolder; ++i) {
        QFile file(folder + "/file" + QString::number(i) + ".txt");
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(kFileSize, char('a' + i % 26))) != kFileSize)
          throw std::runtime_error("cannot write the local tree");
      }
    }
  }

  ~Setup() { ServerComm::ShutdownKeepAliveConnection(); }
  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  SmartManager session;
  ServiceStandIn service;
  DigitalFileStandIn store;
  QString tree;
  int imports = 0;
};

Setup& setup()
{
  static Setup shared;
  return shared;
}

void ImportTree(benchmark::State& state)
{
  Setup& shared = setup();
  DigitalFileAPI api(shared.session, "jo", "s3cret");
  for (auto _ : state) {
    // Each run into a folder of its own, so no name is taken.
    QString const destination = "Bench" + QString::number(++shared.imports);
    try {
      DigitalFileCommand::ImportFiles(shared.tree, "c1", destination, &api, true, false);
    } catch (XException const& error) {
      state.SkipWithError(error.what());
      return;
    }
    if (shared.store.item("c1", destination.toStdString() + "~tree~folder19~file49.txt").empty()) {
      state.SkipWithError("the import is incomplete");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void PlainWalk(benchmark::State& state)
{
  Setup& shared = setup();
  for (auto _ : state) {
    qint64 read = 0;
    QDirIterator walk(shared.tree, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
      QFile file(walk.next());
      if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot read the local tree");
        return;
      }
      read += file.readAll().size();
    }
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(ImportTree)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWalk)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  try {
    setup();
  } catch (std::exception const& error) {
    // Returned, so that the storage server stops with the scratch folder.
    std::fprintf(stderr, "DiskImportBench: %s\n", error.what());
    return 1;
  }
  return RunAndCompare(argc, argv,
                       {{"1,000 files imported against a plain walk (goal 0.02)", "ImportTree", "PlainWalk"}});
}
