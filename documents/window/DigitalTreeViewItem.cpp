/*
 * Fills the rows of the folder tree and keeps name, padlock colours and size in members, which
 * compare uses in place of the cell texts. A folder row is bound to its object and can refresh its
 * padlock cell from it later; the trash row has no object and is told apart by a flag.
 */
#include "documents/window/DigitalTreeViewItem.h"

#include "controls/QtMIMEfactory.h"
#include "documents/window/PadlockListView.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/Padlock.h"

#include <QStringList>

DigitalTreeViewItem::DigitalTreeViewItem(DigitalFileTreeView* view) : DigitalFileListViewItem(view)
{
}

DigitalTreeViewItem::DigitalTreeViewItem(DigitalTreeViewItem* parent) : DigitalFileListViewItem(parent)
{
}

DigitalTreeViewItem::~DigitalTreeViewItem() = default;

void DigitalTreeViewItem::createFor(xcptref<SmartObject> object)
{
  createFor(object, SmartListView::NameOf(object).getConst());
}

void DigitalTreeViewItem::createFor(xcptref<SmartObject> object, char const* name)
{
  // The size is read before anything is changed, so a failing read leaves the row unbound.
  uint64_t const size = object->getUint64(DigitalFolder::kSize, 0);

  setObjectRef(object);
  mFolderName = name;
  mSize = size;
  setText(0, QString::fromUtf8(mFolderName.getConst()));
  setText(2, SizeText(mSize));
  updatePadlockCell();
}

void DigitalTreeViewItem::createAsTrash()
{
  mFolderName = DigitalItem::kTrash;
  mIsTrash = true;
  mPadlockColors.empty();
  mSize = 0;
  setText(0, QString::fromUtf8(mFolderName.getConst()));
  setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("trashcan.png")));
  setRenameEnabled(0, false);
}

void DigitalTreeViewItem::updatePadlockCell()
{
  xcptref<SmartObject> const object = getObjectRef();
  // A row without an object gets a null padlock list, just like a folder without padlocks.
  // setPadlocks is still told, but colours and picture stay as they are.
  xcptref<SmartObject> const padlocks = object ? object->getChildWithName(DigitalFolder::kPadlocks) : object;
  setPadlocks(padlocks);
  if (!padlocks)
    return;
  QStringList colours;
  // The loop has no step of its own: next both returns the padlock and moves the iterator on.
  for (SmartIterator it = padlocks->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const padlock = it.next(nullptr);
    colours << QString::fromUtf8(padlock->getXString(Padlock::kColor, "").getConst());
  }
  // Sorting makes the value independent of the order of the children: "red", "blue" and "blue",
  // "red" both become "blue red" and compare equal.
  colours.sort(Qt::CaseSensitive);
  mPadlockColors = colours.join(QLatin1Char(' ')).toUtf8().constData();
  setPixmap(1, PadlockListView::GetPadlockPixmap(colours));
}

DigitalFileListViewItem::SortGroup DigitalTreeViewItem::sortGroup() const
{
  return kFolderTreeGroup;
}

// If this row is the trash, the result is 1 ascending and -1 descending. If the other row is, it
// is -1 and 1.
int DigitalTreeViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  if (int const groups = compareGroups(other, ascending))
    return groups;
  auto const* const row = static_cast<DigitalTreeViewItem const*>(other);
  // The trash is larger ascending and smaller descending: last either way.
  if (mIsTrash != row->mIsTrash)
    return (mIsTrash == ascending) ? 1 : -1;
  switch (column) {
  case 0:
    return mFolderName.compare(row->mFolderName);
  case 1:
    return mPadlockColors.compare(row->mPadlockColors);
  // Any column other than name and padlocks sorts by size.
  default:
    return CompareNumbers(mSize, row->mSize);
  }
}
