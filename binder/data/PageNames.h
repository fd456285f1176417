#pragma once
// The page names of the binder's assembly instructions: a page is its 1-based number in decimal,
// padded on the left with "0" to eight characters (00000012); the organizer's item names may
// carry a file extension, which every page list drops.
#include "utility/XString.h"

#include <cstdint>

class XStringList;

class PageNames
{
public:
  // number padded to eight digits; a longer number keeps its last eight.
  static XString Of(uint32_t number);
  // name less one extension: the text from the last "." after every folder separator.
  static XString WithoutExtension(char const* name);
  // Appends the names of itemNames split at "\n" (as XStringList::split splits), each less its
  // extension; itemNames is cut apart on the way.
  static void AppendPages(XString& itemNames, XStringList& pages);
  // The 1-based position of the first entry of pages equal to name (byte for byte); 0 for none.
  static uint32_t PositionIn(XStringList const& pages, char const* name);
};
