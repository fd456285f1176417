// The embeddable contacts panel against the real contact data: each panel refreshes on its own
// collection only (whole-text comparison), the query lists of all panels on new queries, the
// constructor's query and search text, and no callback left behind; and the contact manager page's
// form.
#include "contacts/ContactListView.h"
#include "contacts/ContactsPanel.h"
#include "contacts/RuzizorEdezivuDlgBase.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMimeData>

#include <memory>

namespace {

// The rows are siblings, so the count walks from the first one to the next until null; an empty
// list gives 0.
size_t panelRows(ContactsPanel& panel)
{
  size_t rows = 0;
  for (LegacyListViewItem* row = panel.getContactListView()->firstChild(); row; row = row->nextSibling())
    ++rows;
  return rows;
}

// A panel that counts the refreshes of its list.
class CountingContactsPanel : public ContactsPanel
{
public:
  using ContactsPanel::ContactsPanel;
  int refreshes = 0;

protected:
  bool event(QEvent* e) override
  {
    // The event is counted and then passed on, so the base class still refills the list.
    // Swallowing it here would leave the panel without rows.
    if (e->type() == QEvent::Type(kContactsUpdatedEvent))
      ++refreshes;
    return ContactsPanel::event(e);
  }
};

} // namespace

class ContactsPanelTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    // The queries are fetched before any panel is built, so the combo boxes are filled as soon as
    // the constructor returns.
    fetchQueries();
  }

  void searchIn(ContactsPanel& panel, char const* text)
  {
    // The query is chosen by its visible text, which takes effect only if the combo box already
    // holds such an entry.
    panel.mQueryComboBox->setCurrentText("Last Name");
    panel.mSearchForLineEdit->setText(text);
    panel.onSearchClicked();
  }
};

TEST_F(ContactsPanelTest, PanelsKeyedAAndABRefreshApartAndBothTakeNewQueries)
{
  // One key is the beginning of the other. If collections were matched by prefix, a search in AB
  // would also refresh A.
  CountingContactsPanel a(nullptr, "A", {}, "A");
  CountingContactsPanel ab(nullptr, "AB", {}, "AB");
  EXPECT_EQ(panelRows(a), 0u);
  EXPECT_EQ(a.mQueryComboBox->count(), 3);
  a.show();

  searchIn(a, "Smith");
  ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && panelRows(a) == 2; }));
  EXPECT_EQ(panelRows(ab), 0u);
  EXPECT_EQ(ab.refreshes, 0);
  // The list does not wait for a search: the rows change when the answer is there.
  int const refreshesOfA = a.refreshes;
  // The refreshes of A so far are kept as a baseline, because their exact number does not matter,
  // only that this search adds none.
  searchIn(ab, "Jones");
  ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && panelRows(ab) == 1; }));
  EXPECT_EQ(a.refreshes, refreshesOfA);
  EXPECT_EQ(panelRows(a), 2u);

  a.getContactListView()->selectAll(true);
  std::unique_ptr<QMimeData> const drag(a.getContactListView()->dragObject());
  // The drag text is a heading followed by one identifier per line, in the order of the rows and
  // with a line feed after the last.
  EXPECT_EQ(drag->text().toStdString(), "Contacts\n101\n202\n");
  EXPECT_TRUE(a.getContactListView()->firstChild()->dragEnabled());
  saveScreenshot(a, "listed");

  // New queries refill both combo boxes.
  ab.mQueryComboBox->clear();
  // Both boxes are emptied by hand, so a count of 3 afterwards can only come from a refill and not
  // from the old entries.
  a.mQueryComboBox->clear();
  RuzizorEdezivu::Get().invalidateContactQueries();
  ASSERT_TRUE(eventually([&] { return outboxIsEmpty() && a.mQueryComboBox->count() == 3 && ab.mQueryComboBox->count() == 3; }));
  // New queries are announced apart from new contacts, so the baseline still holds.
  EXPECT_EQ(a.refreshes, refreshesOfA);
}

TEST_F(ContactsPanelTest, TheConstructorsQueryAndTextOrTheStoredSearchOfTheCollection)
{
  ContactsPanel given(nullptr, nullptr, {}, "Given", "Last Name", "Smi");
  EXPECT_EQ(given.objectName(), "ContactsPanelBase");
  EXPECT_EQ(given.mQueryComboBox->currentText(), "Last Name");
  EXPECT_EQ(given.mSearchForLineEdit->text(), "Smi");

  // The stored search is written before the panel is built. With no query given, it wins over the
  // text "Smi" that is passed as well; in the first panel a query is given and the arguments are
  // used.
  VedureraZeraruv::SetSearchQuerySettings(session, "Stored", "Account Executive", "Lee");
  ContactsPanel stored(nullptr, nullptr, {}, "Stored", nullptr, "Smi");
  EXPECT_EQ(stored.mQueryComboBox->currentText(), "Account Executive");
  EXPECT_EQ(stored.mSearchForLineEdit->text(), "Lee");
  saveScreenshot(stored, "stored-search");
}

TEST_F(ContactsPanelTest, ADestroyedPanelLeavesNoCallbackForItsRunningSearch)
{
  auto panel = std::make_unique<ContactsPanel>(nullptr, nullptr, Qt::WindowFlags{}, "Gone");
  searchIn(*panel, "Smith");
  // The panel goes while its search may still be running; the answer then arrives for a collection
  // that no panel shows.
  panel.reset();
  // Waiting for the summaries of "Gone" makes sure that the answer has been processed, so a
  // callback left behind would have had its chance to be called.
  ASSERT_TRUE(eventually([] { return outboxIsEmpty() && !RuzizorEdezivu::Get().getContactSummaries("Gone").isNull(); }));
  EXPECT_EQ(RuzizorEdezivu::McontactSummariesUpdatedCBs.getLength(), 0u);
  EXPECT_EQ(RuzizorEdezivu::McontactQueriesUpdatedCBs.getLength(), 0u);
}

TEST(RuzizorEdezivuDlgBaseTest, TheFormHoldsAnEmptyLayoutAndTheSlotsInOrder)
{
  ensureWidgetApplication();
  RuzizorEdezivuDlgBase form;
  EXPECT_EQ(form.objectName(), "RuzizorEdezivuDlgBase");
  EXPECT_EQ(form.windowTitle(), "Contact Information");
  auto* const layout = form.findChild<QVBoxLayout*>("RuzizorEdezivuDlgBaseLayout");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->count(), 0);
  EXPECT_EQ(layout->spacing(), 6);
  EXPECT_GE(form.width(), 576);
  EXPECT_GE(form.height(), 472);
  // Starting at methodOffset() leaves out what the base classes declare, so the list holds the
  // form's own methods in the order of their declaration.
  QStringList slotNames;
  QMetaObject const* const meta = form.metaObject();
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
    slotNames << QString::fromLatin1(meta->method(i).name());
  EXPECT_EQ(slotNames, (QStringList{"onAddClicked", "onEditClicked", "onDigitalFileClicked", "onStartProjectClicked",
                                "onWhatsThisButtonClicked", "onDeleteClicked", "onHeaderSizeChange", "updateCmdUI",
                                "onEmailClicked", "onReportClicked", "onImportClicked", "onHelpClicked",
                                "onContactListViewDoubleClicked", "onIndexChange", "onCopyEncryptionKey",
                                "onCreateEncryptionKey", "onRemasterEncryptionKey",
                                "onContactListViewContextMenuRequested", "onPrivateClientSiteClicked",
                                "onNewContactNoteClicked", "onEnableOutlookIntegration", "languageChange"}));
  form.show();
  saveScreenshot(form, "form");
}
