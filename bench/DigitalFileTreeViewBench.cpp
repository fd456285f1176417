// Filling the digital file view: as the item list of a folder from 50,000 documents made in memory
// (their rows made from the objects, sorted by name), and as the folder tree from 5,000 folders in
// three levels; against a plain QTreeWidget filled with the same texts and pictures, read from the
// view beforehand. Both offscreen, each fill running until the rows are laid out and painted.
#include "bench/Marlobase2Scratch.h"
#include "bench/OffscreenBench.h"
#include "bench/ShownView.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <QApplication>
#include <QTreeWidget>

#include <memory>
#include <string>

namespace
{
constexpr int kItems = 50000;
constexpr int kColumns = 5;
// 8 top folders, 24 in each, 25 in each of those: 5,000 folders.
constexpr int kTop = 8;
constexpr int kMiddle = 24;
constexpr int kBottom = 25;
constexpr int kRepetitions = 3;
char const* const kTitles[kColumns] = {"Name", "Modified", "Size", "Filer", "Original Location"};

// The views' column arrangements are read from the program's database, as in the running program.
class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};

// A row of the plain widget: the texts and pictures the view showed.
struct ShownRow
{
  QStringList texts;
  QIcon first;
  QIcon last;
};

class Data
{
public:
  Data() : server("DigitalFileTreeViewBench")
  {
    SmartManager::Initialize();
    session.connect(server.config.c_str(), false, nullptr);
    ProgramDatabase::use(&session);
    MemberProfile::SetMemberName(session, "bench", true);
    items = xcptref<SmartObject>(new SmartObject());
    for (int i = 0; i < kItems; ++i) {
      xcptref<DigitalItem> const item(new DigitalItem());
      std::string const name = "Report " + std::to_string((i * 7919) % kItems) + (i % 3 ? ".doc" : ".pdf");
      modify(item)->setName(name.c_str());
      modify(item)->setValue(DigitalItem::kMIMEtype, i % 3 ? "application/msword" : "application/pdf");
      modify(item)->setValue(DigitalItem::kFiler, ("member" + std::to_string(i % 97)).c_str());
      modify(item)->setValue(DigitalItem::kSize, uint64_t(i * 37 % 100000));
      modify(item)->setValue(DigitalItem::kModified, uint32_t(1700000000 + i * 61));
      modify(item)->setValue(DigitalItem::kOriginalLocation, ("c9:Letters~Old~" + name).c_str());
      modify(items)->addChild(name.c_str(), xcptref<SmartObject>(item));
    }
    folders = folderNamed("DigitalFile");
    for (int top = 0; top < kTop; ++top) {
      xcptref<SmartObject> const a = subFolder(folders, "Area " + std::to_string(top));
      for (int middle = 0; middle < kMiddle; ++middle) {
        xcptref<SmartObject> const b = subFolder(a, "Client " + std::to_string(middle));
        for (int bottom = 0; bottom < kBottom; ++bottom)
          subFolder(b, "Year " + std::to_string(2000 + bottom));
      }
    }
    readRows();
  }

  ~Data() { ProgramDatabase::use(nullptr); }

  static xcptref<SmartObject> folderNamed(char const* name)
  {
    xcptref<SmartObject> const folder(new DigitalFolder());
    modify(folder)->setName(name);
    return folder;
  }

  static xcptref<SmartObject> subFolder(xcptref<SmartObject> const& parent, std::string const& name)
  {
    xcptref<SmartObject> const made = folderNamed(name.c_str());
    xcptref<SmartObject> const children = modify(parent)->getChildWithNameNoFail(DigitalItem::kFolders, nullptr);
    modify(children)->addChild(name.c_str(), made);
    return made;
  }

  Marlobase2Scratch server;
  SmartManager session;
  xcptref<SmartObject> items;
  xcptref<SmartObject> folders;
  std::vector<ShownRow> listRows;

private:
  void readRows()
  {
    DigitalFileTreeView view(nullptr, "ItemList");
    for (char const* title : kTitles)
      view.addColumn(QString::fromUtf8(title));
    view.copyFromToList(items, false);
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->nextSibling()) {
      ShownRow shown;
      for (int column = 0; column < kColumns; ++column)
        shown.texts << row->text(column);
      shown.first = QIcon(*row->pixmap(0));
      shown.last = QIcon(*row->pixmap(kColumns - 1));
      listRows.push_back(shown);
    }
  }
};

// Made before anything is timed; it goes before the application does.
std::unique_ptr<Data> gData;

// The size the lists are shown at, ours and the reference alike.
constexpr QSize kShownSize(800, 500);

std::unique_ptr<DigitalFileTreeView> shownView(bool flat)
{
  auto view = std::make_unique<DigitalFileTreeView>(nullptr, flat ? "ItemList" : "FolderTree");
  view->setListViewFlag(flat);
  for (char const* title : kTitles)
    view->addColumn(QString::fromUtf8(title));
  view->initialize();
  view->setSorting(0, true);
  showAt(*view, kShownSize);
  return view;
}

void FillDigitalFileList(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<DigitalFileTreeView> view = shownView(true);
    state.ResumeTiming();
    view->copyFromToList(gData->items, false);
    view->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    bool const complete = view->childCount() == kItems;
    view.reset();
    if (!complete) {
      state.SkipWithError("not every item was listed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kItems);
}

void FillQTreeWidget(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderLabels({"Name", "Modified", "Size", "Filer", "Original Location"});
    tree->setSortingEnabled(true);
    tree->sortByColumn(0, Qt::AscendingOrder);
    showAt(*tree, kShownSize);
    state.ResumeTiming();
    QList<QTreeWidgetItem*> made;
    made.reserve(kItems);
    for (ShownRow const& row : gData->listRows) {
      auto* const item = new QTreeWidgetItem(row.texts);
      item->setIcon(0, row.first);
      item->setIcon(kColumns - 1, row.last);
      made << item;
    }
    tree->addTopLevelItems(made);
    tree->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kItems);
}

void FillDigitalFileTree(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<DigitalFileTreeView> view = shownView(false);
    state.ResumeTiming();
    view->copyFromToList(gData->folders, false);
    view->viewport()->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kTop * kMiddle * kBottom);
}

BENCHMARK(FillDigitalFileList)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillQTreeWidget)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(FillDigitalFileTree)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, gData,
    {{"DigitalFileTreeView list fill of 50,000 items against QTreeWidget (>= 0.5)",
      "FillDigitalFileList", "FillQTreeWidget"}});
}
