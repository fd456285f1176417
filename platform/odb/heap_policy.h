#pragma once
// The heap policy of a process that works with the object database.

// Objects come and go by the hundred thousand (a cache trimmed, a branch let go, a commit's
// buffers), and memory handed back to the system each time returns as fresh pages, each a
// fault on first touch: freed memory is kept for the next objects instead, and buffers up to
// the largest frame come from the heap rather than from a mapping of their own. Takes effect
// once per process; later calls do nothing.
void keep_freed_memory();
