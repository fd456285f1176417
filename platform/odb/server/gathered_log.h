#pragma once
// A SQLite VFS over the default one that gathers the writes of a connection's log (its -wal
// file) in memory and hands them on in pieces of 64 KiB. SQLite writes its log a frame at a
// time, a page and its 24-byte header in two writes each, so a large record took thousands of
// small writes, and the sync at its commit met the scattered pages they left. The disk's
// writes of each written megabyte are started at once (sync_file_range), so that the commit's
// sync waits only for the last of them.
//
// The gathered bytes are written before every other access to the log (a read, its size, a
// truncation, a sync, a file control, its end), so SQLite reads back what it wrote. Only a
// connection that syncs its log at every commit may use it: SQLite syncs the commit's frames
// before it publishes them in the log's index, so no other connection finds a frame that is
// still in memory.
namespace gathered_log
{
// The VFS's name for sqlite3_open_v2, registered at the first call; null (the default VFS)
// when it cannot be registered.
char const* vfs_name();
} // namespace gathered_log
