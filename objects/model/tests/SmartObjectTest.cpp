/*
 * Tests how objects of the tree answer for their name, parents, type and stored identity. Most
 * tests build a small tree in memory and then ask about it: addChild() links a child under a name,
 * and the questions about parents, ancestors and paths follow those links upwards. The last test
 * alone uses a database server, because an object has a storage and an index only once it is
 * stored.
 */
#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/database.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <string>

TEST(SmartObjectTest, NewObjectHasNoNameParentOrIdentity)
{
  xcptref<SmartObject> const object = made();
  EXPECT_STREQ(nameOf(object), "");
  EXPECT_FALSE(object->hasParent());
  EXPECT_TRUE(object->getParent(1).isNull());
  EXPECT_STREQ(object->getParentName(), "");
  // An object without a parent is its own topmost parent.
  EXPECT_TRUE(object->getRootParent() == object);
  EXPECT_EQ(object->compareName("", true), 0);
  EXPECT_LT(object->compareName("x", true), 0);
  EXPECT_EQ(SmartObject::GetStorageID(object), 0u);
  EXPECT_EQ(SmartObject::GetStorageIndex(object), 0u);
  EXPECT_EQ(SmartObject::GetObjectID(object), 0u);
  // A null reference is accepted and gives 0, the same as an object that is not stored.
  EXPECT_EQ(SmartObject::GetObjectID(nullptr), 0u);
  XStringList names;
  object->addNameTo(names);
  // An unnamed object still adds an entry, an empty one.
  ASSERT_EQ(names.getLength(), 1u);
  EXPECT_STREQ(names.getFirst(), "");
}

TEST(SmartObjectTest, SetNameNamesWithoutLinking)
{
  xcptref<SmartObject> const loose = made();
  modify(loose)->setName("x");
  EXPECT_STREQ(nameOf(loose), "x");
  EXPECT_TRUE(loose->getParent(1).isNull());
  EXPECT_EQ(loose->compareName("x", true), 0);
  EXPECT_EQ(loose->compareName("X", false), 0);
  EXPECT_NE(loose->compareName("X", true), 0);

  // A linked child renamed has the new name and no parent; its parent still lists the old one.
  xcptref<SmartObject> const parent = made();
  xcptref<SmartObject> const child = made();
  modify(parent)->addChild("x", child);
  EXPECT_TRUE(child->getParent(1) == parent);
  modify(child)->setName("y");
  EXPECT_STREQ(nameOf(child), "y");
  EXPECT_TRUE(child->getParent(1).isNull());
  EXPECT_TRUE(parent->getChildWithName("x") == child);
  EXPECT_TRUE(parent->getChildWithName("y").isNull());
}

TEST(SmartObjectTest, ParentsAncestorsAndPaths)
{
  // Builds top > a > b > a, with c as the lowest. The name "a" occurs at two depths and the types
  // differ, so a search that stops too early or too late finds the wrong object.
  xcptref<SmartObject> const top(new TestHidden());
  modify(top)->setName("top");
  xcptref<SmartObject> const a = made();
  xcptref<SmartObject> const b(new TestRecord());
  xcptref<SmartObject> const c = made();
  modify(top)->addChild("a", a);
  modify(a)->addChild("b", b);
  modify(b)->addChild("a", c);

  // 0 and 1 both mean the direct parent; from there each step goes one level higher.
  EXPECT_TRUE(c->getParent(0) == b);
  EXPECT_TRUE(c->getParent(1) == b);
  EXPECT_TRUE(c->getParent(2) == a);
  EXPECT_TRUE(c->getParent(3) == top);
  EXPECT_TRUE(a->getParent(2).isNull()); // the parent of the top
  // Two levels above a is the missing parent of the top, which is null. A third level would have
  // to be read through that null reference, and this throws.
  SmartException const tooFar = caught([&] { a->getParent(3); });
  EXPECT_STREQ(tooFar.what(), "NULL SmartRef read dereference");
  EXPECT_EQ(tooFar.getErrorID(), 0u);

  EXPECT_STREQ(c->getParentName(), "b");
  EXPECT_TRUE(c->getRootParent() == top);
  EXPECT_TRUE(c->getAncestorOfType("TestHidden") == top);
  // The type must match exactly: b, a TestRecord, is passed over although it is nearer than a.
  EXPECT_TRUE(c->getAncestorOfType("SmartObject") == a);
  EXPECT_TRUE(b->getAncestorOfType("TestRecord").isNull()); // never the object itself
  EXPECT_TRUE(c->getAncestorWithName("a") == a);            // the nearest, not c itself
  EXPECT_TRUE(c->getAncestorWithName("nowhere").isNull());

  SmartPath path;
  // The names are joined from the top down, while the links lead from the object upwards.
  SmartObject::GetPath(c, path);
  EXPECT_STREQ(path, "top~a~b~a");
  SmartPath none;
  SmartObject::GetPath(nullptr, none);
  EXPECT_STREQ(none, "");
  // Below an unnamed top there is no path to build.
  xcptref<SmartObject> const unnamed = made();
  modify(unnamed)->addChild("x", made());
  SmartPath broken;
  EXPECT_EQ(caught([&] { SmartObject::GetPath(unnamed->getChildWithName("x"), broken); }).getErrorID(),
            8u);
}

TEST(SmartObjectTest, TypesAndClassRegistration)
{
  // isOfType() compares the object's own class name, with case, and takes null as no match;
  // isDerivedFrom() also accepts the classes above it.
  xcptref<SmartObject> const record(new TestSubRecord());
  EXPECT_TRUE(record->isOfType("TestSubRecord"));
  EXPECT_FALSE(record->isOfType("TestRecord"));
  EXPECT_FALSE(record->isOfType("testsubrecord"));
  EXPECT_FALSE(record->isOfType(nullptr));
  EXPECT_TRUE(record->isDerivedFrom("TestRecord"));
  EXPECT_TRUE(record->isDerivedFrom("SmartObject"));
  EXPECT_TRUE(made()->isDerivedFrom("SmartObject"));
  EXPECT_FALSE(made()->isDerivedFrom("TestRecord"));
  // An unknown class name gives a null reference, not an exception.
  EXPECT_TRUE(SmartObject::CreateOfType("NoSuchClass").isNull());
  EXPECT_STREQ(SmartObject::CreateOfType("TestRecord")->getType(), "TestRecord");
  XStringList classes;
  SmartObject::GetClassList(classes);
  EXPECT_TRUE(classes.contains("SmartObject"));
  EXPECT_TRUE(classes.contains("TestSubRecord"));
}

// The object identifier puts the storage above the index: an object in storage 1 sorts after
// every object of storage 0.
TEST(SmartObjectTest, StoredObjectsHaveStorageAndIndex)
{
  // Two storages, numbered 0 and 1, so that an object can be placed outside the one that holds the
  // root.
  OdbServer server(2);
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  xcptref<SmartObject> const top = rootOf(db);
  xcptref<SmartObject> const first = made();
  xcptref<SmartObject> const second = made();
  // The children are added and placed within one transaction, and their identities are read only
  // after it has ended.
  pessimistic_scheme.begin_transaction();
  modify(top)->addChild("first", first);
  modify(top)->addChild("second", second);
  // Placed after the insertion, which would have placed it beside its parent.
  modify(second)->attach_to_storage(&db, 1);
  pessimistic_scheme.end_transaction();

  EXPECT_EQ(SmartObject::GetStorageID(first), 0u);
  EXPECT_NE(SmartObject::GetStorageIndex(first), 0u);
  // In storage 0 the upper 32 bits are 0, so the identifier equals the index; in storage 1 it is
  // 4294967296 higher.
  EXPECT_EQ(SmartObject::GetObjectID(first), SmartObject::GetStorageIndex(first));
  EXPECT_EQ(SmartObject::GetStorageID(second), 1u);
  EXPECT_EQ(SmartObject::GetObjectID(second),
            (uint64_t(1) << 32) + SmartObject::GetStorageIndex(second));
  // The root sits at the first index open to objects.
  EXPECT_EQ(SmartObject::GetStorageIndex(top), first_object_index);
}
