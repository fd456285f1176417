// The resource tree over jo's resource cache: the rows and their kinds, the status kept across
// rebuilds, the drags out, the drop rules and the folder that opens under a resting drag.
#include "resources/tests/ResourceTreeTestSupport.h"

#include "resources/QtResourceDrag.h"
#include "resources/QtTaskDrag.h"
#include "resources/ResourceTreeView.h"

#include "controls/LegacyHeader.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"

#include <QApplication>
#include <QDropEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gmock/gmock.h>

namespace
{
using Type = ResourceTreeViewItem::Type;

// Drives a real tree widget with hand-built Qt events and reads the result back by row path. A
// test fills the cache through the base fixture, lets updateTreeView() build the rows from it, and
// shows the tree so that row rectangles can be aimed at. Rows are named by their texts joined with
// "~", and they are looked up by path again after an update instead of being kept across it. Drags
// that the tree starts land in the base fixture's lists, while drags into it are sent as events
// straight to the viewport.
class ResourceTreeViewTest : public ResourceWidgetTest
{
protected:
  void SetUp() override
  {
    ResourceWidgetTest::SetUp();
    // Built after the base SetUp, which installs the program database, the inbox and the hooks
    // that catch drags and questions.
    tree = std::make_unique<ResourceTreeView>();
    tree->addColumn("Name", 180);
    tree->addColumn("Manager", 120);
    // Several rows can be selected at once, which the rebuild test needs when it selects both rows
    // named "Lee, Bob".
    tree->setSelectionMode(LegacyListView::Extended);
    // Top rows get a branch decoration too, so a row's own decoration begins at its depth times
    // the step size; the press on the decoration below relies on that.
    tree->setRootIsDecorated(true);
    tree->resize(360, 420);
  }

  // Reverse of SetUp: the widget goes first, while the database and the inbox are still in place,
  // and only then does the base take those down.
  void TearDown() override
  {
    tree.reset();
    ResourceWidgetTest::TearDown();
  }

  // The first row of that path over the whole tree; null when there is none.
  ResourceTreeViewItem* row(char const* path) const
  {
    // Walks depth first, so of two rows with one path the upper one is returned. For "Your
    // Departments~Tax~Lee, Bob" that is the row without the shared mark.
    for (LegacyListViewItem* each = tree->firstChild(); each; each = SmartListViewItem::NextInTree(each))
      if (auto* const item = dynamic_cast<ResourceTreeViewItem*>(each);
          item && item->getSmartPath() == QString::fromUtf8(path))
        return item;
    return nullptr;
  }

  // Every row of the tree as path and kind, depth first in display order.
  std::vector<std::string> rows() const
  {
    std::vector<std::string> all;
    for (LegacyListViewItem* each = tree->firstChild(); each; each = SmartListViewItem::NextInTree(each)) {
      auto* const item = dynamic_cast<ResourceTreeViewItem*>(each);
      // Gives for example "Your Departments~Tax~Audit 3", or "Your Departments~Tax~Moss, Cal 0
      // shared" for a shared row. The number is the raw enum value, so renumbering the kinds
      // changes the expected lists.
      all.push_back(item->getSmartPath().toStdString() + " " + std::to_string(item->getType()) +
                    (item->isShared() ? " shared" : ""));
    }
    return all;
  }

  // Opens every branch and lets pending layout finish, because events are aimed at itemRect() and
  // a row in a closed branch has no place on screen.
  void showTree()
  {
    tree->show();
    tree->openAllItems();
    QApplication::processEvents();
  }

  // Sends enter, move and drop of the data at the row to the tree; whether the drop was taken.
  bool dropOn(ResourceTreeViewItem* target, QMimeData& data, bool drop = true)
  {
    // Both itemRect() and the drag events use viewport coordinates, so the point needs no mapping.
    QPoint const at = tree->itemRect(target).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter comes first because Qt hands later moves and drops to the widget that took it.
    // sendEvent() returns after the handler has run, so acceptance can be read at once.
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    if (!drop)
      return move.isAccepted();
    // Sent whatever the move answered, so a refused target has to turn down the drop itself as
    // well.
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &dropped);
    return dropped.isAccepted();
  }

  std::unique_ptr<ResourceTreeView> tree;
};
} // namespace

TEST_F(ResourceTreeViewTest, BeforeTheCacheHasDataOnlyTheOfficeWideGroupsShow)
{
  // Only started: no office is answered and no watch delivered, so the tree is built while the
  // cache is still empty.
  startCache();
  tree->updateTreeView();
  EXPECT_THAT(rows(), ::testing::ElementsAre("Office Wide Groups 7"));
  EXPECT_EQ(tree->getYourDepartmentsItem(), nullptr);
  ASSERT_NE(tree->getOfficeWideGroupsItem(), nullptr);
  // The row exists so that the tree has its top entry, but it is bound to no object yet.
  EXPECT_FALSE(tree->getOfficeWideGroupsItem()->getObjectRef());
}

TEST_F(ResourceTreeViewTest, ShowsDepartmentsGroupsAndMembersWithTheirKinds)
{
  fillCache();
  tree->updateTreeView();
  showTree();
  saveScreenshot(*tree, "office");
  // Groups sort before members, "Office Wide Groups" before "Your Departments"; c9, a key without
  // a contact, shows no row.
  EXPECT_THAT(rows(), ::testing::ElementsAre(
                        "Office Wide Groups 7", "Office Wide Groups~Everyone 4", "Office Wide Groups~Everyone~Smith, Jo 2 shared",
                        "Office Wide Groups~Partners 4", "Office Wide Groups~Partners~Moss, Cal 2 shared",
                        "Your Departments 6", "Your Departments~Estates 5", "Your Departments~Estates~Probate 3",
                        "Your Departments~Estates~Probate~Lee, Bob 1 shared", "Your Departments~Estates~Lee, Bob 0 shared",
                        "Your Departments~Estates~Moss, Cal 0 shared", "Your Departments~Tax 5",
                        "Your Departments~Tax~Audit 3", "Your Departments~Tax~Audit~Lee, Bob 1 shared",
                        "Your Departments~Tax~Filing 3", "Your Departments~Tax~Filing~Smith, Jo 1 shared",
                        "Your Departments~Tax~Lee, Bob 0", "Your Departments~Tax~Lee, Bob 0 shared",
                        "Your Departments~Tax~Moss, Cal 0 shared", "Your Departments~Tax~Smith, Jo 0 shared"));
  // The second column holds the department's manager as "Last, First"; it stays empty when the
  // manager's key leads to no contact.
  ResourceTreeViewItem* const tax = row("Your Departments~Tax");
  EXPECT_EQ(tax->text(1), "Smith, Jo");
  EXPECT_TRUE(row("Your Departments~Estates")->text(1).isEmpty());  // its manager has no contact
  // Members are bound to their contacts; the pictures follow the kinds.
  xcptref<SmartObject> const cal = row("Your Departments~Tax~Moss, Cal")->getObjectRef();
  // The row hands out a general object reference, so its type is checked before it is converted to
  // a Contact.
  ASSERT_TRUE(cal && cal->isOfType(Contact::GetType()));
  EXPECT_EQ(xcptref<Contact>(cal)->getMember(), "cal");
  EXPECT_FALSE(ResourceTreeViewItem::ItemIcon(Type::kDepartment).isNull());
  // The kinds in the list above run from 0 to 7, so 8 and -1 lie just outside on either side and
  // must give a null picture.
  EXPECT_TRUE(ResourceTreeViewItem::ItemIcon(8).isNull());
  EXPECT_TRUE(ResourceTreeViewItem::ItemIcon(-1).isNull());
  // Relies on the order of the enum: a kind inserted between these two joins the check. Each probe
  // lives for one pass, so it is gone before the tree is.
  for (int kind = Type::kDepartmentMember; kind <= Type::kOfficeWideGroup; ++kind) {
    ResourceTreeViewItem probe(tree.get());
    probe.setType(Type(kind));
    EXPECT_TRUE(probe.taskTransferable()) << kind;
  }
}

TEST_F(ResourceTreeViewTest, AGroupNamedResourcesIsNotShownAsAGroup)
{
  // Declared outside the block so that the write access and the temporary root are released before
  // the cache is filled from the text.
  std::string exported;
  {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject>::WriteAccess const write(root);
    write->setNode("Contacts~c1", contact("Jo", "Smith", "jo"));
    write->setValue("Your Departments~Tax", "c1");
    // The first entry makes c1 a member of Tax itself, the second a member of a group called
    // "Resources", the third a member of an ordinary group, "Audit".
    exported = officeExport(write, {"Tax~Resources~c1", "Tax~Groups~Resources~c1", "Tax~Groups~Audit~c1"}, {});
  }
  fillCache(exported);
  tree->updateTreeView();
  EXPECT_EQ(row("Your Departments~Tax~Resources"), nullptr);
  // Shows that groups of this office are built at all; without it the missing "Resources" row
  // could just mean an empty tree.
  ASSERT_NE(row("Your Departments~Tax~Audit"), nullptr);
  EXPECT_EQ(row("Your Departments~Tax~Audit")->getType(), Type::kGroup);
}

TEST_F(ResourceTreeViewTest, ARebuildKeepsOpenAndSelectedRowsByPath)
{
  fillCache();
  tree->updateTreeView();
  tree->show();
  // Everything opens at first only where it was open; the top rows always.
  EXPECT_TRUE(tree->getYourDepartmentsItem()->isOpen());
  EXPECT_FALSE(row("Your Departments~Tax")->isOpen());
  // Opened from the outside in, so that the selected row two levels further down is really
  // visible.
  tree->setOpen(row("Your Departments~Tax"), true);
  tree->setOpen(row("Your Departments~Tax~Audit"), true);
  tree->setSelected(row("Your Departments~Tax~Audit~Lee, Bob"), true);
  // Closed on purpose, to show below that the kept status does not apply to the top rows.
  tree->setOpen(tree->getOfficeWideGroupsItem(), false);

  // The owner hears of the selection put back.
  QSignalSpy const told(tree.get(), qOverload<>(&LegacyListView::selectionChanged));
  tree->updateTreeView();
  EXPECT_FALSE(told.isEmpty());
  // The layout after a rebuild may still be pending, and the next check reads row rectangles.
  QApplication::processEvents();
  LegacyListViewItem* const bob = row("Your Departments~Tax~Audit~Lee, Bob");
  EXPECT_EQ(tree->itemRect(bob).height(), bob->height()) << "the rows are laid out at their heights";
  EXPECT_TRUE(row("Your Departments~Tax")->isOpen());
  EXPECT_TRUE(row("Your Departments~Tax~Audit")->isOpen());
  // Never opened, so it must stay closed: the rebuild restores what was open and does not simply
  // open everything.
  EXPECT_FALSE(row("Your Departments~Estates")->isOpen());
  EXPECT_TRUE(row("Your Departments~Tax~Audit~Lee, Bob")->isSelected());
  EXPECT_FALSE(row("Your Departments~Tax")->isSelected());
  // The top rows open again whatever they were.
  EXPECT_TRUE(tree->getOfficeWideGroupsItem()->isOpen());

  // The two members of one name under Tax share one path, so one status: they come back alike.
  tree->clearSelection();
  // Searches again at each call, since a list kept across updateTreeView() would hold rows from
  // before the rebuild. Only direct children of Tax are seen, so the "Lee, Bob" under Audit is not
  // counted.
  auto bobs = [&] {
    std::vector<LegacyListViewItem*> found;
    for (LegacyListViewItem* each = row("Your Departments~Tax")->firstChild(); each; each = each->nextSibling())
      if (each->text(0) == "Lee, Bob")
        found.push_back(each);
    return found;
  };
  // Stops the test here if a row is missing, before the lines below index [0] and [1].
  ASSERT_EQ(bobs().size(), 2u);
  tree->setSelected(bobs()[0], true);
  tree->updateTreeView();
  // With one of the two selected, which status the shared path keeps is left open; only that both
  // rows agree is required.
  EXPECT_EQ(bobs()[0]->isSelected(), bobs()[1]->isSelected());
  // Selecting both removes the ambiguity, so now each must come back selected.
  for (LegacyListViewItem* bob : bobs())
    tree->setSelected(bob, true);
  tree->updateTreeView();
  EXPECT_TRUE(bobs()[0]->isSelected() && bobs()[1]->isSelected());
  saveScreenshot(*tree, "restored");
}

TEST_F(ResourceTreeViewTest, OnlyDepartmentMembersAndDepartmentGroupsDragOut)
{
  fillCache();
  tree->updateTreeView();
  showTree();

  // createResourceDrag() hands the drag to the caller, hence the unique_ptr.
  std::unique_ptr<QtResourceDrag> const member(
    tree->createResourceDrag(row("Your Departments~Tax~Moss, Cal"), ResourceTreeView::kCut));
  ASSERT_NE(member, nullptr);
  // The first line is the action, 0 for a cut; then comes kind~department~group~member with the
  // group left empty. The text is 3 + 10 + 2 = 15 bytes, and one closing zero byte is appended
  // separately.
  EXPECT_EQ(member->data("text/resource-list"), QByteArray("0\r\n0~Tax~~cal\r\n", 15) + QByteArray(1, '\0'));
  std::unique_ptr<QtResourceDrag> const group(
    tree->createResourceDrag(row("Your Departments~Tax~Audit"), ResourceTreeView::kCopyAsShared));
  ASSERT_NE(group, nullptr);
  QStringList entries;
  ASSERT_TRUE(QtResourceDrag::decodeToUnicodeUris(group.get(), entries));
  // Here the action is 2, copy as shared. A group's entry fills the group field and leaves the
  // member field empty.
  EXPECT_EQ(entries, (QStringList{"2", "3~Tax~Audit~"}));
  // One row of each remaining kind: both top rows, a department, a group's member, an office-wide
  // group and its member.
  for (char const* path : {"Your Departments", "Your Departments~Tax", "Your Departments~Tax~Audit~Lee, Bob",
                           "Office Wide Groups~Everyone", "Office Wide Groups~Everyone~Smith, Jo", "Office Wide Groups"})
    EXPECT_EQ(tree->createResourceDrag(row(path), ResourceTreeView::kCopy), nullptr) << path;
  EXPECT_EQ(tree->createResourceDrag(nullptr, ResourceTreeView::kCopy), nullptr);

  // By mouse: a press and a move beyond the start distance drag a copy of a member...
  auto pressAndMove = [&](char const* path) {
    // The press lands to the right of the row's centre, well away from the branch decoration,
    // which is tried separately at the end.
    QPoint const at = tree->itemRect(row(path)).center() + QPoint(40, 0);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // One pixel past the start distance, so the move counts as a drag. NoButton with LeftButton
    // held is how Qt describes a move during a press.
    QMouseEvent move(QEvent::MouseMove, at + QPoint(QApplication::startDragDistance() + 1, 0),
                     tree->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    // Ends the press, so the next call starts from a clean state.
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  };
  pressAndMove("Your Departments~Estates~Moss, Cal");
  ASSERT_EQ(drags.size(), 1u);
  // A plain mouse drag is a copy, action 1.
  EXPECT_EQ(lastDragEntries(), (QStringList{"1", "0~Estates~~cal"}));
  EXPECT_EQ(dragSources.back(), tree->viewport());
  EXPECT_FALSE(dragPixmaps.back().isNull());
  // ...while a department or an office-wide group's member drags nothing.
  pressAndMove("Your Departments~Tax");
  pressAndMove("Office Wide Groups~Partners~Moss, Cal");
  EXPECT_EQ(drags.size(), 1u);
  // A press on the branch decoration starts no drag.
  ResourceTreeViewItem* const cal = row("Your Departments~Tax~Moss, Cal");
  // Column 0's left edge plus one step per level: the row sits at depth 2 (Your Departments, Tax,
  // member), so the point is two steps and 2 pixels in.
  QPoint const decoration(tree->header()->cellPos(tree->header()->mapToActual(0)) + tree->treeStepSize() * cal->depth() + 2,
                          tree->itemRect(cal).center().y());
  QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, decoration);
  // Moves straight down, so the pointer passes the start distance while staying in the decoration
  // strip.
  QMouseEvent move(QEvent::MouseMove, decoration + QPoint(0, QApplication::startDragDistance() + 1),
                   tree->viewport()->mapToGlobal(decoration), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &move);
  QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, decoration);
  EXPECT_EQ(drags.size(), 1u);
}

TEST_F(ResourceTreeViewTest, DropsFollowTheRulesAndAreAnnounced)
{
  fillCache();
  tree->updateTreeView();
  showTree();
  // Picks the signal that carries the target row, the dragged entries and whether they are tasks.
  QSignalSpy announced(tree.get(), qOverload<ResourceTreeViewItem*, QStringList const&, bool>(&ResourceTreeView::dropped));

  struct Case
  {
    char const* target;
    char const* entry;  // null: a task drag
    bool accepted;
  };
  // In these cases a department's member (0) goes to a group, an office-wide group or another
  // department, and a group (3) only to the "Office Wide Groups" row. Tasks go to members and
  // groups, not to departments or top rows.
  Case const cases[] = {
    {"Your Departments~Tax~Audit", "0~Estates~~cal", true},
    {"Office Wide Groups~Everyone", "0~Estates~~cal", true},
    {"Your Departments~Estates", "0~Tax~~bob", true},
    {"Office Wide Groups", "3~Tax~Audit~", true},
    {"Your Departments", "0~Tax~~bob", false},
    {"Your Departments~Tax~Moss, Cal", "0~Estates~~bob2", false},
    {"Office Wide Groups", "0~Tax~~bob", false},
    {"Your Departments~Estates", "3~Tax~Audit~", false},
    {"Your Departments~Tax~Audit", "1~Tax~Audit~bob", false},
    {"Your Departments~Tax~Audit", "x~Tax~~bob", true},   // not a number: read as a member
    {"Your Departments~Tax~Audit", "", true},             // missing: the same
    {"Your Departments~Tax~Moss, Cal", nullptr, true},
    {"Your Departments~Tax~Audit", nullptr, true},
    {"Office Wide Groups~Everyone~Smith, Jo", nullptr, true},
    {"Office Wide Groups~Partners", nullptr, true},
    {"Your Departments~Tax", nullptr, false},
    {"Your Departments", nullptr, false},
    {"Office Wide Groups", nullptr, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " <- " + (c.entry ? c.entry : "tasks"));
    std::unique_ptr<QtUriDrag> data;
    if (c.entry) {
      data = std::make_unique<QtResourceDrag>();
      // An empty entry leaves a list of just the action "1", which is the case of a missing entry.
      data->setUnicodeUris(*c.entry ? QStringList{"1", c.entry} : QStringList{"1"});
    } else {
      data = std::make_unique<QtTaskDrag>();
      data->setUnicodeUris({"501", "502"});
    }
    ResourceTreeViewItem* const target = row(c.target);
    ASSERT_NE(target, nullptr);
    // The spy collects over all cases, so each one is judged by the difference: one more signal if
    // accepted, none if refused.
    int const before = announced.count();
    EXPECT_EQ(dropOn(target, *data), c.accepted);
    ASSERT_EQ(announced.count(), before + (c.accepted ? 1 : 0));
    if (c.accepted) {
      // Read only after an accepted drop; after a refusal last() would still be an earlier case's
      // signal.
      QList<QVariant> const arguments = announced.last();
      EXPECT_EQ(arguments[0].value<ResourceTreeViewItem*>(), target);
      // The list is announced whole, with the action in front for resources and as bare task
      // numbers for tasks.
      QStringList const sent = !c.entry ? QStringList{"501", "502"} : *c.entry ? QStringList{"1", c.entry} : QStringList{"1"};
      EXPECT_EQ(arguments[1].toStringList(), sent);
      EXPECT_EQ(arguments[2].toBool(), c.entry == nullptr);
    }
  }

  // Data of another kind is refused at the door.
  QMimeData foreign;
  foreign.setData("text/uri-list", "file:///tmp/a\r\n");
  // Aimed at a row that takes both members and tasks, so only the data's type can cause the
  // refusal.
  QPoint const at = tree->itemRect(row("Your Departments~Tax~Audit")).center();
  QDragEnterEvent enter(at, Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(ResourceTreeViewTest, ADragRestingOnAClosedDepartmentOpensIt)
{
  fillCache();
  tree->updateTreeView();
  // Shown without showTree(), which would open every branch, including the one that has to start
  // closed.
  tree->show();
  QApplication::processEvents();
  ResourceTreeViewItem* const estates = row("Your Departments~Estates");
  ASSERT_FALSE(estates->isOpen());
  QtResourceDrag data;
  data.setUnicodeUris({"1", "0~Tax~~bob"});
  // Entering over Tax, then resting on Estates: Estates is highlighted under the drag.
  QPoint const overTax = tree->itemRect(row("Your Departments~Tax")).center();
  QDragEnterEvent enter(overTax, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &enter);
  QDragMoveEvent move(tree->itemRect(estates).center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &move);
  ASSERT_TRUE(move.isAccepted());
  EXPECT_TRUE(estates->isSelected());
  // Runs events until the row opens, so the test does not depend on how long the drag has to rest.
  ASSERT_TRUE(RunEventsUntil([&] { return estates->isOpen(); }));
  saveScreenshot(*tree, "opened-under-drag");
  // Leaving takes the highlight away again.
  QDragLeaveEvent leave;
  QApplication::sendEvent(tree->viewport(), &leave);
  EXPECT_FALSE(estates->isSelected());
}

TEST_F(ResourceTreeViewTest, RenamesKeepThePreviousNameAndNamesAreMadeUnique)
{
  fillCache();
  tree->updateTreeView();
  showTree();
  ResourceTreeViewItem* const audit = row("Your Departments~Tax~Audit");
  // Null, not merely empty: no rename has started yet.
  EXPECT_TRUE(audit->getPreviousName().isNull());
  audit->setRenameEnabled(0, true);
  audit->startRename(0);
  // The old name is recorded when editing starts, before the text can change.
  EXPECT_EQ(audit->getPreviousName(), "Audit");
  // A new group named like its sibling gets the first free number.
  auto* const fresh = new ResourceTreeViewItem(row("Your Departments~Tax"));
  fresh->setType(ResourceTreeViewItem::kGroup);
  fresh->setUniqueText(0, "Filing");
  EXPECT_EQ(fresh->text(0), "Filing (2)");
  auto* const third = new ResourceTreeViewItem(row("Your Departments~Tax"));
  third->setUniqueText(0, "Filing");
  // "Filing" and "Filing (2)" are both taken by now, so the count goes on to 3.
  EXPECT_EQ(third->text(0), "Filing (3)");
}

TEST_F(ResourceTreeViewTest, AMemberRowShowsItsContactAsTip)
{
  fillCache();
  tree->updateTreeView();
  showTree();
  QPoint const at = tree->itemRect(row("Your Departments~Tax~Smith, Jo")).center();
  QHelpEvent tip(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
  EXPECT_TRUE(QApplication::sendEvent(tree->viewport(), &tip));
  EXPECT_TRUE(QToolTip::text().contains("Smith")) << QToolTip::text().toStdString();
  // A department's row is bound to no contact: no tip.
  QToolTip::hideText();
  // Qt hides a tip after a short delay; without the wait the last check could still see the
  // member's tip.
  ASSERT_TRUE(RunEventsUntil([] { return !QToolTip::isVisible(); }));
  QPoint const over = tree->itemRect(row("Your Departments~Tax")).center();
  QHelpEvent none(QEvent::ToolTip, over, tree->viewport()->mapToGlobal(over));
  QApplication::sendEvent(tree->viewport(), &none);
  QApplication::processEvents();
  EXPECT_FALSE(QToolTip::isVisible());
}

// A member's last name as the firm's other members can give it (a tag, a path without "/") shows
// in the row's tip as written, and the hover reads no file that it names.
TEST_F(ResourceTreeViewTest, AMembersTipShowsTheNameAsWrittenAndNamesNoFileToRead)
{
  UntouchedFiles untouched;
  std::string const fifo = TestFolder::make("named") + "/wait";
  // A read of a FIFO waits for a writer, so a hover that opened it would not pass unnoticed.
  untouched.makeFifo(fifo);
  // Each "/" is written as "&#47;", which rich text would turn back into a slash; a tip taken as
  // markup would thus ask for the FIFO as an image.
  std::string const name = "<img src=" + QString::fromStdString(fifo).replace("/", "&#47;").toStdString() + ">Smith";
  std::string exported;
  {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject>::WriteAccess const write(root);
    write->setNode("Contacts~c1", contact("Jo", name.c_str(), "jo"));
    write->setValue("Your Departments~Tax", "c1");
    exported = officeExport(write, {"Tax~Resources~c1"}, {});
  }
  fillCache(exported);
  tree->updateTreeView();
  showTree();
  // The row's text is "Last, First", so the whole tag stands in the middle of the path.
  ResourceTreeViewItem* const member = row(("Your Departments~Tax~" + name + ", Jo").c_str());
  ASSERT_NE(member, nullptr);
  QPoint const at = tree->itemRect(member).center();
  QHelpEvent tip(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
  EXPECT_TRUE(QApplication::sendEvent(tree->viewport(), &tip));
  // The tag must appear literally at the start, neither interpreted nor removed.
  EXPECT_TRUE(QToolTip::text().startsWith(QString::fromStdString(name) + ", Jo")) << QToolTip::text().toStdString();
  QToolTip::hideText();
  // Checked last, once the tip has been built, shown and told to hide, so that a read at any of
  // these steps counts.
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}
