#include "resources/ResourceTreeViewItem.h"

#include "resources/ResourceTreeView.h"

#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListView.h"

ResourceTreeViewItem::ResourceTreeViewItem(ResourceTreeViewItem* parent) : SmartListViewItem(parent)
{
  initialise();
}

ResourceTreeViewItem::ResourceTreeViewItem(ResourceTreeView* view) : SmartListViewItem(view)
{
  initialise();
}

ResourceTreeViewItem::ResourceTreeViewItem(ResourceTreeView* view, ResourceTreeViewItem* after)
  : SmartListViewItem(view, after)
{
  initialise();
}

ResourceTreeViewItem::~ResourceTreeViewItem() = default;

void ResourceTreeViewItem::initialise()
{
  // A new row that the user names and then cancels goes away again.
  setDeleteOnCancel(0);
}

QPixmap ResourceTreeViewItem::ItemIcon(int type)
{
  switch (type) {
  case kDepartmentMember:
  case kGroupMember:
  case kOfficeWideGroupMember:
    return QtMIMEfactory::GetPixmap(QStringLiteral("contact.png"));
  case kGroup:
  case kOfficeWideGroup:
    return QtMIMEfactory::GetPixmap(QStringLiteral("group.png"));
  case kDepartment:
    return QtMIMEfactory::GetPixmap(QStringLiteral("department.png"));
  case kYourDepartmentsRoot:
  case kOfficeWideGroupsRoot:
    return QtMIMEfactory::GetPixmap(QStringLiteral("folder.png"));
  default:
    return QPixmap();
  }
}

void ResourceTreeViewItem::setItemPixmap()
{
  QPixmap const icon = ItemIcon(mType);
  setPixmap(0, mShared ? SmartListView::GetSharedPixmap(icon) : icon);
}

int ResourceTreeViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  if (auto const* const row = dynamic_cast<ResourceTreeViewItem const*>(other); row && row->mType != mType)
    return row->mType - mType;
  return SmartListViewItem::compare(other, column, ascending);
}

QString ResourceTreeViewItem::getSmartPath() const
{
  QString path = text(0);
  for (LegacyListViewItem* up = parent(); up; up = up->parent())
    path = up->text(0) + QLatin1Char('~') + path;
  return path;
}

void ResourceTreeViewItem::startRename(int column)
{
  mPreviousName = text(column);
  SmartListViewItem::startRename(column);
}

void ResourceTreeViewItem::setUniqueText(int column, QString const& text)
{
  setText(column, text);
  for (int n = 2; !isItemNameUnique(static_cast<unsigned char>(column)); ++n)
    setText(column, text + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')'));
}

bool ResourceTreeViewItem::taskTransferable() const
{
  return mType <= kOfficeWideGroup;
}
