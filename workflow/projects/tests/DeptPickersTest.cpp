// The department combo box and the department and vendor tree over the member's project-templates
// tree as the workflow centre lists it, and the choice that the tree stores.
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include "network/ServerComm.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflow/projects/DeptComboBox.h"
#include "workflow/projects/DeptListView.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <gtest/gtest.h>


namespace {

// The pickers read the templates through inbox(), so listTemplates must run before the copy that
// is meant to see them.
class DeptPickersTest : public ProjectsTest
{
protected:
  // The inbox's templates become a tree with these departments and, when vendors is given, these
  // vendors.
  void listTemplates(std::vector<char const*> const& departments, std::vector<char const*> const* vendors)
  {
    serveTemplates([&] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const depts(new SmartObject());
      // The departments branch is made even for an empty list of names.
      modify(root)->addChild(VedureraZeraruv::kDepartments, depts);
      for (char const* name : departments)
        modify(depts)->addChild(name, xcptref<SmartObject>(new SmartObject()));
      // A null pointer leaves the vendors branch out altogether, whereas an empty vector would
      // still make an empty branch. The tree test relies on the missing one.
      if (vendors) {
        xcptref<SmartObject> const list(new SmartObject());
        modify(root)->addChild(DeptListView::kVendors, list);
        for (char const* name : *vendors)
          modify(list)->addChild(name, xcptref<SmartObject>(new SmartObject()));
      }
      return root;
    });
  }

  static QStringList entries(QComboBox& combo)
  {
    QStringList all;
    for (int i = 0; i < combo.count(); ++i)
      all << combo.itemText(i);
    return all;
  }
};

TEST_F(DeptPickersTest, TheComboListsTheDepartmentsThenTheOfficeWideGroups)
{
  DeptComboBox combo(inbox(), nullptr, "mDept");
  EXPECT_EQ(combo.objectName(), "mDept");
  XString2XStringMap kinds;
  // A leftover entry under an index the combo does not have. Copying must clear the map, or old
  // kinds would be taken for those of new rows.
  kinds.setAt("9", "stale");
  DeptComboBox::CopyDeptsFrom(inbox(), &combo, kinds);
  EXPECT_EQ(entries(combo), QStringList{"All Office-Wide Groups"}) << "no templates yet";
  EXPECT_EQ(kinds.getCount(), 0u);
  // The office-wide entry is the current one here, but it has no kind in the map and so is no
  // department.
  EXPECT_FALSE(DeptComboBox::IsCurrentDept(&combo, kinds));

  listTemplates({"Accounting", "Billing"}, nullptr);
  DeptComboBox::CopyDeptsFrom(inbox(), &combo, kinds);
  EXPECT_EQ(entries(combo), (QStringList{"Accounting", "Billing", "All Office-Wide Groups"}));
  // The map's keys are combo indexes written as text. With three entries in the combo only "0" and
  // "1" have a kind; index 2, the office-wide entry, is recognised by having none.
  EXPECT_EQ(std::string(kinds.lookup("0")), "WithinDept");
  EXPECT_EQ(std::string(kinds.lookup("1")), "WithinDept");
  EXPECT_EQ(kinds.getCount(), 2u);
  EXPECT_TRUE(DeptComboBox::IsDeptAtIndex(&combo, 1, kinds));
  EXPECT_FALSE(DeptComboBox::IsDeptAtIndex(&combo, 2, kinds));
  combo.setCurrentIndex(1);
  EXPECT_TRUE(DeptComboBox::IsCurrentDept(&combo, kinds));
  combo.setCurrentIndex(2);
  EXPECT_FALSE(DeptComboBox::IsCurrentDept(&combo, kinds));

  // Groups that a caller adds are kinds of their own.
  xcptref<SmartObject> groups;
  {
    SmartTransaction making(session);
    groups = new SmartObject();
    xcptref<SmartObject> const list(new SmartObject());
    modify(groups)->addChild("Groups", list);
    modify(list)->addChild("Partners", xcptref<SmartObject>(new SmartObject()));
  }
  // Appends the children of the named branch behind the existing entries. Indexes 0 to 2 are
  // taken, so Partners lands at 3 and its kind is stored under "3".
  DeptComboBox::AddCollection("Groups", groups, &combo, kinds);
  // A branch that does not exist and a null tree are both accepted, and Partners keeps its place
  // at index 3.
  DeptComboBox::AddCollection("Nothing", groups, &combo, kinds);
  DeptComboBox::AddCollection("Groups", nullptr, &combo, kinds);
  EXPECT_EQ(combo.itemText(3), "Partners");
  EXPECT_EQ(std::string(kinds.lookup("3")), "WithinGroup");
  EXPECT_FALSE(DeptComboBox::IsDeptAtIndex(&combo, 3, kinds));
  combo.show();
  saveScreenshot(combo, "DeptComboBox");
  SmartTransaction breaking(session);
  // The groups tree is the test's own and hangs under no other object, so the test takes it apart.
  modify(groups)->shatter();
}

TEST_F(DeptPickersTest, TheTreeShowsDepartmentsOrVendorsUnderTheirRoot)
{
  listTemplates({"Accounting", "Billing"}, nullptr);
  DeptListView tree(nullptr, "mDeptList");
  tree.addColumn(QStringLiteral("Departments"), 220);
  tree.copyDeptsFrom(inbox());
  LegacyListViewItem* const root = tree.firstChild();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), "All Departments");
  EXPECT_TRUE(root->isOpen());
  EXPECT_NE(root->pixmap(0), nullptr);
  ASSERT_NE(root->firstChild(), nullptr);
  EXPECT_EQ(root->firstChild()->text(0), "Accounting");
  EXPECT_EQ(root->firstChild()->nextSibling()->text(0), "Billing");
  // A department row carries its object, from which the name can be read. The root carries none,
  // as it stands for no single department.
  EXPECT_EQ(SmartListView::NameOf(SmartListView::ObjectOf(root->firstChild())), "Accounting");
  EXPECT_TRUE(SmartListView::ObjectOf(root).isNull());
  // All departments hang under one root; nothing is listed beside it.
  EXPECT_EQ(root->nextSibling(), nullptr);
  tree.resize(260, 200);
  tree.show();
  tree.setSelected(root->firstChild(), true);
  saveScreenshot(tree, "DeptListView");

  // No "Vendors" in the tree: the root alone.
  tree.copyVendorsFrom(inbox());
  // Copying the vendors replaces the earlier content: the first row is now the vendors root, not
  // "All Departments".
  ASSERT_NE(tree.firstChild(), nullptr);
  EXPECT_EQ(tree.firstChild()->text(0), "All Vendors");
  EXPECT_EQ(tree.firstChild()->firstChild(), nullptr);

  std::vector<char const*> const vendors{"Acme"};
  listTemplates({"Accounting"}, &vendors);
  // The static form fills the list it is given and has the same effect as the member function
  // above.
  DeptListView::CopyVendorsFrom(inbox(), &tree);
  ASSERT_NE(tree.firstChild()->firstChild(), nullptr);
  EXPECT_EQ(tree.firstChild()->firstChild()->text(0), "Acme");
  saveScreenshot(tree, "VendorListView");
}

TEST_F(DeptPickersTest, TheSelectionNamesItsDepartmentAndIsSavedWithTheInvertedVendorFlag)
{
  std::vector<char const*> const vendors{"Acme"};
  listTemplates({"Accounting", "Billing"}, &vendors);
  DeptListView departments(nullptr, nullptr);
  departments.addColumn(QString());
  departments.copyDeptsFrom(inbox());
  DeptListView suppliers(nullptr, nullptr);
  suppliers.addColumn(QString());
  suppliers.copyVendorsFrom(inbox());
  LegacyListViewItem* const allDepartments = departments.firstChild();
  // The rows follow the order of the templates, so the first child is Accounting and its sibling
  // Billing.
  LegacyListViewItem* const billing = allDepartments->firstChild()->nextSibling();
  LegacyListViewItem* const allVendors = suppliers.firstChild();
  LegacyListViewItem* const acme = allVendors->firstChild();

  // Nothing selected.
  EXPECT_EQ(departments.getSelectedDepartmentItem(), nullptr);
  EXPECT_TRUE(departments.isWithinDept());
  departments.saveDept(session, "jo");
  // The pair is the saved name and whether it means a department. Without a selection the name is
  // empty and the flag true.
  EXPECT_EQ(savedDepartment(), std::make_pair(std::string(), true));

  departments.setSelected(allDepartments, true);
  // Selecting the root counts as choosing no single department, so the saved pair is the same as
  // with nothing selected.
  EXPECT_EQ(departments.getSelectedDepartmentItem(), nullptr);
  departments.saveDept(session, "jo");
  EXPECT_EQ(savedDepartment(), std::make_pair(std::string(), true));

  // The root is deselected first, so that Billing is the only selected row when the choice is
  // read.
  departments.clearSelection();
  departments.setSelected(billing, true);
  EXPECT_EQ(departments.getSelectedDepartmentItem(), billing);
  XString name;
  EXPECT_TRUE(departments.isItemWithinDept(billing, &name));
  EXPECT_EQ(name, "Billing");
  departments.saveDept(session, "jo");
  EXPECT_EQ(savedDepartment(), std::make_pair(std::string("Billing"), true));

  suppliers.setSelected(acme, true);
  EXPECT_EQ(suppliers.getSelectedDepartmentItem(), acme);
  EXPECT_FALSE(suppliers.isWithinDept());
  // Emptied so that "Acme" can only come from the next call, which must fill in the name even
  // though it answers false.
  name = "";
  EXPECT_FALSE(suppliers.isItemWithinDept(acme, &name));
  EXPECT_EQ(name, "Acme");
  // No item counts as within the departments, even when a vendor list is asked.
  EXPECT_TRUE(suppliers.isItemWithinDept(nullptr, &name));
  suppliers.saveDept(session, "jo");
  EXPECT_EQ(savedDepartment(), std::make_pair(std::string("Acme"), false));

  suppliers.clearSelection();
  suppliers.setSelected(allVendors, true);
  suppliers.saveDept(session, "jo");
  // The vendors root also saves an empty name, but with false. The flag alone tells "All Vendors"
  // from "All Departments".
  EXPECT_EQ(savedDepartment(), std::make_pair(std::string(), false));

  // The placeholder shown while the list syncs counts as the departments root.
  suppliers.showSyncingWithServer();
  ASSERT_NE(suppliers.firstChild(), nullptr);
  EXPECT_EQ(suppliers.firstChild()->text(0), ServerComm::kSyncingWithServer);
  suppliers.setSelected(suppliers.firstChild(), true);
  suppliers.saveDept(session, "jo");
  // The list held vendors until now, yet true is saved: the flag follows the selected row, not
  // what the list showed before.
  EXPECT_EQ(savedDepartment(), std::make_pair(std::string(), true));
}

} // namespace
