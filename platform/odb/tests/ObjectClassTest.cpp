#include "platform/odb/builtin_fields.h"
#include "platform/odb/database.h"
#include "platform/odb/record.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/odb/tests/OdbTestClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two versions of one stored class, "Evolving": the second widens b, drops a and adds c.
class EvolvingOld : public object
{
public:
  int32_t a = 0;
  int32_t b = 0;
  explicit EvolvingOld(class_descriptor& d) : object(d) {}
  EvolvingOld(object_handle* h, class_descriptor& d, size_t n) : object(h, d, n) {}
  static object* loader(object_handle* h, class_descriptor& d, size_t n)
  {
    return new (d, n) EvolvingOld(h, d, n);
  }
  static field_descriptor* fields()
  {
    field_descriptor* list = add_field(nullptr, "a", 4, 1, ODB_OFFSET_OF(EvolvingOld, a),
                                       fld_signed_integer);
    return add_field(list, "b", 4, 1, ODB_OFFSET_OF(EvolvingOld, b), fld_signed_integer);
  }
};

class EvolvingNew : public object
{
public:
  int64_t b = 0;
  double c = 0;
  EvolvingNew(object_handle* h, class_descriptor& d, size_t n) : object(h, d, n) {}
  static object* loader(object_handle* h, class_descriptor& d, size_t n)
  {
    return new (d, n) EvolvingNew(h, d, n);
  }
  static field_descriptor* fields()
  {
    field_descriptor* list = add_field(nullptr, "b", 8, 1, ODB_OFFSET_OF(EvolvingNew, b),
                                       fld_signed_integer);
    return add_field(list, "c", 8, 1, ODB_OFFSET_OF(EvolvingNew, c), fld_real);
  }
};

} // namespace

TEST(ObjectClassTest, RecordsOfAnOlderClassVersionLoadTheirCommonFields)
{
  OdbServer server;
  {
    class_descriptor old("Evolving", sizeof(EvolvingOld), &pessimistic_scheme,
                         &EvolvingOld::loader, EvolvingOld::fields(), &object::self_class, 0);
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    ref<TestItem> holder = addItem(db, "holder", 1);
    beginTransaction();
    ref<EvolvingOld> stored(new EvolvingOld(old));
    modify(stored)->a = 5;
    modify(stored)->b = -7;
    modify(holder)->link = stored;
    endTransaction();
  }
  {
    // A library that is not loaded: the object cannot be made.
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    ref<TestItem> holder = findItem(db, "holder");
    EXPECT_THROW(ref<object> lost = holder->link, odb_error);
  }
  class_descriptor renewed("Evolving", sizeof(EvolvingNew), &pessimistic_scheme,
                           &EvolvingNew::loader, EvolvingNew::fields(), &object::self_class, 0);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  ref<EvolvingNew> loaded(findItem(db, "holder")->link);
  EXPECT_EQ(loaded->cls, &renewed);
  EXPECT_EQ(loaded->b, -7);
  EXPECT_EQ(loaded->c, 0.0);
}

TEST(ObjectClassTest, DescriptorsDescribeTheChainAndRefuseImpossibleFields)
{
  std::vector<stored_field> const& chain = TestItem::self_class.stored_fields();
  ASSERT_EQ(chain.size(), 7u);
  EXPECT_EQ(chain[0].field->name, "number");
  size_t const linkOffset = ODB_OFFSET_OF(TestItem, link);
  EXPECT_EQ(chain[5].field->offset, linkOffset);
  EXPECT_EQ(class_descriptor::find("TestItem"), &TestItem::self_class);
  EXPECT_EQ(class_descriptor::find("NoSuchClass"), nullptr);
  EXPECT_TRUE(object::self_class.is_superclass_of(&TestItem::self_class));
  EXPECT_FALSE(TestItem::self_class.is_superclass_of(&object::self_class));

  record_layout layout;
  std::string error;
  ASSERT_TRUE(layout.parse(TestItem::self_class.signature(), error)) << error;
  EXPECT_EQ(layout.fields()[3].n_items, 16u);
  EXPECT_FALSE(layout.parse(TestItem::self_class.signature().substr(3), error));

  class_descriptor odd("Odd", sizeof(TestItem), &pessimistic_scheme, &TestItem::loader,
                       add_field(nullptr, "wide", 3, 1, 8, fld_signed_integer),
                       &object::self_class, 0);
  EXPECT_THROW(odd.signature(), odb_error);
}
