// Buffer's zlib wrapper against zlib itself, on 1 MiB of text.
#include "bench/SpeedRatio.h"
#include "utility/Buffer.h"

#include <zlib.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace
{
constexpr size_t kTextSize = 1 << 20;
constexpr int kRepetitions = 12;

// Text with the redundancy of real documents: lines of words from a small vocabulary, numbers.
std::string const& sampleText()
{
  // Generated once and then shared, so every benchmark and every repetition works on the same
  // bytes.
  static std::string const text = [] {
    char const* const words[] = {"member",  "contact", "project", "task",   "folder", "message",
                                 "invoice", "the",     "of",      "status", "date",   "office"};
    // The fixed seed and the plain modulo below give the same text in every run, which keeps the
    // results of separate runs comparable.
    std::mt19937 random(42);
    std::string t;
    t.reserve(kTextSize);
    while (t.size() < kTextSize)
    {
      for (int i = 0; i < 10; ++i)
        t += std::string(words[random() % std::size(words)]) + ' ';
      t += std::to_string(random() % 100000) + '\n';
    }
    // The last line usually runs past the limit. Cutting it makes the text exactly 1,048,576
    // bytes, the size that the throughput figures assume.
    t.resize(kTextSize);
    return t;
  }();
  return text;
}

Buffer sampleBuffer()
{
  Buffer b;
  b.copyFrom(sampleText().data(), uint32_t(sampleText().size()));
  return b;
}

// Compressing into a second buffer: both sides read the same input and allocate the output.
void BufferCompressTo(benchmark::State& state)
{
  Buffer const plain = sampleBuffer();
  for (auto _ : state)
  {
    // Declared inside the loop, so each round starts with an empty buffer and also pays for
    // freeing the output, as the reference does with its array.
    Buffer compressed;
    if (!plain.compressTo(compressed))
      state.SkipWithError("compress failed");
    benchmark::DoNotOptimize(compressed.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextSize));
}

// Compresses into a new array and returns the stream's length, or 0 on failure. A valid zlib
// stream is never empty, so 0 cannot be mistaken for a result.
uLongf zlibCompress(char const* plain, size_t size, std::unique_ptr<Bytef[]>& compressed)
{
  // compressBound gives the worst-case size, so the output fits even if the text does not shrink.
  // The variable is the capacity going in and the actual length coming out.
  uLongf length = compressBound(size);
  compressed.reset(new Bytef[length]);
  if (compress(compressed.get(), &length, reinterpret_cast<Bytef const*>(plain), size) != Z_OK)
    return 0;
  return length;
}

void ZlibCompress(benchmark::State& state)
{
  std::string const& plain = sampleText();
  for (auto _ : state)
  {
    std::unique_ptr<Bytef[]> compressed;
    if (zlibCompress(plain.data(), plain.size(), compressed) == 0)
      state.SkipWithError("compress failed");
    benchmark::DoNotOptimize(compressed.get());
  }
  // Throughput counts the plain bytes in all six benchmarks, also when uncompressing, so the
  // figures share one base.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextSize));
}

// Compressing in place replaces the input, so each round starts from a fresh copy made outside
// the timing; the reference gets the same fresh copy and frees it after compressing, as
// Buffer::compress frees the bytes it replaces.
void BufferCompress(benchmark::State& state)
{
  Buffer const plain = sampleBuffer();
  for (auto _ : state)
  {
    state.PauseTiming();
    Buffer work(plain);
    state.ResumeTiming();
    if (!work.compress())
      state.SkipWithError("compress failed");
    benchmark::DoNotOptimize(work.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextSize));
}

void ZlibCompressReplacing(benchmark::State& state)
{
  std::string const& plain = sampleText();
  for (auto _ : state)
  {
    state.PauseTiming();
    std::unique_ptr<char[]> work(new char[plain.size()]);
    std::memcpy(work.get(), plain.data(), plain.size());
    state.ResumeTiming();
    std::unique_ptr<Bytef[]> compressed;
    if (zlibCompress(work.get(), plain.size(), compressed) == 0)
      state.SkipWithError("compress failed");
    // Frees the input while the clock is running; left to the end of the scope it would be freed
    // after the result is used.
    work.reset();
    benchmark::DoNotOptimize(compressed.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextSize));
}

void BufferUncompress(benchmark::State& state)
{
  Buffer stored = sampleBuffer();
  // Compressed once ahead of the loop. Each round then uncompresses a copy, because uncompress
  // replaces the contents and would leave nothing to do in the next round.
  stored.compress();
  for (auto _ : state)
  {
    state.PauseTiming();
    Buffer work(stored);
    state.ResumeTiming();
    work.uncompress();
    benchmark::DoNotOptimize(work.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextSize));
}

void ZlibUncompress(benchmark::State& state)
{
  std::string const& plain = sampleText();
  std::unique_ptr<Bytef[]> stream;
  // This is the stream's real length, not the larger size of the array that holds it. If
  // compressing failed it is 0, and the check in the loop reports the error.
  uLongf const streamLength = zlibCompress(plain.data(), plain.size(), stream);
  for (auto _ : state)
  {
    // Set anew in each round, because uncompress takes the capacity from it and overwrites it with
    // the number of bytes written. The reference reads the stream without changing it, so it needs
    // no fresh copy.
    uLongf length = plain.size();
    std::unique_ptr<Bytef[]> restored(new Bytef[length]);
    if (uncompress(restored.get(), &length, stream.get(), streamLength) != Z_OK)
      state.SkipWithError("uncompress failed");
    benchmark::DoNotOptimize(restored.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextSize));
}

// The library picks the number of iterations so that a repetition runs for at least 0.2 seconds;
// 12 repetitions take 2.4 seconds or more for each benchmark. It may call the function several
// times to find that number, which repeats the setup ahead of the loop.
BENCHMARK(BufferCompressTo)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.2);
BENCHMARK(ZlibCompress)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.2);
BENCHMARK(BufferCompress)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.2);
BENCHMARK(ZlibCompressReplacing)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.2);
BENCHMARK(BufferUncompress)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.2);
BENCHMARK(ZlibUncompress)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->MinTime(0.2);
}

int main(int argc, char** argv)
{
  // Each wrapper call is paired with the reference that does the same memory work: a new output
  // for compressTo, a replaced input for compress.
  return RunAndCompare(argc, argv,
                       {{"Buffer::compressTo vs zlib compress", "BufferCompressTo", "ZlibCompress"},
                        {"Buffer::compress vs zlib compress, in place", "BufferCompress", "ZlibCompressReplacing"},
                        {"Buffer::uncompress vs zlib uncompress", "BufferUncompress", "ZlibUncompress"}});
}
