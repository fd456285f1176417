#include "utility/PIOobject.h"
#include "utility/PInOut.h"
#include "utility/XString.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int deletedContacts = 0;

class Contact : public PIOobject
{
public:
  Contact() = default;
  Contact(char const* name, int32_t age) : name(name), age(age) {}
  ~Contact() override { ++deletedContacts; }

  PInOut::Status read(PInOut& pio) override
  {
    PInOut::Status status = pio.read(name);
    if (status == PInOut::kOK && pio.isCmd("Age"))
      status = pio.read(age);
    return status;
  }

  bool write(char const* key, PInOut& pio) override
  {
    pio.write(key, name);
    pio.indentIn();
    pio.write("Age", age);
    pio.indentOut();
    return true;
  }

  XString name;
  int32_t age = 0;
};

class Contacts : public PIOobjects
{
public:
  Contacts() { setItemCommand("Contact"); }
  PIOobject* createObject() override { return new Contact; }
};

class PIOobjectTest : public ::testing::Test
{
protected:
  std::string const path = TestFolder::make("pioobject") + "/block.txt";

  void open(PInOut& in, std::string const& text)
  {
    TestFolder::writeFile(path, text);
    ASSERT_TRUE(in.openForRead(path.c_str()));
  }
};

Contact* contactAt(PIOobjects const& list, uint32_t i)
{
  return static_cast<Contact*>(list.MeatRack::getAt(list.getIter(i)));
}

TEST_F(PIOobjectTest, BlockRoundTrip)
{
  Contacts written;
  written.insert(new Contact("Ann", 31));
  written.insert(new Contact("Bob Smith", 40));
  {
    PInOut out;
    ASSERT_TRUE(out.openForWrite(path.c_str(), 2, false));
    EXPECT_TRUE(written.write("Contacts", out));
    out.write("After", int32_t(1));
    out.close();
  }
  EXPECT_EQ(TestFolder::readFile(path), "Version 2\nNumLines 000000009\nContacts {\n Contact Ann\n  Age 31\n"
                                        " Contact Bob Smith\n  Age 40\n }\nAfter 1\n");

  PInOut in;
  ASSERT_TRUE(in.openForRead(path.c_str()));
  Contacts read;
  EXPECT_EQ(read.read(in), PInOut::kOK);
  EXPECT_TRUE(in.isCmd("After"));
  ASSERT_EQ(read.getLength(), 2u);
  EXPECT_EQ(contactAt(read, 1)->name, "Bob Smith");
  EXPECT_EQ(contactAt(read, 1)->age, 40);

  deletedContacts = 0;
  read.deleteAll();
  written.deleteAll();
  EXPECT_EQ(deletedContacts, 4);
}

TEST_F(PIOobjectTest, BlockEndsAtAForeignKeyOrTheEnd)
{
  PInOut in;
  open(in, "Version 1\nContacts {\n Contact Ann\n Other x\n");
  Contacts read;
  EXPECT_EQ(read.read(in), PInOut::kOK);
  EXPECT_TRUE(in.isCmd("Other"));
  EXPECT_EQ(read.getLength(), 1u);

  PInOut cut;
  open(cut, "Version 1\nContacts {\n Contact Ann\n  Age 3\n");
  Contacts partial;
  EXPECT_EQ(partial.read(cut), PInOut::kEndOfFile);
  ASSERT_EQ(partial.getLength(), 1u);
  EXPECT_EQ(contactAt(partial, 0)->age, 3);
  read.deleteAll();
  partial.deleteAll();
}

TEST_F(PIOobjectTest, ItemsThatReadNothingDoNotStallTheBlock)
{
  PInOut in;
  open(in, "Version 1\nBlock {\n Item 1\n Item 2\n }\nNext 1\n");
  PIOobjects plain;
  plain.setItemCommand("Item");
  EXPECT_EQ(plain.read(in), PInOut::kOK);
  EXPECT_EQ(plain.getLength(), 2u);
  EXPECT_TRUE(in.isCmd("Next"));
  plain.deleteAll();
}

TEST_F(PIOobjectTest, ListOperationsKeepOrDeleteAsAsked)
{
  Contacts list;
  Contacts other;
  auto* a = new Contact("a", 1);
  auto* b = new Contact("b", 2);
  auto* stranger = new Contact("c", 3);
  list.insert(a);
  list.insert(b);
  deletedContacts = 0;

  EXPECT_EQ(list.remove(stranger), nullptr);
  EXPECT_FALSE(list.destroy(stranger));
  EXPECT_EQ(list.remove(a), a);
  EXPECT_EQ(list.getLength(), 1u);
  EXPECT_TRUE(list.destroy(b));
  EXPECT_EQ(deletedContacts, 1);

  other.insert(a);
  other.insert(stranger);
  list.insert(other);
  EXPECT_EQ(list.getLength(), 2u);
  EXPECT_EQ(other.getLength(), 2u);
  EXPECT_EQ(contactAt(list, 1), stranger);
  other.clear();
  list.deleteAll();
  EXPECT_EQ(deletedContacts, 3);
}
} // namespace
