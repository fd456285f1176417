#pragma once
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <QList>

#include <cstdint>

class SmartListView;

// Remembers what a list view shows (open rows, scroll position, current row, selected rows) and
// puts it back, for a window that empties and refills its view: rows are found again by their
// identifiers (the view's kind), else by their old positions. Made on a view, it restores the
// view when it goes out of scope.
class SelectionSaver
{
public:
  // Bound to no view.
  SelectionSaver();
  // Saves the view now and restores it on destruction; with saveOpen, the open rows as well.
  SelectionSaver(SmartListView& view, bool saveOpen);
  virtual ~SelectionSaver();
  SelectionSaver(SelectionSaver const&) = delete;
  SelectionSaver& operator=(SelectionSaver const&) = delete;

  void copyFrom(SmartListView& view);
  void copyTo(SmartListView& view);
  void saveOpenStatus(bool on);

private:
  int32_t contentsX = 0;
  int32_t contentsY = 0;
  XString currentID;
  int32_t currentPosition = -1;
  SmartListView* view = nullptr;
  XStringList openIDs;
  bool saveOpen = false;
  XStringList selectedIDs;
  QList<int> selectedPositions;
};
