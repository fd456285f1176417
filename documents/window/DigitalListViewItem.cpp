#include "documents/window/DigitalListViewItem.h"

#include "documents/transfer/QtDigitalDirCache.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalItem.h"

#include <cstring>
#include <utility>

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
  XString name = ItemNameOf(object);
  XString location = getOriginalLocation(object);
  uint64_t const size = object->getUint64(DigitalItem::kSize, 0);

  setObjectRef(object);
  mFiler = std::move(filer);
  mModified = modified;
  mItemName = std::move(name);
  mOriginalLocation = std::move(location);
  mSize = size;
  setTexts();
}

QPixmap DigitalListViewItem::iconFrom(IconFacts const& facts) const
{
  return Icon(getObjectRef(), &mItemName, facts);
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
  // Byte by byte as XString compares, without measuring both texts at every comparison of a sort.
  switch (column) {
  case 0:
    return std::strcmp(mItemName.getConst(), row->mItemName.getConst());
  case 1:
    return mModified.compare(row->mModified);
  case 2:
    return CompareNumbers(mSize, row->mSize);
  case 4:
    return std::strcmp(mOriginalLocation.getConst(), row->mOriginalLocation.getConst());
  default:
    return std::strcmp(mFiler.getConst(), row->mFiler.getConst());
  }
}
