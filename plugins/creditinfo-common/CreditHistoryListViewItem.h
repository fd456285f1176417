#pragma once
#include "objectwidgets/SmartListViewItem.h"
#include "utility/XString.h"

#include <QString>

#include <span>
#include <vector>

class QLineEdit;
class QWidget;

// How one column of a credit history table shows and edits its cell.
struct CreditHistoryColumn
{
  enum Editor
  {
    kDate,           // a date entry; the cell shows MM/DD/YYYY or "--", sorts by the date number
    kCheckMark,      // a picture of a tick for a true flag; a choice of blank or tick
    kFixedChoice,    // a choice box of the list only
    kEditableChoice, // a choice box of the list that also takes typed text, limited by printed width
    kWidthLimited,   // a field limited by printed width
    kText,           // a plain field, limited to `limit` characters when it is not 0
  };

  Editor editor;
  // The entry's value that the cell shows and stores.
  char const* key;
  // The choices, ended by a null.
  char const* const* choices = nullptr;
  // Pixels of printed width, or characters of a plain field.
  int limit = 0;
  bool autoComplete = false;
};

// A row of a credit history table: one entry of the credit-repair record, edited in place cell by
// cell, each column with its own editor. Return commits the cell and opens the next one of the row,
// Shift+Return the previous one (the table's key filter sets where the focus goes next); Escape
// abandons the edit. Each firm's row gives its columns and what is stored beyond the plain values.
class CreditHistoryListViewItem : public SmartListViewItem
{
public:
  static constexpr char const* kInvalidDateDisplay = "--";
  // The printed width is measured in this font, as the letters print it.
  static constexpr char const* kMeasuringFontFamily = "Times New Roman";
  static constexpr int kMeasuringFontPoints = 10;

  CreditHistoryListViewItem(SmartListView* listView, std::span<CreditHistoryColumn const> columns);
  ~CreditHistoryListViewItem() override;

  // Shows the entry's values in every column and opens every column for renaming.
  void copyFrom(xcptref<SmartObject> entry);

  int getCellBeingRenamed() const { return mCellBeingRenamed; }
  bool isCellBeingRenamed() const { return mCellBeingRenamed != -1; }
  void setFocusToNext(int column) { mFocusToNext = column; }
  int columnCount() const { return int(mColumns.size()); }

  void startRename(int column) override;
  // Ends the open edit of the column as Return does, storing it (the table's key filter and a
  // save that must hold the edit call it).
  void okRename(int column) override;
  void cancelRename(int column) override;

  // Shows a committed text in the cell and stores it in the entry.
  virtual void renameCell(int column, QString const& text);
  // Stores a date typed as month/day/year under the key: "--" and anything that is no date as 0.
  void setDate(char const* key, char const* text);

  QString key(int column, bool ascending) const override;
  void setup() override;

protected:
  QWidget* createRenamer(int column, QWidget* parent, char const* name) override;
  QLineEdit* createPWLineEdit(QWidget* parent, char const* name, int maxPixelWidth);

  // The cell text of a column for the entry (not for the check-mark column).
  virtual QString cellText(int column, xcptref<SmartObject> const& entry) const;
  // Stores a committed text of a column other than a date's.
  virtual void storeText(int column, XString const& text);
  // The check-mark column's state: whether the cell shows the tick, and showing or removing it.
  bool showsCheckMark(int column) const;
  void showCheckMark(int column, bool shown);

  CreditHistoryColumn const& column(int index) const { return mColumns[size_t(index)]; }

  SmartListView* mListView;
  int mCellBeingRenamed = -1;
  int mFocusToNext = -1;

private:
  // The result of a choice box or date entry that the view does not commit itself.
  QString editorResult(int column) const;
  void setEntryValue(char const* key, char const* text);

  // The date number of each date column as sort key, kept with the entry's date: sorting asks for
  // keys far more often than dates change.
  void noteDateKey(int column);

  std::span<CreditHistoryColumn const> mColumns;
  std::vector<QString> mDateKeys;
};
