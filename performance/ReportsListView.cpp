/*
 * Turns a report tree into list items by recursion. At each node loadList first descends into the
 * sub-folders and then adds the node's own reports, so the items of sub-folders are created
 * earlier. Each item is given the object it stands for, which lets a report be found again from
 * its item.
 */
#include "performance/ReportsListView.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"

namespace
{
char const* const kFolders = "Folders";
char const* const kReports = "Reports";

// Each child of the branch, in order; nothing when the branch is missing.
template <class Visit>
void forEachChildOf(xcptref<SmartObject> const& folder, char const* branch, Visit visit)
{
  xcptref<SmartObject> const children = folder->getChildWithName(branch);
  if (!children)
    return;
  // The step is inside the body: next hands out the current child with its name and moves on.
  for (SmartIterator it = children->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    visit(child, name);
  }
}
} // namespace

ReportsListView::ReportsListView(QWidget* parent, char const* name) : SmartListView(parent, name)
{
}

ReportsListView::~ReportsListView() = default;

void ReportsListView::loadList(SmartListView* list, SmartListViewItem* parent, xcptref<SmartObject> folder)
{
  if (!folder)
    return;
  // Stays null without a parent item, and the recursion passes that null on, so no level creates a
  // folder item. A report r in sub-folder A then lands directly in the list.
  SmartListViewItem* folderItem = nullptr;
  if (parent) {
    folderItem = new SmartListViewItem(parent);
    folderItem->setObjectRef(folder);
    folderItem->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("formsFolder.png")));
    folderItem->setText(0, QString::fromUtf8(NameOf(folder).getConst()));
  }
  forEachChildOf(folder, kFolders,
                 [&](xcptref<SmartObject> const& child, XString const&) { loadList(list, folderItem, child); });
  QPixmap const reportPixmap = QtMIMEfactory::GetPixmap(QStringLiteral("report.png"));
  forEachChildOf(folder, kReports, [&](xcptref<SmartObject> const& report, XString const& name) {
    auto* item = folderItem ? new SmartListViewItem(folderItem) : new SmartListViewItem(list);
    item->setObjectRef(report);
    item->setPixmap(0, reportPixmap);
    item->setText(0, QString::fromUtf8(name.getConst()));
  });
}
