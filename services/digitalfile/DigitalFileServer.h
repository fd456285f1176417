#pragma once
// The hosted service's digital-file store: it teaches a ServiceServer
// the functions of the expert "DigitalFile" (vendor "Tormix") and "getPrivateSiteURL" of
// "Pallow", over state kept in memory.
//
//   tree        per contact, folders ("Projects~Audit") and items ("Projects~Audit~a.doc") as
//               export texts. A path ending in "~" names a folder; otherwise an item when one of
//               that path is stored, else a folder when one is, else (for adds) a new item.
//               Adds make missing folders ("createFolder"); a taken name answers
//               "409 Conflict" unless "overwrite" (replaced) or "makeUnique" (" (2)", " (3)" ...
//               before the extension); the answer is "200 OK", a line feed and the stored path.
//   locks       an owner per item: taken by an add and by "getDigitalItem" with "lock=TRUE" or
//               "summarizeItem" with "lockForEdit=1" (another member's lock answers
//               "423 Locked"), released by "unlockDigitalItem", "abortItemLock" (the path with
//               its contact), "unlockDigitalItems" (the body a string value's export, paths with
//               contact one a line; one unknown path answers "404 Not Found" and frees none) and
//               by a change or update with "unlock=1".
//   moves       "renameDigitalItem" of a folder moves it with everything below it (its padlocks,
//               share and project go along); a taken place answers "409 Conflict".
//   copies      "copyDigitalItem" of an item puts it under the destination; of a folder, every
//               folder and item below it goes below the destination path, empty folders too, as
//               the tree was before the copy (into its own subfolder as well): an item taken there is
//               kept with "noUpdate=1" and answers "409 Conflict" otherwise. A copy asked for at
//               its own place (the same contact and path) is named as "makeUnique" names it.
//   properties  "getProperties" (the path with its contact) answers an item's summary (with an
//               "Editor", the member holding its lock, while one does), or for a folder an
//               object "Properties" with "Folder" and "Shared".
//   PDF pages   "appendPNGsToPDF" appends the page images (the body as for
//               "unlockDigitalItems"; each must be a stored item) as pages of the PDF document
//               "targetPDF" names (PagesPdf), or, when it names a folder, files a new one of them
//               there, named after the day ("July 05, 2007.pdf", made unique as "makeUnique"
//               does); the answer is "200 OK", a line feed and the document's path. Its page
//               list, read by pdfPages, names them. A page or document that is no image or PDF
//               the store can read answers "422 Unprocessable Entity" and why.
//   chunks      "updateChunk" keeps each chunk's body as sent (never decrypted); "getDigitalItem"
//               answers the item with its chunks under "Data", "getDigitalItemChunk" one chunk,
//               "summarizeItem" the item with their number as "NumChunks" (when it has any).
//               In memory, unless its owner keeps them in a ChunkStore of his (keepChunksIn): the
//               store then holds each body and the items their references alone.
//   recycle bin "moveToRecycleBin" of an item or of a folder with everything below it answers
//               "200 OK~~<path>~~<contact>~~<bin id>~~" (ids b1, b2, ...); "restoreFromBin" (an
//               item's folder made again; a folder whose place is taken answers "409 Conflict"),
//               "delFromRecycleBin",
//               "emptyRecycleBin"; the listing of "Trash" holds each entry with its "mID", "Name",
//               "OriginalLocation" (contact, ":", path) and "mType".
//   rights      once set, the member's rights word per padlock (setMemberRights); "applyPadlockTo" and
//               "updateFolderPadlocks" need the Administrative right on the folder and
//               "getDigitalItem" the Read right on the item's folder from every padlock on it and
//               above it, else "403 Forbidden"; folders list their padlocks under "Padlocks".
//   padlocks    "updatePadlock" stores a padlock (new ones take 1, 2, ..., answered after "200 OK"
//               and a line feed), "deletePadlock",
//               "getPadlocks" the collection, "getCompiledPadlocks" the answer its owner sets.
//   templates   "getDocSummaries" and "getFormSummaries" answer the export texts its owner sets.
//   index       "getIndexState" answers the number of pending index updates its owner sets ("0").
//   access log  an AccessLogEntry per add, move, copy and view of an item (a view unless
//               "logView=FALSE"), with the member asking, the time of the filing clock and the
//               locations before and after; "getDigitalItemAccessLog" answers them, or nothing
//               at all for an item without entries.
//   sub-folders "getDigitalFileSubFolders" lists each folder as a DigitalFolder with its "Size" (of
//               every item below it) and its padlocks as stored.
//   listings    "summarizeDigitalFoldersItems" answers the summaries of a folder's items under
//               "DigitalFile", each named by and carrying its "Name", without its "Data".
//   shared      a folder marked shared (shareFolder) is listed with a child "SharedLinkPaths"; the
//               folders below it only when "getDigitalFileSubFolders" names it among the
//               "expanded" folders (paths separated by line feeds).
//   dispatcher  the functions a dispatcher asks on its session reach the post office (their
//               first "expert" is "PostOffice"): hand handler() to PostOfficeServer::on for each;
//               kDispatcherFunctions are those of the digital-file manager's walk.
// Unknown items answer "404 Not Found". The service must outlive the store.
#include "objects/model/xcptref.h"
#include "services/http/ServiceServer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DigitalItem;

class DigitalFileServer
{
public:
  static char const* const kExpert;
  static std::vector<char const*> const kDispatcherFunctions;

  // Where the bodies of chunks are kept instead of memory.
  class ChunkStore
  {
  public:
    // Keeps a body and gives the short text it is read by; throws std::runtime_error when it
    // cannot keep it.
    virtual std::string keep(std::string const& body) = 0;
    // The body kept under a reference; throws std::runtime_error when it has none.
    virtual std::string body(std::string const& reference) const = 0;
    // Whether a text is one of its references (and not a body).
    virtual bool isReference(std::string const& text) const = 0;

  protected:
    ~ChunkStore() = default;
  };

  // The export text of a new item holding the content, as putItem takes it; made and removed
  // again in the caller's transaction.
  static std::string ItemExport(std::string const& content);
  // The item now holds content alone, in its chunks, as the client's own codec stores a document
  // (encrypted with the member's key when encrypt is asked and a key is held).
  static void HoldContent(xcptref<DigitalItem> const& item, std::string const& content, bool encrypt);

  explicit DigitalFileServer(ServiceServer& service);
  ~DigitalFileServer();
  DigitalFileServer(DigitalFileServer const&) = delete;
  DigitalFileServer& operator=(DigitalFileServer const&) = delete;

  ServiceServer& service();

  // Stores an item's export text at the path (text form without contact); its folders are made.
  void putItem(std::string const& contact, std::string const& path, std::string const& exportText);
  // The item's custom data ("CustomData") replaced by the export of a branch, and its
  // "CustomDataRevision" counted on, as the composer's "updateCustomData" of a document's
  // "digitalFilePath" does; false when no item is stored there or the export reads as nothing.
  bool putCustomData(std::string const& contact, std::string const& path, std::string const& dataExport);
  // The stored export text of the item (without chunks); empty when there is none.
  std::string item(std::string const& contact, std::string const& path) const;
  bool hasFolder(std::string const& contact, std::string const& folder) const;
  // The member holding the item's lock; empty when it is free.
  std::string lockOwner(std::string const& contact, std::string const& path) const;
  // The chunk bodies received for the item, by index.
  std::vector<std::string> chunks(std::string const& contact, std::string const& path) const;
  // The page images appended to the item by "appendPNGsToPDF", in order, with their contact.
  std::vector<std::string> pdfPages(std::string const& contact, std::string const& path) const;
  // The access types logged for the item, in order.
  std::vector<int> accessLog(std::string const& contact, std::string const& path) const;
  // Marks the folder (made when missing) as shared into the contact's file.
  void shareFolder(std::string const& contact, std::string const& folder);
  // The bytes of every document held, those in the recycle bins too until they are deleted for
  // good: the storage the account uses.
  uint64_t storedBytes() const;
  // Answers every function of the store, for PostOfficeServer::on.
  ServiceServer::Handler handler();
  // Stores a padlock's export text (whose "mID" is id) as "updatePadlock" stores it, without
  // reading it here.
  void putPadlock(uint32_t id, std::string const& exportText);
  void setCompiledPadlocks(std::string const& exportText);
  // The member's rights word per padlock ID: the service's judgement and the answer to
  // "getCompiledPadlocks". Called from a transaction of the caller's.
  void setMemberRights(std::map<uint32_t, uint32_t> const& rights);
  // The padlocks applied to the folder ("" for the root).
  std::set<uint32_t> folderPadlocks(std::string const& contact, std::string const& folder) const;
  // Makes the folder when missing and applies these padlocks to it in place of its own.
  void putFolderPadlocks(std::string const& contact, std::string const& folder, std::set<uint32_t> const& padlocks);
  // Makes the folder when missing; it is listed with the "ProjectID".
  void putProjectFolder(std::string const& contact, std::string const& folder, std::string const& projectID);
  // The answers to "getDocSummaries" and "getFormSummaries".
  void setTemplateSummaries(std::string const& docs, std::string const& forms);
  // The answer to "getIndexState".
  void setIndexState(std::string const& pending);

  // From now on chunks are kept in the store (which outlives the server): those held are moved
  // into it, and a saved state's bodies too as it is restored.
  void keepChunksIn(ChunkStore& chunks);
  // The references of every chunk held (with a ChunkStore).
  std::set<std::string> chunkReferences() const;

  // The folders, items (with their chunks, locks, access logs and pages), recycle bins, padlocks
  // and folder padlocks as one text, and the state that such a text saved, in place of the one
  // held; restoreState throws a std::logic_error (std::invalid_argument, std::out_of_range) for a
  // text it did not make, and keeps the state held.
  std::string saveState() const;
  void restoreState(std::string const& saved);
  // From now on an item filed or changed keeps the member who filed it first ("Filer", else the
  // member asking), the time it was first filed ("Created"), clock's time as "Modified" and the
  // member asking as "Modifier", as the service's listings carry them.
  void stampFiledItems(std::function<uint32_t()> clock);
  // From now on "getProperties" of an item names its "Filer" and "Modifier" by children of those
  // names, each the contact summary (an export text, empty for a member unknown) that
  // contactSummary gives for the member.
  void nameMembersBy(std::function<std::string(std::string const& member)> contactSummary);
  // Replaces the answer to a function.
  void answer(std::string const& function, ServiceServer::Handler handler);

private:
  struct State;
  std::unique_ptr<State> state;
};
