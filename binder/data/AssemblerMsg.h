#pragma once
// AssemblerMsg: the assembly instructions that the organizer sends once it has recognised the
// pages of a PDF. "Sections" holds one Section per section of the bound document under the
// section's key name, whose byte order (02, 1, 10) orders the sections; "Rotations" holds one
// number per page to turn, named by the page's item name, the angle in degrees clockwise.
//
// The dispatcher hands an arriving message to MassemblerCB with its Dispatch, on its own task.
// The callback is bound and copied under RefreshCallBacks::Mlock (RefreshCallBacks::Bind), so
// that a message arriving while the binder binds it never sees half a callback; an arrival while
// it is empty is dropped.
//
// The caller holds read access for the const operations and write access for the others.
#include "binder/data/Section.h"
#include "session/RefreshCallBacks.h"

#include <cstdint>

class AssemblerMsg : public RefreshMessage
{
  SMART_CLASS(AssemblerMsg, RefreshMessage)

public:
  static char const* const kSections;
  static char const* const kRotations;
  // Key names of the organizer's, used by no operation here.
  static char const* const kBookmark;
  static char const* const kCertainty;
  static char const* const kItemName;
  static char const* const kSection;

  static CallBack MassemblerCB;

  // The section under name in "Sections"; null when there is none.
  xcptref<Section> getSection(char const* name) const;
  // Section::addBookmark on the section under section; a missing one throws "NULL SmartRef write
  // dereference" and adds nothing.
  void addBookmark(char const* section, char const* bookmark, char const* itemNames, uint8_t certainty);
  // Section::addPlaceholderPage on every section, in key order.
  void addPlaceholderPages();
  // Appends the page names of the whole bound document in their order: the sections in key
  // order, each section's pages as Section::getPageList gives them; duplicates stay. A child of
  // "Sections" or of a container that is of another class throws the typecast SmartException.
  void getPageList(XStringList& pages) const;

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;
  // Never: assembly instructions are always carried out.
  bool isDuplicate(xcptref<SmartObject> other) const override;
};
