/*
 * Derives a row's picture, its sort rank and whether it takes tasks from its Type. The numbers of
 * that enum matter, since they index the picture tables and are compared by size. The path and
 * naming helpers work on the column texts alone.
 */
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
  // Made once per kind: a rebuild sets thousands of them.
  static QPixmap const plain[] = {ItemIcon(0), ItemIcon(1), ItemIcon(2), ItemIcon(3),
                                  ItemIcon(4), ItemIcon(5), ItemIcon(6), ItemIcon(7)};
  // Both tables are indexed by Type, so a new kind needs an entry in each or the lookup below runs
  // past the end.
  static QPixmap const shared[] = {
    SmartListView::GetSharedPixmap(plain[0]), SmartListView::GetSharedPixmap(plain[1]),
    SmartListView::GetSharedPixmap(plain[2]), SmartListView::GetSharedPixmap(plain[3]),
    SmartListView::GetSharedPixmap(plain[4]), SmartListView::GetSharedPixmap(plain[5]),
    SmartListView::GetSharedPixmap(plain[6]), SmartListView::GetSharedPixmap(plain[7])};
  // A later setType or setShared does not change the picture; call this again after them.
  setPixmap(0, mShared ? shared[mType] : plain[mType]);
}

int ResourceTreeViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  // A group (3) compared with a member (0) gives 0 - 3 = -3, so the group comes first. The
  // direction flag plays no part between kinds.
  if (auto const* const row = dynamic_cast<ResourceTreeViewItem const*>(other); row && row->mType != mType)
    return row->mType - mType;
  return SmartListViewItem::compare(other, column, ascending);
}

QString ResourceTreeViewItem::getSmartPath() const
{
  QString path = text(0);
  // Climbs to the top row, putting each text in front: "Your Departments~Sales~Design".
  for (LegacyListViewItem* up = parent(); up; up = up->parent())
    path = up->text(0) + QLatin1Char('~') + path;
  return path;
}

void ResourceTreeViewItem::startRename(int column)
{
  // Saved before the base class starts the edit, while the old text is still in place.
  mPreviousName = text(column);
  SmartListViewItem::startRename(column);
}

void ResourceTreeViewItem::setUniqueText(int column, QString const& text)
{
  setText(column, text);
  // The uniqueness test reads the row's current text, so each candidate is set first. The number
  // goes on the original text: with "Design" and "Design (2)" taken, the result is "Design (3)".
  for (int n = 2; !isItemNameUnique(static_cast<unsigned char>(column)); ++n)
    setText(column, text + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')'));
}

bool ResourceTreeViewItem::taskTransferable() const
{
  // Relies on the enum order: members and groups are 0 to 4, departments and roots 5 to 7.
  return mType <= kOfficeWideGroup;
}
