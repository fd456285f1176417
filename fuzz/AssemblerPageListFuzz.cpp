// Feeds arbitrary bytes, as the assembly instructions that the organizer sends, to the import and
// then to what the binder reads of them: the bound page list, each section's first page, each
// bookmark's page and the placeholder pages. Every step must end in its answer or an exception
// of the XException family (a damaged export, a child of the wrong class), never a crash, a
// stall or a leak; every position lies within the page list, and a remembered placeholder page
// is the first page of its section.
#include "binder/data/AssemblerMsg.h"
#include "binder/data/Bookmark.h"
#include "binder/data/PageNames.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void checkPosition(uint32_t position, XStringList const& pages)
{
  if (position > pages.getLength())
    std::abort();
}

// The positions of the section's bookmarks in the bound list, then its placeholder page.
void readSection(xcptref<Section> const& section, XStringList& pages, int pageNumber)
{
  checkPosition(section->getFirstPageNum(pages), pages);
  for (char const* container : {Section::kCoverSheet, Section::kBookmarks}) {
    xcptref<SmartObject> const bookmarks = section->getChildWithName(container);
    if (!bookmarks)
      continue;
    for (SmartIterator it = bookmarks->getIterToFirstAbstractChild(); !it.isNull();)
      checkPosition(Bookmark::From(it.next(nullptr))->getSortedPageNum(pages), pages);
  }
  bool const hadCoverSheet = section->hasCoverSheet();
  modify(section)->rememberPlaceholderPage(pageNumber);
  if (!hadCoverSheet)
    return;
  XStringList own;
  section->getPageList(own);
  if (own.isEmpty() || std::strcmp(own.getFirst(), PageNames::Of(uint32_t(pageNumber))) != 0)
    std::abort();
}

void readInstructions(xcptref<AssemblerMsg> const& message, int pageNumber)
{
  XStringList pages;
  message->getPageList(pages);
  xcptref<SmartObject> const sections = message->getChildWithName(AssemblerMsg::kSections);
  if (!sections)
    return;
  for (SmartIterator it = sections->getIterToFirstAbstractChild(); !it.isNull();)
    readSection(Section::From(it.next(nullptr)), pages, pageNumber);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string const bytes(reinterpret_cast<char const*>(data), size);
  // The first bytes also give the number of the placeholder page.
  int pageNumber = 0;
  std::memcpy(&pageNumber, bytes.data(), std::min(size, sizeof pageNumber));
  SmartManager session;
  xcptref<SmartObject> imported;
  try {
    imported = session.importFrom(XString(bytes.c_str()), nullptr, nullptr);
    if (imported && imported->isOfType(AssemblerMsg::GetType()))
      readInstructions(xcptref<AssemblerMsg>(imported), pageNumber);
  } catch (XException const&) {
  }
  if (imported)
    modify(imported)->shatter();
  return 0;
}
