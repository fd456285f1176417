// The message search of the messenger front: the walk, the synchronous search and the search
// task.
#include "messengerdata/Messenger.h"
#include "messengerdata/MessengerSearchData.h"
#include "network/Log.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartQuery.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "session/VeskserverCommThread.h"
#include "utility/XException.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

MessengerSearchData::MessengerSearchData() = default;

MessengerSearchData::~MessengerSearchData() = default;

namespace {

// The "Search Results" folder's items emptied, when asked.
void emptySearchResults(xcptref<SmartVFSFolder> const& resultsFolder)
{
  xcptref<SmartObject> const items = modify(resultsFolder)->getItems();
  modify(items)->deleteChildren();
}

// The folder the search starts from: the folder at path, or the root node.
xcptref<SmartVFSFolder> searchStart(SmartVFS& vfs, char const* folderPath)
{
  return folderPath ? vfs.getFolder(folderPath) : vfs.getRootNode();
}

// The searches on their tasks, counted so that the end can wait for them before the session goes.
struct RunningSearches
{
  std::mutex lock;
  std::condition_variable none;
  unsigned count = 0;
  std::atomic<bool> ending{false};
};

RunningSearches& runningSearches()
{
  static RunningSearches running;
  return running;
}

bool stopped(MessengerSearchData* search)
{
  if (!search)
    return false;
  if (runningSearches().ending)
    return true;
  critical_section locked(search->lock);
  return search->cancelled;
}

} // namespace

uint32_t Messenger::SearchMsg(SmartVFS& vfs, xcptref<SmartQuery> query, xcptref<SmartVFSFolder> folder,
                              xcptref<SmartObject> results, xcptref<SmartVFSFolder> resultsFolder,
                              MessengerSearchData* search)
{
  if (!resultsFolder.isNull() && folder == resultsFolder)
    return 0;
  // A folder that createFolder made on the way is a plain object: both are walked alike.
  xcptref<SmartObject> const node(folder);
  uint32_t found = 0;
  if (xcptref<SmartObject> const items = node->getChildWithName(SmartVFSFolder::kItems)) {
    // The query's elements are read once for all the folder's messages.
    SmartQueryConditions const conditions(*xcptref<SmartQuery>::ReadAccess(query).get());
    for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull() && !stopped(search);) {
      XString name;
      xcptref<SmartObject> const item = it.next(&name);
      if (conditions.evaluate(item)) {
        modify(results)->addChild(name, item);
        ++found;
      }
    }
  }
  if (xcptref<SmartObject> const folders = node->getChildWithName(SmartVFSFolder::kFolders)) {
    for (SmartIterator it = folders->getIterToFirstAbstractChild(); !it.isNull() && !stopped(search);)
      found += SearchMsg(vfs, query, xcptref<SmartVFSFolder>(it.next(nullptr)), results, resultsFolder, search);
  }
  return found;
}

uint32_t Messenger::SearchMessages(SmartVFS& vfs, xcptref<SmartQuery> query, char const* folderPath,
                                   bool replaceResults)
{
  xcptref<SmartVFSFolder> const resultsFolder = vfs.getFolder(kSearchResults);
  xcptref<SmartObject> const results = modify(resultsFolder)->getItems();
  if (replaceResults)
    modify(results)->deleteChildren();
  return SearchMsg(vfs, query, searchStart(vfs, folderPath), results, resultsFolder, nullptr);
}

void Messenger::SearchMessagesThread(MessengerSearchData** data, bool replaceResults)
{
  if (!data || !*data)
    return;
  MessengerSearchData& search = **data;
  xcptref<SmartVFSFolder> const resultsFolder = search.vfs->getFolder(kSearchResults);
  if (replaceResults)
    emptySearchResults(resultsFolder);
  search.startFolder = searchStart(*search.vfs, search.folderPath);
  search.numFound = 0;
  search.results = new SmartObject();
  search.resultsFolder = resultsFolder;
  RunningSearches& running = runningSearches();
  std::lock_guard guard(running.lock);
  // The task gets the record itself: the owner's variable may be gone before the task ends.
  if (running.ending || !task::create(&Messenger::SearchThread, *data, VeskserverCommThread::kTaskPriority,
                                      VeskserverCommThread::kTaskStackSize))
    throw XException("Could not start the message search.");
  ++running.count;
}

void Messenger::EndSearches()
{
  RunningSearches& running = runningSearches();
  std::unique_lock guard(running.lock);
  running.ending = true;
  running.none.wait(guard, [&] { return running.count == 0; });
  running.ending = false;
}

void Messenger::SearchThread(void* argument)
{
  auto* const search = static_cast<MessengerSearchData*>(argument);
  SmartManager& db = search->vfs->getSession();
  db.attach();
  try {
    search->numFound = SearchMsg(*search->vfs, search->query, search->startFolder, search->results,
                                 search->resultsFolder, search);
  } catch (std::exception const& error) {
    // What was found until the failure is the result.
    Log() << "Message search: " << error.what();
    try {
      search->numFound = search->results ? search->results->getNumChildren() : 0;
    } catch (std::exception const&) {
      search->numFound = 0;
    }
  }
  bool freeIt = false;
  {
    critical_section locked(search->lock);
    if (!search->cancelled) {
      search->finishedCB.execute();
    } else {
      try {
        if (search->query)
          modify(search->query)->shatter();
      } catch (std::exception const& error) {
        Log() << "Message search: the query could not be removed: " << error.what();
      }
      freeIt = true;
    }
  }
  if (freeIt)
    delete search;
  db.detach();
  RunningSearches& running = runningSearches();
  std::lock_guard guard(running.lock);
  if (--running.count == 0)
    running.none.notify_all();
}
