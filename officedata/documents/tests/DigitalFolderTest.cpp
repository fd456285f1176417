// Folders, filed e-mail and monitor events: a folder tree imported into a real Marlobase2 and
// walked there, e-mail read from the filed message or from the listing's values, and both classes
// made again by name from their export.
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalMessage.h"
#include "officedata/documents/MonitorEvent.h"
#include "session/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FolderDatabaseTest = ContactDatabaseTest;

xcptref<DigitalFolder> newFolder(uint32_t type)
{
  xcptref<DigitalFolder> const folder(new DigitalFolder());
  if (type)
    modify(folder)->setValue(DigitalFolder::kType, type);
  return folder;
}

void addSubFolder(xcptref<SmartObject> const& parent, char const* name, xcptref<SmartObject> const& child)
{
  modify(parent)->getChildWithNameNoFail(DigitalItem::kFolders, nullptr);
  modify(parent->getChildWithName(DigitalItem::kFolders))->addChild(name, child);
}

void addItem(xcptref<SmartObject> const& folder, char const* name)
{
  modify(folder)->getChildWithNameNoFail(DigitalFolder::kItems, nullptr);
  xcptref<DigitalItem> const item(new DigitalItem());
  modify(item)->setValue(DigitalItem::kItemName, name);
  modify(folder->getChildWithName(DigitalFolder::kItems))->addChild(name, xcptref<SmartObject>(item));
}

// Digital Files: Projects (5) with the folder Audit (holding "plan.doc" and "Call: 3 May") beside a
// document also named "Audit", then "Private Client Site" (2) with the folder "Minutes: May", and
// "Trash" (8).
xcptref<DigitalFolder> sampleTree()
{
  xcptref<DigitalFolder> const root = newFolder(0);
  xcptref<DigitalFolder> const projects = newFolder(5);
  xcptref<DigitalFolder> const audit = newFolder(0);
  modify(audit)->setValue(DigitalFolder::kSize, uint64_t(5) << 32);
  modify(audit)->setValue(DigitalFolder::kNumMasters, uint32_t(1));
  modify(audit)->addChild(DigitalItem::kSharedLinkPaths, xcptref<SmartObject>(new SmartObject()));
  addItem(audit, "plan.doc");
  addItem(audit, "Call: 3 May");
  addSubFolder(projects, "Audit", audit);
  addItem(projects, "Audit");
  addSubFolder(root, "Projects", projects);
  xcptref<DigitalFolder> const site = newFolder(2);
  addSubFolder(site, "Minutes: May", newFolder(0));
  addSubFolder(root, "Private Client Site", site);
  addSubFolder(root, "Trash", newFolder(8));
  return root;
}

std::vector<std::string> folderNames(xcptref<DigitalFolder> const& folder)
{
  std::vector<std::string> names;
  for (SmartIterator it = folder->getIterToFirstFolder(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    EXPECT_TRUE(child->isOfType(DigitalFolder::GetType()));
    names.emplace_back(name.getConst());
  }
  return names;
}

} // namespace

TEST_F(FolderDatabaseTest, AFolderTreeStoredInTheDatabaseIsWalkedByPathsAndIterators)
{
  xcptref<SmartObject> const tree = imported(exported(xcptref<SmartObject>(sampleTree())));
  ASSERT_TRUE(tree && tree->isOfType(DigitalFolder::GetType()));
  {
    SmartTransaction writing(session);
    session.set("Files~C1", tree);
  }

  SmartManager other;
  other.connect(server.configPath().c_str(), false, nullptr);
  xcptref<SmartObject> const stored = other.getObject("Files~C1");
  ASSERT_TRUE(stored && stored->isOfType(DigitalFolder::GetType()));
  xcptref<DigitalFolder> const root(stored);

  EXPECT_EQ(folderNames(root), (std::vector<std::string>{"Private Client Site", "Projects", "Trash"}));
  EXPECT_EQ(root->getSubFolder(DigitalFilePath()), stored);
  EXPECT_EQ(root->getSubFolder(DigitalFilePath("C1", nullptr, nullptr)), stored);
  EXPECT_FALSE(root->getItems());

  xcptref<SmartObject> const auditObject = root->getSubFolder(DigitalFilePath("C1", "Projects~Audit", nullptr));
  ASSERT_TRUE(auditObject && auditObject->isOfType(DigitalFolder::GetType()));
  xcptref<DigitalFolder> const audit(auditObject);
  EXPECT_EQ(audit->getFolderType(), 0u);
  EXPECT_FALSE(audit->isPredefinedFolder());
  EXPECT_TRUE(audit->hasMasters());
  EXPECT_TRUE(audit->isShared());
  EXPECT_EQ(audit->getFolderSize(), uint64_t(5) << 32);
  EXPECT_TRUE(audit->getIterToFirstFolder().isNull());
  ASSERT_TRUE(audit->getItems());
  EXPECT_EQ(audit->getItems()->getNumChildren(), 2u);

  xcptref<DigitalFolder> const projects(root->getSubFolder(DigitalFilePath("C1", "Projects", nullptr)));
  EXPECT_EQ(projects->getFolderType(), 5u);
  EXPECT_TRUE(projects->isPredefinedFolder());
  EXPECT_FALSE(projects->hasMasters());
  EXPECT_FALSE(projects->isShared());
  EXPECT_EQ(projects->getFolderSize(), 0u);
  EXPECT_EQ(folderNames(projects), std::vector<std::string>{"Audit"});

  // A path whose last folder is shifted into the item name reaches that folder, a ":" in its name
  // kept; a document is never taken for a folder, even one named as a folder beside it.
  EXPECT_EQ(root->getSubFolder(DigitalFilePath("C1", "Projects", "Audit")), auditObject);
  EXPECT_EQ(root->getSubFolder(DigitalFilePath::FromPath("C1", "Projects~Audit")), auditObject);
  EXPECT_EQ(root->getSubFolder(DigitalFilePath("C1", nullptr, "Projects")), xcptref<SmartObject>(projects));
  xcptref<SmartObject> const minutes = root->getSubFolder(DigitalFilePath::FromPath("C1", "Private Client Site~Minutes: May"));
  EXPECT_TRUE(minutes && minutes->isOfType(DigitalFolder::GetType()));
  EXPECT_FALSE(root->getSubFolder(DigitalFilePath("C1", "Projects~Audit", "plan.doc")));
  EXPECT_FALSE(root->getSubFolder(DigitalFilePath::FromPath("C1", "Projects~Audit~Call: 3 May")));
  EXPECT_FALSE(root->getSubFolder(DigitalFilePath("C1", "Projects~Audit", "missing")));
  EXPECT_FALSE(root->getSubFolder(DigitalFilePath("C1", "Projects~Tax", nullptr)));
  EXPECT_FALSE(root->getSubFolder(DigitalFilePath("C1", "Trash~Old", nullptr)));
  EXPECT_FALSE(root->getSubFolder(DigitalFilePath("C1", "projects", nullptr)));
  EXPECT_FALSE(root->getSubFolder(DigitalFilePath("C1", nullptr, "plan.doc")));
  EXPECT_FALSE(root->getSubFolder(DigitalFilePath("C1", "Projects~~Audit", nullptr)));
}

TEST_F(FolderDatabaseTest, FiledEmailReadsItsTextsFromTheMessageOrFromTheListingValues)
{
  // As a listing carries it: values of the item itself.
  xcptref<DigitalMessage> const listed(new DigitalMessage());
  EXPECT_EQ(listed->getDateTimeSent().getUTC(), 0);
  EXPECT_EQ(listed->getSender(), "");
  {
    xcptref<DigitalMessage>::WriteAccess const w(listed);
    w->setValue(DigitalItem::kMIMEtype, DigitalMessage::kMIMEdigitalMessage);
    w->setValue(Message::kFrom, "ann@example.com");
    w->setValue(Message::kTo, "bob@example.com");
    w->setValue(Message::kSubject, "Audit: figures");
    w->setValue(Message::kDateTimeSent, uint32_t(4000000000u));
  }
  EXPECT_FALSE(listed->getMessage());

  // As filed: the message as the child "Message", whose texts win over the item's values.
  xcptref<DigitalMessage> const filed(new DigitalMessage());
  xcptref<Message> const message(new Message());
  {
    xcptref<Message>::WriteAccess const m(message);
    m->setSender("carol@example.com");
    m->setRecipient("dan@example.com");
    m->setSubject("Re: figures");
    m->setValue(Message::kDateTimeSent, uint32_t(1700000000u));
  }
  modify(filed)->setValue(Message::kFrom, "stale@example.com");
  modify(filed)->addChild(DigitalMessage::kMessage, xcptref<SmartObject>(message));

  for (bool const throughExport : {false, true}) {
    SCOPED_TRACE(throughExport);
    xcptref<DigitalMessage> a = listed;
    xcptref<DigitalMessage> b = filed;
    if (throughExport) {
      xcptref<SmartObject> const backA = imported(exported(xcptref<SmartObject>(listed)));
      xcptref<SmartObject> const backB = imported(exported(xcptref<SmartObject>(filed)));
      ASSERT_TRUE(backA && backA->isOfType(DigitalMessage::GetType()));
      ASSERT_TRUE(backB && backB->isOfType(DigitalMessage::GetType()));
      EXPECT_TRUE(backB->isDerivedFrom(DigitalItem::GetType()));
      a = xcptref<DigitalMessage>(backA);
      b = xcptref<DigitalMessage>(backB);
    }
    EXPECT_EQ(a->getSender(), "ann@example.com");
    EXPECT_EQ(a->getRecipient(), "bob@example.com");
    EXPECT_EQ(a->getSubject(), "Audit: figures");
    EXPECT_EQ(a->getDateTimeSent().getUTC(), 4000000000);
    EXPECT_EQ(a->getMIMEtype(), DigitalMessage::kMIMEdigitalMessage);
    ASSERT_TRUE(b->getMessage());
    EXPECT_EQ(b->getSender(), "carol@example.com");
    EXPECT_EQ(b->getRecipient(), "dan@example.com");
    EXPECT_EQ(b->getSubject(), "Re: figures");
    EXPECT_EQ(b->getDateTimeSent().getUTC(), 1700000000);
  }

  // A child "Message" that is no message is not taken for one.
  xcptref<DigitalMessage> const odd(new DigitalMessage());
  modify(odd)->addChild(DigitalMessage::kMessage, xcptref<SmartObject>(new SmartObject()));
  modify(odd)->setValue(Message::kSubject, "listed");
  EXPECT_FALSE(odd->getMessage());
  EXPECT_EQ(odd->getSubject(), "listed");
  EXPECT_TRUE(SmartObject::CreateOfType("DigitalFolder"));
  EXPECT_TRUE(SmartObject::CreateOfType("DigitalMessage"));
}

TEST(MonitorEventTest, AnEventCopiesItsNameTypeAndObject)
{
  MonitorEvent const none;
  EXPECT_EQ(none.getName(), "");
  EXPECT_EQ(none.getType(), "");
  EXPECT_FALSE(none.getObject());

  xcptref<SmartObject> const project(new SmartObject());
  MonitorEvent const event("Started", MonitorEvent::kProjectType, project);
  MonitorEvent copy(event);
  EXPECT_EQ(copy.getName(), "Started");
  EXPECT_EQ(copy.getType(), "TProject");
  EXPECT_EQ(copy.getObject(), project);
  MonitorEvent assigned("x", MonitorEvent::kTaskType);
  assigned = event;
  EXPECT_EQ(assigned.getName(), "Started");
  EXPECT_EQ(assigned.getType(), MonitorEvent::kProjectType);
  EXPECT_EQ(assigned.getObject(), project);
  EXPECT_STREQ(MonitorEvent::kContactType, "TContact");
}
