// The attribute tree: the selection walked in display order, the custom-data tests, and drops of
// column titles.
#include "plugins/csvimport/tests/CsvImportTestSupport.h"

#include "controls/tests/ListViewTestSupport.h"

#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

std::unique_ptr<QMimeData> folderPaths(QStringList const& paths)
{
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << paths;
  auto data = std::make_unique<QMimeData>();
  data->setData(QtListViewSig::kFolderPathsMimeType, bytes);
  return data;
}

// Drags the data over the row and drops it there; whether the drop was taken.
bool dropOn(LegacyListView& tree, LegacyListViewItem* target, QMimeData const& data)
{
  tree.ensureItemVisible(target);
  QPoint const at = rowPoint(tree, target);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree.viewport(), &drop);
  return drop.isAccepted();
}

} // namespace

using MapListViewTest = CsvImportTest;

TEST_F(MapListViewTest, TheSelectionIsCountedInDisplayOrderOutsideClosedBranches)
{
  open(file("names.csv", "Rate\n"));
  MapListView& tree = *window->mMapListView;
  auto* const billing = new LegacyListViewItem(row("CustomData"));
  billing->setText(0, "Billing");
  auto* const rate = new LegacyListViewItem(billing);
  rate->setText(0, "Rate");
  tree.setOpen(row("CustomData"), true);
  tree.setOpen(billing, true);

  tree.setSelected(rate, true);
  tree.setSelected(billing, true);
  tree.setSelected(row("FirstName"), true);
  QList<LegacyListViewItem*> list{row("LastName")};
  bool all = true;
  EXPECT_EQ(tree.getSelectedItems(&list, &all), 3u);
  EXPECT_FALSE(all);
  EXPECT_EQ(list, (QList<LegacyListViewItem*>{billing, rate, row("FirstName")})) << "display order: CustomData sorts first";
  tree.setSelected(row("FirstName"), false);
  EXPECT_EQ(tree.getSelectedItems(&list, &all), 2u);
  EXPECT_TRUE(all);
  EXPECT_EQ(tree.getSelectedItems(nullptr, nullptr), 2u);

  // A selected row inside a closed branch is not shown, so not counted.
  tree.setSelected(row("Home~City"), true);
  EXPECT_FALSE(row("Home")->isOpen());
  EXPECT_EQ(tree.getSelectedItems(&list, &all), 2u);
  tree.setOpen(row("Home"), true);
  EXPECT_EQ(tree.getSelectedItems(&list, &all), 3u);
  EXPECT_FALSE(all);

  auto* const lookalike = new LegacyListViewItem(&tree);
  lookalike->setText(0, "CustomDataX");
  struct Case
  {
    LegacyListViewItem* item;
    bool item_, root, sub;
  } const cases[] = {
    {row("CustomData"), true, true, false},
    {billing, true, false, true},
    {rate, true, false, true},
    {lookalike, false, false, false},
    {row("FirstName"), false, false, false},
    {nullptr, false, false, false},
  };
  for (Case const& each : cases) {
    QString const name = each.item ? tree.getSmartPath(each.item) : QStringLiteral("(null)");
    EXPECT_EQ(tree.isCustomDataItem(each.item), each.item_) << name.toStdString();
    EXPECT_EQ(tree.isCustomDataRootItem(each.item), each.root) << name.toStdString();
    EXPECT_EQ(tree.isCustomDataSubItem(each.item), each.sub) << name.toStdString();
  }
  EXPECT_EQ(tree.getSmartPath(rate), "CustomData~Billing~Rate");
}

TEST_F(MapListViewTest, TitlesDroppedFromTheColumnListMapTheRowsUnderThem)
{
  open(file("names.csv", "Phone,Town,Client\n"));
  MapListView& tree = *window->mMapListView;
  tree.setOpen(row("Home"), true);

  // What a drag of the column list carries.
  window->mTitleListView->setSelected(window->mTitleListView->findItem("Phone", 0), true);
  QStringList dragged;
  ASSERT_TRUE(window->mTitleListView->getPathOfSelected(dragged, nullptr));
  EXPECT_TRUE(dropOn(tree, row("Home~PhoneNumber"), *folderPaths(dragged)));
  EXPECT_EQ(mapped("Home~PhoneNumber"), "Phone");
  EXPECT_EQ(mapped("PhoneNumber"), "(no row PhoneNumber)");

  // Any row takes a drop, a branch too; of several entries the last one stays.
  EXPECT_TRUE(dropOn(tree, row("Office"), *folderPaths({"~Town", "~Client"})));
  EXPECT_EQ(mapped("Office"), "Client");
  // A root row whose name is also a row of a branch.
  tree.setCurrentItem(row("Home~BlockID"));
  EXPECT_TRUE(dropOn(tree, row("BlockID"), *folderPaths({"Town"})));
  EXPECT_EQ(mapped("BlockID"), "Town");
  EXPECT_EQ(mapped("Home~BlockID"), "");

  // Files from the desktop change nothing.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/home/ann/Phone.csv")});
  dropOn(tree, row("Home~City"), files);
  EXPECT_EQ(mapped("Home~City"), "");
  tree.onQtItemDropped("~Town", "Home~City", 0, false);
  EXPECT_EQ(mapped("Home~City"), "");
  tree.onQtItemDropped("~Town", "Home~Nowhere", 0, true);
  EXPECT_EQ(row("Home~Nowhere"), nullptr);
  saveScreenshot(*window, "dropped");
}
