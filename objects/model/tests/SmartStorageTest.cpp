#include "objects/model/SmartData.h"
#include "objects/model/SmartPath.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "platform/odb/database.h"
#include "platform/odb/tests/OdbServer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Member values by name, as texts: the ones stored, and the form they read back in.
std::vector<std::pair<char const*, char const*>> const kValues = {
    {"U64", "18446744073709551615"}, {"S64", "-9000000000"}, {"U32", "4000000000"},
    {"S32", "-70000"},               {"U16", "65535"},       {"S16", "-300"},
    {"U8", "200"},                   {"S8", "-7"},           {"F", "1.500000"},
    {"D", "-2.250000"},              {"Flag", "1"},          {"U64s_1", "9"},
    {"S64s_0", "-9"},                {"U32s_1", "8"},        {"Scores_0", "11"},
    {"Scores_2", "33"},              {"U16s_0", "7"},        {"S16s_1", "-6"},
    {"U8s_1", "5"},                  {"S8s_0", "-4"},        {"Title", "A title"},
    {"Fs_1", "0.500000"},            {"Ds_1", "3.000000"},   {"Note", "a note"},
    {"Lines_2", "third line"},       {"Status", "3 (Closed)"}, {"State", "70000 (Far)"},
    {"Phase", "2 (Second)"},
};

SmartClassDescriptor const& classOf(SmartObject const& object)
{
  return static_cast<SmartClassDescriptor const&>(*object.cls);
}

void expectValues(xcptref<TestRecord> const& record)
{
  xcptref<TestRecord>::ReadAccess r(record);
  for (auto const& [name, text] : kValues) {
    SmartData value;
    EXPECT_TRUE(classOf(*r).getChildValue(*r, name, value)) << name;
    EXPECT_STREQ(value.getString(), text) << name;
  }
}

// The root of a storage as a TestRecord (a new storage's root becomes one).
xcptref<TestRecord> recordRootOf(database& db)
{
  ref<object> root;
  db.get_root(root);
  if (root->is_abstract_root())
    modify(root)->become(new TestRecord());
  return xcptref<TestRecord>(root.get_handle());
}

std::string noteOf(xcptref<TestRecord> const& record)
{
  SmartData value;
  xcptref<TestRecord>::ReadAccess r(record);
  classOf(*r).getChildValue(*r, "Note", value);
  return value.getString();
}

} // namespace

TEST(SmartStorageTest, RecordsStoreThroughTheServerAndReadBackByName)
{
  OdbServer server;
  std::string const longNote(3000, 'n');
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    xcptref<TestRecord> top = recordRootOf(db);
    xcptref<TestRecord> record(new TestRecord());
    xcptref<TestRecord> other(new TestRecord());

    pessimistic_scheme.begin_transaction();
    {
      xcptref<TestRecord>::WriteAccess w(record);
      for (auto const& [name, text] : kValues)
        EXPECT_TRUE(classOf(*w).setChildValue(w.get(), name, SmartData(text))) << name;
      w->pair[1] = other;
      w->link = top;
      w->list.insert("k", SmartString("listed"));
      w->setName("Stored");
    }
    modify(other)->s32 = 42;
    modify(top)->link = record;
    pessimistic_scheme.end_transaction();
    expectValues(record);

    // A stored string that must grow is replaced under its identity, and stored with it.
    ASSERT_FALSE(record->note.isNull());
    pessimistic_scheme.begin_transaction();
    modify(record)->note.set(longNote.c_str());
    pessimistic_scheme.end_transaction();
    EXPECT_EQ(noteOf(record), longNote);
  }

  database again;
  ASSERT_NE(again.open(server.configPath().c_str()), 0);
  xcptref<TestRecord> top = recordRootOf(again);
  EXPECT_EQ(top->cls, &TestRecord::self_class);
  xcptref<TestRecord> record = top->link;
  ASSERT_FALSE(record.isNull());
  EXPECT_STREQ(record->getType(), "TestRecord");
  EXPECT_EQ(noteOf(record), longNote);
  modify(record)->note.set("a note");
  expectValues(record);
  EXPECT_TRUE(record->link == top);
  EXPECT_TRUE(record->pair[0].isNull());
  xcptref<TestRecord> other = record->pair[1];
  EXPECT_EQ(other->s32, 42);
  EXPECT_EQ(record->list.getCount(), 1u);
  XString name;
  record->getName(name);
  EXPECT_STREQ(name, "Stored");
  SmartPath path;
  SmartObject::GetPath(record, path);
  EXPECT_STREQ(path, "Stored");
}
