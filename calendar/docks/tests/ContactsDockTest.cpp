// The calendar's contacts dock against the real contact data and the stand-in contact centre: its
// search (button or Return) fills the collection the dock shows, and its rows drag as "Contacts".
#include "calendar/docks/ContactsDockWindow.h"

#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace
{
class ContactsDockTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    fetchQueries();
    dock = std::make_unique<ContactsDockWindow>(nullptr, "mContactsWindow");
    dock->resize(600, 200);
    dock->show();
  }

  void TearDown() override
  {
    dock.reset();
    ContactListTest::TearDown();
  }

  size_t rows() const
  {
    size_t count = 0;
    for (LegacyListViewItem* row = dock->listView()->firstChild(); row; row = row->nextSibling())
      ++count;
    return count;
  }

  std::unique_ptr<ContactsDockWindow> dock;
};

TEST_F(ContactsDockTest, ReturnInTheSearchTextFillsTheDocksOwnListWhoseRowsDragAsContacts)
{
  ContactsPanel* const panel = dock->mPanel;
  EXPECT_EQ(panel->objectName(), "mPanel");
  EXPECT_EQ(rows(), 0u);
  panel->mQueryComboBox->setCurrentText("Last Name");
  panel->mSearchForLineEdit->setText("Smith");
  QTest::keyClick(panel->mSearchForLineEdit, Qt::Key_Return);
  ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && rows() == 2; }));
  // The search is kept for the dock's collection, so the next dock starts with it.
  XString query;
  XString text;
  VedureraZeraruv::GetSearchQuerySettings(session, ContactsDockWindow::kCollectionID, query, text, "", "");
  EXPECT_STREQ(query.getConst(), "Last Name");
  EXPECT_STREQ(text.getConst(), "Smith");

  EXPECT_TRUE(dock->listView()->firstChild()->dragEnabled());
  dock->listView()->selectAll(true);
  std::unique_ptr<QMimeData> const drag(static_cast<ContactListView*>(dock->listView())->dragObject());
  EXPECT_EQ(drag->objectName(), "contactIDs");
  EXPECT_EQ(drag->text().toStdString(), "Contacts\n101\n202\n");
  saveScreenshot(*dock, "contacts-dock");

  // The button runs the same search; the selection survives the refresh.
  dock->listView()->clearSelection();
  dock->listView()->setSelected(dock->listView()->firstChild()->nextSibling(), true);
  panel->mSearchForLineEdit->setText("Smithers");
  panel->mSearchButton->click();
  ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && rows() == 1; }));
  EXPECT_TRUE(dock->listView()->firstChild()->isSelected());
}

} // namespace
