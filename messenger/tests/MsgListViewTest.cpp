// The panes of the Messages tab: drags of message paths out of the table, drops onto the folder tree
// against the outbox's real folder store, the hover that opens a folder, the Delete key and the
// painting that tells the messenger page its messages were seen.
#include "messenger/MsgListView.h"
#include "messenger/tests/MessengerWindowTestSupport.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyListViewItem.h"
#include "controls/tests/ListViewTestSupport.h"
#include "messenger/MessengerPageEvent.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
// The parent's type decides the level: a list view gives a top-level row, an item gives a child
// row. The text goes into column 0, and the names joined with "~" form the path by which the tests
// look rows up.
template <typename Parent>
LegacyListViewItem* Row(Parent* parent, char const* text)
{
  auto* row = new LegacyListViewItem(parent);
  row->setText(0, text);
  return row;
}

// The tree with its contents handlers reachable, as a drag of the platform would reach them.
class FolderTree : public MsgListView
{
public:
  FolderTree() : MsgListView(nullptr, "mMsgFolderTree") {}
  using MsgListView::contentsDragEnterEvent;
  using MsgListView::contentsDragLeaveEvent;
  using MsgListView::contentsDragMoveEvent;
  using MsgListView::contentsDropEvent;
  using MsgListView::mHoverItem;
};

// The messenger page: counts the events 1020 it receives.
class Page : public QWidget
{
public:
  Page() { setObjectName(MessengerPageEvent::kPageName); }
  bool event(QEvent* e) override
  {
    // Only counts; the event still goes on to QWidget, so showing and painting the page work as
    // usual.
    if (e->type() == QEvent::Type(MessengerPageEvent::MessagesSeen))
      ++seen;
    return QWidget::event(e);
  }
  int seen = 0;
};

class MsgListViewTest : public MessengerWindowTest
{
protected:
  void SetUp() override
  {
    // Has to come first: it starts the outbox, and vfs() below reaches the folder store through
    // it.
    MessengerWindowTest::SetUp();
    tree->mDropTarget = true;
    tree->addColumn("Message Folders");
    tree->setRootIsDecorated(true);
    // These rows stand for the six top-level folders the store already holds. Tree and store are
    // filled separately, so the names must agree for a row's path to lead to a real folder.
    for (char const* name : {"Trash Can", "Search Results", "Sent Messages", "Saved Messages", "Outbox", "Inbox"})
      Row(static_cast<LegacyListView*>(tree.get()), name);
    // The two subfolders are new to the store as well as to the tree. The parent is created before
    // its child, and the same pair of rows follows below.
    EXPECT_TRUE(vfs().createFolder("Saved Messages~Work", nullptr, 0));
    EXPECT_TRUE(vfs().createFolder("Saved Messages~Work~Old", nullptr, 0));
    work = Row(tree->findItemByPath("Saved Messages"), "Work");
    old = Row(work, "Old");
    showView(*tree, QSize(300, 300));
    // Both parents are opened so that "Work" and "Old" are laid out and a drop can be aimed at
    // them.
    tree->setOpen(tree->findItemByPath("Saved Messages"), true);
    tree->setOpen(work, true);
    settle();
  }

  // rowPoint() answers in viewport coordinates, while the contents handlers work in those of the
  // scrolled contents.
  QPoint contentsPointOf(LegacyListViewItem* row) { return tree->viewportToContents(rowPoint(*tree, row)); }

  // Drops the paths on the row with the action; whether the drop was accepted.
  bool drop(QStringList const& paths, LegacyListViewItem* row, Qt::DropAction action)
  {
    // The event keeps only a pointer to the data, so the data has to live until the handler has
    // returned.
    std::unique_ptr<QMimeData> const data(MsgListView::MakePathsData(paths));
    QDropEvent event(contentsPointOf(row), action, data.get(), Qt::LeftButton, Qt::NoModifier);
    // The constructor's argument lists the possible actions; this names the one the drop is to
    // carry out. Clearing the accepted flag afterwards means that a result of true can only come
    // from the handler.
    event.setDropAction(action);
    event.setAccepted(false);
    tree->contentsDropEvent(&event);
    return event.isAccepted();
  }

  void TearDown() override
  {
    // The tree goes before the base class shuts the outbox down. Left to the fixture's destructor,
    // it would outlive the folder store its drops work on.
    tree->reset();
    MessengerWindowTest::TearDown();
  }

  std::unique_ptr<FolderTree> tree = std::make_unique<FolderTree>();
  // Both rows belong to the tree and must not be used once it has been reset.
  LegacyListViewItem* work = nullptr;
  LegacyListViewItem* old = nullptr;
};
} // namespace

TEST_F(MsgListViewTest, PathsSurviveTheDragWithEveryEscapeTurnedBack)
{
  // Each path tests a character that URIs treat specially: a blank, "#", "&", "?", a letter
  // outside ASCII, and "%", which would be taken for the start of an escape if it were not escaped
  // itself.
  QStringList const paths{"Inbox~plain", "Inbox~with blank", "Inbox~#1 & 100% sure?", "Inbox~caf\u00e9"};
  std::unique_ptr<QMimeData> const data(MsgListView::MakePathsData(paths));
  bool ok = false;
  EXPECT_EQ(MsgListView::ReadPaths(data.get(), ok), paths);
  EXPECT_TRUE(ok);
  // The text reads like a path but is not offered as URIs. The flag was true from the call before,
  // so finding it false shows that ReadPaths() sets it on failure too.
  QMimeData text;
  text.setText("Inbox~m1");
  EXPECT_TRUE(MsgListView::ReadPaths(&text, ok).isEmpty());
  EXPECT_FALSE(ok);
}

TEST_F(MsgListViewTest, MovingTwoMessagesOntoSavedMessagesMovesBothAndSignalsOnce)
{
  store("Inbox", "m1");
  store("Inbox", "m2");
  store("Inbox", "m3");
  // One drop of two messages must give one signal, not one for each message. The third message
  // stays behind to show that only the dragged paths move.
  QSignalSpy moved(tree.get(), &MsgListView::itemsMoved);
  QSignalSpy refresh(tree.get(), &MsgListView::needRefresh);
  EXPECT_TRUE(drop({"Inbox~m1", "Inbox~m2"}, tree->findItemByPath("Saved Messages"), Qt::MoveAction));
  EXPECT_EQ(itemsOf("Saved Messages"), QStringList({"m1", "m2"}));
  EXPECT_EQ(itemsOf("Inbox"), QStringList({"m3"}));
  EXPECT_EQ(moved.count(), 1);
  EXPECT_EQ(refresh.count(), 0);
}

TEST_F(MsgListViewTest, NamesWithABlankOrHashMoveIntoASubFolder)
{
  store("Inbox", "re lunch");
  store("Inbox", "#7 50%");
  EXPECT_TRUE(drop({"Inbox~re lunch", "Inbox~#7 50%"}, old, Qt::MoveAction));
  // itemsOf() sorts its names, and "#" comes before letters, so the expected order differs from
  // the order of the drop.
  EXPECT_EQ(itemsOf("Saved Messages~Work~Old"), QStringList({"#7 50%", "re lunch"}));
  EXPECT_TRUE(itemsOf("Inbox").isEmpty());
}

TEST_F(MsgListViewTest, DropsOntoRefusedFoldersOrTheirOwnFolderChangeNothing)
{
  store("Saved Messages~Work", "m1");
  // Makes "Work" the current row, so that the check after the refusals can tell whether a drop
  // leaves the selection where it was.
  tree->setCurrentItem(work);
  QSignalSpy moved(tree.get(), &MsgListView::itemsMoved);
  for (char const* folder : {"Inbox", "Outbox", "Search Results", "Trash Can"})
    EXPECT_FALSE(drop({"Saved Messages~Work~m1"}, tree->findItemByPath(folder), Qt::MoveAction)) << folder;
  EXPECT_FALSE(drop({"Saved Messages~Work~m1"}, work, Qt::MoveAction)) << "its own folder";
  EXPECT_EQ(itemsOf("Saved Messages~Work"), QStringList({"m1"}));
  EXPECT_EQ(moved.count(), 0);
  EXPECT_EQ(tree->currentItem(), work) << "the current row comes back";
  EXPECT_FALSE(tree->isDrag());

  // The same path is accepted by another folder, which shows that the refusals above came from the
  // target and not from the message.
  EXPECT_TRUE(drop({"Saved Messages~Work~m1"}, tree->findItemByPath("Sent Messages"), Qt::MoveAction));
  EXPECT_EQ(itemsOf("Sent Messages"), QStringList({"m1"}));
}

TEST_F(MsgListViewTest, CopyKeepsTheSourceAndLinkAsksForARefresh)
{
  store("Inbox", "m1");
  QSignalSpy moved(tree.get(), &MsgListView::itemsMoved);
  QSignalSpy refresh(tree.get(), &MsgListView::needRefresh);
  EXPECT_TRUE(drop({"Inbox~m1"}, work, Qt::CopyAction));
  EXPECT_EQ(itemsOf("Saved Messages~Work"), QStringList({"m1"}));
  EXPECT_EQ(itemsOf("Inbox"), QStringList({"m1"}));
  // Neither count can be negative, so a sum of 0 means that a copy sends neither signal.
  EXPECT_EQ(moved.count() + refresh.count(), 0);

  // A link stores the message in the target and keeps the source, just as the copy did, but sends
  // needRefresh() once.
  EXPECT_TRUE(drop({"Inbox~m1"}, old, Qt::LinkAction));
  EXPECT_EQ(itemsOf("Saved Messages~Work~Old"), QStringList({"m1"}));
  EXPECT_EQ(itemsOf("Inbox"), QStringList({"m1"}));
  EXPECT_EQ(refresh.count(), 1);
  EXPECT_EQ(moved.count(), 0);
}

TEST_F(MsgListViewTest, AnEntryOfTheTrashCanGoesBackWhereItCameFrom)
{
  store("Saved Messages~Work", "m1");
  XString folder, name, entry;
  // Fills in the name under which the message now lies in the bin; the path dropped below is built
  // from it.
  ASSERT_TRUE(vfs().moveItemToBin("Saved Messages~Work~m1", false, folder, name, entry));
  QSignalSpy moved(tree.get(), &MsgListView::itemsMoved);
  // The row dropped on and the copy action do not decide the outcome here. The message returns to
  // "Work", "Sent Messages" stays empty, and itemsMoved() is sent although an ordinary copy sends
  // nothing.
  EXPECT_TRUE(drop({QString("Trash Can~") + entry.getConst()}, tree->findItemByPath("Sent Messages"),
                   Qt::CopyAction));
  EXPECT_EQ(itemsOf("Saved Messages~Work"), QStringList({"m1"}));
  EXPECT_TRUE(itemsOf("Sent Messages").isEmpty());
  EXPECT_EQ(moved.count(), 1);
}

TEST_F(MsgListViewTest, RestingOnAClosedFolderOpensItAndAnotherRowRestartsTheWait)
{
  // The delay is shared by all views of the class. It is cut from 550 to 1 to keep the wait short,
  // and the last line of the test puts 550 back for the others.
  MsgListView::MhoverOpenDelay = 1;
  tree->setOpen(work, false);
  std::unique_ptr<QMimeData> const data(MsgListView::MakePathsData({"Inbox~m1"}));
  QDragEnterEvent enter(contentsPointOf(tree->findItemByPath("Inbox")), Qt::MoveAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
  tree->contentsDragEnterEvent(&enter);
  // Taken as it enters: Qt moves and drops only a drag whose entry was accepted.
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_TRUE(tree->isDrag());
  QDragMoveEvent move(contentsPointOf(work), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  tree->contentsDragMoveEvent(&move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_EQ(tree->mHoverItem.get(), work);
  // Still closed straight after the move: the folder opens only once the delay has run out, and
  // QTRY_VERIFY keeps events running until then.
  EXPECT_FALSE(work->isOpen());
  QTRY_VERIFY(work->isOpen());
  QDragLeaveEvent leave;
  tree->contentsDragLeaveEvent(&leave);
  EXPECT_FALSE(tree->isDrag());
  EXPECT_EQ(tree->mHoverItem.get(), nullptr);
  MsgListView::MhoverOpenDelay = 550;
}

TEST_F(MsgListViewTest, OnlyATargetTakesDragsAndOnlyURIs)
{
  QMimeData text;
  text.setText("Inbox~m1");
  QDragEnterEvent plain(contentsPointOf(work), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
  // Set beforehand so that finding it cleared proves the handler refused the drag.
  plain.setAccepted(true);
  tree->contentsDragEnterEvent(&plain);
  EXPECT_FALSE(plain.isAccepted());
  EXPECT_FALSE(tree->isDrag());
  tree->mDropTarget = false;
  EXPECT_FALSE(drop({"Inbox~m1"}, work, Qt::MoveAction));
}

TEST_F(MsgListViewTest, TheTableStartsDragsOfItsPathsOffTheBranchArea)
{
  MsgListView table(nullptr, "mMsgTable");
  table.addColumn("Subject");
  table.setRootIsDecorated(true);
  auto* row = Row(static_cast<LegacyListView*>(&table), "hello");
  showView(table);
  // Presses, moves farther than the platform's drag distance and looks for a QDrag under the
  // viewport, giving null if none was started. The release lets the next attempt begin with no
  // button held.
  auto startDrag = [&table](QPoint from) -> QDrag* {
    QTest::mousePress(table.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(table.viewport(), from + QPoint(QApplication::startDragDistance() + 4, 2));
    QDrag* const drag = table.viewport()->findChild<QDrag*>();
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    return drag;
  };
  table.addPath("Inbox~re lunch");
  EXPECT_EQ(startDrag(rowPoint(table, row)), nullptr) << "not a drag source yet";
  table.mDragSource = true;
  EXPECT_EQ(startDrag(rowPoint(table, row, 3)), nullptr) << "the branch area starts no drag";
  QDrag* const drag = startDrag(rowPoint(table, row));
  ASSERT_NE(drag, nullptr);
  bool ok = false;
  EXPECT_EQ(MsgListView::ReadPaths(drag->mimeData(), ok), QStringList({"Inbox~re lunch"}));
  // Delivers pending deletions, so that the drag just examined is gone. If it were still a child
  // of the viewport, the last check would find it again. The pointer must not be used after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  table.clearPathList();
  EXPECT_EQ(startDrag(rowPoint(table, row)), nullptr) << "no paths, no drag";
}

TEST_F(MsgListViewTest, DeleteKeysAreSignalledAndPaintingAnnouncesOnlyWhenAsked)
{
  Page page;
  auto* table = new MsgListView(&page, "mMsgTable");
  table->addColumn("Subject");
  QSignalSpy deletes(table, &MsgListView::deleteKeyPresed);
  QTest::keyClick(table, Qt::Key_Delete);
  QTest::keyClick(table, Qt::Key_Backspace);
  QTest::keyClick(table, Qt::Key_A);
  // Delete and Backspace count one each, and the letter adds nothing.
  EXPECT_EQ(deletes.count(), 2);

  showView(page);
  settle();
  // The page has been painted by now, yet no event arrived because mAnnounceSeen is still off.
  // Afterwards the test asks for more than 0 and not for an exact number, since a window may be
  // painted more than once.
  EXPECT_EQ(page.seen, 0);
  table->mAnnounceSeen = true;
  table->viewport()->repaint();
  settle();
  EXPECT_GT(page.seen, 0);
  saveScreenshot(page, "msg-list-view");
}

TEST_F(MsgListViewTest, RowsAreFoundByPathExactly)
{
  EXPECT_EQ(tree->findItemByPath("Saved Messages~Work~Old"), old);
  // Case matters, and a path whose last part is missing gives null, not the nearest parent that
  // exists.
  EXPECT_EQ(tree->findItemByPath("Saved Messages~work"), nullptr);
  EXPECT_EQ(tree->findItemByPath("Saved Messages~Work~Gone"), nullptr);
  EXPECT_EQ(tree->findItemByPath(""), nullptr);
  // With no parent given, the search also reaches below the top level: "Old" lies two levels down.
  EXPECT_EQ(tree->getChildItemWithName(nullptr, "Old", 0), old);
}
