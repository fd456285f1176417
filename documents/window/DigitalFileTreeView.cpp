#include "documents/window/DigitalFileTreeView.h"

#include "controls/LegacyListViewItem.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalItem.h"

namespace
{
QChar const kDisplayPathSeparator = QLatin1Char('~');
} // namespace

DigitalFileTreeView::DigitalFileTreeView(QWidget* parent, char const* name) : VesklistView(parent, name)
{
}

DigitalFileTreeView::~DigitalFileTreeView() = default;

void DigitalFileTreeView::setListViewFlag(bool flat)
{
  mFlatListView = flat;
}

bool DigitalFileTreeView::isFlatListView() const
{
  return mFlatListView;
}

void DigitalFileTreeView::setParentItem(LegacyListViewItem* row)
{
  mParentItem = row;
}

LegacyListViewItem* DigitalFileTreeView::getParentItem() const
{
  return mParentItem;
}

void DigitalFileTreeView::setRootPath(QString const& path)
{
  mRootPath = path;
}

QString DigitalFileTreeView::getRootPath() const
{
  return mRootPath;
}

QString DigitalFileTreeView::treePath(LegacyListViewItem* row)
{
  QStringList texts;
  for (LegacyListViewItem* up = row; up; up = up->parent())
    texts.prepend(up->text(0));
  return texts.join(kDisplayPathSeparator);
}

QString DigitalFileTreeView::getFullPath(LegacyListViewItem* row) const
{
  if (!mFlatListView)
    return treePath(row);
  QString path = getParentFullPath();
  if (!row)
    return path;
  // A contact row shows the contact's name; its object is named by the contact's identifier.
  auto const* const digitalRow = dynamic_cast<DigitalFileListViewItem const*>(row);
  if (digitalRow && digitalRow->isContactItem())
    return path + kDisplayPathSeparator + QString::fromUtf8(SmartListView::NameOf(digitalRow->getObjectRef()).getConst());
  return path + kDisplayPathSeparator + row->text(0);
}

QString DigitalFileTreeView::getParentFullPath() const
{
  return mFlatListView && mParentItem ? treePath(mParentItem) : QString();
}

QString DigitalFileTreeView::getSmartPath(LegacyListViewItem* row) const
{
  return row ? getSmartPath(getFullPath(row)) : QString();
}

QString DigitalFileTreeView::getSmartPath(QString const& displayPath) const
{
  QString const trash = QString::fromUtf8(DigitalItem::kTrash);
  if (displayPath == trash || displayPath.startsWith(trash + kDisplayPathSeparator))
    return displayPath;
  qsizetype const first = displayPath.indexOf(kDisplayPathSeparator);
  if (first < 0)
    return mRootPath;
  QString const rest = displayPath.mid(first + 1);
  return mRootPath.isEmpty() ? rest : mRootPath + kDisplayPathSeparator + rest;
}

QString DigitalFileTreeView::getParentSmartPath() const
{
  return getSmartPath(getParentFullPath());
}

bool DigitalFileTreeView::isTrashCan(QString const& smartPath) const
{
  return smartPath == QString::fromUtf8(DigitalItem::kTrash);
}

bool DigitalFileTreeView::isTrashCan(LegacyListViewItem* row) const
{
  return row && isTrashCan(getSmartPath(row));
}

void DigitalFileTreeView::cancelItemRename(DigitalFileListViewItem* row, DigitalFileTreeView* view,
                                           DigitalFileListViewItem* parentRow)
{
  emit itemRenameCancelled(row, view, parentRow);
}
