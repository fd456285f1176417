/*
 * Keeps a service's state in one SQLite file: members, the requests to carry out again, a snapshot
 * for each part, document chunks, answers under a key, named values and waiting messages. The
 * constructor takes a lock for the file, then creates the file, opens and upgrades it, or puts an
 * unreadable one aside and begins anew. Afterwards calls reach the database under one mutex, and
 * writes that belong together share a transaction. A chunk is named by the hash of its body,
 * packed by kept() on the way in and restored by bodyOf() on the way out. A snapshot makes its
 * part's earlier requests needless, which in turn frees chunks for forgetUnusedChunks() and file
 * pages for giveRoomBack().
 */
#include "demoservice/DemoStateFile.h"

#include "utility/Buffer.h"
#include "utility/HexText.h"
#include "windows/DesktopFolders.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>
#include <stdexcept>
#include <vector>

namespace
{
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Neither this count nor the hash length is written beside a kept hash, so changing either makes
// the passwords already kept stop matching.
constexpr int kHashIterations = 10000;
// How long a write waits for another service on the same file.
constexpr int kBusyWaitMs = 5000;

// One for each thread: a change noted while a request is carried out is seen only by a take on
// that same thread.
thread_local std::string notedChange;

// Reads two digits at a time, so "0aff" gives the bytes 10 and 255. An odd last digit is dropped,
// and a pair that is not hexadecimal reads as 0.
std::vector<unsigned char> bytesOf(std::string const& hex)
{
  std::vector<unsigned char> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
  return bytes;
}

// The same password and salt give the same bytes each time, which is what lets PasswordMatches
// repeat the computation instead of keeping the password.
std::vector<unsigned char> derived(std::string const& password, std::vector<unsigned char> const& salt)
{
  std::vector<unsigned char> hash(kHashBytes);
  if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()), kHashIterations,
                        EVP_sha256(), kHashBytes, hash.data()) != 1)
    throw std::runtime_error("cannot hash a password");
  return hash;
}

// The tables of a new file. A file of an earlier version reaches the same tables through the
// upgrade steps, so a change here needs a matching step and a higher kVersion.
char const kSchema[] =
  "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
  "CREATE TABLE members (name TEXT PRIMARY KEY, hash TEXT NOT NULL, newAccount INTEGER NOT NULL,"
  " firstName TEXT NOT NULL, lastName TEXT NOT NULL);"
  "CREATE TABLE requests (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, method TEXT NOT NULL, target TEXT NOT NULL,"
  " header TEXT NOT NULL, body BLOB NOT NULL, part TEXT NOT NULL DEFAULT '', chunk TEXT NOT NULL DEFAULT '');"
  "CREATE TABLE vals (name TEXT PRIMARY KEY, text TEXT NOT NULL);"
  "CREATE TABLE snapshots (part TEXT PRIMARY KEY, text BLOB NOT NULL, through INTEGER NOT NULL);"
  "CREATE TABLE chunks (reference TEXT PRIMARY KEY, body BLOB NOT NULL, packed INTEGER NOT NULL DEFAULT 0);"
  "CREATE TABLE keys (member TEXT NOT NULL, key TEXT NOT NULL, status TEXT NOT NULL, body BLOB NOT NULL,"
  " part TEXT NOT NULL DEFAULT '', covered INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (member, key));"
  "CREATE TABLE waiting (name TEXT PRIMARY KEY, message BLOB NOT NULL);";
// What the second version lacks.
char const kThirdVersion[] =
  "ALTER TABLE requests ADD COLUMN chunk TEXT NOT NULL DEFAULT '';"
  "CREATE TABLE chunks (reference TEXT PRIMARY KEY, body BLOB NOT NULL);"
  "CREATE TABLE keys (member TEXT NOT NULL, key TEXT NOT NULL, status TEXT NOT NULL, body BLOB NOT NULL,"
  " PRIMARY KEY (member, key));";
// What the third version lacks: whether a chunk's body is kept as the bytes its base64 text encodes.
char const kFourthVersion[] = "ALTER TABLE chunks ADD COLUMN packed INTEGER NOT NULL DEFAULT 0;";
// What the fourth version lacks: the part whose snapshots end a keyed answer's life, and whether
// one of them holds its change already.
char const kFifthVersion[] = "ALTER TABLE keys ADD COLUMN part TEXT NOT NULL DEFAULT '';"
                             "ALTER TABLE keys ADD COLUMN covered INTEGER NOT NULL DEFAULT 0;";
// What the fifth version lacks: the messages waiting for the member one by one, which it kept as
// one export of his whole queue among the values.
char const kSixthVersion[] = "CREATE TABLE waiting (name TEXT PRIMARY KEY, message BLOB NOT NULL);";
// An array and not a pointer, because IsChunkReference takes its length with sizeof.
char const kChunkPrefix[] = "sha256:";

// A chunk's body as it is kept, by its form ("packed"):
//   0  as it came;
//   1  base64 text of whole groups (four digits for three bytes, which read back as the same
//      digits), as the bytes it encodes;
//   2  the export of a text value as the program sends a chunk: its text written as base64 in
//      numbered lines, the text itself the chunk's base64 and a terminator. Kept as the chunk's
//      bytes with what the export has around them (Wrapped), so a document takes about its own
//      size, not its base64's base64.
// A body is packed only when its packed form gives it back byte for byte.
enum ChunkForm : int64_t
{
  // These numbers are written in the file and must keep their meaning. Zero is also the column's
  // default, so chunks kept before the column existed are read back as they came.
  kAsItCame = 0,
  kWholeGroups = 1,
  kWrapped = 2
};

// The form has to be stored with the bytes, since the bytes alone do not tell how to restore the
// body.
struct KeptChunk
{
  std::string stored;
  ChunkForm form = kAsItCame;
};

// The room is four digits for each begun group of three bytes: 4 bytes need 4 * ((4 + 2) / 3) = 8
// digits. The text is then cut to the length the encoder reports.
std::string base64Of(std::string const& bytes)
{
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  text.resize(Buffer::EncodeBase64(reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), text.data()));
  return text;
}

// The bytes of base64 text (its last group padded with "=" or not); nullopt for any other text,
// or one that would not be written back the same.
std::optional<std::string> bytesOfBase64(std::string const& text)
{
  if (text.size() % 4 != 0)
    return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  // The count of digits read as full groups. For "QUJDRA==" it is 4, giving "ABC", and "RA==" is
  // left for the code below.
  size_t const whole =
    Buffer::DecodeBase64Groups(reinterpret_cast<unsigned char const*>(text.data()), text.size(), bytes.data());
  bytes.resize(whole / 4 * 3);
  if (whole < text.size()) {
    // The last group, padded.
    std::string const last = text.substr(whole);
    size_t const digits = last.find('=');
    // What remains must be exactly one group with two or three digits followed by nothing but "=".
    // This also turns away text whose reading stopped at a foreign character in the middle.
    if (whole + 4 != text.size() || digits == std::string::npos || digits < 2 || last.find_first_not_of('=', digits) != std::string::npos)
      return std::nullopt;
    // Padding counts as zero bits. For "RA==" the values 17 and 0 make the group 0x440000, and its
    // two digits yield one byte, 0x44 or "D"; three digits would yield two bytes.
    uint32_t group = 0;
    for (size_t i = 0; i < 4; ++i) {
      int const value = i < digits ? Buffer::GetBase64value(static_cast<unsigned char>(last[i])) : 0;
      if (value < 0)
        return std::nullopt;
      group = group << 6 | uint32_t(value);
    }
    for (size_t i = 0; i + 1 < digits; ++i)
      bytes += char(group >> (16 - 8 * i));
  }
  // Several texts can decode to the same bytes: "RB==" also gives "D" but is written back as
  // "RA==". Such a text is refused, since its exact digits would be lost.
  if (base64Of(bytes) != text)
    return std::nullopt;
  return bytes;
}

// Writes a four-byte length in the machine's own byte order and then the text, so the text may
// hold zero bytes. takeText reads the same layout.
void putText(std::string& out, std::string const& text)
{
  uint32_t const size = uint32_t(text.size());
  out.append(reinterpret_cast<char const*>(&size), sizeof size);
  out += text;
}

// Needs at to be no greater than the size of in, or the unsigned subtraction would wrap; it moves
// only past bytes already checked, which keeps that true. After false, at may stand behind the
// length, so the caller has to give up on the whole input.
bool takeText(std::string const& in, size_t& at, std::string& text)
{
  uint32_t size = 0;
  if (in.size() - at < sizeof size)
    return false;
  std::memcpy(&size, in.data() + at, sizeof size);
  at += sizeof size;
  if (in.size() - at < size)
    return false;
  text = in.substr(at, size);
  at += size;
  return true;
}

// A wrapped chunk: what comes before the numbered lines, the lines' indentation and width, the
// text's terminator, the chunk's bytes, and what follows the lines.
struct Wrapped
{
  std::string before;
  std::string indent;
  // The base64 digits on each numbered line; the last line may have fewer. Zero marks no usable
  // layout.
  uint32_t width = 0;
  std::string terminator;
  std::string bytes;
  std::string after;

  // Rebuilds the whole text from the parts. With an indentation of two spaces and a width of 4,
  // the digits "QUJDREVG" become the lines "  0 QUJD" and "  1 REVG", each ended by a newline.
  std::string body() const
  {
    // Two layers: the chunk's bytes become base64, the terminator is added, and that text is
    // encoded again.
    std::string const lines = base64Of(base64Of(bytes) + terminator);
    std::string body = before;
    body.reserve(before.size() + lines.size() + lines.size() / (width ? width : 1) * (indent.size() + 8) + after.size());
    // The step is the width, so a width of 0 would never end; Of and Unpacked both refuse it.
    // append stops at the end of the digits, which makes the last line shorter when they do not
    // fill it.
    for (size_t at = 0, n = 0; at < lines.size(); at += width, ++n)
      body.append(indent).append(std::to_string(n)).append(" ").append(lines, at, width).append("\n");
    return body + after;
  }

  // The four texts carry their lengths, then comes the width, and the bytes take all the rest
  // without a length. Unpacked must read in this same order, and files already written depend on
  // it.
  std::string packed() const
  {
    std::string out;
    for (std::string const* text : {&before, &indent, &terminator, &after})
      putText(out, *text);
    out.append(reinterpret_cast<char const*>(&width), sizeof width);
    return out + bytes;
  }

  // Gives nullopt when the stored bytes end before a length, a text or the width is complete, or
  // when the width is 0.
  static std::optional<Wrapped> Unpacked(std::string const& stored)
  {
    Wrapped wrapped;
    size_t at = 0;
    for (std::string* text : {&wrapped.before, &wrapped.indent, &wrapped.terminator, &wrapped.after})
      if (!takeText(stored, at, *text))
        return std::nullopt;
    if (stored.size() - at < sizeof wrapped.width)
      return std::nullopt;
    std::memcpy(&wrapped.width, stored.data() + at, sizeof wrapped.width);
    if (wrapped.width == 0)
      return std::nullopt;
    wrapped.bytes = stored.substr(at + sizeof wrapped.width);
    return wrapped;
  }

  // The body read as numbered lines of base64 around text that is base64 and a terminator.
  static std::optional<Wrapped> Of(std::string const& body)
  {
    // The first numbered line: an indentation of spaces, "0", a space.
    size_t const first = body.find("\n  0 ");
    if (first == std::string::npos)
      return std::nullopt;
    Wrapped wrapped;
    wrapped.before = body.substr(0, first + 1);
    wrapped.indent = "  ";
    std::string lines;
    size_t at = first + 1;
    // Collects lines as long as their numbers run 0, 1, 2 without a gap. The first one sets the
    // width, and one of another width is taken as the last.
    for (size_t n = 0;; ++n) {
      std::string const head = wrapped.indent + std::to_string(n) + " ";
      if (body.compare(at, head.size(), head) != 0)
        break;
      size_t const end = body.find('\n', at + head.size());
      if (end == std::string::npos)
        return std::nullopt;
      size_t const width = end - at - head.size();
      if (n == 0)
        wrapped.width = uint32_t(width);
      lines.append(body, at + head.size(), width);
      at = end + 1;
      if (width != wrapped.width)
        break;
    }
    wrapped.after = body.substr(at);
    std::optional<std::string> const text = wrapped.width ? bytesOfBase64(lines) : std::nullopt;
    if (!text)
      return std::nullopt;
    // Trailing zero bytes are the terminator: "QUJD" and one zero byte split into 4 digits and a
    // terminator of length 1. When nothing but zero bytes is there, the search gives npos, and
    // adding 1 makes it 0, so all of it is terminator. The explicit length 1 is needed because a
    // plain literal would end at its zero.
    size_t const digits = text->find_last_not_of(std::string("\0", 1)) + 1;
    wrapped.terminator = text->substr(digits);
    std::optional<std::string> bytes = bytesOfBase64(text->substr(0, digits));
    if (!bytes)
      return std::nullopt;
    wrapped.bytes = std::move(*bytes);
    // The reading above is lenient, for instance about a last line that is too long. Writing the
    // body again and comparing it is what guarantees that no byte is lost.
    if (wrapped.body() != body)
      return std::nullopt;
    return wrapped;
  }
};

// Tries the wrapped form first, then whole groups, and otherwise leaves the body alone. Each
// packed form is chosen only after the whole body has been accounted for.
KeptChunk kept(std::string const& body)
{
  if (std::optional<Wrapped> const wrapped = Wrapped::Of(body))
    return KeptChunk{wrapped->packed(), kWrapped};
  if (body.empty() || body.size() % 4 != 0)
    return KeptChunk{body, kAsItCame};
  // Eight digits shrink to six bytes. If the decoder stops before the end, as at a padded last
  // group or a foreign character, the body is kept as it came.
  std::string bytes(body.size() / 4 * 3, '\0');
  if (Buffer::DecodeBase64Groups(reinterpret_cast<unsigned char const*>(body.data()), body.size(), bytes.data()) !=
      body.size())
    return KeptChunk{body, kAsItCame};
  return KeptChunk{std::move(bytes), kWholeGroups};
}

// The reverse of kept(). It throws for a wrapped chunk whose stored bytes cannot be taken apart,
// so a damaged document is not served as if it were whole.
std::string bodyOf(std::string const& stored, int64_t form)
{
  if (form == kWrapped) {
    std::optional<Wrapped> const wrapped = Wrapped::Unpacked(stored);
    if (!wrapped)
      throw std::runtime_error("the state file holds a damaged chunk");
    return wrapped->body();
  }
  if (form != kWholeGroups)
    return stored;
  return base64Of(stored);
}
} // namespace

// The connection and the mutex that guards it. Nothing in here takes the mutex; the methods of
// DemoStateFile do. It is not recursive, so a method that holds it must not call another one that
// takes it.
struct DemoStateFile::Database
{
  sqlite3* handle = nullptr;
  mutable std::mutex lock;

  // SQLite refuses to close a connection with statements still open, so a Statement has to end
  // before its Database. Closing a null handle does nothing.
  ~Database() { sqlite3_close(handle); }

  // A statement with its texts bound in order; run by step.
  struct Statement
  {
    sqlite3_stmt* statement = nullptr;
    Statement(sqlite3* db, char const* sql)
    {
      // When the preparation fails, SQLite leaves the statement null, so nothing is left behind
      // although the destructor does not run after the throw.
      if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("the state file: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement); }
    // Indexes start at 1. Texts are bound as blobs, so zero bytes survive and an empty text is not
    // NULL. SQLite never holds a blob equal to a text, even with the same bytes: a column filled
    // through bind must be compared with a bound value, not with a literal in the SQL.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries may be passed.
    Statement& bind(int index, std::string const& text)
    {
      sqlite3_bind_blob(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
      return *this;
    }
    Statement& bind(int index, int64_t number)
    {
      sqlite3_bind_int64(statement, index, number);
      return *this;
    }
    // False means that no row came, be it the end of the rows or a failed step.
    bool row() { return sqlite3_step(statement) == SQLITE_ROW; }
    // For statements that return no rows: anything but SQLITE_DONE counts as a failed write and
    // throws.
    void run(sqlite3* db)
    {
      if (sqlite3_step(statement) != SQLITE_DONE)
        throw std::runtime_error(std::string("the state file cannot be written: ") + sqlite3_errmsg(db));
    }
    std::string text(int column) const
    {
      // SQLite gives a null pointer for an empty blob as well as for NULL, and both become an
      // empty string. The size is asked after the blob, because fetching the blob may convert the
      // value.
      auto const* bytes = static_cast<char const*>(sqlite3_column_blob(statement, column));
      return bytes ? std::string(bytes, size_t(sqlite3_column_bytes(statement, column))) : std::string();
    }
    int64_t number(int column) const { return sqlite3_column_int64(statement, column); }
  };

  void execute(char const* sql)
  {
    char* error = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string const text = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error("the state file: " + text);
    }
  }

  // The work's writes go together or not at all.
  void inTransaction(char const* begin, std::function<void()> const& work)
  {
    // Outside the try, since a BEGIN that fails leaves nothing to roll back. Callers pass BEGIN
    // IMMEDIATE, which takes the write lock at once, so waiting for another connection happens
    // here and not halfway through the work. SQLite transactions do not nest, so the work must not
    // begin one.
    execute(begin);
    try {
      work();
      execute("COMMIT");
    } catch (...) {
      // A write that failed (a full disk) may have ended the transaction already; either way the
      // first failure is the reason, never the roll-back's own.
      if (!sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
      // The caller learns of the failure and must take none of the work's writes as kept.
      throw;
    }
  }
};

// A later note on the same thread replaces the earlier one; only the last part is remembered.
void DemoStateFile::NoteChanged(char const* part)
{
  notedChange = part;
}

// Empties the note as it hands it over, so the next request served by this thread does not inherit
// the change.
std::string DemoStateFile::TakeNotedChange()
{
  return std::exchange(notedChange, std::string());
}

std::string DemoStateFile::DefaultPath()
{
  return DesktopFolders::vendorData() + "/demo/service-state.db";
}

// Gives the salt and the hash in hexadecimal with a colon between them. The salt is new each time,
// so two hashes of one password differ and can only be checked through PasswordMatches.
std::string DemoStateFile::HashPassword(std::string const& password)
{
  std::vector<unsigned char> salt(kSaltBytes);
  if (RAND_bytes(salt.data(), kSaltBytes) != 1)
    throw std::runtime_error("cannot make a salt");
  std::vector<unsigned char> const hash = derived(password, salt);
  return HexText(salt.data(), salt.size()) + ":" + HexText(hash.data(), hash.size());
}

// Hashes the given password with the salt found before the colon and compares the result with what
// follows it. A text without a colon matches nothing.
bool DemoStateFile::PasswordMatches(std::string const& password, std::string const& hash)
{
  size_t const colon = hash.find(':');
  if (colon == std::string::npos)
    return false;
  std::vector<unsigned char> const kept = bytesOf(hash.substr(colon + 1));
  std::vector<unsigned char> const made = derived(password, bytesOf(hash.substr(0, colon)));
  // The sizes come first because CRYPTO_memcmp reads the same length from both sides. Its running
  // time does not depend on where the bytes differ.
  return kept.size() == made.size() && CRYPTO_memcmp(kept.data(), made.data(), made.size()) == 0;
}

DemoStateFile::DemoStateFile(std::string const& path, bool afresh) : file(path)
{
  std::filesystem::path const folder = std::filesystem::path(file).parent_path();
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made)
    throw std::runtime_error("cannot make the folder " + folder.string() + ": " + made.message());
  std::string holder;
  // Taken before the file is touched: otherwise a start with afresh could delete the file under a
  // service that is using it.
  if (KeeperLock::Take(file + ".lock", std::string(), keeper, holder) == KeeperLock::Outcome::heldElsewhere)
    throw std::runtime_error("another demonstration service (" + holder + ") keeps the state file " + file +
                             "; this one does not start");
  // The companions go too, because SQLite would take a journal or log left under this name as
  // belonging to the new file.
  if (afresh) {
    std::error_code ignored;
    for (char const* companion : {"", "-journal", "-wal", "-shm"})
      std::filesystem::remove(file + companion, ignored);
  }
  // Three ways lead to an open database: no file, so one is created; a file that cannot be read,
  // which is put aside; or a readable one. Only in the last case, and only when it holds no work
  // of the member, are the files put aside searched for one of a later version than the one this
  // file was made with.
  if (!std::filesystem::exists(file))
    create();
  else if (!openReadable())
    startAfresh();
  else if (int const made = madeVersion(); !holdsMembersWork())
    newer = newerAsideThan(made);
}

// The version the file was first made with, which upgrades leave alone. A file without the entry
// gets the version it was opened at: one opened at version 3 records 3, even though it has been
// upgraded by now.
int DemoStateFile::madeVersion()
{
  std::lock_guard<std::mutex> guard(db->lock);
  {
    Database::Statement made(db->handle, "SELECT value FROM meta WHERE key = 'made'");
    if (made.row())
      return std::atoi(made.text(0).c_str());
  }
  Database::Statement(db->handle, "INSERT INTO meta (key, value) VALUES ('made', ?)")
    .bind(1, std::to_string(openedVersion))
    .run(db->handle);
  return openedVersion;
}

// Requests and snapshots of the post office do not count; those of other parts do, and so does a
// request not yet tagged with a part.
bool DemoStateFile::holdsMembersWork() const
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement work(db->handle, "SELECT EXISTS (SELECT 1 FROM requests WHERE part != ?1)"
                                       " OR EXISTS (SELECT 1 FROM snapshots WHERE part != ?1)");
  work.bind(1, std::string(kPostOffice));
  return work.row() && work.number(0) != 0;
}

int DemoStateFile::VersionOf(std::string const& path)
{
  // Opened as a file that nothing changes, so that no log or lock file is made beside it.
  std::string address = "file:";
  // The path becomes part of a URI, where "?" or "%" would have a meaning of its own. Bytes
  // outside the plain set are escaped, so "a b?.db" becomes "a%20b%3F.db".
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      address += char(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      address += escaped;
    }
  }
  Database read;
  if (sqlite3_open_v2((address + "?immutable=1").c_str(), &read.handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                      nullptr) != SQLITE_OK)
    return 0;
  try {
    Database::Statement version(read.handle, "SELECT value FROM meta WHERE key = 'version'");
    if (!version.row())
      return 0;
    std::string const text = version.text(0);
    // Accepts one to five digits, which std::stoi can always hold. Anything else gives 0, the same
    // as a file that cannot be read, and so never counts as newer.
    return text.size() < 6 && !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }) ? std::stoi(text) : 0;
  } catch (std::runtime_error const&) {
    return 0;
  }
}

// Counts up to the first number not in use, as startAfresh gives the numbers out, so a gap hides
// the files after it. If several are of a later version, the one with the highest number is
// returned; if none is, the result is empty.
std::string DemoStateFile::newerAsideThan(int version) const
{
  std::string latest;
  for (int n = 1;; ++n) {
    std::string const name = file + ".unreadable-" + std::to_string(n);
    if (!std::filesystem::exists(name))
      return latest;
    if (VersionOf(name) > version)
      latest = name;
  }
}

void DemoStateFile::startAfresh()
{
  // Closed first, so that what the write-ahead log holds goes aside with the file.
  db.reset();
  aside.clear();
  // The first free number is taken, so a file put aside earlier is never overwritten.
  for (int n = 1; aside.empty(); ++n) {
    std::string const name = file + ".unreadable-" + std::to_string(n);
    if (!std::filesystem::exists(name))
      aside = name;
  }
  std::filesystem::rename(file, aside);
  std::error_code ignored;
  for (char const* companion : {"-journal", "-wal", "-shm"})
    std::filesystem::remove(file + companion, ignored);
  create();
}

// Defined here because destroying the database needs the complete Database type, which only this
// source file has.
DemoStateFile::~DemoStateFile() = default;

// False makes the constructor put the file aside. That covers damage, a missing or unknown
// version, and an upgrade step that throws.
bool DemoStateFile::openReadable()
{
  db = std::make_unique<Database>();
  if (sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db->handle, kBusyWaitMs);
  chmod(file.c_str(), 0600);
  try {
    std::string found;
    {
      // A sound file answers with the single row "ok". The block ends both statements before
      // configure() and the upgrades change the database.
      Database::Statement check(db->handle, "PRAGMA quick_check");
      if (!check.row() || check.text(0) != "ok")
        return false;
      Database::Statement version(db->handle, "SELECT value FROM meta WHERE key = 'version'");
      if (!version.row())
        return false;
      found = version.text(0);
    }
    // The comparison is between texts, so it is right only while versions have one digit. A later
    // version is refused here, and its file goes aside unchanged by the upgrades.
    if (found.size() != 1 || found < "1" || found > std::to_string(kVersion))
      return false;
    // Stays at the version found while the steps run. The steps must stay in rising order, each
    // building on the tables the one before it left: a file at version 3 goes through the last
    // three.
    openedVersion = std::stoi(found);
    configure();
    if (openedVersion == 1)
      upgradeFromFirstVersion();
    if (openedVersion <= 2)
      upgradeFromSecondVersion();
    if (openedVersion <= 3)
      upgradeFromThirdVersion();
    if (openedVersion <= 4)
      upgradeFromFourthVersion();
    if (openedVersion <= 5)
      upgradeFromFifthVersion();
    return true;
  } catch (std::runtime_error const&) {
    return false;
  }
}

// Must run outside a transaction, since SQLite does not switch to the write-ahead log within one.
// The other two settings belong to the connection and not to the file, so each opening sets them
// again.
void DemoStateFile::configure()
{
  // A kill loses nothing the log holds; a power cut at most the last commits, never the file's whole.
  // The log, which a large document's filing makes large, is cut back to a few megabytes each time
  // it starts afresh.
  db->execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 4194304;");
}

void DemoStateFile::upgradeFromFirstVersion()
{
  // If a step fails, the commit is not reached, and closing the connection in startAfresh undoes
  // the rest, so the file goes aside as it was.
  db->execute("BEGIN");
  // The first version kept the e-mail address of a trial account, which the demonstration no longer opens.
  db->execute("ALTER TABLE members DROP COLUMN email;"
              "ALTER TABLE requests ADD COLUMN part TEXT NOT NULL DEFAULT '';"
              "CREATE TABLE snapshots (part TEXT PRIMARY KEY, text BLOB NOT NULL, through INTEGER NOT NULL);");
  // The digital files move from the values to a snapshot that counts as including the requests up
  // to the highest number so far, or 0 when there are none.
  Database::Statement(db->handle, "INSERT INTO snapshots (part, text, through) SELECT ?, text,"
                                  " (SELECT IFNULL(MAX(id), 0) FROM requests) FROM vals WHERE name = ?")
    .bind(1, std::string(kDigitalFiles))
    .bind(2, std::string(kDigitalFiles))
    .run(db->handle);
  Database::Statement(db->handle, "DELETE FROM vals WHERE name = ?").bind(1, std::string(kDigitalFiles)).run(db->handle);
  Database::Statement(db->handle, "UPDATE meta SET value = '2' WHERE key = 'version'").run(db->handle);
  db->execute("COMMIT");
}

void DemoStateFile::upgradeFromSecondVersion()
{
  // Set for files opened at version 1 or 2, which had no table of chunks before this step.
  chunksWithSnapshot = true;
  // The new version number is committed together with the tables. Were it written apart, a stop in
  // between would make the next start add columns that are already there.
  db->inTransaction("BEGIN IMMEDIATE", [this] {
    db->execute(kThirdVersion);
    Database::Statement(db->handle, "UPDATE meta SET value = '3' WHERE key = 'version'").run(db->handle);
  });
}

void DemoStateFile::upgradeFromThirdVersion()
{
  db->inTransaction("BEGIN IMMEDIATE", [this] {
    db->execute(kFourthVersion);
    Database::Statement(db->handle, "UPDATE meta SET value = '4' WHERE key = 'version'").run(db->handle);
  });
}

void DemoStateFile::upgradeFromFourthVersion()
{
  db->inTransaction("BEGIN IMMEDIATE", [this] {
    db->execute(kFifthVersion);
    Database::Statement(db->handle, "UPDATE meta SET value = '5' WHERE key = 'version'").run(db->handle);
  });
}

void DemoStateFile::upgradeFromFifthVersion()
{
  db->inTransaction("BEGIN IMMEDIATE", [this] {
    db->execute(kSixthVersion);
    // The last step writes kVersion itself. When another step follows, this one needs its own
    // fixed number, as the steps above have, or a stop between the two would leave a file that
    // claims a version it has not reached.
    Database::Statement(db->handle, "UPDATE meta SET value = ? WHERE key = 'version'")
      .bind(1, std::to_string(kVersion))
      .run(db->handle);
  });
}

void DemoStateFile::create()
{
  // Made by this process alone, readable by the user alone, before SQLite writes into it.
  int const fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    throw std::runtime_error("cannot make the state file " + file);
  close(fd);
  db = std::make_unique<Database>();
  // SQLite takes the empty file just made as an empty database, so no flag to create one is
  // needed, and the mode 0600 set above stays.
  if (sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open the state file " + file);
  sqlite3_busy_timeout(db->handle, kBusyWaitMs);
  // Room that forgotten chunks leave is given back (giveRoomBack); set before the first table.
  db->execute("PRAGMA auto_vacuum = INCREMENTAL");
  configure();
  // Tables and version appear together. A file without a version is refused by openReadable, so a
  // half-made one is not used.
  db->execute("BEGIN");
  db->execute(kSchema);
  Database::Statement(db->handle, "INSERT INTO meta (key, value) VALUES ('version', ?1), ('made', ?1)")
    .bind(1, std::to_string(kVersion))
    .run(db->handle);
  db->execute("COMMIT");
}

// The callback runs with the mutex held and must not call this object again, or it would wait for
// itself; the same holds for the other forEach methods. A member put again gets a new row and
// moves to the end of this order.
void DemoStateFile::forEachMember(std::function<void(Member const&)> const& take) const
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement rows(db->handle,
                           "SELECT name, hash, newAccount, firstName, lastName FROM members ORDER BY rowid");
  while (rows.row())
    take(Member{rows.text(0), rows.text(1), rows.number(2) != 0, rows.text(3), rows.text(4)});
}

void DemoStateFile::putMember(Member const& member)
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement(db->handle, "INSERT OR REPLACE INTO members (name, hash, newAccount, firstName, lastName)"
                                  " VALUES (?, ?, ?, ?, ?)")
    .bind(1, member.name)
    .bind(2, member.passwordHash)
    .bind(3, int64_t(member.newAccount))
    .bind(4, member.firstName)
    .bind(5, member.lastName)
    .run(db->handle);
}

// Gives the requests in the order they were added, which is the order to carry them out in. A
// request with a chunk takes its body from the chunks, restored by its form; one without has its
// own body, read as it came. The query tests the length of chunk because an empty one may be
// stored as a text or as a blob.
void DemoStateFile::forEachRequest(std::function<void(Request const&)> const& take) const
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement rows(db->handle,
                           "SELECT id, part, time, method, target, header,"
                           " CASE WHEN length(chunk) = 0 THEN requests.body ELSE chunks.body END, chunk,"
                           " IFNULL(chunks.packed, 0)"
                           " FROM requests LEFT JOIN chunks ON chunks.reference = chunk ORDER BY id");
  while (rows.row())
    take(Request{rows.number(0), rows.text(1), uint32_t(rows.number(2)), rows.text(3), rows.text(4), rows.text(5),
                 bodyOf(rows.text(6), rows.number(8)), rows.text(7)});
}

void DemoStateFile::addRequest(Request const& request)
{
  std::lock_guard<std::mutex> guard(db->lock);
  db->inTransaction("BEGIN IMMEDIATE", [&] {
    // In the same transaction as the request, so no request is kept that names a chunk the file
    // failed to store. The request's own body column then stays empty, and a large document is
    // stored once.
    if (!request.chunk.empty())
      insertChunk(request.chunk, request.body);
    Database::Statement(db->handle, "INSERT INTO requests (part, time, method, target, header, body, chunk)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bind(1, request.part)
      .bind(2, int64_t(request.time))
      .bind(3, request.method)
      .bind(4, request.target)
      .bind(5, request.header)
      .bind(6, request.chunk.empty() ? request.body : std::string())
      .bind(7, request.chunk)
      .run(db->handle);
  });
}

void DemoStateFile::tagRequests(std::map<int64_t, std::string> const& parts)
{
  // Nothing to tag means no transaction, and so no wait for the write lock.
  if (parts.empty())
    return;
  std::lock_guard<std::mutex> guard(db->lock);
  db->inTransaction("BEGIN IMMEDIATE", [&] {
    for (auto const& [id, part] : parts)
      Database::Statement(db->handle, "UPDATE requests SET part = ? WHERE id = ?").bind(1, part).bind(2, id).run(db->handle);
  });
}

// The number that comes with the text is the last request it includes: of this part's requests,
// only those with a higher one still need carrying out. A part without a snapshot gives nullopt,
// which differs from an empty text.
std::optional<DemoStateFile::Snapshot> DemoStateFile::snapshot(std::string const& part) const
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement rows(db->handle, "SELECT text, through FROM snapshots WHERE part = ?");
  rows.bind(1, part);
  if (!rows.row())
    return std::nullopt;
  return Snapshot{rows.text(0), rows.number(1)};
}

// The text must include all of the part's requests added so far, since the number noted is the
// highest of all parts. With requests 1 and 3 of this part and 2 of another, it notes 3, deletes
// 1, keeps 3 without its chunk and leaves 2 alone.
void DemoStateFile::putSnapshot(std::string const& part, std::string const& text)
{
  std::lock_guard<std::mutex> guard(db->lock);
  // The text and the last request it includes go together or not at all; the part's requests it
  // includes are not needed again, but the last request stays, so that no later one takes its
  // number (SQLite numbers a new row after the highest one there).
  db->inTransaction("BEGIN IMMEDIATE", [&] {
    Database::Statement(db->handle, "INSERT OR REPLACE INTO snapshots (part, text, through)"
                                    " VALUES (?, ?, (SELECT IFNULL(MAX(id), 0) FROM requests))")
      .bind(1, part)
      .bind(2, text)
      .run(db->handle);
    Database::Statement(db->handle, "DELETE FROM requests WHERE part = ?1"
                                    " AND id < (SELECT through FROM snapshots WHERE part = ?1)")
      .bind(1, part)
      .run(db->handle);
    // The last one is never carried out again either: it holds on to no chunk of a document that
    // may go.
    Database::Statement(db->handle, "UPDATE requests SET chunk = '' WHERE part = ?1"
                                    " AND id = (SELECT through FROM snapshots WHERE part = ?1)")
      .bind(1, part)
      .run(db->handle);
    // An answer under a key outlives the first snapshot after it and goes with the second, so a
    // repeat of the key is still recognised in between. The deletion has to come before the
    // marking; the other way round, the first snapshot would remove them all.
    Database::Statement(db->handle, "DELETE FROM keys WHERE part = ?1 AND covered != 0").bind(1, part).run(db->handle);
    Database::Statement(db->handle, "UPDATE keys SET covered = 1 WHERE part = ?1").bind(1, part).run(db->handle);
  });
}

// Made from the body as it came and not from its packed form, so the same body has the same name
// however it is stored.
std::string DemoStateFile::ChunkReference(std::string const& body)
{
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(body.data(), body.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("cannot name a chunk");
  return kChunkPrefix + HexText(digest, length);
}

// Checks the form alone: 7 characters of prefix and 64 hexadecimal digits, 71 in all. Whether such
// a chunk is kept is not asked.
bool DemoStateFile::IsChunkReference(std::string const& text)
{
  size_t const prefix = sizeof kChunkPrefix - 1;
  return text.size() == prefix + 2 * kHashBytes && text.compare(0, prefix, kChunkPrefix) == 0 &&
         text.find_first_not_of("0123456789abcdefABCDEF", prefix) == std::string::npos;
}

std::string DemoStateFile::keep(std::string const& body)
{
  // Hashed before the mutex is taken, so that a large body does not hold up the other calls.
  std::string reference = ChunkReference(body);
  std::lock_guard<std::mutex> guard(db->lock);
  insertChunk(reference, body);
  return reference;
}

// The caller holds the mutex. A body kept before is left as it is, since the same reference stands
// for the same bytes.
void DemoStateFile::insertChunk(std::string const& reference, std::string const& body)
{
  // Counted even when the chunk is there already: someone has just begun to rely on it, and
  // forgetUnusedChunks must notice that.
  ++keptChunks;
  KeptChunk const chunk = kept(body);
  Database::Statement(db->handle, "INSERT OR IGNORE INTO chunks (reference, body, packed) VALUES (?, ?, ?)")
    .bind(1, reference)
    .bind(2, chunk.stored)
    .bind(3, int64_t(chunk.form))
    .run(db->handle);
}

std::string DemoStateFile::body(std::string const& reference) const
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement rows(db->handle, "SELECT body, packed FROM chunks WHERE reference = ?");
  rows.bind(1, reference);
  if (!rows.row())
    throw std::runtime_error("the state file holds no chunk " + reference);
  return bodyOf(rows.text(0), rows.number(1));
}

// Read this before gathering the references in use, and hand it to forgetUnusedChunks with them.
uint64_t DemoStateFile::chunksKept() const
{
  std::lock_guard<std::mutex> guard(db->lock);
  return keptChunks;
}

// Removes at most the given number of chunks that neither a request nor the caller's set names.
// True asks the caller to come again with a fresh count and set; false says that nothing unused
// was found.
bool DemoStateFile::forgetUnusedChunks(std::set<std::string> const& used, uint64_t kept, size_t most)
{
  std::lock_guard<std::mutex> guard(db->lock);
  // A chunk kept since the count was read may be missing from the set. With a count of 12 handed
  // in and 13 by now, nothing is removed.
  if (kept != keptChunks)
    return true;
  // The names are gathered first and the query is closed before rows are deleted from the table it
  // reads.
  std::vector<std::string> unused;
  {
    Database::Statement rows(db->handle, "SELECT reference FROM chunks WHERE reference NOT IN (SELECT chunk FROM requests)");
    while (unused.size() < most && rows.row())
      if (std::string reference = rows.text(0); !used.count(reference))
        unused.push_back(std::move(reference));
  }
  if (unused.empty())
    return false;
  db->inTransaction("BEGIN IMMEDIATE", [&] {
    for (std::string const& reference : unused)
      Database::Statement(db->handle, "DELETE FROM chunks WHERE reference = ?").bind(1, reference).run(db->handle);
  });
  return true;
}

// True means that free pages remain and another call is worthwhile. Working in portions lets other
// calls have the mutex in between.
bool DemoStateFile::giveRoomBack(int pages)
{
  std::lock_guard<std::mutex> guard(db->lock);
  db->execute(("PRAGMA incremental_vacuum(" + std::to_string(pages) + ")").c_str());
  int64_t freePages = 0;
  int64_t vacuuming = 0;
  {
    Database::Statement count(db->handle, "PRAGMA freelist_count");
    freePages = count.row() ? count.number(0) : 0;
    // In a file made without incremental vacuuming the free pages never shrink this way, so
    // answering true for it would keep the caller calling for ever.
    Database::Statement mode(db->handle, "PRAGMA auto_vacuum");
    vacuuming = mode.row() ? mode.number(0) : 0;
  }
  // Incremental (2): the pages are given back step by step.
  if (freePages > 0 && vacuuming == 2)
    return true;
  // The file's end goes with the log's pages copied back, and the log is emptied.
  db->execute("PRAGMA wal_checkpoint(TRUNCATE)");
  return false;
}

void DemoStateFile::forEachKeyedAnswer(std::function<void(KeyedAnswer const&)> const& take) const
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement rows(db->handle, "SELECT member, key, status, body, part FROM keys");
  while (rows.row())
    take(KeyedAnswer{rows.text(0), rows.text(1), rows.text(2), rows.text(3), rows.text(4)});
}

// The key is unique for each member only, so two members may use the same one. An answer put again
// counts as not yet covered by a snapshot.
void DemoStateFile::putKeyedAnswer(KeyedAnswer const& answer)
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement(db->handle, "INSERT OR REPLACE INTO keys (member, key, status, body, part) VALUES (?, ?, ?, ?, ?)")
    .bind(1, answer.member)
    .bind(2, answer.key)
    .bind(3, answer.status)
    .bind(4, answer.body)
    .bind(5, answer.part)
    .run(db->handle);
}

// A name never put gives nullopt, while one put with an empty text gives that empty text.
std::optional<std::string> DemoStateFile::value(std::string const& name) const
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement rows(db->handle, "SELECT text FROM vals WHERE name = ?");
  rows.bind(1, name);
  if (!rows.row())
    return std::nullopt;
  return rows.text(0);
}

void DemoStateFile::putValue(std::string const& name, std::string const& text)
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement(db->handle, "INSERT OR REPLACE INTO vals (name, text) VALUES (?, ?)")
    .bind(1, name)
    .bind(2, text)
    .run(db->handle);
}

// Dropping a name that is not there is no error.
void DemoStateFile::dropValue(std::string const& name)
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement(db->handle, "DELETE FROM vals WHERE name = ?").bind(1, name).run(db->handle);
}

// The names are stored as blobs and sort byte by byte, so the order of the messages is that of
// their names.
std::vector<std::string> DemoStateFile::waitingMessages() const
{
  std::lock_guard<std::mutex> guard(db->lock);
  Database::Statement rows(db->handle, "SELECT message FROM waiting ORDER BY name");
  std::vector<std::string> messages;
  while (rows.row())
    messages.push_back(rows.text(0));
  return messages;
}

// The changes are applied in the order given, which matters: emptied and then queued leaves one
// message, the reverse leaves none. The last branch removes the named message and those sorted
// before it, so "02" takes "01" and "02" and leaves "03". One transaction means the file holds the
// queue from before all the changes or after them.
void DemoStateFile::changeWaiting(std::vector<PostOfficeServer::QueueChange> const& changes)
{
  if (changes.empty())
    return;
  std::lock_guard<std::mutex> guard(db->lock);
  db->inTransaction("BEGIN IMMEDIATE", [&] {
    for (PostOfficeServer::QueueChange const& change : changes) {
      if (change.kind == PostOfficeServer::QueueChange::kEmptied)
        Database::Statement(db->handle, "DELETE FROM waiting").run(db->handle);
      else if (change.kind == PostOfficeServer::QueueChange::kQueued)
        Database::Statement(db->handle, "INSERT OR REPLACE INTO waiting (name, message) VALUES (?, ?)")
          .bind(1, change.name)
          .bind(2, change.message)
          .run(db->handle);
      else
        Database::Statement(db->handle, "DELETE FROM waiting WHERE name <= ?").bind(1, change.name).run(db->handle);
    }
  });
}
