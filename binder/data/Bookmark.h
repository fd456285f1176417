#pragma once
// Bookmark: one bookmark of the assembly instructions, recognised by the organizer on the pages
// it names. Its text is its name in its section's container ("CoverSheet" or "Bookmark"); it holds
// how sure the organizer is of it and the names of its pages, separated by line feeds, in the
// organizer's order.
//
// The caller holds read access for the const operations and write access for the others.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class XStringList;

class Bookmark : public SmartObject
{
  SMART_CLASS(Bookmark, SmartObject)

public:
  static char const* const kCertainty;
  static char const* const kItemNames;

  // object as a Bookmark: null stays null, an object of another class throws the typecast
  // SmartException that names it.
  static xcptref<Bookmark> From(xcptref<SmartObject> const& object);

  // In percent; 100 for a placeholder page.
  uint8_t getCertainty() const { return certainty; }
  void setCertainty(uint8_t percent) { certainty = percent; }
  // Stored unchanged: names separated by "\n".
  void setItemNames(char const* names) { itemNames.set(names); }
  // Appends the names split at "\n": none for an empty text, no empty last name after a final
  // line feed, an empty name before a leading one and between two in a row.
  void getItemNames(XStringList& names) const;
  // Appends the item names as the page lists give them: each less its extension.
  void appendPages(XStringList& pages) const;
  // The text before the first line feed; empty without names.
  XString getFirstItemName() const;
  // The position in pages of the first item name less its extension; 0 when it is not there.
  uint32_t getSortedPageNum(XStringList& pages) const;

private:
  uint8_t certainty = 0;
  SmartString itemNames;
};
