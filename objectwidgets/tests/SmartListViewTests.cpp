// The object-bound list view on real stored objects: rows made from objects, finders, identifiers,
// selection by identifier, text search, collections, numeric cells and the shared marker.
#include "objectwidgets/SelectionSaver.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "objectwidgets/tests/ObjectWidgetTestSupport.h"
#include "controls/LegacyHeader.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartException.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XStringList.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

class SmartListViewTest : public WithDatabase
{
protected:
  SmartListViewTest()
  {
    view.addColumn("Name", 120);
    view.addColumn("Due Date", 100);
    view.addColumn("In/Out", 80);
    view.setSorting(-1);
  }

  // A tree of rows bound to stored objects: Alpha (Alpha One, Alpha Two), Beta, Gamma, each showing
  // its name.
  void fillTree()
  {
    for (char const* name : {"Gamma", "Beta", "Alpha"})
      view.addToList(add(base, name, {{"Name", name}}));
    SmartListViewItem* alpha = view.getItemWithSmartName("Alpha");
    xcptref<SmartObject> const parent = alpha->getObjectRef();
    for (char const* name : {"Alpha Two", "Alpha One"}) {
      auto* row = new SmartListViewItem(alpha);
      row->setText(0, name);
      row->setObjectRef(add(parent, name));
    }
    view.setOpen(alpha, true);
  }

  SmartListViewItem* row(char const* name) { return view.getItemWithSmartName(name); }

  SmartListView view;
};

} // namespace

TEST_F(SmartListViewTest, RowsShowTheValuesNamedAfterTheColumnTitles)
{
  view.addToList(add(base, "later", {{"Name", "Filing"}, {"InOut", "In"}}));
  SmartListViewItem* first = view.addToList(add(base, "first", {{"Name", "Taxes"}, {"DueDate", "April 15"}, {"InOut", "Out"}}));
  EXPECT_EQ(view.firstChild(), first) << "each new row goes first";
  EXPECT_EQ(first->text(1), "April 15");
  EXPECT_EQ(first->text(2), "Out");
  SmartListViewItem* filing = row("later");
  ASSERT_NE(filing, nullptr);
  EXPECT_EQ(filing->text(0), "Filing");
  EXPECT_EQ(filing->text(1), "") << "no DueDate value";
  EXPECT_EQ(first->getObjectRef(), base->getChildWithName("first"));
  showWidget(view);
  saveScreenshot(view, "columns");

  SmartListView bare;
  EXPECT_EQ(bare.addToList(add(base, "nowhere")), nullptr) << "no columns, no row";
}

TEST_F(SmartListViewTest, CopyFromToListShowsTheChildrenInReverseAndMarksPictures)
{
  xcptref<SmartObject> const list = add(base, "list");
  for (char const* name : {"A", "B", "C"})
    add(list, name, {{"Name", name}});
  QPixmap const picture = QtMIMEfactory::GetPixmap("contact24.png");
  view.header()->moveSection(2, 0);
  view.copyFromToList(list, picture);
  EXPECT_EQ(rowTexts(view), (QStringList{"C", "B", "A"}));
  int const shownFirst = view.header()->mapToSection(0);
  EXPECT_EQ(shownFirst, 2);
  ASSERT_NE(view.firstChild()->pixmap(shownFirst), nullptr);
  EXPECT_EQ(view.firstChild()->pixmap(0), nullptr);
  showWidget(view);
  saveScreenshot(view, "reversed");

  view.copyFromToList(list, QPixmap());
  EXPECT_EQ(rowTexts(view).size(), 3);
  EXPECT_EQ(view.firstChild()->pixmap(shownFirst), nullptr);
  view.copyFromToList(nullptr, picture);
  EXPECT_EQ(view.firstChild(), nullptr);
}

TEST_F(SmartListViewTest, FindersPassOverRowsWithoutObject)
{
  fillTree();
  // A row without object between the others (second in depth-first order).
  auto* placeholder = new SmartListViewItem(view.getItemWithSmartName("Alpha"));
  placeholder->setText(0, "placeholder");
  view.setOpen(view.getItemWithSmartName("Alpha"), false);

  EXPECT_EQ(view.getItemWithSmartName("Alpha One")->text(0), "Alpha One") << "found in a closed branch";
  EXPECT_EQ(view.getItemWithSmartName("Gamma")->text(0), "Gamma");
  EXPECT_EQ(view.getItemWithSmartName("gamma"), nullptr);
  EXPECT_EQ(view.getItemWithSmartValue("Name", "Beta", "")->text(0), "Beta");
  EXPECT_EQ(view.getItemWithSmartValue("Missing", "none", "none")->text(0), "Alpha") << "the default counts";
  EXPECT_EQ(view.getItemWithSmartValue("Name", "Delta", ""), nullptr);

  xcptref<SmartObject> const beta = base->getChildWithName("Beta");
  EXPECT_EQ(view.getItemWithSmartObject(beta)->text(0), "Beta");
  xcptref<SmartObject> const lookalike = add(base, "Beta2", {{"Name", "Beta"}});
  EXPECT_EQ(view.getItemWithSmartObject(lookalike), nullptr) << "the same object, not an equal one";

  EXPECT_EQ(view.findChildWithSmartName("Beta", nullptr)->text(0), "Beta");
  EXPECT_EQ(view.findChildWithSmartName("", nullptr), nullptr);
  // Here a row without object is read as one with an object: the object model says so.
  EXPECT_THROW(view.findChildWithSmartName("Alpha Two", view.getItemWithSmartName("Alpha")), SmartException);
  delete placeholder;
  EXPECT_EQ(view.findChildWithSmartName("Alpha Two", view.getItemWithSmartName("Alpha"))->text(0), "Alpha Two");

  // The same object again, for a window that fetched a fresh copy of it.
  xcptref<SmartObject> const fresh(new SmartObject());
  modify(fresh)->setName("Beta");
  modify(fresh)->setValue("Name", "Beta (fresh)");
  view.updateChildWithSmartObject(fresh, nullptr);
  EXPECT_EQ(view.getItemWithSmartName("Beta")->getObjectRef(), fresh);
  EXPECT_STREQ(base->getChildWithName("Beta")->getXString("Name", ""), "Beta (fresh)");
}

TEST_F(SmartListViewTest, IdentifiersPathsAndObjectsOfTheCurrentAndSelectedRows)
{
  fillTree();
  view.setSelectionMode(LegacyListView::Extended);
  EXPECT_EQ(view.getCurrentObjectRef(), nullptr);
  EXPECT_STREQ(view.getSelectedPath('/'), "");
  EXPECT_STREQ(view.getSelectedObjectPath(), "");

  SmartListViewItem* two = row("Alpha Two");
  view.setCurrentItem(two);
  view.setSelected(two, true);
  EXPECT_STREQ(view.getCurrentItemsPath(), "Alpha\nAlpha Two\n");
  EXPECT_STREQ(view.getCurrentItemsID(), "Alpha\nAlpha Two\n") << "the view path by default";
  EXPECT_STREQ(view.getCurrentName(), "Alpha Two");
  std::string const expected = std::string(SmartPath(nameOf(base).c_str()).subBranch("Alpha").subBranch("Alpha Two"));
  EXPECT_EQ(std::string(view.getCurrentSmartPath()), expected);
  EXPECT_EQ(std::string(view.getSelectedObjectPath()), expected);
  EXPECT_EQ(view.getSelectedObjectRef(), two->getObjectRef());
  EXPECT_STREQ(view.getSelectedPath('/'), "Alpha/Alpha Two/");
  EXPECT_STREQ(view.getItemPath(two, -1), "AlphaAlpha Two");

  // Plain rows have no names.
  auto* plain = new LegacyListViewItem(&view);
  plain->setText(0, "plain");
  view.setCurrentItem(plain);
  EXPECT_STREQ(view.getCurrentName(), "");
  EXPECT_STREQ(view.getCurrentItemsPath(), "plain\n");
  EXPECT_EQ(view.getCurrentObjectRef(), nullptr);
}

// Restoring a selection of many rows tells the listeners once, not once a row: a list whose every
// row is selected costs a refresh no more than one with a few.
TEST_F(SmartListViewTest, SelectingManyRowsByIdentifierSignalsOnce)
{
  XStringList ids;
  for (int n = 0; n < 200; ++n) {
    std::string const name = "Row " + std::to_string(n);
    view.addToList(add(base, name.c_str(), {{"Name", name.c_str()}}));
    ids.addLast(name.c_str());
  }
  view.setSelectionMode(LegacyListView::Extended);
  int told = 0;
  QObject::connect(&view, qOverload<>(&LegacyListView::selectionChanged), [&told] { ++told; });
  view.selectItemsWithSmartNames(ids, false);
  EXPECT_EQ(view.getSelectedCount(), 200u);
  EXPECT_EQ(told, 1);
}

TEST_F(SmartListViewTest, SelectionOpenRowsAndCurrentRowByIdentifier)
{
  fillTree();
  view.setSelectionMode(LegacyListView::Multi);
  XStringList ids;
  EXPECT_EQ(view.selectItemsWithSmartNames(ids, true), nullptr);
  EXPECT_EQ(view.getSelectedCount(), 0u) << "an empty list changes nothing";

  ids.addLast("Gamma");
  ids.addLast("Alpha Two");
  ids.addLast("Nobody");
  SmartListViewItem* first = view.selectItemsWithSmartNames(ids, true);
  EXPECT_EQ(first, row("Alpha Two"));
  XStringList names;
  view.getSelectedNames(names);
  EXPECT_EQ(listed(names), (std::vector<std::string>{"Alpha Two", "Gamma"}));
  XStringList paths;
  view.getSelectedItemIDs(paths);
  EXPECT_EQ(listed(paths), (std::vector<std::string>{"Alpha\nAlpha Two\n", "Gamma\n"}));
  view.clearSelection();
  EXPECT_EQ(view.selectItemsWithPaths(paths, false), row("Alpha Two"));
  EXPECT_EQ(view.getSelectedCount(), 2u);
  XStringList smartPaths;
  view.getSelectedSmartPaths(smartPaths);
  view.clearSelection();
  EXPECT_EQ(view.selectItemsWithSmartPaths(smartPaths, false), row("Alpha Two"));

  XStringList open;
  view.getOpenItemIDs(open);
  EXPECT_EQ(listed(open), std::vector<std::string>{"Alpha\n"});
  view.openItemsWithIDs(XStringList("Beta\n"));
  EXPECT_FALSE(row("Alpha")->isOpen()) << "rows not listed close";
  view.openItemsWithIDs(XStringList());
  EXPECT_FALSE(row("Alpha")->isOpen()) << "an empty list changes nothing";
  view.openItemsWithIDs(open);
  EXPECT_TRUE(row("Alpha")->isOpen());
  view.setOpen(row("Alpha"), false);
  view.openAllItems();
  EXPECT_TRUE(row("Alpha")->isOpen());

  EXPECT_EQ(view.setItemWithSmartNameAsCurrent("Beta"), row("Beta"));
  EXPECT_EQ(view.currentItem(), row("Beta"));
  EXPECT_EQ(view.setItemWithPathAsCurrent("Alpha\nAlpha One\n"), row("Alpha One"));
  EXPECT_EQ(view.setItemWithIDasCurrent(""), nullptr);
  EXPECT_EQ(view.setItemWithSmartPathAsCurrent("no~such~path"), nullptr);
  EXPECT_EQ(view.currentItem(), row("Alpha One"));

  view.clearSelection();
  EXPECT_EQ(view.setSelectedPath("Alpha/Alpha Two/", '/'), row("Alpha Two"));
  EXPECT_TRUE(row("Alpha Two")->isSelected());
  EXPECT_EQ(view.setSelectedPath("Alpha/Alpha Three", '/'), nullptr);
  showWidget(view);
  saveScreenshot(view, "selected");
}

TEST_F(SmartListViewTest, ASavedSelectionComesBackWithOneNotice)
{
  struct Case
  {
    LegacyListView::SelectionMode mode;
    std::vector<char const*> selected;
    int notices;
  };
  for (Case const& c : {Case{LegacyListView::Multi, {"Gamma", "Beta", "Alpha"}, 1},
                        Case{LegacyListView::Extended, {"Gamma", "Beta"}, 1},
                        Case{LegacyListView::Multi, {}, 0}}) {
    view.clear();
    fillTree();
    view.setSelectionMode(c.mode);
    for (char const* name : c.selected)
      view.setSelected(row(name), true);
    int notices = 0;
    QMetaObject::Connection counting;
    {
      SelectionSaver const saved(view, false);
      view.clear();
      fillTree();
      counting = QObject::connect(&view, qOverload<>(&LegacyListView::selectionChanged), &view,
                                  [&notices] { ++notices; });
    }
    QObject::disconnect(counting);
    EXPECT_EQ(notices, c.notices) << c.selected.size();
    EXPECT_EQ(view.getSelectedCount(), static_cast<unsigned long>(c.selected.size()));
    for (char const* name : c.selected)
      EXPECT_TRUE(row(name)->isSelected()) << name;
  }
}

TEST_F(SmartListViewTest, FindMatchesAccentedNamesInEitherCaseAndKeepsTheSelectionWhenItFindsNothing)
{
  // Each row added goes on top: Okafor, Núñez, Ångström from the top down.
  for (char const* name : {"Zo\u00eb \u00c5ngstr\u00f6m", "Jos\u00e9 N\u00fa\u00f1ez", "Tomas Okafor"})
    view.addToList(add(base, name, {{"Name", name}}));
  struct Case
  {
    char const* wanted;
    bool matchCase;
    int row;  // -1: not found
  } const cases[] = {
    {"N\u00fa\u00f1ez", false, 1},
    {"n\u00fa\u00f1ez", false, 1},
    {"N\u00da\u00d1EZ", false, 1},
    {"n\u00fa\u00f1ez", true, -1},
    {"N\u00fa\u00f1ez", true, 1},
    // As an input method may write it: letters and their accents apart.
    {"Nu\u0301n\u0303ez", false, 1},
    {"ngstr\u00f6m", false, 2},
    {"NGSTR\u00d6M", false, 2},
    {"\u00e5ngstr\u00f6m", true, -1},
    {"Nunez", false, -1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.wanted);
    view.clearSelection();
    view.setSelected(view.getItemAtIndex(0), true);
    EXPECT_EQ(view.find(c.wanted, true, c.matchCase), c.row >= 0);
    // Nothing found keeps the selection.
    EXPECT_EQ(view.getFirstSelectedItem(), view.getItemAtIndex(c.row >= 0 ? c.row : 0));
    EXPECT_EQ(view.getSelectedCount(), 1u);
  }
}

TEST_F(SmartListViewTest, FindMovesOnFromTheSelectionInEveryMode)
{
  for (char const* name : {"row 6", "row 5 match", "row 4 match", "row 3", "row 2 Match", "row 1 MATCH"})
    view.addToList(add(base, name, {{"Name", name}}));
  auto rowAt = [this](int index) { return view.getItemAtIndex(index); };
  view.setSelectionMode(LegacyListView::Multi);
  view.setSelected(rowAt(1), true);
  view.setSelected(rowAt(3), true);
  view.find("match", true, true);
  EXPECT_EQ(view.getFirstSelectedItem(), rowAt(4)) << "from row 5, below the lowest selected";
  EXPECT_EQ(view.getSelectedCount(), 1u);
  EXPECT_EQ(view.currentItem(), rowAt(4));

  view.clearSelection();
  view.find("match", true, false);
  EXPECT_EQ(view.getFirstSelectedItem(), rowAt(0)) << "from row 1 with nothing selected";
  EXPECT_FALSE(view.find("match", false, false));
  EXPECT_EQ(view.getFirstSelectedItem(), rowAt(0)) << "nothing above row 1: row 1 stays selected";

  EXPECT_FALSE(view.find("nothing like it", true, false));
  EXPECT_EQ(view.getSelectedCount(), 1u);

  // Finding again moves on in single selection too.
  view.setSelectionMode(LegacyListView::Single);
  view.clearSelection();
  view.find("match", true, false);
  EXPECT_EQ(view.selectedItem(), rowAt(0));
  view.find("match", true, false);
  EXPECT_EQ(view.selectedItem(), rowAt(1));
  view.find("match", true, false);
  EXPECT_EQ(view.selectedItem(), rowAt(3));
  view.find("match", false, false);
  EXPECT_EQ(view.selectedItem(), rowAt(1));
  showWidget(view);
  saveScreenshot(view, "found");

  SmartListView empty;
  empty.find("anything", true, false);
  EXPECT_EQ(empty.firstChild(), nullptr);
}

TEST_F(SmartListViewTest, SelectedObjectsGoToACollectionWithTheirLocation)
{
  fillTree();
  view.setSelectionMode(LegacyListView::Multi);
  view.setSelected(row("Alpha One"), true);
  view.setSelected(row("Beta"), true);

  xcptref<SmartObject> const copies = add(base, "copies");
  view.getSelectedCollection(copies, true, true);
  EXPECT_EQ(abstractNames(copies), (std::vector<std::string>{"Alpha One", "Beta"}));
  EXPECT_NE(copies->getChildWithName("Beta"), row("Beta")->getObjectRef());
  EXPECT_STREQ(copies->getChildWithName("Alpha One")->getXString("Location", ""), "Alpha\nAlpha One\n");
  EXPECT_STREQ(row("Beta")->getObjectRef()->getXString("Location", "none"), "none") << "copies carry it";

  xcptref<SmartObject> const links = add(base, "links");
  view.getSelectedCollection(links, false, true);
  EXPECT_EQ(links->getChildWithName("Beta"), row("Beta")->getObjectRef());
  EXPECT_STREQ(row("Beta")->getObjectRef()->getXString("Location", ""), "Beta\n") << "on the listed object itself";
}

TEST_F(SmartListViewTest, NumericCellsAreCheckedAndABadEntryIsReopened)
{
  SmartListViewItem* cell = view.addToList(add(base, "cell"));
  cell->setRenameEnabled(1, true);
  showWidget(view);
  for (char const* good : {"1,234.50", "-7", "", "  +3.25 ", "12,34"}) {
    cell->setText(1, good);
    EXPECT_TRUE(SmartListView::AssureItemIsFloat(cell, 1, "0")) << good;
  }
  QString caption;
  QString text;
  bool shot = false;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    if (!shot)
      saveScreenshot(*box, "invalid-entry");
    shot = true;
    box->accept();
  });
  for (char const* bad : {"12a", "1.2.3", "1.000,5"}) {
    cell->setText(1, bad);
    EXPECT_FALSE(SmartListView::AssureItemIsFloat(cell, 1, nullptr)) << bad;
    EXPECT_EQ(cell->text(1), bad) << "without a reset text the entry stays for correcting";
    EXPECT_TRUE(view.isRenaming());
    QTest::keyClick(view.viewport()->findChild<QLineEdit*>("qt_renamebox"), Qt::Key_Escape);
    settle();
  }
  EXPECT_EQ(caption, "Invalid Entry");
  EXPECT_EQ(text, "This value must be numeric.");
  cell->setText(1, "12a");
  EXPECT_FALSE(SmartListView::AssureItemIsFloat(cell, 1, "0"));
  EXPECT_EQ(cell->text(1), "0");
  ModalQuestion::SetDialogAnswerer(nullptr);
  QTest::keyClick(view.viewport()->findChild<QLineEdit*>("qt_renamebox"), Qt::Key_Escape);
  settle();
}

TEST_F(SmartListViewTest, SyncingPlaceholderDisablesTheViewUntilItIsFilled)
{
  fillTree();
  view.showSyncingWithServer();
  EXPECT_TRUE(view.isSyncingWithServer());
  EXPECT_FALSE(view.isEnabled());
  EXPECT_EQ(rowTexts(view), QStringList{"syncing with server..."});
  showWidget(view);
  saveScreenshot(view, "syncing");
  view.clear();
  EXPECT_FALSE(view.isSyncingWithServer());
  EXPECT_EQ(view.firstChild(), nullptr);
}

namespace
{
// A row that counts how many of its kind are alive.
class CountedRow : public SmartListViewItem
{
public:
  using SmartListViewItem::SmartListViewItem;
  ~CountedRow() override { --alive; }
  static inline int alive = 0;
};
} // namespace

TEST_F(SmartListViewTest, ClearDeletesEveryRowAndReportsTheEmptyListOnce)
{
  struct Case
  {
    char const* name;
    LegacyListView::SelectionMode mode;
    bool current;
  };
  Case const cases[] = {{"single, current row", LegacyListView::Single, true},
                        {"extended, several selected", LegacyListView::Extended, true},
                        {"nothing current", LegacyListView::Single, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    xcptref<SmartObject> const folder = add(base, c.name);
    view.setSelectionMode(c.mode);
    // Enough rows that a current row moving along them as they go would be seen.
    for (int i = 0; i < 40; ++i) {
      std::string const name = "row " + std::to_string(i);
      auto* top = new CountedRow(&view);
      top->setText(0, QString::fromStdString(name));
      top->setObjectRef(add(folder, name.c_str()));
      ++CountedRow::alive;
      if (i % 10 == 0) {
        auto* child = new CountedRow(top);
        child->setText(0, "child");
        ++CountedRow::alive;
        view.setOpen(top, true);
      }
    }
    showWidget(view);
    LegacyListViewItem* const first = view.firstChild();
    if (c.current) {
      view.setCurrentItem(first);
      view.setSelected(first, true);
      if (c.mode == LegacyListView::Extended)
        view.setSelected(first->nextSibling(), true);
      first->setRenameEnabled(0, true);
      first->startRename(0);
      ASSERT_TRUE(view.isRenaming());
    }
    std::vector<LegacyListViewItem*> currents;
    int selectionReports = 0;
    QObject::connect(&view, &LegacyListView::currentChanged, &view,
                     [&](LegacyListViewItem* item) { currents.push_back(item); });
    QObject::connect(&view, qOverload<>(&LegacyListView::selectionChanged), &view, [&] { ++selectionReports; });

    bool const firstCase = &c == &cases[0];
    if (firstCase)
      saveScreenshot(view, "before-clear");
    view.clear();
    if (firstCase) {
      settle();
      saveScreenshot(view, "cleared");
    }

    EXPECT_EQ(view.firstChild(), nullptr);
    EXPECT_EQ(view.childCount(), 0);
    EXPECT_EQ(CountedRow::alive, 0) << "rows and their children are deleted";
    EXPECT_EQ(view.currentItem(), nullptr);
    EXPECT_EQ(view.getFirstSelectedItem(), nullptr);
    EXPECT_FALSE(view.isRenaming());
    EXPECT_EQ(view.viewport()->findChild<QLineEdit*>("qt_renamebox"), nullptr);
    // The current row does not wander over the rows on their way out: one report of the end.
    EXPECT_EQ(currents, c.current ? std::vector<LegacyListViewItem*>{nullptr} : std::vector<LegacyListViewItem*>{});
    EXPECT_EQ(selectionReports, c.current ? 1 : 0);
    // Rows go, their objects stay.
    EXPECT_NE(folder->getChildWithName("row 0"), nullptr);

    QObject::disconnect(&view, nullptr, &view, nullptr);
    SmartListViewItem* again = view.addToList(folder->getChildWithName("row 7"));
    view.setCurrentItem(again);
    EXPECT_EQ(view.currentItem(), again) << "the emptied view takes rows again";
    view.clear();
    settle();
  }
}

TEST_F(SmartListViewTest, SharedMarkerIsDrawnOverTheCornerOnly)
{
  QPixmap clear(32, 32);
  clear.fill(Qt::transparent);
  QPixmap solid(32, 32);
  solid.fill(Qt::red);
  QImage const marker = QtMIMEfactory::GetPixmap("shared.png").toImage();
  ASSERT_FALSE(marker.isNull());

  QImage const overClear = SmartListView::GetSharedPixmap(clear).toImage();
  QImage const overSolid = SmartListView::GetSharedPixmap(solid).toImage();
  EXPECT_EQ(overClear.size(), QSize(32, 32));
  int markerPixels = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (qAlpha(marker.pixel(x, y)) == 255) {
        ++markerPixels;
        EXPECT_EQ(overClear.pixel(x, y), marker.pixel(x, y));
      }
  EXPECT_GT(markerPixels, 0);
  EXPECT_EQ(qAlpha(overClear.pixel(20, 20)), 0) << "outside the corner the picture's own mask";
  EXPECT_EQ(qAlpha(overClear.pixel(3, 20)), 0);
  EXPECT_EQ(overSolid.pixel(20, 20), QColor(Qt::red).rgb());
  EXPECT_EQ(qAlpha(overSolid.pixel(0, 0)), 255) << "an opaque picture stays opaque";
  QLabel shown;
  shown.setPixmap(SmartListView::GetSharedPixmap(QtMIMEfactory::GetPixmap("folder32.png")));
  showWidget(shown, QSize(64, 64));
  saveScreenshot(shown, "folder");
}
