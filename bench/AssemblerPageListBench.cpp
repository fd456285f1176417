// The bound page order of assembly instructions stored on a real Marlobase2 (40 sections, 2,000
// bookmarks, 10,000 page names, each with an extension), read by AssemblerMsg::getPageList,
// against a plain std::map of the same keys walked into a std::vector<std::string> with the same
// splitting and extension removal.
#include "bench/Marlobase2Scratch.h"
#include "bench/SpeedRatio.h"
#include "binder/data/AssemblerMsg.h"
#include "binder/data/PageNames.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "utility/XStringList.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kSections = 40;
constexpr int kBookmarksPerSection = 50;
constexpr int kPagesPerBookmark = 5;
constexpr int kPages = kSections * kBookmarksPerSection * kPagesPerBookmark;
constexpr int kRepetitions = 5;

std::string numbered(char const* prefix, int i)
{
  char name[24];
  std::snprintf(name, sizeof name, "%s%04d", prefix, i);
  return name;
}

// The item names of a bookmark: its pages, each with ".jpg", separated by line feeds.
std::string itemNames(int& page)
{
  std::string names;
  for (int p = 0; p < kPagesPerBookmark; ++p)
    names += (p ? "\n" : "") + std::string(PageNames::Of(uint32_t(++page)).getConst()) + ".jpg";
  return names;
}

// The bookmark's name: the first of a section is its cover sheet.
std::string bookmarkName(int b)
{
  return b == 0 ? Section::kCoverSheet : numbered("Mark", b);
}

// The instructions stored at "Instructions", and the same keys in a plain map: section key,
// container (cover sheet first) and bookmark name, mapped to the item names.
class Stored
{
public:
  Stored() : scratch("AssemblerPageListBench")
  {
    SmartManager::Initialize();
    session.connect(scratch.config.c_str(), false, nullptr);
    xcptref<AssemblerMsg> const message(new AssemblerMsg());
    xcptref<SmartObject> const sections = modify(message)->getChildWithNameNoFail(AssemblerMsg::kSections, nullptr);
    int page = 0;
    for (int s = 0; s < kSections; ++s) {
      std::string const key = std::to_string(s);
      modify(sections)->addChild(key.c_str(), xcptref<SmartObject>(new Section()));
      for (int b = 0; b < kBookmarksPerSection; ++b) {
        std::string const names = itemNames(page);
        modify(message)->addBookmark(key.c_str(), bookmarkName(b).c_str(), names.c_str(), 90);
        plain[key + '\0' + (b == 0 ? '0' : '1') + '\0' + bookmarkName(b)] = names;
      }
    }
    SmartTransaction storing(session);
    session.set("Instructions", xcptref<SmartObject>(message));
  }

  Marlobase2Scratch scratch;
  SmartManager session;
  std::map<std::string, std::string> plain;
};

Stored& stored()
{
  static Stored shared;
  return shared;
}

void countPages(benchmark::State& state, size_t listed)
{
  if (listed != size_t(kPages))
    state.SkipWithError("the page list is not complete");
  state.SetItemsProcessed(int64_t(state.iterations()) * kPages);
}

void WolvaneGetPageList(benchmark::State& state)
{
  Stored& shared = stored();
  xcptref<AssemblerMsg> const message(shared.session.getObject("Instructions"));
  size_t listed = 0;
  for (auto _ : state) {
    SmartTransaction reading(shared.session);
    XStringList pages;
    message->getPageList(pages);
    listed = pages.getLength();
  }
  countPages(state, listed);
}

void PlainMapPageList(benchmark::State& state)
{
  Stored& shared = stored();
  size_t listed = 0;
  for (auto _ : state) {
    std::vector<std::string> pages;
    for (auto const& [key, names] : shared.plain) {
      for (size_t from = 0; from < names.size();) {
        size_t end = names.find('\n', from);
        if (end == std::string::npos)
          end = names.size();
        std::string name = names.substr(from, end - from);
        size_t const dot = name.rfind('.');
        if (dot != std::string::npos && name.find_first_of("/\\", dot) == std::string::npos)
          name.erase(dot);
        pages.push_back(std::move(name));
        from = end + 1;
      }
    }
    listed = pages.size();
    benchmark::DoNotOptimize(pages.data());
  }
  countPages(state, listed);
}

BENCHMARK(WolvaneGetPageList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(PlainMapPageList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

} // namespace

int main(int argc, char** argv)
{
  return RunAndCompare(argc, argv, {{"assembly page list", "WolvaneGetPageList", "PlainMapPageList"}});
}
