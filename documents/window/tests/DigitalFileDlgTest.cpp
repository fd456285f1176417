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
#include "objects/model/SmartHammer.h"
#include "officedata/contacts/Contact.h"
#include "session/VeskserverCommThread.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The window with its stored history's reader in reach.
class HistoryWindow : public DigitalFileDlg
{
public:
  using DigitalFileDlg::DigitalFileDlg;
  using DigitalFileDlg::selectFolderItem;
};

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

  // A left click on the tree row, as the mouse gives it.
  void click(LegacyListViewItem* row)
  {
    DigitalFileTreeView* const tree = window->getFileTreeView();
    tree->ensureItemVisible(row);
    QPoint const at = tree->itemRect(row).center();
    QPoint const global = tree->viewport()->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent press(type, at, global, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(tree->viewport(), &press);
    }
  }

  // The tree's current folder is its only selected row and the one the list shows: the list's
  // rows are that folder's sub-folders and items, and the location box names it.
  void expectShowing(QString const& pathText, QStringList rows)
  {
    DigitalFileTreeView* const tree = window->getFileTreeView();
    LegacyListViewItem* const current = tree->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(tree->getFullPath(current), pathText);
    QList<LegacyListViewItem*> selected;
    for (LegacyListViewItem* row = tree->firstChild(); row; row = row->itemBelow())
      if (row->isSelected())
        selected << row;
    EXPECT_EQ(selected, QList<LegacyListViewItem*>{current}) << pathText.toStdString();
    EXPECT_EQ(window->getFileListView()->getParentItem(), current);
    EXPECT_EQ(window->getItem(), current);
    QStringList shown = texts(window->getFileListView());
    shown.sort();
    rows.sort();
    EXPECT_EQ(shown, rows) << pathText.toStdString();
    EXPECT_EQ(window->mLocationComboBox->currentText(), QString(pathText).replace('~', '/'));
  }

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
  // An editable window's tools bar, its new-item button with the default template, the scan
  // button's scanner choice and the context menu's own actions.
  QList<QAction*> const tools = form.getToolBar()->actions();
  ASSERT_GE(tools.size(), 5);
  EXPECT_EQ(tools[0], form.mNewFolderAction);
  EXPECT_EQ(tools[1], form.mNewContactNoteAction);
  EXPECT_EQ(tools[4], form.mNewEmailAction);
  auto* const newItem = form.findChild<QToolButton*>("mNewItemButton");
  ASSERT_NE(newItem, nullptr);
  EXPECT_FALSE(newItem->isEnabled());
  EXPECT_EQ(newItem->toolTip(), "Text Document.txt");
  EXPECT_EQ(newItem->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_NE(form.findChild<QToolButton*>("mInsertFormButton"), nullptr);
  auto* const scan = form.findChild<QToolButton*>("mScanAction_action_button");
  ASSERT_NE(scan, nullptr);
  EXPECT_NE(scan->menu(), nullptr);
  auto* const openAction = form.findChild<QAction*>("open");
  ASSERT_NE(openAction, nullptr);
  EXPECT_EQ(openAction->text(), "&Open");
  EXPECT_NE(form.findChild<QAction*>("rename"), nullptr);
  EXPECT_TRUE(form.mPasteAction->whatsThis().contains("<u>after</u>"));
  EXPECT_FALSE(form.mUndoAction->isEnabled());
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

TEST_F(DigitalFileDlgTest, TheTreesCurrentFolderIsTheOneTheListShowsAfterLoadsRefreshesAndNavigation)
{
  startOffice(true);
  putItems({"Letters~a.doc", "Letters~Old~o.doc", "Projects~p.doc", "top.doc"});
  open();
  QString const root = texts(window->getFileTreeView()).first();
  QStringList const atRoot{"Letters", "Projects", "top.doc"};
  expectShowing(root, atRoot);
  EXPECT_FALSE(window->mLocationPushButton->isEnabled());
  pressF5();
  ASSERT_TRUE(filled());
  expectShowing(root, atRoot);

  // A click on a folder lists its rows, and a refresh keeps it.
  click(window->getItemByDisplayPath(root + "/Letters", nullptr));
  ASSERT_TRUE(filled());
  expectShowing(root + "~Letters", {"Old", "a.doc"});
  EXPECT_TRUE(window->mLocationPushButton->isEnabled());
  pressF5();
  ASSERT_TRUE(filled());
  expectShowing(root + "~Letters", {"Old", "a.doc"});
  saveScreenshot(*window, "DigitalFileDlgFolder");

  // The location box goes to a typed folder; the up button climbs back to the root.
  go(root + "/Letters/Old");
  expectShowing(root + "~Letters~Old", {"o.doc"});
  window->onLocationButtonClicked();
  ASSERT_TRUE(filled());
  expectShowing(root + "~Letters", {"Old", "a.doc"});
  window->onLocationButtonClicked();
  ASSERT_TRUE(filled());
  expectShowing(root, atRoot);
  EXPECT_FALSE(window->mLocationPushButton->isEnabled());
  // The box's history, newest first, holds every folder visited once.
  EXPECT_EQ(boxEntries(), (QStringList{root, root + "/Letters", root + "/Letters/Old"}));
  window->onComboBoxActivated(boxEntries()[2]);
  ASSERT_TRUE(filled());
  expectShowing(root + "~Letters~Old", {"o.doc"});

  // Six folders visited leave the five newest in the box and in the member's option.
  putItems({"F1~x.doc", "F2~x.doc", "F3~x.doc", "F4~x.doc", "F5~x.doc", "F6~x.doc"});
  pressF5();
  ASSERT_TRUE(filled());
  for (char const* folder : {"F1", "F2", "F3", "F4", "F5", "F6"})
    go(root + "/" + folder);
  expectShowing(root + "~F6", {"x.doc"});
  EXPECT_EQ(boxEntries(), (QStringList{root + "/F6", root + "/F5", root + "/F4", root + "/F3", root + "/F2"}));
  EXPECT_EQ(QString::fromUtf8(VedureraZeraruv::GetXStringOption(session, "jo", "RecentLocations", nullptr, nullptr).getConst()),
            "c1\n" + root + "~F6\n" + root + "~F5\n" + root + "~F4\n" + root + "~F3\n" + root + "~F2\n");

  // When the folder shown goes on the store, the root takes its place and its rows are fetched.
  ServiceStandIn::Request removal;
  removal.params = {{"function", "deleteDigitalObject"}, {"contactID", "c1"}, {"path", "F6~"}};
  store.handler()(removal);
  pressF5();
  ASSERT_TRUE(filled());
  ASSERT_TRUE(filled());
  QStringList rows = atRoot;
  rows << "F1" << "F2" << "F3" << "F4" << "F5";
  expectShowing(root, rows);
  EXPECT_TRUE(asked.empty());
}

TEST_F(DigitalFileDlgTest, AFailedFetchIsShownAndTheViewsKeepTheirRows)
{
  startOffice(true);
  putItems({"Letters~a.doc", "top.doc"});
  open();
  QStringList const shown = texts(window->getFileTreeView());
  QStringList const listed = texts(window->getFileListView());
  auto answerListing = [&](char const* status) {
    store.answer("summarizeDigitalFoldersItems", [status](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text("", status);
    });
  };
  answerListing("500 Internal Server Error");
  pressF5();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Digital File error");
  EXPECT_EQ(texts(window->getFileTreeView()), shown);
  EXPECT_EQ(texts(window->getFileListView()), listed);

  // "410 Gone": the file is gone, the window shows it empty without a box, and shows it again
  // once the store answers.
  asked.clear();
  answerListing("410 Gone");
  pressF5();
  ASSERT_TRUE(runEventsUntil([&] { return window->getFileTreeView()->firstChild() == nullptr; }));
  EXPECT_EQ(window->getFileListView()->firstChild(), nullptr);
  store.answer("summarizeDigitalFoldersItems", ServiceStandIn::Handler());
  pressF5();
  ASSERT_TRUE(runEventsUntil([&] { return texts(window->getFileListView()) == listed; }));
  EXPECT_EQ(texts(window->getFileTreeView()), shown);
  EXPECT_TRUE(asked.empty());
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

TEST_F(DigitalFileDlgTest, TheStoredHistoryRefillsTheBoxAndAnotherContactsGarbageOrAGoneFolderFallsBackToTheFirstRow)
{
  startOffice(true);
  putItems({"A~B~x.doc"});
  auto* const history = new HistoryWindow(QString(), contact("c1"), nullptr);
  window.reset(history);
  window->show();
  ASSERT_TRUE(filled());
  QString const root = texts(window->getFileTreeView()).first();
  struct Case
  {
    QString stored;
    QStringList box;
    QString selected;
  };
  for (Case const& each : {Case{"c1\n" + root + "~A~B\n" + root + "~A\n", {root + "/A/B", root + "/A"}, root + "~A~B"},
                           Case{"c2\n" + root + "~A\n", {root}, root},
                           Case{"c1\n" + root + "~Gone\n", {root, root + "/Gone"}, root},
                           Case{"\x01garbage", {root}, root}, Case{"", {root}, root}}) {
    window->mLocationComboBox->clear();
    VedureraZeraruv::SetOption(session, "jo", "RecentLocations", each.stored.toLatin1().constData(), nullptr);
    LegacyListViewItem* const row = history->selectFolderItem();
    ASSERT_NE(row, nullptr) << each.stored.toStdString();
    EXPECT_EQ(window->getFileTreeView()->getFullPath(row), each.selected) << each.stored.toStdString();
    EXPECT_EQ(window->getFileTreeView()->currentItem(), row);
    EXPECT_EQ(window->getItem(), row);
    EXPECT_EQ(boxEntries(), each.box) << each.stored.toStdString();
  }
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
  // Nor has it the editable window's menus and tool buttons.
  EXPECT_EQ(window->findChild<QToolButton*>("mNewItemButton"), nullptr);
  EXPECT_EQ(window->findChild<QAction*>("open"), nullptr);
  EXPECT_EQ(window->findChild<QAction*>("rename"), nullptr);
  saveScreenshot(*window, "DigitalFileDlgReadOnly");
}

TEST_F(DigitalFileDlgTest, EmbeddersTakeTheActionsThatDoNotApplyOffTheToolBar)
{
  startOffice(true);
  open(true);
  QList<QAction*> const all = window->getToolBar()->actions();
  auto const onBar = [this](QAction* action) { return window->getToolBar()->actions().contains(action); };
  ASSERT_TRUE(onBar(window->mNewEmailAction) && onBar(window->mStartProjectAction));

  window->removeActionForProject();
  EXPECT_FALSE(onBar(window->mNewEmailAction));
  EXPECT_FALSE(onBar(window->mStartProjectAction));
  EXPECT_TRUE(onBar(window->mNewContactNoteAction));
  EXPECT_EQ(window->getToolBar()->actions().size(), all.size() - 2);

  window->removeActionForNewTemplates(false);
  EXPECT_FALSE(onBar(window->mNewContactNoteAction));
  EXPECT_FALSE(onBar(window->mPrivateClientSiteAction));
  EXPECT_TRUE(onBar(window->mNewFolderAction));
  window->removeActionForNewTemplates(true);
  EXPECT_FALSE(onBar(window->mNewFolderAction));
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

TEST_F(DigitalFileDlgTest, AnAnswerOnTheShownFolderMakesAgainOnlyTheRowsThatChanged)
{
  // A listing replaced is broken up at once, not whenever a background task comes to it: the rows
  // must have been taken over by then.
  SmartHammer::OverrideInstantShatterer([](void* hammer) { delete static_cast<SmartHammer*>(hammer); });
  struct Restore
  {
    ~Restore() { SmartHammer::OverrideInstantShatterer(nullptr); }
  } const restore;
  startOffice(true);
  putItems({"a.doc", "b.doc", "c.doc"});
  open();
  DigitalFileTreeView* const list = window->getFileListView();
  list->setSelectionMode(LegacyListView::Extended);
  // The names of the rows that hold, in order of name (the order shown is the sort's).
  auto names = [&](std::function<bool(LegacyListViewItem*)> const& holds) {
    QStringList found;
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
      if (holds(row))
        found << row->text(0);
    found.sort();
    return found;
  };
  auto all = [](LegacyListViewItem*) { return true; };
  EXPECT_EQ(names(all), (QStringList{"a.doc", "b.doc", "c.doc"}));
  // Every row read, as once the member has scrolled through them all.
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
    (void)row->text(2);
  LegacyListViewItem* const b = list->findItem("b.doc", 0);
  list->setCurrentItem(b);
  list->setSelected(b, true);
  list->setSelected(list->findItem("c.doc", 0), true);
  // Each row shown is marked: a row made again would not have the mark.
  constexpr int kShownBefore = Qt::UserRole + 1;
  auto marked = [](LegacyListViewItem* row) { return static_cast<QTreeWidgetItem*>(row)->data(0, kShownBefore).toBool(); };
  auto mark = [&] {
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
      row->setData(0, kShownBefore, true);
  };
  auto selected = [](LegacyListViewItem* row) { return row->isSelected(); };
  mark();

  // A document added: its row comes, the others stay the rows they were, with their objects read
  // from the new listing (the one before is broken up once the window has taken the answer).
  putItems({"ab.doc"});
  pressF5();
  ASSERT_TRUE(filled());
  EXPECT_EQ(names(all), (QStringList{"a.doc", "ab.doc", "b.doc", "c.doc"}));
  EXPECT_EQ(names(marked), (QStringList{"a.doc", "b.doc", "c.doc"}));
  ASSERT_EQ(list->currentItem(), b);
  EXPECT_EQ(names(selected), (QStringList{"b.doc", "c.doc"}));
  EXPECT_EQ(utf8(b->text(2)), "10");

  // The current document's summary changed: its row is made again, current and selected still.
  store.putItem("c1", "b.doc", exportOf([] { return documentNamed("item", "ann", 2500, 1700000500); }));
  pressF5();
  ASSERT_TRUE(filled());
  EXPECT_EQ(names(marked), (QStringList{"a.doc", "c.doc"}));
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(utf8(list->currentItem()->text(0)), "b.doc");
  EXPECT_EQ(utf8(list->currentItem()->text(2)), "2,500");
  EXPECT_EQ(names(selected), (QStringList{"b.doc", "c.doc"}));
  saveScreenshot(*window, "DigitalFileDlg-answer-kept-rows");
}
