// The template tree over the member's project-templates tree as the workflow centre lists it: what
// it shows, with and without templates, and what it answers about an item or the selection.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/TemplateListView.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartException.h"
#include "objectwidgets/SmartListViewItem.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The fixture holds no view. Tests that read stored templates call serveTemplates first and fill
// their own view afterwards, because the two Copy calls read through inbox().
class TemplateListViewTest : public TemplatesTest
{
protected:
  // Two departments (one with folders three deep, empty folders, a shared template and an entry
  // without "ProjectName" among its templates; one with templates only) and a vendor.
  void listOffice()
  {
    // Sales is made before Legal and Letters before Empty, yet the expected rows have them the
    // other way round, so a test can tell name order from order of creation.
    serveTemplates([] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const departments = child(root, VedureraZeraruv::kDepartments);
      xcptref<SmartObject> const sales = child(departments, "Sales");
      xcptref<SmartObject> const folders = child(sales, "Folders");
      xcptref<SmartObject> const letters = child(folders, "Letters");
      summary(letters, "T1", "Last Will");
      child(child(letters, "Deep"), "Deeper");
      child(folders, "Empty");
      child(child(folders, "Only"), "Sub");
      xcptref<SmartObject> const templates = child(sales, "Templates");
      // The key and the project name differ on purpose: paths are built from keys ("Intake"),
      // while rows and locations show the name ("Client Intake"). The last argument marks the
      // template as shared, which the icon check sees as the GetSharedPixmap picture.
      summary(templates, "Intake", "Client Intake", true);
      // "Loose" is a plain object with no project name, so although it lies under "Templates" it
      // must appear as a folder holding "Form A".
      summary(child(templates, "Loose"), "F", "Form A");
      summary(child(child(departments, "Legal"), "Templates"), "Nda", "NDA");
      xcptref<SmartObject> const acme = child(child(root, DeptListView::kVendors), "Acme");
      summary(child(child(acme, "Folders"), "Orders"), "Po", "Purchase");
      return root;
    });
  }

  // Every item, closed branches included: indented by depth, "+" when open.
  static QStringList tree(LegacyListView& view)
  {
    QStringList all;
    // The walk needs a std::function because the lambda calls itself by name, and it must capture
    // by reference for that. Child and sibling links are followed whether a branch is open or not.
    // "Deeper" lies at depth 4 below "All Departments", so it gets eight spaces.
    std::function<void(LegacyListViewItem*, int)> walk = [&](LegacyListViewItem* first, int depth) {
      for (LegacyListViewItem* item = first; item; item = item->nextSibling()) {
        all << QString(depth * 2, QLatin1Char(' ')) + item->text(0) + (item->isOpen() ? "+" : "");
        walk(item->firstChild(), depth + 1);
      }
    };
    walk(view.firstChild(), 0);
    return all;
  }

  void fill(TemplateListView& view, bool withTemplates)
  {
    // The vendors call must keep the departments that the first call put in, and filling the same
    // view a second time must not double either root. The expected trees rely on both.
    TemplateListView::CopyDeptsFrom(inbox(), &view, withTemplates);
    TemplateListView::CopyVendorsFrom(inbox(), &view, withTemplates);
  }

  LegacyListViewItem* select(TemplateListView& view, QString const& text)
  {
    // Clearing first means that a text which no row has leaves nothing selected, not the previous
    // row. The null result then lets the caller stop with an assertion.
    view.clearSelection();
    LegacyListViewItem* const item = rowNamed(&view, text);
    if (item)
      view.setSelected(item, true);
    return item;
  }
};

TEST_F(TemplateListViewTest, ShowsDepartmentsAboveVendorsWithFoldersAndTemplatesWhenAsked)
{
  listOffice();
  TemplateListView view(nullptr, "mTemplates");
  view.addColumn(QStringLiteral("Templates"));
  // With templates left out, "Orders" is still open although no row shows below it, because its
  // stored folder is not empty. "Empty", "Deeper" and "Sub" have nothing stored and stay closed.
  // "Loose" is absent too, since it belongs to the "Templates" branch.
  fill(view, false);
  EXPECT_EQ(tree(view), (QStringList{"All Departments+", "  Legal+", "  Sales+", "    Empty", "    Letters+",
                                     "      Deep+", "        Deeper", "    Only+", "      Sub", "All Vendors+",
                                     "  Acme+", "    Orders+"}))
    << "places only; sub-folders shown, empty folders closed";

  fill(view, true);
  // The holders "Folders" and "Templates" get no row of their own: their contents hang directly
  // below the department. Folders come before templates, so "Last Will" follows "Deep", and
  // "Client Intake" follows "Only".
  EXPECT_EQ(tree(view),
            (QStringList{"All Departments+", "  Legal+", "    NDA", "  Sales+", "    Empty", "    Letters+",
                         "      Deep+", "        Deeper", "      Last Will", "    Only+", "      Sub",
                         "    Client Intake", "    Loose+", "      Form A", "All Vendors+", "  Acme+", "    Orders+",
                         "      Purchase"}))
    << "rebuilt from empty, templates as leaves, an entry without a name under Templates as a folder";

  QPixmap const plain = QtMIMEfactory::GetPixmap(QStringLiteral("project.png"));
  struct Icon
  {
    char const* item;
    QPixmap expected;
  } const icons[] = {
    {"All Departments", QtMIMEfactory::GetPixmap(QStringLiteral("folder.png"))},
    {"Sales", QtMIMEfactory::GetPixmap(QStringLiteral("department.png"))},
    {"Acme", QtMIMEfactory::GetPixmap(QStringLiteral("group.png"))},
    {"Letters", QtMIMEfactory::GetPixmap(QStringLiteral("folder.png"))},
    {"Last Will", plain},
    {"Client Intake", SmartListView::GetSharedPixmap(plain)},
  };
  for (Icon const& each : icons) {
    SCOPED_TRACE(each.item);
    LegacyListViewItem* const item = rowNamed(&view, each.item);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->pixmap(0), nullptr);
    // The pictures are compared as images because QPixmap has no comparison of its pixels.
    EXPECT_EQ(item->pixmap(0)->toImage(), each.expected.toImage());
  }
  EXPECT_EQ(SmartListView::ObjectOf(rowNamed(&view, "All Departments")), nullptr);
  // The bound object answers with its key, "T1", not with the text of its row. The two root rows
  // are only headings, so the one checked above has no object.
  EXPECT_EQ(SmartListView::NameOf(SmartListView::ObjectOf(rowNamed(&view, "Last Will"))), "T1");

  view.resize(240, 400);
  view.show();
  saveScreenshot(view, "TemplateListView");
}

TEST_F(TemplateListViewTest, RebuildingKeepsTheScrollPositionAndTheStoreOrder)
{
  serveTemplates([] {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject> const departments = child(root, VedureraZeraruv::kDepartments);
    // Numbers are padded to two digits, so 7 becomes "D07" and order by name agrees with order by
    // number. Without the padding "D10" would sort before "D2".
    for (int i = 0; i < 40; ++i)
      child(departments, QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
    return root;
  });
  TemplateListView view(nullptr, "mTemplates");
  view.addColumn(QStringLiteral("Templates"));
  // The view is kept far too low for 41 rows, so that there is something to scroll.
  view.resize(200, 120);
  view.show();
  TemplateListView::CopyDeptsFrom(inbox(), &view, true);
  // Halfway down, a rebuild that jumped to the top or to the end would change the position and be
  // noticed.
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
  int const y = view.contentsY();
  // At position zero the comparison after the rebuild would also hold for a view that merely went
  // back to the top, so the test stops here in that case.
  ASSERT_GT(y, 0);
  TemplateListView::CopyDeptsFrom(inbox(), &view, true);
  EXPECT_EQ(view.contentsY(), y);
  QStringList const rows = texts(&view);
  // Row 0 is the "All Departments" root, which puts "D00" at 1 and "D39" at 40. QStringList::value
  // gives an empty string for an index past the end, so a short list fails the check without a
  // crash.
  EXPECT_EQ(rows.value(1), "D00");
  EXPECT_EQ(rows.value(40), "D39");
}

TEST_F(TemplateListViewTest, AnswersPathsDepartmentsAndLocations)
{
  listOffice();
  TemplateListView view(nullptr, "mTemplates");
  view.addColumn(QStringLiteral("Templates"));
  fill(view, true);
  // Paths join stored keys with "~" and include the holders "Folders" and "Templates"; locations
  // join the shown texts, one per line, and leave the holders out. "Form A" thus has the path
  // Sales~Templates~Loose~F but the location Sales, Loose, Form A. Neither includes the root,
  // which GetSelectedLocation hands back separately.
  struct Case
  {
    char const* item;
    char const* path;
    char const* department;
    // This is the expected result of GetDepartment and also picks the expected root. For
    // "Purchase" the call returns false but still fills in the name, here the vendor "Acme".
    bool withinDepartments;
    char const* location;
    char const* templateName;
    bool isTemplate;
  } const cases[] = {
    {"Sales", "Sales", "Sales", true, "Sales\n", "", false},
    {"Letters", "Sales~Folders~Letters", "Sales", true, "Sales\nLetters\n", "", false},
    {"Deeper", "Sales~Folders~Letters~Deep~Deeper", "Sales", true, "Sales\nLetters\nDeep\nDeeper\n", "", false},
    {"Last Will", "Sales~Folders~Letters~T1", "Sales", true, "Sales\nLetters\nLast Will\n", "Last Will", true},
    {"Client Intake", "Sales~Templates~Intake", "Sales", true, "Sales\nClient Intake\n", "Client Intake", true},
    {"Form A", "Sales~Templates~Loose~F", "Sales", true, "Sales\nLoose\nForm A\n", "Form A", true},
    {"Loose", "Sales~Templates~Loose", "Sales", true, "Sales\nLoose\n", "", false},
    {"NDA", "Legal~Templates~Nda", "Legal", true, "Legal\nNDA\n", "NDA", true},
    {"Purchase", "Acme~Folders~Orders~Po", "Acme", false, "Acme\nOrders\nPurchase\n", "Purchase", true},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.item);
    LegacyListViewItem* const item = select(view, each.item);
    ASSERT_NE(item, nullptr);
    SmartPath path;
    TemplateListView::GetItemPath(&view, item, path);
    // The expected text goes through SmartPath as well, so both sides have the same form. Wrapping
    // getConst in std::string compares characters, not addresses.
    EXPECT_EQ(std::string(path.getConst()), SmartPath(each.path).getConst());
    TemplateListView::GetSelectedPath(&view, path);
    EXPECT_EQ(std::string(path.getConst()), SmartPath(each.path).getConst());
    XString department;
    EXPECT_EQ(TemplateListView::GetDepartment(&view, department), each.withinDepartments);
    EXPECT_EQ(std::string(department.getConst()), each.department);
    // Starting from "stale" shows whether the call writes the name even when the selected row is a
    // folder or a department.
    XString templateName("stale");
    XString root;
    EXPECT_EQ(std::string(TemplateListView::GetSelectedLocation(&view, templateName, &root).getConst()),
              each.location);
    EXPECT_EQ(std::string(templateName.getConst()), each.templateName);
    EXPECT_EQ(std::string(root.getConst()), each.withinDepartments ? "All Departments" : "All Vendors");
    EXPECT_EQ(TemplateListView::IsTemplateItem(item), each.isTemplate);
    EXPECT_EQ(TemplateListView::IsTemplateSelected(&view), each.isTemplate);
  }

  // Two selected templates: each location with its root, each ended by one more line feed.
  view.setSelectionMode(LegacyListView::Multi);
  view.clearSelection();
  // The rows are selected in the reverse of their order in the view. The locations must still come
  // back in view order, with "Last Will" at index 0.
  view.setSelected(rowNamed(&view, "Purchase"), true);
  view.setSelected(rowNamed(&view, "Last Will"), true);
  XStringList locations;
  view.getSelectedLocations(locations);
  ASSERT_EQ(locations.getLength(), 2u);
  EXPECT_EQ(std::string(locations.getAtIndex(0)), "All Departments\nSales\nLetters\nLast Will\n\n");
  EXPECT_EQ(std::string(locations.getAtIndex(1)), "All Vendors\nAcme\nOrders\nPurchase\n\n");
}

TEST_F(TemplateListViewTest, RootsAndAnEmptySelectionAreNoPlaceForTheQuestions)
{
  listOffice();
  TemplateListView view(nullptr, "mTemplates");
  view.addColumn(QStringLiteral("Templates"));
  fill(view, true);
  // The outputs start filled, so the checks below prove that a call with nothing to report empties
  // them and does not leave the old text.
  XString department("stale");
  XString name;
  SmartPath path("stale");
  EXPECT_FALSE(TemplateListView::IsTemplateItem(nullptr));
  EXPECT_FALSE(TemplateListView::IsTemplateSelected(&view));
  EXPECT_FALSE(TemplateListView::GetDepartment(&view, department)) << "nothing selected";
  EXPECT_TRUE(department.isEmpty());
  TemplateListView::GetSelectedPath(&view, path);
  EXPECT_TRUE(path.isEmpty());
  // An empty selection is treated unevenly, and callers must know it: GetDepartment and
  // GetSelectedPath give empty results, while GetSelectedLocation throws.
  EXPECT_THROW(TemplateListView::GetSelectedLocation(&view, name, nullptr), SmartException);
  EXPECT_TRUE(TemplateListView::SaveSelectedDepartment(inbox(), &view));

  LegacyListViewItem* const root = select(view, "All Vendors");
  EXPECT_FALSE(TemplateListView::IsTemplateItem(root));
  EXPECT_THROW(TemplateListView::GetItemPath(&view, root, path), SmartException);
  // With a root selected GetDepartment throws, whereas with nothing selected it returned false.
  EXPECT_THROW(TemplateListView::GetDepartment(&view, department), SmartException);
  EXPECT_THROW(TemplateListView::GetSelectedLocation(&view, name, nullptr), SmartException);
  EXPECT_TRUE(TemplateListView::SaveSelectedDepartment(inbox(), &view)) << "a root stores nothing";
  // Read after both saves, so it covers the empty selection as well as the selected root.
  EXPECT_EQ(savedDepartment(), (std::pair<std::string, bool>{"", true}));
}

TEST_F(TemplateListViewTest, SavesTheSelectedDepartmentOrVendor)
{
  listOffice();
  TemplateListView view(nullptr, "mTemplates");
  view.addColumn(QStringLiteral("Templates"));
  fill(view, true);
  // The selection lies two levels below the vendor, but the name to save is that of the ancestor
  // directly under the root: "Acme". The flag is false for a vendor and true for a department, and
  // the call returns the same value.
  select(view, "Purchase");
  EXPECT_FALSE(TemplateListView::SaveSelectedDepartment(inbox(), &view));
  EXPECT_EQ(savedDepartment(), (std::pair<std::string, bool>{"Acme", false}));
  // The second save replaces the first, so one name is kept for departments and vendors together.
  select(view, "Deeper");
  EXPECT_TRUE(TemplateListView::SaveSelectedDepartment(inbox(), &view));
  EXPECT_EQ(savedDepartment(), (std::pair<std::string, bool>{"Sales", true}));
}

TEST_F(TemplateListViewTest, FolderNamesAreUniqueByExactTextAmongSiblings)
{
  listOffice();
  TemplateListView view(nullptr, "mTemplates");
  view.addColumn(QStringLiteral("Templates"));
  fill(view, false);
  LegacyListViewItem* const letters = rowNamed(&view, "Letters");
  ASSERT_NE(letters, nullptr);
  // The siblings of "Letters" are "Empty" and "Only", so these two names are taken. "Letters"
  // itself is free because an item does not compete with its own name, and "empty" is free because
  // case counts.
  struct Case
  {
    char const* name;
    bool unique;
  } const cases[] = {{"Empty", false}, {"empty", true}, {"Letters", true}, {"Only", false}, {"New", true},
                     {"", true}};
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(TemplateListView::IsFolderNameUnique(letters, each.name), each.unique);
  }
  // Roots compare with each other; no item has no rival.
  LegacyListViewItem* const vendors = rowNamed(&view, "All Vendors");
  EXPECT_FALSE(TemplateListView::IsFolderNameUnique(vendors, "All Departments"));
  EXPECT_TRUE(TemplateListView::IsFolderNameUnique(vendors, "All Vendors"));
  EXPECT_TRUE(TemplateListView::IsFolderNameUnique(nullptr, "Sales"));
}

TEST_F(TemplateListViewTest, ATemplateAddedWithLinkJoinsTheParentsObjectUnderAUniqueName)
{
  TemplateListView view(nullptr, "mTemplates");
  view.addColumn(QStringLiteral("Templates"));
  SmartTransaction making(session);
  xcptref<SmartObject> const folder(new SmartObject());
  modify(folder)->setName("Letters");
  SmartListViewItem* const root = view.addRootItem(VedureraZeraruv::kAllDepartments);
  // Without a text the row takes the object's own name; with one, as in the next call, the text
  // wins. Both rows are bound to the same folder object.
  SmartListViewItem* const folderItem = view.addFolder(folder, root, nullptr);
  EXPECT_EQ(folderItem->text(0), "Letters");
  EXPECT_EQ(view.addFolder(folder, root, "Shown")->text(0), "Shown");
  xcptref<ProjectSummary> const will(new ProjectSummary());
  modify(will)->setValue(ProjectSummary::kProjectName, "Will");
  view.addTemplateToCollection(will, folderItem, "Will", true);
  // Linking the same template again must not displace the first child. The view shows "Will"
  // twice, while the parent's object has to store the second under another name.
  view.addTemplateToCollection(will, folderItem, "Will", true);
  // With false, only a row is added and the folder object stays as it was, which is why two
  // children are counted below although there are three rows.
  SmartListViewItem* const unlinked = view.addTemplateToCollection(will, folderItem, "Größe", false);
  EXPECT_EQ(unlinked->text(0), QStringLiteral("Größe"));
  EXPECT_EQ(tree(view), (QStringList{"All Departments+", "  Letters", "    Will", "    Will", "    Größe", "  Shown"}))
    << tree(view).join('|').toStdString();
  XStringList names;
  // The loop has no step in its header because it.next moves the iterator on while it delivers the
  // child's name.
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    names.addLast(name.getConst());
  }
  ASSERT_EQ(names.getLength(), 2u);
  EXPECT_EQ(std::string(names.getAtIndex(0)), "Will");
  // Only the difference is checked, so the scheme that makes the second name may change without
  // breaking the test.
  EXPECT_NE(std::string(names.getAtIndex(1)), "Will");

  // A bare project bound to an item is a template even without "ProjectName".
  xcptref<WorkflowProject> const bare(new WorkflowProject());
  SmartListViewItem* const projectItem = view.addTemplateToCollection(bare, folderItem, "Bare", false);
  EXPECT_TRUE(TemplateListView::IsTemplateItem(projectItem));
  EXPECT_FALSE(TemplateListView::IsTemplateItem(folderItem));
  SmartTransaction breaking(session);
  // The children are removed last because the names read above come from them.
  modify(folder)->deleteChildren();
}

TEST_F(TemplateListViewTest, WhatTheCentreSendsIsShownAsFarAsItGoes)
{
  // Each build function receives a new, empty root and adds its branches to it. The first case
  // adds none, and both root rows must still appear, open.
  struct Case
  {
    char const* what;
    std::function<void(xcptref<SmartObject> const&)> build;
    QStringList shown;
  } const cases[] = {
    {"no branches", [](xcptref<SmartObject> const&) {}, {"All Departments+", "All Vendors+"}},
    {"empty branches",
     [](xcptref<SmartObject> const& root) {
       child(root, VedureraZeraruv::kDepartments);
       child(root, DeptListView::kVendors);
     },
     {"All Departments+", "All Vendors+"}},
    {"odd names",
     [](xcptref<SmartObject> const& root) {
       // The name holds a line feed and a letter outside ASCII, and must still come out as one row
       // with its text unchanged.
       xcptref<SmartObject> const dept = child(child(root, VedureraZeraruv::kDepartments), "Ünits\nTwo");
       xcptref<SmartObject> const folders = child(dept, "Folders");
       child(folders, "a/b");
       // The "~" that joins paths occurs here in the shown name only; the key is "T". "Tilde" is
       // made after "a/b" but listed before it, as capitals sort ahead of small letters.
       summary(child(folders, "Tilde"), "T", "x~y");
       summary(child(dept, "Templates"), "E", "");
     },
     {"All Departments+", "  Ünits\nTwo+", "    Tilde+", "      x~y", "    a/b", "    E", "All Vendors+"}},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    serveTemplates([&] {
      xcptref<SmartObject> const root(new SmartObject());
      each.build(root);
      return root;
    });
    // A new view for each case keeps rows and open states from carrying over.
    TemplateListView view(nullptr, "mTemplates");
    view.addColumn(QStringLiteral("Templates"));
    fill(view, true);
    EXPECT_EQ(tree(view), each.shown) << tree(view).join('|').toStdString();
  }

  // Folders sixty deep.
  serveTemplates([] {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject> folder = child(child(child(root, VedureraZeraruv::kDepartments), "Deep"), "Folders");
    for (int level = 0; level < 60; ++level)
      folder = child(folder, QByteArray::number(level).constData());
    summary(folder, "T", "Bottom");
    return root;
  });
  TemplateListView view(nullptr, "mTemplates");
  view.addColumn(QStringLiteral("Templates"));
  fill(view, true);
  LegacyListViewItem* const bottom = rowNamed(&view, "Bottom");
  ASSERT_NE(bottom, nullptr);
  // The root is depth 0, the department "Deep" 1, folder "0" 2 and folder "59" 61, which leaves 62
  // for the template. The "Folders" holder has no row and does not count.
  EXPECT_EQ(bottom->depth(), 62);
  view.setSelected(bottom, true);
  XString name;
  EXPECT_TRUE(QString::fromUtf8(TemplateListView::GetSelectedLocation(&view, name, nullptr).getConst())
                .endsWith(QStringLiteral("58\n59\nBottom\n")));
}

} // namespace
