#include "binder/data/Bookmark.h"

#include "binder/data/PageNames.h"
#include "objects/model/GOODSinOut.h"
#include "utility/XStringList.h"

#include <cstring>

SMART_REGISTER_CLASS(Bookmark)

char const* const Bookmark::kCertainty = "Certainty";
char const* const Bookmark::kItemNames = "ItemNames";

bool Bookmark::write(char const*, GOODSinOut& out)
{
  return out.write(kCertainty, certainty) && out.write(kItemNames, itemNames);
}

xcptref<Bookmark> Bookmark::From(xcptref<SmartObject> const& object)
{
  if (object && !object->isDerivedFrom(GetType()))
    ThrowBadXcptRefTypecast(object.getHandle(), self_class);
  return xcptref<Bookmark>(object);
}

void Bookmark::getItemNames(XStringList& names) const
{
  XString text;
  itemNames.copyTo(text);
  names.split(text, '\n');
}

void Bookmark::appendPages(XStringList& pages) const
{
  XString text;
  itemNames.copyTo(text);
  PageNames::AppendPages(text, pages);
}

XString Bookmark::getFirstItemName() const
{
  XString text;
  itemNames.copyTo(text);
  char const* const all = text.getConst();
  char const* const end = std::strchr(all, '\n');
  if (!end)
    return text;
  XString first;
  first.copyString(all, uint32_t(end - all));
  return first;
}

uint32_t Bookmark::getSortedPageNum(XStringList& pages) const
{
  return PageNames::PositionIn(pages, PageNames::WithoutExtension(getFirstItemName()));
}
