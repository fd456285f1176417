// Rows made from a listing that the digital-file store (its stand-in) answered and the client
// imported into a real Marlobase2 session, as the window's lists are filled.
#include "documents/window/DigitalListViewItem.h"
#include "documents/window/EmailListViewItem.h"
#include "documents/window/tests/RowTestSupport.h"

#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/ServiceStandIn.h"
#include "services/ExportText.h"
#include "utility/PTime.h"

namespace {

class StoreRowsTest : public ServerSessionTest
{
protected:
  // Qt needs the application object before the first widget is made, and the test creates a list
  // view.
  StoreRowsTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    ServerSessionTest::SetUp();
    ServerComm::OverrideRemoteServerPort(service.address().c_str());
    // This static is shared by the whole process. 0 spares the tests the wait between retries, and
    // TearDown puts 3 back for the tests that follow.
    DigitalFileAPI::kRetryTimeout = 0;
  }

  void TearDown() override
  {
    DigitalFileAPI::kRetryTimeout = 3;
    ServerSessionTest::TearDown();
  }

  void put(char const* path, xcptref<SmartObject> const& object)
  {
    store.putItem("c101", path, services::exportText(object));
  }

  // The order matters: the store is built on the service, and members are destroyed in reverse, so
  // the service outlives it.
  ServiceStandIn service;
  DigitalFileStandIn store{service};
  DigitalFileAPI api{session, "jo", "s3cret"};
};

} // namespace

TEST_F(StoreRowsTest, ARowPerListedObjectShowsWhatTheStoreSent)
{
  // The name inside the document differs from the last part of the path. The row must show the
  // path's name, with its non-ASCII letter intact.
  put("Audit~Zoë's plan.doc", documentNamed("ignored", "jo", 1234567));
  xcptref<SmartObject> const dated = documentNamed("ignored", "ann", 12, 1700000000);
  modify(dated)->setValue(DigitalItem::kOriginalLocation, "c9:Letters~note.txt");
  put("Audit~note.txt", dated);
  put("Audit~Minutes", emailNamed("Minutes", "ann@example.com", "jo@example.com", 0));
  xcptref<SmartObject> const noFiler = documentNamed("ignored", nullptr, 5);
  put("Audit~unfiled.doc", noFiler);

  xcptref<SmartObject> const listing = api.summarizeDigitalFoldersItems("c101", "Audit~", false);
  ASSERT_FALSE(listing.isNull());
  DigitalFileTreeView list(nullptr, "StoreRows");
  for (char const* column : {"Name", "Modified", "Size", "Filer"})
    list.addColumn(QString::fromUtf8(column));
  std::vector<std::vector<std::string>> shown;
  std::vector<std::string> refused;
  xcptref<SmartObject> const items = listing->getChildWithName("DigitalFile");
  ASSERT_FALSE(items.isNull());
  // The loop has no step of its own: next() moves the iterator on and also hands out the child's
  // name.
  for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const object = it.next(&name);
    DigitalFileListViewItem* row = nullptr;
    if (object->isDerivedFrom(DigitalMessage::GetType()))
      row = new EmailListViewItem(&list);
    else
      row = new DigitalListViewItem(&list);
    // The row is in the list from its construction, before it has any content. If filling it
    // throws, deleting it takes it out again, so childCount() below counts only filled rows.
    try {
      row->createFor(object);
      shown.push_back({utf8(row->text(0)), utf8(row->text(1)), utf8(row->text(2)), utf8(row->text(3))});
    } catch (SmartException const&) {
      // As the view does with a row it could not fill.
      delete row;
      refused.emplace_back(name.getConst());
    }
  }
  // The expected times go through the same toString() as a PTime set from the same seconds, so the
  // test doesn't depend on the time zone or date format.
  PTime sent;
  sent.setUTC(0);
  PTime modified;
  modified.setUTC(1700000000);
  // The rows come in the order "M", "Z", "n", "u", capitals before small letters. A size of
  // 1234567 is shown as "1,234,567", a document without a time has an empty second column, and the
  // message shows its two addresses in the third and fourth.
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                       {"Minutes", sent.toString().getConst(), "ann@example.com", "jo@example.com"},
                       {"Zoë's plan.doc", "", "1,234,567", "jo"},
                       {"note.txt", modified.toString().getConst(), "12", "ann"},
                       {"unfiled.doc", "", "5", ""},
                   }));
  EXPECT_TRUE(refused.empty()) << "a document without \"Filer\" is shown with an empty one";
  EXPECT_EQ(list.childCount(), 4);
  modify(listing)->shatter();
}
