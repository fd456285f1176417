/*
 * Checks how persistent classes describe themselves and how their members are reached by name. The
 * tests start from the class descriptors of TestRecord, TestSubRecord, TestHidden and SmartObject,
 * comparing names, bases, factories and field lists with what is expected. They then read and
 * write members of a live record through getChildValue and setChildValue, with a SmartData
 * carrying each value and its type. The small helpers at the top walk a descriptor's fields and
 * wrap the two by-name calls. StrayDeclaration exists for the last test, which checks that a
 * declaration pointing outside its object is refused.
 */
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartFieldDescriptor.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "platform/odb/builtin_fields.h"
#include "platform/odb/persistent_string.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {


// Collects the fields that one class declares itself, in list order; fields of base classes are
// not followed. The downcast is unchecked, so this may be called only for classes whose field
// descriptors really are SmartFieldDescriptor objects.
std::vector<SmartFieldDescriptor const*> fieldsOf(class_descriptor const& cls)
{
  std::vector<SmartFieldDescriptor const*> fields;
  // A class without fields has a null pointer here and gives an empty vector. Otherwise the list
  // is a ring: the last field leads back to the first, so the loop must test after stepping. A
  // test before the first step would end it at once.
  if (field_descriptor const* f = cls.fields) {
    do {
      fields.push_back(static_cast<SmartFieldDescriptor const*>(f));
      f = f->next;
    } while (f != cls.fields);
  }
  return fields;
}

// Reads a member by name as text. The type of the datum passed in steers the result: the default
// None lets the field choose, so an enumeration comes back as number and label, while a Uint32
// datum makes the same field read as a bare number. The text is copied into a std::string because
// the datum that holds it ends with the call.
std::string text(SmartObject const& object, char const* name, SmartData data = SmartData())
{
  EXPECT_TRUE(object.cls->name == "TestRecord" || object.cls->name == "TestSubRecord");
  auto const& cls = static_cast<SmartClassDescriptor const&>(*object.cls);
  EXPECT_TRUE(cls.getChildValue(object, name, data)) << name;
  return data.getString();
}

// Sets a member by name and reports an unknown name as a test failure. Exceptions pass through
// untouched, which the tests for refused values depend on when they wrap this call in
// EXPECT_THROW.
void set(SmartObject* object, char const* name, SmartData const& data)
{
  auto const& cls = static_cast<SmartClassDescriptor const&>(*object->cls);
  EXPECT_TRUE(cls.setChildValue(object, name, data)) << name;
}

// A class whose declaration names something that is not its member.
class StrayDeclaration : public SmartObject
{
  SMART_CLASS(StrayDeclaration, SmartObject)

public:
  int32_t own = 0;
};

// Lives at namespace scope, so its address can never fall within a StrayDeclaration object.
int32_t strayNumber = 0;

// Not registered (its declaration would stop the program at load); a descriptor without fields.
SmartClassDescriptor StrayDeclaration::self_class("StrayDeclaration", sizeof(StrayDeclaration),
                                                  &pessimistic_scheme, &StrayDeclaration::Loader,
                                                  nullptr, &SmartObject::self_class, 0, false, 2);

// The first write names a real member and is accepted; the second passes the address of a global.
// Because of the &&, the result is false as soon as one declaration is refused, and nothing after
// it is declared.
bool StrayDeclaration::write(char const*, GOODSinOut& out)
{
  return out.write("Own", own) && out.write("Stray", strayNumber);
}

} // namespace

// Registration has already happened when the tests run, so this test only looks at its results:
// the descriptor, its place in the chain of bases, the lookup by name, the prototype list and the
// factory.
TEST(SmartClassTest, RegistrationMakesDescriptorFactoryAndPrototype)
{
  EXPECT_STREQ(TestRecord::GetType(), "TestRecord");
  EXPECT_EQ(TestRecord::self_class.name, "TestRecord");
  EXPECT_EQ(TestRecord::self_class.size, sizeof(TestRecord));
  EXPECT_EQ(TestRecord::self_class.mop, &pessimistic_scheme);
  EXPECT_EQ(TestRecord::self_class.base, &SmartObject::self_class);
  EXPECT_EQ(TestSubRecord::self_class.base, &TestRecord::self_class);
  EXPECT_EQ(SmartObject::self_class.base, &object::self_class);
  EXPECT_EQ(class_descriptor::find("TestRecord"), &TestRecord::self_class);
  // Registration also leaves a second descriptor under the name with "_t" added. It carries no
  // fields, and the prototype objects found below report it as their class.
  ASSERT_NE(class_descriptor::find("TestRecord_t"), nullptr);
  EXPECT_EQ(class_descriptor::find("TestRecord_t")->fields, nullptr);
  EXPECT_TRUE(SmartObject::self_class.isOrvickBaseClass());
  EXPECT_FALSE(TestRecord::self_class.isOrvickBaseClass());
  EXPECT_EQ(TestRecord::self_class.getPageN(), 2);

  // The prototypes are kept, newest first, each an instance of its class.
  bool sawRecord = false;
  for (SmartClassPrototype* p = SmartClassPrototype::GetHead(); p; p = p->getNext())
    sawRecord = sawRecord || p->getObject()->cls->name == "TestRecord_t";
  EXPECT_TRUE(sawRecord);

  xcptref<SmartObject> made = SmartObject::CreateOfType("TestSubRecord");
  ASSERT_FALSE(made.isNull());
  EXPECT_STREQ(made->getType(), "TestSubRecord");
  EXPECT_EQ(made->cls, &TestSubRecord::self_class);
  // Factory names are matched with case. An unknown name, a class without a factory and a null
  // name all give a null reference instead of an exception.
  EXPECT_TRUE(SmartObject::CreateOfType("testsubrecord").isNull());
  EXPECT_TRUE(SmartObject::CreateOfType("TestHidden").isNull()); // no factory
  EXPECT_TRUE(SmartObject::CreateOfType(nullptr).isNull());
  EXPECT_STREQ(SmartObject::CreateOfType("SmartObject")->getType(), "SmartObject");

  // The static type here is SmartObject, yet the new instance must have the dynamic type of the
  // object it was asked from.
  xcptref<SmartObject> fresh(made->newInstance());
  EXPECT_STREQ(fresh->getType(), "TestSubRecord");

  // SmartObject first, then from the most recently registered class back to the first.
  XStringList classes;
  SmartObject::GetClassList(classes);
  EXPECT_STREQ(classes.getAtIndex(0), "SmartObject");
  int const record = classes.getIndex("TestRecord");
  int const sub = classes.getIndex("TestSubRecord");
  ASSERT_GE(record, 0);
  // TestSubRecord derives from TestRecord and is registered after it, so in a list that runs from
  // newest to oldest it has the smaller index.
  EXPECT_LT(sub, record);
  EXPECT_EQ(classes.getIndex("TestHidden"), -1);
}

// isOfType compares the object's own class name, while isDerivedFrom also accepts the names of its
// bases. A TestSubRecord is therefore not "of type" TestRecord although it is derived from it.
TEST(SmartClassTest, TypesMatchExactlyAndDerivationWalksTheBases)
{
  xcptref<TestSubRecord> sub(new TestSubRecord());
  EXPECT_TRUE(sub->isOfType("TestSubRecord"));
  EXPECT_FALSE(sub->isOfType("TestRecord"));
  EXPECT_FALSE(sub->isOfType("testsubrecord"));
  EXPECT_FALSE(sub->isOfType(nullptr));
  EXPECT_TRUE(sub->isDerivedFrom("TestSubRecord"));
  EXPECT_TRUE(sub->isDerivedFrom("TestRecord"));
  EXPECT_TRUE(sub->isDerivedFrom("SmartObject"));
  // The descriptor of SmartObject does have object as its base, but the walk ends at SmartObject
  // and does not report that last step.
  EXPECT_FALSE(sub->isDerivedFrom("object"));
  EXPECT_TRUE(sub->isSmartObject());
  xcptref<SmartObject> plain(new SmartObject());
  EXPECT_TRUE(plain->isDerivedFrom("SmartObject"));
  EXPECT_FALSE(plain->isDerivedFrom("TestRecord"));
  EXPECT_EQ(plain->getPageN(), 2);
}

// The order of this table is part of what is tested: row i must describe field i. The checks after
// the loop also use fixed positions, for example 19 for Title and 29 for Status, so a field added
// to TestRecord in the middle shifts them.
TEST(SmartClassTest, FieldsAreMeasuredByTheCompilerInDeclarationOrder)
{
  struct Expected
  {
    char const* name;
    // Size of one item, not of the whole member: Scores is three items of 4 bytes, and Title
    // sixteen items of 1 byte.
    size_t size;
    size_t items;
    size_t offset;
    field_type type;
  };
  // Each reference item is expected to take one pointer, whatever the pointer width of the build.
  // The row for List places its reference one pointer past the start of the member, unlike the
  // other rows, whose offsets are those of the members themselves.
  size_t const reference = sizeof(void*);
  Expected const expected[] = {
      {"U64", 8, 1, ODB_OFFSET_OF(TestRecord, u64), fld_unsigned_integer},
      {"S64", 8, 1, ODB_OFFSET_OF(TestRecord, s64), fld_signed_integer},
      {"U32", 4, 1, ODB_OFFSET_OF(TestRecord, u32), fld_unsigned_integer},
      {"S32", 4, 1, ODB_OFFSET_OF(TestRecord, s32), fld_signed_integer},
      {"U16", 2, 1, ODB_OFFSET_OF(TestRecord, u16), fld_unsigned_integer},
      {"S16", 2, 1, ODB_OFFSET_OF(TestRecord, s16), fld_signed_integer},
      {"U8", 1, 1, ODB_OFFSET_OF(TestRecord, u8), fld_unsigned_integer},
      {"S8", 1, 1, ODB_OFFSET_OF(TestRecord, s8), fld_signed_integer},
      {"F", 4, 1, ODB_OFFSET_OF(TestRecord, f), fld_real},
      {"D", 8, 1, ODB_OFFSET_OF(TestRecord, d), fld_real},
      {"Flag", 1, 1, ODB_OFFSET_OF(TestRecord, flag), fld_unsigned_integer},
      {"U64s", 8, 2, ODB_OFFSET_OF(TestRecord, u64s), fld_unsigned_integer},
      {"S64s", 8, 2, ODB_OFFSET_OF(TestRecord, s64s), fld_signed_integer},
      {"U32s", 4, 2, ODB_OFFSET_OF(TestRecord, u32s), fld_unsigned_integer},
      {"Scores", 4, 3, ODB_OFFSET_OF(TestRecord, scores), fld_signed_integer},
      {"U16s", 2, 2, ODB_OFFSET_OF(TestRecord, u16s), fld_unsigned_integer},
      {"S16s", 2, 2, ODB_OFFSET_OF(TestRecord, s16s), fld_signed_integer},
      {"U8s", 1, 2, ODB_OFFSET_OF(TestRecord, u8s), fld_unsigned_integer},
      {"S8s", 1, 2, ODB_OFFSET_OF(TestRecord, s8s), fld_signed_integer},
      {"Title", 1, 16, ODB_OFFSET_OF(TestRecord, title), fld_signed_integer},
      {"Fs", 4, 2, ODB_OFFSET_OF(TestRecord, fs), fld_real},
      {"Ds", 8, 2, ODB_OFFSET_OF(TestRecord, ds), fld_real},
      {"Note", reference, 1, ODB_OFFSET_OF(TestRecord, note), fld_reference},
      {"Lines", reference, 3, ODB_OFFSET_OF(TestRecord, lines), fld_reference},
      {"Link", reference, 1, ODB_OFFSET_OF(TestRecord, link), fld_reference},
      {"Pair", reference, 2, ODB_OFFSET_OF(TestRecord, pair), fld_reference},
      {"List", reference, 1, ODB_OFFSET_OF(TestRecord, list) + sizeof(void*), fld_reference},
      {"State", 4, 1, ODB_OFFSET_OF(TestRecord, state), fld_unsigned_integer},
      {"Phase", 2, 1, ODB_OFFSET_OF(TestRecord, phase), fld_unsigned_integer},
      {"Status", 1, 1, ODB_OFFSET_OF(TestRecord, status), fld_unsigned_integer},
  };
  std::vector<SmartFieldDescriptor const*> const fields = fieldsOf(TestRecord::self_class);
  // Must be an ASSERT: the loop and the fixed positions below would read past the end of a shorter
  // vector.
  ASSERT_EQ(fields.size(), std::size(expected));
  for (size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(fields[i]->name, expected[i].name);
    EXPECT_EQ(fields[i]->size, expected[i].size);
    EXPECT_EQ(fields[i]->n_items, expected[i].items);
    EXPECT_EQ(fields[i]->offset, expected[i].offset);
    EXPECT_EQ(fields[i]->getType(), expected[i].type);
  }
  // Title and S8s both consist of 1-byte signed items, so size and type cannot tell a text from an
  // array of small numbers. This flag does.
  EXPECT_TRUE(fields[19]->isNullTerminated());
  EXPECT_FALSE(fields[18]->isNullTerminated());
  EXPECT_TRUE(fields[22]->isForClass(&String::self_class));
  EXPECT_TRUE(fields[23]->isForClass("String"));
  // Link is a reference as well, but to another class. Asking with a null name is allowed and
  // answers false.
  EXPECT_FALSE(fields[24]->isForClass("String"));
  EXPECT_FALSE(fields[24]->isForClass(static_cast<char const*>(nullptr)));
  // Status is stored as a 1-byte unsigned number just like Flag; the descriptor's dynamic type is
  // what marks it as an enumeration.
  EXPECT_NE(dynamic_cast<SmartEnumFieldDescriptor const*>(fields[29]), nullptr);
  EXPECT_EQ(dynamic_cast<SmartEnumFieldDescriptor const*>(fields[10]), nullptr);

  // Each class lists only its own fields; SmartObject its two.
  std::vector<SmartFieldDescriptor const*> const sub = fieldsOf(TestSubRecord::self_class);
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_EQ(sub[0]->name, "Extra");
  size_t const extraOffset = ODB_OFFSET_OF(TestSubRecord, extra);
  EXPECT_EQ(sub[0]->offset, extraOffset);
  std::vector<SmartFieldDescriptor const*> const base = fieldsOf(SmartObject::self_class);
  ASSERT_EQ(base.size(), 2u);
  EXPECT_EQ(base[0]->name, "Children");
  EXPECT_EQ(base[1]->name, "ParentLink");
  EXPECT_EQ(base[1]->getType(), fld_reference);
  EXPECT_EQ(TestHidden::self_class.fields, nullptr);
}

TEST(SmartClassTest, FieldWalksStopAtLibraryBaseClasses)
{
  std::vector<std::string> seen;
  // The callback gets its state through the untyped pointer. Casting away const is valid because
  // the vector behind it is not const. Returning false at U8 ends the walk.
  auto note = [](SmartFieldDescriptor const& field, void const* into) {
    static_cast<std::vector<std::string>*>(const_cast<void*>(into))->push_back(field.name);
    return field.name != "U8";
  };
  // The field that stops the walk is counted too. Extra comes first from the derived class, then
  // U64, S64, U32, S32, U16, S16 and U8 from TestRecord: 1 + 7 = 8.
  EXPECT_EQ(TestSubRecord::self_class.iterateFields(note, &seen, true), 8u);
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[0], "Extra");
  EXPECT_EQ(seen[7], "U8");

  auto all = [](SmartFieldDescriptor const&, void const*) { return true; };
  // With bases included the walk sees 1 field of TestSubRecord and 30 of TestRecord. The two
  // fields of SmartObject are left out, and starting at SmartObject itself gives 0 for the same
  // reason.
  EXPECT_EQ(TestSubRecord::self_class.iterateFields(all, nullptr, true), 31u);
  EXPECT_EQ(TestSubRecord::self_class.iterateFields(all, nullptr, false), 1u);
  EXPECT_EQ(SmartObject::self_class.iterateFields(all, nullptr, true), 0u);

  // Items: 11 singles, 2+2+2+3+2+2+2+2+2+2 array items and one text, 1+3+1+2+1 references,
  // 3 enums.
  EXPECT_EQ(TestRecord::self_class.getNumDataMembers(), 11u + 22u + 8u + 3u);
  // The 44 items of TestRecord plus the single Extra; inherited members are part of the number.
  EXPECT_EQ(TestSubRecord::self_class.getNumDataMembers(), 45u);
  EXPECT_EQ(SmartObject::self_class.getNumDataMembers(), 0u);

  EXPECT_NE(TestSubRecord::self_class.findField("Extra"), nullptr);
  EXPECT_NE(TestSubRecord::self_class.findField("Scores"), nullptr);
  // Children is declared by SmartObject, where the walk does not go, so it cannot be found by name
  // from a derived class.
  EXPECT_EQ(TestSubRecord::self_class.findField("Children"), nullptr);
  EXPECT_EQ(TestSubRecord::self_class.findField("scores"), nullptr);
  // An element name finds the array when its index is below the number of items.
  EXPECT_EQ(TestRecord::self_class.findField("Scores_2"), TestRecord::self_class.findField("Scores"));
  // U16s has two items, so 0 and 1 are its valid indexes and 2 is the first one refused. A
  // malformed index gives null here, whereas getChildValue throws for it.
  EXPECT_EQ(TestRecord::self_class.findField("U16s_2"), nullptr);
  EXPECT_EQ(TestRecord::self_class.findField("Scores_-1"), nullptr);
  EXPECT_EQ(TestRecord::self_class.findField("Scores_x"), nullptr);
  EXPECT_EQ(TestRecord::self_class.findField(nullptr), nullptr);
}

TEST(SmartClassTest, MembersAreReadAndSetByName)
{
  xcptref<TestRecord> record(new TestRecord());
  // The writable pointer comes from this access object, which stays in scope until the test ends,
  // as long as the pointer is used.
  xcptref<TestRecord>::WriteAccess access(record);
  TestRecord* r = access.get();

  // Every number kind through a text, read back as the field's own type.
  struct Case
  {
    // Member name, with an item index after an underscore for arrays; then the text set, the text
    // expected back and the type the datum must have after reading.
    char const* name;
    char const* in;
    char const* out;
    SmartData::Type type;
  };
  // Some rows do not return what was put in. Flag turns 5 into 1 because a bool holds no other
  // true value. Reals come back with six decimals. Enumerations use the number at the start of the
  // text, ignore what follows and are read as that number with its label, so "2 anything after"
  // becomes "2 (Second)".
  Case const cases[] = {
      {"U64", "18446744073709551615", "18446744073709551615", SmartData::Uint64},
      {"S64", "-9000000000", "-9000000000", SmartData::Sint64},
      {"U32", "4000000000", "4000000000", SmartData::Uint32},
      {"S32", "-70000", "-70000", SmartData::Sint32},
      {"U16", "65535", "65535", SmartData::Uint16},
      {"S16", "-300", "-300", SmartData::Sint16},
      {"U8", "255", "255", SmartData::Uint8},
      {"S8", "-7", "-7", SmartData::Sint8},
      {"F", "1.5", "1.500000", SmartData::Float},
      {"D", "-2.25", "-2.250000", SmartData::Double},
      {"Flag", "5", "1", SmartData::Uint8},
      {"U64s_1", "9", "9", SmartData::Uint64},
      {"S64s_0", "-9", "-9", SmartData::Sint64},
      {"U32s_1", "8", "8", SmartData::Uint32},
      {"Scores_2", "33", "33", SmartData::Sint32},
      {"U16s_0", "7", "7", SmartData::Uint16},
      {"S16s_1", "-6", "-6", SmartData::Sint16},
      {"U8s_1", "5", "5", SmartData::Uint8},
      {"S8s_0", "-4", "-4", SmartData::Sint8},
      {"Title", "A title", "A title", SmartData::String},
      {"Fs_1", "0.5", "0.500000", SmartData::Float},
      {"Ds_0", "3", "3.000000", SmartData::Double},
      {"Note", "a note", "a note", SmartData::String},
      {"Lines_1", "second line", "second line", SmartData::String},
      {"Status", "3 (Closed)", "3 (Closed)", SmartData::String},
      {"State", "70000", "70000 (Far)", SmartData::String},
      {"Phase", "2 anything after", "2 (Second)", SmartData::String},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    set(r, c.name, SmartData(c.in));
    // A fresh datum has type None, so the type found after reading was chosen by the field and not
    // by an earlier row.
    SmartData value;
    ASSERT_TRUE(TestRecord::self_class.getChildValue(*r, c.name, value));
    EXPECT_EQ(value.getType(), c.type);
    EXPECT_STREQ(value.getString(), c.out);
  }
  // Looks at the members directly, since a set and a get that were wrong in the same way would
  // still agree with each other. All rows wrote into one record, so neighbours such as scores[0]
  // and lines[0] show that setting one item left the others alone.
  EXPECT_EQ(r->u64, UINT64_MAX);
  EXPECT_EQ(r->scores[2], 33);
  EXPECT_EQ(r->scores[0], 0);
  EXPECT_TRUE(r->flag);
  EXPECT_STREQ(r->title, "A title");
  EXPECT_EQ(r->status, 3);
  EXPECT_EQ(r->state, 70000u);
  EXPECT_EQ(r->phase, 2);
  EXPECT_FALSE(r->note.isNull());
  EXPECT_TRUE(r->lines[0].isNull());
  EXPECT_EQ(r->lines[1].compare("second line", true), 0);

  // Typed data converts into the field's type.
  set(r, "S16", SmartData(2.9));
  // A real loses its fraction: 2.9 becomes 2 and is not rounded to 3.
  EXPECT_EQ(r->s16, 2);
  set(r, "U8", SmartData(int32_t(-1)));
  // The low 8 bits of -1 are all set, which an unsigned byte reads as 255.
  EXPECT_EQ(r->u8, 255);
  set(r, "Flag", SmartData(false));
  EXPECT_FALSE(r->flag);
  set(r, "Status", SmartData(uint8_t(1)));
  EXPECT_EQ(text(*r, "Status"), "1 (Open)");
  // An enumeration read into a number stays a number.
  EXPECT_EQ(text(*r, "Status", SmartData(uint32_t(0))), "1");
}

// Three outcomes are kept apart here: false means there is no such member, an exception means the
// request makes no sense for the member, and true with an empty datum means the member exists but
// has no value to give.
TEST(SmartClassTest, ByNameEdgeCases)
{
  xcptref<TestRecord> record(new TestRecord());
  xcptref<TestRecord>::WriteAccess access(record);
  TestRecord* r = access.get();
  SmartClassDescriptor const& cls = TestRecord::self_class;
  SmartData value;

  // A 16-byte text keeps 15 characters.
  set(r, "Title", SmartData("abcdefghijklmnopqrst"));
  EXPECT_EQ(text(*r, "Title"), "abcdefghijklmno");
  // The 20 characters given are cut to 15, and the sixteenth byte holds the terminator, so the
  // array can always be read as a C string.
  EXPECT_EQ(r->title[15], 0);

  // An item past the end is no member; an index that is no number is an error.
  EXPECT_FALSE(cls.getChildValue(*r, "Scores_3", value));
  EXPECT_FALSE(cls.setChildValue(r, "Scores_3", SmartData(1)));
  EXPECT_THROW(cls.getChildValue(*r, "Scores_x", value), XException);
  EXPECT_THROW(cls.setChildValue(r, "Scores_x", SmartData(1)), XException);
  // The array by its plain name has no item index.
  EXPECT_THROW(cls.getChildValue(*r, "Scores", value), XException);
  EXPECT_FALSE(cls.getChildValue(*r, "Nothing", value));
  EXPECT_FALSE(cls.setChildValue(r, "Nothing", SmartData(1)));
  // A name that merely begins with the name of a field does not stand for that field.
  EXPECT_FALSE(cls.getChildValue(*r, "U8~x", value));
  EXPECT_FALSE(cls.setChildValue(r, "U8~x", SmartData(1)));

  // A persistent string set from the empty text becomes null and reads as empty.
  set(r, "Note", SmartData("something"));
  set(r, "Note", SmartData(""));
  EXPECT_TRUE(r->note.isNull());
  EXPECT_EQ(text(*r, "Note"), "");

  // An enumeration number without a label, read as text.
  r->status = 9;
  // Caught by hand instead of with EXPECT_THROW so that the message can be checked. ADD_FAILURE
  // reports the case where nothing is thrown.
  try {
    text(*r, "Status");
    ADD_FAILURE() << "no error";
  } catch (SmartException const& e) {
    EXPECT_STREQ(e.what(), "Invalid SmartEnumeration value 9 encountered.");
    EXPECT_EQ(e.getErrorID(), 0u);
  }
  // A label alone is not looked up; the text has to start with a number. That number need not have
  // a label: 7 is stored below, although an unlabelled number fails when read as text.
  EXPECT_THROW(set(r, "Status", SmartData("Closed")), XException);
  EXPECT_THROW(set(r, "Status", SmartData("")), XException);
  set(r, "Status", SmartData("7 (anything)"));
  EXPECT_EQ(r->status, 7);

  // A reference to an object has no value by name: it reads empty and cannot be set.
  EXPECT_TRUE(cls.getChildValue(*r, "Link", value));
  EXPECT_EQ(value.getType(), SmartData::None);
  try {
    set(r, "Link", SmartData("x"));
    ADD_FAILURE() << "no error";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "Cannot access value \"Link\" because the ORVICK library does not support implicit "
                           "retrieval of fields with the type \"1\".");
  }

  // References move in and out of reference fields by name, counted.
  SmartFieldDescriptor const* pair = cls.findField("Pair");
  xcptref<SmartObject> other(new TestRecord());
  // Counts on the object behind other: 1 from the variable, 2 after this copy into pair[1], and 3
  // once copyFrom has also put it into out.
  pair->copyTo(other, r, "Pair_1");
  EXPECT_EQ(other.getHandle()->count, 2u);
  EXPECT_TRUE(r->pair[1] == other);
  xcptref<SmartObject> out;
  pair->copyFrom(r, out, "Pair_1");
  EXPECT_TRUE(out == other);
  // The assignment first drops the reference held by out, then passes the null on, which clears
  // pair[1]. Two of the three references are gone, so the count is back at 1.
  pair->copyTo(out = nullptr, r, "Pair_1");
  EXPECT_TRUE(r->pair[1].isNull());
  EXPECT_EQ(other.getHandle()->count, 1u);
  EXPECT_THROW(cls.findField("U8")->copyFrom(r, out, "U8"), XException);
}

TEST(SmartClassTest, DeclarationsOutsideTheObjectAreRefused)
{
  xcptref<TestRecord> record(new TestRecord());
  xcptref<TestRecord>::WriteAccess access(record);
  TestRecord* r = access.get();
  // Bound to one object: a declaration is accepted when the memory it names lies within that
  // object. The address decides this, since the name is free to choose.
  GOODSinOut out(r);
  EXPECT_TRUE(out.isDerivedFrom("GOODSinOut"));
  EXPECT_TRUE(out.isDerivedFrom("PInOut"));
  EXPECT_STREQ(out.getType(), "GOODSinOut");

  int32_t outside = 0;
  EXPECT_TRUE(out.write("Inside", r->s32));
  EXPECT_FALSE(out.write("Outside", outside));
  // Refused although the members are real: an empty name, a count of zero items, and an array
  // whose 100000 items of 4 bytes would run far beyond the record.
  EXPECT_FALSE(out.write("", r->u32));
  EXPECT_FALSE(out.write("Empty", r->scores, 0));
  EXPECT_FALSE(out.write("Overlong", r->scores, 100000));
  // Three more declarations were refused after this one, but the first refused name is the one
  // kept.
  EXPECT_STREQ(out.getRefusedField(), "Outside");

  try {
    // Enumeration values can be added only after the name was declared as an enumeration, so a
    // plain field and an unknown name both fail.
    out.addEnumValue("Inside", 1, "One"); // declared, but not as an enumeration
    ADD_FAILURE() << "no error";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "Cannot add value to non-existent enumeration Inside");
  }
  EXPECT_THROW(out.addEnumValue("Missing", 1, "One"), XException);

  // A class whose declaration is refused cannot register: its prototype says why.
  static SmartClassDescriptor temporary("StrayDeclaration_t", sizeof(StrayDeclaration), &pessimistic_scheme,
                                 &StrayDeclaration::Loader, nullptr, &SmartObject::self_class, 0, false, 2);
  // Prototypes live to the end of the process, as registration leaves them.
  auto* prototype = new SmartClassPrototype(StrayDeclaration::Loader(nullptr, temporary, 0));
  try {
    // Runs the class's own declaration. Own is accepted and Stray is refused, and that refusal
    // becomes the exception. The message gives the class name without the "_t" of the temporary
    // descriptor.
    prototype->describeComponents();
    ADD_FAILURE() << "no error";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "The persistent class \"StrayDeclaration\" declares the field \"Stray\", which is not "
                           "one of its members.");
  }
}
