#pragma once
// A list view that remembers, per member and per list (its object name), how the member arranged
// its columns: widths, visual order and the sort. The arrangement lives under the member's profile
// entity, "ColumnSettings", the list's name; it is applied at the first paint and written back at
// every resize, move or click of a header section and at every sort. Columns are named by their
// header text without a "(count)" part, so a count shown in a header does not change the name.
#include "objectwidgets/SmartListView.h"

#include "objects/model/SmartPath.h"
#include "utility/XString.h"

#include <QStringList>

class VesklistView : public SmartListView
{
  Q_OBJECT

public:
  static char const* const kColumnSettings;

  VesklistView(QWidget* parent = nullptr, char const* name = nullptr);
  ~VesklistView() override;

  // Applies the stored arrangement; called at the first paint, or by a window that rebuilt its
  // columns.
  void loadListSettings();
  // Sorts, then stores the sort.
  void setSorting(int column, bool ascending = true) override;
  // Whether a sort was ever stored for this list.
  virtual bool isCustomSorting();
  // Shows section `index` at visual position `position` (-1: the position equal to its index).
  virtual void moveIndexToPosition(long index, long position, unsigned long storedCount);

public slots:
  // Stores widths and the merged order; nothing until the arrangement was loaded.
  virtual void storeColumnInfo();

protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  XString getColumnCaption(unsigned long column);
  SmartPath getColumnSettingsPath();
  void loadSortSettings();
  bool restorePositions();
  void getPositionsList(QStringList& names);
  void restoreColumnWidthsAndOldPositions(bool positionsRestored);
  void storeColumnInfoFor(bool columnsExist, unsigned long column, QMap<int, QString>& order);
  void storeColumnPositions(QStringList const& currentOrder);
  void storeSortInfo(int column, bool ascending);

  bool mFirstPaintSeen = false;
  bool mSettingsLoaded = false;

private:
  // The column whose header contains the name; with integerFallback, a name that is an integer
  // names its section; -1 for none.
  int findColumn(QString const& name, bool integerFallback) const;
  void firstPaint();
};
