#pragma once
// The demonstration service's state file: an SQLite database of its own in the member's data
// folder ("Vesk/demo/service-state.db" under $XDG_DATA_HOME, else ~/.local/share), mode 0600,
// each change written in a transaction of its own (write-ahead log, not synced to the disk at each
// commit), so that a crash, even a kill -9, leaves the last change whole or absent. It holds
//   members    the members made (name, salted PBKDF2-HMAC-SHA256 of the password, e-mail address,
//              the names of a resource manager's new account), and the demonstration member's
//              own once his password changed: no password is kept in the clear;
//   requests   the member's requests that changed something, in order, as they came (their
//              passwords left out), each with the part of the service it changed ("" for the
//              parts that keep no snapshot), which the service carries out again at its next start;
//   snapshots  a part's whole state as one text, with the last request it includes: the part's
//              later requests alone are carried out again;
//   values     named texts;
//   waiting    the messages waiting for the member, each its export under its name in his queue,
//              kept change by change as his queue changes (PostOfficeServer::QueueChange);
//   chunks     the bodies of the digital files' chunks, each once by its SHA-256, which the
//              snapshot of the digital files and the kept chunk requests refer to: a document
//              is kept once, however often its part is kept whole, and a body of base64 text,
//              or of the program's own form (that text's export), as the bytes it encodes; those
//              no document refers to any more go, and their room is given back, in bounded steps
//              while the service is idle (DemoRoomKeeper);
//   keys       the answers to keyed requests, by member and key, so that a repeat after any
//              restart gets the first answer; those of a part that keeps them for a while (the
//              post office's) until the second of its snapshots after them.
// A file that is no SQLite database, is damaged or cut short, or is of another version is renamed
// aside ("<file>.unreadable-<n>") and a new one is made, as is one whose content the service
// cannot read (startAfresh); one of an earlier version is brought to this one. One service at a
// time keeps a state file: it holds "<file>.lock" for its life, and a second one is refused.
#include "services/digitalfile/DigitalFileServer.h"
#include "utility/KeeperLock.h"
#include "services/postoffice/PostOfficeServer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class DemoStateFile final : public DigitalFileServer::ChunkStore
{
public:
  // Raised with every change of what the file holds, so that an earlier version puts a file of
  // this one aside rather than misreading it: 6 keeps chunks in the program's export form
  // (Wrapped), the workflow centre's time sheets and changed tasks in its store, and the member's
  // waiting messages one by one.
  static constexpr int kVersion = 6;
  // The parts that keep snapshots; the first, the one whose snapshot a file of the first version
  // kept apart from its requests.
  static constexpr char const* kDigitalFiles = "digital files";
  static constexpr char const* kWorkflowCentre = "workflow centre";
  static constexpr char const* kCalendarCentre = "calendar centre";
  static constexpr char const* kContactCentre = "contact centre";
  static constexpr char const* kPostOffice = "post office";

  // A part notes that the request answered on this thread changed it; the service takes the note
  // (empty when no part noted one) once the request is answered.
  static void NoteChanged(char const* part);
  static std::string TakeNotedChange();

  struct Member
  {
    std::string name;
    std::string passwordHash;  // salt and hash, hexadecimal
    // A resource manager's new account waits unclaimed with these names.
    bool newAccount = false;
    std::string firstName;
    std::string lastName;
  };

  struct Request
  {
    int64_t id = 0;     // the order of arrival, given by the file
    std::string part;   // the part of the service it changed, when that part keeps snapshots
    uint32_t time = 0;  // UTC seconds
    std::string method;
    std::string target;
    std::string header;
    std::string body;
    // The chunk reference of a body kept among the chunks (ChunkReference); empty for one kept
    // with the request.
    std::string chunk;
  };

  // The answer to a keyed request.
  struct KeyedAnswer
  {
    std::string member;
    std::string key;
    std::string status;
    std::string body;
    // Empty: kept for good. A part: forgotten at the second of its snapshots after it, once the
    // run after the one that answered it has ended.
    std::string part;
  };

  // "<data folder>/Vesk/demo/service-state.db".
  static std::string DefaultPath();
  // The hash text of a password with a new salt, and whether a password matches one.
  static std::string HashPassword(std::string const& password);
  static bool PasswordMatches(std::string const& password, std::string const& hash);
  // The reference a chunk's body is kept by, and whether a text is one.
  static std::string ChunkReference(std::string const& body);
  static bool IsChunkReference(std::string const& text);

  // Opens the file, or makes it and the folders to it, once no other service keeps it; afresh
  // forgets what it held first. Throws std::runtime_error when no state file can be had there, or
  // when another service keeps it (naming that one).
  explicit DemoStateFile(std::string const& path, bool afresh = false);
  ~DemoStateFile();
  DemoStateFile(DemoStateFile const&) = delete;
  DemoStateFile& operator=(DemoStateFile const&) = delete;

  std::string const& path() const { return file; }
  // Says who keeps the file ("process <pid>, port <port>"), for a second service refused.
  void describeKeeper(std::string const& who)
  {
    if (keeper)
      keeper->describe(who);
  }
  // Where an unreadable file was put aside; empty when none was.
  std::string const& setAside() const { return aside; }
  // A file put aside beside this one ("<file>.unreadable-<n>", the latest) that holds the state of
  // a later version than the one that made this file: an earlier version of the service that could
  // not read it put it aside and started afresh. Named at every start while this file holds none of
  // the member's work (no request or snapshot but the post office's, which each session of the
  // program rewrites); empty otherwise.
  std::string const& newerAside() const { return newer; }

  void forEachMember(std::function<void(Member const&)> const& take) const;
  void putMember(Member const& member);
  void forEachRequest(std::function<void(Request const&)> const& take) const;
  void addRequest(Request const& request);
  // Gives kept requests, by number, the parts they changed.
  void tagRequests(std::map<int64_t, std::string> const& parts);
  // The part's last snapshot and the last request it includes (0: none).
  struct Snapshot
  {
    std::string text;
    int64_t through = 0;
  };
  std::optional<Snapshot> snapshot(std::string const& part) const;
  // Keeps the part's whole state, including every request kept so far.
  void putSnapshot(std::string const& part, std::string const& text);
  // Keeps a chunk's body (once) and gives its reference; the body of a reference, which throws
  // std::runtime_error when none is kept.
  std::string keep(std::string const& body) override;
  std::string body(std::string const& reference) const override;
  bool isReference(std::string const& text) const override { return IsChunkReference(text); }
  // Whether the file was of a version that kept the chunks' bodies in the digital files' snapshot.
  bool keptChunksWithSnapshot() const { return chunksWithSnapshot; }
  // How many times a chunk was kept so far: a chunk found unused before a later keep may be
  // used again.
  uint64_t chunksKept() const;
  // Forgets at most `most` of the chunks that neither these references nor a kept request name,
  // when no chunk was kept since chunksKept() gave `kept`; false when there was none to forget
  // (true when one may be left, or the references are to be taken again).
  bool forgetUnusedChunks(std::set<std::string> const& used, uint64_t kept, size_t most);
  // Gives the room of at most `pages` free pages back to the file system; false once there is
  // none left (a file of the first two versions keeps its free pages for its own later use).
  bool giveRoomBack(int pages);
  void forEachKeyedAnswer(std::function<void(KeyedAnswer const&)> const& take) const;
  void putKeyedAnswer(KeyedAnswer const& answer);
  std::optional<std::string> value(std::string const& name) const;
  void putValue(std::string const& name, std::string const& text);
  void dropValue(std::string const& name);
  // The messages waiting for the member, in his queue's order, and his queue's changes kept, in
  // one transaction.
  std::vector<std::string> waitingMessages() const;
  void changeWaiting(std::vector<PostOfficeServer::QueueChange> const& changes);
  // Puts the file aside as unreadable (setAside() names where) and makes a new one: for a file
  // that holds what the service cannot read.
  void startAfresh();

private:
  struct Database;
  // Opens the file and checks it; false when it is not a state file of this version.
  bool openReadable();
  // The version of a state file, read without changing it; 0 when it holds none that can be read.
  static int VersionOf(std::string const& path);
  // The latest file put aside beside this one of a version later than that one; empty when none.
  std::string newerAsideThan(int version) const;
  // The version that made the file ("made" in its meta table; a file of a version before the key
  // came: the version it had when first opened since, which is noted there).
  int madeVersion();
  // Whether the file holds a request or snapshot of another part than the post office.
  bool holdsMembersWork() const;
  void create();
  // The write-ahead log, its commits not waiting for the disk.
  void configure();
  // Brings a file of the first version to the second: its saved digital files include every request.
  void upgradeFromFirstVersion();
  // Brings a file of the second version to the third: chunks and keyed answers kept apart.
  void upgradeFromSecondVersion();
  // Brings a file of the third version to the fourth: chunks of base64 text kept as their bytes.
  void upgradeFromThirdVersion();
  // Brings a file of the fourth version to the fifth: keyed answers that a part's snapshots end.
  void upgradeFromFourthVersion();
  // Brings a file of the fifth version to this one: the waiting messages kept one by one; its
  // other forms are all read by this one.
  void upgradeFromFifthVersion();
  // Keeps a chunk's body by its reference, once (the database's lock held).
  void insertChunk(std::string const& reference, std::string const& body);

  std::string file;
  // Held for the life of this object, before the file is touched.
  std::unique_ptr<KeeperLock> keeper;
  std::string aside;
  std::string newer;
  // The version the file had when it was opened.
  int openedVersion = kVersion;
  bool chunksWithSnapshot = false;
  // Counted under the database's lock (chunksKept).
  uint64_t keptChunks = 0;
  std::unique_ptr<Database> db;
};
