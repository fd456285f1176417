// Object-bound rows on real stored objects: removal with the object, replacement in the database,
// navigation and the fate of new rows whose naming is cancelled.
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "objectwidgets/tests/ObjectWidgetTestSupport.h"
#include "utility/XStringList.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A row whose cancellation can be called while a rename is accepted, as a handler of the view's
// itemRenamed signal would make it happen.
template <typename Row>
class ProbeRow : public Row
{
public:
  using Row::Row;
  void cancelNow(int column) { Row::cancelRename(column); }
  void watch(uint8_t* flag) { this->cancelFlag = flag; }
};

class SmartListViewItemTest : public WithDatabase
{
protected:
  SmartListViewItemTest()
  {
    view.addColumn("Name", 160);
    view.addColumn("Note", 120);
    view.setSorting(-1);
  }

  // A new row named by the user, as the windows make one.
  template <typename Row>
  Row* newRow(xcptref<SmartObject> const& object)
  {
    auto* row = new Row(&view);
    row->setText(0, QString::fromUtf8(nameOf(object).c_str()));
    row->setObjectRef(object);
    row->setRenameEnabled(0, true);
    row->setRenameEnabled(1, true);
    row->setDeleteOnCancel(0);
    return row;
  }

  QLineEdit* editor() { return view.viewport()->findChild<QLineEdit*>("qt_renamebox"); }

  SmartListView view;
};

} // namespace

TEST_F(SmartListViewItemTest, CancelledNewRowRemovesItselfAndItsObject)
{
  xcptref<SmartObject> const folder = add(base, "New Folder");
  xcptref<SmartObject> const kept = add(base, "Kept");
  auto* row = newRow<ProbeRow<SmartListViewItem>>(folder);
  newRow<SmartListViewItem>(kept);
  uint8_t flag = 1;
  row->watch(&flag);
  showWidget(view);

  // A cancelled rename of another column leaves the row.
  row->startRename(1);
  ASSERT_NE(editor(), nullptr);
  QTest::keyClick(editor(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(rowTexts(view), (QStringList{"Kept", "New Folder"}));

  row->startRename(0);
  ASSERT_NE(editor(), nullptr);
  editor()->setText("Half typed");
  saveScreenshot(view, "naming");
  QTest::keyClick(editor(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(rowTexts(view), QStringList{"Kept"});
  EXPECT_EQ(abstractNames(base), std::vector<std::string>{"Kept"}) << "the object went with the row";
  EXPECT_EQ(flag, 0);
  saveScreenshot(view, "cancelled");
}

TEST_F(SmartListViewItemTest, CancelWhileAcceptingSparesTheRowButNotATemporaryOne)
{
  auto* row = newRow<ProbeRow<SmartListViewItem>>(add(base, "Row"));
  auto* temporary = newRow<ProbeRow<TempSmartListViewItem>>(add(base, "Temporary"));
  showWidget(view);
  // The owner's handler of the new name cancels, as a dialog that takes the focus would.
  QObject::connect(&view, qOverload<LegacyListViewItem*, int>(&LegacyListView::itemRenamed),
                   [](LegacyListViewItem* renamed, int column) {
                     if (auto* probe = dynamic_cast<ProbeRow<SmartListViewItem>*>(renamed))
                       probe->cancelNow(column);
                     else if (auto* temp = dynamic_cast<ProbeRow<TempSmartListViewItem>*>(renamed))
                       temp->cancelNow(column);
                   });
  for (SmartListViewItem* renamed : {static_cast<SmartListViewItem*>(row), static_cast<SmartListViewItem*>(temporary)}) {
    renamed->startRename(0);
    ASSERT_NE(editor(), nullptr);
    editor()->setText(renamed == row ? "Row renamed" : "Temporary renamed");
    QTest::keyClick(editor(), Qt::Key_Return);
    settle();
  }
  EXPECT_EQ(rowTexts(view), QStringList{"Row renamed"});
  EXPECT_EQ(abstractNames(base), std::vector<std::string>{"Row"}) << "renames write nothing; the cancel removed one";
}

TEST_F(SmartListViewItemTest, RemoveItemTakesTheObjectFromItsParentWhenThereIsOne)
{
  auto* stored = view.addFirst();
  stored->setText(0, "stored");
  stored->setObjectRef(add(base, "stored"));
  auto* bare = view.addFirst();
  bare->setText(0, "bare");
  xcptref<SmartObject> const orphan(new SmartObject());
  modify(orphan)->setValue("Kind", "orphan");
  auto* loose = view.addFirst();
  loose->setText(0, "loose");
  loose->setObjectRef(orphan);
  auto* child = new SmartListViewItem(stored);
  child->setText(0, "child");
  child->setObjectRef(add(base, "other"));

  SmartListViewItem::RemoveItem(child);
  SmartListViewItem::RemoveItem(bare);
  SmartListViewItem::RemoveItem(loose);
  SmartListViewItem::RemoveItem(nullptr);
  EXPECT_EQ(rowTexts(view), QStringList{"stored"});
  EXPECT_EQ(stored->firstChild(), nullptr);
  EXPECT_EQ(abstractNames(base), std::vector<std::string>{"stored"});
  EXPECT_STREQ(orphan->getXString("Kind", ""), "orphan") << "an object without parent is left alone";
  settle();
}

TEST_F(SmartListViewItemTest, UpdateItemPutsTheNewObjectInTheOldOnesPlace)
{
  xcptref<SmartObject> const list = add(base, "list");
  auto* row = view.addFirst();
  row->setText(0, "shown");
  row->setObjectRef(add(list, "old", {{"Version", "1"}}));

  xcptref<SmartObject> const unnamed(new SmartObject());
  modify(unnamed)->setValue("Version", "2");
  SmartListViewItem::UpdateItem(row, unnamed);
  EXPECT_EQ(row->getObjectRef(), unnamed);
  EXPECT_EQ(abstractNames(list), std::vector<std::string>{"old"});
  EXPECT_STREQ(list->getChildWithName("old")->getXString("Version", ""), "2");

  xcptref<SmartObject> const named(new SmartObject());
  modify(named)->setName("new");
  SmartListViewItem::UpdateItem(row, named);
  EXPECT_EQ(abstractNames(list), std::vector<std::string>{"new"});
  EXPECT_EQ(row->text(0), "shown") << "the caller refreshes the texts";

  // A row without object, or an object without parent, only rebinds.
  auto* bare = view.addFirst();
  SmartListViewItem::UpdateItem(bare, named);
  EXPECT_EQ(bare->getObjectRef(), named);
  SmartListViewItem::UpdateItem(nullptr, named);
}

TEST_F(SmartListViewItemTest, NavigationWalksTheWholeTreeAndComparesTextsExactly)
{
  auto* a = view.addLast();
  a->setText(0, "A");
  auto* b = view.addLast();
  b->setText(0, "B");
  auto* a2 = new SmartListViewItem(a);
  a2->setText(0, "A2");
  auto* a1 = new SmartListViewItem(a);
  a1->setText(0, "A1");
  auto* deep = new SmartListViewItem(a1);
  deep->setText(0, "a1a");
  view.setOpen(a, false);

  EXPECT_EQ(a->rtti(), 1729381456);
  std::vector<LegacyListViewItem*> walk;
  for (LegacyListViewItem* item = a; item; item = SmartListViewItem::NextInTree(item))
    walk.push_back(item);
  EXPECT_EQ(walk, (std::vector<LegacyListViewItem*>{a, a1, deep, a2, b})) << "closed branches included";
  EXPECT_EQ(deep->findNextItem(), a2);
  EXPECT_EQ(b->findNextItem(), nullptr);

  EXPECT_EQ(a->getLastChild(), a2);
  EXPECT_EQ(deep->getLastChild(), nullptr);
  EXPECT_EQ(a->getParentAtDepth(0, false), nullptr);
  EXPECT_EQ(a->getParentAtDepth(0, true), a);
  EXPECT_EQ(deep->getParentAtDepth(0, false), a);
  EXPECT_EQ(deep->getParentAtDepth(1, false), a1);
  EXPECT_EQ(a1->getParentAtDepth(2, true), nullptr);

  EXPECT_EQ(a->getChildItemWithName("A2", 0), a2);
  EXPECT_EQ(a->getChildItemWithName("a2", 0), nullptr);
  XStringList names("first");
  a->getChildItemNames(names, 0);
  EXPECT_EQ(names.getLength(), 3u);
  EXPECT_STREQ(names.getAtIndex(1), "A1");
  EXPECT_STREQ(names.getAtIndex(2), "A2");

  EXPECT_TRUE(deep->isItemNameUnique(0)) << "an only child";
  EXPECT_TRUE(a->isItemNameUnique(0));
  a2->setText(0, "A1");
  EXPECT_FALSE(a1->isItemNameUnique(0));
  b->setText(0, "A");
  EXPECT_FALSE(a->isItemNameUnique(0)) << "top-level rows are siblings";
  EXPECT_FALSE(a->willChildNameBeUnique("A1", 0));
  EXPECT_TRUE(a->willChildNameBeUnique("A3", 0));
  EXPECT_TRUE(deep->willChildNameBeUnique("anything", 0)) << "a row without children";
}
