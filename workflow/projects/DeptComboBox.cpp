/*
 * Fills a combo box with an entry per department from the inbox's project templates and records
 * the kind of each in a map keyed by its position. CopyDeptsFrom empties box and map together,
 * adds the departments and closes with the office-wide entry. IsCurrentDept and IsDeptAtIndex read
 * the kinds back by position, so a box must be passed with the map it was filled with and not be
 * reordered in between.
 */
#include "workflow/projects/DeptComboBox.h"

#include "workflow/projects/TemplateCollections.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <string>

char const* const DeptComboBox::kWithinDept = "WithinDept";
char const* const DeptComboBox::kWithinGroup = "WithinGroup";

DeptComboBox::DeptComboBox(VedureraZeraruvInbox&, QWidget* parent, char const* name) : QComboBox(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
}

xcptref<SmartObject> DeptComboBox::GetCollection(VedureraZeraruvInbox& inbox)
{
  return inbox.getProjectTemplates();
}

void DeptComboBox::CopyDeptsFrom(VedureraZeraruvInbox& inbox, QComboBox* combo, XString2XStringMap& map)
{
  xcptref<SmartObject> const collection = GetCollection(inbox);
  combo->clear();
  map.removeAll();
  AddCollection(VedureraZeraruv::kDepartments, collection, combo, map);
  combo->addItem(QtMIMEfactory::GetPixmap(QStringLiteral("group.png")),
                 QString::fromUtf8(VedureraZeraruv::kAllOfficeWideGroups));
}

void DeptComboBox::AddCollection(char const* name, xcptref<SmartObject> collection, QComboBox* combo,
                                 XString2XStringMap& map)
{
  ForEachTemplateCollectionMember(collection, name,
                                  [&](xcptref<SmartObject> item) { AddDeptToCombo(combo, name, item, map); });
}

void DeptComboBox::AddDeptToCombo(QComboBox* combo, char const* collectionName, xcptref<SmartObject> item,
                                  XString2XStringMap& map)
{
  bool const department = XString(collectionName) == VedureraZeraruv::kDepartments;
  // The count before the insertion is the index that addItem then gives the entry: the first gets
  // key "0", the second "1". Inserting first would shift the keys by one.
  map.setAt(std::to_string(combo->count()).c_str(), department ? kWithinDept : kWithinGroup);
  combo->addItem(QtMIMEfactory::GetPixmap(department ? QStringLiteral("department.png") : QStringLiteral("group.png")),
          QString::fromUtf8(SmartListView::NameOf(item).getConst()));
}

bool DeptComboBox::IsCurrentDept(QComboBox* combo, XString2XStringMap& map)
{
  int const current = combo->currentIndex();
  // Without a current entry Qt gives -1. The last position is the office-wide entry: with three
  // departments the count is 4, and index 3 is no department.
  if (current < 0 || current == combo->count() - 1)
    return false;
  return IsDeptAtIndex(combo, static_cast<unsigned char>(current), map);
}

bool DeptComboBox::IsDeptAtIndex(QComboBox*, unsigned char index, XString2XStringMap& map)
{
  char const* const kind = map.lookup(std::to_string(index).c_str());
  return kind && XString(kind) == kWithinDept;
}
