// The document manager window's command state for a large selection: a list of 50,000 rows
// (documents and folders mixed) with 500 or 5,000 of them selected and copied to the clipboard;
// one pass of the selection handler (the status note about the selection, then every command's
// state) against a plain pass over the same selected rows reading each bound object's type and
// size. Offscreen, on a session of the storage server beside the program.
#include "bench/BenchMember.h"
#include "bench/Marlobase2Scratch.h"
#include "bench/OffscreenBench.h"
#include "controls/LegacyListViewItem.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalBlocker>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRows = 50000;
// One row in ten is a folder.
constexpr int kFolderEvery = 10;
constexpr int kRepetitions = 5;

class ProgramDatabase : public SkillSetManager
{
public:
  static void use(SmartManager* db) { Mdb = db; }
};

class Data
{
public:
  Data() : server("DigitalFileDlgCommandStateBench")
  {
    SmartManager::Initialize();
    session.connect(server.config.c_str(), false, nullptr);
    ProgramDatabase::use(&session);
    CreateBenchMember(session, "bench");
    MemberProfile::SetMemberName(session, "bench", true);
    MemberProfile::SetMemberPassword(session, "bench", "bench", false);
    // The window reads the member's rights from the manager; without an outbox it fetches nothing.
    DFileManager::InitializePrimary(session, "bench", "bench");
    xcptref<Contact> contact;
    xcptref<SmartObject> tree;
    {
      SmartTransaction making(session);
      contact = xcptref<Contact>(new Contact());
      modify(contact)->setName("c1");
      tree = folderNamed(DigitalItem::kDigitalFileRoot);
      subFolder(tree, "Clients");
      folders = xcptref<SmartObject>(new SmartObject());
      items = xcptref<SmartObject>(new SmartObject());
      for (int i = 0; i < kRows; ++i) {
        std::string const name = "Report " + std::to_string(i);
        if (i % kFolderEvery == 0) {
          xcptref<SmartObject> const folder = folderNamed((name + " folder").c_str());
          modify(folders)->addChild((name + " folder").c_str(), folder);
          continue;
        }
        xcptref<DigitalItem> const item(new DigitalItem());
        modify(item)->setName((name + ".doc").c_str());
        modify(item)->setValue(DigitalItem::kMIMEtype, "application/msword");
        modify(item)->setValue(DigitalItem::kSize, uint64_t(i * 37 % 100000));
        modify(item)->setValue(DigitalItem::kFiler, ("member" + std::to_string(i % 97)).c_str());
        modify(item)->setValue(DigitalItem::kModified, uint32_t(1700000000 + i * 61));
        modify(items)->addChild((name + ".doc").c_str(), xcptref<SmartObject>(item));
      }
    }
    window = std::make_unique<DigitalFileDlg>(QString(), contact, nullptr);
    window->resize(900, 500);
    window->show();
    QApplication::setActiveWindow(window.get());
    DigitalFileTreeView* const folderTree = window->getFileTreeView();
    DigitalFileTreeView* const list = window->getFileListView();
    {
      SmartTransaction filling(session);
      folderTree->copyFromToList(tree, false);
      LegacyListViewItem* const clients = folderTree->firstChild()->firstChild();
      folderTree->setCurrentItem(clients);
      folderTree->setSelected(clients, true);
      list->setParentItem(clients);
      list->copyFromToList(folders, items, false);
    }
    // Filled, the views take input, as when the window's data arrives.
    folderTree->setEnabled(true);
    list->setEnabled(true);
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
      rows.push_back(row);
  }

  ~Data()
  {
    window.reset();
    QApplication::clipboard()->clear();
    DFileManager::Destroy();
    ProgramDatabase::use(nullptr);
  }

  static xcptref<SmartObject> folderNamed(char const* name)
  {
    xcptref<SmartObject> const folder(new DigitalFolder());
    modify(folder)->setName(name);
    return folder;
  }

  static void subFolder(xcptref<SmartObject> const& parent, char const* name)
  {
    xcptref<SmartObject> const children = modify(parent)->getChildWithNameNoFail(DigitalItem::kFolders, nullptr);
    modify(children)->addChild(name, folderNamed(name));
  }

  // Selects `count` rows spread over the whole list, copies them to the clipboard and returns them.
  std::vector<LegacyListViewItem*> select(int count)
  {
    DigitalFileTreeView* const list = window->getFileListView();
    std::vector<LegacyListViewItem*> selected;
    // The handler measured runs once per pass, not once per row selected here.
    QSignalBlocker const quiet(list);
    list->clearSelection();
    int const step = int(rows.size()) / count;
    for (int i = 0; i < count; ++i) {
      list->setSelected(rows[size_t(i * step)], true);
      selected.push_back(rows[size_t(i * step)]);
    }
    // The list has the focus, as after the member's clicks: the commands follow its selection.
    QApplication::setActiveWindow(window.get());
    list->setFocus();
    QApplication::processEvents();
    window->onCopyClicked();
    return selected;
  }

  Marlobase2Scratch server;
  SmartManager session;
  xcptref<SmartObject> folders;
  xcptref<SmartObject> items;
  std::unique_ptr<DigitalFileDlg> window;
  std::vector<LegacyListViewItem*> rows;
};

std::unique_ptr<Data> gData;

void SelectionCommandState(benchmark::State& state)
{
  gData->select(int(state.range(0)));
  if (!gData->window->getFileListView()->hasFocus() || !QApplication::clipboard()->mimeData() ||
      QApplication::clipboard()->mimeData()->formats().isEmpty()) {
    state.SkipWithError("the list has no focus or the selection did not reach the clipboard");
    return;
  }
  for (auto _ : state)
    gData->window->onListViewSelectionChanged();
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void PlainSelectionPass(benchmark::State& state)
{
  std::vector<LegacyListViewItem*> const selected = gData->select(int(state.range(0)));
  for (auto _ : state) {
    SmartTransaction reading(gData->session);
    uint64_t bytes = 0;
    int folders = 0;
    for (LegacyListViewItem* row : selected) {
      xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
      if (object->getType() == DigitalFolder::GetType())
        ++folders;
      bytes += object->getUint64(DigitalItem::kSize, 0);
    }
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(folders);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(SelectionCommandState)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(PlainSelectionPass)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, gData,
    {{"command state of 5,000 selected rows against a plain pass (>= 0.33)", "SelectionCommandState/5000",
      "PlainSelectionPass/5000"},
     {"command state of 5,000 selected rows against 500 (>= 0.083)", "SelectionCommandState/5000",
      "SelectionCommandState/500"}});
}
