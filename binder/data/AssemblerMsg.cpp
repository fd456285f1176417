#include "binder/data/AssemblerMsg.h"

#include "objects/model/SmartIterator.h"

REFRESH_MESSAGE_WITH_CALLBACK(AssemblerMsg, MassemblerCB)

char const* const AssemblerMsg::kSections = "Sections";
char const* const AssemblerMsg::kRotations = "Rotations";
char const* const AssemblerMsg::kBookmark = "Bookmark";
char const* const AssemblerMsg::kCertainty = "Certainty";
char const* const AssemblerMsg::kItemName = "ItemName";
char const* const AssemblerMsg::kSection = "Section";

xcptref<Section> AssemblerMsg::getSection(char const* name) const
{
  xcptref<SmartObject> const sections = getChildWithName(kSections);
  if (!sections || !name || !*name)
    return xcptref<Section>();
  return Section::From(sections->getChildWithName(name));
}

void AssemblerMsg::addBookmark(char const* section, char const* bookmark, char const* itemNames,
                               uint8_t certainty)
{
  modify(getSection(section))->addBookmark(bookmark, itemNames, certainty);
}

void AssemblerMsg::addPlaceholderPages()
{
  xcptref<SmartObject> const sections = getChildWithName(kSections);
  if (!sections)
    return;
  for (SmartIterator it = sections->getIterToFirstAbstractChild(); !it.isNull();)
    modify(Section::From(it.next(nullptr)))->addPlaceholderPage();
}

void AssemblerMsg::getPageList(XStringList& pages) const
{
  xcptref<SmartObject> const sections = getChildWithName(kSections);
  if (!sections)
    return;
  for (SmartIterator it = sections->getIterToFirstAbstractChild(); !it.isNull();)
    Section::From(it.next(nullptr))->getPageList(pages);
}

bool AssemblerMsg::isDuplicate(xcptref<SmartObject>) const
{
  return false;
}
