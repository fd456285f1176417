#pragma once
// The images of stored objects that a database keeps resident, oldest first. When they take more
// bytes than the limit (with what each costs beside its image: its handle and its entry in its
// storage's index), the oldest images that no transaction holds a lock on and that were not used
// since they last came to the front are dropped (a used one gets a second chance: it moves to
// the front instead); their handles live on and load them again when needed. A use only marks
// the handle: moving it in the list at every access would write the lines of two other handles.
// Every operation is called with the object monitor held.
#include <cstddef>
#include <cstdint>
#include <vector>

class obj_storage;
class object_handle;

class object_cache
{
public:
  // What a resident image costs beside its own bytes.
  static size_t const bookkeeping_per_object;
  // An eighth of the machine's memory, within 64 MiB and 1 GiB: a desktop keeps a folder of
  // 100,000 messages with their values resident (some 300 MB) and most of its memory for the rest.
  static size_t default_limit();

  object_cache() = default;
  object_cache(object_cache const&) = delete;
  object_cache& operator=(object_cache const&) = delete;

  // A stored object's image has become resident.
  void insert(object_handle* handle);
  // It was used: it is kept when the cache next needs room.
  void touch(object_handle* handle);
  // Its image is going away (or moves to another handle).
  void remove(object_handle* handle);
  // Its image changed size (become).
  void resized(object_handle* handle, size_t old_size);

  // The image holds changes that a commit failed to store: it is dropped by
  // `release_discarded`, once the failed transaction has given up its locks.
  void discard_after_failure(object_handle* handle);
  void release_discarded();

  // Drops images until the resident bytes are within the limit.
  void trim();
  // Drops every image that no transaction holds.
  void drop_all();
  // Gives back a count on the image of a stored object that a commit wrote. When it was the
  // last one and no transaction holds the object, the commit unlinked it: the image goes at once
  // rather than at a trim, and so do those of the stored objects that only it held, and so on.
  void release_written(object_handle* handle);
  // Drops the images of that storage's objects that nothing refers to but such images, in
  // chains or in cycles: the program can no longer reach them.
  void drop_unreferenced(obj_storage const* storage);
  // Drops the image of a stored object that no transaction holds, however much is held by
  // others, and so those of the stored objects that only it held, and so on; its handle lives on
  // and loads it again when needed. For work filed to wait on disk: the process takes it up
  // much later, if at all.
  void drop_with_dependents(object_handle* handle);

  // How many images have left the caches of the process so far: objects that a walk found
  // resident stay so while the count stands (a write may still link them to others that are not).
  static uint64_t departures() { return departed; }

  void set_limit(size_t bytes);
  size_t get_limit() const { return limit; }
  size_t resident_bytes() const { return bytes; }
  size_t resident_objects() const { return count; }

private:
  bool drop(object_handle* handle);
  // Drops the image after counting the resident stored objects that it refers to, which join
  // going to be looked at.
  void drop_counting_referenced(object_handle* handle, std::vector<object_handle*>& going);
  // Gives back the count that each handle in going holds, dropping the images that nothing
  // reaches any more, and so on with what they held.
  void release_walk(std::vector<object_handle*>& going);
  // Resident in this cache and locked by no transaction.
  bool unlocked_here(object_handle const* handle) const;
  bool unreachable(object_handle* handle) const;
  // Moves it to the most recent end, its use forgotten.
  void requeue(object_handle* handle);

  object_handle* newest = nullptr;
  object_handle* oldest = nullptr;
  std::vector<object_handle*> discarded;
  size_t bytes = 0;
  size_t count = 0;
  size_t limit = default_limit();
  static inline uint64_t departed = 0;
};
