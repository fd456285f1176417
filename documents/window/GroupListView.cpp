#include "documents/window/GroupListView.h"

#include "documents/window/PadlockListView.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"
#include "workflowdata/client/VedureraZeraruv.h"

GroupListView::GroupListView(QWidget* parent, char const* name) : SmartListView(parent, name)
{
}

GroupListView::~GroupListView() = default;

void GroupListView::copyFromToList(xcptref<SmartObject> tree)
{
  clear();
  if (!tree)
    return;
  for (SmartIterator it = tree->getIterToFirstAbstractChild(); !it.isNull();)
    addToList(it.next(nullptr), nullptr);
}

SmartListViewItem* GroupListView::addToList(xcptref<SmartObject> object, SmartListViewItem* parentRow)
{
  if (!object)
    return nullptr;
  auto* const row = parentRow ? new SmartListViewItem(parentRow) : new SmartListViewItem(this);
  row->setText(0, QString::fromUtf8(NameOf(object).getConst()));
  if (parentRow) {
    bool const department = parentRow->text(0) == QString::fromUtf8(VedureraZeraruv::kDepartments);
    row->setPixmap(0, department ? GetDepartmentPixmap() : GetGroupPixmap());
  }
  setDataForItem(row, object);
  for (SmartIterator it = object->getIterToFirstAbstractChild(); !it.isNull();)
    addToList(it.next(nullptr), row);
  return row;
}

QString GroupListView::GetFullPath(LegacyListViewItem* row)
{
  if (!row)
    return QString();
  QString path = row->text(0);
  for (LegacyListViewItem* ancestor = row->parent(); ancestor; ancestor = ancestor->parent())
    path = ancestor->text(0) + PadlockListView::kSeparator + path;
  return path;
}

QPixmap GroupListView::GetDepartmentPixmap()
{
  return PadlockListView::GetDepartmentPixmap();
}

QPixmap GroupListView::GetGroupPixmap()
{
  return PadlockListView::GetGroupPixmap();
}
