#pragma once
// Splitters that reopen with the sizes the member left them at: the sizes of the first two panes
// are kept in the member's profile entity under "SplitterSettings", then the splitter's object
// name, as the values "Size1" and "Size2" (unsigned 32-bit) of a plain object.
#include "objects/model/SmartPath.h"

#include <QSplitter>

class Vesksplitter : public QSplitter
{
public:
  Vesksplitter();
  ~Vesksplitter() override;

  // Asks for the member's name when none is known.
  static SmartPath GetSplitterSettingsPath(QSplitter* s);
  // The stored sizes, else size1 and size2 unless one of them is -1. A splitter with fewer
  // than two panes is left as it is; further panes keep their sizes.
  static void LoadSplitterSettings(QSplitter* s, int size1, int size2);
  // Stores the first two panes' sizes; a splitter with fewer than two panes, or one never laid
  // out (no pane has a size), stores nothing.
  static void SaveSplitterSettings(QSplitter* s);
};
