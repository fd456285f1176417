// A branch of 100,000 objects (100 groups of 999 values under one top) on a real Marlobase2,
// exported to a file with the whole branch read-locked, exported holding one lock at a time, and
// imported again. The reference is PInOut alone writing and reading the same lines.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartValue.h"
#include "utility/FileFP.h"
#include "utility/PInOut.h"
#include "utility/XString.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace
{
constexpr int kGroups = 100;
constexpr int kValuesPerGroup = 999;
// Each group counts itself and its 999 values, so 100 * (999 + 1) gives 100,000. The top object is
// left out of the count.
constexpr int kObjects = kGroups * (kValuesPerGroup + 1);
constexpr int kRepetitions = 3;

// Pads the number to four digits, so numbered("value", 7) gives "value0007" and the names sort as
// text in numeric order. The longest name used here takes 9 characters plus the terminator, well
// within the 24 bytes.
std::string numbered(char const* prefix, int i)
{
  char name[24];
  std::snprintf(name, sizeof name, "%s%04d", prefix, i);
  return name;
}

// The session with the branch stored at "Branch", and one export of it to import from.
class Stored
{
public:
  Stored() : scratch("BranchExportBench")
  {
    SmartManager::Initialize();
    session.connect(scratch.config.c_str(), false, nullptr);
    xcptref<SmartObject> const top(new SmartObject());
    {
      // Write access to the top lasts for the whole fill and ends with this block, before the tree
      // is handed to the session.
      xcptref<SmartObject>::WriteAccess adding(top);
      for (int g = 0; g < kGroups; ++g) {
        xcptref<SmartObject> const group(new SmartObject());
        xcptref<SmartObject>::WriteAccess filling(group);
        // The numbers restart in each group, so all 100 groups hold the same names and the values
        // 0 to 998.
        for (int v = 0; v < kValuesPerGroup; ++v)
          filling->addChild(numbered("value", v).c_str(), SmartValue::CreateValue(SmartData(uint32_t(v))));
        adding->addChild(numbered("group", g).c_str(), group);
      }
    }
    {
      // The transaction has a block of its own, so it has ended before the export below starts.
      SmartTransaction storing(session);
      session.set("Branch", top);
    }
    exportFile = session.exportToTempFile("Branch").getConst();
  }

  ~Stored() { FileFP::DeleteDiskFile(exportFile.c_str()); }

  // The scratch database is declared before the session, so it is built first and destroyed last;
  // the session must not outlive the database it is connected to.
  Marlobase2Scratch scratch;
  SmartManager session;
  std::string exportFile;
};

// Built on the first call and then shared. The benchmarks call it ahead of their loops, so
// building and storing the branch is not timed.
Stored& stored()
{
  static Stored shared;
  return shared;
}

void countObjects(benchmark::State& state)
{
  // The library divides this total by the measured time: one iteration that takes 50 ms shows as
  // 2,000,000 objects per second.
  state.counters["objects_per_second"] =
      benchmark::Counter(double(kObjects) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void OrvickExportBranch(benchmark::State& state)
{
  Stored& shared = stored();
  for (auto _ : state) {
    SmartTransaction reading(shared.session);
    XString const file = shared.session.exportToTempFile("Branch");
    // Deleting the file is timed here, as it is in PInOutWriteLines, so the two sides stay
    // comparable.
    FileFP::DeleteDiskFile(file);
  }
  countObjects(state);
}

void OrvickExportBranchMinLocking(benchmark::State& state)
{
  Stored& shared = stored();
  // The branch is looked up once outside the timing, because this export takes the object itself
  // and not its name.
  xcptref<SmartObject> const branch = shared.session.getObject("Branch");
  for (auto _ : state) {
    SmartTransaction reading(shared.session);
    XString const file = SmartObject::ExportMinLockingToTempFile(branch, nullptr);
    FileFP::DeleteDiskFile(file);
  }
  countObjects(state);
}

void OrvickImportBranch(benchmark::State& state)
{
  Stored& shared = stored();
  for (auto _ : state) {
    xcptref<SmartObject> const branch = shared.session.importFromFile(shared.exportFile.c_str(), nullptr, nullptr);
    if (!branch)
      state.SkipWithError("nothing imported");
    // A branch that no database holds is let go by breaking it apart; not part of the import.
    state.PauseTiming();
    modify(branch)->shatter();
    state.ResumeTiming();
  }
  countObjects(state);
}

// The lines of the export, as PInOut writes them without the object model: a block line and a
// "Value" line per value, a "Children" pair per group.
void PInOutWriteLines(benchmark::State& state)
{
  for (auto _ : state) {
    PInOut out;
    if (!out.openTempForWrite(20060406, true))
      state.SkipWithError("no file");
    out.write("SmartObject", XString("Branch"));
    out.indentIn();
    out.write("Children", XString("{"));
    out.indentIn();
    for (int g = 0; g < kGroups; ++g) {
      // Each group takes 3 lines of its own and 2 for each value, 2,001 in all; with the 3 lines
      // of the top, a round writes 200,103 lines.
      out.write("SmartObject", XString(numbered("group", g).c_str()));
      out.indentIn();
      out.write("Children", XString("{"));
      out.indentIn();
      for (int v = 0; v < kValuesPerGroup; ++v) {
        out.write("SmartUint32Value", XString(numbered("value", v).c_str()));
        out.indentIn();
        out.write("Value", uint32_t(v));
        out.indentOut();
      }
      out.indentOut();
      out.write("}");
      out.indentOut();
    }
    out.indentOut();
    out.write("}");
    // The name is copied while the file is still open, since it is needed to delete the file after
    // closing.
    XString const file(out.getFilename());
    out.close();
    FileFP::DeleteDiskFile(file);
  }
  countObjects(state);
}

void PInOutReadLines(benchmark::State& state)
{
  Stored& shared = stored();
  uint64_t sum = 0;
  for (auto _ : state) {
    PInOut in;
    if (!in.openForRead(shared.exportFile.c_str()))
      state.SkipWithError("no file");
    PInOut::Status status = PInOut::kOK;
    // The status of the last read drives the loop, and the first one other than kOK ends the pass.
    // Only "Value" lines are parsed as numbers; the others are read as text.
    while (status == PInOut::kOK) {
      if (in.isCmd("Value")) {
        uint32_t value = 0;
        status = in.read(value);
        sum += value;
      } else {
        XString text;
        status = in.read(text);
      }
    }
  }
  // Using the sum keeps the compiler from dropping the parsing. The stored values of one pass add
  // up to 100 * 498,501 = 49,850,100.
  benchmark::DoNotOptimize(sum);
  countObjects(state);
}

BENCHMARK(OrvickExportBranch)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(OrvickExportBranchMinLocking)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PInOutWriteLines)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(OrvickImportBranch)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PInOutReadLines)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
  // The second and third strings of each entry repeat the names of registered functions, so
  // renaming a benchmark means changing it here too. Both exports share one reference.
  return RunAndCompare(argc, argv,
                       {{"exporting 100,000 objects", "OrvickExportBranch", "PInOutWriteLines"},
                        {"exporting 100,000 objects, one lock at a time", "OrvickExportBranchMinLocking",
                         "PInOutWriteLines"},
                        {"importing 100,000 objects", "OrvickImportBranch", "PInOutReadLines"}});
}
