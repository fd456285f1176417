#pragma once
// The calendar records keep lists (invitees, participants, omitted calendars) as one text of
// lines: the entries joined with line feeds, nothing after the last one.
#include "utility/XString.h"
#include "utility/XStringList.h"

inline XString JoinLines(XStringList const& entries)
{
  XString text;
  for (uint32_t i = 0; i < entries.getLength(); ++i) {
    if (i > 0)
      text << "\n";
    text << entries.getAtIndex(i);
  }
  return text;
}

// Appends the lines of text; an empty text gives none, a trailing line feed no empty last one.
inline void SplitLines(char const* text, XStringList& out)
{
  out.split(text, '\n');
}
