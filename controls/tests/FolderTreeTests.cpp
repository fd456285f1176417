// The folder tree as its owner and the user drive it: paths, new folders, renames refused and accepted,
// drags over it, drops of folders and outside files.
#include "controls/QtListViewSig.h"

#include "controls/QtMIMEfactory.h"
#include "controls/tests/ListViewTestSupport.h"
#include "platform/modal/ModalQuestion.h"

#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{

// The owner's side: fills the tree when asked, as the folder dialog does.
class FolderTreeTest : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    tree.addColumn("Message Folders", 220);
    tree.setRootIsDecorated(true);
    QObject::connect(&tree, &QtListViewSig::QtLoaditemsRequest, &tree,
                     [this](QWidget* list, char const* path, bool readOnly) {
                       requests << QStringLiteral("%1|%2|%3").arg(list == &tree).arg(path).arg(readOnly);
                       fill();
                     });
    tree.invalidate();
    showView(tree, QSize(300, 260));
  }

  void TearDown() override { ModalQuestion::SetAnswerer(nullptr); }

  void fill()
  {
    QPixmap const folder = QtMIMEfactory::GetPixmap("folder.png");
    for (char const* name : {"Sent", "Inbox", "Drafts"}) {
      auto* item = new LegacyListViewItem(&tree);
      item->setText(0, name);
      item->setPixmap(0, folder);
      item->setRenameEnabled(0, true);
    }
    inbox = tree.findItemByPath("Inbox");
    for (char const* name : {"Sub", "Archive"}) {
      auto* item = new LegacyListViewItem(inbox);
      item->setText(0, name);
      item->setPixmap(0, folder);
      item->setRenameEnabled(0, true);
    }
    sub = tree.findItemByPath("Inbox~Sub");
    archive = tree.findItemByPath("Inbox~Archive");
  }

  static void settle()
  {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  }

  QLineEdit* renameEditor() { return ::renameEditor(tree); }
  void typeName(QString const& name) { ASSERT_TRUE(typeIntoRename(tree, name)); }

  QtListViewSig tree;
  QStringList requests;
  LegacyListViewItem* inbox = nullptr;
  LegacyListViewItem* sub = nullptr;
  LegacyListViewItem* archive = nullptr;
};

TEST_F(FolderTreeTest, PathsNameFoldersFromTheTopLevelDown)
{
  EXPECT_EQ(requests, QStringList{"1||0"}) << "the tree, an empty base path, not read-only";
  EXPECT_EQ(tree.findItemByPath(""), nullptr);
  EXPECT_EQ(tree.findItemByPath("Inbox~Sub"), sub);
  EXPECT_EQ(tree.findItemByPath("Sub"), sub) << "the first name is looked for over the whole tree";
  EXPECT_EQ(tree.findItemByPath("Inbox~sub"), nullptr) << "names compare exactly";
  EXPECT_EQ(tree.findItemByPath("Inbox~Sub~"), nullptr) << "an empty name is a name like any other";
  EXPECT_EQ(tree.findItemByPath("Sent~Sub"), nullptr);
  EXPECT_EQ(tree.isSiblingExist(sub, "Archive", 0), archive);
  EXPECT_EQ(tree.isSiblingExist(sub, "Sub", 0), nullptr) << "the item itself is no sibling";
  EXPECT_EQ(tree.isSiblingExist(inbox, "Sent", 0), tree.findItemByPath("Sent"));
  EXPECT_EQ(tree.getRootItemWithName("Archive", 0), archive) << "looked for over the whole tree";

  // invalidate() selected the first folder; the owner's setPath only notes a path.
  EXPECT_EQ(tree.getPath(), "Drafts");
  tree.setPath("Inbox~Archive");
  EXPECT_EQ(tree.getPath(), "Inbox~Archive");
  EXPECT_FALSE(archive->isSelected());

  QSignalSpy selection(&tree, &QtListViewSig::QtSelectionChanged);
  tree.setPathWithExpand("Inbox~Sub");
  EXPECT_TRUE(inbox->isOpen());
  EXPECT_TRUE(sub->isSelected());
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.at(0).at(0).toString(), "Inbox~Sub");

  tree.selectItemWithText("Nothing", 0, inbox);
  EXPECT_TRUE(sub->isSelected()) << "nothing found: the selection stays";
  EXPECT_FALSE(tree.deleteChildItemWithName(inbox, "Nothing"));
  EXPECT_TRUE(tree.deleteChildItemWithName(inbox, "Archive"));
  EXPECT_EQ(childTexts(inbox), QStringList{"Sub"});
  saveScreenshot(tree, "folders");
}

TEST_F(FolderTreeTest, InvalidateReloadsAndSelectsThePathAgainOrTheFirstFolder)
{
  tree.setPathWithExpand("Inbox~Archive");
  QSignalSpy selection(&tree, &QtListViewSig::QtSelectionChanged);
  tree.invalidate();
  ASSERT_EQ(requests.size(), 2);
  EXPECT_TRUE(archive->isSelected()) << "the tree was filled anew and the path found again";
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.at(0).at(0).toString(), "Inbox~Archive");

  // The owner deleted the folder meanwhile: the first folder is chosen.
  QObject::disconnect(&tree, &QtListViewSig::QtLoaditemsRequest, nullptr, nullptr);
  QObject::connect(&tree, &QtListViewSig::QtLoaditemsRequest, &tree, [this] {
    fill();
    delete archive;
  });
  tree.invalidate();
  EXPECT_EQ(tree.getPath(), "Drafts");
  EXPECT_EQ(selection.at(1).at(0).toString(), "Drafts");

  QObject::disconnect(&tree, &QtListViewSig::QtLoaditemsRequest, nullptr, nullptr);
  tree.invalidate();
  EXPECT_EQ(tree.getCount(), 0u) << "an owner that fills nothing leaves the tree empty";
  EXPECT_EQ(selection.count(), 2);
}

TEST_F(FolderTreeTest, NewFoldersAreNamedInTurnAndOpenForRenaming)
{
  QSignalSpy added(&tree, &QtListViewSig::QtAddItemRequest);
  QSignalSpy selection(&tree, &QtListViewSig::QtSelectionChanged);
  QSignalSpy renamed(&tree, &QtListViewSig::QtItemRenamed);
  QPixmap picture = QtMIMEfactory::GetPixmap("folder.png");
  clickRow(tree, inbox);
  selection.clear();

  QStringList names;
  for (int i = 0; i < 3; ++i) {
    tree.addNewItem(picture, true);
    ASSERT_TRUE(tree.isRenaming());
    names << renameEditor()->text();
    if (i == 2)
      saveScreenshot(tree, "new-folder");
    QTest::keyClick(renameEditor(), Qt::Key_Escape);
    settle();
    clickRow(tree, inbox);
  }
  EXPECT_EQ(names, (QStringList{"New Folder", "New Folder (1)", "New Folder (2)"}));
  ASSERT_EQ(added.count(), 3);
  EXPECT_EQ(added.at(2).at(0).toString(), "Inbox~New Folder (2)");
  // Each new folder is reported once, then Inbox chosen again.
  ASSERT_EQ(selection.count(), 6);
  EXPECT_EQ(selection.at(0).at(0).toString(), "Inbox~New Folder");
  EXPECT_EQ(selection.at(1).at(0).toString(), "Inbox");
  EXPECT_TRUE(inbox->isOpen());

  // The name typed at once is reported as a rename of the new folder.
  tree.addNewItem(picture, true);
  typeName("Projects");
  ASSERT_EQ(renamed.count(), 1);
  EXPECT_EQ(renamed.at(0).at(0).toString(), "Inbox~New Folder (3)");
  EXPECT_EQ(renamed.at(0).at(1).toString(), "Projects");
  EXPECT_EQ(tree.getPath(), "Inbox~Projects");
}

TEST_F(FolderTreeTest, ACreationRefusedOrWithoutAFolderMakesNothing)
{
  QSignalSpy added(&tree, &QtListViewSig::QtAddItemRequest);
  QSignalSpy selection(&tree, &QtListViewSig::QtSelectionChanged);
  QPixmap picture;
  auto refuse = QObject::connect(&tree, &QtListViewSig::QtValidateCreateNewFolder, &tree, [](bool* ok) { *ok = false; });
  tree.addNewItem(picture, false);
  EXPECT_EQ(added.count(), 0);
  EXPECT_EQ(tree.getCount(), 3u);
  QObject::disconnect(refuse);

  // The owner deletes the current folder: its neighbour becomes current and is reported.
  tree.setPathWithExpand("Inbox~Sub");
  selection.clear();
  EXPECT_TRUE(tree.deleteByPath("Inbox~Sub"));
  EXPECT_FALSE(tree.deleteByPath("Inbox~Sub"));
  EXPECT_EQ(childTexts(inbox), QStringList{"Archive"});
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.at(0).at(0).toString(), "Inbox~Archive");

  // The owner empties the tree: the tree forgets its current folder and creates nothing in it.
  tree.clear();
  tree.addNewItem(picture, true);
  EXPECT_EQ(added.count(), 0);
  EXPECT_EQ(tree.getCount(), 0u);

  // Without `inSelectedOnly`, a tree without a current folder makes a top-level one; later choices are
  // reported.
  tree.addNewItem(picture, false);
  EXPECT_EQ(topTexts(tree), QStringList{"New Folder"});
  ASSERT_EQ(added.count(), 1);
  EXPECT_EQ(added.at(0).at(0).toString(), "New Folder");
  QTest::keyClick(renameEditor(), Qt::Key_Escape);
  settle();
  auto* other = tree.addLast("Other");
  selection.clear();
  clickRow(tree, other);
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.at(0).at(0).toString(), "Other");
}

TEST_F(FolderTreeTest, ADuplicateNameIsRefusedThroughTheModalHookAndTheEditorReopens)
{
  QList<ModalQuestion> asked;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    asked << question;
    ModalQuestion::Answer answer;
    answer.button = QMessageBox::Ok;
    return answer;
  });
  QSignalSpy renamed(&tree, &QtListViewSig::QtItemRenamed);
  tree.setPathWithExpand("Inbox~Sub");
  sub->startRename(0);
  typeName("Archive");

  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.at(0).caption, "Unable to Rename Item.");
  EXPECT_EQ(asked.at(0).text, "An Item already exists with that name, please try again.");
  EXPECT_EQ(asked.at(0).icon, QMessageBox::Information);
  EXPECT_EQ(asked.at(0).parent, nullptr);
  EXPECT_EQ(renamed.count(), 0);
  EXPECT_EQ(sub->text(0), "Sub");
  ASSERT_TRUE(tree.isRenaming()) << "the editor opens again with the earlier name";
  EXPECT_EQ(renameEditor()->text(), "Sub");
  saveScreenshot(tree, "rename-reopened");
  QTest::keyClick(renameEditor(), Qt::Key_Escape);
  settle();

  // Without the no-duplicate flag the same name goes through.
  tree.setNoDuplicate(false, 0);
  sub->startRename(0);
  typeName("Archive");
  EXPECT_EQ(asked.size(), 1);
  ASSERT_EQ(renamed.count(), 1);
  EXPECT_EQ(renamed.at(0).at(0).toString(), "Inbox~Sub");
  EXPECT_EQ(renamed.at(0).at(1).toString(), "Archive");
  EXPECT_EQ(tree.getPath(), "Inbox~Archive");
}

// Sends a drag over the tree's viewport: enter and move at `at`, then a drop there when `drop` is set,
// else a leave. Returns whether the last event was accepted.
bool folderTreeDragOver(QtListViewSig& tree, QMimeData const& data, QPoint at, Qt::DropAction action, bool drop)
{
  QDragEnterEvent enter(at, action, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &enter);
  QDragMoveEvent move(at, action, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &move);
  if (!drop) {
    QDragLeaveEvent leave;
    QApplication::sendEvent(tree.viewport(), &leave);
    return move.isAccepted();
  }
  QDropEvent event(at, action, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &event);
  return event.isAccepted();
}

QMimeData* folderTreePaths(QStringList const& paths)
{
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << paths;
  auto* data = new QMimeData;
  data->setData(QtListViewSig::kFolderPathsMimeType, bytes);
  return data;
}

TEST_F(FolderTreeTest, DroppedEntriesAreReportedInOrderWithQt3ActionNumbers)
{
  tree.setcanDrop(true);
  tree.setPathWithExpand("Inbox");
  inbox->setOpen(true);
  QSignalSpy dropped(&tree, &QtListViewSig::QtItemDropped);
  QSignalSpy selection(&tree, &QtListViewSig::QtSelectionChanged);

  std::unique_ptr<QMimeData> const folders(folderTreePaths({"Inbox~Sub", "Sent"}));
  EXPECT_TRUE(folderTreeDragOver(tree, *folders, rowPoint(tree, archive), Qt::MoveAction, true));
  ASSERT_EQ(dropped.count(), 2);
  EXPECT_EQ(dropped.at(0), (QList<QVariant>{"Inbox~Sub", "Inbox~Archive", 2, true}));
  EXPECT_EQ(dropped.at(1), (QList<QVariant>{"Sent", "Inbox~Archive", 2, true}));
  EXPECT_EQ(selection.count(), 0) << "hovering a folder is no choice of it";

  // Outside files arrive as their paths, every escape undone.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/home/ann/Letter to Bob>.txt"), QUrl("file:///tmp/caf%C3%A9%20menu.pdf"),
                 QUrl("https://example.com/a%20b")});
  EXPECT_TRUE(folderTreeDragOver(tree, files, rowPoint(tree, sub), Qt::CopyAction, true));
  ASSERT_EQ(dropped.count(), 5);
  EXPECT_EQ(dropped.at(2), (QList<QVariant>{"/home/ann/Letter to Bob>.txt", "Inbox~Sub", 0, false}));
  EXPECT_EQ(dropped.at(3).at(0).toString(), QString::fromUtf8("/tmp/café menu.pdf"));
  EXPECT_EQ(dropped.at(4).at(0).toString(), "https://example.com/a%20b") << "a link stays a URL";
  EXPECT_EQ(dropped.at(4).at(2).toInt(), 0);

  EXPECT_TRUE(folderTreeDragOver(tree, *folders, rowPoint(tree, sub), Qt::LinkAction, true));
  EXPECT_EQ(dropped.at(5).at(2).toInt(), 1);

  // After a drop, choosing a folder is reported again.
  selection.clear();
  clickRow(tree, inbox);
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.at(0).at(0).toString(), "Inbox");
}

TEST_F(FolderTreeTest, DropsWithoutUsableEntriesOrPlaceReportNothing)
{
  tree.setPathWithExpand("Inbox~Sub");
  QSignalSpy dropped(&tree, &QtListViewSig::QtItemDropped);
  std::unique_ptr<QMimeData> const folders(folderTreePaths({"Sent"}));
  EXPECT_FALSE(folderTreeDragOver(tree, *folders, rowPoint(tree, sub), Qt::MoveAction, true)) << "canDrop is off at first";

  tree.setProperty("qCanDrop", true);
  EXPECT_TRUE(tree.getcanDrop());
  QPoint const empty(20, tree.viewport()->height() - 5);
  EXPECT_FALSE(folderTreeDragOver(tree, *folders, empty, Qt::MoveAction, true)) << "beside every folder";

  QMimeData text;
  text.setText("Sent");
  EXPECT_FALSE(folderTreeDragOver(tree, text, rowPoint(tree, sub), Qt::CopyAction, true));
  QMimeData broken;
  broken.setData(QtListViewSig::kFolderPathsMimeType, "\x00\x00\x00\x09 cut short");
  EXPECT_FALSE(folderTreeDragOver(tree, broken, rowPoint(tree, sub), Qt::CopyAction, true));
  std::unique_ptr<QMimeData> const none(folderTreePaths({}));
  EXPECT_FALSE(folderTreeDragOver(tree, *none, rowPoint(tree, sub), Qt::CopyAction, true));
  EXPECT_EQ(dropped.count(), 0);
}

TEST_F(FolderTreeTest, AFolderRestedOnOpensAndALeavingDragRestoresTheSelection)
{
  tree.setcanDrop(true);
  clickRow(tree, tree.findItemByPath("Sent"));
  QSignalSpy selection(&tree, &QtListViewSig::QtSelectionChanged);
  std::unique_ptr<QMimeData> const folders(folderTreePaths({"Drafts"}));

  QDragEnterEvent enter(rowPoint(tree, inbox), Qt::MoveAction, folders.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &enter);
  QDragMoveEvent move(rowPoint(tree, inbox), Qt::MoveAction, folders.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_TRUE(inbox->isSelected());
  EXPECT_EQ(tree.currentItem(), inbox);
  EXPECT_FALSE(inbox->isOpen());
  QTRY_VERIFY_WITH_TIMEOUT(inbox->isOpen(), 10000);
  saveScreenshot(tree, "drag-hover");

  QDragLeaveEvent leave;
  QApplication::sendEvent(tree.viewport(), &leave);
  EXPECT_EQ(tree.currentItem(), tree.findItemByPath("Sent"));
  EXPECT_TRUE(tree.findItemByPath("Sent")->isSelected());
  EXPECT_EQ(selection.count(), 0) << "a folder was hovered: the restored one is not reported";

  // With selectDropItem, a drag that leaves after a drop selects the folder it hovered last.
  tree.setSelectDropItem(true);
  folderTreeDragOver(tree, *folders, rowPoint(tree, sub), Qt::MoveAction, true);
  folderTreeDragOver(tree, *folders, rowPoint(tree, archive), Qt::MoveAction, false);
  EXPECT_EQ(tree.currentItem(), archive);
  EXPECT_TRUE(archive->isSelected());
  EXPECT_EQ(tree.getSelectedCount(), 1u);
}

TEST_F(FolderTreeTest, DraggingCarriesTheFullPathsOfTheSelectedFolders)
{
  tree.setPathWithExpand("Inbox~Sub");
  QStringList paths;
  EXPECT_TRUE(tree.getPathOfSelected(paths, nullptr));
  EXPECT_EQ(paths, QStringList{"Inbox~Sub"});
  tree.setPathExternal("Mail");
  EXPECT_TRUE(tree.getPathOfSelected(paths, ">>>"));
  EXPECT_EQ(paths, QStringList{">>>Mail~Inbox~Sub"});
  tree.clearSelection();
  EXPECT_FALSE(tree.getPathOfSelected(paths, nullptr));
  EXPECT_TRUE(paths.isEmpty());
}

TEST_F(FolderTreeTest, ADragOfTheSelectedFoldersDropsOnAnotherTree)
{
  tree.setPathWithExpand("Inbox~Sub");
  // The drag that the tree starts (the platform ends it at once offscreen; it goes once control is back in
  // the event loop).
  auto startDrag = [this](QPoint from) -> QDrag* {
    QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(tree.viewport(), from + QPoint(QApplication::startDragDistance() + 4, 2));
    QDrag* const drag = tree.viewport()->findChild<QDrag*>();
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    return drag;
  };
  EXPECT_EQ(startDrag(rowPoint(tree, sub)), nullptr) << "canDrag is off at first";
  tree.setcanDrag(true);
  EXPECT_EQ(startDrag(rowPoint(tree, sub, 30)), nullptr) << "a press on the indentation starts no drag";
  QDrag* const drag = startDrag(rowPoint(tree, sub));
  ASSERT_NE(drag, nullptr);
  ASSERT_NE(drag->mimeData(), nullptr);
  EXPECT_TRUE(drag->mimeData()->hasFormat(QtListViewSig::kFolderPathsMimeType));
  EXPECT_FALSE(drag->mimeData()->hasUrls()) << "folder paths are no files";

  QtListViewSig target;
  target.addColumn("Folders", 200);
  auto* shelf = new LegacyListViewItem(&target);
  shelf->setText(0, "Shelf");
  target.setcanDrop(true);
  showView(target, QSize(240, 200));
  QSignalSpy dropped(&target, &QtListViewSig::QtItemDropped);
  EXPECT_TRUE(folderTreeDragOver(target, *drag->mimeData(), rowPoint(target, shelf), Qt::MoveAction, true));
  ASSERT_EQ(dropped.count(), 1);
  EXPECT_EQ(dropped.at(0), (QList<QVariant>{"Inbox~Sub", "Shelf", 2, true}));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FolderTreeTest, ColumnsKeysAndPaints)
{
  tree.addColumn("Unread", 60);
  tree.addColumn("Size", 60);
  EXPECT_TRUE(tree.getNoDuplicate(0));
  EXPECT_FALSE(tree.getNoDuplicate(2)) << "new columns allow duplicates";
  tree.setNoDuplicate(true, 2);
  tree.removeColumn(0);
  EXPECT_FALSE(tree.getNoDuplicate(0)) << "the removed column's flag went";
  EXPECT_TRUE(tree.getNoDuplicate(1));
  EXPECT_FALSE(tree.getNoDuplicate(2));
  EXPECT_EQ(tree.getColumnWithText("Size", true), 1);
  tree.removeColumnsAfter("Nothing");
  EXPECT_EQ(tree.columns(), 0) << "no header of that name: every column goes";
  EXPECT_EQ(QtListViewSig::SetMenuItem(nullptr, "Open", "&Open", QKeySequence(), nullptr, "open.png"), nullptr);

  QSignalSpy deletes(&tree, &QtListViewSig::QtDeletePressed);
  tree.setFocus();
  QTest::keyClick(&tree, Qt::Key_Delete);
  QTest::keyClick(&tree, Qt::Key_Backspace);
  QTest::keyClick(&tree, Qt::Key_A);
  EXPECT_EQ(deletes.count(), 2);

  QSignalSpy painted(&tree, &QtListViewSig::QtListViewRepainted);
  tree.viewport()->repaint();
  EXPECT_EQ(painted.count(), 0);
  EXPECT_TRUE(tree.setProperty("qCatchPaint", true));
  EXPECT_TRUE(tree.property("qCatchPaint").toBool());
  tree.viewport()->repaint();
  EXPECT_GE(painted.count(), 1);
  EXPECT_FALSE(tree.property("qCanDrag").toBool());
}

} // namespace
