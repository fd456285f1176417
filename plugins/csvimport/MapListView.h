#pragma once
// MapListView: the attribute tree of the CSV import window. Column 0 names a contact attribute,
// column 1 the title of the file column mapped onto it (empty: not mapped). A row's path is its
// column-0 texts from the root down, joined with "~"; the rows of the root row "CustomData" are the
// member's free data. Column titles dragged from a folder tree of this program and dropped on a row
// map them onto it, branch rows included.
#include "controls/QtListViewSig.h"

#include <QList>

class MapListView : public QtListViewSig
{
  Q_OBJECT

public:
  explicit MapListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~MapListView() override;

  QString getSmartPath(LegacyListViewItem* item) const;
  // The selected rows in display order (rows inside a closed branch are not shown, so not counted);
  // with the flag, whether every one of them lies below "CustomData". Either pointer may be null.
  unsigned long getSelectedItems(QList<LegacyListViewItem*>* list, bool* allCustomDataSubItems) const;
  // "CustomData" or a row below it; the tests compare case-sensitively.
  bool isCustomDataItem(LegacyListViewItem* item) const;
  bool isCustomDataRootItem(LegacyListViewItem* item) const;
  bool isCustomDataSubItem(LegacyListViewItem* item) const;
  // The row of exactly that path, or null.
  LegacyListViewItem* itemWithPath(QString const& path) const;

public slots:
  void onQtItemDropped(QString const& text, QString const& iNewPath, int iDropAction, bool iInternal);
};
