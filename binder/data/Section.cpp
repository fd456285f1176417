#include "binder/data/Section.h"

#include "binder/data/Bookmark.h"
#include "binder/data/PageNames.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartIterator.h"
#include "utility/XStringList.h"

#include <cstring>

SMART_REGISTER_CLASS(Section)

char const* const Section::kOptional = "Optional";
char const* const Section::kSectionName = "SectionName";
char const* const Section::kCoverSheet = "CoverSheet";
char const* const Section::kBookmarks = "Bookmark";
char const* const Section::kPlaceholderPage = "PlaceholderPage";

bool Section::write(char const*, GOODSinOut& out)
{
  return out.write(kOptional, optional) && out.write(kSectionName, sectionName);
}

xcptref<Section> Section::From(xcptref<SmartObject> const& object)
{
  if (object && !object->isDerivedFrom(GetType()))
    ThrowBadXcptRefTypecast(object.getHandle(), self_class);
  return xcptref<Section>(object);
}

XString Section::getSectionName() const
{
  XString name;
  sectionName.copyTo(name);
  return name;
}

bool Section::shouldShow() const
{
  return !isOptional() || hasPages();
}

bool Section::hasCoverSheet() const
{
  // The bookmarks it holds, not its declared members: a bookmark in the cover sheet's place holds none.
  xcptref<SmartObject> const coverSheet = getChildWithName(kCoverSheet);
  return coverSheet && !coverSheet->getIterToFirstAbstractChild().isNull();
}

bool Section::hasPages() const
{
  XStringList pages;
  getPageList(pages);
  return !pages.isEmpty();
}

bool Section::hasPlaceholderPage() const
{
  if (!hasCoverSheet())
    return false;
  XStringList pages;
  getPageList(pages);
  return !pages.isEmpty() && std::strcmp(pages.getFirst(), kPlaceholderPage) == 0;
}

void Section::getPageList(XStringList& pages) const
{
  getPageListFor(kCoverSheet, pages);
  getPageListFor(kBookmarks, pages);
}

void Section::getPageListFor(char const* container, XStringList& pages) const
{
  xcptref<SmartObject> const bookmarks = getChildWithName(container);
  if (!bookmarks)
    return;
  for (SmartIterator it = bookmarks->getIterToFirstAbstractChild(); !it.isNull();) {
    // One access for the class test and the names: a page list visits every bookmark.
    xcptref<SmartObject> const child = it.next(nullptr);
    xcptref<SmartObject>::ReadAccess const reading(child);
    if (!reading->isDerivedFrom(Bookmark::GetType()))
      ThrowBadXcptRefTypecast(child.getHandle(), Bookmark::self_class);
    static_cast<Bookmark const*>(reading.get())->appendPages(pages);
  }
}

uint32_t Section::getFirstPageNum(XStringList const& pages) const
{
  XStringList own;
  getPageList(own);
  return PageNames::PositionIn(pages, PageNames::WithoutExtension(own.isEmpty() ? "" : own.getFirst()));
}

void Section::addBookmark(char const* name, char const* itemNames, uint8_t certainty)
{
  if (!name)
    name = "";
  xcptref<Bookmark> const bookmark(new Bookmark());
  char const* const container = std::strcmp(name, kCoverSheet) == 0 ? kCoverSheet : kBookmarks;
  xcptref<SmartObject> const bookmarks = getChildWithNameNoFail(container, nullptr);
  {
    xcptref<Bookmark>::WriteAccess const filling(bookmark);
    filling->setCertainty(certainty);
    filling->setItemNames(itemNames);
  }
  modify(bookmarks)->addUniqueChild(name, xcptref<SmartObject>(bookmark));
}

void Section::addPlaceholderPage()
{
  if (!isOptional() && !hasPages())
    addBookmark(kCoverSheet, kPlaceholderPage, 100);
}

void Section::rememberPlaceholderPage(int pageNumber)
{
  xcptref<SmartObject> const coverSheet = getChildWithName(kCoverSheet);
  if (!coverSheet)
    return;
  xcptref<Bookmark> const first = Bookmark::From(coverSheet->getFirstAbstractChild(nullptr));
  if (first)
    modify(first)->setItemNames(PageNames::Of(static_cast<uint32_t>(pageNumber)));
}
