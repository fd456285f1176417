/*
 * Fills, compares and answers for the rows of an item list, either at once (createFor) or late
 * (makeLater). Values pass from the object through readColumn into the members, and from there
 * through columnText into the cells; sorts compare the members, not the texts. The flags in mLater
 * tell which members a late row already holds. A late row stays unmade until an accessor or a sort
 * needs more, when make clears the flag and hands the row to its view.
 */
#include "documents/window/DigitalListViewItem.h"

#include "documents/transfer/QtDigitalDirCache.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"

#include <cstring>

namespace
{
// The columns a row reads: name, modified, size, filer, original location.
constexpr int kReadColumns = 5;
} // namespace

DigitalListViewItem::DigitalListViewItem(DigitalFileTreeView* view) : DigitalFileListViewItem(view)
{
  // A time set to 0 is shown as an empty cell, so a row whose time has not been read shows none.
  mModified.setToTime0();
}

DigitalListViewItem::~DigitalListViewItem() = default;

void DigitalListViewItem::SetColumnHeaders(LegacyListView* view)
{
  SetHeaderTexts(view, {kItemName, kModified, kSize, DigitalItem::kFiler}, Qt::AlignRight);
}

void DigitalListViewItem::readColumn(xcptref<SmartObject> const& object, int column)
{
  switch (column) {
  case 0:
    mItemName = ItemNameOf(object);
    break;
  case 1:
    mModified.setUTC(object->getUint32(DigitalItem::kModified, 0));
    break;
  case 2:
    // The incomplete flag is read together with the size because the text of column 2 needs both:
    // a late row sorted by size can then answer for that column without being made.
    mSize = object->getUint64(DigitalItem::kSize, 0);
    mIncomplete = object->getUint8(DigitalItem::kIncomplete, 0) != 0;
    break;
  case 4:
    mOriginalLocation = shownOriginalLocation(object);
    break;
  default:
    mFiler = object->getXString(DigitalItem::kFiler, "");
    // With an active cache the contact name replaces the stored filer in the member itself, so the
    // column sorts by the name it shows.
    if (MactiveCache)
      mFiler = MactiveCache->getContactName(mFiler, MnameFormat);
  }
}

// Without a contact summary the text up to and including the trailer is dropped. With T standing
// for the trailer, "abcTLetters~Old" becomes "Letters/Old". A location without the trailer keeps
// its full length.
XString DigitalListViewItem::shownOriginalLocation(xcptref<SmartObject> const& object) const
{
  XString location = getOriginalLocation(object);
  if (!object->getChildWithName(DigitalItem::kContactSummary)) {
    int32_t const trailer = location.find(DigitalFilePath::kContactTrailer);
    if (trailer >= 0)
      location = XString(location.getConst() + trailer + std::strlen(DigitalFilePath::kContactTrailer));
  }
  // The separators change only after the search, so that the trailer is looked for in the text as
  // stored.
  location.replace("~", "/");
  return location;
}

void DigitalListViewItem::createFor(xcptref<SmartObject> object)
{
  // Every value is read before the row is bound or shown: a read that throws leaves the object
  // reference and the cells as they were.
  for (int column = 0; column < kReadColumns; ++column)
    readColumn(object, column);
  setObjectRef(object);
  // The texts and pictures go to the base class directly, past this class's own setters, which
  // would first check whether the row has to be made.
  QList<QString> const texts = shownTexts();
  for (int column = 0; column < texts.size(); ++column)
    DigitalFileListViewItem::setText(column, texts.at(column));
  if (showsLocation())
    DigitalFileListViewItem::setPixmap(4, FolderPicture());
}

void DigitalListViewItem::makeLater(xcptref<SmartObject> object, int sortColumn, bool readOnly)
{
  // The reads come before the binding and the flags, so a throw here does not leave a half-filled
  // row marked as late.
  if (sortColumn >= 0)
    readColumn(object, sortColumn);
  // The filer is read now only if the sort has not read it already. Sort column 6 maps to 3, so
  // its value is the filer and no second read is needed.
  bool const filerNow = MactiveCache && (sortColumn < 0 || ReadColumnOf(sortColumn) != 3);
  if (filerNow)
    readColumn(object, 3);
  setObjectRef(object);
  // The key has to fit an int8_t, and a column above 127 is stored as -1. The row then counts as
  // holding no sort value, and makeUnseen reads that column again.
  mKeyColumn = static_cast<int8_t>(sortColumn < 0 || sortColumn > INT8_MAX ? -1 : sortColumn);
  mLater = uint8_t(kUnmade | (readOnly ? kReadOnly : 0) | (filerNow ? kFilerRead : 0));
  // The pictures the row will have are of the folder picture's size: the view lays the rows out
  // by it without making them.
  QPixmap const folder = FolderPicture();
  // The base setter is essential here: kUnmade is already set, so this class's setPixmap would
  // make the row at once.
  DigitalFileListViewItem::setPixmap(0, folder);
  if (showsLocation())
    DigitalFileListViewItem::setPixmap(4, folder);
}

// Reads just the columns that makeLater skipped. A row sorted by size with its filer read has key
// 2 and gets columns 0, 1 and 4 here. The key goes through ReadColumnOf first, so a row sorted by
// column 5 keeps its filer.
void DigitalListViewItem::makeUnseen()
{
  // The value read for the first sort stays: the row keeps its place and the name it was sorted by.
  int const key = mKeyColumn < 0 ? -1 : ReadColumnOf(mKeyColumn);
  xcptref<SmartObject> const object = getObjectRef();
  for (int column = 0; column < kReadColumns; ++column)
    if (column != key && !(column == 3 && (mLater & kFilerRead)))
      readColumn(object, column);
  setUnseenTexts(shownTexts());
}

// Compares by reading the new object into the row's own members and checking them against copies
// of the old values. After a false result the members may hold the new object's values while the
// binding and the cells are still the old ones, so such a row must be replaced and not kept.
bool DigitalListViewItem::takeIfShownAlike(xcptref<SmartObject> const& object)
{
  // An unmade row shows only the folder picture, so it has no icon to compare.
  bool const made = !(mLater & kUnmade);
  if (made) {
    // Its icon was made from its own object's facts.
    IconFacts const shown = IconFacts::Read(getObjectRef());
    IconFacts const coming = IconFacts::Read(object);
    if (shown.digitalItem != coming.digitalItem || shown.mimeType != coming.mimeType || shown.shared != coming.shared)
      return false;
  }
  // The object's kind chose the row's class.
  if (IsContactItem(object) != listsContact())
    return false;
  XString const name = mItemName;
  XString const filer = mFiler;
  XString const location = mOriginalLocation;
  int64_t const modified = mModified.getUTC();
  uint64_t const size = mSize;
  bool const incomplete = mIncomplete;
  if (made) {
    // A made row shows all its values, so each of them has to match.
    for (int column = 0; column < kReadColumns; ++column)
      readColumn(object, column);
  } else {
    // It holds no more: the rest is read from the object it is made from.
    if (mKeyColumn >= 0)
      readColumn(object, ReadColumnOf(mKeyColumn));
    if (mLater & kFilerRead)
      readColumn(object, 3);
  }
  bool const alike = name == mItemName && filer == mFiler && location == mOriginalLocation &&
                     modified == mModified.getUTC() && size == mSize && incomplete == mIncomplete;
  // For an unmade row this binding also decides where the remaining columns will be read from
  // later.
  if (alike)
    setObjectRef(object);
  return alike;
}

bool DigitalListViewItem::listsContact() const
{
  return false;
}

// Mirrors the default branch of readColumn: 5 and above give 3, while 0 to 4 and -1 stay as they
// are. The two have to change together.
int DigitalListViewItem::ReadColumnOf(int column)
{
  return column > 4 ? 3 : column;
}

// The count follows the view: five texts where the original location is shown, otherwise four.
QList<QString> DigitalListViewItem::shownTexts() const
{
  int const columns = showsLocation() ? kReadColumns : kReadColumns - 1;
  QList<QString> texts;
  texts.reserve(columns);
  for (int column = 0; column < columns; ++column)
    texts << columnText(column);
  return texts;
}

QString DigitalListViewItem::columnText(int column) const
{
  switch (column) {
  case 0:
    return QString::fromUtf8(mItemName.getConst());
  case 1:
    return mModified.isTimeSetTo0() ? QString() : TimeText(mModified.getUTC());
  case 2:
    // Until its last chunk is stored the store holds only a part of it: no size of a document.
    return mIncomplete ? QString::fromLatin1(kIncompleteText) : SizeText(mSize);
  case 3:
    return QString::fromUtf8(mFiler.getConst());
  default:
    return QString::fromUtf8(mOriginalLocation.getConst());
  }
}

// Const because reading accessors and compare call it; mLater is mutable for the same reason. A
// row outside a DigitalFileTreeView stays unmade, and the next request tries again.
void DigitalListViewItem::make() const
{
  if (!(mLater & kUnmade))
    return;
  auto* const view = dynamic_cast<DigitalFileTreeView*>(listView());
  if (!view)
    return;
  // The flag is cleared before the view is called: makeRow works on this same row, and any setter
  // or accessor it uses would otherwise come back here without end.
  bool const readOnly = mLater & kReadOnly;
  mLater &= uint8_t(~kUnmade);
  view->makeRow(const_cast<DigitalListViewItem*>(this), readOnly);
}

// Columns are matched as given, without ReadColumnOf: a row keyed by 5 is made for a sort by 3,
// although both compare the filer.
void DigitalListViewItem::makeUnlessSortedBy(int column) const
{
  if ((mLater & kUnmade) && column != mKeyColumn)
    make();
}

// Tests for a column of 0 or more because a key of -1 would otherwise match column -1. A key past
// the shown columns, such as 5, sorts the row but has no text of its own, so the row is made.
QString DigitalListViewItem::text(int column) const
{
  // The sorted column's text is the one the row will show: walks by name (paths, finds) leave the
  // rows they pass unmade.
  if ((mLater & kUnmade) && column >= 0 && column == mKeyColumn &&
      column < (showsLocation() ? kReadColumns : kReadColumns - 1))
    return columnText(column);
  make();
  return DigitalFileListViewItem::text(column);
}

// The row is made first so that a later make cannot overwrite the text set here. setPixmap follows
// the same order.
void DigitalListViewItem::setText(int column, QString const& text)
{
  make();
  DigitalFileListViewItem::setText(column, text);
}

QPixmap const* DigitalListViewItem::pixmap(int column) const
{
  make();
  return DigitalFileListViewItem::pixmap(column);
}

void DigitalListViewItem::setPixmap(int column, QPixmap const& pixmap)
{
  make();
  DigitalFileListViewItem::setPixmap(column, pixmap);
}

bool DigitalListViewItem::renameEnabled(int column) const
{
  make();
  return DigitalFileListViewItem::renameEnabled(column);
}

QPixmap DigitalListViewItem::iconFrom(IconFacts const& facts) const
{
  return Icon(getObjectRef(), &mItemName, facts);
}

DigitalFileListViewItem::SortGroup DigitalListViewItem::sortGroup() const
{
  return kDocumentsGroup;
}

// Settles the group first, then folder against document, and only then the column, so the first
// two steps never make a row.
int DigitalListViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  if (int const groups = compareGroups(other, ascending))
    return groups;
  // The cast relies on compareGroups having returned nonzero for any row that is not of this
  // class.
  auto const* const row = static_cast<DigitalListViewItem const*>(other);
  if (mIsFolder != row->mIsFolder)
    return mIsFolder ? -1 : 1;
  // Both rows must hold the column's value before the members are compared; an unmade row may have
  // only its key and its filer.
  makeUnlessSortedBy(column);
  row->makeUnlessSortedBy(column);
  // Byte by byte as XString compares, without measuring both texts at every comparison of a sort.
  switch (column) {
  // Case counts in a byte comparison: "Zebra" comes before "apple", as "Z" is 90 and "a" is 97.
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
