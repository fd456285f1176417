#pragma once
// Persistent classes for the object-database tests, and small helpers around them.
#include "platform/odb/btree.h"
#include "platform/odb/database.h"
#include "platform/odb/persistent_string.h"

#include <atomic>
#include <cstdint>

// An object with a field of every kind: integers of several widths, a real, a text array, a
// small integer array and references.
class OdbServer;

class TestItem : public object
{
public:
  static class_descriptor self_class;
  static std::atomic<int> destroyed;

  int32_t number = 0;
  uint64_t big = 0;
  double ratio = 0;
  char name[16] = {};
  int16_t small[3] = {};
  ref<object> link;
  ref<String> text;

  TestItem() : object(self_class) {}
  TestItem(object_handle* handle, class_descriptor& descriptor, size_t n)
    : object(handle, descriptor, n)
  {
  }
  ~TestItem() override { ++destroyed; }

  static object* loader(object_handle* handle, class_descriptor& descriptor, size_t n);
  static field_descriptor* describe_fields();
};

// The root of the test databases: its children in a B-tree keyed by name.
class TestRoot : public object
{
public:
  static class_descriptor self_class;

  ref<B_tree> children;
  uint32_t generation = 0;

  TestRoot() : object(self_class) {}
  TestRoot(object_handle* handle, class_descriptor& descriptor, size_t n)
    : object(handle, descriptor, n)
  {
  }

  static object* loader(object_handle* handle, class_descriptor& descriptor, size_t n);
  static field_descriptor* describe_fields();
};

// The database's root as a TestRoot: an abstract root becomes a new TestRoot (committed).
ref<TestRoot> testRoot(database& db);

// A new item with number and name, linked under the root's children by name (in the caller's
// transaction, or in one of its own).
ref<TestItem> addItem(database& db, char const* name, int32_t number);

// The first child of the root with that name, or null.
ref<TestItem> findItem(database& db, char const* name);
// Whether the object of that index is stored, as the session finds it.
bool exists(database& db, uint32_t index);
// The number of that item as a new session of the server reads it.
int storedNumber(OdbServer const& server, char const* name);

// Brackets a transaction of the calling task.
void beginTransaction();
void endTransaction();
