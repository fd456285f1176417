#pragma once
// Section: one section of the bound document in the assembly instructions. Its bookmarks lie in
// two containers, created on demand: "CoverSheet" (the cover-sheet pages, and the placeholder page
// of an empty section) and "Bookmark" (every other bookmark). Its pages are those of the cover
// sheet, then those of the other bookmarks, each container in the byte order of the bookmark
// names and each bookmark's names in their stored order, every name less its extension.
//
// The caller holds read access for the const operations and write access for the others.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class XStringList;

class Section : public SmartObject
{
  SMART_CLASS(Section, SmartObject)

public:
  static char const* const kOptional;
  static char const* const kSectionName;
  static char const* const kCoverSheet;
  // The container of the other bookmarks (the text is singular).
  static char const* const kBookmarks;
  // The item name that stands for a page still to be made.
  static char const* const kPlaceholderPage;

  // object as a Section: null stays null, an object of another class throws the typecast
  // SmartException that names it.
  static xcptref<Section> From(xcptref<SmartObject> const& object);

  XString getSectionName() const;
  // The section may stay out of the bound document when it has no pages.
  bool isOptional() const { return optional != 0; }
  // An optional section only when it has pages; any other always.
  bool shouldShow() const;
  // "CoverSheet" exists and holds a bookmark.
  bool hasCoverSheet() const;
  bool hasPages() const;
  // The cover sheet's first page is exactly "PlaceholderPage".
  bool hasPlaceholderPage() const;
  // Appends the section's page names, not clearing pages first.
  void getPageList(XStringList& pages) const;
  // The position in pages of the section's first page, less one more extension; 0 when it is
  // not there (a section without pages looks for the empty name).
  uint32_t getFirstPageNum(XStringList const& pages) const;
  // A new bookmark under name in "CoverSheet" when name is exactly "CoverSheet", else in
  // "Bookmark"; a name already taken gets "_" and an index (CoverSheet, CoverSheet_0, ...).
  void addBookmark(char const* name, char const* itemNames, uint8_t certainty);
  // A required section without pages gets the cover-sheet bookmark "PlaceholderPage" (100%).
  void addPlaceholderPage();
  // The first cover-sheet bookmark names the page of that number instead (the number as
  // unsigned, its last eight digits); nothing without a cover-sheet bookmark.
  void rememberPlaceholderPage(int pageNumber);

protected:
  // Appends the page names of the bookmarks in the container of that name.
  void getPageListFor(char const* container, XStringList& pages) const;

private:
  uint8_t optional = 0;
  SmartString sectionName;
};
