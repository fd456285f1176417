#include "objectwidgets/SmartFolderListView.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"

namespace
{

char const* const kFoldersChild = "Folders";

// Each child of the parent's child of that name, in stored order.
template <typename Visit>
void forEachChildOf(xcptref<SmartObject> const& parent, char const* name, Visit visit)
{
  xcptref<SmartObject> const group = parent->getChildWithName(name);
  if (!group)
    return;
  for (SmartIterator it = group->getIterToFirstAbstractChild(); !it.isNull();)
    visit(it.next(nullptr));
}

} // namespace

SmartFolderListView::SmartFolderListView(QWidget* parent, char const* name) : SmartListView(parent, name)
{
}

SmartFolderListView::~SmartFolderListView() = default;

void SmartFolderListView::CopyCollectionFrom(xcptref<SmartObject> collection, SmartFolderListView* view,
                                             char const* itemsName, QPixmap const& itemImage)
{
  if (!collection)
    return;
  forEachChildOf(collection, kFoldersChild, [&](xcptref<SmartObject> const& folder) {
    view->addFolderToTree(nullptr, folder, itemsName, itemImage);
  });
  forEachChildOf(collection, itemsName, [&](xcptref<SmartObject> const& item) {
    view->addItemToTree(nullptr, item, itemImage);
  });
}

SmartListViewItem* SmartFolderListView::addFolder(SmartListViewItem* parent, xcptref<SmartObject> folder)
{
  QString const name = QString::fromUtf8(NameOf(folder).getConst());
  auto* row = parent ? new SmartListViewItem(parent) : new SmartListViewItem(this);
  row->setText(0, name);
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("folder.png")));
  row->setObjectRef(std::move(folder));
  return row;
}

void SmartFolderListView::addFolderToTree(SmartListViewItem* parent, xcptref<SmartObject> folder, char const* itemsName,
                                          QPixmap const& itemImage)
{
  SmartListViewItem* const row = addFolder(parent, folder);
  forEachChildOf(folder, itemsName, [&](xcptref<SmartObject> const& item) { addItemToTree(row, item, itemImage); });
  forEachChildOf(folder, kFoldersChild, [&](xcptref<SmartObject> const& subFolder) {
    addFolderToTree(row, subFolder, itemsName, itemImage);
  });
}

void SmartFolderListView::addItemToTree(SmartListViewItem* parent, xcptref<SmartObject> item, QPixmap const& itemImage)
{
  QString const name = QString::fromUtf8(NameOf(item).getConst());
  auto* row = parent ? new SmartListViewItem(parent) : new SmartListViewItem(this);
  row->setText(0, name);
  row->setPixmap(0, itemImage);
  row->setObjectRef(std::move(item));
}
