// A 20 MB document (half text, half random bytes) stored chunk by chunk with setItem, encrypted,
// and written back to a file with writeDataToFile, each against zlib compressing the same 20 MB.
// Only chunk 0 is compressed, so both directions should run well ahead of zlib.
#include "bench/SpeedRatio.h"
#include "officedata/documents/DigitalItem.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Three timed functions share one document and one set of chunks, each built on first use and kept
// for the whole run. storedDocument fills an item from those chunks; it is the timed work of the
// store benchmark and the untimed preparation of the write benchmark. main sets the encryption key
// before any item is made, then gives RunAndCompare the names of the pairs to compare.
constexpr size_t kDocumentSize = 20 * 1000 * 1000;
constexpr int kRepetitions = 5;

std::string const& sampleDocument()
{
  static std::string const document = [] {
    char const* const words[] = {"member",  "contact", "project", "task",   "folder", "message",
                                 "invoice", "the",     "of",      "status", "date",   "office"};
    // The fixed seed gives the same document in every run, so results of separate runs can be
    // compared.
    std::mt19937 random(42);
    std::string d;
    d.reserve(kDocumentSize);
    while (d.size() < kDocumentSize / 2)
    {
      for (int i = 0; i < 10; ++i)
        d += std::string(words[random() % std::size(words)]) + ' ';
      d += std::to_string(random() % 100000) + '\n';
    }
    // The loop adds whole lines and so can overshoot the half; cutting back leaves exactly
    // 10,000,000 bytes of text before the random bytes.
    d.resize(kDocumentSize / 2);
    while (d.size() < kDocumentSize)
      d += static_cast<char>(random());
    return d;
  }();
  return document;
}

std::vector<Buffer> const& sampleChunks()
{
  static std::vector<Buffer> const chunks = [] {
    std::vector<Buffer> all;
    std::string const& document = sampleDocument();
    for (size_t at = 0; at < document.size(); at += DigitalItem::kChunkSize)
    {
      all.emplace_back();
      // The last chunk takes only what remains, so the copy stays inside the document when the
      // chunk size does not divide it evenly.
      size_t const length = std::min<size_t>(DigitalItem::kChunkSize, document.size() - at);
      all.back().copyFrom(document.data() + at, uint32_t(length));
    }
    return all;
  }();
  return chunks;
}

xcptref<DigitalItem> storedDocument()
{
  xcptref<DigitalItem> const item(new DigitalItem());
  std::vector<Buffer> const& chunks = sampleChunks();
  // The size first, so that the tags of the chunks are made once.
  modify(item)->setItemSize(kDocumentSize);
  for (uint32_t i = 0; i < chunks.size(); ++i)
    modify(item)->setItem(chunks[i], true, i);
  return item;
}

// The process id keeps runs at the same time from writing to one file. A TMPDIR that is set but
// empty counts as unset.
std::string const& targetPath()
{
  static std::string const path = [] {
    char const* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/DigitalItemBench-" + std::to_string(getpid());
  }();
  return path;
}

void DigitalItemSetItem(benchmark::State& state)
{
  // Builds the document and chunks before the clock starts; otherwise the first pass would pay for
  // them.
  sampleChunks();
  for (auto _ : state)
    benchmark::DoNotOptimize(storedDocument().getHandle());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDocumentSize));
}

void DigitalItemWriteDataToFile(benchmark::State& state)
{
  xcptref<DigitalItem> const item = storedDocument();
  for (auto _ : state)
    item->writeDataToFile(targetPath().c_str(), nullptr);
  unlink(targetPath().c_str());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDocumentSize));
}

void ZlibCompress(benchmark::State& state)
{
  std::string const& document = sampleDocument();
  for (auto _ : state)
  {
    // compress reads the buffer's capacity from length and overwrites it with the compressed size,
    // so it is set afresh in each pass.
    uLongf length = compressBound(document.size());
    std::unique_ptr<Bytef[]> compressed(new Bytef[length]);
    if (compress(compressed.get(), &length, reinterpret_cast<Bytef const*>(document.data()), document.size()) != Z_OK)
      state.SkipWithError("compress failed");
    benchmark::DoNotOptimize(compressed.get());
  }
  // Counts the uncompressed bytes, as the other two do, so the three rates share one measure.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDocumentSize));
}

BENCHMARK(DigitalItemSetItem)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.5);
BENCHMARK(DigitalItemWriteDataToFile)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.5);
BENCHMARK(ZlibCompress)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.5);
}

int main(int argc, char** argv)
{
  DigitalItem::SetEncryptionKey("0123456789abcdef0123456789abcdef");
  return RunAndCompare(argc, argv,
                       {{"setItem, encrypted, vs zlib compress", "DigitalItemSetItem", "ZlibCompress"},
                        {"writeDataToFile, decrypted, vs zlib compress", "DigitalItemWriteDataToFile",
                         "ZlibCompress"}});
}
