#include "workflow/projects/ProjectListViewItem.h"

#include "objectwidgets/SmartListView.h"
#include "utility/CLocale.h"
#include "utility/PTime.h"

#include <cmath>
#include <cstdio>

// Rows are opened by the list once it is filled (openFilledRows): the view keeps an index per open
// row that every insertion updates, so opening rows while filling makes a long list slow.
ProjectListViewItem::ProjectListViewItem(SmartListView* list) : SecureListViewItem(list, xcptref<SmartObject>()) {}

ProjectListViewItem::ProjectListViewItem(ProjectListViewItem* parent)
  : SecureListViewItem(parent, xcptref<SmartObject>())
{
}

ProjectListViewItem::ProjectListViewItem(SmartListView* list, ProjectListViewItem* after)
  : SecureListViewItem(list, after, xcptref<SmartObject>())
{
}

QString ProjectListViewItem::key(int column, bool ascending) const
{
  if (column >= 0 && size_t(column) < mSortKeys.size() && !mSortKeys[size_t(column)].isNull())
    return mSortKeys[size_t(column)];
  return SecureListViewItem::key(column, ascending);
}

void ProjectListViewItem::setSortKey(int column, QString const& key)
{
  if (column < 0)
    return;
  if (mSortKeys.size() <= size_t(column))
    mSortKeys.resize(size_t(column) + 1);
  mSortKeys[size_t(column)] = key;
}

void ProjectListViewItem::keepClosed()
{
  mOpenWanted = false;
  setOpen(false);
}

void ProjectListViewItem::openWithChildren()
{
  for (LegacyListViewItem* child = firstChild(); child; child = child->nextSibling())
    if (auto* const row = dynamic_cast<ProjectListViewItem*>(child))
      row->openWithChildren();
  if (mOpenWanted && firstChild() && !isOpen())
    setOpen(true);
}

QString ProjectListViewItem::DueDateKey(PTime const& due)
{
  uint64_t const stamp = due.isTimeSetTo0() || !due.isTimeValid() ? 0 : due.getDateTime();
  // Without a date the key is the largest of its width, later than any date (2038 and on too).
  if (stamp == 0)
    return QStringLiteral("99999999999999");
  char key[24];
  std::snprintf(key, sizeof key, "%014llu", static_cast<unsigned long long>(stamp));
  return QString::fromLatin1(key);
}

QString ProjectListViewItem::PercentKey(double percent)
{
  // Outside 0 to 999.99 the width would change and text order would no longer be value order.
  if (!std::isfinite(percent) || percent < 0.0)
    percent = 0.0;
  if (percent > 999.99)
    percent = 999.99;
  // "%06.2f".
  return QString::fromStdString(CLocale::Fixed(percent, 2)).rightJustified(6, QLatin1Char('0'));
}
