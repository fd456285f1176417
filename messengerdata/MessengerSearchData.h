#pragma once
// The data of one message search on a task of its own (Messenger::SearchMessagesThread).
//
// The owner (the messenger window) allocates it with new, fills vfs, query (a persistent query
// linked under no parent), finishedCB and, to search one folder, folderPath, and hands the
// address of its pointer to the data. The task works on the data itself and never touches that
// pointer, so the owner may go away during a search once it has cancelled it.
// SearchMessagesThread sets the start folder, the results folder ("Search Results") and a new
// results object linked nowhere, then the task links every match into results under its own
// name and stores their number in numFound. The walk never enters "Search Results".
//
// The end, decided under lock: when the owner has not set cancelled, the task runs finishedCB
// (inside the lock: the handler must not free the data there) and the data belongs to the owner
// again, who removes the query and frees the data. When the owner has set cancelled (under the
// lock, and from then on never touches the data), the task removes the query and frees the
// data. A walk that fails ends the same way, with the matches
// found until then; so does a walk stopped early, once cancelled or at the end
// (Messenger::EndSearches).
#include "objects/model/xcptref.h"
#include "platform/odb/task.h"
#include "utility/CallBack.h"

#include <cstdint>

class SmartObject;
class SmartQuery;
class SmartVFS;
class SmartVFSFolder;

class MessengerSearchData
{
public:
  MessengerSearchData();
  ~MessengerSearchData();

  SmartVFS* vfs = nullptr;
  xcptref<SmartQuery> query;
  xcptref<SmartVFSFolder> startFolder;
  xcptref<SmartVFSFolder> resultsFolder;
  xcptref<SmartObject> results;
  uint32_t numFound = 0;
  CallBack finishedCB;
  char const* folderPath = nullptr;
  bool cancelled = false;
  mutex lock;
};
