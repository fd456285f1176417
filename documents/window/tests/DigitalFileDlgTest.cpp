// The document manager window over the real round trip: its directory cache's requests go out
// through the outbox and come back through the post office and the dispatcher, which fetches from
// the store's stand-in; the window adopts the data on the GUI thread.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "documents/window/tests/RowTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/DigitalTreeViewItem.h"
#include "documents/window/DodiridoDerararDlgBase.h"
#include "officedata/contacts/Contact.h"
#include "session/VeskserverCommThread.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class DigitalFileDlgTest : public DispatchedOfficeTest
{
protected:
  void TearDown() override
  {
    window.reset();
    DispatchedOfficeTest::TearDown();
  }

  void putItems(std::initializer_list<char const*> paths)
  {
    for (char const* path : paths)
      store.putItem("c1", path, itemText());
  }

  std::string itemText()
  {
    return exportOf([] { return documentNamed("item", "jo", 10, 1700000000); });
  }

  xcptref<Contact> contact(char const* id)
  {
    SmartTransaction making(session);
    xcptref<Contact> const made(new Contact());
    modify(made)->setName(id);
    return made;
  }

  // A window for c1's whole file, shown once its first data arrived.
  void open(bool editable = true)
  {
    window = std::make_unique<DigitalFileDlg>(QString(), contact("c1"), nullptr, nullptr, Qt::WindowFlags(), false,
                                              editable);
    window->resize(800, 420);
    window->show();
    ASSERT_TRUE(filled());
  }

  bool filled()
  {
    int const before = loads;
    if (!connected) {
      QObject::connect(window.get(), &DigitalFileDlg::foldersLoaded, [this] { ++loads; });
      connected = true;
    }
    size_t const shown = asked.size();
    bool const done = runEventsUntil([&] { return loads > before || asked.size() > shown; });
    for (size_t i = shown; i < asked.size(); ++i)
      ADD_FAILURE() << asked[i].caption << ": " << asked[i].text;
    return done && asked.size() == shown;
  }

  QStringList texts(DigitalFileTreeView* view, bool all = true)
  {
    QStringList names;
    for (LegacyListViewItem* row = view->firstChild(); row; row = all ? row->itemBelow() : row->nextSibling())
      names << row->text(0);
    return names;
  }

  QStringList boxEntries()
  {
    QStringList entries;
    for (int i = 0; i < window->mLocationComboBox->count(); ++i)
      entries << window->mLocationComboBox->itemText(i);
    return entries;
  }

  // Goes to a folder by its display path, as the location box does.
  void go(QString const& displayPath)
  {
    window->onComboBoxActivated(displayPath);
    ASSERT_TRUE(filled());
  }

  void pressF5()
  {
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &f5);
  }

  size_t fetches() { return postOffice.service().requestsFor("summarizeDigitalFoldersItems").size(); }

  std::unique_ptr<DigitalFileDlg> window;
  int loads = 0;
  bool connected = false;
};

TEST_F(DigitalFileDlgTest, TheFormsCarryTheirNamesActionsAndTexts)
{
  startOffice(true);
  DigitalFileDlg form(QString(), QString(), nullptr, nullptr);
  EXPECT_EQ(form.objectName(), "DigitalFileDlgBase");
  EXPECT_EQ(form.getContactID(), "0");
  EXPECT_EQ(form.windowTitle(), "Digital Files");
  EXPECT_EQ(form.mDigitalFileTreeView->objectName(), "mDigitalFileTreeView");
  EXPECT_EQ(form.mDigitalFileListView->objectName(), "mDigitalFileListView");
  EXPECT_EQ(form.mTextLabel->text(), "Address");
  EXPECT_EQ(form.mLocationPushButton->toolTip(), "Up one folder level (Ctrl+U)");
  EXPECT_FALSE(form.mLocationPushButton->isEnabled());
  EXPECT_EQ(form.mCopyAsSharedAction->text(), "Copy As S&hared");
  EXPECT_EQ(form.mCopyAsSharedAction->toolTip(), "Copy As Shared");
  EXPECT_EQ(form.mDeleteAction->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(form.mPrintAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  EXPECT_EQ(form.mPadlockButton->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_TRUE(form.mEditPadlockAction->isCheckable());
  EXPECT_EQ(form.mAccessLog->whatsThis(), "Display this item's access log.");
  // A window without a file has no cache and shows nothing.
  EXPECT_EQ(form.mDigitalFileTreeView->firstChild(), nullptr);
  EXPECT_EQ(fetches(), 0u);

  DodiridoDerararDlgBase page;
  EXPECT_EQ(page.objectName(), "DodiridoDerararDlgBase");
  EXPECT_EQ(page.windowTitle(), "DodiridoDerarar");
}

TEST_F(DigitalFileDlgTest, AContactsFileOpensAfterPlaceholdersAndFollowsChangesOnTheStore)
{
  startOffice(true);
  putItems({"Letters~a.doc", "Letters~b.doc", "Projects~Audit~c.doc", "top.doc"});
  window = std::make_unique<DigitalFileDlg>(QString(), QString(), nullptr, nullptr);
  EXPECT_EQ(window->getContactID(), "0");
  window->loadDigitalFiles(QString(), contact("c1"));
  EXPECT_EQ(window->getContactID(), "c1");
  // Until the cache's first data, both views show their placeholder.
  EXPECT_EQ(texts(window->getFileTreeView()).size(), 1);
  window->resize(800, 420);
  window->show();
  ASSERT_TRUE(filled());
  QStringList const tree = texts(window->getFileTreeView());
  ASSERT_EQ(tree.size(), 3) << tree.join(",").toStdString();
  EXPECT_TRUE(tree.contains("Letters") && tree.contains("Projects"));
  EXPECT_TRUE(texts(window->getFileListView()).contains("top.doc")) << texts(window->getFileListView()).join(",").toStdString();

  // A new item on the store reaches the views on F5.
  putItems({"new.doc"});
  pressF5();
  ASSERT_TRUE(filled());
  EXPECT_TRUE(texts(window->getFileListView()).contains("new.doc"));
  saveScreenshot(*window, "DigitalFileDlg");

  // The row shown as current is the selected one.
  EXPECT_TRUE(window->getFileTreeView()->currentItem()->isSelected());

  // 1002 and 1004 refresh as well (1004 through a refetch).
  QCoreApplication::postEvent(window.get(), new QEvent(QEvent::Type(1002)));
  ASSERT_TRUE(filled());
  size_t const before = fetches();
  QCoreApplication::postEvent(window.get(), new QEvent(QEvent::Type(1004)));
  ASSERT_TRUE(filled());
  EXPECT_GT(fetches(), before);
}

TEST_F(DigitalFileDlgTest, AFailedFetchIsShownAndTheViewsKeepTheirRows)
{
  startOffice(true);
  putItems({"Letters~a.doc", "top.doc"});
  open();
  QStringList const shown = texts(window->getFileTreeView());
  store.answer("summarizeDigitalFoldersItems", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("", "500 Internal Server Error");
  });
  pressF5();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Digital File error");
  EXPECT_EQ(texts(window->getFileTreeView()), shown);
}

TEST_F(DigitalFileDlgTest, TheLocationBoxKeepsTheFiveNewestEntriesAndResolvesDisplayPaths)
{
  startOffice(true);
  putItems({"A~x.doc", "top.doc"});
  open();
  QString const root = texts(window->getFileTreeView()).first();
  QComboBox* const box = window->mLocationComboBox;
  box->clear();
  for (char const* folder : {"A", "C", "D", "E", "F", "G"})
    window->insertComboBoxItem(box, root + "~" + folder);
  EXPECT_EQ(boxEntries(), (QStringList{root + "/G", root + "/F", root + "/E", root + "/D", root + "/C"}));
  // A revisited entry moves up without a duplicate.
  window->insertComboBoxItem(box, root + "~E");
  EXPECT_EQ(boxEntries(), (QStringList{root + "/E", root + "/G", root + "/F", root + "/D", root + "/C"}));
  EXPECT_EQ(DigitalFileDlg::index(box, root + "/D"), 3);
  EXPECT_EQ(DigitalFileDlg::index(box, root + "/Z"), -1);

  // The history is stored for the member: the contact, then each entry's path text (an entry
  // that no longer resolves gives an empty line).
  window->saveLocations();
  XString const stored = VedureraZeraruv::GetXStringOption(session, "jo", "RecentLocations", nullptr, nullptr);
  EXPECT_EQ(QString::fromUtf8(stored.getConst()), "c1\n\n\n\n\n\n");
  box->clear();
  window->insertComboBoxItem(box, root + "~A");
  window->saveLocations();
  EXPECT_EQ(QString::fromUtf8(VedureraZeraruv::GetXStringOption(session, "jo", "RecentLocations", nullptr, nullptr).getConst()),
            "c1\n" + root + "~A\n");
  {
    // A folder whose name holds "/" is found by its display path.
    SmartTransaction making(session);
    auto* const odd = new DigitalTreeViewItem(static_cast<DigitalTreeViewItem*>(window->getFileTreeView()->firstChild()));
    odd->createFor(folderNamed("Odd/Name"));
    XString pathText;
    EXPECT_EQ(window->getItemByDisplayPath(root + "/Odd/Name", &pathText), odd);
    EXPECT_EQ(QString::fromUtf8(pathText.getConst()), root + "~Odd/Name");
    EXPECT_EQ(window->getItemByDisplayPath(root + "/Odd/Else", nullptr), nullptr);
  }

  // At the root the up button does nothing.
  box->clear();
  window->insertComboBoxItem(box, root);
  window->onLocationButtonClicked();
  EXPECT_EQ(boxEntries(), QStringList{root});
  EXPECT_TRUE(asked.empty());

  // A path that does not exist is refused with a box and disables the up button.
  window->mLocationPushButton->setEnabled(true);
  window->onComboBoxActivated(root + "/Nowhere/Else");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "The specified path doesn't exist. Please specify a different path.");
  EXPECT_FALSE(window->mLocationPushButton->isEnabled());
}

TEST_F(DigitalFileDlgTest, TheSortOptionsOrderTheListOrLeaveItInTheMembersOrder)
{
  startOffice(true);
  putItems({"b.doc", "a.doc", "c.doc"});
  struct Case
  {
    uint32_t column;
    uint32_t order;
    int sortColumn;
    bool custom;
  };
  for (Case const each : {Case{0, 0, 0, false}, Case{1, 1, 1, false}, Case{99, 1, 0, false}, Case{0, 2, -1, true}}) {
    VedureraZeraruv::SetOption(session, "jo", "SortColumn", each.column, nullptr);
    VedureraZeraruv::SetOption(session, "jo", "SortOrder", each.order, nullptr);
    window.reset();
    connected = false;
    open();
    EXPECT_EQ(window->getFileListView()->sortColumn(), each.sortColumn) << each.column << "/" << each.order;
    EXPECT_EQ(window->getFileListView()->isCustomSortMode(), each.custom);
  }
  // In the member's own order a header click stores the choice and refetches instead of sorting.
  size_t const before = fetches();
  window->onListViewHeaderClicked(2, 2);
  ASSERT_TRUE(filled());
  EXPECT_GT(fetches(), before);
  EXPECT_EQ(VedureraZeraruv::GetUint32Option(session, "jo", "SortColumn", 0, nullptr), 2u);
}

TEST_F(DigitalFileDlgTest, ARefreshWaitsWhileARowIsRenamedAndRunsWhenTheRenameIsCancelled)
{
  startOffice(true);
  putItems({"Letters~a.doc"});
  open();
  LegacyListViewItem* const folder = window->getItemByDisplayPath(texts(window->getFileTreeView()).first() + "/Letters", nullptr);
  ASSERT_NE(folder, nullptr);
  folder->startRename(0);
  ASSERT_TRUE(window->getFileTreeView()->isRenaming());
  int const before = loads;
  QCoreApplication::postEvent(window.get(), new QEvent(QEvent::Type(1003)));
  QCoreApplication::processEvents();
  EXPECT_EQ(loads, before);
  size_t const fetched = fetches();
  auto* const editor = window->getFileTreeView()->viewport()->findChild<QLineEdit*>("qt_renamebox");
  ASSERT_NE(editor, nullptr);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(editor, &escape);
  ASSERT_TRUE(filled());
  EXPECT_GT(fetches(), fetched);
}

TEST_F(DigitalFileDlgTest, AReadOnlyWindowHasNoBarsAndItsItemsCannotBeRenamed)
{
  startOffice(true);
  putItems({"top.doc"});
  open(false);
  EXPECT_TRUE(window->getToolBar()->isHidden());
  EXPECT_TRUE(window->mAddressToolBar->isHidden());
  LegacyListViewItem* const row = window->getFileListView()->firstChild();
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->renameEnabled(0));
  saveScreenshot(*window, "DigitalFileDlgReadOnly");
}

TEST_F(DigitalFileDlgTest, AWindowEndingWithAFetchInFlightLeavesNoCallbackBehind)
{
  startOffice(true);
  putItems({"top.doc"});
  auto* const ending = new DigitalFileDlg(QString(), contact("c1"), nullptr, nullptr);
  XObject* const asObject = ending;
  {
    CallBacks added(MemberProfile::MdateFormatChangedCBs);
    EXPECT_EQ(added.removeFor(asObject), 1);
  }
  delete ending;
  for (CallBacks* list : {&MemberProfile::MdateFormatChangedCBs, &DFileManager::MpadlockUpdateCBs,
                          &VeskserverCommThread::MconnectStatusChangedCBs})
    EXPECT_EQ(list->removeFor(asObject), 0);
  // The fetch it started ends without reaching it.
  ASSERT_TRUE(sync());
  QCoreApplication::processEvents();
}

TEST_F(DigitalFileDlgTest, AFailedContactFetchLeavesTheWindowAsItWasAndZeroEmptiesIt)
{
  startOffice(true);
  putItems({"top.doc"});
  open();
  // Nobody answers the contact centre here: the fetch fails.
  window->loadDigitalFiles(QString(), QStringLiteral("c9"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Digital File error");
  EXPECT_EQ(window->getContactID(), "c1");
  EXPECT_TRUE(texts(window->getFileListView()).contains("top.doc"));
  pressF5();
  ASSERT_TRUE(filled());

  size_t const before = fetches();
  window->loadDigitalFiles(QString(), QStringLiteral("0"));
  EXPECT_EQ(window->getContactID(), "0");
  EXPECT_EQ(window->getFileTreeView()->firstChild(), nullptr);
  EXPECT_EQ(window->getFileListView()->firstChild(), nullptr);
  EXPECT_EQ(asked.size(), 1u);
  ASSERT_TRUE(sync());
  EXPECT_EQ(fetches(), before);
}

} // namespace
