#pragma once
#include "utility/XString.h"

class XStringList;

// Files to delete later, such as temporary files that another program still holds open: the
// file "HitList" in the user's temporary folder lists their full paths, one a line (LF, no
// final LF). The main program deletes them at a later start.
class HitList
{
public:
  virtual ~HitList();

  static XString GetHitListPath();
  // Lists the file (a relative path is taken from the current folder). Throws XException for a
  // path that holds a line break, which would read back as other paths.
  static void AddTargetTo(char const* path);
  // The listed paths; none when there is no list.
  static void GetHitList(XStringList& list);
  // Deletes every listed file (a file still in use stays behind), then the list.
  static void CarryOutHit();
};
