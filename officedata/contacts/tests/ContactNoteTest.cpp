// Contact notes and contact items, the documents of a digital file that stand for contacts: their
// MIME types, the note's fields in a real Marlobase2 and through an export, and its name.
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/contacts/tests/ContactTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using ContactNoteTest = ContactDatabaseTest;

// Every call builds a new note with the same content, so the test can make one to store and others
// to list.
xcptref<ContactNote> sampleNote()
{
  xcptref<ContactNote> const note(new ContactNote());
  xcptref<ContactNote>::WriteAccess const w(note);
  w->setValue(ContactNote::kAuthor, "asmith");
  // 4000000000 lies above 2147483647, the largest signed 32-bit number, so a signed conversion
  // anywhere on the way would show.
  w->setValue(ContactNote::kCreatedDateTime, uint32_t(4000000000u));
  w->setValue(ContactNote::kFollowupDate, uint32_t(1700000000u));
  // The line break inside the text has to survive both the database and the export.
  w->setValue(ContactNote::kLongDes, "Asked for the audit figures.\nCall back on Friday.");
  w->setValue(ContactNote::kShortDes, "Call: 3 May");
  w->setValue(DigitalItem::kCreated, uint32_t(1600000000u));
  w->setItemSize(52);
  w->addChild(ContactNote::kContact, xcptref<SmartObject>(sampleContact("C17")));
  return note;
}

} // namespace

// Both documents take the same path: written in a transaction, read back through a second manager,
// exported, imported and exported again. Comparing the two export texts catches any value lost or
// changed on the way.
TEST_F(ContactNoteTest, NotesAndItemsCarryTheirMIMETypeAndComeBackEqualFromTheDatabaseAndAnExport)
{
  EXPECT_EQ(xcptref<ContactNote>(new ContactNote())->getMIMEtype(), "application/VeskcontactNote");
  EXPECT_EQ(xcptref<ContactItem>(new ContactItem())->getMIMEtype(), "application/VeskcontactItem");
  // A new note already has its fields before any is set, with the MIME type after the note's own.
  EXPECT_EQ(childNamesOf(xcptref<SmartObject>(new ContactNote())),
            (std::vector<std::string>{"Author", "CreatedDateTime", "FollowupDate", "LongDes", "ShortDes",
                                      "MIMEtype"}));

  xcptref<ContactItem> const item(new ContactItem());
  modify(item)->addChild(DigitalItem::kContactSummary, xcptref<SmartObject>(new SmartObject()));
  {
    // The block ends the transaction before the reader connects and looks for the objects.
    SmartTransaction writing(session);
    session.set("Files~C17~Contact Notes~Call", xcptref<SmartObject>(sampleNote()));
    session.set("Files~C17~Related~C2", xcptref<SmartObject>(item));
  }
  // A manager with its own connection, so that what is compared comes from the server and isn't
  // the object the session was given.
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  for (auto const& [path, type, made] : std::vector<std::tuple<char const*, char const*, xcptref<SmartObject>>>{
           {"Files~C17~Contact Notes~Call", ContactNote::GetType(), xcptref<SmartObject>(sampleNote())},
           {"Files~C17~Related~C2", ContactItem::GetType(), xcptref<SmartObject>(item)},
       }) {
    // Names the document type in failure messages, since both run through the same checks.
    SCOPED_TRACE(type);
    xcptref<SmartObject> const stored = reader.getObject(path);
    ASSERT_TRUE(stored && stored->isOfType(type));
    EXPECT_TRUE(stored->isDerivedFrom(DigitalItem::GetType()));
    std::string const text = exported(stored);
    xcptref<SmartObject> const back = imported(text);
    ASSERT_TRUE(back && back->isOfType(type));
    EXPECT_EQ(exported(back), text);
    EXPECT_TRUE(back->isDeepClone(stored));
    // The MIME type is stored once, not once more by the class.
    EXPECT_EQ(text.find("MIMEtype"), text.rfind("MIMEtype"));
    // Nor by a copy.
    xcptref<SmartObject> const copy = stored->deepClone(true);
    // The export includes the object's name, so the copy is given the stored one's name before the
    // texts are compared.
    XString name;
    stored->getName(name);
    modify(copy)->setName(name);
    EXPECT_EQ(exported(copy), text);
  }

  xcptref<ContactNote> const note(imported(exported(reader.getObject("Files~C17~Contact Notes~Call"))));
  // The note's name is its short description; the object's own name is the one it is stored under.
  EXPECT_EQ(note->getName(), "Call: 3 May");
  // Stored at "Files~C17~Contact Notes~Call", the object is named after the last step, "Call", and
  // keeps that name through the export. The overload that fills a string gives this name; the one
  // without arguments gives "Call: 3 May".
  XString objectName;
  note->getName(objectName);
  EXPECT_EQ(objectName, "Call");
  EXPECT_EQ(note->getXString(ContactNote::kAuthor, ""), "asmith");
  EXPECT_EQ(note->getUint32(ContactNote::kCreatedDateTime, 0), 4000000000u);
  EXPECT_EQ(note->getUint32(ContactNote::kFollowupDate, 0), 1700000000u);
  EXPECT_EQ(note->getXString(ContactNote::kLongDes, ""), "Asked for the audit figures.\nCall back on Friday.");
  EXPECT_EQ(note->getUint32(DigitalItem::kCreated, 0), 1600000000u);
  EXPECT_EQ(note->getItemSize(), 52u);
  // The nested contact must come back as a Contact and not as a plain object, or the typed access
  // to its last name below wouldn't fit.
  xcptref<SmartObject> const contact = note->getChildWithName(ContactNote::kContact);
  ASSERT_TRUE(contact && contact->isOfType(Contact::GetType()));
  EXPECT_EQ(xcptref<Contact>(contact)->getLastName(), "Smith");

  // getName() reads the short description at the time of the call, so setting kShortDes is enough
  // to change it.
  xcptref<ContactNote> const renamed(new ContactNote());
  EXPECT_EQ(renamed->getName(), "");
  modify(renamed)->setValue(ContactNote::kShortDes, "Follow-up (2)");
  EXPECT_EQ(renamed->getName(), "Follow-up (2)");
}
