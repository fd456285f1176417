#include "platform/odb/server/gathered_log.h"

#include <cstddef>
#include <fcntl.h>
#include <new>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

// The default VFS takes writes below 128 KiB only.
constexpr size_t piece_bytes = size_t(64) << 10;
// Written bytes whose way to the disk is started at a time, ahead of the commit's sync.
constexpr sqlite3_int64 writeback_bytes = sqlite3_int64(1) << 20;

struct gathering
{
  gathering(sqlite3_file* real, int writeback) : real(real), writeback(writeback)
  {
    bytes.reserve(piece_bytes);
  }
  ~gathering()
  {
    if (writeback >= 0)
      close(writeback);
  }
  gathering(gathering const&) = delete;
  gathering& operator=(gathering const&) = delete;

  sqlite3_file* const real; // the default VFS's file
  int const writeback;      // the log opened for starting its writes to the disk, or -1
  std::string bytes;        // to be written at `at`
  sqlite3_int64 at = 0;
  sqlite3_int64 written_from = 0; // bytes written up to written_to whose writeback waits
  sqlite3_int64 written_to = 0;
};

// The disk's writes of what was written start now, so that the commit's sync finds most of
// them done: SQLite builds a large record's pages meanwhile.
void note_written(gathering& state, sqlite3_int64 from, sqlite3_int64 to)
{
  if (state.writeback < 0)
    return;
  if (from != state.written_to)
    state.written_from = from;
  state.written_to = to;
  if (state.written_to - state.written_from < writeback_bytes)
    return;
  sync_file_range(state.writeback, state.written_from, state.written_to - state.written_from,
                  SYNC_FILE_RANGE_WRITE);
  state.written_from = state.written_to;
}

// What SQLite allocates for a file of this VFS: the file it sees, then the room of the default
// VFS's file. A file other than a log is the default VFS's own and leaves `state` unset.
struct log_file
{
  sqlite3_file base;
  gathering* state;
};

sqlite3_vfs* parent = nullptr;
sqlite3_vfs vfs;
sqlite3_io_methods methods;

gathering& state_of(sqlite3_file* file)
{
  return *reinterpret_cast<log_file*>(file)->state;
}

int write_gathered(gathering& state)
{
  if (state.bytes.empty())
    return SQLITE_OK;
  int const status = state.real->pMethods->xWrite(state.real, state.bytes.data(),
                                                  static_cast<int>(state.bytes.size()), state.at);
  if (status == SQLITE_OK)
    note_written(state, state.at, state.at + static_cast<sqlite3_int64>(state.bytes.size()));
  state.bytes.clear();
  return status;
}

// A call of the default VFS's file, made as it is or once the gathered bytes are written.
template <auto method, typename... Args>
int passed_on(sqlite3_file* file, Args... args)
{
  sqlite3_file* const real = state_of(file).real;
  return (real->pMethods->*method)(real, args...);
}

template <auto method, typename... Args>
int after_writing(sqlite3_file* file, Args... args)
{
  int const status = write_gathered(state_of(file));
  return status != SQLITE_OK ? status : passed_on<method>(file, args...);
}

int close_log(sqlite3_file* file)
{
  gathering* const state = &state_of(file);
  int const written = write_gathered(*state);
  int const closed = state->real->pMethods->xClose(state->real);
  delete state;
  reinterpret_cast<log_file*>(file)->state = nullptr;
  return written != SQLITE_OK ? written : closed;
}

// A write that continues the gathered bytes joins them; any other writes them first.
int write_log(sqlite3_file* file, void const* from, int amount, sqlite3_int64 offset)
{
  gathering& state = state_of(file);
  size_t const size = static_cast<size_t>(amount);
  if (!state.bytes.empty() &&
      offset == state.at + static_cast<sqlite3_int64>(state.bytes.size()) &&
      state.bytes.size() + size <= piece_bytes) {
    state.bytes.append(static_cast<char const*>(from), size);
    return SQLITE_OK;
  }
  int const status = write_gathered(state);
  if (status != SQLITE_OK)
    return status;
  if (size >= piece_bytes) {
    int const written = state.real->pMethods->xWrite(state.real, from, amount, offset);
    if (written == SQLITE_OK)
      note_written(state, offset, offset + amount);
    return written;
  }
  state.at = offset;
  state.bytes.assign(static_cast<char const*>(from), size);
  return SQLITE_OK;
}

int open_file(sqlite3_vfs*, char const* name, sqlite3_file* file, int flags, int* out_flags)
{
  if (!(flags & SQLITE_OPEN_WAL))
    return parent->xOpen(parent, name, file, flags, out_flags);
  auto* const log = reinterpret_cast<log_file*>(file);
  log->base.pMethods = nullptr;
  log->state = nullptr;
  auto* const real =
    reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(log_file));
  real->pMethods = nullptr;
  int const status = parent->xOpen(parent, name, real, flags, out_flags);
  if (status != SQLITE_OK) {
    if (real->pMethods)
      real->pMethods->xClose(real);
    return status;
  }
  int const writeback = open(name, O_RDONLY | O_CLOEXEC);
  log->state = new (std::nothrow) gathering(real, writeback);
  if (!log->state) {
    if (writeback >= 0)
      close(writeback);
    real->pMethods->xClose(real);
    return SQLITE_NOMEM;
  }
  log->base.pMethods = &methods;
  return SQLITE_OK;
}

bool register_vfs()
{
  parent = sqlite3_vfs_find(nullptr);
  if (!parent)
    return false;
  vfs = *parent;
  vfs.zName = "marlobase-gathered-log";
  vfs.szOsFile = static_cast<int>(sizeof(log_file)) + parent->szOsFile;
  vfs.pNext = nullptr;
  vfs.xOpen = &open_file;
  // A log is never mapped into memory nor asked for shared memory (its database is), so the
  // methods stop at the first version.
  methods = sqlite3_io_methods{};
  methods.iVersion = 1;
  using io = sqlite3_io_methods;
  methods.xClose = &close_log;
  methods.xRead = &after_writing<&io::xRead, void*, int, sqlite3_int64>;
  methods.xWrite = &write_log;
  methods.xTruncate = &after_writing<&io::xTruncate, sqlite3_int64>;
  methods.xSync = &after_writing<&io::xSync, int>;
  methods.xFileSize = &after_writing<&io::xFileSize, sqlite3_int64*>;
  methods.xLock = &passed_on<&io::xLock, int>;
  methods.xUnlock = &passed_on<&io::xUnlock, int>;
  methods.xCheckReservedLock = &passed_on<&io::xCheckReservedLock, int*>;
  methods.xFileControl = &after_writing<&io::xFileControl, int, void*>;
  methods.xSectorSize = &passed_on<&io::xSectorSize>;
  methods.xDeviceCharacteristics = &passed_on<&io::xDeviceCharacteristics>;
  return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
}

} // namespace

char const* gathered_log::vfs_name()
{
  static bool const registered = register_vfs();
  return registered ? vfs.zName : nullptr;
}
