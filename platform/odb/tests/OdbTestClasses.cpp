#include "platform/odb/tests/OdbTestClasses.h"

#include "platform/odb/builtin_fields.h"
#include "platform/odb/tests/OdbServer.h"

#include <gtest/gtest.h>

std::atomic<int> TestItem::destroyed{0};

field_descriptor* TestItem::describe_fields()
{
  size_t const reference = sizeof(object_handle*);
  field_descriptor* list = nullptr;
  list = add_field(list, "number", 4, 1, ODB_OFFSET_OF(TestItem, number), fld_signed_integer);
  list = add_field(list, "big", 8, 1, ODB_OFFSET_OF(TestItem, big), fld_unsigned_integer);
  list = add_field(list, "ratio", 8, 1, ODB_OFFSET_OF(TestItem, ratio), fld_real);
  list = add_field(list, "name", 1, 16, ODB_OFFSET_OF(TestItem, name), fld_signed_integer);
  list = add_field(list, "small", 2, 3, ODB_OFFSET_OF(TestItem, small), fld_signed_integer);
  list = add_field(list, "link", reference, 1, ODB_OFFSET_OF(TestItem, link), fld_reference);
  list = add_field(list, "text", reference, 1, ODB_OFFSET_OF(TestItem, text), fld_reference);
  return list;
}

object* TestItem::loader(object_handle* handle, class_descriptor& descriptor, size_t n)
{
  return new (descriptor, n) TestItem(handle, descriptor, n);
}

class_descriptor TestItem::self_class("TestItem", sizeof(TestItem), &pessimistic_scheme,
                                      &TestItem::loader, TestItem::describe_fields(),
                                      &object::self_class, 0);

field_descriptor* TestRoot::describe_fields()
{
  field_descriptor* list = nullptr;
  list = add_field(list, "children", sizeof(object_handle*), 1,
                   ODB_OFFSET_OF(TestRoot, children), fld_reference);
  list = add_field(list, "generation", 4, 1, ODB_OFFSET_OF(TestRoot, generation),
                   fld_unsigned_integer);
  return list;
}

object* TestRoot::loader(object_handle* handle, class_descriptor& descriptor, size_t n)
{
  return new (descriptor, n) TestRoot(handle, descriptor, n);
}

class_descriptor TestRoot::self_class("TestRoot", sizeof(TestRoot), &pessimistic_scheme,
                                      &TestRoot::loader, TestRoot::describe_fields(),
                                      &object::self_class, 0);

ref<TestRoot> testRoot(database& db)
{
  ref<object> root;
  db.get_root(root);
  if (root->is_abstract_root()) {
    TestRoot* fresh = new TestRoot();
    fresh->children = B_tree::create(nullptr, 2);
    modify(root)->become(fresh);
  }
  return root;
}

ref<TestItem> addItem(database& db, char const* name, int32_t number)
{
  ref<TestRoot> root = testRoot(db);
  ref<TestItem> item(new TestItem());
  modify(item)->number = number;
  std::snprintf(modify(item)->name, sizeof(TestItem::name), "%s", name);
  beginTransaction();
  modify(root)->generation++;
  modify(root->children)->insert(name, item);
  endTransaction();
  return item;
}

ref<TestItem> findItem(database& db, char const* name)
{
  ref<TestRoot> root = testRoot(db);
  ref<set_member> member = root->children->find(name);
  return member ? ref<TestItem>(member->obj) : ref<TestItem>();
}

bool exists(database& db, uint32_t index)
{
  ref<object> found;
  db.get_object(found, index, 0);
  return bool(found);
}

int storedNumber(OdbServer const& server, char const* name)
{
  database check;
  EXPECT_NE(check.open(server.configPath().c_str()), 0);
  return findItem(check, name)->number;
}

void beginTransaction()
{
  pessimistic_scheme.begin_transaction();
}

void endTransaction()
{
  pessimistic_scheme.end_transaction();
}
