#pragma once
// QtDigitalDirCache: the directory cache of one document window. The digital-file manager's walk
// fetches on the dispatcher's task; this cache then only posts an event to the window (the event
// number it was given when there is new data, error event 1000 when the fetch failed), and the
// window adopts the fetched trees on the GUI thread with takeUpdate. The window registers the cache
// with the digital-file manager (addCache) and removes it (removeCache) before either goes.
#include "officedata/documents/DigitalDirCache.h"
#include "utility/XObject.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QObject;

class QtDigitalDirCache : public DigitalDirCache, public XObject
{
public:
  QtDigitalDirCache(QObject* window, unsigned long eventNumber);
  ~QtDigitalDirCache() override;

  // On the dispatcher's task: fetches for contactID and tells the window, which must still be
  // registered with the digital-file manager to hear of it; false when the change is not this
  // cache's. A file gone from the store ("410 Gone") shows as an empty one; any other failure
  // reaches the window as an error.
  bool updateFor(Dispatcher& dispatcher, char const* contactID, bool foldersChanged) override;

  // The trees an update replaced: whole while this lives, so that the views that showed them still
  // read their rows' objects as they take the new ones; broken up when it goes.
  class Replaced
  {
  public:
    Replaced() = default;
    Replaced(Replaced&& other) noexcept;
    Replaced& operator=(Replaced&&) = delete;
    Replaced(Replaced const&) = delete;
    ~Replaced();

  private:
    friend class QtDigitalDirCache;
    xcptref<SmartObject> mFolders;
    xcptref<SmartObject> mItems;
  };

  // On the GUI thread: the pending trees, where there are any, replace the shown ones, which are
  // broken up once the result goes (at once when it is not kept).
  Replaced takeUpdate();
  // The shown folder tree's top folder; null before the first update.
  xcptref<SmartObject> getFolders();
  // The shown item list's digital-file branch, or the list itself when it has none.
  xcptref<SmartObject> getItemList();
  // True when the shown item list was fetched for the path set now.
  bool listsCurrentPath() const;
  // Asks for fresh data, as the member of the program's database.
  void invalidate(bool itemListChanged, bool foldersChanged);

  // The contact of the path in format (its "#...#" tokens replaced), from the contact summaries
  // of the shown item list; "unknown" when it holds none for that contact.
  XString getContactName(DigitalFilePath const& path, char const* format);
  // The same for the first contact that is the member memberName; memberName itself when none is.
  XString getContactName(char const* memberName, char const* format);
  // The format the window shows contacts' names in: the next listing's filers are named in it as
  // it is fetched.
  void setNameFormat(char const* format);

protected:
  void postError(char const* text);
  void signalGUI(void const*);

private:
  // Names by key in one sorted block: a look-up takes logarithmic time, and letting a firm's table
  // go is one release, not one for each of its entries.
  class NameTable
  {
  public:
    void add(std::string key, std::string name);
    // Sorts what was added, the first name of each key kept; before it nothing is found.
    void seal();
    // Null when the key has no name.
    std::string const* find(char const* key) const;

  private:
    std::vector<std::pair<std::string, std::string>> mEntries;
  };
  // The names of a listing's contact summaries by member name and by contact identifier, the
  // first summary of each kept; and the names of the listing's filers (the members its documents
  // are filed under) in filerFormat, each as getContactName gives it. Made once per listing, on
  // the dispatcher's task as it is fetched, so that a row's filer costs the window a look-up.
  // Names, not the summaries: letting a firm's index go costs the window no release of every
  // summary.
  struct SummaryIndex
  {
    xcptref<SmartObject> items;
    NameTable byMember;
    NameTable byContact;
    std::optional<std::string> filerFormat;
    NameTable filerNames;
  };
  // A contact summary of the walk goes to the index's two tables (data) by its name under the keys
  // it has, the first summary of each key kept.
  static void IndexSummary(char const* name, xcptref<SmartObject> child, void const* data);
  // filerFormat: the format of the filers' names, none made when null.
  static SummaryIndex IndexOf(xcptref<SmartObject> const& items, char const* filerFormat);
  // The digital-file branch of a fetched item list, or the list itself when it has none.
  static xcptref<SmartObject> ItemListOf(xcptref<SmartObject> const& items);
  // The shown item list's index, made here when the one taken with it is another's.
  SummaryIndex const& shownSummaries();
  // On the dispatcher's task: the index of the listing just fetched, for the window to take with it.
  void indexPendingSummaries();

  // The shown item list's first contact summary found by value in one of the index's tables.
  xcptref<SmartObject> findSummary(NameTable SummaryIndex::*byKey, char const* value);

  // The format the window shows contacts' names in, for the filers' names of the next index.
  std::string mNameFormat;
  SummaryIndex mPendingSummaries;
  SummaryIndex mSummaries;
  unsigned long mEventNumber;
  xcptref<SmartObject> mFolders;
  xcptref<SmartObject> mItems;
  XString mItemsPath;
  QObject* mWindow;
};
