#pragma once
// What the binder data tests share: assembly instructions built as the organizer sends them, in
// a session on a real Marlobase2, and their page lists as plain strings.
#include "binder/data/AssemblerMsg.h"
#include "binder/data/Bookmark.h"
#include "objects/model/SmartManager.h"
#include "utility/XStringList.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using Names = std::vector<std::string>;

inline Names NamesOf(XStringList const& list)
{
  Names names;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}

inline XStringList ListOf(Names const& names)
{
  XStringList list;
  for (std::string const& name : names)
    list.addLast(name.c_str());
  return list;
}

// One bookmark of a section as the organizer sends it: its name ("CoverSheet" for the cover
// sheet's), its item names and its certainty.
struct BookmarkSpec
{
  char const* name;
  char const* itemNames;
  uint8_t certainty = 90;
};

// A section under key in "Sections" of message (made when missing), optional or not, with the
// bookmarks in the order given.
inline xcptref<Section> AddSection(xcptref<AssemblerMsg> const& message, char const* key, bool optional,
                                   std::initializer_list<BookmarkSpec> bookmarks, char const* title = "")
{
  xcptref<SmartObject> const sections = modify(message)->getChildWithNameNoFail(AssemblerMsg::kSections, nullptr);
  xcptref<Section> const section(new Section());
  modify(section)->setValue(Section::kOptional, uint8_t(optional ? 1 : 0));
  modify(section)->setValue(Section::kSectionName, title);
  modify(sections)->addChild(key, xcptref<SmartObject>(section));
  for (BookmarkSpec const& each : bookmarks)
    modify(message)->addBookmark(key, each.name, each.itemNames, each.certainty);
  return section;
}

inline Names PageListOf(xcptref<AssemblerMsg> const& message)
{
  XStringList pages;
  message->getPageList(pages);
  return NamesOf(pages);
}

inline Names PageListOf(xcptref<Section> const& section)
{
  XStringList pages;
  section->getPageList(pages);
  return NamesOf(pages);
}
