#pragma once
// DeptListView: the tree of the office's departments under the root "All Departments", or of
// its vendors under "All Vendors", read from the member's project-templates tree. It stores the
// member's choice of department or vendor (saveDept).
#include "objectwidgets/SmartListView.h"

class SmartManager;
class VedureraZeraruvInbox;

class DeptListView : public SmartListView
{
public:
  // The depth of department and vendor rows.
  static constexpr unsigned char kCollectionDepth = 1;
  static char const* const kVendors;

  explicit DeptListView(QWidget* parent = nullptr, char const* name = nullptr);

  static xcptref<SmartObject> GetCollection(VedureraZeraruvInbox& inbox);
  static void CopyDeptsFrom(VedureraZeraruvInbox& inbox, DeptListView* list);
  static void CopyVendorsFrom(VedureraZeraruvInbox& inbox, DeptListView* list);
  void copyDeptsFrom(VedureraZeraruvInbox& inbox);
  void copyVendorsFrom(VedureraZeraruvInbox& inbox);
  // A row under parentRow per child of the collection's child `name`; nothing without one.
  static void AddCollection(char const* name, xcptref<SmartObject> collection, DeptListView* list,
                            SmartListViewItem* parentRow);
  void addCollectionToTree(xcptref<SmartObject> item, SmartListViewItem* parentRow);
  // The item's row, last under parentRow, bound to the item.
  SmartListViewItem* addCollectionFolder(xcptref<SmartObject> item, SmartListViewItem* parentRow);
  SmartListViewItem* addRootItem(char const* label);

  // The department or vendor row of the selection (the selected row's ancestor at
  // kCollectionDepth); null when nothing or a root is selected.
  LegacyListViewItem* getSelectedDepartmentItem();
  // True for a null row and for rows under "All Departments"; deptName, when given, receives the
  // label of the department or vendor row on the way up.
  bool isItemWithinDept(LegacyListViewItem* item, XString* deptName);
  bool isWithinDept();
  // Stores the selection as the member's "Department" and its "Vendor" flag (true for
  // departments, the departments root and the placeholder root).
  void saveDept(SmartManager& db, char const* member);

private:
  LegacyListViewItem* firstSelectedRow() const;
  static void CopyFrom(VedureraZeraruvInbox& inbox, DeptListView* list, char const* rootLabel,
                       char const* collectionName);
};
