#pragma once
// DigitalListViewItem: a document in the item list of a folder, with its name, modification time,
// size, filer and (in a view of five columns) original location. Folders come first in an
// ascending sort and last in a descending one, whatever the column.
#include "documents/window/DigitalFileListViewItem.h"
#include "utility/PTime.h"
#include "utility/XString.h"

#include <cstdint>

class LegacyListView;

class DigitalListViewItem : public DigitalFileListViewItem
{
public:
  // The item list's column headers.
  static constexpr char const* kItemName = "Name";
  static constexpr char const* kModified = "Modified";
  static constexpr char const* kSize = "Size";

  explicit DigitalListViewItem(DigitalFileTreeView* view);
  ~DigitalListViewItem() override;

  // "Name", "Modified", "Size" (aligned right), "Filer"; columns are neither added nor removed.
  static void SetColumnHeaders(LegacyListView* view);

  // Throws the object model's missing-value error when the document has no "Filer".
  void createFor(xcptref<SmartObject> object) override;
  // The document's icon, its file type taken from the name that createFor read.
  QPixmap iconFrom(IconFacts const& facts) const override;
  int compare(LegacyListViewItem* other, int column, bool ascending) const override;

protected:
  SortGroup sortGroup() const override;
  // Columns 0 to 3 from the members; column 4 (the original location, with a folder picture)
  // only in a view of more than four columns.
  void setTexts();

  XString mFiler;
  bool mIsFolder = false;
  PTime mModified;
  XString mItemName;
  XString mOriginalLocation;
  uint64_t mSize = 0;
};
