// A 20 MB file attached in the Send tab (chosen in the file dialog, read, encoded in base64) and the
// message queued to the outbox of a real Marlobase2, against reading the same file and encoding it
// with Buffer::copyToBase64 alone; offscreen, the outbox's worker offline so that the message waits.
#include "bench/BenchSession.h"
#include "bench/SpeedRatio.h"
#include "controls/QtComboBox.h"
#include "messenger/SendPanel.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/XStringList.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace
{
constexpr size_t kFileSize = 20u << 20;

// Jo's outbox (offline) on its own Marlobase2, and the file to attach.
class Setup
{
public:
  Setup()
  {
    Outbox::InitializePrimary(bench.session, BenchSession::kMember, BenchSession::kPassword);

    file = bench.scratch.folder + "/minutes.pdf";
    std::string bytes(kFileSize, '\0');
    std::mt19937 random(7);
    for (char& byte : bytes)
      byte = char(random());
    std::ofstream(file, std::ios::binary) << bytes;

    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      static_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(file));
      dialog.done(QDialog::Accepted);
    });
    panel = std::make_unique<SendPanel>(nullptr, nullptr, nullptr, false, nullptr);
  }

  ~Setup()
  {
    panel.reset();
    ModalQuestion::SetDialogAnswerer(nullptr);
    Outbox::Destroy();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  // Empties the outbox again, so that every run queues into the same folder.
  void emptyOutbox()
  {
    SmartTransaction removing(bench.session);
    xcptref<SmartObject> const items = Outbox::Get().lockItemsOf(Outbox::kOutbox);
    XStringList names;
    items->getChildNames(names);
    for (MeatIter it = names.getFirstHook(); !it.isNull();)
      modify(items)->deleteChild(names.getNext(it));
  }

  BenchSession bench{"SendAttachmentBench"};
  std::string file;
  std::unique_ptr<SendPanel> panel;
};

std::unique_ptr<Setup> shared;

void countBytes(benchmark::State& state)
{
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileSize));
}

void AttachAndQueue(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    setup.panel->mToEditableCombo->setEditText("bob");
    setup.panel->mSubjectEdit->setText("Minutes");
    setup.panel->attachButtonActivated();
    if (!setup.panel->commitMessage())
      state.SkipWithError("the message was not queued");
    state.PauseTiming();
    setup.emptyOutbox();
    state.ResumeTiming();
  }
  countBytes(state);
}

void ReadAndEncode(benchmark::State& state)
{
  Setup& setup = *shared;
  for (auto _ : state) {
    Buffer content;
    FileFP::ReadFromFile(setup.file.c_str(), content, false);
    Buffer encoded;
    content.copyToBase64(encoded, 72);
    benchmark::DoNotOptimize(encoded.getConst());
  }
  countBytes(state);
}

BENCHMARK(AttachAndQueue)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
BENCHMARK(ReadAndEncode)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  shared = std::make_unique<Setup>();
  int const result = RunAndCompare(argc, argv, {{"attaching 20 MB and queuing it (>= 0.5)", "AttachAndQueue", "ReadAndEncode"}});
  shared.reset();
  return result;
}
