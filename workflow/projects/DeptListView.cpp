/*
 * Builds a two-level tree, a labelled root with a row per department or vendor, and reads the
 * member's choice back from the selected row. The public fill methods end in CopyFrom, which
 * clears the list, adds the root and hangs the collection's children under it. No flag remembers
 * which kind of tree is shown: the readers climb through the parents and compare the root's label,
 * so labels carry meaning here.
 */
#include "workflow/projects/DeptListView.h"

#include "workflow/projects/DeptComboBox.h"
#include "workflow/projects/TemplateCollections.h"

#include "controls/QtMIMEfactory.h"
#include "network/ServerComm.h"
#include "objectwidgets/SmartListViewItem.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QCoreApplication>

char const* const DeptListView::kVendors = "Vendors";

DeptListView::DeptListView(QWidget* parent, char const* name) : SmartListView(parent, name)
{
}

xcptref<SmartObject> DeptListView::GetCollection(VedureraZeraruvInbox& inbox)
{
  return DeptComboBox::GetCollection(inbox);
}

void DeptListView::CopyFrom(VedureraZeraruvInbox& inbox, DeptListView* list, char const* rootLabel,
                            char const* collectionName)
{
  list->clear();
  SmartListViewItem* const root = list->addRootItem(rootLabel);
  AddCollection(collectionName, GetCollection(inbox), list, root);
}

void DeptListView::CopyDeptsFrom(VedureraZeraruvInbox& inbox, DeptListView* list)
{
  CopyFrom(inbox, list, VedureraZeraruv::kAllDepartments, VedureraZeraruv::kDepartments);
}

void DeptListView::CopyVendorsFrom(VedureraZeraruvInbox& inbox, DeptListView* list)
{
  CopyFrom(inbox, list, VedureraZeraruv::kAllVendors, kVendors);
}

void DeptListView::copyDeptsFrom(VedureraZeraruvInbox& inbox)
{
  CopyDeptsFrom(inbox, this);
}

void DeptListView::copyVendorsFrom(VedureraZeraruvInbox& inbox)
{
  CopyVendorsFrom(inbox, this);
}

void DeptListView::AddCollection(char const* name, xcptref<SmartObject> collection, DeptListView* list,
                                 SmartListViewItem* parentRow)
{
  ForEachTemplateCollectionMember(collection, name,
                                  [&](xcptref<SmartObject> item) { list->addCollectionToTree(item, parentRow); });
}

void DeptListView::addCollectionToTree(xcptref<SmartObject> item, SmartListViewItem* parentRow)
{
  addCollectionFolder(std::move(item), parentRow);
}

SmartListViewItem* DeptListView::addCollectionFolder(xcptref<SmartObject> item, SmartListViewItem* parentRow)
{
  // Naming the present last child as the predecessor keeps the rows in the order of the
  // collection.
  auto* const row = new SmartListViewItem(parentRow, parentRow->getLastChild());
  row->setText(0, QString::fromUtf8(NameOf(item).getConst()));
  bool const department = parentRow->text(0) == QString::fromUtf8(VedureraZeraruv::kAllDepartments);
  row->setPixmap(0, QtMIMEfactory::GetPixmap(department ? QStringLiteral("department.png")
                                                        : QStringLiteral("group.png")));
  // The item is moved away here, so its name has to be read before this call.
  setDataForItem(row, std::move(item));
  return row;
}

SmartListViewItem* DeptListView::addRootItem(char const* label)
{
  auto* const row = new SmartListViewItem(this);
  row->setText(0, QCoreApplication::translate("DeptListView", label));
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("folder.png")));
  row->setOpen(true);
  return row;
}

LegacyListViewItem* DeptListView::firstSelectedRow() const
{
  LegacyListViewItem* row = firstChild();
  while (row && !row->isSelected())
    row = row->itemBelow();
  return row;
}

LegacyListViewItem* DeptListView::getSelectedDepartmentItem()
{
  LegacyListViewItem* row = firstSelectedRow();
  // A root has depth 0 and gives null. A deeper row stands for its ancestor at depth 1: from depth
  // 3 the loop below climbs two parents.
  if (!row || row->depth() < kCollectionDepth)
    return nullptr;
  while (row->depth() > kCollectionDepth)
    row = row->parent();
  return row;
}

bool DeptListView::isItemWithinDept(LegacyListViewItem* item, XString* deptName)
{
  // With nothing selected, isWithinDept therefore answers true.
  if (!item)
    return true;
  LegacyListViewItem* row = item;
  for (;; row = row->parent()) {
    // The name is written only when the climb passes depth 1. For a root row the caller's string
    // stays as it was.
    if (deptName && row->depth() == kCollectionDepth)
      *deptName = row->text(0).toUtf8().constData();
    if (!row->parent())
      break;
  }
  return row->text(0) == QString::fromUtf8(VedureraZeraruv::kAllDepartments);
}

bool DeptListView::isWithinDept()
{
  return isItemWithinDept(firstSelectedRow(), nullptr);
}

void DeptListView::saveDept(SmartManager& db, char const* member)
{
  // These values are what gets stored without a selection: an empty name, flagged as department.
  bool department = true;
  QString name;
  if (LegacyListViewItem* const row = firstSelectedRow()) {
    name = row->text(0);
    if (row->parent()) {
      if (row->parent()->text(0) == QString::fromUtf8(VedureraZeraruv::kAllVendors))
        department = false;
    } else {
      // A root means no particular choice, so its name is stored empty. The label must be compared
      // before it is cleared.
      department = name == QString::fromUtf8(VedureraZeraruv::kAllDepartments) ||
                   name == QString::fromUtf8(ServerComm::kSyncingWithServer);
      name.clear();
    }
  }
  VedureraZeraruv::SaveDepartment(db, member, name.toUtf8().constData(), department);
}
