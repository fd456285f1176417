#include "services/digitalfile/DigitalFileServer.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/AccessLogEntry.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/DigitalItem.h"
#include "services/ExportText.h"
#include "services/digitalfile/PagesPdf.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XString.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

using Answer = ServiceServer::Answer;
using Request = ServiceServer::Request;

char const* const DigitalFileServer::kExpert = "DigitalFile";
std::vector<char const*> const DigitalFileServer::kDispatcherFunctions = {
  "getPadlocks", "getCompiledPadlocks", "getDocSummaries", "getFormSummaries", "getDigitalFileSubFolders",
  "summarizeDigitalFoldersItems"};

namespace {

using services::exportText;
using services::importText;

Answer dfsOK(std::string const& more = std::string())
{
  return Answer::text("200 OK" + more);
}

Answer dfsStatus(char const* status)
{
  return Answer::text(status, status);
}

// The folder part and the name of an item path.
std::pair<std::string, std::string> dfsSplit(std::string const& path)
{
  size_t const separator = path.rfind('~');
  if (separator == std::string::npos)
    return {std::string(), path};
  return {path.substr(0, separator), path.substr(separator + 1)};
}

// The text of the string value whose export is the body; false when the body is no such export.
bool dfsBodyText(std::string const& body, std::string& text)
{
  xcptref<SmartObject> const value = importText(body);
  if (!value)
    return false;
  text = value->getXString("", "").getConst();
  modify(value)->shatter();
  return true;
}

// A request the store understood but cannot carry out, and why.
Answer dfsRefused(std::string const& why)
{
  return Answer::text("422 Unprocessable Entity: " + why, "422 Unprocessable Entity");
}

// The day of a time (UTC seconds) as documents filed on it are named: "July 05, 2007".
std::string dfsDayName(std::time_t utc)
{
  static char const* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  std::tm day{};
  gmtime_r(&utc, &day);
  char number[3];
  std::snprintf(number, sizeof number, "%02d", day.tm_mday);
  return std::string(months[day.tm_mon]) + " " + number + ", " + std::to_string(day.tm_year + 1900);
}

std::vector<std::string> dfsLines(std::string const& text)
{
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t const end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The saved state's texts: each one's length in decimal, a colon, then the text.
void dfsPut(std::string& out, std::string const& text)
{
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

void dfsPut(std::string& out, unsigned long number)
{
  dfsPut(out, std::to_string(number));
}

// Reads the saved state's texts in order; a text cut short or of no length reads as a failure.
class DfsReader
{
public:
  explicit DfsReader(std::string const& text) : text(text) {}
  std::string next()
  {
    size_t const colon = text.find(':', at);
    if (colon == std::string::npos || colon == at || colon - at > 12)
      throw std::invalid_argument("the saved digital files are damaged");
    unsigned long long const length = std::stoull(text.substr(at, colon - at));
    if (length > text.size() - colon - 1)
      throw std::invalid_argument("the saved digital files are damaged");
    std::string found = text.substr(colon + 1, size_t(length));
    at = colon + 1 + size_t(length);
    return found;
  }
  unsigned long number() { return std::stoul(next()); }
  bool done() const { return at == text.size(); }

private:
  std::string const& text;
  size_t at = 0;
};

// An item's export text and the size its record gives, read once as the text is set. The ledger
// of the store that holds it counts the sizes of every record there is, copies and all, so that
// the store's bytes follow each item filed, copied, changed or dropped without a walk over them.
class DfsRecord
{
public:
  DfsRecord() = default;
  DfsRecord(DfsRecord const& other) : kept(other.kept), size(other.size), ledger(other.ledger) { count(true); }
  DfsRecord(DfsRecord&& other) noexcept
    : kept(std::move(other.kept)), size(std::exchange(other.size, 0)), ledger(other.ledger)
  {
  }
  // The record given up goes with the argument's end.
  DfsRecord& operator=(DfsRecord other) noexcept
  {
    std::swap(kept, other.kept);
    std::swap(size, other.size);
    std::swap(ledger, other.ledger);
    return *this;
  }
  ~DfsRecord() { count(false); }

  void set(std::string text, std::atomic<uint64_t>& counted)
  {
    count(false);
    kept = std::move(text);
    size = sizeOf(kept);
    ledger = &counted;
    count(true);
  }
  std::string const& text() const { return kept; }
  uint64_t bytes() const { return size; }

private:
  // A record that cannot be read (none yet, or damaged) holds no bytes: setting it never fails.
  static uint64_t sizeOf(std::string const& text)
  {
    xcptref<SmartObject> record;
    try {
      record = importText(text);
    } catch (std::exception const&) {
      return 0;
    }
    if (!record)
      return 0;
    uint64_t const found = record->getUint64(DigitalItem::kSize, 0);
    modify(record)->shatter();
    return found;
  }
  void count(bool in)
  {
    if (ledger)
      in ? *ledger += size : *ledger -= size;
  }

  std::string kept;
  uint64_t size = 0;
  std::atomic<uint64_t>* ledger = nullptr;
};

} // namespace

struct DigitalFileServer::State
{
  struct Item
  {
    DfsRecord record;
    std::string lockOwner;
    std::map<unsigned long, std::string> chunks;
    // The access log: one event a line, "<type>\n<member>\n<time>\n<from>\n<to>" (a state kept
    // before events had members and times holds the type alone).
    std::vector<std::string> log;
    std::vector<std::string> pages;  // page images appended to a PDF, "contact:path" each
  };
  // A folder taken out of a file: its path, its folders (itself included) and items, by full path.
  struct Folder
  {
    std::string path;
    std::set<std::string> folders;
    std::map<std::string, Item> items;
  };
  struct Contact
  {
    std::set<std::string> folders{std::string()};
    std::set<std::string> shared;
    std::map<std::string, Item> items;
    std::map<std::string, std::pair<std::string, Item>> bin;
    // Folders in the recycle bin, by bin identifier, with everything that was below them.
    std::map<std::string, Folder> binnedFolders;
    // The padlocks applied to each folder, by identifier.
    std::map<std::string, std::set<uint32_t>> folderPadlocks;
    // The "ProjectID" of project folders.
    std::map<std::string, std::string> projectIDs;
    // What the service keeps of each folder as its properties, by folder: the export of its
    // "Created", "Modified", "Filer" and "Modifier", and its "CustomData" with their revision.
    std::map<std::string, std::string> folderRecords;
  };

  explicit State(ServiceServer& service) : service(service) {}

  // The size the item's own record gives.
  static uint64_t sizeOf(Item const& item) { return item.record.bytes(); }

  ServiceServer& service;
  mutable std::mutex lock;
  // The sizes of every item's record, those of the recycle bins too; before the contacts, whose
  // items count themselves out as they go.
  std::atomic<uint64_t> stored{0};
  std::map<std::string, Contact> contacts;
  std::map<uint32_t, std::string> padlocks;
  std::string compiledPadlocks;
  std::string docSummaries;
  std::string formSummaries;
  std::string indexState = "0";
  std::map<std::string, ServiceServer::Handler> overrides;
  int nextBinID = 1;
  uint32_t nextPadlockID = 1;
  // The member's rights word per padlock, as the service judges requests by them; until they
  // are set, nothing is judged.
  std::map<uint32_t, uint32_t> memberRights;
  bool judging = false;
  // The service's clock of filed items (UTC seconds); unset, items are kept as they were sent.
  std::function<uint32_t()> filingClock;
  // The export text of a contact summary naming a member; unset, properties name nobody.
  std::function<std::string(std::string const& member)> memberNames;
  // Where chunk bodies are kept; null: in the items.
  ChunkStore* chunkStore = nullptr;

  // What an item holds of a chunk's body, and the body of what it holds.
  std::string held(std::string const& body) const { return chunkStore ? chunkStore->keep(body) : body; }
  std::string body(std::string const& held) const { return chunkStore ? chunkStore->body(held) : held; }
  // Every item of the files, the recycle bins' among them (of contacts, this state's or a const
  // view of it).
  template <typename Contacts, typename Take>
  static void ForEachItem(Contacts& contacts, Take const& take)
  {
    for (auto& [id, contact] : contacts) {
      for (auto& [path, item] : contact.items)
        take(item);
      for (auto& [binID, entry] : contact.bin)
        take(entry.second);
      for (auto& [binID, folder] : contact.binnedFolders)
        for (auto& [path, item] : folder.items)
          take(item);
    }
  }
  // Bodies that items hold are moved into the chunk store.
  void moveChunksToStore()
  {
    ForEachItem(contacts, [this](Item& item) {
      for (auto& [n, chunk] : item.chunks)
        if (!chunkStore->isReference(chunk))
          chunk = chunkStore->keep(chunk);
    });
  }

  // The values the service keeps with an item that a member files or changes: its "Filer" and
  // "Created" (kept from the item it replaces), "Modified" now and the member as "Modifier".
  void stampFiled(xcptref<SmartObject> const& obj, Item const* before, std::string const& member) const
  {
    if (!filingClock)
      return;
    uint32_t const now = filingClock();
    xcptref<SmartObject> const old = before ? importText(before->record.text()) : xcptref<SmartObject>();
    XString filer = old ? old->getXString(DigitalItem::kFiler, "") : XString();
    if (filer.isEmpty())
      filer = obj->getXString(DigitalItem::kFiler, member.c_str());
    uint32_t const created = old ? old->getUint32(DigitalItem::kCreated, now) : now;
    if (old)
      modify(old)->shatter();
    modify(obj)->setValue(DigitalItem::kFiler, filer.getConst());
    modify(obj)->setValue(DigitalItem::kCreated, created);
    modify(obj)->setValue(DigitalItem::kModified, now);
    modify(obj)->setValue(DigitalItem::kModifier, member.c_str());
  }
  static std::string memberOf(Request const& request)
  {
    return request.hasParam("login") ? request.param("login") : request.param("entity");
  }

  Answer handle(Request const& request);
  // The item's export text; with its chunks counted in "NumChunks" when it has chunks.
  // Whether the store holds every chunk the item's "Size" asks for; an item that came with its
  // data in one piece is whole. An upload's item stays locked to the uploader until its last
  // chunk: one without chunks and lock was filed as a summary alone and is listed as it came.
  static bool isWhole(xcptref<SmartObject> const& item, Item const& stored)
  {
    if (item->getChildWithName(DigitalItem::kData))
      return true;
    uint64_t const size = item->getUint64(DigitalItem::kSize, 0);
    if (size == 0 || stored.chunks.size() >= DigitalItem::ChunkCountOf(size))
      return true;
    return stored.chunks.empty() && stored.lockOwner.empty();
  }
  std::string summaryText(Item const& item, std::string const& asking) const
  {
    if (item.chunks.empty() && !lockedByAnother(item, asking))
      return item.record.text();
    xcptref<SmartObject> const obj = answeredRecord(item, asking);
    if (!obj)
      return item.record.text();
    if (!item.chunks.empty())
      modify(obj)->setValue(DigitalItem::kNumChunks, uint32_t(item.chunks.size()));
    std::string const text = exportText(obj);
    modify(obj)->shatter();
    return text;
  }
  Answer dispatch(Request const& request, std::string const& function);

  // The folder and those above it; each new one is filed by member now.
  void makeFolders(Contact& contact, std::string const& folder, std::string const& member = std::string())
  {
    std::string path;
    size_t start = 0;
    while (start <= folder.size() && !folder.empty()) {
      size_t const end = folder.find('~', start);
      path = folder.substr(0, end);
      if (contact.folders.insert(path).second) {
        // A new folder, whatever a folder of its name kept before.
        contact.folderRecords.erase(path);
        folderRecord(contact, path, member);
      }
      if (end == std::string::npos)
        break;
      start = end + 1;
    }
  }
  // The record of a folder of the contact's, made filed by member now when it has none (a
  // folder of a state kept before folders had records).
  std::string& folderRecord(Contact& contact, std::string const& folder, std::string const& member = std::string()) const
  {
    std::string& record = contact.folderRecords[folder];
    if (!record.empty())
      return record;
    uint32_t const now = filingClock ? filingClock() : uint32_t(std::time(nullptr));
    xcptref<SmartObject> const made(new SmartObject());
    modify(made)->setValue(DigitalItem::kCreated, now);
    modify(made)->setValue(DigitalItem::kModified, now);
    if (!member.empty()) {
      modify(made)->setValue(DigitalItem::kFiler, member.c_str());
      modify(made)->setValue(DigitalItem::kModifier, member.c_str());
    }
    record = exportText(made);
    modify(made)->shatter();
    return record;
  }
  static bool isFolderText(std::string const& path) { return path.empty() || path.back() == '~'; }
  static std::string folderOf(std::string const& path)
  {
    return path == "~" ? std::string() : path.substr(0, path.size() - 1);
  }
  // "contact:path" of the queries that take the path with its contact.
  static std::pair<std::string, std::string> withContact(std::string const& text)
  {
    size_t const colon = text.find(':');
    if (colon == std::string::npos)
      return {std::string(), text};
    return {text.substr(0, colon), text.substr(colon + 1)};
  }
  // The path, or when an item or folder is stored there the first free of " (2)", " (3)" ... before
  // its extension.
  static std::string uniquePath(Contact const& contact, std::string path)
  {
    auto const [folder, name] = dfsSplit(path);
    size_t const dot = name.rfind('.');
    std::string const base = dot == std::string::npos ? name : name.substr(0, dot);
    std::string const ext = dot == std::string::npos ? std::string() : name.substr(dot);
    for (int n = 2; contact.items.count(path) || contact.folders.count(path); ++n)
      path = (folder.empty() ? std::string() : folder + "~") + base + " (" + std::to_string(n) + ")" + ext;
    return path;
  }
  // The document an item holds; false when it holds none that can be read (encrypted with a key
  // the store does not hold, damaged).
  bool contentOf(Item const& item, std::string& bytes) const
  {
    try {
      xcptref<SmartObject> const obj = importText(itemWithChunks(item, item.lockOwner));
      if (!obj)
        return false;
      bool read = obj->isDerivedFrom(DigitalItem::GetType());
      if (read) {
        xcptref<DigitalItem> const document(obj);
        Buffer chunk;
        for (uint32_t n = 0, chunks = document->getNumChunks(); read && n < chunks; ++n) {
          read = document->getItem(chunk, n);
          bytes.append(chunk.getConst(), chunk.getCapacity());
        }
      }
      modify(obj)->shatter();
      return read;
    } catch (XException const&) {
      return false;
    }
  }
  Item* findItem(std::string const& contact, std::string const& path)
  {
    auto const c = contacts.find(contact);
    if (c == contacts.end())
      return nullptr;
    auto const it = c->second.items.find(path);
    return it == c->second.items.end() ? nullptr : &it->second;
  }
  // Whether another member than the one asking holds the item's edit lock.
  static bool lockedByAnother(Item const& item, std::string const& asking)
  {
    return !item.lockOwner.empty() && item.lockOwner != asking;
  }
  // The item's record as the one asking is answered it: a lock another member holds names him as
  // its "Editor" (the asker's own lock is his working copy, which his program knows); null for a
  // record that cannot be read.
  xcptref<SmartObject> answeredRecord(Item const& item, std::string const& asking) const
  {
    xcptref<SmartObject> const obj = importText(item.record.text());
    if (obj && lockedByAnother(item, asking))
      modify(obj)->setValue(DigitalItem::kEditor, item.lockOwner.c_str());
    return obj;
  }
  // The item's edit lock taken by the one asking; "423 Locked" while another member holds it.
  static std::optional<Answer> takeLock(Item& item, std::string const& asking)
  {
    if (lockedByAnother(item, asking))
      return dfsStatus("423 Locked");
    item.lockOwner = asking;
    return std::nullopt;
  }
  std::string itemWithChunks(Item const& item, std::string const& asking) const
  {
    if (item.chunks.empty() && !lockedByAnother(item, asking))
      return item.record.text();
    xcptref<SmartObject> const obj = answeredRecord(item, asking);
    if (!item.chunks.empty()) {
      xcptref<SmartObject> const data(new SmartObject());
      for (auto const& [n, chunk] : item.chunks)
        modify(data)->addChild(DigitalItem::GetChunkName(uint32_t(n)), importText(body(chunk)));
      modify(obj)->addChild(DigitalItem::kData, data);
    }
    std::string const text = exportText(obj);
    modify(obj)->shatter();
    return text;
  }
  // An event of the item's log: what the member asking did, at the service's time, from and to
  // where ("contact:path").
  void log(Item& item, AccessLogEntry::AccessType type, Request const& request, std::string const& from,
           std::string const& to) const
  {
    item.log.push_back(std::to_string(int(type)) + "\n" + memberOf(request) + "\n" +
                       std::to_string(filingClock ? filingClock() : 0) + "\n" + from + "\n" + to);
  }
  // The fields of a logged event, as log wrote them; those of an older one beyond its type empty.
  static std::vector<std::string> LogFields(std::string const& event)
  {
    std::vector<std::string> fields = dfsLines(event);
    fields.resize(5);
    return fields;
  }
  // The event's type; throws std::invalid_argument for a text log did not write.
  static int LogType(std::string const& event) { return int(std::stoul(LogFields(event)[0])); }

  Answer addItem(Request const& request, bool update);
  Answer changeItem(Request const& request);
  Answer getItem(Request const& request);
  Answer copyOrMove(Request const& request, bool renameKeys, bool move);
  // A folder copied with everything below it to the target folder.
  Answer copyFolder(Request const& request, Contact& source, std::string const& folder, Contact& dest,
                    std::string const& target, bool keepExisting);
  // Takes the folder and everything below it out of the contact's file.
  static Folder detachFolder(Contact& contact, std::string const& folder);
  // Puts a folder taken out back at path, everything below it following.
  void attachFolder(Contact& contact, Folder const& taken, std::string const& path);
  Answer subFolders(Request const& request);
  Answer summaries(Request const& request);
  Answer accessLog(Request const& request);
  Answer moveToBin(Request const& request);
  Answer removePath(Request const& request);
  Answer unlockItems(Request const& request);
  Answer properties(Request const& request);
  // The export of an item's or a folder's properties, its people's names made contact summaries;
  // the properties are removed.
  std::string withPeopleNamed(xcptref<SmartObject> const& properties) const;
  // Takes the lock (not held) itself.
  Answer appendPages(Request const& request);
  // Whether every padlock on the folder and on the folders above it grants the member the right
  // (a rights bit); a padlock without rights of the member grants nothing.
  bool granted(Contact const& contact, std::string folder, uint32_t right) const
  {
    if (!judging)
      return true;
    for (;;) {
      auto const applied = contact.folderPadlocks.find(folder);
      if (applied != contact.folderPadlocks.end())
        for (uint32_t id : applied->second) {
          auto const rights = memberRights.find(id);
          if (rights == memberRights.end() || !(rights->second & right))
            return false;
        }
      if (folder.empty())
        return true;
      folder = dfsSplit(folder).first;
    }
  }
  Answer folderPadlocks(Request const& request, bool replace);
};


Answer DigitalFileServer::State::unlockItems(Request const& request)
{
  std::string paths;
  if (!dfsBodyText(request.body, paths))
    return dfsStatus("400 Bad Request");
  std::vector<Item*> found;
  for (std::string const& line : dfsLines(paths)) {
    auto const [contactID, path] = withContact(line);
    Item* const item = findItem(contactID, path);
    if (!item)
      return dfsStatus("404 Not Found");
    found.push_back(item);
  }
  for (Item* const item : found)
    item->lockOwner.clear();
  return dfsOK();
}

Answer DigitalFileServer::State::properties(Request const& request)
{
  auto const [contactID, path] = withContact(request.param("path"));
  if (Item const* const item = findItem(contactID, path)) {
    std::string const text = summaryText(*item, memberOf(request));
    xcptref<SmartObject> const summary = importText(text);
    if (!summary)
      return Answer::text(text);
    // A document checked out or opened for editing is being edited by the member holding its lock.
    if (memberNames && !item->lockOwner.empty() && summary->getChildWithName(DigitalItem::kEditor).isNull())
      if (xcptref<SmartObject> const editor = importText(memberNames(item->lockOwner)))
        modify(summary)->addChild(DigitalItem::kEditor, editor);
    return Answer::text(withPeopleNamed(summary));
  }
  auto const c = contacts.find(contactID);
  std::string const folder = isFolderText(path) ? folderOf(path) : path;
  if (c == contacts.end() || !c->second.folders.count(folder))
    return dfsStatus("404 Not Found");
  // A folder's: its record, with the size of everything below it.
  xcptref<SmartObject> const props = importText(folderRecord(c->second, folder));
  modify(props)->setName("Properties");
  modify(props)->setValue("Folder", folder.c_str());
  modify(props)->setValue("Shared", uint8_t(c->second.shared.count(folder)));
  uint64_t size = 0;
  for (auto const& [itemPath, item] : c->second.items)
    if (folder.empty() || itemPath.rfind(folder + "~", 0) == 0)
      size += sizeOf(item);
  modify(props)->setValue(DigitalItem::kSize, size);
  return Answer::text(withPeopleNamed(props));
}

std::string DigitalFileServer::State::withPeopleNamed(xcptref<SmartObject> const& properties) const
{
  // Who filed and who last changed it, as contact summaries that give their names.
  for (char const* person : {DigitalItem::kFiler, DigitalItem::kModifier}) {
    XString const member = properties->getXString(person, "");
    xcptref<SmartObject> const named =
      member.isEmpty() || !memberNames ? xcptref<SmartObject>() : importText(memberNames(member.getConst()));
    // The name's value makes way for the summary of the same name.
    if (named && modify(properties)->deleteChild(person))
      modify(properties)->addChild(person, named);
  }
  std::string const text = exportText(properties);
  modify(properties)->shatter();
  return text;
}

Answer DigitalFileServer::State::appendPages(Request const& request)
{
  auto const [contactID, target] = withContact(request.param("targetPDF"));
  std::string images;
  if (!dfsBodyText(request.body, images))
    return dfsStatus("400 Bad Request");
  std::vector<std::string> const pages = dfsLines(images);
  // A folder receives a new document of the pages, named after the day it is filed.
  bool const intoFolder = isFolderText(target);
  std::string const folder = intoFolder ? folderOf(target) : std::string();
  std::unique_lock<std::mutex> guard(lock);
  std::vector<std::string> pictures;
  for (std::string const& page : pages) {
    auto const [pageContact, pagePath] = withContact(page);
    Item const* const picture = findItem(pageContact, pagePath);
    if (!picture)
      return dfsStatus("404 Not Found");
    pictures.emplace_back();
    if (!contentOf(*picture, pictures.back()))
      return dfsRefused("the page \"" + page + "\" cannot be read");
  }
  if (intoFolder && !contacts[contactID].folders.count(folder))
    return dfsStatus("404 Not Found");
  Item const* const before = intoFolder ? nullptr : findItem(contactID, target);
  if (!intoFolder && !before)
    return dfsStatus("404 Not Found");
  std::string document;
  if (before && !contentOf(*before, document))
    return dfsRefused("the document \"" + request.param("targetPDF") + "\" cannot be read");
  // The document's version: what it holds now, which the pages are added to.
  std::string const versionRecord = before ? before->record.text() : std::string();
  std::map<unsigned long, std::string> const versionChunks = before ? before->chunks : std::map<unsigned long, std::string>();
  // The worker's run, however long, holds up no other request of the store.
  guard.unlock();
  try {
    document = PagesPdf::Append(document, pictures);
  } catch (std::runtime_error const& failure) {
    return dfsRefused(failure.what());
  }
  guard.lock();
  Contact& contact = contacts[contactID];
  std::string path = target;
  if (intoFolder) {
    if (!contact.folders.count(folder))
      return dfsStatus("404 Not Found");
    std::time_t const now = filingClock ? std::time_t(filingClock()) : std::time(nullptr);
    path = uniquePath(contact, (folder.empty() ? std::string() : folder + "~") + dfsDayName(now) + ".pdf");
  }
  Item* const pdf = intoFolder ? nullptr : findItem(contactID, path);
  // Pages added to a version that has gone meanwhile (changed, moved, deleted) would undo what
  // came after it.
  if (!intoFolder && (!pdf || pdf->record.text() != versionRecord || pdf->chunks != versionChunks))
    return dfsStatus("409 Conflict");
  xcptref<SmartObject> const obj = pdf ? importText(pdf->record.text()) : xcptref<SmartObject>(new DigitalItem());
  if (!obj || !obj->isDerivedFrom(DigitalItem::GetType())) {
    if (obj)
      modify(obj)->shatter();
    return dfsRefused("the document \"" + request.param("targetPDF") + "\" cannot be read");
  }
  HoldContent(xcptref<DigitalItem>(obj), document, false);
  modify(obj)->setName(dfsSplit(path).second.c_str());
  modify(obj)->setValue(DigitalItem::kItemName, dfsSplit(path).second.c_str());
  modify(obj)->setValue(DigitalItem::kMIMEtype, "application/pdf");
  stampFiled(obj, pdf, memberOf(request));
  Item& item = contact.items[path];
  item.record.set(exportText(obj), stored);
  modify(obj)->shatter();
  item.chunks.clear();
  if (intoFolder) {
    std::string const at = contactID + ":" + path;
    log(item, AccessLogEntry::kAccessAdded, request, at, at);
  }
  item.pages.insert(item.pages.end(), pages.begin(), pages.end());
  return dfsOK("\n" + path);
}

Answer DigitalFileServer::State::addItem(Request const& request, bool update)
{
  Contact& contact = contacts[request.param("contactID")];
  std::string path = request.param("path");
  auto [folder, name] = dfsSplit(path);
  if (name.empty())
    return dfsStatus("400 Bad Request");
  if (!contact.folders.count(folder)) {
    if (request.param("createFolder") != "TRUE")
      return dfsStatus("404 Not Found");
    makeFolders(contact, folder);
  }
  bool const taken = contact.items.count(path) > 0;
  if (taken && !update && request.param("overwrite") != "TRUE") {
    if (request.param("makeUnique") != "TRUE")
      return dfsStatus("409 Conflict");
    path = uniquePath(contact, path);
  }
  xcptref<SmartObject> const obj = importText(request.body);
  if (!obj)
    return dfsStatus("400 Bad Request");
  modify(obj)->setName(dfsSplit(path).second.c_str());
  auto const replaced = contact.items.find(path);
  stampFiled(obj, replaced == contact.items.end() ? nullptr : &replaced->second, memberOf(request));
  Item& item = contact.items[path];
  item.record.set(exportText(obj), stored);
  modify(obj)->shatter();
  item.chunks.clear();
  if (!update) {
    item.lockOwner = request.param("login");
    std::string const at = request.param("contactID") + ":" + path;
    log(item, AccessLogEntry::kAccessAdded, request, at, at);
  } else if (request.param("unlock") == "1") {
    item.lockOwner.clear();
  }
  return dfsOK(update ? std::string() : "\n" + path);
}

Answer DigitalFileServer::State::changeItem(Request const& request)
{
  Item* const item = findItem(request.param("contactID"), request.param("path"));
  if (!item)
    return dfsStatus("404 Not Found");
  xcptref<SmartObject> const obj = importText(request.body);
  if (!obj)
    return dfsStatus("400 Bad Request");
  stampFiled(obj, item, memberOf(request));
  item->record.set(exportText(obj), stored);
  modify(obj)->shatter();
  item->chunks.clear();
  if (request.param("unlock") == "1")
    item->lockOwner.clear();
  return dfsOK();
}

Answer DigitalFileServer::State::getItem(Request const& request)
{
  Item* const item = findItem(request.param("contactID"), request.param("path"));
  if (!item)
    return dfsStatus("404 Not Found");
  if (!granted(contacts[request.param("contactID")], dfsSplit(request.param("path")).first, DigitalFolderRights::kRead))
    return dfsStatus("403 Forbidden");
  std::string const login = request.param("login");
  if (request.param("lock") == "TRUE")
    if (std::optional<Answer> refused = takeLock(*item, login))
      return *refused;
  if (request.param("logView") != "FALSE") {
    std::string const at = request.param("contactID") + ":" + request.param("path");
    log(*item, AccessLogEntry::kAccessViewed, request, at, at);
  }
  return Answer::text(itemWithChunks(*item, login));
}

Answer DigitalFileServer::State::copyOrMove(Request const& request, bool renameKeys, bool move)
{
  std::string const srcContact = request.param(renameKeys ? "oldContactID" : "srcContactID");
  std::string const srcPath = request.param(renameKeys ? "oldPath" : "srcPath");
  std::string const destContactID = request.param(renameKeys ? "newContactID" : "destContactID");
  std::string const asked = request.param(renameKeys ? "newPath" : "destPath");
  Item* const source = findItem(srcContact, srcPath);
  bool const folder = !source && !srcPath.empty() && contacts[srcContact].folders.count(srcPath);
  // A copy asked for at its own place goes beside it under the next free name.
  bool const ontoItself = !renameKeys && !move && srcContact == destContactID;
  if (folder && !renameKeys && !move)
    return copyFolder(request, contacts[srcContact], srcPath, contacts[destContactID],
                      ontoItself && asked == srcPath ? uniquePath(contacts[srcContact], asked) : asked,
                      request.param("noUpdate") == "1");
  if (!source && !(folder && move))
    return dfsStatus("404 Not Found");
  Contact& dest = contacts[destContactID];
  std::string const name = dfsSplit(srcPath).second;
  std::string target = asked;
  if (isFolderText(asked))
    target = folderOf(asked).empty() ? name : folderOf(asked) + "~" + name;
  else if (dest.folders.count(asked))
    target = asked + "~" + name;
  if (folder) {
    // A folder renamed or moved takes everything below it along.
    if (dest.folders.count(target) || dest.items.count(target) || target.rfind(srcPath + "~", 0) == 0)
      return dfsStatus("409 Conflict");
    Folder const taken = detachFolder(contacts[srcContact], srcPath);
    attachFolder(dest, taken, target);
    return dfsOK("~~" + target + "~~");
  }
  if (ontoItself && target == srcPath)
    target = uniquePath(dest, target);
  if (dest.items.count(target))
    return dfsStatus("409 Conflict");
  makeFolders(dest, dfsSplit(target).first);
  Item copy = *source;
  copy.lockOwner.clear();
  std::string const from = srcContact + ":" + srcPath;
  std::string const to = destContactID + ":" + target;
  log(copy, move ? AccessLogEntry::kAccessMoved : AccessLogEntry::kAccessCopied, request, from, to);
  if (move)
    contacts[srcContact].items.erase(srcPath);
  else if (!renameKeys)
    log(*source, AccessLogEntry::kAccessCopied, request, from, to);
  dest.items[target] = copy;
  return dfsOK("~~" + target + "~~");
}

Answer DigitalFileServer::State::copyFolder(Request const& request, Contact& source, std::string const& folder,
                                             Contact& dest, std::string const& target, bool keepExisting)
{
  std::string const prefix = folder + "~";
  std::vector<std::pair<std::string, Item>> copies;
  for (auto const& [path, item] : source.items) {
    if (path.rfind(prefix, 0) != 0)
      continue;
    std::string const copied = target + "~" + path.substr(prefix.size());
    if (dest.items.count(copied) && !keepExisting)
      return dfsStatus("409 Conflict");
    if (!dest.items.count(copied))
      copies.emplace_back(copied, item);
  }
  // The folders below go too, those without documents included; listed first, as a copy into the
  // folder's own subfolder adds to the set it walks.
  std::vector<std::string> subfolders;
  for (std::string const& path : source.folders)
    if (path.rfind(prefix, 0) == 0)
      subfolders.push_back(target + "~" + path.substr(prefix.size()));
  makeFolders(dest, target);
  for (std::string const& path : subfolders)
    makeFolders(dest, path);
  std::string const from = request.param("srcContactID") + ":" + folder + "~";
  for (auto& [path, item] : copies) {
    makeFolders(dest, dfsSplit(path).first);
    item.lockOwner.clear();
    log(item, AccessLogEntry::kAccessCopied, request, from + path.substr(target.size() + 1),
        request.param("destContactID") + ":" + path);
    dest.items[path] = item;
  }
  return dfsOK("~~" + target + "~~");
}

DigitalFileServer::State::Folder DigitalFileServer::State::detachFolder(Contact& contact, std::string const& folder)
{
  Folder taken;
  taken.path = folder;
  std::string const prefix = folder + "~";
  auto const below = [&](std::string const& path) { return path == folder || path.rfind(prefix, 0) == 0; };
  for (auto it = contact.items.begin(); it != contact.items.end();) {
    if (below(it->first)) {
      taken.items.insert(*it);
      it = contact.items.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = contact.folders.begin(); it != contact.folders.end();) {
    if (below(*it)) {
      taken.folders.insert(*it);
      it = contact.folders.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

void DigitalFileServer::State::attachFolder(Contact& contact, Folder const& taken, std::string const& path)
{
  auto const moved = [&](std::string const& old) { return path + old.substr(taken.path.size()); };
  makeFolders(contact, dfsSplit(path).first);
  for (std::string const& folder : taken.folders)
    contact.folders.insert(moved(folder));
  for (auto const& [old, item] : taken.items) {
    Item& placed = contact.items[moved(old)];
    placed = item;
    placed.lockOwner.clear();
  }
  // What the service keeps of each folder goes with it.
  for (std::string const& folder : taken.folders) {
    if (folder == moved(folder))
      continue;
    if (auto const applied = contact.folderPadlocks.extract(folder))
      contact.folderPadlocks[moved(folder)] = applied.mapped();
    if (contact.shared.erase(folder))
      contact.shared.insert(moved(folder));
    if (auto const project = contact.projectIDs.extract(folder))
      contact.projectIDs[moved(folder)] = project.mapped();
    if (auto const record = contact.folderRecords.extract(folder))
      contact.folderRecords[moved(folder)] = record.mapped();
  }
}

Answer DigitalFileServer::State::subFolders(Request const& request)
{
  Contact& contact = contacts[request.param("contactID")];
  std::string node = request.param("node");
  if (!node.empty() && node.back() == '~')
    node = folderOf(node);
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->setName("SubFolders");
  xcptref<SmartObject> const files(new SmartObject());
  modify(root)->addChild(DigitalItem::kDigitalFileRoot, files);
  xcptref<SmartObject> const top(new SmartObject());
  modify(files)->addChild(DigitalItem::kFolders, top);
  // A shared folder's own folders are listed only when the query names it as expanded.
  std::set<std::string> expanded;
  for (std::string folder : dfsLines(request.param("expanded"))) {
    if (!folder.empty() && folder.back() == '~')
      folder.pop_back();
    expanded.insert(folder);
  }
  // A folder's size is that of every item below it; the listed folder's own row (the whole file's
  // for the root) counts everything below it too.
  std::map<std::string, uint64_t> sizes;
  uint64_t below = 0;
  for (auto const& [path, item] : contact.items) {
    uint64_t const size = sizeOf(item);
    for (std::string folder = dfsSplit(path).first; !folder.empty(); folder = dfsSplit(folder).first)
      sizes[folder] += size;
    if (node.empty() || path.compare(0, node.size() + 1, node + "~") == 0)
      below += size;
  }
  modify(files)->setValue(DigitalFolder::kSize, below);
  std::map<std::string, xcptref<SmartObject>> made{{node, top}};
  for (std::string const& folder : contact.folders) {
    if (folder.size() <= node.size() || (!node.empty() && folder.compare(0, node.size() + 1, node + "~") != 0))
      continue;
    auto const [parent, name] = dfsSplit(folder);
    auto const holder = made.find(parent);
    if (holder == made.end() || (contact.shared.count(parent) && !expanded.count(parent)))
      continue;
    // The service lists folders as folder objects, which the views show as folders.
    xcptref<SmartObject> const child(new DigitalFolder());
    modify(holder->second)->addChild(name.c_str(), child);
    if (contact.shared.count(folder))
      modify(child)->addChild("SharedLinkPaths", xcptref<SmartObject>(new SmartObject()));
    modify(child)->setValue(DigitalFolder::kSize, sizes[folder]);
    auto const project = contact.projectIDs.find(folder);
    if (project != contact.projectIDs.end())
      modify(child)->setValue(DigitalItem::kProjectID, project->second.c_str());
    auto const applied = contact.folderPadlocks.find(folder);
    if (applied != contact.folderPadlocks.end() && !applied->second.empty()) {
      xcptref<SmartObject> const listed(new SmartObject());
      // Each padlock as stored, with its label and colour; one unknown here as an empty entry.
      for (uint32_t id : applied->second) {
        auto const stored = padlocks.find(id);
        xcptref<SmartObject> const padlock =
          stored == padlocks.end() ? xcptref<SmartObject>(new SmartObject()) : importText(stored->second);
        modify(listed)->addChild(std::to_string(id).c_str(), padlock);
      }
      modify(child)->addChild(DigitalFolder::kPadlocks, listed);
    }
    xcptref<SmartObject> const below(new SmartObject());
    modify(child)->addChild(DigitalItem::kFolders, below);
    made[folder] = below;
  }
  std::string const text = exportText(root);
  modify(root)->shatter();
  return Answer::text(text);
}

Answer DigitalFileServer::State::summaries(Request const& request)
{
  Contact& contact = contacts[request.param("contactID")];
  std::string const path = request.param("path");
  std::string const folder = isFolderText(path) ? folderOf(path) : path;
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->setName("Summaries");
  xcptref<SmartObject> const list(new SmartObject());
  modify(root)->addChild("DigitalFile", list);
  modify(root)->addChild("Contacts", xcptref<SmartObject>(new SmartObject()));
  if (folder == DigitalItem::kTrash) {
    // The recycle bin's entries: each with its identifier, its name and where it was, with contact.
    for (auto const& [binID, entry] : contact.bin) {
      xcptref<SmartObject> const listed(new SmartObject());
      modify(listed)->setValue(DigitalItem::kBinItemID, binID.c_str());
      modify(listed)->setValue(DigitalItem::kItemName, dfsSplit(entry.first).second.c_str());
      modify(listed)->setValue(DigitalItem::kOriginalLocation, (request.param("contactID") + ":" + entry.first).c_str());
      modify(listed)->setValue(DigitalItem::kBinItemType, DigitalItem::kBinTypeItem);
      modify(listed)->setValue(DigitalItem::kSize, sizeOf(entry.second));
      modify(list)->addChild(binID.c_str(), listed);
    }
    for (auto const& [binID, taken] : contact.binnedFolders) {
      xcptref<SmartObject> const listed(new SmartObject());
      modify(listed)->setValue(DigitalItem::kBinItemID, binID.c_str());
      modify(listed)->setValue(DigitalItem::kItemName, dfsSplit(taken.path).second.c_str());
      modify(listed)->setValue(DigitalItem::kOriginalLocation, (request.param("contactID") + ":" + taken.path).c_str());
      uint64_t size = 0;
      for (auto const& below : taken.items)
        size += sizeOf(below.second);
      modify(listed)->setValue(DigitalItem::kSize, size);
      modify(list)->addChild(binID.c_str(), listed);
    }
  }
  for (auto const& [path, item] : contact.items) {
    auto const [parent, name] = dfsSplit(path);
    if (parent != folder)
      continue;
    xcptref<SmartObject> const summary = answeredRecord(item, memberOf(request));
    // An upload under way (or cut short) is listed as such, never as the whole document.
    if (!isWhole(summary, item))
      modify(summary)->setValue(DigitalItem::kIncomplete, uint8_t(1));
    // A listing summarises: the documents' data comes with their own fetches.
    modify(summary)->deleteChild(DigitalItem::kData);
    modify(summary)->setValue(DigitalItem::kItemName, name.c_str());
    modify(list)->addChild(name.c_str(), summary);
  }
  std::string const text = exportText(root);
  modify(root)->shatter();
  return Answer::text(text);
}

// "applyPadlockTo" adds the padlock "pid" to the folder, "updateFolderPadlocks" replaces the
// folder's padlocks by the children of the body's collection; both need the Administrative right.
Answer DigitalFileServer::State::folderPadlocks(Request const& request, bool replace)
{
  Contact& contact = contacts[request.param("contactID")];
  std::string path = request.param("path");
  if (isFolderText(path))
    path = folderOf(path);
  if (!granted(contact, path, DigitalFolderRights::kAdministrative))
    return dfsStatus("403 Forbidden");
  std::set<uint32_t>& applied = contact.folderPadlocks[path];
  if (!replace) {
    applied.insert(uint32_t(std::strtoul(request.param("pid").c_str(), nullptr, 10)));
    return dfsOK();
  }
  xcptref<SmartObject> const collection = importText(request.body);
  if (!collection)
    return dfsStatus("400 Bad Request");
  applied.clear();
  for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    applied.insert(uint32_t(std::strtoul(name.getConst(), nullptr, 10)));
  }
  modify(collection)->shatter();
  return dfsOK();
}

Answer DigitalFileServer::State::accessLog(Request const& request)
{
  Item* const item = findItem(request.param("contactID"), request.param("path"));
  if (!item)
    return dfsStatus("404 Not Found");
  if (item->log.empty())
    return Answer::text("");
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->setName("AccessLog");
  for (size_t i = 0; i < item->log.size(); ++i) {
    std::vector<std::string> const fields = LogFields(item->log[i]);
    xcptref<SmartObject> const entry(new AccessLogEntry());
    modify(entry)->setValue(AccessLogEntry::kAccessType, uint8_t(LogType(item->log[i])));
    modify(entry)->setValue(AccessLogEntry::kAccessor, fields[1].c_str());
    modify(entry)->setValue(AccessLogEntry::kDate, uint32_t(fields[2].empty() ? 0 : std::stoul(fields[2])));
    modify(entry)->setValue(AccessLogEntry::kOriginalLocation, fields[3].c_str());
    modify(entry)->setValue(AccessLogEntry::kPresentLocation, fields[4].c_str());
    modify(root)->addChild(("Entry" + std::to_string(i)).c_str(), entry);
  }
  std::string const text = exportText(root);
  modify(root)->shatter();
  return Answer::text(text);
}

Answer DigitalFileServer::State::moveToBin(Request const& request)
{
  std::string const contactID = request.param("contactID");
  std::string const path = request.param("path");
  Item* const item = findItem(contactID, path);
  Contact& contact = contacts[contactID];
  std::string const folder = isFolderText(path) ? folderOf(path) : path;
  if (!item && (folder.empty() || !contact.folders.count(folder)))
    return dfsStatus("404 Not Found");
  std::string const id = "b" + std::to_string(nextBinID++);
  if (item) {
    contact.bin[id] = {path, *item};
    contact.items.erase(path);
  } else {
    contact.binnedFolders[id] = detachFolder(contact, folder);
  }
  return dfsOK("~~" + path + "~~" + contactID + "~~" + id + "~~");
}

Answer DigitalFileServer::State::removePath(Request const& request)
{
  Contact& contact = contacts[request.param("contactID")];
  std::string const path = request.param("path");
  if (contact.items.erase(path))
    return dfsOK();
  std::string const folder = isFolderText(path) ? folderOf(path) : path;
  if (folder.empty() || !contact.folders.count(folder))
    return dfsStatus("404 Not Found");
  std::string const prefix = folder + "~";
  std::erase_if(contact.items, [&](auto const& entry) { return entry.first.compare(0, prefix.size(), prefix) == 0; });
  std::erase_if(contact.folders,
                [&](std::string const& f) { return f == folder || f.compare(0, prefix.size(), prefix) == 0; });
  return dfsOK();
}

Answer DigitalFileServer::State::dispatch(Request const& request, std::string const& function)
{
  if (function == "addDigitalItem")
    return addItem(request, false);
  if (function == "updateDigitalItem")
    return addItem(request, true);
  if (function == "changeDigitalItem")
    return changeItem(request);
  if (function == "applyPadlockTo" || function == "updateFolderPadlocks")
    return folderPadlocks(request, function == "updateFolderPadlocks");
  if (function == "getDigitalItem")
    return getItem(request);
  if (function == "copyDigitalItem")
    return copyOrMove(request, false, false);
  if (function == "shareDigitalObject")
    return copyOrMove(request, true, false);
  if (function == "renameDigitalItem")
    return copyOrMove(request, true, true);
  if (function == "getDigitalFileSubFolders")
    return subFolders(request);
  if (function == "summarizeDigitalFoldersItems")
    return summaries(request);
  if (function == "getDigitalItemAccessLog")
    return accessLog(request);
  if (function == "moveToRecycleBin")
    return moveToBin(request);
  if (function == "deleteDigitalObject")
    return removePath(request);
  if (function == "createDigitalFileFolder") {
    std::string const path = request.param("path");
    makeFolders(contacts[request.param("contactID")], isFolderText(path) ? folderOf(path) : path, memberOf(request));
    return dfsOK();
  }
  if (function == "abortItemLock") {
    auto const [contactID, path] = withContact(request.param("path"));
    Item* const item = findItem(contactID, path);
    if (!item)
      return dfsStatus("404 Not Found");
    item->lockOwner.clear();
    return dfsOK();
  }
  if (function == "unlockDigitalItems")
    return unlockItems(request);
  if (function == "getProperties")
    return properties(request);
  if (function == "unlockDigitalItem") {
    Item* const item = findItem(request.param("contactID"), request.param("path"));
    if (!item)
      return dfsStatus("404 Not Found");
    item->lockOwner.clear();
    return dfsOK();
  }
  if (function == "updateChunk" || function == "getDigitalItemChunk" || function == "summarizeItem") {
    auto const [contactID, path] = withContact(request.param("path"));
    Item* const item = findItem(contactID, path);
    if (!item)
      return dfsStatus("404 Not Found");
    if (function == "updateChunk") {
      item->chunks[std::stoul(request.param("chunk"))] = held(request.body);
      return dfsOK();
    }
    if (function == "getDigitalItemChunk") {
      auto const chunk = item->chunks.find(std::stoul(request.param("chunk")));
      return chunk == item->chunks.end() ? dfsStatus("404 Not Found") : Answer::text(body(chunk->second));
    }
    if (request.param("lockForEdit") == "1")
      if (std::optional<Answer> refused = takeLock(*item, request.param("login")))
        return *refused;
    if (request.param("logView") == "1")
      log(*item, AccessLogEntry::kAccessViewed, request, contactID + ":" + path, contactID + ":" + path);
    return Answer::text(summaryText(*item, request.param("login")));
  }
  if (function == "restoreFromBin" || function == "delFromRecycleBin") {
    Contact& contact = contacts[request.param("contactID")];
    auto const binned = contact.binnedFolders.find(request.param("itemID"));
    if (binned != contact.binnedFolders.end()) {
      if (function == "restoreFromBin" && (contact.folders.count(binned->second.path) || contact.items.count(binned->second.path)))
        return dfsStatus("409 Conflict");
      if (function == "restoreFromBin")
        attachFolder(contact, binned->second, binned->second.path);
      contact.binnedFolders.erase(binned);
      return dfsOK();
    }
    auto const entry = contact.bin.find(request.param("itemID"));
    if (entry == contact.bin.end())
      return dfsStatus("404 Not Found");
    if (function == "restoreFromBin") {
      // Back where it was, its folder made again when it has gone meanwhile.
      makeFolders(contact, dfsSplit(entry->second.first).first);
      contact.items[entry->second.first] = entry->second.second;
    }
    contact.bin.erase(entry);
    return dfsOK();
  }
  if (function == "emptyRecycleBin") {
    contacts[request.param("contactID")].bin.clear();
    contacts[request.param("contactID")].binnedFolders.clear();
    return dfsOK();
  }
  if (function == "removeProject") {
    Request folder = request;
    folder.params.emplace_back("path", std::string(DigitalItem::kProjects) + "~" + request.param("name"));
    Answer const removed = removePath(folder);
    return removed;
  }
  if (function == "updatePadlock") {
    xcptref<SmartObject> const padlock = importText(request.body);
    if (!padlock)
      return dfsStatus("400 Bad Request");
    uint32_t id = padlock->getUint32("mID", 0);
    bool const isNew = id == 0;
    if (isNew)
      id = nextPadlockID++;
    modify(padlock)->setValue("mID", id);
    padlocks[id] = exportText(padlock);
    modify(padlock)->shatter();
    return isNew ? dfsOK("\n" + std::to_string(id)) : dfsOK();
  }
  if (function == "deletePadlock")
    return padlocks.erase(uint32_t(std::stoul(request.param("pid")))) ? dfsOK() : dfsStatus("404 Not Found");
  if (function == "getCompiledPadlocks")
    return Answer::text(compiledPadlocks);
  if (function == "getDocSummaries")
    return Answer::text(docSummaries);
  if (function == "getFormSummaries")
    return Answer::text(formSummaries);
  if (function == "getIndexState")
    return Answer::text(indexState);
  if (function == "getPadlocks") {
    xcptref<SmartObject> const root(new SmartObject());
    modify(root)->setName("Padlocks");
    for (auto const& [id, text] : padlocks)
      modify(root)->addChild(std::to_string(id).c_str(), importText(text));
    std::string const text = exportText(root);
    modify(root)->shatter();
    return Answer::text(text);
  }
  // setMaster, applyPadlockTo, updateFolderPadlocks, updateCustomSortOrder: taken as they come.
  return dfsOK();
}

Answer DigitalFileServer::State::handle(Request const& request)
{
  std::string const function = request.param("function");
  ServiceServer::Handler override;
  {
    std::lock_guard<std::mutex> const guard(lock);
    auto const it = overrides.find(function);
    if (it != overrides.end())
      override = it->second;
  }
  if (override)
    return override(request);
  // It takes the lock itself, and lets it go while the PDF worker runs.
  if (function == "appendPNGsToPDF")
    return appendPages(request);
  std::lock_guard<std::mutex> const guard(lock);
  return dispatch(request, function);
}

DigitalFileServer::DigitalFileServer(ServiceServer& service) : state(std::make_unique<State>(service))
{
  State* const s = state.get();
  service.on(kExpert, "", [s](Request const& request) { return s->handle(request); });
  service.on("Pallow", "getPrivateSiteURL", [](Request const& request) {
    return dfsOK("~~https://sites.example/" + request.param("contactID") + "~~");
  });
}

DigitalFileServer::~DigitalFileServer() = default;

std::string DigitalFileServer::ItemExport(std::string const& content)
{
  xcptref<DigitalItem> const item(new DigitalItem());
  HoldContent(item, content, false);
  std::string const text = exportText(item);
  modify(item)->shatter();
  return text;
}

void DigitalFileServer::HoldContent(xcptref<DigitalItem> const& item, std::string const& content, bool encrypt)
{
  xcptref<DigitalItem>::WriteAccess const write(item);
  write->deleteChild(DigitalItem::kData);
  // Known first, so that every chunk's tag is made once.
  write->setItemSize(content.size());
  uint32_t const chunks = DigitalItem::ChunkCountOf(content.size());
  for (uint32_t chunk = 0; chunk < chunks; ++chunk) {
    size_t const start = size_t(chunk) * DigitalItem::kChunkSize;
    size_t const length = std::min<size_t>(DigitalItem::kChunkSize, content.size() - start);
    Buffer bytes;
    bytes.copyFrom(content.data() + start, uint32_t(length));
    write->setItem(bytes, encrypt, chunk);
  }
}

ServiceServer& DigitalFileServer::service()
{
  return state->service;
}

void DigitalFileServer::putItem(std::string const& contact, std::string const& path, std::string const& exportText)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  State::Contact& c = state->contacts[contact];
  state->makeFolders(c, dfsSplit(path).first);
  c.items[path].record.set(exportText, state->stored);
}

bool DigitalFileServer::putCustomData(std::string const& contact, std::string const& path, std::string const& dataExport)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  State::Item* const found = state->findItem(contact, path);
  auto const folderHolder = state->contacts.find(contact);
  std::string const folder = State::isFolderText(path) ? State::folderOf(path) : path;
  bool const ofFolder = !found && folderHolder != state->contacts.end() && folderHolder->second.folders.count(folder);
  if (!found && !ofFolder)
    return false;
  std::string const kept = found ? found->record.text() : state->folderRecord(folderHolder->second, folder);
  xcptref<SmartObject> data;
  try {
    data = importText(dataExport);
  } catch (std::exception const&) {
    // A damaged export is no custom data either.
  }
  xcptref<SmartObject> const item = data ? importText(kept) : xcptref<SmartObject>();
  if (!item) {
    if (data)
      modify(data)->shatter();
    return false;
  }
  uint32_t const revision = item->getUint32(DigitalItem::kCustomDataRevision, 0);
  modify(data)->setName(DigitalItem::kCustomData);
  modify(item)->replaceChild(DigitalItem::kCustomData, data);
  modify(item)->setValue(DigitalItem::kCustomDataRevision, revision + 1);
  if (ofFolder && state->filingClock)
    modify(item)->setValue(DigitalItem::kModified, state->filingClock());
  if (found)
    found->record.set(exportText(item), state->stored);
  else
    state->folderRecord(folderHolder->second, folder) = exportText(item);
  modify(item)->shatter();
  return true;
}

std::string DigitalFileServer::item(std::string const& contact, std::string const& path) const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  State::Item const* const found = state->findItem(contact, path);
  return found ? found->record.text() : std::string();
}

bool DigitalFileServer::hasFolder(std::string const& contact, std::string const& folder) const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  auto const c = state->contacts.find(contact);
  return c != state->contacts.end() && c->second.folders.count(folder) > 0;
}

std::string DigitalFileServer::lockOwner(std::string const& contact, std::string const& path) const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  State::Item const* const found = state->findItem(contact, path);
  return found ? found->lockOwner : std::string();
}

std::vector<std::string> DigitalFileServer::chunks(std::string const& contact, std::string const& path) const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  std::vector<std::string> bodies;
  if (State::Item const* const found = state->findItem(contact, path))
    for (auto const& [n, chunk] : found->chunks)
      bodies.push_back(state->body(chunk));
  return bodies;
}

std::vector<std::string> DigitalFileServer::pdfPages(std::string const& contact, std::string const& path) const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  State::Item const* const found = state->findItem(contact, path);
  return found ? found->pages : std::vector<std::string>();
}

std::vector<int> DigitalFileServer::accessLog(std::string const& contact, std::string const& path) const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  State::Item const* const found = state->findItem(contact, path);
  std::vector<int> types;
  if (found)
    for (std::string const& event : found->log)
      types.push_back(State::LogType(event));
  return types;
}

void DigitalFileServer::shareFolder(std::string const& contact, std::string const& folder)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  State::Contact& c = state->contacts[contact];
  state->makeFolders(c, folder);
  c.shared.insert(folder);
}

uint64_t DigitalFileServer::storedBytes() const
{
  return state->stored;
}

ServiceServer::Handler DigitalFileServer::handler()
{
  return [s = state.get()](Request const& request) { return s->handle(request); };
}

void DigitalFileServer::putPadlock(uint32_t id, std::string const& exportText)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->padlocks[id] = exportText;
  state->nextPadlockID = std::max(state->nextPadlockID, id + 1);
}

void DigitalFileServer::setMemberRights(std::map<uint32_t, uint32_t> const& rights)
{
  xcptref<SmartObject> const root(new SmartObject());
  for (auto const& [id, word] : rights) {
    xcptref<SmartObject> const entry(new SmartObject());
    modify(entry)->setValue("dfrPadlockID", id);
    modify(entry)->setValue("dfrRights", word);
    modify(root)->addChild(("e" + std::to_string(id)).c_str(), entry);
  }
  std::string const text = exportText(root);
  modify(root)->shatter();
  std::lock_guard<std::mutex> const guard(state->lock);
  state->memberRights = rights;
  state->judging = true;
  state->compiledPadlocks = text;
}

void DigitalFileServer::putFolderPadlocks(std::string const& contact, std::string const& folder,
                                           std::set<uint32_t> const& padlocks)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  State::Contact& c = state->contacts[contact];
  state->makeFolders(c, folder);
  c.folderPadlocks[folder] = padlocks;
}

void DigitalFileServer::putProjectFolder(std::string const& contact, std::string const& folder,
                                          std::string const& projectID)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  State::Contact& c = state->contacts[contact];
  state->makeFolders(c, folder);
  c.projectIDs[folder] = projectID;
}

std::set<uint32_t> DigitalFileServer::folderPadlocks(std::string const& contact, std::string const& folder) const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  auto const c = state->contacts.find(contact);
  if (c == state->contacts.end())
    return {};
  auto const applied = c->second.folderPadlocks.find(folder);
  return applied == c->second.folderPadlocks.end() ? std::set<uint32_t>() : applied->second;
}

void DigitalFileServer::setCompiledPadlocks(std::string const& exportText)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->compiledPadlocks = exportText;
}

void DigitalFileServer::setTemplateSummaries(std::string const& docs, std::string const& forms)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->docSummaries = docs;
  state->formSummaries = forms;
}

void DigitalFileServer::setIndexState(std::string const& pending)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->indexState = pending;
}

std::string DigitalFileServer::saveState() const
{
  auto const putItem = [](std::string& out, State::Item const& item) {
    dfsPut(out, item.record.text());
    dfsPut(out, item.lockOwner);
    dfsPut(out, item.chunks.size());
    for (auto const& [n, body] : item.chunks) {
      dfsPut(out, n);
      dfsPut(out, body);
    }
    dfsPut(out, item.log.size());
    for (std::string const& event : item.log)
      dfsPut(out, event);
    dfsPut(out, item.pages.size());
    for (std::string const& page : item.pages)
      dfsPut(out, page);
  };
  auto const putPaths = [](std::string& out, std::set<std::string> const& paths) {
    dfsPut(out, paths.size());
    for (std::string const& path : paths)
      dfsPut(out, path);
  };
  auto const putItems = [&putItem](std::string& out, std::map<std::string, State::Item> const& items) {
    dfsPut(out, items.size());
    for (auto const& [path, item] : items) {
      dfsPut(out, path);
      putItem(out, item);
    }
  };
  std::lock_guard<std::mutex> const guard(state->lock);
  std::string out;
  dfsPut(out, static_cast<unsigned long>(state->nextBinID));
  dfsPut(out, static_cast<unsigned long>(state->nextPadlockID));
  dfsPut(out, state->padlocks.size());
  for (auto const& [id, text] : state->padlocks) {
    dfsPut(out, static_cast<unsigned long>(id));
    dfsPut(out, text);
  }
  dfsPut(out, state->contacts.size());
  for (auto const& [id, contact] : state->contacts) {
    dfsPut(out, id);
    putPaths(out, contact.folders);
    putPaths(out, contact.shared);
    putItems(out, contact.items);
    dfsPut(out, contact.bin.size());
    for (auto const& [binID, entry] : contact.bin) {
      dfsPut(out, binID);
      dfsPut(out, entry.first);
      putItem(out, entry.second);
    }
    dfsPut(out, contact.folderPadlocks.size());
    for (auto const& [folder, applied] : contact.folderPadlocks) {
      dfsPut(out, folder);
      dfsPut(out, applied.size());
      for (uint32_t padlock : applied)
        dfsPut(out, static_cast<unsigned long>(padlock));
    }
    dfsPut(out, contact.projectIDs.size());
    for (auto const& [folder, project] : contact.projectIDs) {
      dfsPut(out, folder);
      dfsPut(out, project);
    }
  }
  // The folders in the recycle bins come last, so that a text saved before there were any still reads.
  for (auto const& [id, contact] : state->contacts) {
    dfsPut(out, id);
    dfsPut(out, contact.binnedFolders.size());
    for (auto const& [binID, taken] : contact.binnedFolders) {
      dfsPut(out, binID);
      dfsPut(out, taken.path);
      putPaths(out, taken.folders);
      putItems(out, taken.items);
    }
  }
  // Then the folders' records, so that a text saved before folders had them still reads.
  dfsPut(out, state->contacts.size());
  for (auto const& [id, contact] : state->contacts) {
    dfsPut(out, id);
    dfsPut(out, contact.folderRecords.size());
    for (auto const& [folder, record] : contact.folderRecords) {
      dfsPut(out, folder);
      dfsPut(out, record);
    }
  }
  return out;
}

void DigitalFileServer::restoreState(std::string const& saved)
{
  DfsReader in(saved);
  auto const readItem = [&in, &counted = state->stored] {
    State::Item item;
    item.record.set(in.next(), counted);
    item.lockOwner = in.next();
    for (unsigned long n = in.number(); n > 0; --n) {
      unsigned long const index = in.number();
      item.chunks[index] = in.next();
    }
    for (unsigned long n = in.number(); n > 0; --n) {
      item.log.push_back(in.next());
      static_cast<void>(State::LogType(item.log.back()));
    }
    for (unsigned long n = in.number(); n > 0; --n)
      item.pages.push_back(in.next());
    return item;
  };
  auto const readPaths = [&in](std::set<std::string>& paths) {
    for (unsigned long n = in.number(); n > 0; --n)
      paths.insert(in.next());
  };
  auto const readItems = [&in, &readItem](std::map<std::string, State::Item>& items) {
    for (unsigned long n = in.number(); n > 0; --n) {
      std::string const path = in.next();
      items[path] = readItem();
    }
  };
  auto restored = std::make_unique<State>(state->service);
  restored->nextBinID = int(in.number());
  restored->nextPadlockID = uint32_t(in.number());
  for (unsigned long n = in.number(); n > 0; --n) {
    uint32_t const id = uint32_t(in.number());
    restored->padlocks[id] = in.next();
  }
  for (unsigned long n = in.number(); n > 0; --n) {
    State::Contact& contact = restored->contacts[in.next()];
    contact.folders.clear();
    readPaths(contact.folders);
    readPaths(contact.shared);
    readItems(contact.items);
    for (unsigned long b = in.number(); b > 0; --b) {
      std::string const binID = in.next();
      std::string const path = in.next();
      contact.bin[binID] = {path, readItem()};
    }
    for (unsigned long f = in.number(); f > 0; --f) {
      std::set<uint32_t>& applied = contact.folderPadlocks[in.next()];
      for (unsigned long p = in.number(); p > 0; --p)
        applied.insert(uint32_t(in.number()));
    }
    for (unsigned long f = in.number(); f > 0; --f) {
      std::string const folder = in.next();
      contact.projectIDs[folder] = in.next();
    }
  }
  for (size_t n = restored->contacts.size(); n > 0 && !in.done(); --n) {
    State::Contact& contact = restored->contacts[in.next()];
    for (unsigned long b = in.number(); b > 0; --b) {
      State::Folder& taken = contact.binnedFolders[in.next()];
      taken.path = in.next();
      readPaths(taken.folders);
      readItems(taken.items);
    }
  }
  for (unsigned long n = in.done() ? 0 : in.number(); n > 0; --n) {
    State::Contact& contact = restored->contacts[in.next()];
    for (unsigned long f = in.number(); f > 0; --f) {
      std::string const folder = in.next();
      contact.folderRecords[folder] = in.next();
    }
  }
  if (!in.done())
    throw std::invalid_argument("the saved digital files are damaged");
  std::lock_guard<std::mutex> const guard(state->lock);
  // A text saved while the chunks were held in memory.
  if (state->chunkStore) {
    restored->chunkStore = state->chunkStore;
    restored->moveChunksToStore();
  }
  state->contacts = std::move(restored->contacts);
  state->padlocks = std::move(restored->padlocks);
  state->nextBinID = restored->nextBinID;
  state->nextPadlockID = restored->nextPadlockID;
}

void DigitalFileServer::keepChunksIn(ChunkStore& chunks)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->chunkStore = &chunks;
  state->moveChunksToStore();
}

std::set<std::string> DigitalFileServer::chunkReferences() const
{
  std::lock_guard<std::mutex> const guard(state->lock);
  std::set<std::string> references;
  State::ForEachItem(state->contacts, [&references](State::Item const& item) {
    for (auto const& [n, chunk] : item.chunks)
      references.insert(chunk);
  });
  return references;
}

void DigitalFileServer::stampFiledItems(std::function<uint32_t()> clock)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->filingClock = std::move(clock);
}

void DigitalFileServer::answer(std::string const& function, ServiceServer::Handler handler)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->overrides[function] = std::move(handler);
}

void DigitalFileServer::nameMembersBy(std::function<std::string(std::string const& member)> contactSummary)
{
  std::lock_guard<std::mutex> const guard(state->lock);
  state->memberNames = std::move(contactSummary);
}
