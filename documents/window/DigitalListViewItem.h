#pragma once
// DigitalListViewItem: a document in the item list of a folder, with its name, modification time,
// size, filer and (in a view of five columns) original location. Folders come first in an
// ascending sort and last in a descending one, whatever the column.
//
// A list of thousands of documents shows a few dozen of them: a row filled by makeLater keeps its
// object and the value of the column its view sorts by, and is made (its values read, its texts,
// pictures and rename rule set, exactly as createFor and the view's dressing make them) the first
// time anything asks it for another column's text, a picture or its rename rule, sets one, or
// sorts it by another column. The sorted column's text it answers from the value it holds.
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
  // The size column of an item whose upload is under way or was cut short.
  static constexpr char const* kIncompleteText = "Incomplete";

  explicit DigitalListViewItem(DigitalFileTreeView* view);
  ~DigitalListViewItem() override;

  // "Name", "Modified", "Size" (aligned right), "Filer"; columns are neither added nor removed.
  static void SetColumnHeaders(LegacyListView* view);

  // Throws the object model's error when a value cannot be read; the row is then its maker's to
  // delete. An item listed without its filer is still shown, with an empty one.
  void createFor(xcptref<SmartObject> object) override;
  // Binds the row and reads only the value sortColumn sorts by (nothing for -1), and the filer while
  // a directory cache is active (its contact names are the cache's); the row shows the folder
  // picture until it is made. readOnly: the row is never renamed.
  void makeLater(xcptref<SmartObject> object, int sortColumn, bool readOnly);
  // Reads the values makeLater left and sets the texts of a row it filled, without telling the view
  // (which has seen none of them); throws as createFor does, the texts left empty.
  void makeUnseen();
  // The row takes the object in place of its own when it would show it as it shows its own: the
  // same kind and icon, and the same values (a row still to be made compares those it holds, the
  // value it sorts by and the filer, and reads the others from the object when it is made). False
  // otherwise, the row then the caller's to make anew.
  bool takeIfShownAlike(xcptref<SmartObject> const& object);
  // The document's icon, its file type taken from the name that createFor read.
  QPixmap iconFrom(IconFacts const& facts) const override;
  int compare(LegacyListViewItem* other, int column, bool ascending) const override;

  QString text(int column) const override;
  void setText(int column, QString const& text) override;
  QPixmap const* pixmap(int column) const override;
  void setPixmap(int column, QPixmap const& pixmap) override;
  bool renameEnabled(int column) const override;

protected:
  SortGroup sortGroup() const override;
  // The row's class is that of a contact linked into the file.
  virtual bool listsContact() const;
  // Copies the value a column shows and sorts by from the object (columns past 4 sort by the
  // filer).
  virtual void readColumn(xcptref<SmartObject> const& object, int column);
  // The original location as the member reads a path: folders joined by "/", and before them the
  // contact's name, never an identifier.
  XString shownOriginalLocation(xcptref<SmartObject> const& object) const;

  XString mFiler;
  bool mIsFolder = false;
  PTime mModified;
  XString mItemName;
  XString mOriginalLocation;
  uint64_t mSize = 0;
  bool mIncomplete = false;

private:
  // The texts of the view's columns 0 to 3, and 4 (the original location) in a view of more.
  QList<QString> shownTexts() const;
  // The text of one of those columns, from the values read.
  QString columnText(int column) const;
  // Made (in its view) unless made already or sorted by the column it holds the value of.
  void makeUnlessSortedBy(int column) const;
  void make() const;

  // The column of readColumn that a sort by the column reads.
  static int ReadColumnOf(int column);

  // What a row filled by makeLater is: still to be made, never to be renamed, its filer read.
  enum Later : uint8_t
  {
    kUnmade = 1,
    kReadOnly = 2,
    kFilerRead = 4
  };
  mutable uint8_t mLater = 0;
  // The column whose value a row still to be made holds (-1: none).
  int8_t mKeyColumn = -1;
};
