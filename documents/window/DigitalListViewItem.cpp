#include "documents/window/DigitalListViewItem.h"

#include "documents/transfer/QtDigitalDirCache.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalItem.h"

DigitalListViewItem::DigitalListViewItem(DigitalFileTreeView* view) : DigitalFileListViewItem(view)
{
  mModified.setToTime0();
}

DigitalListViewItem::~DigitalListViewItem() = default;

void DigitalListViewItem::SetColumnHeaders(LegacyListView* view)
{
  SetHeaderTexts(view, {kItemName, kModified, kSize, DigitalItem::kFiler}, Qt::AlignRight);
}

void DigitalListViewItem::createFor(xcptref<SmartObject> object)
{
  // An item listed without its filer is still shown, with an empty one.
  XString filer = object->getXString(DigitalItem::kFiler, "");
  if (MactiveCache)
    filer = MactiveCache->getContactName(filer, MnameFormat);
  PTime modified;
  modified.setUTC(object->getUint32(DigitalItem::kModified, 0));
  XString const name = ItemNameOf(object);
  XString const location = getOriginalLocation(object);
  uint64_t const size = object->getUint64(DigitalItem::kSize, 0);

  setObjectRef(object);
  mFiler = filer;
  mModified = modified;
  mItemName = name;
  mOriginalLocation = location;
  mSize = size;
  setTexts();
}

QPixmap DigitalListViewItem::icon() const
{
  return Icon(getObjectRef(), &mItemName);
}

void DigitalListViewItem::setTexts()
{
  setText(0, QString::fromUtf8(mItemName.getConst()));
  setText(1, mModified.isTimeSetTo0() ? QString() : TimeText(mModified.getUTC()));
  setText(2, SizeText(mSize));
  setText(3, QString::fromUtf8(mFiler.getConst()));
  setLocationCell(mOriginalLocation.getConst());
}

DigitalFileListViewItem::SortGroup DigitalListViewItem::sortGroup() const
{
  return kDocumentsGroup;
}

int DigitalListViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  if (int const groups = compareGroups(other, ascending))
    return groups;
  auto const* const row = static_cast<DigitalListViewItem const*>(other);
  if (mIsFolder != row->mIsFolder)
    return mIsFolder ? -1 : 1;
  switch (column) {
  case 0:
    return mItemName.compare(row->mItemName);
  case 1:
    return mModified.compare(row->mModified);
  case 2:
    return CompareNumbers(mSize, row->mSize);
  case 4:
    return mOriginalLocation.compare(row->mOriginalLocation);
  default:
    return mFiler.compare(row->mFiler);
  }
}
