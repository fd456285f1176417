/*
 * Shows a deleted entry as a row of name, original location, size and filer. createFor reads the
 * values from the object once and keeps them in members, and compare sorts by those members
 * without going back to the object. The column numbers in SetColumnHeaders, createFor and compare
 * have to stay in step.
 */
#include "documents/window/TrashedListViewItem.h"

#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalItem.h"

TrashedListViewItem::TrashedListViewItem(DigitalFileTreeView* view) : DigitalListViewItem(view)
{
}

TrashedListViewItem::~TrashedListViewItem() = default;

void TrashedListViewItem::SetColumnHeaders(LegacyListView* view)
{
  SetHeaderTexts(view, {kItemName, DigitalItem::kOriginalLocation, kSize, DigitalItem::kFiler}, Qt::AlignRight);
}

void TrashedListViewItem::createFor(xcptref<SmartObject> object)
{
  // "Name" without such a value is the entry's own name in the database.
  XString const name = object->getXString(DigitalItem::kItemName);
  // Every entry says where it was.
  object->getXString(DigitalItem::kOriginalLocation);

  setObjectRef(object);
  mFiler.empty();
  mItemName = name;
  mOriginalLocation = shownOriginalLocation(object);
  // Tells a missing size from a size of 0: both are kept as 0 and sort alike, but the missing one
  // shows an empty cell.
  bool const sized = object->hasChild(DigitalItem::kSize);
  mSize = object->getUint64(DigitalItem::kSize, 0);
  setText(0, QString::fromUtf8(mItemName.getConst()));
  setText(1, QString::fromUtf8(mOriginalLocation.getConst()));
  setText(2, sized ? SizeText(mSize) : QString());
  setText(3, QString());
}

QPixmap TrashedListViewItem::iconFrom(IconFacts const& facts) const
{
  return Icon(getObjectRef(), nullptr, facts);
}

DigitalFileListViewItem::SortGroup TrashedListViewItem::sortGroup() const
{
  return kRecycleBinGroup;
}

int TrashedListViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  // The group decides before the column does. Rows that get past this line are cast without a
  // check, so a row of the same group has to be of this class.
  if (int const groups = compareGroups(other, ascending))
    return groups;
  auto const* const row = static_cast<TrashedListViewItem const*>(other);
  switch (column) {
  case 0:
    return mItemName.compare(row->mItemName);
  case 1:
    return mOriginalLocation.compare(row->mOriginalLocation);
  case 2:
    return CompareNumbers(mSize, row->mSize);
  default:
    return mFiler.compare(row->mFiler);
  }
}
