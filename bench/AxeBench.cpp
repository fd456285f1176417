// axe's deletion of a tree (files before sub-folders, each folder opened without following links
// and emptied relative to it) against std::filesystem::remove_all on an identical tree: 20,000
// files in 2,000 folders, made afresh before each timing.
#include "bench/SpeedRatio.h"
#include "installers/Axe.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr int kFolders = 2000;
constexpr int kFilesPerFolder = 10;
constexpr int kRepetitions = 5;

// 2,000 folders, 100 at the top with 19 below each, each holding 10 small files.
std::string makeTree()
{
  static int made = 0;
  std::filesystem::path const top = std::filesystem::temp_directory_path() / ("vesk-axe-bench-" + std::to_string(++made));
  std::filesystem::remove_all(top);
  int folders = 0;
  for (int outer = 0; folders < kFolders; ++outer) {
    std::filesystem::path const parent = top / ("d" + std::to_string(outer));
    for (int inner = 0; inner < 20 && folders < kFolders; ++inner, ++folders) {
      std::filesystem::path const folder = inner == 0 ? parent : parent / ("s" + std::to_string(inner));
      std::filesystem::create_directories(folder);
      for (int file = 0; file < kFilesPerFolder; ++file)
        std::ofstream(folder / ("f" + std::to_string(file) + ".txt")) << "x";
    }
  }
  return top.string();
}

void AxeDeletePath(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::string const tree = makeTree();
    state.ResumeTiming();
    Axe::deletePath(tree.c_str());
    state.PauseTiming();
    if (std::filesystem::exists(tree))
      state.SkipWithError("the tree was not deleted");
    state.ResumeTiming();
  }
}

void FilesystemRemoveAll(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::string const tree = makeTree();
    state.ResumeTiming();
    std::filesystem::remove_all(tree);
  }
}

BENCHMARK(AxeDeletePath)->Repetitions(kRepetitions)->Iterations(1)->UseRealTime();
BENCHMARK(FilesystemRemoveAll)->Repetitions(kRepetitions)->Iterations(1)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv, {{"axe deletePath, 20000 files in 2000 folders", "AxeDeletePath", "FilesystemRemoveAll"}});
}
